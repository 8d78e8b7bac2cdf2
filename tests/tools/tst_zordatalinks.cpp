// zor-data links, as the content packer runs it before packing: every name
// a quest step quotes must be exactly one monster, NPC or item.

#include "ZorDataRun.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace zordatatest;

// Runs the links command over the shipped content, which has to pass, and over copies with one
// phrase changed, which have to be refused. A data row names the file to change, the phrase, its
// replacement and the complaint expected. The copy is made in a temporary folder, so the shipped
// files stay as they are.
class TestZorDataLinks : public QObject {
    Q_OBJECT
private slots:
    void shippedContentLeadsSomewhere();
    void deadNamesAreRefused_data();
    void deadNamesAreRefused();
};

namespace {

const QString Content = QStringLiteral(ZOR_SOURCE_DIR "/content");

// A copy of the shipped content whose file `changed` has `from` replaced by
// `to`.
void copyContent(const QString& folder, const QString& changed, const QByteArray& from, const QByteArray& to)
{
    for (const char* name : {"monster.ini", "npc.ini", "questori.ini"}) {
        QByteArray bytes = readAll(Content + QLatin1Char('/') + QLatin1String(name));
        // readAll gives an empty array for a file it cannot open, so this catches a missing file
        // too.
        QVERIFY(!bytes.isEmpty());
        if (changed == QLatin1String(name)) {
            // If the shipped text no longer held the phrase, the replacement would change nothing
            // and the test would wait for a complaint about intact content.
            QVERIFY(bytes.contains(from));
            bytes.replace(from, to);
        }
        writeFile(folder + QLatin1Char('/') + QLatin1String(name), bytes);
    }
}

} // namespace

void TestZorDataLinks::shippedContentLeadsSomewhere()
{
    const Run run = zorData({"links", Content});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.endsWith(" quoted names, each one monster, NPC or item\n"));
}

void TestZorDataLinks::deadNamesAreRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("problem");
    QTest::newRow("unknown name") << QStringLiteral("questori.ini") << QByteArray("'Kkoma Demon' in the rice")
                                  << QByteArray("'Kkoma Daemon' in the rice")
                                  << QStringLiteral(
                                         "[Quest1] aufg2text: nobody and nothing is called \"Kkoma Daemon\"");
    // The quest text stays as it is; an NPC takes the monster's name, so the quoted name now fits
    // two kinds.
    QTest::newRow("monster and npc") << QStringLiteral("npc.ini") << QByteArray("name=Elder Go Man-Bok")
                                     << QByteArray("name=Kkoma Demon")
                                     << QStringLiteral(
                                            "[Quest1] aufg2text: \"Kkoma Demon\" names 2 kinds of things");
    // Only the space after the closing quote goes, so the quote touches the word "in".
    QTest::newRow("quote inside a word")
        << QStringLiteral("questori.ini") << QByteArray("Drive off 10 'Kkoma Demon' in")
        << QByteArray("Drive off 10 'Kkoma Demon'in")
        << QStringLiteral("[Quest1] aufg2text: the quotes do not enclose the names alone");
}

void TestZorDataLinks::deadNamesAreRefused()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    copyContent(dir.path(), file, from, to);
    // A failed QVERIFY in copyContent returns from that function only, so the test has to stop
    // here itself.
    if (QTest::currentTestFailed()) return;
    const Run run = zorData({"links", dir.path()});
    QCOMPARE(run.exitCode, 1);
    // The complaint names questori.ini, where the quote stands, even when the change was made in
    // npc.ini.
    QVERIFY2(run.err.contains(dir.filePath("questori.ini") + ' ' + problem), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

QTEST_GUILESS_MAIN(TestZorDataLinks)
#include "tst_zordatalinks.moc"
