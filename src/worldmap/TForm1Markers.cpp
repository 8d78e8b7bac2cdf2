// The town and dungeon pins on the world map, their hover labels and the
// View menu's "Towns" and "Dungeon" submenus.

#include "shell/TForm1.h"

#include "areamaps/AreaWindows.h"
#include "shell/Forms.h"
#include "worldmap/MapLayers.h"
#include "worldmap/Markers.h"
#include "worldmap/Schnellleiste.h"

#include <QAction>
#include <QToolButton>

namespace {

// The area window each pin opens, in pin order.
AreaMapWindow* placeWindow(int index)
{
    // Indexes 0 to 5 fall through to the town windows under the same number; 6 to 9 are the
    // dungeons. The menu code below splits the pins at the same place.
    switch (index) {
    case 6:
        return dungeon1map;
    case 7:
        return dungeon2map;
    case 8:
        return dungeon3map;
    case 9:
        return dungeon4map;
    default:
        return townWindow(index);
    }
}

// Both ends count, so the sensitive area is 18 pixels wide and 25 high, in the pin's own
// coordinates.
bool onPin(QPoint p)
{
    return p.x() >= 6 && p.x() <= 23 && p.y() >= 0 && p.y() <= 24;
}

} // namespace

void TForm1::buildMarkers()
{
    for (int i = 0; i < 10; ++i) {
        const MarkerPlace& place = MarkerPlaces[i];
        const QString kind = place.town ? QStringLiteral("town") : QStringLiteral("dungeon");
        auto* label =
            new MarkerLabel(QStringLiteral(":/assets/markers/%1.png").arg(QLatin1String(place.label)),
                            QLatin1String(place.labelText), Karte);
        label->setObjectName(QLatin1String(place.label));
        label->move(place.labelPosition);
        label->hide();
        markerLabels[i] = label;

        auto* pin = new MarkerPin(QStringLiteral(":/assets/markers/pin-%1.png").arg(kind), Karte);
        pin->setObjectName(QLatin1String(place.marker));
        pin->setAccessibleName(QLatin1String(place.labelText));
        pin->move(place.position);
        pin->hide();
        markers[i] = pin;
        // The index is captured by value because the loop variable is gone by the time the signals
        // fire.
        connect(pin, &MarkerPin::mouseMoved, this, [this, i](QPoint p) { markerMouseMove(i, p); });
        connect(pin, &MarkerPin::clicked, this, [this, i] { markerClick(i); });
    }
    // Labels lie above every pin.
    for (MarkerLabel* label : markerLabels)
        label->raise();
}

void TForm1::hideMarkerLabels()
{
    for (MarkerLabel* label : markerLabels)
        if (label) label->hide();
}

void TForm1::markerMouseMove(int index, QPoint position)
{
    // The hand cursor set here doubles as state: markerClick reads it to tell whether the pointer
    // was last on the drawn pin.
    if (onPin(position)) {
        markers[index]->setCursor(Qt::PointingHandCursor);
        markerLabels[index]->show();
    } else {
        markers[index]->unsetCursor();
        markerLabels[index]->hide();
    }
}

void TForm1::markerClick(int index)
{
    MarkerPin* pin = markers[index];
    // A widget without a cursor of its own reports its parent's, so the attribute is tested as
    // well as the shape.
    if (!pin->testAttribute(Qt::WA_SetCursor) || pin->cursor().shape() != Qt::PointingHandCursor) return;
    // With the hand gone, a further click does nothing until a mouse move over the pin sets it
    // again.
    pin->unsetCursor();
    markerLabels[index]->hide();
    AreaMapWindow* target = placeWindow(index);
    if (target) target->Show();
    // The other places' windows are closed after the target is shown, so at most the clicked place
    // stays open; null windows are skipped.
    for (int i = 0; i < 10; ++i)
        if (i != index && placeWindow(i)) placeWindow(i)->Close();
    menuemap1->setChecked(true);
}

void TForm1::menuePlaceClick(int index)
{
    const bool town = index < 6;
    QAction* item = markerItems[index];
    QAction* showAll = town ? menueallestaedte : menuealledungeons;
    QToolButton* button = town ? schnellleiste->stadt : schnellleiste->dungeon;
    // The check mark holds the state before the click. Hiding one pin also clears the group's
    // button and its show-all entry, since the group is no longer complete.
    if (item->isChecked()) {
        button->setChecked(false);
        showAll->setChecked(false);
        item->setChecked(false);
        markers[index]->hide();
        return;
    }
    setScrollV(MarkerPlaces[index].scrollV);
    setScrollH(MarkerPlaces[index].scrollH);
    markers[index]->show();
    // This must come before the loop below, which counts this item too: with 6, 7 and 8 checked,
    // choosing 9 completes the dungeons.
    item->setChecked(true);
    const int first = town ? 0 : 6;
    const int last = town ? 6 : 10;
    bool all = true;
    for (int i = first; i < last; ++i)
        all = all && markerItems[i]->isChecked();
    if (all) {
        button->setChecked(true);
        showAll->setChecked(true);
    }
}

void TForm1::menueallestaedteClick()
{
    // A partly shown group has this entry unchecked, so the first click shows the remaining towns
    // and the next hides all six.
    const bool shown = !menueallestaedte->isChecked();
    schnellleiste->stadt->setChecked(shown);
    for (int i = 0; i < 6; ++i) {
        markers[i]->setVisible(shown);
        markerItems[i]->setChecked(shown);
    }
    menueallestaedte->setChecked(shown);
}

void TForm1::menuealledungeonsClick()
{
    const bool shown = !menuealledungeons->isChecked();
    schnellleiste->dungeon->setChecked(shown);
    for (int i = 6; i < 10; ++i) {
        markers[i]->setVisible(shown);
        markerItems[i]->setChecked(shown);
    }
    menuealledungeons->setChecked(shown);
}
