// The grid readout in the status bar's first panel.

#include "shell/TForm1.h"

#include "worldmap/GridReadout.h"
#include "worldmap/MapLayers.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

namespace {
const QString OffMap = QStringLiteral("     -/-");     // five blanks: over the window itself
const QString BottomStrip = QStringLiteral("    -/-"); // four blanks: the map's strip without grid
} // namespace

void TForm1::updateGridReadout(QPoint position)
{
    StatusPanel0->setText(zor::gridReadoutText(position.x(), position.y()));
    hideMarkerLabels();
    spawn->unsetCursor();
}

void TForm1::KarteMouseMove(QPoint)
{
    StatusPanel0->setText(BottomStrip);
}

void TForm1::FormMouseMove()
{
    if (StatusPanel0->text() != OffMap) StatusPanel0->setText(OffMap);
    unsetCursor();
}

void TForm1::schnellleisteMouseMove()
{
    unsetCursor();
}

void TForm1::mouseMoveEvent(QMouseEvent* event)
{
    ZorWindow::mouseMoveEvent(event);
    FormMouseMove();
}
