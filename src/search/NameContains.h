#pragma once

#include <QString>

// True when `text` occurs in `name` as an unbroken run of characters, at any
// position. The 26 ASCII letters match their other case; every other character
// matches only itself. An empty name never matches; an empty text always does.
bool nameContains(const QString& name, const QString& text);
