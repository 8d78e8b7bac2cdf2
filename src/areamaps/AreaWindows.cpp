#include "AreaWindows.h"

#include "Tswitchframe.h"
#include "shell/Forms.h"
#include "shell/TForm1.h"
#include "worldmap/MapLayers.h"
#include "worldmap/Markers.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>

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

} // namespace

Tdungeon1map::Tdungeon1map()
    : AreaMapWindow(
          single("dungeon1map", "Dungeon 1 Map", "Dungeon 1", "Label1", "dungeon1", "stock1", {380, 380}))
{
}

Tdungeon2map::Tdungeon2map()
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

void Tdungeon2map::FormMouseMove()
{
    client()->unsetCursor();
    if (Form1) Form1->markerLabels[7]->hide();
}

void Tdungeon2map::Image1MouseMove()
{
    pictureLayer()->unsetCursor();
    overlayLayer()->unsetCursor();
    if (Form1) Form1->markerLabels[7]->hide();
}

bool Tdungeon2map::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        if (watched == pictureLayer() || watched == overlayLayer())
            Image1MouseMove();
        else if (watched == this || watched == client())
            FormMouseMove();
    }
    return AreaMapWindow::eventFilter(watched, event);
}

Tstadt1map::Tstadt1map()
    : AreaMapWindow(single("stadt1map", "Narootuh Map", "Narootuh", "Label2", "stadt1", "Image1", {480, 385}))
{
}

Tstadt2map::Tstadt2map()
    : AreaMapWindow(single("stadt2map", "Jook-Suh Cargo Station Map", "Jook-Suh Cargo Station", "Label2",
                           "stadt2", "Image1", {400, 393}))
{
}

Tstadt3map::Tstadt3map()
    : AreaMapWindow(
          single("stadt3map", "Geum Oh-Mine Map", "Geum Oh-Mine", "Label2", "stadt3", "Image1", {400, 462}))
{
}

Tstadt4map::Tstadt4map()
    : AreaMapWindow(single("stadt4map", "Pub of the Giant Bird Map", "Pub of the Giant Bird", "Label2",
                           "stadt4", "Image1", {400, 400}))
{
}

Tstadt5map::Tstadt5map()
    : AreaMapWindow(single("stadt5map", "Temporary Fort Map", "Temporary Fort", "Label2", "stadt5", "Image1",
                           {400, 339}))
{
}

Tstadt6map::Tstadt6map()
    : AreaMapWindow(single("stadt6map", "City of Priest Map", "City of Priest", "Label2", "stadt6", "Image1",
                           {400, 400}))
{
}

Temokisland::Temokisland()
    : AreaMapWindow(single("emokisland", "E-Mok Island Map", "E-Mok Island", "Label1", "emokisland", "insel",
                           {400, 400}))
{
}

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
        connect(button, &QPushButton::clicked, this, [this, k] { SelectFloor(k); });
        m_buttons.push_back(button);
    }
    column->setFixedSize(83, 2 + 24 * levelCount());
    for (int k = 2; k <= levelCount(); ++k) {
        pictureLayer(k)->hide();
    }
    for (int k = 1; k <= levelCount(); ++k)
        overlayLayer(k)->setVisible(k == 1);
    m_buttons.front()->setChecked(true);
    titleLabel->setWordWrap(true);
}

QPushButton* MultiLevelMapWindow::levelButton(int level) const
{
    return (level >= 1 && level <= levelCount()) ? m_buttons[level - 1] : nullptr;
}

void MultiLevelMapWindow::SelectFloor(int level)
{
    if (level < 1 || level > levelCount()) return;
    m_front = level;
    for (int k = 1; k <= levelCount(); ++k) {
        overlayLayer(k)->setVisible(k == level);
        m_buttons[k - 1]->setChecked(k == level);
        pictureLayer(k)->setVisible(k == level);
    }
}

bool MultiLevelMapWindow::FormCloseQuery()
{
    if (Form1) Form1->menuemap1->setChecked(false);
    m_front = 1;
    for (int k = 1; k <= levelCount(); ++k) {
        m_buttons[k - 1]->setChecked(k == 1);
        pictureLayer(k)->setVisible(k == 1);
        overlayLayer(k)->hide();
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

Tdungeon3map::Tdungeon3map()
    : MultiLevelMapWindow(multi("dungeon3map", "Dungeon 3 Map", "   Dungeon 3 Doggebi Tower", 9, "dungeon3",
                                "stock", {380, 380}, {463, 484}),
                          QString(), QStringLiteral(". Stock"), "stock", QPoint(380, 104))
{
    titleLabel->setGeometry(72, 24, 231, 74);
    switchframe1->detachComboBox1Change();
    connect(switchframe1, &Tswitchframe::comboBox1Changed, this, &Tdungeon3map::switchframe1ComboBox1Change);
}

void Tdungeon3map::switchframe1ComboBox1Change()
{
    switchframe1->ComboBox1Change();
    switchframe1->resetComboBox1Text();
}

Tdungeon4map::Tdungeon4map()
    : MultiLevelMapWindow(multi("dungeon4map", "Dungeon 4 Map", "   Dungeon 4 Advance Base", 6, "dungeon4",
                                "cave", {300, 300}, {383, 404}),
                          QStringLiteral("Cave "), QString(), "cave", QPoint(300, 104))
{
    titleLabel->setGeometry(56, 24, 218, 74);
}
