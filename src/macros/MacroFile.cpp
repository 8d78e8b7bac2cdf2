#include "MacroFile.h"

#include "gamedata/Ansi.h"
#include "gamedata/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zor {

QString macroTextFromBytes(QByteArrayView bytes)
{
    QString text = fromAnsi(bytes);
    // Line breaks only ever get shorter: CR LF and a lone CR become one '\n'.
    QChar* out = text.data();
    const QChar* in = text.constData();
    const QChar* const end = in + text.size();
    while (in != end) {
        const QChar c = *in++;
        if (c == u'\r') {
            *out++ = u'\n';
            if (in != end && *in == u'\n') ++in;
        } else {
            *out++ = c;
        }
    }
    text.truncate(out - text.constData());
    return text;
}

QByteArray macroBytesFromText(QStringView text)
{
    const QByteArray single = toAnsi(text);
    QByteArray bytes(single.size() + single.count('\n'), Qt::Uninitialized);
    char* out = bytes.data();
    for (const char b : single) {
        if (b == '\n') *out++ = '\r';
        *out++ = b;
    }
    return bytes;
}

MacroFileRead readMacroFile(const QString& path)
{
    MacroFileRead result;
    const QString shown = QDir::toNativeSeparators(path);
    const RegularFileRead file = readRegularFile(path, MaxMacroFileSize);
    switch (file.status) {
    case RegularFileRead::Status::Read:
        result.text = macroTextFromBytes(file.bytes);
        break;
    case RegularFileRead::Status::TooLarge:
        result.error = QStringLiteral("Cannot open file \"%1\". It is larger than %2; a chat macro file "
                                      "has a few kilobytes. The editor opens files up to that size.")
                           .arg(shown, sizeText(MaxMacroFileSize));
        break;
    case RegularFileRead::Status::Missing:
    case RegularFileRead::Status::Folder:
    case RegularFileRead::Status::NotRegular:
    case RegularFileRead::Status::Failed:
        result.error = QStringLiteral("Cannot open file \"%1\". %2").arg(shown, file.reason());
        break;
    }
    return result;
}

QString gameFolderOrFallback(const QString& windowsFolder, const QString& home)
{
    if (QFileInfo(windowsFolder).isDir()) return windowsFolder;
    // C:\Programme\ZorOnlineEng is "drive_c/Programme/ZorOnlineEng" in a Wine prefix.
    QString inPrefix = windowsFolder;
    inPrefix.replace(u'\\', u'/');
    if (inPrefix.size() >= 2 && inPrefix[1] == u':') {
        const QString drive = QStringLiteral("drive_") + inPrefix[0].toLower();
        const QString wine = QDir(home).filePath(QStringLiteral(".wine/") + drive + inPrefix.mid(2));
        if (QFileInfo(wine).isDir()) return QDir::cleanPath(wine);
    }
    return home;
}

QString writeMacroFile(const QString& path, QStringView text)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QString outside = charactersOutsideAnsi(text);
    if (!outside.isEmpty()) {
        // The file is single-byte text: these characters would turn into '?'
        // and the player's text would change without a word.
        return QStringLiteral("Cannot save file \"%1\". The game cannot read these characters: %2\n"
                              "Remove them and save again.")
            .arg(shown, outside);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral("Cannot create file \"%1\". %2").arg(shown, file.errorString());
    }
    const QByteArray bytes = macroBytesFromText(text);
    // The explicit flush matters: when the disk takes only part of the text,
    // closing the file does not report it and the commit would put a cut-off
    // file in place of the old one.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        QString reason = file.errorString();
        if (reason.isEmpty() || reason == QLatin1String("Unknown error"))
            reason = QStringLiteral("Only part of the text could be written; the disk may be full.");
        return QStringLiteral("Cannot write file \"%1\". %2\nThe file was left as it was.")
            .arg(shown, reason);
    }
    return {};
}

} // namespace zor
