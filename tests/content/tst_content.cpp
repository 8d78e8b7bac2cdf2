// Consistency of the shipped game content (content/): the monster, NPC and quest
// sources agree with each other, with the item catalogue and with the built-in
// groups, and every file is plain text that the data reader takes as written.

#include "drops/ItemCatalogue.h"
#include "quests/QuestLinks.h"
#include "search/Groups.h"
#include "search/NameContains.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// Resolves a file under content/ of the source tree, so the tests read the sources themselves.
// ZOR_SOURCE_DIR has to be a string literal, because it is joined to the next literal at compile
// time.
QString contentPath(const QString& name)
{
    return QStringLiteral(ZOR_SOURCE_DIR "/content/") + name;
}

// A file that cannot be opened and a file with no bytes both come back as an empty array. Callers
// that must tell a missing file from valid content have to check for emptiness themselves.
QByteArray readContent(const QString& name)
{
    QFile file(contentPath(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// A small INI reader of our own, stricter than the program's: every line must be
// blank, a [section] or a key=value line, and names may not repeat, so that the
// program's first-occurrence rule never hides a second definition.
struct Ini {
    // Section names in lower case, in file order. A repeated section is entered once per
    // occurrence, so the size of this list also gives away duplicates that the hash below would
    // merge.
    QStringList sectionOrder;
    QHash<QString, QHash<QString, QString>> values; // lower-case section -> lower-case key -> value
    // Faults found while parsing, each with its line number. Parsing goes on after a fault, so one
    // run can report several of them.
    QStringList errors;

    // Tells a missing key from a key with an empty value, which value() cannot do since it returns
    // an empty string for both. Upper and lower case make no difference in either argument.
    bool has(const QString& section, const QString& key) const
    {
        return values.value(section.toLower()).contains(key.toLower());
    }
    QString value(const QString& section, const QString& key) const
    {
        return values.value(section.toLower()).value(key.toLower());
    }
};

// Splits the bytes at CR LF and sorts each line into blank, section, key or error. It returns what
// it could read together with the errors. Empty input gives an Ini without sections and without
// errors, so a missing file has to be caught by a check for empty bytes or by a section count.
Ini parseIni(const QByteArray& bytes)
{
    Ini ini;
    const QString text = QString::fromLatin1(bytes);
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Text that ends in CR LF leaves one empty string after the last separator. It is removed so
    // that it does not count as a line; any other last string means that the final CR LF is
    // missing.
    if (lines.last().isEmpty())
        lines.removeLast();
    else
        ini.errors << QStringLiteral("last line has no CR LF");
    // Name of the section that the following keys belong to. It is empty until the first header,
    // which makes keys above that header an error.
    QString section;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QString where = QStringLiteral("line %1: ").arg(i + 1);
        // The split has already used up the complete CR LF pairs, so a CR or LF still inside a
        // line stood alone in the file.
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n'))) {
            ini.errors << where + QStringLiteral("lone CR or LF");
        } else if (line.trimmed().isEmpty()) {
            continue;
        } else if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).toLower();
            if (ini.values.contains(section))
                ini.errors << where + QStringLiteral("section repeated: ") + line;
            // Inserting an empty hash drops the keys of an earlier section of the same name. The
            // repeat has been reported by then, so the loss cannot pass unnoticed.
            ini.values.insert(section, {});
            ini.sectionOrder << section;
        } else if (const qsizetype eq = line.indexOf(QLatin1Char('=')); eq > 0 && !section.isEmpty()) {
            const QString key = line.left(eq).trimmed().toLower();
            const QString value = line.mid(eq + 1).trimmed();
            auto& keys = ini.values[section];
            // The repeat is reported before the insert below replaces the first value with the
            // later one.
            if (keys.contains(key)) ini.errors << where + QStringLiteral("key repeated: ") + key;
            keys.insert(key, value);
        } else {
            ini.errors << where + QStringLiteral("neither section nor key: ") + line;
        }
    }
    return ini;
}

// The program's reader drops one pair of enclosing quotes; no content value may
// rely on that or lose a character to it.
bool enclosedInQuotes(const QString& value)
{
    // The two ends are tested separately against both quote characters, so a value such as 'abc"
    // counts as enclosed as well. A single quote character alone does not, because of the length
    // check.
    static const QString quotes = QStringLiteral("'\"");
    return value.size() >= 2 && quotes.contains(value.front()) && quotes.contains(value.back());
}

// Builds the failure text: one error per line, at most 15 of them, then the number left out. With
// 20 errors the text shows 15 and ends with "... and 5 more".
QString joinErrors(const QStringList& errors)
{
    const int shown = std::min<int>(int(errors.size()), 15);
    QString text = errors.mid(0, shown).join(QStringLiteral("\n  "));
    if (errors.size() > shown) text += QStringLiteral("\n  ... and %1 more").arg(errors.size() - shown);
    return QStringLiteral("\n  ") + text;
}

// This has to be a macro: QVERIFY2 returns from the function it stands in and records that line.
// Wrapped in a function it would end the helper alone, and the test would run on.
#define CHECK_NO_ERRORS(errors) QVERIFY2((errors).isEmpty(), qPrintable(joinErrors(errors)))

// One line of npc-roles.txt after parsing, with the fields as written. Nothing is trimmed here, so
// that the tests can report stray blanks.
struct Npc {
    int number = 0;
    QString name;
    QString role;
};

// The roles a line of npc-roles.txt may carry. The comparison is exact, so a capital letter or a
// trailing blank makes a role unknown.
const QStringList NpcRoles{
    QStringLiteral("merchant"),  QStringLiteral("smith"),    QStringLiteral("armorer"),
    QStringLiteral("guard"),     QStringLiteral("teacher"),  QStringLiteral("quest"),
    QStringLiteral("innkeeper"), QStringLiteral("priest"),   QStringLiteral("banker"),
    QStringLiteral("storage"),   QStringLiteral("citizen"),  QStringLiteral("soldier"),
    QStringLiteral("captain"),   QStringLiteral("miner"),    QStringLiteral("traveler"),
    QStringLiteral("hermit"),    QStringLiteral("ferryman"), QStringLiteral("foreman"),
    QStringLiteral("healer"),
};

// Keys of a quest's five step texts, in step order. The checks rely on that order: index k stands
// for step k + 1.
const QStringList StepKeys{QStringLiteral("aufg1text"), QStringLiteral("aufg2text"),
                           QStringLiteral("aufg3text"), QStringLiteral("aufg4text"),
                           QStringLiteral("aufg5text")};

// Sizes that the content has to match exactly. Adding or removing an entry in content/ means
// changing the number here, together with the runs of the group tables that
// groupRunsCoverTheTables() adds up.
constexpr int MonsterCount = 170;
constexpr int NpcCount = 188;
constexpr int NormalQuests = 59;
constexpr int EventQuests = 9;
// Counted in characters: a step of 120 passes and one of 121 is reported.
constexpr int MaxStepLength = 120; // fits the 281 x 57 step box in its bold font

} // namespace

// Checks the content files against each other. initTestCase() loads everything into the members
// once, and the tests then just read them, so they do not depend on each other's order. Most tests
// collect their errors in a list and fail once at the end, which shows several content faults in a
// single run.
class tst_content : public QObject {
    Q_OBJECT

    Ini m_monsters;
    Ini m_npcTable;
    Ini m_quests;
    // In the order of the lines in npc-roles.txt, which need not be the order of the numbers. Look
    // up an entry by its number field, not by its index.
    QList<Npc> m_npcs;
    // Lines of npc-roles.txt that could not be parsed. They are kept here until
    // npcsAreNumberedOnceWithKnownRoles() reports them.
    QStringList m_npcErrors;
    QSet<QString> m_items;      // every catalogue row that names an item
    QStringList m_monsterNames; // index n - 1 holds monster n
    // Index n - 1 holds the drops of monster n, matching m_monsterNames. The entries are split at
    // commas and not trimmed.
    QList<QStringList> m_drops;
    // The section names the quest file is expected to have, normal quests first and event quests
    // after them. They are built from the counts, not read from the file, so a missing section
    // shows up as missing keys.
    QStringList m_questSections;

    // The names in single quotes in the step texts of a section, in reading order and with
    // repeats.
    QStringList quotedNames(const QString& section) const;

private slots:
    void initTestCase();
    void filesArePlainText_data();
    void filesArePlainText();
    void catalogueRowsAreDistinct();
    void groupRunsCoverTheTables_data();
    void groupRunsCoverTheTables();
    void groupOfNumber_data();
    void groupOfNumber();
    void monstersHaveNamesAndCatalogueDrops();
    void everyItemRowFindsAMonster();
    void npcsAreNumberedOnceWithKnownRoles();
    void npcTableMatchesTheRoleList();
    void npcDotsStandOnOpenGroundOfTheirMap();
    void questsHaveAllFieldsAndRisingLevels();
    void questsNameRealThings();
    void questItemsComeFromTheQuestsMonsters();
};

void tst_content::initTestCase()
{
    // Collects the rows of all lists into one set. The separator row of the knight armors is left
    // out because it names no item; otherwise everyItemRowFindsAMonster() would demand a monster
    // that drops it.
    for (ItemList list : AllItemLists)
        for (const QString& row : itemCatalogue(list))
            if (row != knightArmorSeparator()) m_items.insert(row);

    m_monsters = parseIni(readContent(QStringLiteral("monster.ini")));
    // Goes by number and not by the sections found, so both lists get exactly MonsterCount entries
    // and index n - 1 is valid even when a section is missing. Such a monster has an empty name
    // and a drop list of one empty string.
    for (int n = 1; n <= MonsterCount; ++n) {
        const QString section = QStringLiteral("monster%1").arg(n);
        m_monsterNames << m_monsters.value(section, QStringLiteral("Name"));
        m_drops << m_monsters.value(section, QStringLiteral("Drop")).split(QLatin1Char(','));
    }

    m_npcTable = parseIni(readContent(QStringLiteral("npc.ini")));
    m_quests = parseIni(readContent(QStringLiteral("questori.ini")));
    for (int n = 1; n <= NormalQuests; ++n)
        m_questSections << QStringLiteral("Quest%1").arg(n);
    for (int n = 1; n <= EventQuests; ++n)
        m_questSections << QStringLiteral("EventQuest%1").arg(n);

    const QString roles = QString::fromLatin1(readContent(QStringLiteral("npc-roles.txt")));
    // A failure in initTestCase() makes Qt Test skip all test functions, so none of them runs
    // without the role list.
    QVERIFY2(!roles.isEmpty(), "content/npc-roles.txt is missing or empty");
    // This list is split at LF alone. A CR would remain at the end of the role;
    // filesArePlainText() reports CRs in this file.
    const QStringList lines = roles.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i];
        // Blank lines and lines starting with # are skipped, but they still count for the line
        // numbers in the messages.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList fields = line.split(QLatin1Char('|'));
        bool ok = false;
        // value(0) with a flag turns an unusable number into ok = false. The field count is
        // checked before fields[1] and fields[2] are read, so a short line is recorded and not
        // indexed.
        const int number = fields.value(0).toInt(&ok);
        if (fields.size() != 3 || !ok) {
            m_npcErrors << QStringLiteral("line %1 is not N|name|role: %2").arg(i + 1).arg(line);
            continue;
        }
        m_npcs.append({number, fields[1], fields[2]});
    }
}

void tst_content::filesArePlainText_data()
{
    QTest::addColumn<QString>("file");
    // Selects the rule for line ends and structure: true for files with CR LF and INI lines, false
    // for the plain list, which must have no CR.
    QTest::addColumn<bool>("isIni");
    QTest::newRow("monsters") << QStringLiteral("monster.ini") << true;
    QTest::newRow("npcs") << QStringLiteral("npc.ini") << true;
    QTest::newRow("quests") << QStringLiteral("questori.ini") << true;
    QTest::newRow("npc roles") << QStringLiteral("npc-roles.txt") << false;
}

// The packed files scramble each line with key bytes of 128 and more, which only
// round-trips for 7-bit text; the INI sources keep the CR LF of the data files.
void tst_content::filesArePlainText()
{
    QFETCH(QString, file);
    QFETCH(bool, isIni);
    const QByteArray bytes = readContent(file);
    QVERIFY2(!bytes.isEmpty(), qPrintable(file + QStringLiteral(" is missing or empty")));

    // Errors from the byte check and from the INI check go into one list, so a bad byte does not
    // hide a structural fault.
    QStringList errors;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // Allowed are the printable characters from 0x20 to 0x7e plus CR and LF. A tab (0x09) is
        // reported too. The cast to unsigned char matters: with a signed char, bytes of 128 and
        // more would print as negative numbers.
        if ((c < 0x20 || c > 0x7e) && c != '\r' && c != '\n')
            errors << QStringLiteral("byte %1 at offset %2").arg(c).arg(i);
    }
    if (isIni) {
        const Ini ini = parseIni(bytes);
        errors << ini.errors;
        // Walks over the parsed values, not the raw lines, so the checks see each value after
        // trimming. The hash has no fixed order, and the messages therefore name section and key.
        for (auto section = ini.values.cbegin(); section != ini.values.cend(); ++section)
            for (auto key = section->cbegin(); key != section->cend(); ++key) {
                if (enclosedInQuotes(key.value()))
                    errors << section.key() + QLatin1Char('/') + key.key() + QStringLiteral(" is in quotes");
                // A value of 2047 characters passes and one of 2048 is reported.
                if (key.value().size() > 2047)
                    errors << section.key() + QLatin1Char('/') + key.key() + QStringLiteral(" is too long");
            }
    } else if (bytes.contains('\r')) {
        errors << QStringLiteral("CR in a plain list");
    }
    CHECK_NO_ERRORS(errors);
}

// The item search is a substring test, so a row inside another row would list the
// monsters of both; the separator row must find nothing.
void tst_content::catalogueRowsAreDistinct()
{
    // The rows of all lists in one list, separator included, so that overlaps between two
    // different lists are found as well.
    QStringList rows;
    for (ItemList list : AllItemLists)
        rows << itemCatalogue(list);
    QStringList errors;
    for (const QString& row : rows) {
        // The two loops run over the same list and compare addresses, not texts. A row is thus not
        // compared with itself, while the same text at two places is still an error, reported once
        // from each side.
        for (const QString& other : rows)
            if (&row != &other && other.contains(row, Qt::CaseInsensitive))
                errors << QStringLiteral("\"%1\" lies inside \"%2\"").arg(row, other);
        for (QChar c : row)
            if (c.unicode() < 0x20 || c.unicode() > 0x7e)
                errors << QStringLiteral("\"%1\" is not plain ASCII").arg(row);
    }
    // The row is fetched by its position and compared with the expected dashes first. Were the
    // position wrong, value() could return an empty string, and the containment test below would
    // then match every drop list.
    const QString separator = itemCatalogue(ItemList::KnightArmors).value(KnightArmorSeparatorRow);
    QCOMPARE(separator, QStringLiteral("-----------------------"));
    // Joining with commas restores the drop text as the file has it, which is the text the item
    // search looks through.
    for (const QStringList& drop : std::as_const(m_drops))
        if (drop.join(QLatin1Char(',')).contains(separator))
            errors << QStringLiteral("a drop list holds the separator");
    CHECK_NO_ERRORS(errors);
}

void tst_content::groupRunsCoverTheTables_data()
{
    QTest::addColumn<QList<MonsterGroupRow>>("runs");
    QTest::addColumn<int>("tableSize");
    // Turns an array of TableRun into the row type of the drop generator's table, so that one test
    // function can check all three tables.
    const auto rowsOf = [](const auto& groups) {
        QList<MonsterGroupRow> rows;
        for (const TableRun& run : groups)
            rows.append({QString::fromLatin1(run.caption), run.first, run.count});
        return rows;
    };
    const QList<MonsterGroupRow> monsters = rowsOf(monsterGroups);
    const QList<MonsterGroupRow> npcs = rowsOf(npcGroups);
    const QList<MonsterGroupRow> dropGroups(monsterGroupTable().begin(), monsterGroupTable().end());
    QTest::newRow("monster groups") << monsters << MonsterCount;
    QTest::newRow("npc groups") << npcs << NpcCount;
    QTest::newRow("drop generator groups") << dropGroups << 160; // the quest monsters have no row
}

void tst_content::groupRunsCoverTheTables()
{
    QFETCH(QList<MonsterGroupRow>, runs);
    QFETCH(int, tableSize);
    // The number the next run has to start with. Each run must begin exactly there, which rules
    // out gaps and overlaps: a first run of 1 with 9 members makes 10 the next expected start.
    int next = 1;
    for (const MonsterGroupRow& run : runs) {
        QVERIFY2(!run.name.isEmpty(), "a group without a caption");
        QCOMPARE(run.first, next);
        // An empty or negative run is refused, since its successor could repeat the same start
        // number and still satisfy the comparison above.
        QVERIFY2(run.count > 0, qPrintable(run.name));
        next = run.first + run.count;
    }
    // After the last run, next is one past the final number: 171 for the 170 monsters. An empty
    // table fails here because next is still 1.
    QCOMPARE(next, tableSize + 1);
}

void tst_content::groupOfNumber_data()
{
    // Chooses the function to test: true for npcGroupOf(), false for monsterGroupOf().
    QTest::addColumn<bool>("npc");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("group");
    // The rows sit on the borders of groups, where an error of one shows. Groups count from 0:
    // monster 9 still belongs to group 0 and monster 10 starts group 1.
    QTest::newRow("first monster") << false << 1 << 0;
    QTest::newRow("last low demon") << false << 9 << 0;
    QTest::newRow("first big handed") << false << 10 << 1;
    QTest::newRow("last boss") << false << 160 << 16;
    QTest::newRow("first quest monster") << false << 161 << 17;
    QTest::newRow("last monster") << false << 170 << 17;
    // Numbers just outside the tables, below and above, must give -1 and not the nearest group.
    QTest::newRow("monster 0") << false << 0 << -1;
    QTest::newRow("monster 171") << false << 171 << -1;
    QTest::newRow("last of Narootuh") << true << 35 << 0;
    QTest::newRow("first of the station") << true << 36 << 1;
    QTest::newRow("last of the fort") << true << 148 << 4;
    QTest::newRow("last npc") << true << 188 << 6;
    QTest::newRow("npc 189") << true << 189 << -1;
}

void tst_content::groupOfNumber()
{
    QFETCH(bool, npc);
    QFETCH(int, number);
    QFETCH(int, group);
    QCOMPARE(npc ? npcGroupOf(number) : monsterGroupOf(number), group);
}

void tst_content::monstersHaveNamesAndCatalogueDrops()
{
    QStringList errors;
    if (m_monsters.sectionOrder.size() != MonsterCount)
        errors << QStringLiteral("%1 sections instead of %2")
                      .arg(m_monsters.sectionOrder.size())
                      .arg(MonsterCount);
    QSet<QString> seen;
    for (int n = 1; n <= MonsterCount; ++n) {
        const QString section = QStringLiteral("monster%1").arg(n);
        const QString where = section + QStringLiteral(": ");
        // value() returns an empty string past the end, so a short file is reported here and does
        // not stop the test with an index out of range.
        if (m_monsters.sectionOrder.value(n - 1) != section)
            errors << where + QStringLiteral("not in file order");
        // Without one of the keys the stored name or drop list is just a filler, and the checks
        // below would add follow-up errors. The loop therefore moves on to the next monster.
        if (!m_monsters.has(section, QStringLiteral("Name")) ||
            !m_monsters.has(section, QStringLiteral("Drop"))) {
            errors << where + QStringLiteral("Name or Drop missing");
            continue;
        }
        const QString& name = m_monsterNames[n - 1];
        if (name.isEmpty() || name == QStringLiteral("Default"))
            errors << where + QStringLiteral("unusable name \"%1\"").arg(name);
        if (seen.contains(name)) errors << where + QStringLiteral("name used twice: ") + name;
        seen.insert(name);

        const QStringList& drop = m_drops[n - 1];
        // An empty Drop value splits into one empty string and so has size 1, which the lower
        // limit of 2 catches.
        if (drop.size() < 2 || drop.size() > 10)
            errors << where + QStringLiteral("%1 drop items").arg(drop.size());
        // A set keeps equal entries once, so it is smaller than the list when an item is repeated.
        if (QSet<QString>(drop.begin(), drop.end()).size() != drop.size())
            errors << where + QStringLiteral("an item dropped twice");
        // An exact comparison, stricter than the search: " Ring" with a leading blank is no
        // catalogue row even though a substring search for "Ring" finds it.
        for (const QString& item : drop)
            if (!m_items.contains(item))
                errors << where + QStringLiteral("\"%1\" is no catalogue row").arg(item);
    }
    CHECK_NO_ERRORS(errors);
}

// What the drop generator's item search does: a case-blind substring test over
// the whole drop text.
void tst_content::everyItemRowFindsAMonster()
{
    // One text per monster, with the commas put back, so that the search sees what it would see in
    // the program.
    QStringList drops;
    for (const QStringList& drop : std::as_const(m_drops))
        drops << drop.join(QLatin1Char(','));
    QStringList errors;
    for (const QString& item : std::as_const(m_items)) {
        const bool found = std::any_of(drops.begin(), drops.end(),
                                       [&item](const QString& drop) { return nameContains(drop, item); });
        if (!found) errors << QStringLiteral("no monster drops \"%1\"").arg(item);
    }
    // The items come from a set, whose order can differ between runs. Sorting keeps the message
    // stable, including the choice of the 15 errors that are shown.
    errors.sort();
    CHECK_NO_ERRORS(errors);
}

void tst_content::npcsAreNumberedOnceWithKnownRoles()
{
    // Starts with the lines that initTestCase() could not parse; this is the place where they make
    // a test fail.
    QStringList errors = m_npcErrors;
    QSet<int> numbers;
    QSet<QString> names;
    const QSet<QString> monsterNames(m_monsterNames.begin(), m_monsterNames.end());
    for (const Npc& npc : std::as_const(m_npcs)) {
        const QString where = QStringLiteral("npc %1: ").arg(npc.number);
        if (npc.number < 1 || npc.number > NpcCount || numbers.contains(npc.number))
            errors << where + QStringLiteral("number out of range or repeated");
        numbers.insert(npc.number);
        if (npc.name.trimmed() != npc.name || npc.name.isEmpty() || npc.name == QStringLiteral("Default"))
            errors << where + QStringLiteral("unusable name \"%1\"").arg(npc.name);
        // NPC and monster names must differ from each other too. questsNameRealThings() requires a
        // quoted name to be of one kind, and a shared name would be two.
        if (names.contains(npc.name) || monsterNames.contains(npc.name))
            errors << where + QStringLiteral("name used twice: ") + npc.name;
        names.insert(npc.name);
        if (!NpcRoles.contains(npc.role)) errors << where + QStringLiteral("unknown role ") + npc.role;
    }
    // Numbers out of range or repeated have already been reported. If none was, 188 different
    // numbers can only be 1 to 188 without a gap.
    if (numbers.size() != NpcCount)
        errors << QStringLiteral("%1 numbered NPCs instead of %2").arg(numbers.size()).arg(NpcCount);
    CHECK_NO_ERRORS(errors);
}

// content/npc.ini is generated from the role list and the town pictures; both
// must still say the same after either of them changes.
void tst_content::npcTableMatchesTheRoleList()
{
    QStringList errors;
    if (m_npcTable.sectionOrder.size() != NpcCount)
        errors
            << QStringLiteral("%1 sections instead of %2").arg(m_npcTable.sectionOrder.size()).arg(NpcCount);
    // Gives access to the names by number, since m_npcs follows the order of the file lines.
    QHash<int, QString> listed;
    for (const Npc& npc : std::as_const(m_npcs))
        listed.insert(npc.number, npc.name);
    for (int n = 1; n <= NpcCount; ++n) {
        const QString section = QStringLiteral("npc%1").arg(n);
        if (m_npcTable.sectionOrder.value(n - 1) != section)
            errors << section + QStringLiteral(": not in file order");
        // Asks for presence and not for content. Whether x and y are numbers is left to
        // npcDotsStandOnOpenGroundOfTheirMap().
        for (const char* key : {"name", "x", "y"})
            if (!m_npcTable.has(section, QLatin1String(key)))
                errors << section + QStringLiteral(": key %1 missing").arg(QLatin1String(key));
        const QString name = m_npcTable.value(section, QStringLiteral("name"));
        // An NPC missing from the role list yields an empty name and so differs from any name in
        // the table.
        if (name != listed.value(n))
            errors << section +
                          QStringLiteral(": \"%1\" but the role list says \"%2\"").arg(name, listed.value(n));
    }
    CHECK_NO_ERRORS(errors);
}

// Each NPC's dot box (x, y)-(x+5, y+5) lies inside the picture of the map its
// number selects, on ground a player can walk (the generated masks in
// content/walkable, white = open); the NPCs outside of town on the world
// overlay.
void tst_content::npcDotsStandOnOpenGroundOfTheirMap()
{
    // The size of the box in pixels. QRect takes it as width and height, so a dot at x = 10 covers
    // the columns 10 to 14 and the far edge x + 5 is not tested.
    constexpr int Dot = 5;
    const QSize worldOverlay(1280, 1700);
    // Depends on the order of the NPC groups: group 0 uses the mask of stadt1 and group 5 that of
    // stadt6.
    QList<QImage> masks; // town group i -> its mask
    QStringList errors;
    for (int town = 1; town <= 6; ++town) {
        const QString picture = QStringLiteral(ZOR_SOURCE_DIR "/assets/areas/stadt%1.jpg").arg(town);
        QImage mask(contentPath(QStringLiteral("walkable/stadt%1.png").arg(town)));
        // Asks the reader for the dimensions alone; the pixels of the picture are not needed here.
        const QSize size = QImageReader(picture).size();
        if (mask.isNull() || !size.isValid() || mask.size() != size)
            errors << QStringLiteral("the mask of stadt%1 does not fit its picture").arg(town);
        masks << mask.convertToFormat(QImage::Format_Grayscale8);
    }
    // Ends the test if a mask is missing or has the wrong size, because the pixel tests below
    // would then look at the wrong places.
    CHECK_NO_ERRORS(errors);

    for (int n = 1; n <= NpcCount; ++n) {
        const QString section = QStringLiteral("npc%1").arg(n);
        bool xOk = false;
        bool yOk = false;
        const int x = m_npcTable.value(section, QStringLiteral("x")).toInt(&xOk);
        const int y = m_npcTable.value(section, QStringLiteral("y")).toInt(&yOk);
        const QRect box(x, y, Dot, Dot);
        const int group = npcGroupOf(n);
        // Groups past the six masks, such as group 6 of the last NPC, get no mask. They are
        // checked against the size of the world overlay alone.
        const QImage* mask = group >= 0 && group < masks.size() ? &masks[group] : nullptr;
        const QRect map = mask ? mask->rect() : QRect(QPoint(0, 0), worldOverlay);
        const QString where = QStringLiteral("%1 at %2,%3: ").arg(section).arg(x).arg(y);
        // contains() wants the whole box inside. On the world overlay, 1280 wide, x = 1275 is the
        // last column that fits, since the box then ends at 1279.
        if (!xOk || !yOk || !map.contains(box)) {
            errors << where + QStringLiteral("outside its map");
            continue;
        }
        if (!mask) continue;
        bool open = true;
        // All 25 pixels must be brighter than 127. right() and bottom() of a QRect are the last
        // pixels inside it, hence the comparison with <=.
        for (int yy = box.top(); yy <= box.bottom(); ++yy)
            for (int xx = box.left(); xx <= box.right(); ++xx)
                open = open && qGray(mask->pixel(xx, yy)) > 127;
        if (!open) errors << where + QStringLiteral("not on open ground of stadt%1").arg(group + 1);
    }
    CHECK_NO_ERRORS(errors);
}

void tst_content::questsHaveAllFieldsAndRisingLevels()
{
    // Accepts whole amounts such as "500 Gold" or "20 Exp". An amount starting with 0 or
    // containing a thousands separator does not match.
    static const QRegularExpression amount(QStringLiteral("^[1-9][0-9]* (Gold|Exp)$"));
    QStringList errors;
    if (m_quests.sectionOrder.size() != m_questSections.size())
        errors << QStringLiteral("%1 sections instead of %2")
                      .arg(m_quests.sectionOrder.size())
                      .arg(m_questSections.size());
    // Level of the quest before. Only a lower level is an error, so neighbouring quests may share
    // one.
    int previousLevel = 0;
    for (const QString& section : std::as_const(m_questSections)) {
        const QString where = section + QStringLiteral(": ");
        if (section == QStringLiteral("EventQuest1"))
            previousLevel = 0; // the event chain has levels of its own
        for (const QString& key : StepKeys + QStringList{QStringLiteral("lvl"), QStringLiteral("reward")})
            if (!m_quests.has(section, key)) errors << where + key + QStringLiteral(" missing");

        // A "-" stands for an unused step, and unused steps may come only at the end. Texts in
        // steps 1 and 2 with "-" in 3 to 5 are fine; a "-" in step 2 with a text in step 3 reports
        // step 3.
        bool stepsEnded = false;
        for (int k = 0; k < StepKeys.size(); ++k) {
            const QString step = m_quests.value(section, StepKeys[k]);
            if (step == QStringLiteral("-")) {
                if (k == 0) errors << where + QStringLiteral("step 1 is missing");
                stepsEnded = true;
            } else if (stepsEnded) {
                errors << where + QStringLiteral("step %1 follows a missing step").arg(k + 1);
            } else if (step.isEmpty() || step.size() > MaxStepLength) {
                errors << where + QStringLiteral("step %1 is empty or too long").arg(k + 1);
            }
        }

        bool ok = false;
        const int level = m_quests.value(section, QStringLiteral("lvl")).toInt(&ok);
        if (!ok || level < 1 || level > 99 || level < previousLevel)
            errors << where + QStringLiteral("level \"%1\" does not rise")
                                  .arg(m_quests.value(section, QStringLiteral("lvl")));
        // A level that cannot be read is stored as 0, so one bad entry does not make the next
        // quest fail as well.
        previousLevel = level;

        // Reward parts are separated by a comma and a blank. A comma without the blank leaves two
        // parts in one piece, which then matches neither an amount nor an item. An empty reward
        // gives one empty part and is reported.
        const QStringList parts =
            m_quests.value(section, QStringLiteral("reward")).split(QStringLiteral(", "));
        for (const QString& part : parts)
            if (!amount.match(part).hasMatch() && !m_items.contains(part))
                errors << where + QStringLiteral("reward part \"%1\" is no amount and no item").arg(part);
    }
    CHECK_NO_ERRORS(errors);
}

// Quest texts put every monster, NPC and item they name in single quotes, spelled
// exactly as the player finds it in the search panel and the drop generator.
QStringList tst_content::quotedNames(const QString& section) const
{
    // Captures the text between one quote and the next. Quotes are paired from left to right, so a
    // stray apostrophe would shift the pairs after it.
    static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
    QStringList names;
    for (const QString& key : StepKeys) {
        auto it = quoted.globalMatch(m_quests.value(section, key));
        while (it.hasNext())
            names << it.next().captured(1);
    }
    return names;
}

// Every quoted name leads the player somewhere: the quest window links each
// to exactly one monster, NPC or item of the tables, and links nothing else.
void tst_content::questsNameRealThings()
{
    // The names a link may lead to, taken from the same tables as the other tests. An NPC goes in
    // under its name from npc.ini, and the separator row is absent because m_items lacks it.
    QuestLinkNames names;
    for (const QString& monster : std::as_const(m_monsterNames))
        names.add(QuestLinkKind::Monster, monster);
    for (int n = 1; n <= NpcCount; ++n)
        names.add(QuestLinkKind::Npc,
                  m_npcTable.value(QStringLiteral("npc%1").arg(n), QStringLiteral("name")));
    for (const QString& item : std::as_const(m_items))
        names.add(QuestLinkKind::Item, item);

    QStringList errors;
    for (const QString& section : std::as_const(m_questSections)) {
        for (const QString& key : StepKeys) {
            const QString where = section + QLatin1Char('/') + key + QStringLiteral(": ");
            const QString text = m_quests.value(section, key);
            // An odd number of quotes leaves one without a partner, and the pairs found below may
            // then be the wrong ones.
            if (text.count(QLatin1Char('\'')) % 2 != 0) errors << where + QStringLiteral("unbalanced quote");
            static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
            QStringList quotedNames;
            for (auto it = quoted.globalMatch(text); it.hasNext();)
                quotedNames << it.next().captured(1);
            QStringList linked;
            for (const QuestLink& link : findQuestLinks(text, names))
                linked << link.name;
            // Compares the two lists in order and with repeats. That catches a quoted name without
            // a link as well as a link on a word outside the quotes.
            if (linked != quotedNames)
                errors << where + QStringLiteral("quotes \"%1\" but links \"%2\"")
                                      .arg(quotedNames.join(QStringLiteral("\", \"")),
                                           linked.join(QStringLiteral("\", \"")));
            for (const QString& name : std::as_const(quotedNames)) {
                // Counts the kinds that know this name. Exactly one is right: with none the link
                // has no target, and with two the target is ambiguous.
                const qsizetype kinds = names.kindsOf(name).size();
                if (kinds == 0)
                    errors << where + QStringLiteral("nobody and nothing is called \"%1\"").arg(name);
                else if (kinds > 1)
                    errors << where + QStringLiteral("\"%1\" names %2 kinds of things").arg(name).arg(kinds);
            }
        }
    }
    CHECK_NO_ERRORS(errors);
}

// An item a quest asks for drops from a monster of that quest, and every quest
// monster serves a quest that asks for something it drops.
void tst_content::questItemsComeFromTheQuestsMonsters()
{
    QHash<QString, QStringList> dropsOf;
    for (int i = 0; i < MonsterCount; ++i)
        dropsOf.insert(m_monsterNames[i], m_drops[i]);

    QStringList errors;
    // Collects any monster that drops an item asked for by a quest naming that monster, ordinary
    // monsters included. The final loop looks up just the quest monsters in it.
    QSet<QString> servingQuestMonsters;
    for (const QString& section : std::as_const(m_questSections)) {
        const QStringList names = quotedNames(section);
        for (const QString& item : names) {
            if (!m_items.contains(item)) continue;
            bool dropped = false;
            // Runs over all quoted names without stopping at the first hit, so that each monster
            // dropping the item is credited. NPCs and items among the names have no entry in
            // dropsOf and yield an empty list.
            for (const QString& monster : names)
                if (dropsOf.value(monster).contains(item)) {
                    dropped = true;
                    servingQuestMonsters.insert(monster);
                }
            if (!dropped)
                errors << section + QStringLiteral(": no monster of the quest drops \"%1\"").arg(item);
        }
    }
    const TableRun& questMonsters = monsterGroups.back();
    // The last group is taken to be the quest monsters. Checking its caption makes a group added
    // behind it fail here, before the wrong monsters are examined.
    QCOMPARE(QString::fromLatin1(questMonsters.caption), QStringLiteral("Quest Monster"));
    // last() is the final number of the run and belongs to it. The subtraction of 1 turns a
    // monster number into an index.
    for (int n = questMonsters.first; n <= questMonsters.last(); ++n)
        if (!servingQuestMonsters.contains(m_monsterNames[n - 1]))
            errors << QStringLiteral("quest monster %1 \"%2\" serves no quest")
                          .arg(n)
                          .arg(m_monsterNames[n - 1]);
    CHECK_NO_ERRORS(errors);
}

// Runs without a window system, which is enough because the tests use files, texts and QImage but
// no widgets. The moc file is included below since the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(tst_content)
#include "tst_content.moc"
