// The data files that ship with the program: their digests are the ones built
// in, they unpack to the plain game content, and every record is complete.

#include "gamedata/DataFile.h"
#include "gamedata/DataSettings.h"
#include "gamedata/GameTables.h"
#include "gamedata/Installation.h"
#include "gamedata/QuestDatabase.h"

#include <QtTest>

using zor::DataFileInfo;

Q_DECLARE_METATYPE(DataFileInfo)

namespace {

QString shipped(const DataFileInfo& info)
{
    return QStringLiteral(ZOR_SOURCE_DIR "/") + info.path;
}

// The plain source a data file is packed from.
QString plainSource(const DataFileInfo& info)
{
    return QStringLiteral(ZOR_SOURCE_DIR "/content/") + QFileInfo(info.path).completeBaseName() +
           QStringLiteral(".ini");
}

// The description of a file in the source tree, removing no leftover there.
DataFileInfo inSources(DataFileInfo info)
{
    info.path = shipped(info);
    info.leftoverIni.clear();
    return info;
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
    QTest::addColumn<DataFileInfo>("info");
    QTest::newRow("monster") << zor::monsterDataFile();
    QTest::newRow("npc") << zor::npcDataFile();
    QTest::newRow("questori") << zor::questDataFile();
}

void TestShippedData::files()
{
    QFETCH(DataFileInfo, info);
    // Run tools/data/pack-content.sh after changing the content; it writes
    // the new digests into src/gamedata/DataSettings.h.
    QVERIFY2(zor::FileDigest(shipped(info)) == info.expectedDigest,
             qPrintable(QStringLiteral("%1 and its built-in digest disagree").arg(info.path)));

    const zor::IniText unpacked = zor::UnscrambleToIni(readAll(shipped(info)), info.keys);
    const zor::IniText plain = zor::IniText::fromBytes(readAll(plainSource(info)));
    QVERIFY2(unpacked.lines() == plain.lines(),
             qPrintable(QStringLiteral("%1 is not packed from %2").arg(info.path, plainSource(info))));
    QCOMPARE(zor::loadDataFile(inSources(info)).status, zor::DataFileStatus::Loaded);
}

void TestShippedData::everyRecordIsComplete()
{
    // The descriptions name the files by absolute paths, which any
    // installation leaves as they are.
    const zor::Installation installation;
    QList<MonsterEntry> monsters;
    QList<NpcEntry> npcs;
    QList<QuestTextRecord> quests;
    QCOMPARE(loadMonsterTable(monsters, installation, inSources(zor::monsterDataFile())), QString());
    QCOMPARE(loadNpcTable(npcs, installation, inSources(zor::npcDataFile())), QString());
    QCOMPARE(loadQuestTextTable(quests, installation, inSources(zor::questDataFile())), QString());
    const QString missing = QStringLiteral("Default");
    for (int n = 1; n <= MonsterCount; ++n) {
        const MonsterEntry& m = monsters.at(n - 1);
        QVERIFY2(m.name != missing && !m.name.isEmpty() && m.drops != missing && !m.drops.isEmpty(),
                 qPrintable(QStringLiteral("monster%1").arg(n)));
    }
    for (int n = 1; n <= NpcCount; ++n) {
        const NpcEntry& npc = npcs.at(n - 1);
        bool xOk = false;
        bool yOk = false;
        npc.x.toInt(&xOk);
        npc.y.toInt(&yOk);
        QVERIFY2(npc.name != missing && !npc.name.isEmpty() && xOk && yOk,
                 qPrintable(QStringLiteral("npc%1").arg(n)));
    }
    for (int n = 1; n <= QuestCount; ++n) {
        const QuestTextRecord& q = quests.at(n - 1);
        for (const QString* field :
             {&q.step1Text, &q.step2Text, &q.step3Text, &q.step4Text, &q.step5Text, &q.level, &q.reward})
            QVERIFY2(*field != missing && !field->isEmpty(), qPrintable(questSectionName(n)));
    }
}

QTEST_GUILESS_MAIN(TestShippedData)
#include "tst_shippeddata.moc"
