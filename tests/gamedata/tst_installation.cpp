// Where the program finds its data and keeps its quest profiles: beside
// itself in a portable folder, in the share folder of its prefix in the usual
// tree, and never in a folder of the system or of someone else. A start in a
// stranger's folder deletes nothing there.

#include "gamedata/DataFile.h"
#include "gamedata/GameData.h"
#include "gamedata/Installation.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes a folder look like an installed data folder. QFile::copy() does not overwrite, so the
// target files must not be there yet; a failed copy ends the whole run through qFatal().
void copyShippedData(const QString& dataFolder)
{
    QDir().mkpath(dataFolder);
    for (const char* name : {"monster.tbr", "npc.tbr", "questori.tbr"}) {
        const QString target = QDir(dataFolder).filePath(QLatin1String(name));
        if (!QFile::copy(QStringLiteral(ZOR_SOURCE_DIR "/data/") + QLatin1String(name), target))
            qFatal("cannot copy %s", name);
    }
}

// Creates the parent folders first, because opening a file for writing does not make them. An
// existing file is emptied and written anew.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write");
}

// Every file and folder below `root`, with the bytes of the files.
QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> found;
    // Hidden entries, and links that point to nothing, show up only because of the Hidden and
    // System flags. Links to folders are not followed, so the walk stays below the root.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // The keys are relative to the root, so two snapshots can be compared whole: an added,
        // removed or changed file makes the maps differ.
        found.insert(QDir(root).relativeFilePath(path),
                     it.fileInfo().isFile() && file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                              : QByteArray("<dir>"));
    }
    return found;
}

} // namespace

// Each test, and each row of a table, gets a temporary folder of its own from init(), and path()
// names places in it. Most tests build a small tree there with copyShippedData(), ask
// findInstallation() what it makes of it and compare the folders it names. The loading tests hand
// an Installation to GameData, and the last one compares snapshots of a second folder to show that
// nothing in it was touched.
class TestInstallation : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void findsDataAndProfileFolder_data();
    void findsDataAndProfileFolder();
    void portableFolderOfSomeoneElseKeepsProfilesInTheUsersFolder();
    void loadsFromTheInstallationWhereverTheWorkingDirectory();
    void leftoversAreRemovedOnlyBesideTheProgramsData_data();
    void leftoversAreRemovedOnlyBesideTheProgramsData();

private:
    // Held by pointer so that init() can make a new folder for each row and cleanup() can remove
    // it by destroying the object.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The working directory is shared by the whole process, and one test changes it. It is noted
    // here so that cleanup() can put it back.
    QString m_previous;
    QString path(const QString& relative) const { return m_dir->filePath(relative); }
};

void TestInstallation::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_previous = QDir::currentPath();
}

// The order matters: a test may have gone into a folder below m_dir. If that folder were removed
// first, the process would stand in a directory that no longer exists.
void TestInstallation::cleanup()
{
    QDir::setCurrent(m_previous);
    m_dir.reset();
}

void TestInstallation::findsDataAndProfileFolder_data()
{
    // Folders below the temporary folder; "home" is the user's data folder.
    QTest::addColumn<QString>("dataAt");  // where the shipped data files lie, or ""
    QTest::addColumn<QString>("program"); // the program's folder
    QTest::addColumn<QString>("data");    // the data folder found
    QTest::addColumn<QString>("profiles");
    QTest::addColumn<bool>("portable");
    // The data lie beside the program, so profiles stay there too and the folder can be moved as a
    // whole.
    QTest::newRow("portable folder") << "out/data"
                                     << "out"
                                     << "out"
                                     << "out/questprofile" << true;
    // From usr/bin the data are found one level up and down again, in usr/share/zor-world.
    // Profiles then go to the user's folder, not into the tree of the program.
    QTest::newRow("usual tree") << "usr/share/zor-world/data"
                                << "usr/bin"
                                << "usr/share/zor-world"
                                << "home/questprofile" << false;
    // With no data found the result still names a folder, the program's own, so that it is never
    // left empty. It does not count as portable.
    QTest::newRow("no data anywhere: the program's folder is named") << ""
                                                                     << "usr/bin"
                                                                     << "usr/bin"
                                                                     << "home/questprofile" << false;
    // Only the program's own prefix is searched. Data below opt do not help a program in usr/bin,
    // and the result is the same as with no data.
    QTest::newRow("data of another tree do not count") << "opt/share/zor-world/data"
                                                       << "usr/bin"
                                                       << "usr/bin"
                                                       << "home/questprofile" << false;
    // The test adds a second set of data for this row, so both places hold some and the order of
    // the search decides.
    QTest::newRow("beside the program comes first") << "both/data"
                                                    << "both"
                                                    << "both"
                                                    << "both/questprofile" << true;
}

void TestInstallation::findsDataAndProfileFolder()
{
    QFETCH(QString, dataAt);
    QFETCH(QString, program);
    QFETCH(QString, data);
    QFETCH(QString, profiles);
    QFETCH(bool, portable);
    if (!dataAt.isEmpty()) copyShippedData(path(dataAt));
    // For a program in "both" the prefix is the temporary folder itself, so this is where the
    // usual tree would have its data. The tag is compared as a QByteArray because comparing two
    // char pointers would compare addresses.
    if (QTest::currentDataTag() == QByteArray("beside the program comes first"))
        copyShippedData(path("share/zor-world/data"));
    QVERIFY(QDir().mkpath(path(program)));

    const zor::Installation found = zor::findInstallation(path(program), path("home"));
    QCOMPARE(found.dataFolder, path(data));
    QCOMPARE(found.profileFolder, path(profiles));
    // The player's settings lie beside the profiles.
    QCOMPARE(found.settingsFile, QFileInfo(path(profiles)).dir().filePath("zor-world.ini"));
    QCOMPARE(found.marksFile, QFileInfo(path(profiles)).dir().filePath("marks.json"));
    QCOMPARE(found.portable, portable);
    // Looking writes nothing.
    QVERIFY(!QFileInfo::exists(path("home")));
    // The portable row names this very folder as the profile folder, yet finding it must not
    // create it.
    QVERIFY(!QFileInfo::exists(path(program + "/questprofile")));
}

// Data beside the program are not enough for a portable start. If the folder belongs to another
// user or cannot be written, the data are still read from it, while profiles, settings and marks
// go to the user's folder.
void TestInstallation::portableFolderOfSomeoneElseKeepsProfilesInTheUsersFolder()
{
    copyShippedData(path("out/data"));
    const QByteArray out = QFile::encodeName(path("out"));
    // Permission bits do not hold root back, so as root the test gives the folder to another owner
    // instead. For other users it takes the write permission away, and the mode is set back right
    // after the look-up so that the temporary folder can be removed.
    if (::geteuid() == 0)
        QCOMPARE(::chown(out.constData(), 65534, 65534), 0); // another user's folder
    else
        QCOMPARE(::chmod(out.constData(), 0555), 0); // a folder the user cannot write
    const zor::Installation found = zor::findInstallation(path("out"), path("home"));
    ::chmod(out.constData(), 0755);
    QCOMPARE(found.dataFolder, path("out"));
    QCOMPARE(found.profileFolder, path("home/questprofile"));
    QCOMPARE(found.settingsFile, path("home/zor-world.ini"));
    QCOMPARE(found.marksFile, path("home/marks.json"));
}

void TestInstallation::loadsFromTheInstallationWhereverTheWorkingDirectory()
{
    copyShippedData(path("usr/share/zor-world/data"));
    QVERIFY(QDir().mkpath(path("usr/bin")));
    QVERIFY(QDir().mkpath(path("elsewhere")));
    // The working directory holds no data, so a load that used a relative path such as
    // data/npc.tbr would fail here.
    QVERIFY(QDir::setCurrent(path("elsewhere")));
    const zor::Installation installation = zor::findInstallation(path("usr/bin"), path("home"));

    GameData data;
    // The load methods return an error message, and an empty one means success.
    QCOMPARE(data.loadMonsters(installation), QString());
    QCOMPARE(data.loadNpcs(installation), QString());
    QCOMPARE(data.loadQuests(installation), QString());
    QVERIFY(!data.monster(170).name.isEmpty());
    QCOMPARE(installation.questProfileFolder(), path("home/questprofile"));
    // A path relative to the installation is resolved against the data folder, which is the folder
    // above "data", so the argument has to include the "data/" part.
    QCOMPARE(installation.dataPath("data/npc.tbr"), path("usr/share/zor-world/data/npc.tbr"));
}

void TestInstallation::leftoversAreRemovedOnlyBesideTheProgramsData_data()
{
    QTest::addColumn<QStringList>("shipped"); // data files in the folder
    QTest::addColumn<bool>("symlinks");       // the leftovers are links to files elsewhere
    QTest::addColumn<bool>("removed");
    QTest::newRow("the program's data folder")
        << QStringList{"monster.tbr", "npc.tbr", "questori.tbr"} << false << true;
    // One of the shipped files is enough to tell the folder as the program's own; here npc.tbr
    // stands alone.
    QTest::newRow("the program's, one file missing") << QStringList{"npc.tbr"} << false << true;
    QTest::newRow("a folder without the program's data") << QStringList{} << false << false;
    // A link is left alone even where a plain file of the same name would be removed.
    QTest::newRow("links, even in the program's folder")
        << QStringList{"monster.tbr", "npc.tbr", "questori.tbr"} << true << false;
}

void TestInstallation::leftoversAreRemovedOnlyBesideTheProgramsData()
{
    QFETCH(QStringList, shipped);
    QFETCH(bool, symlinks);
    QFETCH(bool, removed);
    const QString folder = path("install");
    // The full set is copied and then thinned out to what the row lists, so the data folder exists
    // even in the row that lists nothing.
    copyShippedData(folder + "/data");
    for (const char* name : {"monster.tbr", "npc.tbr", "questori.tbr"}) {
        if (!shipped.contains(QLatin1String(name))) QVERIFY(QFile::remove(folder + "/data/" + name));
    }
    writeFile(path("someone/notes.txt"), "mine");
    for (const char* name : {"m.ini", "n.ini", "questori.ini"}) {
        const QString leftover = folder + "/data/" + QLatin1String(name);
        if (symlinks) {
            writeFile(path("someone/") + QLatin1String(name), "[monster1]\r\nName=kept\r\n");
            // The first argument is the file pointed to and the second the link. The target lies
            // in the folder of someone else, where a change made through the link would show.
            QVERIFY(QFile::link(path("someone/") + QLatin1String(name), leftover));
        } else {
            writeFile(leftover, "[monster1]\r\nName=stale\r\n");
        }
    }
    // Taken after the link targets are written and before anything is loaded, so that it holds the
    // state that must survive.
    const QMap<QString, QByteArray> someone = snapshot(path("someone"));
    // The object is filled in by hand, as findInstallation() would not choose a folder without
    // data. The values go by position, so a change in the order of the struct's fields has to be
    // followed here.
    const zor::Installation installation{folder, path("home/questprofile"), true, {}, {}};

    GameData data;
    // The returned messages are not looked at, since some rows lack data files. What counts is
    // which leftovers remain.
    data.loadMonsters(installation);
    data.loadNpcs(installation);
    data.loadQuests(installation);
    for (const char* name : {"m.ini", "n.ini", "questori.ini"}) {
        const QFileInfo leftover(folder + "/data/" + QLatin1String(name));
        // exists() follows a link and is false when the target is gone, so isSymLink() is asked as
        // well. Otherwise a link left behind with its target deleted would pass as removed.
        QVERIFY2((leftover.exists() || leftover.isSymLink()) == !removed, name);
    }
    QCOMPARE(snapshot(path("someone")), someone);
}

QTEST_GUILESS_MAIN(TestInstallation)
#include "tst_installation.moc"
