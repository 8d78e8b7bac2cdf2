#include "AreaWindows.h"

#include "MapSwitcher.h"
#include "worldmap/MapLayers.h"
#include "worldmap/SpawnOverlay.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QPainter>

namespace {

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
    explicit LevelMark(QWidget* button)
        : QWidget(button)
    {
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
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    bool m_marked = false;
};

} // namespace

Dungeon1MapWindow::Dungeon1MapWindow()
    : AreaMapWindow(
          single("dungeon1map", "Dungeon 1 Map", "Dungeon 1", "Label1", "dungeon1", "stock1", {380, 380}))
{}

Dungeon2MapWindow::Dungeon2MapWindow()
    : AreaMapWindow(
          single("dungeon2map", "Dungeon 2 Map", "Dungeon 2", "Label1", "dungeon2", "Image1", {380, 380}))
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
    return AreaMapWindow::eventFilter(watched, event);
}

namespace {

struct TownLayout {
    const char* name;
    const char* caption;
    const char* title;
    const char* picture;
    QSize size;
};

constexpr std::array<TownLayout, TownMapWindow::TownCount> Towns{{
    {"stadt1map", "Narootuh Map", "Narootuh", "stadt1", {480, 385}},
    {"stadt2map", "Jook-Suh Cargo Station Map", "Jook-Suh Cargo Station", "stadt2", {400, 393}},
    {"stadt3map", "Geum Oh-Mine Map", "Geum Oh-Mine", "stadt3", {400, 462}},
    {"stadt4map", "Pub of the Giant Bird Map", "Pub of the Giant Bird", "stadt4", {400, 400}},
    {"stadt5map", "Temporary Fort Map", "Temporary Fort", "stadt5", {400, 339}},
    {"stadt6map", "City of Priest Map", "City of Priest", "stadt6", {400, 400}},
}};

AreaMapWindow::Layout townLayout(int town)
{
    const TownLayout& layout = Towns.at(std::size_t(town));
    return single(layout.name, layout.caption, layout.title, "Label2", layout.picture, "Image1", layout.size);
}

} // namespace

TownMapWindow::TownMapWindow(int town)
    : AreaMapWindow(townLayout(town))
{}

IslandMapWindow::IslandMapWindow()
    : AreaMapWindow(single("emokisland", "E-Mok Island Map", "E-Mok Island", "Label1", "emokisland", "insel",
                           {400, 400}))
{}

// --- multi-level windows ---------------------------------------------------

MultiLevelMapWindow::MultiLevelMapWindow(const Layout& layout, const QString& buttonPrefix,
                                         const QString& buttonSuffix, const char* buttonName,
                                         QPoint columnPosition)
    : AreaMapWindow(layout)
{
    auto* column = new QFrame(client());
    column->setObjectName(QStringLiteral("Panel1"));
    column->move(columnPosition);
    auto* group = new QButtonGroup(this);
    group->setExclusive(false);
    for (int k = 1; k <= levelCount(); ++k) {
        const QString caption = buttonSuffix.isEmpty() ? QStringLiteral("%1%2").arg(buttonPrefix).arg(k)
                                                       : QStringLiteral("%1%2").arg(k).arg(buttonSuffix);
        auto* button = new QPushButton(caption, column);
        button->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(buttonName)).arg(k));
        button->setCheckable(true);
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
    for (int k = 1; k <= levelCount(); ++k)
        overlayLayer(k)->setVisible(k == 1);
    m_buttons.front()->setChecked(true);
}

QPushButton* MultiLevelMapWindow::levelButton(int level) const
{
    return (level >= 1 && level <= levelCount()) ? m_buttons[level - 1] : nullptr;
}

bool MultiLevelMapWindow::isLevelMarked(int level) const
{
    return level >= 1 && level <= levelCount() && static_cast<LevelMark*>(m_marks[level - 1])->isMarked();
}

void MultiLevelMapWindow::setLevelMarked(int level, bool marked)
{
    if (level >= 1 && level <= levelCount()) static_cast<LevelMark*>(m_marks[level - 1])->setMarked(marked);
}

QString MultiLevelMapWindow::levelName(int level) const
{
    return QStringLiteral("%1, %2 %3").arg(AreaMapWindow::levelName(level), m_levelWord).arg(level);
}

void MultiLevelMapWindow::selectFloor(int level)
{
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

AreaMapWindow::Layout multi(const char* name, const char* caption, const char* title, int levels,
                            const char* folder, const char* pictureName, QSize pictureSize, QSize clientSize)
{
    AreaMapWindow::Layout layout{
        name, QLatin1String(caption), QLatin1String(title), "Label1", pictureSize, clientSize, {}};
    for (int k = 1; k <= levels; ++k) {
        layout.levels.push_back({QStringLiteral(":/assets/areas/%1/%2.jpg").arg(QLatin1String(folder)).arg(k),
                                 QStringLiteral("%1%2img").arg(QLatin1String(pictureName)).arg(k),
                                 QStringLiteral("spawn%1").arg(k)});
    }
    return layout;
}

} // namespace

Dungeon3MapWindow::Dungeon3MapWindow()
    : MultiLevelMapWindow(multi("dungeon3map", "Dungeon 3 Map", "   Dungeon 3 Doggebi Tower", 9, "dungeon3",
                                "stock", {380, 380}, {463, 484}),
                          QString(), QStringLiteral(". Stock"), "stock", QPoint(380, 104))
{
    placeTitle(QRect(72, 24, 231, 74), true);
    m_levelWord = QStringLiteral("floor");
    switcher->detachDungeonBoxChange();
    connect(switcher, &MapSwitcher::dungeonBoxChanged, this, &Dungeon3MapWindow::switchToDungeonAndReset);
}

void Dungeon3MapWindow::switchToDungeonAndReset()
{
    switcher->switchToDungeon();
    switcher->resetDungeonBoxText();
}

Dungeon4MapWindow::Dungeon4MapWindow()
    : MultiLevelMapWindow(multi("dungeon4map", "Dungeon 4 Map", "   Dungeon 4 Advance Base", 6, "dungeon4",
                                "cave", {300, 300}, {383, 404}),
                          QStringLiteral("Cave "), QString(), "cave", QPoint(300, 104))
{
    placeTitle(QRect(56, 24, 218, 74), true);
    m_levelWord = QStringLiteral("cave");
}

Dungeon1MapWindow* dungeon1Window = nullptr;
Dungeon2MapWindow* dungeon2Window = nullptr;
Dungeon3MapWindow* dungeon3Window = nullptr;
Dungeon4MapWindow* dungeon4Window = nullptr;
std::array<TownMapWindow*, TownMapWindow::TownCount> townWindows{};
IslandMapWindow* islandWindow = nullptr;

std::vector<AreaMapWindow*> allAreaWindows()
{
    return {dungeon1Window, dungeon2Window, dungeon3Window, dungeon4Window, townWindows[0], townWindows[1],
            townWindows[2], townWindows[3], townWindows[4], townWindows[5], islandWindow};
}

AreaMapWindow* townWindow(int index)
{
    return index >= 0 && index < int(townWindows.size()) ? townWindows[std::size_t(index)] : nullptr;
}
