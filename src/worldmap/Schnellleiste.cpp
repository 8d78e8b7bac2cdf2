/*
 * Builds a fixed-size strip of four checkable tool buttons laid out by hand. The constructor makes
 * them through one helper and connects no signals, so whoever acts on a toggle reaches the buttons
 * through the public pointers.
 */
#include "Schnellleiste.h"

#include <QIcon>
#include <QMouseEvent>
#include <QToolButton>

namespace {
// The parent owns the button and deletes it. The tip doubles as accessible name because most of
// these buttons show only an icon.
QToolButton* makeButton(QWidget* parent, const char* name, const QString& tip, int x, int width)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setGeometry(x, 2, width, 30);
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(22, 22));
    return button;
}
} // namespace

Tschnellleiste::Tschnellleiste(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("schnellleiste"));
    setFixedSize(142, 34);
    // Without tracking, moves would arrive only while a mouse button is held down.
    setMouseTracking(true);

    // Each x is the previous x plus width plus a gap of 2: 2 + 30 + 2 = 34, then 66.
    stadt = makeButton(this, "stadt", QStringLiteral("Show all towns!"), 2, 30);
    stadt->setIcon(QIcon(QStringLiteral(":/assets/ui/pin-town.png")));
    dungeon = makeButton(this, "dungeon", QStringLiteral("Show all Dungeons!"), 34, 30);
    dungeon->setIcon(QIcon(QStringLiteral(":/assets/ui/pin-dungeon.png")));
    rastershow = makeButton(this, "rastershow", QStringLiteral("Show and hide the grid on the map."), 66, 30);
    rastershow->setText(QStringLiteral("#"));
    QFont bold = rastershow->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    rastershow->setFont(bold);

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("separator"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(99, 4, 4, 26);

    // Ends at 106 + 34 = 140, leaving the same margin of 2 inside the width of 142.
    kartemaxmin =
        makeButton(this, "kartemaxmin",
                   QStringLiteral("Maximize/Minimizes the map. Monster / NPC search disappears."), 106, 34);
    kartemaxmin->setAutoRaise(true);
    kartemaxmin->setIcon(QIcon(QStringLiteral(":/assets/ui/maxmin.png")));
    if (kartemaxmin->icon().isNull()) kartemaxmin->setText(QStringLiteral("\u2194"));
}

void Tschnellleiste::mouseMoveEvent(QMouseEvent* event)
{
    event->accept(); // the main window behind the bar must not see this move
    emit mouseMoved();
}
