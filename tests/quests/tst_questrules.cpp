// The quest rules that are not about widgets: the quoted names of a step that
// lead somewhere, the tally of a character's quests, the next step, the
// level requirements and the file name offered for a new profile.

#include "gamedata/GameData.h"
#include "quests/QuestLinks.h"
#include "quests/QuestProgress.h"
#include "quests/QuestRules.h"

#include <QtTest>

namespace {

// Two entries are there to be refused or ranked: "Default" and the empty item name must never
// become a link, and "Gatekeeper" is both a monster and an NPC, so that the order of the kinds
// shows in a result.
QuestLinkNames fixtureNames()
{
    QuestLinkNames names;
    names.add(QuestLinkKind::Monster, QStringLiteral("Kkoma Demon"));
    names.add(QuestLinkKind::Monster, QStringLiteral("Horned Imp"));
    names.add(QuestLinkKind::Monster, QStringLiteral("Ma's Cat"));
    names.add(QuestLinkKind::Monster, QStringLiteral("Gatekeeper"));
    names.add(QuestLinkKind::Monster, QStringLiteral("Default"));
    names.add(QuestLinkKind::Npc, QStringLiteral("Elder Go Man-Bok"));
    names.add(QuestLinkKind::Npc, QStringLiteral("Apprentice Smith Ma"));
    names.add(QuestLinkKind::Npc, QStringLiteral("Gatekeeper"));
    names.add(QuestLinkKind::Item, QStringLiteral("Trinket"));
    names.add(QuestLinkKind::Item, QString());
    return names;
}

// The text with each link's name bracketed and its kind in front:
// "Hunt '[M:Kkoma Demon]'.", so a table row shows the places found.
QString marked(const QString& text, const QList<QuestLink>& links)
{
    // Expects the links in ascending order of position and without overlap, as the loop relies on
    // both to keep the offsets right.
    QString result = text;
    // Working from the last link to the first keeps the offsets of the earlier ones valid, since
    // each insertion moves only the text behind it. Going forwards, the first "[M:" and "]" would
    // push every later link four characters to the right.
    for (qsizetype i = links.size() - 1; i >= 0; --i) {
        const QuestLink& link = links[i];
        const char* kind = link.kind == QuestLinkKind::Monster ? "M"
                           : link.kind == QuestLinkKind::Npc   ? "N"
                                                               : "I";
        // The closing bracket goes in first. With the three characters of "[M:" already inserted,
        // start + length would point three places too early.
        result.insert(link.start + link.length, QLatin1Char(']'));
        result.insert(link.start, QStringLiteral("[%1:").arg(QLatin1String(kind)));
    }
    return result;
}

} // namespace

// Qt Test runs each function ending in _data before the slot of the same name and then calls that
// slot once per row, so the columns added in the one must match the QFETCH names and types in the
// other.
class TestQuestRules : public QObject {
    Q_OBJECT
private slots:
    void links_data();
    void links();
    void linkNamesOfTheGameData();
    void tally_data();
    void tally();
    void nextStep_data();
    void nextStep();
    void levels();
    void profileFileName_data();
    void profileFileName();
};

void TestQuestRules::links_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("monster") << "Drive off 10 'Kkoma Demon' in the rice fields."
                             << "Drive off 10 '[M:Kkoma Demon]' in the rice fields.";
    QTest::newRow("npc") << "Report back to 'Elder Go Man-Bok'."
                         << "Report back to '[N:Elder Go Man-Bok]'.";
    QTest::newRow("item and npc")
        << "Bring a 'Trinket' from the imps to 'Elder Go Man-Bok' as proof."
        << "Bring a '[I:Trinket]' from the imps to '[N:Elder Go Man-Bok]' as proof.";
    QTest::newRow("at the start and at the end") << "'Elder Go Man-Bok' wants a 'Trinket'"
                                                 << "'[N:Elder Go Man-Bok]' wants a '[I:Trinket]'";
    QTest::newRow("whole text") << "'Horned Imp'"
                                << "'[M:Horned Imp]'";
    QTest::newRow("a name twice") << "Hunt 'Horned Imp', then more 'Horned Imp'."
                                  << "Hunt '[M:Horned Imp]', then more '[M:Horned Imp]'.";
    // Apostrophes in "Don't", "smith's" and "isn't" must not pair up with the real quotes, or the
    // stretch from one of them to the next quote would swallow the name.
    QTest::newRow("apostrophes inside words") << "Don't fear the smith's 'Kkoma Demon' isn't here."
                                              << "Don't fear the smith's '[M:Kkoma Demon]' isn't here.";
    // The first apostrophe after the opening quote is part of the name here, so a search that
    // ended the name at the nearest one would see only "Ma" and find nothing.
    QTest::newRow("a name with an apostrophe") << "Chase 'Ma's Cat' off the roof."
                                               << "Chase '[M:Ma's Cat]' off the roof.";
    QTest::newRow("a name before the closing quote") << "Bring the clay to 'Apprentice Smith Ma'."
                                                     << "Bring the clay to '[N:Apprentice Smith Ma]'.";
    QTest::newRow("quoted text that is no name") << "Say 'hello' to 'Elder Go Man-Bok'."
                                                 << "Say 'hello' to '[N:Elder Go Man-Bok]'.";
    // The whole quoted text has to be a known name. "Kkoma Demon" at its beginning is not enough,
    // and the failed match must not keep the next quoted name from being found.
    QTest::newRow("a longer name that is none") << "Beware 'Kkoma Demon King' and 'Horned Imp'."
                                                << "Beware 'Kkoma Demon King' and '[M:Horned Imp]'.";
    QTest::newRow("case counts") << "Hunt 'kkoma demon'."
                                 << "Hunt 'kkoma demon'.";
    QTest::newRow("no closing quote") << "Hunt 'Kkoma Demon and go home."
                                      << "Hunt 'Kkoma Demon and go home.";
    QTest::newRow("unquoted name") << "Hunt Kkoma Demon."
                                   << "Hunt Kkoma Demon.";
    // The fixture holds an empty item name, so this row also shows that nothing between two quotes
    // is not taken for that item.
    QTest::newRow("empty quotes") << "Say '' and 'Trinket'"
                                  << "Say '' and '[I:Trinket]'";
    QTest::newRow("in brackets") << "(a 'Trinket')"
                                 << "(a '[I:Trinket]')";
    // "Default" was added to the fixture as a monster, yet it gets no link: the word stands for an
    // entry that has no data.
    QTest::newRow("the data file's Default") << "Hunt 'Default'."
                                             << "Hunt 'Default'.";
    // A name known in two kinds gives one link, not two, and the monster takes precedence over the
    // NPC.
    QTest::newRow("monster and npc: the monster") << "Ask 'Gatekeeper'."
                                                  << "Ask '[M:Gatekeeper]'.";
    QTest::newRow("missing step") << "-"
                                  << "-";
    QTest::newRow("empty") << ""
                           << "";
}

void TestQuestRules::links()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QList<QuestLink> links = findQuestLinks(text, fixtureNames());
    QCOMPARE(marked(text, links), expected);
    // The marked text proves positions and kinds only. This ties the name carried by each link to
    // the very characters it covers, which matters for whoever looks the name up later.
    for (const QuestLink& link : links)
        QCOMPARE(link.name, text.mid(link.start, link.length));
}

void TestQuestRules::linkNamesOfTheGameData()
{
    GameData data;
    // The third monster, like the second NPC below, keeps its name as constructed. Such entries
    // must add nothing that can be looked up, which the check with an empty QString covers.
    QList<MonsterEntry> monsters(3);
    monsters[0].name = QStringLiteral("Kkoma Demon");
    monsters[1].name = QStringLiteral("Default"); // an entry the data file lacked
    QList<NpcEntry> npcs(2);
    npcs[0].name = QStringLiteral("Elder Go Man-Bok");
    data.setMonsters(monsters);
    data.setNpcs(npcs);
    const QuestLinkNames names = QuestLinkNames::of(data);
    using Kinds = QList<QuestLinkKind>;
    QCOMPARE(names.kindsOf(QStringLiteral("Kkoma Demon")), Kinds{QuestLinkKind::Monster});
    QCOMPARE(names.kindsOf(QStringLiteral("Elder Go Man-Bok")), Kinds{QuestLinkKind::Npc});
    // The items come from the drop generator's lists.
    QCOMPARE(names.kindsOf(QStringLiteral("Trinket")), Kinds{QuestLinkKind::Item});
    QCOMPARE(names.kindsOf(QStringLiteral("Default")), Kinds{});
    QCOMPARE(names.kindsOf(QString()), Kinds{});
    // The row of 23 hyphens is a separator in an item list and not an item, so it must be left out
    // when the names are collected.
    QCOMPARE(names.kindsOf(QString(23, QLatin1Char('-'))), Kinds{}); // the knight armours' separator row
}

void TestQuestRules::tally_data()
{
    QTest::addColumn<bool>("normal");
    QTest::addColumn<QString>("expected");
    QTest::newRow("normal") << true << "Normal quests: 2 of 59 finished, 3 begun";
    QTest::newRow("event") << false << "Event quests: 1 of 9 finished, 0 begun";
}

void TestQuestRules::tally()
{
    QFETCH(bool, normal);
    QFETCH(QString, expected);
    // Worked through for the normal quests: 1 and 2 are finished, 3, 4 and 59 are begun, and 5
    // counts as neither because "True" is not "true". That gives 2 finished and 3 begun. Among the
    // event quests only record 60 is set, which gives 1 finished and 0 begun.
    QuestProgress progress;
    const QString t = QStringLiteral("true");
    progress.record(1).done() = t; // finished
    progress.record(2).done() = t; // finished, its steps not stored
    // Quest 2 has both the finished mark and a stored step. It must be counted once, as finished,
    // and not again among the begun ones.
    progress.record(2).step(1) = t;
    progress.record(3).step(1) = t;                      // begun
    progress.record(4).step(5) = t;                      // begun at a later step
    progress.record(5).step(1) = QStringLiteral("True"); // not a finished step
    // The first record behind the normal quests belongs to the event tally. Together with the next
    // line it pins the border between the two ranges from both sides.
    progress.record(NormalQuestCount + 1).done() = t;
    progress.record(NormalQuestCount).step(1) = t; // the last normal quest: begun
    QCOMPARE(questTallyText(tallyQuests(progress, normal), normal), expected);
}

void TestQuestRules::nextStep_data()
{
    QTest::addColumn<QStringList>("steps");  // the five step texts
    QTest::addColumn<QStringList>("status"); // a, t1 .. t5
    QTest::addColumn<int>("expected");       // 0: none
    const QStringList five{"a", "b", "c", "d", "e"};
    const QString f = "false", t = "true";
    QTest::newRow("nothing done") << five << QStringList{f, f, f, f, f, f} << 1;
    QTest::newRow("steps 1 and 2 done") << five << QStringList{f, t, t, f, f, f} << 3;
    // Steps 2 and 3 are stored but step 1 is not. Steps count only as an unbroken chain from step
    // 1, so the next step is 1 and not 4.
    QTest::newRow("chain stops at step 1") << five << QStringList{f, f, t, t, f, f} << 1;
    QTest::newRow("steps 1 to 4 done") << five << QStringList{f, t, t, t, t, f} << 5;
    QTest::newRow("finished quest") << five << QStringList{t, t, t, t, t, t} << 0;
    // Step 1 is done and step 2 is "-", a missing step that nobody can do, so the answer moves on
    // to step 3.
    QTest::newRow("missing step skipped")
        << QStringList{"a", "-", "c", "-", "-"} << QStringList{f, t, f, f, f, f} << 3;
    // Both real steps are done but the finished mark is not set. No step is left to point at, so
    // the result is none although the quest is still open.
    QTest::newRow("only missing steps left")
        << QStringList{"a", "b", "-", "-", "-"} << QStringList{f, t, t, f, f, f} << 0;
}

void TestQuestRules::nextStep()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, status);
    QFETCH(int, expected);
    QuestTextRecord text;
    text.step1Text = steps[0];
    text.step2Text = steps[1];
    text.step3Text = steps[2];
    text.step4Text = steps[3];
    text.step5Text = steps[4];
    QuestProgressRecord progress;
    // Entry 0 is the finished mark and entries 1 to 5 are the steps, so each row must supply
    // StatusCount values.
    for (int i = 0; i < QuestProgressRecord::StatusCount; ++i)
        progress.status[i] = status[i];
    // The next step is derived from the boxes as the quest panel would show them, not from the raw
    // status. Zero can stand for "none" since steps are numbered from 1.
    QCOMPARE(nextStepBox(shownQuestBoxes(text, progress, false)).value_or(0), expected);
}

void TestQuestRules::levels()
{
    QList<QuestTextRecord> quests(4);
    quests[0].level = QStringLiteral("12");
    // The blanks around 45 are deliberate: they must not stop it from being read as a number, and
    // it has to win over 12 and 30.
    quests[1].level = QStringLiteral(" 45 ");
    quests[2].level = QStringLiteral("Default");
    quests[3].level = QStringLiteral("30");
    QCOMPARE(highestQuestLevel(quests), 45);
    // Without any quest the highest level falls back to 1, not 0.
    QCOMPARE(highestQuestLevel({}), 1);
    QVERIFY(questAboveLevel(quests[1], 44));
    // The comparison is strict: a character of level 45 already meets a requirement of 45, while
    // one of level 44 does not.
    QVERIFY(!questAboveLevel(quests[1], 45));
    QVERIFY(!questAboveLevel(quests[0], 12));
    // A requirement that is no number suits everybody.
    QVERIFY(!questAboveLevel(quests[2], 1));
}

void TestQuestRules::profileFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Hero"
                           << "Hero.qpd";
    QTest::newRow("blanks inside kept") << "Sir Hero"
                                        << "Sir Hero.qpd";
    QTest::newRow("umlaut kept") << "Jürgen"
                                 << "Jürgen.qpd";
    // Each separator is replaced by one underscore, so a name can never lead into another folder.
    QTest::newRow("separators") << "a/b\\c"
                                << "a_b_c.qpd";
    // Every forbidden character gets its own underscore and runs are not merged: the five
    // characters after "z" become five underscores.
    QTest::newRow("windows forbidden") << "x<y>z:\"|?*"
                                       << "x_y_z_____.qpd";
    QTest::newRow("control character") << QStringLiteral("a\tb") << "a_b.qpd";
    // Dots and blanks are stripped from both ends in any mixture, here a blank and a dot on each
    // side.
    QTest::newRow("dots and blanks at the ends") << " .Hero. "
                                                 << "Hero.qpd";
    // When nothing is left of the name, the result is empty and not a bare ".qpd".
    QTest::newRow("only dots") << "..."
                               << "";
    QTest::newRow("empty") << ""
                           << "";
    // Windows reserves such names whatever their case and even with an extension, so "con.qpd"
    // would not do. The underscore goes before the extension.
    QTest::newRow("device name") << "con"
                                 << "con_.qpd";
    QTest::newRow("numbered device name") << "LPT1"
                                          << "LPT1_.qpd";
    // Only a complete device name is changed; "Console" merely begins with one.
    QTest::newRow("not a device name") << "Console"
                                       << "Console.qpd";
    // The limit of 240 characters applies to the name alone. With ".qpd" the whole file name has
    // 244.
    QTest::newRow("long name") << QString(300, QLatin1Char('x')) << QString(240, QLatin1Char('x')) + ".qpd";
}

void TestQuestRules::profileFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(profileFileNameFor(name), expected);
}

// None of these rules needs a widget, so a QCoreApplication is enough. The moc output has to be
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestQuestRules)
#include "tst_questrules.moc"
