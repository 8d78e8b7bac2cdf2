// INI text: reading and writing keys by the rules of the program's INI files,
// in memory and on disk, and the Windows-1252 conversion.

#include "gamedata/Ansi.h"
#include "gamedata/IniText.h"

#include <QTemporaryDir>
#include <QtTest>

using zor::IniText;

// Qt Test runs read(), readById() and write() once for each row of the matching _data() table,
// while the other tests build their own text. The reading tests parse bytes with fromBytes() and
// look a key up by its names or by its id. The writing tests call setValue() and compare the bytes
// of toBytes(), then parse them again to see that the text in memory and the text written agree. A
// key that is not found gives the text "Default" from value() and an empty optional from find(),
// and many rows rest on that difference.
class TestIniText : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void readById_data();
    void readById();
    void readByIdAfterWrites();
    void emptyValueIsNotMissing();
    void write_data();
    void write();
    void writingAWholeProfileReadsBack();
    void insertingInsideTheTextKeepsLaterSectionsFound();
    void files();
    void ansi();
};

// The text is given as raw bytes because fromBytes() does the conversion from Windows-1252, while
// names and values are compared as QString. readById_data() calls this method too, so a row added
// here is also checked for look-ups by id.
void TestIniText::read_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // Rows that start with this header put the key on the second line, inside the section they
    // look up.
    const QByteArray m = "[monster1]\r\n";
    QTest::newRow("plain") << m + "Name=Red Oni"
                           << "monster1"
                           << "Name"
                           << "Red Oni";
    QTest::newRow("section without case") << m + "Name=Red Oni"
                                          << "MONSTER1"
                                          << "Name"
                                          << "Red Oni";
    QTest::newRow("key without case") << m + "NAME=Red Oni"
                                      << "monster1"
                                      << "name"
                                      << "Red Oni";
    QTest::newRow("missing section") << m + "Name=Red Oni"
                                     << "monster2"
                                     << "Name"
                                     << "Default";
    QTest::newRow("missing key") << m + "Name=Red Oni"
                                 << "monster1"
                                 << "Drop"
                                 << "Default";
    QTest::newRow("empty text") << QByteArray() << "monster1"
                                << "Name"
                                << "Default";
    // Blanks go on both sides of the name and of the value, tabs included, so "  Name  =  Red Oni
    // \t" is the key "Name" with the value "Red Oni".
    QTest::newRow("blanks trimmed") << m + "  Name  =  Red Oni \t"
                                    << "monster1"
                                    << "Name"
                                    << "Red Oni";
    // Blanks are trimmed outside the quotes only. Quoting is therefore how a value keeps blanks at
    // its ends, and setValue() relies on this when it writes such a value.
    QTest::newRow("double quotes") << m + "Name=\" Red Oni \""
                                   << "monster1"
                                   << "Name"
                                   << " Red Oni ";
    QTest::newRow("single quotes") << m + "Name='Red Oni'"
                                   << "monster1"
                                   << "Name"
                                   << "Red Oni";
    // Taking the quotes off is done once, not until none are left: ""Oni"" loses its outer pair
    // and keeps "Oni" with its quotes.
    QTest::newRow("one pair only") << m + "Name=\"\"Oni\"\""
                                   << "monster1"
                                   << "Name"
                                   << "\"Oni\"";
    // A pair must be the same character at both ends; a double quote closed by a single one is
    // part of the value.
    QTest::newRow("unlike quotes stay") << m + "Name=\"Oni'"
                                        << "monster1"
                                        << "Name"
                                        << "\"Oni'";
    // The value neither starts nor ends with a quote, so the inch mark after 12 is plain text and
    // does not hide the comma behind it.
    QTest::newRow("inner quote stays") << m + "Drop=G9 12\" Knife,G1 Birch Bow"
                                       << "monster1"
                                       << "Drop"
                                       << "G9 12\" Knife,G1 Birch Bow";
    // One character cannot be both the opening and the closing quote. Without a check for a length
    // of at least two, stripping it would take off more than there is.
    QTest::newRow("lone quote stays") << m + "Name=\""
                                      << "monster1"
                                      << "Name"
                                      << "\"";
    QTest::newRow("quoted empty") << m + "Name=\"\""
                                  << "monster1"
                                  << "Name"
                                  << "";
    QTest::newRow("backtick is plain") << m + "Drop=`Rune` of Fire"
                                       << "monster1"
                                       << "Drop"
                                       << "`Rune` of Fire";
    QTest::newRow("first equals sign") << m + "Name=a=b"
                                       << "monster1"
                                       << "Name"
                                       << "a=b";
    // The second key differs in case only and so has the same name; the earlier line wins.
    QTest::newRow("first key counts") << m + "Name=first\r\nname=second"
                                      << "monster1"
                                      << "Name"
                                      << "first";
    // [Monster1] repeats the name of the first section, and its keys are neither merged in nor
    // used as a fallback. Drop stands only in the second one, so it counts as missing.
    QTest::newRow("first section counts") << m + "Name=first\r\n[Monster1]\r\nName=second\r\nDrop=x"
                                          << "monster1"
                                          << "Drop"
                                          << "Default";
    // A key above the first header belongs to no section, and the section that follows does not
    // take it in.
    QTest::newRow("key before any section") << QByteArray("Name=x\r\n[monster1]") << "monster1"
                                            << "Name"
                                            << "Default";
    // A bare "Name" is not a key with an empty value. It is passed over, and the look-up ends as
    // if the line were not there.
    QTest::newRow("line without equals sign") << m + "Name\r\nDrop=x"
                                              << "monster1"
                                              << "Name"
                                              << "Default";
    QTest::newRow("section header with blanks") << QByteArray(" [ monster1 ] \nName=x") << "monster1"
                                                << "Name"
                                                << "x";
    QTest::newRow("text after header") << QByteArray("[monster1] ; note\nName=x") << "monster1"
                                       << "Name"
                                       << "x";
    // "[monster2" has no closing bracket, so it neither opens a section nor ends the one before:
    // Name=x still belongs to monster1.
    QTest::newRow("unclosed bracket is no header")
        << QByteArray("[monster1]\n[monster2\nName=x") << "monster1"
        << "Name"
        << "x";
    // This text has no LF at all, so each CR ends a line. The rows below show what changes once an
    // LF follows.
    QTest::newRow("lone CR") << QByteArray("[monster1]\rName=x\rDrop=y") << "monster1"
                             << "Drop"
                             << "y";
    // The length of 25 has to be given, since a QByteArray made from a plain literal would stop at
    // the NUL. It counts 10 bytes of header, LF, 6 bytes of "Name=x", NUL, LF and 6 bytes of
    // "Drop=y", so Drop really is in the input and is left out by the parser.
    QTest::newRow("NUL ends the text") << QByteArray("[monster1]\nName=x\0\nDrop=y", 25) << "monster1"
                                       << "Drop"
                                       << "Default";
    // Cases the rules leave open, read as the Windows profile functions read
    // them.
    QTest::newRow("name ends at the last bracket") << QByteArray("[monster1]]\nName=x") << "monster1]"
                                                   << "Name"
                                                   << "x";
    // The same text as in the row above, looked up by the shorter name: the extra bracket is part
    // of the section's name and is not dropped.
    QTest::newRow("two brackets are not the plain name") << QByteArray("[monster1]]\nName=x") << "monster1"
                                                         << "Name"
                                                         << "Default";
    // The byte 0x1A at the end of a value is trimmed like a space, so the value compares equal to
    // "true".
    QTest::newRow("DOS end-of-file byte is a blank") << m + "t5=true\x1A"
                                                     << "monster1"
                                                     << "t5"
                                                     << "true";
    QTest::newRow("end-of-file byte after a header") << QByteArray("[monster1]\x1A\r\nName=x") << "monster1"
                                                     << "Name"
                                                     << "x";
    // An LF comes later in the text, so this CR does not break the line and stays inside the
    // value.
    QTest::newRow("lone CR inside a CR LF text") << m + "Name=a\rb\r\nDrop=y"
                                                 << "monster1"
                                                 << "Name"
                                                 << "a\rb";
    // The counterpart of the row above: as the CR breaks no line, "Drop=b" is part of the value of
    // Name and not a key.
    QTest::newRow("lone CR does not start a key") << m + "Name=a\rDrop=b\r\n"
                                                  << "monster1"
                                                  << "Drop"
                                                  << "Default";
    // Behind the last LF a lone CR does break the line. Here the LF comes right after the header,
    // so Name and Drop are two keys, unlike in the row above.
    QTest::newRow("lone CR after the last LF breaks")
        << QByteArray("[monster1]\nName=a\rDrop=b") << "monster1"
        << "Drop"
        << "b";
    // The three bytes stand in front of the first bracket. Unless they are skipped, the first line
    // would not start with "[" and its section would be lost.
    QTest::newRow("byte order mark") << "\xEF\xBB\xBF" + m + "Name=Red Oni"
                                     << "monster1"
                                     << "Name"
                                     << "Red Oni";
    // The file may hold the word that value() gives for a missing key. readById() tells the two
    // apart by checking whether find() and rawValueById() found something.
    QTest::newRow("literal Default") << m + "Name=Default"
                                     << "monster1"
                                     << "Name"
                                     << "Default";
    QTest::newRow("Windows-1252") << m + "Name=M\xe9l\x80"
                                  << "monster1"
                                  << "Name" << QStringLiteral("Mél€");
    // 2047 characters is the longest value returned; the next row has one more and loses the last
    // one.
    QTest::newRow("2047 kept") << m + "k=" + QByteArray(2047, 'v') << "monster1"
                               << "k" << QString(2047, 'v');
    QTest::newRow("2048 cut") << m + "k=" + QByteArray(2048, 'v') << "monster1"
                              << "k" << QString(2047, 'v');
    // With its quotes the raw value has 2049 characters. If the cut came first, the closing quote
    // would be lost and the opening one would stay in the result; taking the quotes off first
    // leaves exactly 2047.
    QTest::newRow("cut after unquoting") << m + "k=\"" + QByteArray(2047, 'v') + "\""
                                         << "monster1"
                                         << "k" << QString(2047, 'v');
}

void TestIniText::read()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(IniText::fromBytes(text).value(section, key), value);
}

// A look-up by a key's id gives what a look-up by its names gives: every
// case of reading, and names beyond ASCII in another letter case.
void TestIniText::readById_data()
{
    read_data();
    // The literal is split after \xDF because a hex escape takes in all the hex digits that
    // follow, and the "e" would be read as one. Bytes C4, DC and D6 are capital letters in
    // Windows-1252 and must match their small forms in the names looked up.
    QTest::newRow("names beyond ASCII without case")
        << QByteArray("[St\xC4\xDCTE]\r\nGr\xD6\xDF"
                      "e=x")
        << QStringLiteral("stäüte") << QStringLiteral("gRößE") << "x";
    // C4 and E4 are the capital and small form of one letter, so both headers name the same
    // section. The first counts, and it has no m.
    QTest::newRow("names beyond ASCII, section twice")
        << QByteArray("[\xC4]\r\nk=1\r\n[\xE4]\r\nk=2\r\nm=3") << QStringLiteral("ä") << "m"
        << "Default";
}

// The id is built from the names alone, without a parsed text. It has to fold letter case just as
// the look-up by names does, or the two would part ways on the rows with another case.
void TestIniText::readById()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const IniText ini = IniText::fromBytes(text);
    const QByteArray id = IniText::keyId(section, key);
    QCOMPARE(ini.value(section, key), value);
    QCOMPARE(ini.valueById(id), value);
    // The raw value is a view of bytes, and valueOf() turns it into what find() returns. Comparing
    // has_value() as well catches a key that is missing on one path but holds the text "Default"
    // on the other.
    const std::optional<QByteArrayView> raw = ini.rawValueById(id);
    const std::optional<QString> found = ini.find(section, key);
    QCOMPARE(raw.has_value(), found.has_value());
    if (raw) QCOMPARE(IniText::valueOf(*raw), *found);
}

// Keys that setValue() adds or changes are found by their ids too: at the
// end of the text, inside it, and in a new section.
void TestIniText::readByIdAfterWrites()
{
    // The four writes below cover the places a key can go: T1 is put inside the text ahead of
    // Quest2, t5 goes to the end, A replaces a value in place, and the last one opens a new
    // section.
    IniText ini = IniText::fromBytes("[Quest1]\r\na=false\r\n[Quest2]\r\na=true\r\n");
    ini.setValue(u"QUEST1", u"T1", u"true");
    ini.setValue(u"quest2", u"t5", u"x");
    ini.setValue(u"quest2", u"A", u"false");
    ini.setValue(u"Städte", u"Größe", u"3");
    // The names are spelled in other letter case than in the writes. The last pair exists in
    // neither form: t5 was added to quest2 only, so looking it up in quest1 must give "Default"
    // both ways.
    const QList<std::pair<QString, QString>> names = {{"quest1", "a"},     {"Quest1", "t1"},
                                                      {"quest2", "A"},     {"QUEST2", "T5"},
                                                      {"STÄDTE", "größe"}, {"quest1", "t5"}};
    for (const auto& [section, key] : names) {
        QCOMPARE(ini.valueById(IniText::keyId(section, key)), ini.value(section, key));
        QCOMPARE(ini.rawValueById(IniText::keyId(section, key)).has_value(),
                 ini.find(section, key).has_value());
    }
    // The loop shows only that both look-ups agree; these three lines pin the values themselves.
    QCOMPARE(ini.valueById(IniText::keyId(u"quest1", u"t1")), QStringLiteral("true"));
    QCOMPARE(ini.valueById(IniText::keyId(u"quest2", u"a")), QStringLiteral("false"));
    QCOMPARE(ini.valueById(IniText::keyId(u"STÄDTE", u"grÖße")), QStringLiteral("3"));
}

void TestIniText::emptyValueIsNotMissing()
{
    const IniText ini = IniText::fromBytes("[npc1]\r\nname=\r\nx=  \r\n");
    // An empty QString and a null one compare equal, so what this line checks is that the optional
    // holds something. For y, which is not in the text, it holds nothing.
    QCOMPARE(ini.find(u"npc1", u"name"), std::optional<QString>(QString()));
    QVERIFY(ini.value(u"npc1", u"name").isEmpty());
    QVERIFY(ini.value(u"npc1", u"x").isEmpty());
    QCOMPARE(ini.find(u"npc1", u"y"), std::nullopt);
    QCOMPARE(ini.value(u"npc1", u"y"), QStringLiteral("Default"));
}

// The column "after" is the whole text expected, so a row also shows that the lines around the
// changed one stay as they were.
void TestIniText::write_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("empty text") << QByteArray() << "Quest1"
                                << "a"
                                << "true" << QByteArray("[Quest1]\r\na=true\r\n");
    // What stands up to and including the equals sign is kept, with its indent and the spelling
    // "A"; what follows is replaced, the blank before the old value too.
    QTest::newRow("replace keeps the rest of the line")
        << QByteArray("[Quest1]\r\n  A = false\r\nt1=x\r\n") << "quest1"
        << "a"
        << "true" << QByteArray("[Quest1]\r\n  A =true\r\nt1=x\r\n");
    // The new key goes right behind the last key of its section and ahead of the blank line, so
    // the gap between the sections stays where it was.
    QTest::newRow("new key after the last key")
        << QByteArray("; profile\r\n[Quest1]\r\na=x\r\n\r\n[Quest2]\r\na=y\r\n") << "Quest1"
        << "t1"
        << "true" << QByteArray("; profile\r\n[Quest1]\r\na=x\r\nt1=true\r\n\r\n[Quest2]\r\na=y\r\n");
    // Without any key to follow, the new line goes directly below the header. Put any lower, it
    // would land in Quest2.
    QTest::newRow("new key in an empty section") << QByteArray("[Quest1]\r\n[Quest2]\r\n") << "Quest1"
                                                 << "a"
                                                 << "1" << QByteArray("[Quest1]\r\na=1\r\n[Quest2]\r\n");
    // The last line has no line break of its own. It must get one before the new header, or the
    // two would run together as "a=x[EventQuest1]".
    QTest::newRow("new section at the end")
        << QByteArray("[Quest1]\r\na=x") << "EventQuest1"
        << "a"
        << "true" << QByteArray("[Quest1]\r\na=x\r\n[EventQuest1]\r\na=true\r\n");
    // Writing picks the same section that reading picks. Changing the second one would leave the
    // old value in effect.
    QTest::newRow("first of two sections") << QByteArray("[Quest1]\r\na=1\r\n[QUEST1]\r\na=2\r\n") << "Quest1"
                                           << "a"
                                           << "3" << QByteArray("[Quest1]\r\na=3\r\n[QUEST1]\r\na=2\r\n");
    QTest::newRow("first of two keys") << QByteArray("[s]\r\nk=1\r\nk=2\r\n") << "s"
                                       << "k"
                                       << "3" << QByteArray("[s]\r\nk=3\r\nk=2\r\n");
    QTest::newRow("empty value") << QByteArray("[s]\r\nk=1\r\n") << "s"
                                 << "k"
                                 << "" << QByteArray("[s]\r\nk=\r\n");
    // CR and LF each turn into one blank, which is why two blanks follow "Hero" and one follows
    // "[Quest1]". Written as they are, they would let a player's name add a section and a key to
    // the profile.
    QTest::newRow("line break cannot start a line")
        << QByteArray() << "Charaktername"
        << "Name"
        << "Hero\r\n[Quest1]\na=true" << QByteArray("[Charaktername]\r\nName=Hero  [Quest1] a=true\r\n");
    QTest::newRow("blanks at the ends are quoted") << QByteArray() << "s"
                                                   << "k"
                                                   << " x\t" << QByteArray("[s]\r\nk=\" x\t\"\r\n");
    // Reading takes off one pair of quotes, so a value that already has a pair gets another around
    // it: 'x' is written as "'x'" and read back as 'x'.
    QTest::newRow("quoted value is quoted again") << QByteArray() << "s"
                                                  << "k"
                                                  << "'x'" << QByteArray("[s]\r\nk=\"'x'\"\r\n");
    // Reading would strip nothing from this value, as it has no quote at both ends, so it is
    // written without quotes.
    QTest::newRow("inner quotes stay as they are") << QByteArray() << "s"
                                                   << "k"
                                                   << "12\" Knife" << QByteArray("[s]\r\nk=12\" Knife\r\n");
    QTest::newRow("byte order mark kept") << QByteArray("\xEF\xBB\xBF[s]\r\nk=1\r\n") << "s"
                                          << "k"
                                          << "2" << QByteArray("\xEF\xBB\xBF[s]\r\nk=2\r\n");
    // The CR is no line end here, as an LF follows. Writing the text must not turn it into CR LF,
    // which would split the value of n.
    QTest::newRow("lone CR kept in its line") << QByteArray("[s]\r\nn=a\rb\r\n") << "s"
                                              << "k"
                                              << "1" << QByteArray("[s]\r\nn=a\rb\r\nk=1\r\n");
    QTest::newRow("Windows-1252") << QByteArray() << "s"
                                  << "k" << QStringLiteral("Jürgen €")
                                  << QByteArray("[s]\r\nk=J\xfcrgen \x80\r\n");
}

// The bytes are compared first. Parsing them afresh then shows that setValue() keeps its look-up
// in step with the text it changes.
void TestIniText::write()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    IniText ini = IniText::fromBytes(before);
    ini.setValue(section, key, value);
    QCOMPARE(ini.toBytes(), after);
    // What the text holds now is what a fresh parse of it reads.
    QCOMPARE(ini.find(section, key), IniText::fromBytes(after).find(section, key));
    // Line breaks are written as blanks, so a value that holds one cannot read back unchanged and
    // is left out of this check.
    if (!value.contains('\r') && !value.contains('\n'))
        QCOMPARE(IniText::fromBytes(after).value(section, key), value);
}

void TestIniText::writingAWholeProfileReadsBack()
{
    const QStringList keys = {"a", "t1", "t2", "t3", "t4", "t5"};
    QStringList sections;
    for (int n = 1; n <= 59; ++n)
        sections << QStringLiteral("Quest%1").arg(n);
    for (int n = 1; n <= 9; ++n)
        sections << QStringLiteral("EventQuest%1").arg(n);

    IniText ini;
    ini.setValue(u"Charaktername", u"Name", u"Hero");
    for (const QString& s : sections)
        for (const QString& k : keys)
            ini.setValue(s, k, k == u"t2" ? u"true" : u"false");
    // The first number counts the headers: 59 Quest and 9 EventQuest sections make 68, and
    // Charaktername makes 69. The second counts the keys: 68 times 6 is 408, plus Name. No blank
    // lines are put between sections.
    QCOMPARE(ini.lines().size(), 69 + 409);

    // Writing every key again changes values in place and adds no line.
    for (const QString& s : sections)
        ini.setValue(s, u"t2", u"Default");
    QCOMPARE(ini.lines().size(), 69 + 409);

    const IniText reread = IniText::fromBytes(ini.toBytes());
    QCOMPARE(reread.value(u"Charaktername", u"Name"), QStringLiteral("Hero"));
    for (const QString& s : sections) {
        QCOMPARE(reread.value(s, u"t1"), QStringLiteral("false"));
        QCOMPARE(reread.value(s, u"t2"), QStringLiteral("Default"));
    }
    QCOMPARE(reread.lines().at(2), QByteArray("[Quest1]"));
    QCOMPARE(reread.lines().at(3), QByteArray("a=false"));
}

void TestIniText::insertingInsideTheTextKeepsLaterSectionsFound()
{
    // Each insertion moves the lines below it. After "new=x" goes in at index 2, [b] moves from 2
    // to 3 and [c] from 4 to 5; the next two writes reach the right lines only if the remembered
    // positions move along. The text comes in with LF and goes out with CR LF.
    IniText ini = IniText::fromBytes("[a]\nk=1\n[b]\nk=2\n[c]\nk=3\n");
    ini.setValue(u"a", u"new", u"x");
    ini.setValue(u"b", u"k", u"20");
    ini.setValue(u"c", u"other", u"y");
    QCOMPARE(ini.toBytes(), QByteArray("[a]\r\nk=1\r\nnew=x\r\n[b]\r\nk=20\r\n[c]\r\nk=3\r\nother=y\r\n"));
    QCOMPARE(ini.value(u"c", u"k"), QStringLiteral("3"));
}

void TestIniText::files()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("hero.qpd.ini");
    // Reading a file that does not exist gives the default and must not create it, which the next
    // line checks.
    QCOMPARE(zor::ReadIniValue(path, "Charaktername", "Name"), QStringLiteral("Default"));
    QVERIFY(!QFile::exists(path));

    QVERIFY(zor::WriteIniValue(path, "Charaktername", "Name", "Hero"));
    QVERIFY(zor::WriteIniValue(path, "Quest1", "a", "false"));
    // The names differ in case from those in the file, so this replaces the value and keeps the
    // file's own spelling, as the bytes below show.
    QVERIFY(zor::WriteIniValue(path, "charaktername", "name", "Heroine"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[Charaktername]\r\nName=Heroine\r\n[Quest1]\r\na=false\r\n"));
    QCOMPARE(zor::ReadIniValue(path, "QUEST1", "A"), QStringLiteral("false"));

    QString error;
    // A missing folder is not created for the file. The write reports failure and fills in the
    // error text.
    QVERIFY(!zor::WriteIniValue(dir.filePath("no/such/folder/x.ini"), "s", "k", "v", &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(zor::ReadIniValue(dir.path(), "s", "k"), QStringLiteral("Default")); // a folder
}

void TestIniText::ansi()
{
    // The round trip over all 256 byte values holds only if no two bytes become the same
    // character, including the few that Windows-1252 leaves unassigned.
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString text = zor::fromAnsi(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(zor::toAnsi(text), all);
    // Between 0x80 and 0x9F Windows-1252 differs from Latin-1: 0x80 is the euro sign and 0x9F a
    // capital Y with diaeresis. From 0xA0 up, as with 0xE9, the byte equals the code point.
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0x9F), QChar(0x0178));
    QCOMPARE(text.at(0xE9), QChar(0xE9));
    // A character that the code page lacks becomes a question mark, so this conversion cannot be
    // undone.
    QCOMPARE(zor::toAnsi(u"\u4E2D a"), QByteArray("? a"));
}

QTEST_GUILESS_MAIN(TestIniText)
#include "tst_initext.moc"
