// The data files that ship with the program: their digests are the ones built
// in, they unpack to the plain game content, and every record is complete.

#include "gamedata/DataFile.h"
#include "gamedata/DataSettings.h"
#include "gamedata/GameTables.h"
#include "quests/QuestDatabase.h"

#include <QtTest>

using zor::DataFileSpec;

Q_DECLARE_METATYPE(DataFileSpec)

namespace {

QString shipped(const DataFileSpec& spec)
{
    return QStringLiteral(ZOR_SOURCE_DIR "/") + spec.path;
}

// The plain source a data file is packed from.
QString plainSource(const DataFileSpec& spec)
{
    return QStringLiteral(ZOR_SOURCE_DIR "/content/") + QFileInfo(spec.path).completeBaseName() +
           QStringLiteral(".ini");
}

// The spec of a file in the source tree, removing no leftover there.
DataFileSpec inSources(DataFileSpec spec)
{
    spec.path = shipped(spec);
    spec.leftoverIni.clear();
    return spec;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

} // namespace

class TestShippedData : public QObject {
    Q_OBJECT
private slots:
    void files_data();
    void files();
    void everyRecordIsComplete();
};

void TestShippedData::files_data()
{
    QTest::addColumn<DataFileSpec>("spec");
    QTest::newRow("monster") << zor::monsterDataFile();
    QTest::newRow("npc") << zor::npcDataFile();
    QTest::newRow("questori") << zor::questDataFile();
}

void TestShippedData::files()
{
    QFETCH(DataFileSpec, spec);
    // Run tools/data/pack-content.sh after changing the content; it writes
    // the new digests into src/gamedata/DataSettings.h.
    QVERIFY2(zor::FileDigest(shipped(spec)) == spec.expectedDigest,
             qPrintable(QStringLiteral("%1 and its built-in digest disagree").arg(spec.path)));

    const zor::IniText unpacked = zor::UnscrambleToIni(readAll(shipped(spec)), spec.keys);
    const zor::IniText plain = zor::IniText::fromBytes(readAll(plainSource(spec)));
    QVERIFY2(unpacked.lines() == plain.lines(),
             qPrintable(QStringLiteral("%1 is not packed from %2").arg(spec.path, plainSource(spec))));
    QCOMPARE(zor::loadDataFile(inSources(spec)).status, zor::DataFileStatus::Loaded);
}

void TestShippedData::everyRecordIsComplete()
{
    QCOMPARE(loadMonsterTable(inSources(zor::monsterDataFile())), QString());
    QCOMPARE(loadNpcTable(inSources(zor::npcDataFile())), QString());
    QCOMPARE(loadQuestTextTable(inSources(zor::questDataFile())), QString());
    const QString missing = QStringLiteral("Default");
    for (int n = 1; n <= MonsterCount; ++n) {
        const MonsterEntry& m = monsterEntry(n);
        QVERIFY2(m.Name != missing && !m.Name.isEmpty() && m.Drop != missing && !m.Drop.isEmpty(),
                 qPrintable(QStringLiteral("monster%1").arg(n)));
    }
    for (int n = 1; n <= NpcCount; ++n) {
        const NpcEntry& npc = npcEntry(n);
        bool xOk = false;
        bool yOk = false;
        npc.x.toInt(&xOk);
        npc.y.toInt(&yOk);
        QVERIFY2(npc.name != missing && !npc.name.isEmpty() && xOk && yOk,
                 qPrintable(QStringLiteral("npc%1").arg(n)));
    }
    for (int n = 1; n <= QuestCount; ++n) {
        const QuestTextRecord& q = questText(n);
        for (const QString* field :
             {&q.aufg1text, &q.aufg2text, &q.aufg3text, &q.aufg4text, &q.aufg5text, &q.lvl, &q.reward})
            QVERIFY2(*field != missing && !field->isEmpty(), qPrintable(questSectionName(n)));
    }
}

QTEST_GUILESS_MAIN(TestShippedData)
#include "tst_shippeddata.moc"
