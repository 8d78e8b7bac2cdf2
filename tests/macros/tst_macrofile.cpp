// The macro file's text: Windows-1252 both ways, line breaks, the start
// folder of the open dialog, and reading and writing errors.

#include "FileSizeLimit.h"
#include "gamedata/Ansi.h"
#include "macros/MacroFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Calls the zor functions directly, without windows or prompts. Tests that need files create their
// own temporary folder, so no init() is needed and the tests do not depend on each other.
class TestMacroFile : public QObject {
    Q_OBJECT
private slots:
    void everyByteComesBackUnchanged();
    void charactersWithoutAByte_data();
    void charactersWithoutAByte();
    void lineBreaksBecomeCrLf_data();
    void lineBreaksBecomeCrLf();
    void readErrorsNameTheFile_data();
    void readErrorsNameTheFile();
    void textTheGameCannotReadIsNotWritten();
    void cutOffWriteKeepsTheOldFile();
    void startFolder();
};

void TestMacroFile::everyByteComesBackUnchanged()
{
    // 254 of the 256 byte values. CR and LF are left out because the macro functions at the end of
    // the test rewrite line breaks on purpose, so those two could not come back unchanged.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n') all.append(char(b));
    const QString text = zor::fromAnsi(all);
    // One byte must give one character; the positions used below rely on it.
    QCOMPARE(text.size(), all.size());
    QCOMPARE(text.at(0x80 - 2), QChar(0x20AC)); // the euro sign (two line-break bytes skipped before it)
    // Position 158 in the text. Most bytes from 0xA0 up keep their number as the character code,
    // unlike 0x80, which becomes U+20AC.
    QCOMPARE(text.at(0xA0 - 2), QChar(0x00A0));
    // Windows-1252 leaves five bytes without a character: 0x81, 0x8D, 0x8F, 0x90 and 0x9D. What
    // they decode to must still count as representable, or a file containing them could be opened
    // but not saved.
    QVERIFY(zor::charactersOutsideAnsi(text).isEmpty());
    QCOMPARE(zor::toAnsi(text), all);
    QCOMPARE(zor::macroBytesFromText(zor::macroTextFromBytes(all)), all);
}

void TestMacroFile::charactersWithoutAByte_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("outside");
    QTest::addColumn<QByteArray>("encoded");
    // The byte literals are split because a hex escape takes in all hex digits that follow:
    // "\xDFe" would be read as one escape, not as 0xDF and the letter e.
    QTest::newRow("all representable") << QStringLiteral("Gr\u00FC\u00DFe \u20AC5 \u2026") << QString()
                                       << QByteArray("Gr\xFC\xDF"
                                                     "e \x80"
                                                     "5 \x85");
    // outside names a character once, in order of first appearance, while encoded has a "?" at
    // each place: U+263A occurs twice, is listed once and leaves two marks.
    QTest::newRow("each once, in order")
        << QStringLiteral("a\u263Ab\u0416c\u263A") << QStringLiteral("\u263A\u0416") << QByteArray("a?b?c?");
    // U+1F600 takes two UTF-16 units but is one character, so it must give one "?" and be listed
    // whole, not as two halves.
    QTest::newRow("beyond the basic plane")
        << QStringLiteral("x\U0001F600y") << QStringLiteral("\U0001F600") << QByteArray("x?y");
}

void TestMacroFile::charactersWithoutAByte()
{
    QFETCH(QString, text);
    QFETCH(QString, outside);
    QFETCH(QByteArray, encoded);
    QCOMPARE(zor::charactersOutsideAnsi(text), outside);
    QCOMPARE(zor::toAnsi(text), encoded);
}

// lines is the text split at "\n", so it has one entry more than there are breaks; a final break
// shows up as an empty last entry.
void TestMacroFile::lineBreaksBecomeCrLf_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("CR LF kept") << QByteArray("a\r\nb") << QStringList{"a", "b"} << QByteArray("a\r\nb");
    QTest::newRow("LF only") << QByteArray("a\nb\n") << QStringList{"a", "b", ""} << QByteArray("a\r\nb\r\n");
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << QStringList{"a", "b", ""} << QByteArray("a\r\nb\r\n");
    // The first CR stands alone and the second belongs to the LF: two breaks with an empty line
    // between them.
    QTest::newRow("CR before CR LF") << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"}
                                     << QByteArray("a\r\n\r\nb");
    QTest::newRow("LF CR is two breaks")
        << QByteArray("a\n\rb") << QStringList{"a", "", "b"} << QByteArray("a\r\n\r\nb");
    QTest::newRow("no break at the end")
        << QByteArray("[macro]\r\n1=hi") << QStringList{"[macro]", "1=hi"} << QByteArray("[macro]\r\n1=hi");
    QTest::newRow("empty file") << QByteArray() << QStringList{""} << QByteArray();
    // Reads as LF, CR, CR LF: three breaks, hence four empty lines and three CR LF pairs.
    QTest::newRow("only breaks") << QByteArray("\n\r\r\n") << QStringList{"", "", "", ""}
                                 << QByteArray("\r\n\r\n\r\n");
}

void TestMacroFile::lineBreaksBecomeCrLf()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, saved);
    const QString text = zor::macroTextFromBytes(file);
    QCOMPARE(text.split(u'\n'), lines);
    QCOMPARE(zor::macroBytesFromText(text), saved);
}

void TestMacroFile::readErrorsNameTheFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << QStringLiteral("missing/chttingmacro.ini");
    QTest::newRow("a folder") << QStringLiteral("folder");
}

void TestMacroFile::readErrorsNameTheFile()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString path = dir.filePath(name);
    const zor::MacroFileRead read = zor::readMacroFile(path);
    QVERIFY(!read.ok());
    // The fixed wording around the path has 21 characters, 18 before it and 3 after. The length
    // check that follows, path plus 22, therefore asks for a reason of at least two characters.
    QVERIFY2(read.error.startsWith(
                 QStringLiteral("Cannot open file \"%1\". ").arg(QDir::toNativeSeparators(path))),
             qPrintable(read.error));
    // The platform's reason follows the file name.
    QVERIFY(read.error.size() > path.size() + 22);
    QVERIFY(read.text.isEmpty());
}

void TestMacroFile::textTheGameCannotReadIsNotWritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chttingmacro.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old\r\n");
    // Closing flushes the bytes before writeMacroFile touches the path, and lets the same QFile be
    // opened again for reading.
    file.close();

    // The whole write is refused. Writing "?" instead, as toAnsi does, would lose the character
    // without telling the player, so the message names it.
    const QString error = zor::writeMacroFile(path, QStringLiteral("hi \u263A"));
    QVERIFY2(error.contains(QStringLiteral("\u263A")), qPrintable(error));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old\r\n"));
    file.close();

    // An empty string means success. The euro sign shows that not everything beyond ASCII is
    // refused: it has the byte 0x80.
    QCOMPARE(zor::writeMacroFile(path, QStringLiteral("new\n\u20AC")), QString());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("new\r\n\x80"));
    // Nothing is left behind beside the file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"chttingmacro.ini"});
}

void TestMacroFile::cutOffWriteKeepsTheOldFile()
{
#ifdef Q_OS_UNIX
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chttingmacro.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1=old\r\n");
    file.close();
    // Declared outside the inner block, so the limit has ended by the time the message and the
    // file are checked.
    QString error;
    {
        const FileSizeLimit limit(16); // the disk takes the first 16 bytes only
        // With its break as CR LF the new text is 30 bytes, well over the 16 allowed, while the
        // old file has 7. Overwriting in place would leave a cut-off macro and lose the old one.
        error = zor::writeMacroFile(path, QStringLiteral("1=a new macro that is longer\n"));
    }
    QVERIFY2(
        error.startsWith(QStringLiteral("Cannot write file \"%1\". ").arg(QDir::toNativeSeparators(path))),
        qPrintable(error));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("1=old\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"chttingmacro.ini"});
#else
    QSKIP("needs a file size limit");
#endif
}

void TestMacroFile::startFolder()
{
    // The home folder is passed as an argument, so HOME can stay as it is.
    QTemporaryDir home;
    const QString windows = QStringLiteral("C:\\Programme\\ZorOnlineEng");
    // No Wine prefix: the home folder.
    QCOMPARE(zor::gameFolderOrFallback(windows, home.path()), home.path());
    // A prefix without the game: still the home folder.
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral(".wine/drive_c/Programme")));
    // It takes the full game folder to leave the fallback; a drive_c with just the parent folder
    // is not enough.
    QCOMPARE(zor::gameFolderOrFallback(windows, home.path()), home.path());
    // The game installed in the default prefix.
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral(".wine/drive_c/Programme/ZorOnlineEng")));
    // "C:\" corresponds to .wine/drive_c under the home folder, and the backslashes become
    // slashes.
    QCOMPARE(zor::gameFolderOrFallback(windows, home.path()),
             home.filePath(QStringLiteral(".wine/drive_c/Programme/ZorOnlineEng")));
    // A folder that exists as written is taken as it is.
    QTemporaryDir game;
    // The prefix from the step above still holds the game, so this also shows that an existing
    // folder is preferred to it.
    QCOMPARE(zor::gameFolderOrFallback(game.path(), home.path()), game.path());
}

// A QCoreApplication is enough here, as no widgets are used, so the test runs without a display.
QTEST_GUILESS_MAIN(TestMacroFile)
#include "tst_macrofile.moc"
