/*
 * Sets up the area map windows: a single picture for dungeons 1 and 2, the towns and the island,
 * stacked levels for dungeons 3 and 4. Free functions build a Layout, which goes to the
 * AreaMapWindow constructor; layers are then reached by level number, counted from 1. In a
 * multi-level window a button click calls selectFloor(), which keeps buttons, pictures, overlays
 * and m_front in step. Button marks are switched through setLevelMarked() and go when a level's
 * overlay empties or canClose() resets the window.
 */
#include "MapWindows.h"

#include "worldmap/MapLayers.h"
#include "worldmap/SpawnOverlay.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QPushButton>

namespace {

// Layout of a window with one map. The client area is as wide as the picture and 64 pixels taller,
// so a 380 x 380 picture gives 380 x 444.
AreaMapWindow::Layout single(const char* name, const char* caption, const char* title, const char* titleName,
                             const char* picture, const char* pictureName, QSize size)
{
    return {name,
            QLatin1String(caption),
            QLatin1String(title),
            titleName,
            size,
            QSize(size.width(), size.height() + 64),
            {{QStringLiteral(":/assets/areas/%1.jpg").arg(QLatin1String(picture)), QLatin1String(pictureName),
              QStringLiteral("spawn")}}};
}

// The red mark on a level button whose level holds dots: a small disc at the
// button's right end, beside the caption.
class LevelMark : public QWidget {
public:
    // The button owns the mark as its parent. Its size is read once, here, so the button needs its
    // geometry first: at 81 x 22 the mark goes to x 69, y 7, four pixels short of the right edge.
    explicit LevelMark(QWidget* button)
        : QWidget(button)
    {
        // Clicks on the disc go through to the button, which would otherwise have a dead spot.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(button->width() - 12, (button->height() - 8) / 2, 8, 8);
    }

    // The mark stays in place and is drawn or not: marking a level repaints
    // eight pixels, without showing or hiding a widget.
    bool isMarked() const { return m_marked; }
    void setMarked(bool marked)
    {
        if (marked == m_marked) return;
        m_marked = marked;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_marked) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1.0));
        painter.setBrush(Qt::red);
        // Half a pixel in on each side keeps the 1 pixel outline whole within the 8 x 8 widget.
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    bool m_marked = false;
};

} // namespace

Dungeon1MapWindow::Dungeon1MapWindow(Prompts& prompts)
    : AreaMapWindow(
          Area::Dungeon1,
          single("dungeon1map", "Dungeon 1 Map", "Dungeon 1", "Label1", "dungeon1", "stock1", {380, 380}),
          prompts)
{}

Dungeon2MapWindow::Dungeon2MapWindow(Prompts& prompts)
    : AreaMapWindow(
          Area::Dungeon2,
          single("dungeon2map", "Dungeon 2 Map", "Dungeon 2", "Label1", "dungeon2", "Image1", {380, 380}),
          prompts)
{
    // Movement without a button pressed reaches a widget only when it tracks
    // the mouse. The overlay lies on the picture and takes the picture's moves.
    for (QWidget* widget : {static_cast<QWidget*>(this), client(), static_cast<QWidget*>(pictureLayer()),
                            static_cast<QWidget*>(overlayLayer())}) {
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }
}

void Dungeon2MapWindow::trackPointerOverWindow()
{
    client()->unsetCursor();
    emit pointerMoved();
}

void Dungeon2MapWindow::trackPointerOverMap()
{
    pictureLayer()->unsetCursor();
    overlayLayer()->unsetCursor();
    emit pointerMoved();
}

bool Dungeon2MapWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        if (watched == pictureLayer() || watched == overlayLayer())
            trackPointerOverMap();
        else if (watched == this || watched == client())
            trackPointerOverWindow();
    }
    // Moves go on to the base class as other events do; handling them above does not consume them.
    return AreaMapWindow::eventFilter(watched, event);
}

namespace {

struct TownLayout {
    Area town;
    const char* name;
    const char* caption;
    const char* title;
    const char* picture;
    QSize size;
};

// The size is the picture's. The client size comes from single(), so Narootuh's 480 x 385 makes a
// client area of 480 x 449.
constexpr TownLayout TownLayouts[] = {
    {Area::Narootuh, "stadt1map", "Narootuh Map", "Narootuh", "stadt1", {480, 385}},
    {Area::JookSuhCargoStation,
     "stadt2map",
     "Jook-Suh Cargo Station Map",
     "Jook-Suh Cargo Station",
     "stadt2",
     {400, 393}},
    {Area::GeumOhMine, "stadt3map", "Geum Oh-Mine Map", "Geum Oh-Mine", "stadt3", {400, 462}},
    {Area::PubOfTheGiantBird,
     "stadt4map",
     "Pub of the Giant Bird Map",
     "Pub of the Giant Bird",
     "stadt4",
     {400, 400}},
    {Area::TemporaryFort, "stadt5map", "Temporary Fort Map", "Temporary Fort", "stadt5", {400, 339}},
    {Area::CityOfPriest, "stadt6map", "City of Priest Map", "City of Priest", "stadt6", {400, 400}},
};

AreaMapWindow::Layout townLayout(Area town)
{
    for (const TownLayout& layout : TownLayouts)
        if (layout.town == town)
            return single(layout.name, layout.caption, layout.title, "Label2", layout.picture, "Image1",
                          layout.size);
    // A town without a row in TownLayouts would get here, which is undefined behaviour, so a new
    // town needs its row first.
    Q_UNREACHABLE();
}

} // namespace

TownMapWindow::TownMapWindow(Area town, Prompts& prompts)
    : AreaMapWindow(town, townLayout(town), prompts)
{}

IslandMapWindow::IslandMapWindow(Prompts& prompts)
    : AreaMapWindow(Area::EmokIsland,
                    single("emokisland", "E-Mok Island Map", "E-Mok Island", "Label1", "emokisland", "insel",
                           {400, 400}),
                    prompts)
{}

// --- multi-level windows ---------------------------------------------------

MultiLevelMapWindow::MultiLevelMapWindow(Area area, const Layout& layout, Prompts& prompts,
                                         const Levels& levels)
    : AreaMapWindow(area, layout, prompts)
    , m_levelWord(levels.levelWord)
{
    auto* column = new QFrame(client());
    column->setObjectName(QStringLiteral("Panel1"));
    column->move(levels.columnPosition);
    auto* group = new QButtonGroup(this);
    // Not exclusive, because selectFloor() sets each button itself. A click on the front level's
    // button first lets it up, and selectFloor() presses it down again.
    group->setExclusive(false);
    for (int k = 1; k <= levelCount(); ++k) {
        // A suffix, when given, takes the place of the prefix: level 1 reads "1. Stock" in Dungeon
        // 3 and "Cave 1" in Dungeon 4.
        const QString caption = levels.buttonSuffix.isEmpty()
                                    ? QStringLiteral("%1%2").arg(levels.buttonPrefix).arg(k)
                                    : QStringLiteral("%1%2").arg(k).arg(levels.buttonSuffix);
        auto* button = new QPushButton(caption, column);
        button->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(levels.buttonName)).arg(k));
        button->setCheckable(true);
        // Rows are 24 pixels apart, so button 3 starts at y 49. This has to come before the
        // LevelMark is made, which places itself by the button's size.
        button->setGeometry(1, 1 + 24 * (k - 1), 81, 22);
        button->setFocusPolicy(Qt::NoFocus);
        group->addButton(button, k);
        connect(button, &QPushButton::clicked, this, [this, k] { selectFloor(k); });
        m_buttons.push_back(button);
        m_marks.push_back(new LevelMark(button));
        SpawnOverlay* levelOverlay = overlay(k);
        // A cleared level loses its mark.
        connect(levelOverlay, &SpawnOverlay::changed, this, [this, k, levelOverlay] {
            if (levelOverlay->isEmpty()) setLevelMarked(k, false);
        });
    }
    column->setFixedSize(83, 2 + 24 * levelCount());
    for (int k = 2; k <= levelCount(); ++k) {
        pictureLayer(k)->hide();
    }
    // The start state has to agree with m_front, which begins at 1.
    for (int k = 1; k <= levelCount(); ++k)
        overlayLayer(k)->setVisible(k == 1);
    m_buttons.front()->setChecked(true);
}

bool MultiLevelMapWindow::isLevelMarked(int level) const
{
    // The cast holds because the constructor puts nothing but LevelMark objects into m_marks,
    // level k at index k - 1. A level out of range counts as unmarked.
    return level >= 1 && level <= levelCount() && static_cast<LevelMark*>(m_marks[level - 1])->isMarked();
}

void MultiLevelMapWindow::setLevelMarked(int level, bool marked)
{
    if (level >= 1 && level <= levelCount()) static_cast<LevelMark*>(m_marks[level - 1])->setMarked(marked);
}

QString MultiLevelMapWindow::levelName(int level) const
{
    // Gives the base class's name followed by the level, ending for example in ", cave 3".
    return QStringLiteral("%1, %2 %3").arg(AreaMapWindow::levelName(level), m_levelWord).arg(level);
}

void MultiLevelMapWindow::selectFloor(int level)
{
    // A level out of range leaves the front level as it was.
    if (level < 1 || level > levelCount()) return;
    m_front = level;
    for (int k = 1; k <= levelCount(); ++k) {
        overlayLayer(k)->setVisible(k == level);
        m_buttons[k - 1]->setChecked(k == level);
        pictureLayer(k)->setVisible(k == level);
    }
}

bool MultiLevelMapWindow::canClose()
{
    // Unlike selectFloor(1) this hides the overlay of level 1 as well, so the dots stay out of
    // sight until an overlay is shown again, as selectFloor() does. The answer is yes in every
    // case.
    m_front = 1;
    for (int k = 1; k <= levelCount(); ++k) {
        m_buttons[k - 1]->setChecked(k == 1);
        pictureLayer(k)->setVisible(k == 1);
        overlayLayer(k)->hide();
        setLevelMarked(k, false);
    }
    return true;
}

namespace {

// Layout of a window with stacked levels. The client size is given, not derived, because it also
// holds the button column: 380 + 83 = 463 wide for Dungeon 3 and 300 + 83 = 383 for Dungeon 4.
AreaMapWindow::Layout multi(const char* name, const char* caption, const char* title, int levels,
                            const char* folder, const char* pictureName, QSize pictureSize, QSize clientSize)
{
    AreaMapWindow::Layout layout{
        name, QLatin1String(caption), QLatin1String(title), "Label1", pictureSize, clientSize, {}};
    for (int k = 1; k <= levels; ++k) {
        // Level 3 of Dungeon 3 gets the picture dungeon3/3.jpg and the names stock3img and spawn3.
        layout.levels.push_back({QStringLiteral(":/assets/areas/%1/%2.jpg").arg(QLatin1String(folder)).arg(k),
                                 QStringLiteral("%1%2img").arg(QLatin1String(pictureName)).arg(k),
                                 QStringLiteral("spawn%1").arg(k)});
    }
    return layout;
}

} // namespace

// The column's x equals the picture's width, which puts the buttons to the right of the picture;
// change the two together.
Dungeon3MapWindow::Dungeon3MapWindow(Prompts& prompts)
    : MultiLevelMapWindow(
          Area::Dungeon3,
          multi("dungeon3map", "Dungeon 3 Map", "   Dungeon 3 Doggebi Tower", 9, "dungeon3", "stock",
                {380, 380}, {463, 484}),
          prompts, {QString(), QStringLiteral(". Stock"), "stock", QPoint(380, 104), QStringLiteral("floor")})
{
    placeTitle(QRect(72, 24, 231, 74), true);
    switcher()->setResetsDungeonBoxAfterChange(true);
}

Dungeon4MapWindow::Dungeon4MapWindow(Prompts& prompts)
    : MultiLevelMapWindow(
          Area::Dungeon4,
          multi("dungeon4map", "Dungeon 4 Map", "   Dungeon 4 Advance Base", 6, "dungeon4", "cave",
                {300, 300}, {383, 404}),
          prompts, {QStringLiteral("Cave "), QString(), "cave", QPoint(300, 104), QStringLiteral("cave")})
{
    placeTitle(QRect(56, 24, 218, 74), true);
}
