/*
 * Lays out four checkable buttons in a fixed-size frame and turns a click on one of them into a
 * signal that names the button by its enum value. The constructor fills m_buttons, and setDown and
 * isDown then reach a button through that array.
 */
#include "QuickBar.h"

#include <QIcon>
#include <QMouseEvent>
#include <QToolButton>

namespace {
// Positions are set by hand, with no layout: a button 30 high at y 2 leaves 2 below it in the bar
// of 34, and the last one, at 106 and 34 wide, leaves 2 of the 142 at the right.
QToolButton* makeButton(QWidget* parent, const char* name, const QString& tip, int x, int width)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setGeometry(x, 2, width, 30);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(22, 22));
    return button;
}
} // namespace

QuickBar::QuickBar(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("schnellleiste"));
    setFixedSize(142, 34);
    // Without tracking, Qt reports moves only while a mouse button is held, and mouseMoved would
    // stay silent on plain hovering.
    setMouseTracking(true);

    QToolButton* townsButton = makeButton(this, "stadt", QStringLiteral("Show all towns!"), 2, 30);
    townsButton->setIcon(QIcon(QStringLiteral(":/assets/ui/pin-town.png")));
    QToolButton* dungeonsButton = makeButton(this, "dungeon", QStringLiteral("Show all Dungeons!"), 34, 30);
    dungeonsButton->setIcon(QIcon(QStringLiteral(":/assets/ui/pin-dungeon.png")));
    QToolButton* gridButton =
        makeButton(this, "rastershow", QStringLiteral("Show and hide the grid on the map."), 66, 30);
    gridButton->setText(QStringLiteral("#"));
    QFont bold = gridButton->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    gridButton->setFont(bold);

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("separator"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(99, 4, 4, 26);

    QToolButton* mapMaxMinButton =
        makeButton(this, "kartemaxmin",
                   QStringLiteral("Maximize/Minimizes the map. Monster / NPC search disappears."), 106, 34);
    mapMaxMinButton->setAutoRaise(true);
    mapMaxMinButton->setIcon(QIcon(QStringLiteral(":/assets/ui/maxmin.png")));
    if (mapMaxMinButton->icon().isNull()) mapMaxMinButton->setText(QStringLiteral("\u2194"));

    // In the enum's order, because button() takes the enum value as index: Grid is 2 and must find
    // gridButton there.
    m_buttons = {townsButton, dungeonsButton, gridButton, mapMaxMinButton};
    for (Button which : {Button::Towns, Button::Dungeons, Button::Grid, Button::MapMaxMin}) {
        QToolButton* pressed = button(which);
        connect(pressed, &QToolButton::clicked, this, [this, pressed, which] {
            // The click's own toggle is undone: the command decides.
            pressed->toggle();
            emit clicked(which);
        });
    }
}

// setChecked emits toggled but not clicked, so setting the state here does not ask for the command
// again.
void QuickBar::setDown(Button which, bool down)
{
    button(which)->setChecked(down);
}

bool QuickBar::isDown(Button which) const
{
    return button(which)->isChecked();
}

void QuickBar::mouseMoveEvent(QMouseEvent* event)
{
    event->accept(); // the main window behind the bar must not see this move
    emit mouseMoved();
}
