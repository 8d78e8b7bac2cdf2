#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The game client's chat-macro file, "chttingmacro.ini": plain single-byte
// text that the editor loads whole and writes back whole. The editor never
// looks at the file's structure.
//
// In the program the text holds its line breaks as '\n' (the form a Qt text
// box gives and takes); in the file every line break is CR LF.

namespace zor {

// The text of a macro file: the bytes as Windows-1252, with every line break
// (CR LF, a lone CR or a lone LF) made one line break.
QString macroTextFromBytes(QByteArrayView bytes);

// The bytes of a macro file for `text`: each line break becomes CR LF and
// nothing else changes; no line break is added at the end.
QByteArray macroBytesFromText(QStringView text);

struct MacroFileRead {
    QString text;
    QString error; // empty when the file was read
    bool ok() const { return error.isEmpty(); }
};

// A macro file larger than this is not opened. The game's own files have a
// few kilobytes; the limit keeps opening even a file of one single line under
// a second.
inline constexpr qint64 MaxMacroFileSize = 1024 * 1024;

// Reads the whole file in one go. Only a regular file up to MaxMacroFileSize
// is read; anything else gives an error naming the file and the reason.
MacroFileRead readMacroFile(const QString& path);

// The folder an open dialog starts in, for a folder of the Windows game
// client (`windowsFolder`, such as C:\Programme\ZorOnlineEng): the folder as
// written when it exists; where the game runs under Wine, the same folder in
// the default Wine prefix below `home`; otherwise `home` itself.
QString gameFolderOrFallback(const QString& windowsFolder, const QString& home);

// Replaces the file with `text` atomically: either the new text is on disk or
// the old file is left as it was. Returns the error, or an empty text.
QString writeMacroFile(const QString& path, QStringView text);

} // namespace zor
