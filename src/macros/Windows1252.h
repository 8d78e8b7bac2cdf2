#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace zor {

// The single-byte text of the game client's files (Windows-1252). Every byte
// has a character: the five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the control characters of the same number, as on
// Windows, so any file comes back byte for byte.
QString fromWindows1252(QByteArrayView bytes);

// The characters of `text` that Windows-1252 cannot hold, each once, in the
// order they first appear; empty when the whole text can be stored.
QString charactersOutsideWindows1252(QStringView text);

// Encodes `text`; a character Windows-1252 cannot hold becomes '?'. Check with
// charactersOutsideWindows1252() first where that would lose something.
QByteArray toWindows1252(QStringView text);

} // namespace zor
