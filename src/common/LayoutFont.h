#pragma once

#include <QFont>

// The font of the window layouts: "MS Sans Serif" with a character height of
// `height` pixels. Where that font is missing (every Linux desktop), the
// closest sans-serif face of similar width is used, so the fixed-size labels
// and buttons of the layouts still hold their texts.
QFont layoutFont(int height, bool bold = false);
