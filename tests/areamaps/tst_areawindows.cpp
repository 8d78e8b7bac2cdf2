// The town, dungeon and island windows: their shape, showing and closing, the
// levels of Dungeon 3 and Dungeon 4, and the Dungeon 2 hover rule.

#include "AreaTestSupport.h"
#include "ScriptedPrompts.h"
#include "areamaps/MapWindows.h"
#include "shell/WindowSet.h"
#include "worldmap/Markers.h"
#include "worldmap/WorldMapView.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

using namespace areatest;

namespace {

// Null when no window has the name or when it has a single level. The tests use the result
// unchecked, so they pass only the names of Dungeon 3 and Dungeon 4.
MultiLevelMapWindow* multiLevel(const AreaWindows& areas, const QString& name)
{
    return qobject_cast<MultiLevelMapWindow*>(areaWindow(areas, name));
}

// Levels whose picture, overlay and button are visible or down.
struct Front {
    // Level numbers count from 1 and stand in rising order, because front() walks the levels
    // upward. Comparing two lists therefore compares the exact sets of levels.
    QList<int> pictures, overlays, buttons;
    bool operator==(const Front&) const = default;
};

// Asks isHidden() and not isVisible(): a layer's own state can be read even while its window is
// closed, when isVisible() would be false for every layer. Several tests look at windows that are
// closed or were not shown yet.
Front front(MultiLevelMapWindow* window)
{
    Front f;
    for (int k = 1; k <= window->levelCount(); ++k) {
        if (!pictureLayer(window, k)->isHidden()) f.pictures << k;
        if (!overlayLayer(window, k)->isHidden()) f.overlays << k;
        if (levelButton(window, k)->isChecked()) f.buttons << k;
    }
    return f;
}

// QCOMPARE finds this overload by the type of its arguments and prints its text when two fronts
// differ. It frees the text with delete[], so the copy has to come from qstrdup. The state after
// closing reads "pictures {1} overlays {} buttons {1}".
char* toString(const Front& f)
{
    const auto list = [](const QList<int>& l) {
        QStringList s;
        for (int k : l)
            s << QString::number(k);
        return s.join(u',');
    };
    return qstrdup(qPrintable(QStringLiteral("pictures {%1} overlays {%2} buttons {%3}")
                                  .arg(list(f.pictures), list(f.overlays), list(f.buttons))));
}

// What the player sees at a point of the window's map (map coordinates).
QRgb seenAt(AreaMapWindow* window, QPoint mapPoint)
{
    // Grabbing the client area gives picture, overlays and buttons as they are stacked, not just
    // one layer. The picture's position turns map into client coordinates: on Dungeon 3, whose
    // picture starts at (0, 104), map point (102, 102) is client pixel (102, 206). The alpha is
    // forced to full so that the result compares with qRgb().
    const QImage shot = controls::client(window)->grab().toImage();
    return shot.pixel(pictureLayer(window)->pos() + mapPoint) | 0xff000000;
}

} // namespace

// The tests share no state: each builds its own ScriptedPrompts and the window or window set that
// uses it. The prompts are declared first so that they are destroyed last and outlive the windows.
// A slot ending in _data fills the rows for the test of the same name.
class TestAreaWindows : public QObject {
    Q_OBJECT
private slots:
    void windowsHaveTheirShape_data();
    void windowsHaveTheirShape();
    void showClearsEveryOverlayAndResetsTheSwitcher_data();
    void showClearsEveryOverlayAndResetsTheSwitcher();
    void showingAShownWindowKeepsItsDots();
    void closeUnchecksMapsAlsoWhenHidden_data();
    void closeUnchecksMapsAlsoWhenHidden();
    void firstShowIsCentredLaterShowsKeepThePlace();
    void levelsStartOnLevelOne_data();
    void levelsStartOnLevelOne();
    void selectFloorBringsOneLevelForward_data();
    void selectFloorBringsOneLevelForward();
    void levelButtonsKeepExactlyOneDown();
    void dotsOnBackLevelsAppearWhenSelected();
    void dotAtTheMapEdgeStaysOnTheMap();
    void closeResetsTheLevelsAndTheSwitcherOpensLevelOne();
    void closingHiddenDungeon3ResetsItToFloorOne();
    void mapsCommandOpensDungeon1OrClosesTownsAndDungeons();
    void movingOverDungeon2HidesItsHoverLabel_data();
    void movingOverDungeon2HidesItsHoverLabel();
    void everyAreaPictureDecodesAtItsSize();
    void brokenPictureGivesOneMessageNamingTheFile();
};

void TestAreaWindows::windowsHaveTheirShape_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QRect>("label");
    QTest::addColumn<QRect>("picture");
    QTest::addColumn<QSize>("client");
    // The one-level windows share a layout: a title 40 pixels high from y = 24, then the picture
    // from y = 64 at the full client width. Narootuh's 480 x 385 picture thus gives a client area
    // of 480 x 449.
    const auto single = [](const char* name, const char* labelName, const char* title, QSize picture) {
        QTest::newRow(name) << name << labelName << title << QRect(0, 24, picture.width(), 40)
                            << QRect(QPoint(0, 64), picture) << QSize(picture.width(), picture.height() + 64);
    };
    single("dungeon1map", "Label1", "Dungeon 1", {380, 380});
    single("dungeon2map", "Label1", "Dungeon 2", {380, 380});
    single("stadt1map", "Label2", "Narootuh", {480, 385});
    single("stadt2map", "Label2", "Jook-Suh Cargo Station", {400, 393});
    single("stadt3map", "Label2", "Geum Oh-Mine", {400, 462});
    single("stadt4map", "Label2", "Pub of the Giant Bird", {400, 400});
    single("stadt5map", "Label2", "Temporary Fort", {400, 339});
    single("stadt6map", "Label2", "City of Priest", {400, 400});
    single("emokisland", "Label1", "E-Mok Island", {400, 400});
    // The windows with levels have a taller title, a picture from y = 104 and a column of buttons
    // 83 pixels wide to its right. Dungeon 3 is therefore 380 + 83 = 463 wide and 104 + 380 = 484
    // high, and Dungeon 4 is 300 + 83 = 383 by 104 + 300 = 404.
    QTest::newRow("dungeon3map") << "dungeon3map"
                                 << "Label1"
                                 << "   Dungeon 3 Doggebi Tower" << QRect(72, 24, 231, 74)
                                 << QRect(0, 104, 380, 380) << QSize(463, 484);
    QTest::newRow("dungeon4map") << "dungeon4map"
                                 << "Label1"
                                 << "   Dungeon 4 Advance Base" << QRect(56, 24, 218, 74)
                                 << QRect(0, 104, 300, 300) << QSize(383, 404);
}

void TestAreaWindows::windowsHaveTheirShape()
{
    QFETCH(QString, name);
    QFETCH(QString, labelName);
    QFETCH(QString, title);
    QFETCH(QRect, label);
    QFETCH(QRect, picture);
    QFETCH(QSize, client);
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    AreaMapWindow* window = areaWindow(set.areaWindows(), name);

    // A small tool window with a close button only, on top, not resizable.
    const Qt::WindowFlags flags = window->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(window->clientSize(), client);
    QCOMPARE(window->minimumSize(), window->maximumSize());

    // The label has to be a direct child of the client area, because its geometry is compared in
    // client coordinates below.
    auto* nameLabel = controls::client(window)->findChild<QLabel*>(labelName, Qt::FindDirectChildrenOnly);
    QVERIFY(nameLabel);
    QCOMPARE(nameLabel->text(), title);
    QCOMPARE(nameLabel->geometry(), label);
    QVERIFY(nameLabel->alignment() & Qt::AlignHCenter);
    const QFont font = nameLabel->font();
    QCOMPARE(font.families().value(0), QStringLiteral("MS Sans Serif"));
    QVERIFY(font.bold());
    QCOMPARE(nameLabel->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(nameLabel->wordWrap(), window->levelCount() > 1);
    // 32 pixels high, unless the face standing in for a missing one would
    // not fit: then smaller, but never cut off.
    QVERIFY(font.pixelSize() <= 32 && font.pixelSize() > 16);
    const QFontMetrics metrics(font);
    if (nameLabel->wordWrap()) {
        // The rectangle is as wide as the label but 1000 high, so the wrapped text can take all
        // the lines it needs. The height that comes back is then the real need, and a single word
        // too wide for the label shows up in the width.
        const QRect needed = metrics.boundingRect(QRect(0, 0, label.width(), 1000),
                                                  Qt::TextWordWrap | Qt::AlignHCenter, title);
        QVERIFY(needed.width() <= label.width() && needed.height() <= label.height());
    } else {
        QVERIFY(metrics.horizontalAdvance(title) <= label.width());
        // The limit of 14 just takes in "Temporary Fort" and "City of Priest". The longer one-line
        // titles, with 21 and 22 characters, may be set smaller.
        if (title.size() <= 14) QCOMPARE(font.pixelSize(), 32); // short names fit in any face
    }

    for (int k = 1; k <= window->levelCount(); ++k) {
        QCOMPARE(pictureLayer(window, k)->geometry(), picture);
        QCOMPARE(overlayLayer(window, k)->geometry(), picture);
        QCOMPARE(window->overlay(k)->size(), picture.size());
        // Every overlay lies above every picture.
        const QObjectList& children = controls::client(window)->children();
        QVERIFY(children.indexOf(overlayLayer(window, k)) >
                children.indexOf(pictureLayer(window, window->levelCount())));
    }
}

void TestAreaWindows::showClearsEveryOverlayAndResetsTheSwitcher_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"dungeon1map", "dungeon2map", "dungeon3map", "dungeon4map", "stadt1map",
                             "stadt2map", "stadt3map", "stadt4map", "stadt5map", "stadt6map", "emokisland"})
        QTest::newRow(name) << name;
}

// Dots, a chosen entry and typed text are all put in place before the window first shows, so
// showWindow() has something to clear in each part.
void TestAreaWindows::showClearsEveryOverlayAndResetsTheSwitcher()
{
    QFETCH(QString, name);
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    AreaMapWindow* window = areaWindow(set.areaWindows(), name);
    paintEveryLevel(window);
    dungeonBox(window)->setCurrentIndex(2);
    townBox(window)->setEditText(QStringLiteral("typed"));
    QList<int> cleared;
    // Connected only after the dots are painted, so the list records what showWindow() does and
    // nothing else. Comparing it with the level numbers below also demands exactly one change per
    // overlay: a level cleared twice would fail as well.
    for (int k = 1; k <= window->levelCount(); ++k)
        connect(window->overlay(k), &SpawnOverlay::changed, window, [&cleared, k] { cleared << k; });

    window->showWindow();

    QList<int> levels;
    for (int k = 1; k <= window->levelCount(); ++k) {
        QVERIFY(window->overlay(k)->isEmpty());
        levels << k;
    }
    QCOMPARE(cleared, levels); // level 1 first
    QCOMPARE(dungeonBox(window)->currentText(), QStringLiteral("Dungeons"));
    QCOMPARE(townBox(window)->currentText(), QStringLiteral("Towns"));
    // Setting the idle texts switched nothing.
    QCOMPARE(visibleAreaWindows(set.areaWindows()), QStringList{name});
}

// Clearing belongs to the step from hidden to shown. A second showWindow() on an open window has
// to leave the dots and the switcher's text alone.
void TestAreaWindows::showingAShownWindowKeepsItsDots()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    AreaMapWindow* cargoStation = set.areaWindows().window(Area::JookSuhCargoStation);
    cargoStation->showWindow();
    paintEveryLevel(cargoStation, 40, 50);
    // Only the beginning of a town's name, as if the player were still typing; a reset would put
    // "Towns" in its place.
    townBox(cargoStation)->setEditText(QStringLiteral("Jook"));
    cargoStation->showWindow();
    // The dot starts at (40, 50) and is 5 pixels wide with an outline of one, so (42, 52) is its
    // red centre. It is checked in the overlay's own data and then on the screen.
    QCOMPARE(cargoStation->overlay()->pixel(42, 52), qRgb(255, 0, 0));
    QCOMPARE(seenAt(cargoStation, {42, 52}), qRgb(255, 0, 0));
    QCOMPARE(townBox(cargoStation)->currentText(), QStringLiteral("Jook"));
}

void TestAreaWindows::closeUnchecksMapsAlsoWhenHidden_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("titleBar"); // the title bar's close button instead of closeWindow()
    // Each window gets three rows: closed by closeWindow() while hidden, the same while shown, and
    // closed by its title bar. The title bar row is always a shown one.
    for (const char* name : {"dungeon1map", "dungeon2map", "dungeon3map", "dungeon4map", "stadt1map",
                             "stadt2map", "stadt3map", "stadt4map", "stadt5map", "stadt6map", "emokisland"}) {
        QTest::addRow("%s hidden", name) << name << false << false;
        QTest::addRow("%s shown", name) << name << true << false;
        QTest::addRow("%s title bar", name) << name << true << true;
    }
}

void TestAreaWindows::closeUnchecksMapsAlsoWhenHidden()
{
    QFETCH(QString, name);
    QFETCH(bool, shown);
    QFETCH(bool, titleBar);
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    AreaMapWindow* window = areaWindow(set.areaWindows(), name);
    if (shown) window->showWindow();
    // Checked by hand so that closing has something to undo, also in the rows where the window was
    // never shown.
    mapsAction(set.mainWindow())->setChecked(true);
    if (titleBar)
        QVERIFY(window->close());
    else
        window->closeWindow();
    QVERIFY(!mapsChecked(set.mainWindow()));
    QVERIFY(window->isHidden());
}

// The place is kept by the window object over closing and showing again; only the first show
// centres it.
void TestAreaWindows::firstShowIsCentredLaterShowsKeepThePlace()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    AreaMapWindow* geumOhMine = set.areaWindows().window(Area::GeumOhMine);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    geumOhMine->showWindow();
    // Halving odd widths and heights rounds each centre, so a sum of up to 2 pixels over both axes
    // is let through. The frame is measured because the title bar counts when centring.
    QVERIFY((geumOhMine->frameGeometry().center() - screen.center()).manhattanLength() <= 2);
    geumOhMine->move(geumOhMine->pos() + QPoint(-100, 40));
    // Read back instead of computed, because the platform may place the window a little
    // differently from what move() asked for.
    const QPoint moved = geumOhMine->pos();
    geumOhMine->closeWindow();
    geumOhMine->showWindow();
    QCOMPARE(geumOhMine->pos(), moved);
}

void TestAreaWindows::levelsStartOnLevelOne_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QPoint>("column");
    // The column starts where the picture ends: x = 380 here and x = 300 for Dungeon 4, both at
    // the picture's top edge, y = 104.
    QTest::newRow("Dungeon 3") << "dungeon3map"
                               << QStringList{"1. Stock", "2. Stock", "3. Stock", "4. Stock", "5. Stock",
                                              "6. Stock", "7. Stock", "8. Stock", "9. Stock"}
                               << "stock" << QPoint(380, 104);
    QTest::newRow("Dungeon 4") << "dungeon4map"
                               << QStringList{"Cave 1", "Cave 2", "Cave 3", "Cave 4", "Cave 5", "Cave 6"}
                               << "cave" << QPoint(300, 104);
}

void TestAreaWindows::levelsStartOnLevelOne()
{
    QFETCH(QString, name);
    QFETCH(QStringList, captions);
    QFETCH(QString, buttonName);
    QFETCH(QPoint, column);
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    MultiLevelMapWindow* window = multiLevel(set.areaWindows(), name);
    QCOMPARE(window->levelCount(), captions.size());
    for (int k = 1; k <= window->levelCount(); ++k) {
        QPushButton* button = levelButton(window, k);
        QCOMPARE(button->objectName(), buttonName + QString::number(k));
        QCOMPARE(button->text(), captions[k - 1]);
        // Each button takes a row 24 pixels high and is 22 high itself, with one pixel free above
        // and below. Button 3 of Dungeon 3 therefore stands at (381, 104 + 1 + 48), that is (381,
        // 153). With a pixel on either side its width of 81 fills the column of 83.
        QCOMPARE(button->mapTo(controls::client(window), QPoint(0, 0)), column + QPoint(1, 1 + 24 * (k - 1)));
        QCOMPARE(button->size(), QSize(81, 22));
        // The picture names differ between the two dungeons, while the overlays are called spawn1,
        // spawn2 and so on in both.
        QCOMPARE(pictureLayer(window, k)->objectName(),
                 (name == "dungeon3map" ? QStringLiteral("stock%1img") : QStringLiteral("cave%1img")).arg(k));
        QCOMPARE(overlayLayer(window, k)->objectName(), QStringLiteral("spawn%1").arg(k));
    }
    // The window has not been shown, so this is the state it is built with: level 1 in front, its
    // overlay included.
    QCOMPARE(front(window), (Front{{1}, {1}, {1}}));
}

void TestAreaWindows::selectFloorBringsOneLevelForward_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("level");
    for (int k = 1; k <= 9; ++k)
        QTest::addRow("Dungeon 3 floor %d", k) << "dungeon3map" << k;
    for (int k = 1; k <= 6; ++k)
        QTest::addRow("Dungeon 4 cave %d", k) << "dungeon4map" << k;
}

void TestAreaWindows::selectFloorBringsOneLevelForward()
{
    QFETCH(QString, name);
    QFETCH(int, level);
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    MultiLevelMapWindow* window = multiLevel(set.areaWindows(), name);
    window->showWindow();
    // Starts from another level, so that the next call really has to switch. Level 1 is in front
    // from the beginning and would otherwise be tested by a call that changes nothing.
    window->selectFloor(level == 1 ? 2 : 1);
    window->selectFloor(level);
    QCOMPARE(front(window), (Front{{level}, {level}, {level}}));
    QCOMPARE(window->frontLevel(), level);
    // Levels that do not exist change nothing.
    window->selectFloor(0);
    // 0 and levelCount() + 1 are the numbers just outside the range, so this call asks for 10 in
    // Dungeon 3 and for 7 in Dungeon 4.
    window->selectFloor(window->levelCount() + 1);
    QCOMPARE(front(window), (Front{{level}, {level}, {level}}));
}

void TestAreaWindows::levelButtonsKeepExactlyOneDown()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    MultiLevelMapWindow* dungeon4 = set.areaWindows().multiLevelWindow(Area::Dungeon4);
    dungeon4->showWindow();
    // The repeated numbers matter most: a click on the button that is already down must not let it
    // up, as it would with a lone checkable button, and must not hide its level.
    for (int k : {3, 3, 1, 1, 6, 2, 2}) {
        QTest::mouseClick(levelButton(dungeon4, k), Qt::LeftButton);
        QCOMPARE(front(dungeon4), (Front{{k}, {k}, {k}}));
    }
}

// Overlays of levels at the back can be painted at any time. Their dots stay out of sight until
// the level comes forward, and going back and forth loses none of them.
void TestAreaWindows::dotsOnBackLevelsAppearWhenSelected()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    MultiLevelMapWindow* dungeon3 = set.areaWindows().multiLevelWindow(Area::Dungeon3);
    // As the spawn display does: show, bring floor 7 forward, paint on 7 and 8.
    dungeon3->showWindow();
    dungeon3->selectFloor(7);
    dungeon3->overlay(7)->paintDot(100, 100, 105, 105);
    dungeon3->overlay(8)->paintDot(200, 50, 205, 55);
    QCOMPARE(seenAt(dungeon3, {102, 102}), qRgb(255, 0, 0));
    QVERIFY(seenAt(dungeon3, {202, 52}) != qRgb(255, 0, 0));

    QTest::mouseClick(levelButton(dungeon3, 8), Qt::LeftButton);
    QCOMPARE(front(dungeon3), (Front{{8}, {8}, {8}}));
    QCOMPARE(seenAt(dungeon3, {202, 52}), qRgb(255, 0, 0));
    // The dot starts at x = 200, so its leftmost column is the black outline, while (202, 52)
    // above is its red centre.
    QCOMPARE(seenAt(dungeon3, {200, 52}), qRgb(0, 0, 0)); // the outline
    QVERIFY(seenAt(dungeon3, {102, 102}) != qRgb(255, 0, 0));

    QTest::mouseClick(levelButton(dungeon3, 7), Qt::LeftButton);
    QCOMPARE(seenAt(dungeon3, {102, 102}), qRgb(255, 0, 0));
    QVERIFY(seenAt(dungeon3, {202, 52}) != qRgb(255, 0, 0));
}

void TestAreaWindows::dotAtTheMapEdgeStaysOnTheMap()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    MultiLevelMapWindow* dungeon3 = set.areaWindows().multiLevelWindow(Area::Dungeon3);
    dungeon3->showWindow();
    // The floor's right edge borders the column of floor buttons.
    const QRect column(380, 104, 83, 380);
    const QImage before = controls::client(dungeon3)->grab(column).toImage();
    // The dot would cover columns 377 to 381, but the map is 380 pixels wide, so the last two
    // columns fall off its edge.
    dungeon3->overlay(1)->paintDot(377, 200, 382, 205);
    // Columns 377 to 379 of the dot: ".##", "#rr" three times, ".##".
    QCOMPARE(dungeon3->overlay(1)->paintedPixelCount(), 2 + 3 * 3 + 2);
    QCOMPARE(seenAt(dungeon3, {378, 202}), qRgb(255, 0, 0));
    QCOMPARE(seenAt(dungeon3, {379, 202}), qRgb(255, 0, 0));
    QCOMPARE(seenAt(dungeon3, {377, 201}), qRgb(0, 0, 0));
    // The button column has to look exactly as it did before painting; a dot reaching past the
    // edge of the floor would change its first pixels.
    QCOMPARE(controls::client(dungeon3)->grab(column).toImage(), before);
}

// Follows one window through closing and reopening. Closing brings back level 1 but leaves all
// overlays hidden, opening through the switcher clears the dots, and level 1's overlay shows again
// only once its button is pressed.
void TestAreaWindows::closeResetsTheLevelsAndTheSwitcherOpensLevelOne()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    MultiLevelMapWindow* dungeon4 = set.areaWindows().multiLevelWindow(Area::Dungeon4);
    AreaMapWindow* narootuh = set.areaWindows().window(Area::Narootuh);
    dungeon4->showWindow();
    dungeon4->selectFloor(5);
    paintEveryLevel(dungeon4);
    mapsAction(set.mainWindow())->setChecked(true);

    dungeon4->closeWindow();
    QVERIFY(dungeon4->isHidden());
    QVERIFY(!mapsChecked(set.mainWindow()));
    QCOMPARE(front(dungeon4), (Front{{1}, {}, {1}}));
    // All levels got the same dot, so equal counts mean that closing treated level 5, which was in
    // front, just like level 1.
    QCOMPARE(dungeon4->overlay(5)->paintedPixelCount(), dungeon4->overlay(1)->paintedPixelCount());

    narootuh->showWindow();
    QVERIFY(chooseFromList(dungeonBox(narootuh), "Dungeon 4"));
    // Choosing in the switcher replaces the window it belongs to, so Narootuh has to be gone from
    // the list.
    QCOMPARE(visibleAreaWindows(set.areaWindows()), QStringList{"dungeon4map"});
    QVERIFY(mapsChecked(set.mainWindow()));
    // Opening through the switcher does not bring the overlay back, unlike the explicit selection
    // at the end of this test.
    QCOMPARE(front(dungeon4), (Front{{1}, {}, {1}}));
    for (int k = 1; k <= 6; ++k)
        QVERIFY(dungeon4->overlay(k)->isEmpty());
    // Level 1's overlay comes back when level 1 is selected.
    QTest::mouseClick(levelButton(dungeon4, 1), Qt::LeftButton);
    QCOMPARE(front(dungeon4), (Front{{1}, {1}, {1}}));
}

// Dungeon 3 is never shown here. closeWindow() has to uncheck Maps and reset the floors all the
// same, and must not return early because the window is hidden.
void TestAreaWindows::closingHiddenDungeon3ResetsItToFloorOne()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    MultiLevelMapWindow* dungeon3 = set.areaWindows().multiLevelWindow(Area::Dungeon3);
    dungeon3->selectFloor(6);
    mapsAction(set.mainWindow())->setChecked(true);
    dungeon3->closeWindow();
    QVERIFY(!mapsChecked(set.mainWindow()));
    QCOMPARE(front(dungeon3), (Front{{1}, {}, {1}}));
    QCOMPARE(dungeon3->frontLevel(), 1);
}

void TestAreaWindows::mapsCommandOpensDungeon1OrClosesTownsAndDungeons()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    AreaMapWindow* dungeon1 = set.areaWindows().window(Area::Dungeon1);
    MultiLevelMapWindow* dungeon3 = set.areaWindows().multiLevelWindow(Area::Dungeon3);
    AreaMapWindow* pub = set.areaWindows().window(Area::PubOfTheGiantBird);
    QVERIFY(!mapsChecked(set.mainWindow()));
    // trigger() acts like a click on the menu item: it flips the check and runs the command. Later
    // in this test the same call finds the item checked and closes the windows.
    mapsAction(set.mainWindow())->trigger();
    QVERIFY(mapsChecked(set.mainWindow()));
    QCOMPARE(visibleAreaWindows(set.areaWindows()), QStringList{"dungeon1map"});

    // From there the switcher reaches the others; the island stays when the
    // command closes the towns and dungeons.
    QVERIFY(chooseFromList(dungeonBox(dungeon1), "E-Mok Island"));
    // Opened directly and not through a switcher, so these windows stand beside the island instead
    // of replacing it.
    pub->showWindow();
    dungeon3->showWindow();
    dungeon3->selectFloor(4);
    QVERIFY(mapsChecked(set.mainWindow()));
    mapsAction(set.mainWindow())->trigger();
    QVERIFY(!mapsChecked(set.mainWindow()));
    QCOMPARE(visibleAreaWindows(set.areaWindows()), QStringList{"emokisland"});
    // The Maps command leaves Dungeon 3 in the same state as closing it alone does: floor 1 in
    // front and no overlay showing.
    QCOMPARE(front(dungeon3), (Front{{1}, {}, {1}}));
}

void TestAreaWindows::movingOverDungeon2HidesItsHoverLabel_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("where"); // in client coordinates
    QTest::addColumn<bool>("hides");
    // The first point lies on the map picture, which starts at y = 64; the second lies above the
    // title, which starts at y = 24. Both have to hide the label. Dungeon 1 is the counter-check,
    // where the same move must leave it showing.
    QTest::newRow("Dungeon 2 map") << "dungeon2map" << QPoint(190, 250) << true;
    QTest::newRow("Dungeon 2 window") << "dungeon2map" << QPoint(300, 8) << true;
    QTest::newRow("Dungeon 1 map") << "dungeon1map" << QPoint(190, 250) << false;
}

void TestAreaWindows::movingOverDungeon2HidesItsHoverLabel()
{
    QFETCH(QString, name);
    QFETCH(QPoint, where);
    QFETCH(bool, hides);
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    AreaMapWindow* window = areaWindow(set.areaWindows(), name);
    window->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The pointer over the Dungeon 2 pin shows its hover label.
    WorldMapView& worldMap = set.mainWindow().worldMap();
    // Calls the pin's handler directly, with a point in the pin's own coordinates, so the world
    // map need not be on the screen. For the same reason the loop below asks isHidden() and not
    // isVisible().
    worldMap.hoverMarker(Area::Dungeon2, QPoint(15, 12));
    QLabel* dungeon2Label = nullptr;
    for (MarkerLabel* label : worldMap.findChildren<MarkerLabel*>())
        if (!label->isHidden()) dungeon2Label = label;
    QVERIFY(dungeon2Label);
    QCOMPARE(dungeon2Label->objectName(), QStringLiteral("d2kommentar"));
    // Gives the client area a cursor of its own, so that the last check can tell whether moving
    // over the window took it away again.
    controls::client(window)->setCursor(Qt::PointingHandCursor);
    QTest::mouseMove(window, controls::client(window)->mapTo(window, where));
    // The second move goes to a slightly different point, so the pointer also moves within the
    // window and does not merely enter it.
    QTest::mouseMove(window, controls::client(window)->mapTo(window, where + QPoint(3, 2)));
    QCOMPARE(dungeon2Label->isHidden(), hides);
    // Asked only for the point above the map picture. unsetCursor() clears WA_SetCursor, so the
    // attribute tells whether the client area still has a cursor of its own.
    if (hides && where.y() < 64) QVERIFY(!controls::client(window)->testAttribute(Qt::WA_SetCursor));
}

void TestAreaWindows::everyAreaPictureDecodesAtItsSize()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    int pictures = 0;
    for (Area area : AllAreas) {
        AreaMapWindow* window = set.areaWindows().window(area);
        for (int k = 1; k <= window->levelCount(); ++k) {
            PictureLayer* layer = pictureLayer(window, k);
            const QImage& image = layer->picture();
            QVERIFY2(layer->error().isEmpty(), qPrintable(layer->error()));
            QCOMPARE(image.size(), window->overlay(k)->size());
            ++pictures;
        }
    }
    // Nine windows with one picture each, nine floors of Dungeon 3 and six caves of Dungeon 4 make
    // 24. The count fails when a level is added or lost without this test being told.
    QCOMPARE(pictures, 24);
}

void TestAreaWindows::brokenPictureGivesOneMessageNamingTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stadt9.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xff\xd8\xff\xe0 this is not a picture");
    // Closing writes out the buffered bytes, so the layer finds the complete file. As the file
    // exists and can be read, the failure has to come from decoding its contents.
    file.close();

    // The area window that holds a picture reports its failure: the broken
    // layer's report reaches the window as its own picture's would.
    ScriptedPrompts prompts;
    Dungeon1MapWindow window(prompts);
    PictureLayer layer(path, QSize(40, 30));
    // One signal is connected to another, so the broken layer's report leaves through the window's
    // own picture layer and takes the window's usual way to the prompt. The connection has to
    // stand before the layer is shown, or the report could be missed.
    connect(&layer, &PictureLayer::decodeFailed, pictureLayer(&window), &PictureLayer::decodeFailed);
    layer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&layer));
    // The failure need not be reported by the time the layer is exposed, so the test waits for the
    // message, for at most 5 seconds.
    QVERIFY(QTest::qWaitFor([&] { return prompts.count(ScriptedPrompts::Kind::Error) > 0; }, 5000));
    const ScriptedPrompts::Record* error = prompts.last(ScriptedPrompts::Kind::Error);
    QCOMPARE(error->caption, QStringLiteral("Attention - Error"));
    QVERIFY2(error->text.contains(path), qPrintable(error->text));
    // Painting again neither decodes again nor repeats the message.
    layer.repaint();
    // Lets events that are already queued arrive, so that a second report caused by the repaint
    // would be counted below.
    QCoreApplication::processEvents();
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Error), 1);
    QVERIFY(layer.picture().isNull());
    // Without a picture the layer fills itself with dark grey; the point is the middle of its 40 x
    // 30 pixels.
    QCOMPARE(layer.grab().toImage().pixel(20, 15) | 0xff000000, qRgb(0x40, 0x40, 0x40));
}

// Makes a QApplication before running the tests, which the widgets need. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestAreaWindows)
#include "tst_areawindows.moc"
