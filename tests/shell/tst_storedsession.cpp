// The stored session: every value survives the file, a file that cannot be
// trusted is not read and is replaced by the next write, single bad values
// fall back alone, places no screen shows come back on a screen, and the
// file lies beside a portable program only where the player may write.

#include "shell/StoredSession.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

// Lets a QVariant hold a whole session, which the data columns and QFETCH below rely on. It has to
// stand at global scope and ahead of their first use.
Q_DECLARE_METATYPE(StoredSession)

namespace {

// Puts the given bytes in place of whatever the file held. QVERIFY leaves its function with a
// plain return, so a helper that uses it has to return void. The file is closed when the function
// ends, so the text is on disk before a test reads it.
void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

} // namespace

// Qt Test runs init() before each data row, so each row begins in an empty folder of its own. The
// tests exchange data with the session code through real files there, except bringOnScreen and
// fileLocation, which only compare values.
class TestStoredSession : public QObject {
    Q_OBJECT
private slots:
    void init();

    void roundTrip_data();
    void roundTrip();
    void unusableFileIsIgnoredAndReplaced_data();
    void unusableFileIsIgnoredAndReplaced();
    void badValueFallsBackAlone_data();
    void badValueFallsBackAlone();
    void bringOnScreen_data();
    void bringOnScreen();
    void fileLocation_data();
    void fileLocation();

private:
    // Valid only after init() has made the folder.
    QString path() const { return m_dir->filePath(QStringLiteral("session.ini")); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestStoredSession::init()
{
    // Assigning the new folder destroys the previous QTemporaryDir, which deletes its directory
    // along with the session file of the row before.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestStoredSession::roundTrip_data()
{
    QTest::addColumn<StoredSession>("session");
    // Starts from a default session and applies one change, so that a row names only what differs
    // from the start state.
    const auto with = [](const std::function<void(StoredSession&)>& change) {
        StoredSession session;
        change(session);
        return session;
    };
    // The written session holds defaults only, so anything that shows up in the comparison is left
    // over from the fuller session written before it.
    QTest::newRow("start state") << StoredSession();
    QTest::newRow("places") << with([](StoredSession& s) {
        // The negative x belongs to a window that hangs over the left edge; the sign has to
        // survive the text form.
        s.places.insert(QStringLiteral("Form1"), QRect(-20, 35, 1024, 608));
        s.places.insert(QStringLiteral("Dungeon3"), QRect(1700, 900, 640, 500));
    });
    QTest::newRow("open windows and floors") << with([](StoredSession& s) {
        s.openWindows = {QStringLiteral("Dungeon3"), QStringLiteral("DropGenerator")};
        s.levels.insert(QStringLiteral("Dungeon3"), 7);
    });
    QTest::newRow("zoom and scroll") << with([](StoredSession& s) {
        s.zoom = 2.0;
        s.scroll = QPointF(410.5, 1312);
    });
    // 0.375 has an exact binary form, while the 0.3 of the next row has not, so the two together
    // try both kinds of number.
    QTest::newRow("a zoom between steps") << with([](StoredSession& s) { s.zoom = 0.375; });
    QTest::newRow("whole map") << with([](StoredSession& s) {
        s.zoom = 0.3;
        s.wholeMap = true;
    });
    QTest::newRow("grid on, quick bar off") << with([](StoredSession& s) {
        // Two flags with opposite values: if reading mixed up their keys, both would come back
        // wrong.
        s.grid = true;
        s.quickBar = false;
    });
    QTest::newRow("pins") << with([](StoredSession& s) { s.pins = {Area::Dungeon3, Area::Narootuh}; });
    QTest::newRow("maximised map") << with([](StoredSession& s) {
        s.mapMaximised = true;
        s.maximisedSize = QSize(1200, 900);
    });
    QTest::newRow("quest profile, event list") << with([](StoredSession& s) {
        // The space and the letter outside ASCII check that the path is neither split nor changed
        // by the file's encoding.
        s.questProfile = QStringLiteral("/home/player/questprofile/Hero ä.qpd");
        s.questEventList = true;
    });
    QTest::newRow("macro file") << with(
        [](StoredSession& s) { s.macroFile = QStringLiteral("/games/zor/chttingmacro.ini"); });
}

void TestStoredSession::roundTrip()
{
    QFETCH(StoredSession, session);
    // Written over a session that held everything, so nothing of it stays.
    StoredSession full;
    // These values differ from those of the rows. If the second write merged instead of replacing,
    // the place of Filter or the floor 2 of Dungeon4 would still be there and the comparison would
    // fail.
    full.places.insert(QStringLiteral("Filter"), QRect(1, 2, 3, 4));
    full.openWindows = {QStringLiteral("questanalyse")};
    full.levels.insert(QStringLiteral("Dungeon4"), 2);
    full.pins = {Area::CityOfPriest};
    full.grid = true;
    full.questProfile = QStringLiteral("/old.qpd");
    QVERIFY(writeSessionFile(path(), full));
    QVERIFY(writeSessionFile(path(), session));
    const std::optional<StoredSession> read = readSessionFile(path());
    // Reading gives an empty optional when the file is refused, so this has to be checked before
    // the value is taken out.
    QVERIFY(read);
    QCOMPARE(*read, session);
}

void TestStoredSession::unusableFileIsIgnoredAndReplaced_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("binary garbage") << QByteArray("\x00\xff\xfe[\x01\x02=\n\xff[[[=", 16);
    // The groups of this row and the next three are well formed; the version alone decides that
    // they are refused. Version 1, used in the bad value test, is accepted.
    QTest::newRow("no version") << QByteArray("[map]\ngrid=true\n");
    QTest::newRow("version not a number") << QByteArray("version=one\n[map]\ngrid=true\n");
    QTest::newRow("newer version") << QByteArray("version=2\n[map]\ngrid=true\nzoom=2\n");
    QTest::newRow("version zero") << QByteArray("version=0\n[map]\ngrid=true\n");
}

void TestStoredSession::unusableFileIsIgnoredAndReplaced()
{
    QFETCH(QByteArray, text);
    writeText(path(), text);
    // A refused file gives no session at all, not one filled with defaults, so a caller can tell
    // the two apart.
    QVERIFY(!readSessionFile(path()));

    StoredSession session;
    session.zoom = 1.5;
    session.pins = {Area::Dungeon1};
    // Writing has to succeed over the unusable file without anyone deleting it first, and the
    // result has to read back in full.
    QVERIFY(writeSessionFile(path(), session));
    const std::optional<StoredSession> read = readSessionFile(path());
    QVERIFY(read);
    QCOMPARE(*read, session);
}

void TestStoredSession::badValueFallsBackAlone_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<StoredSession>("expected");
    StoredSession base;
    // The test appends grid=true to each row's text, so each expected session has the grid on.
    // Otherwise base keeps its defaults, which is what a bad value falls back to.
    base.grid = true;
    QTest::newRow("zoom too large") << QByteArray("[map]\nzoom=9\n") << base;
    QTest::newRow("zoom not a number") << QByteArray("[map]\nzoom=big\n") << base;
    QTest::newRow("grid neither true nor false") << QByteArray("[map]\ngrid=maybe\n") << base;
    // Three entries fail for different reasons: too high, negative and not a number. None is kept,
    // so the pins stay empty.
    QTest::newRow("pin beyond the areas") << QByteArray("[map]\npins=42, -1, x\n") << base;
    // A scroll position needs both left and top; with left=40 alone the default position stays.
    QTest::newRow("scroll half given") << QByteArray("[map]\nleft=40\n") << base;
    // One unreadable number discards the whole place, so Form1 is missing from the result rather
    // than present with a guessed width.
    QTest::newRow("place not four numbers") << QByteArray("[places]\nForm1=10 20 x 40\n") << base;
    QTest::newRow("place of no size") << QByteArray("[places]\nForm1=10 20 0 40\n") << base;
    QTest::newRow("floor zero") << QByteArray("[levels]\nDungeon3=0\n") << base;
    StoredSession negative = base;
    // A negative part is raised to 0 and the other part is kept: left=-5 and top=30 give (0, 30).
    // The pair is not discarded, unlike a scroll that is half given.
    negative.scroll = QPointF(0, 30);
    QTest::newRow("negative scroll") << QByteArray("[map]\nleft=-5\ntop=30\n") << negative;
}

void TestStoredSession::badValueFallsBackAlone()
{
    // A row for the map group leads to a file with two [map] sections, which are read as one
    // group.
    QFETCH(QByteArray, line);
    QFETCH(StoredSession, expected);
    // The good value in another group stays whatever the bad one says.
    writeText(path(), "version=1\n[quests]\nprofile=/p.qpd\n" + line + "[map]\ngrid=true\n");
    // QFETCH made a local copy, so the profile common to all rows can be added here instead of in
    // each row.
    expected.questProfile = QStringLiteral("/p.qpd");
    const std::optional<StoredSession> read = readSessionFile(path());
    QVERIFY(read);
    QCOMPARE(*read, expected);
}

void TestStoredSession::bringOnScreen_data()
{
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("expected");
    const QRect primary(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1280, 1024);
    const QRect window(300, 200, 640, 480);
    QTest::newRow("on the screen") << window << QList<QRect>{primary} << window;
    // The second screen covers x 1920 to 3199 and the window ends at 3139, so it is left where it
    // is.
    QTest::newRow("on the second screen")
        << QRect(2500, 100, 640, 480) << QList<QRect>{primary, right} << QRect(2500, 100, 640, 480);
    // A window that has to move is centred. The centre of a 1920 by 1080 QRect is (959, 539),
    // since its last pixel is 1919, 1079; less half of 640 by 480 this gives (639, 299).
    QTest::newRow("second screen gone")
        << QRect(2500, 100, 640, 480) << QList<QRect>{primary} << QRect(639, 299, 640, 480);
    // -560 + 640 leaves 80 pixels of the title bar in view, enough to take hold of, so the window
    // stays.
    QTest::newRow("title bar partly shown")
        << QRect(-560, 900, 640, 480) << QList<QRect>{primary} << QRect(-560, 900, 640, 480);
    // Only 1920 - 1900 = 20 pixels of the title bar are in view, which is too little, so the
    // window is centred.
    QTest::newRow("only a sliver of the title bar")
        << QRect(1900, 10, 640, 480) << QList<QRect>{primary} << QRect(639, 299, 640, 480);
    // The lower 180 pixels of the window would show, but its title bar would not. The title bar
    // decides.
    QTest::newRow("title bar above the screen")
        << QRect(300, -300, 640, 480) << QList<QRect>{primary} << QRect(639, 299, 640, 480);
    // The full width is on the screen but only 10 pixels of height, too little of the title bar.
    QTest::newRow("below the screen")
        << QRect(300, 1070, 640, 480) << QList<QRect>{primary} << QRect(639, 299, 640, 480);
    // Centring would give x = 959 - 1200 = -241 and y = 539 - 700 = -161. Both are held at the
    // screen's corner, and the size is not reduced.
    QTest::newRow("larger than the screen")
        << QRect(5000, 5000, 2400, 1400) << QList<QRect>{primary} << QRect(0, 0, 2400, 1400);
    // The screen need not begin at 0: its centre is (64 + 1919) / 2 = 991, and 991 - 320 = 671.
    QTest::newRow("screen beside a panel")
        << QRect(-900, 40, 640, 480) << QList<QRect>{QRect(64, 0, 1856, 1080)} << QRect(671, 299, 640, 480);
    // With nothing to measure against, the place is returned unchanged.
    QTest::newRow("no screen known") << QRect(-900, 40, 640, 480) << QList<QRect>{}
                                     << QRect(-900, 40, 640, 480);
}

void TestStoredSession::bringOnScreen()
{
    QFETCH(QRect, place);
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, expected);
    // The leading colons pick the free function; without them the name would mean this test slot.
    QCOMPARE(::bringOnScreen(place, screens), expected);
}

void TestStoredSession::fileLocation_data()
{
    QTest::addColumn<bool>("portable");
    QTest::addColumn<bool>("profilesBeside");
    QTest::addColumn<bool>("beside");
    QTest::newRow("portable, the player's folder") << true << true << true;
    // Being portable is not enough: when the profiles lie elsewhere, the session goes to the
    // config folder too.
    QTest::newRow("portable, a folder of someone else") << true << false << false;
    QTest::newRow("installed") << false << false << false;
}

void TestStoredSession::fileLocation()
{
    QFETCH(bool, portable);
    QFETCH(bool, profilesBeside);
    QFETCH(bool, beside);
    const QString program = m_dir->filePath(QStringLiteral("zor"));
    const QString config = m_dir->filePath(QStringLiteral("config/ZOR-World"));
    zor::Installation installation;
    installation.dataFolder = program;
    installation.portable = portable;
    // Where the profile folder lies is what tells the two portable cases apart. None of these
    // folders is created, because only the resulting path is compared.
    installation.profileFolder = profilesBeside ? program + QStringLiteral("/questprofile")
                                                : m_dir->filePath(QStringLiteral("data/questprofile"));
    const QString expected = (beside ? program : config) + QStringLiteral("/session.ini");
    QCOMPARE(sessionFilePath(installation, config), expected);
}

// The tests need no windows or display: screens are passed in as plain rectangles.
QTEST_GUILESS_MAIN(TestStoredSession)
#include "tst_storedsession.moc"
