#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace zor {

// The game's texts are single-byte Windows-1252 ("ANSI"). This is the one
// place where they meet QString, in both directions.
//
// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in Windows-1252;
// they map to the control characters of the same value and back, so every
// byte survives a round trip. A character that Windows-1252 cannot hold
// becomes "?".
QString fromAnsi(QByteArrayView bytes);
QByteArray toAnsi(QStringView text);
// The same, added to the end of `out`.
void appendAnsi(QByteArray& out, QStringView text);

// The characters of `text` that Windows-1252 cannot hold, each once, in the
// order they first appear; empty when the whole text can be stored. Check this
// first wherever a "?" would lose the user's text.
QString charactersOutsideAnsi(QStringView text);

} // namespace zor
