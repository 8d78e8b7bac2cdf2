#include "AreaMapWindow.h"

#include "Tswitchframe.h"
#include "shell/Forms.h"
#include "shell/TForm1.h"
#include "worldmap/MapLayers.h"
#include "worldmap/SpawnOverlay.h"

#include <QAction>
#include <QLabel>

AreaMapWindow::AreaMapWindow(const Layout& layout)
    : ZorWindow(Frame::Tool)
    , m_layout(layout)
{
    setObjectName(QLatin1String(layout.objectName));
    setWindowTitle(layout.caption);
    setClientSize(layout.clientSize.width(), layout.clientSize.height());

    switchframe1 = new Tswitchframe(client());
    switchframe1->move(0, 0);

    const int top = layout.clientSize.height() - layout.pictureSize.height();
    for (const Level& level : layout.levels) {
        auto* picture = new PictureLayer(level.resource, layout.pictureSize, client());
        picture->setObjectName(level.pictureName);
        picture->move(0, top);
        m_pictures.push_back(picture);
    }
    for (const Level& level : layout.levels) {
        auto* overlay = new SpawnOverlay(layout.pictureSize, this);
        auto* layer = new OverlayLayer(overlay, client());
        layer->setObjectName(level.overlayName);
        layer->move(0, top);
        m_overlays.push_back(overlay);
        m_overlayLayers.push_back(layer);
    }

    // The area's name in large bold black letters, centred over the map.
    // "MS Sans Serif" is the face the layouts ask for; where it is missing the
    // nearest sans-serif face stands in.
    titleLabel = new QLabel(layout.title, client());
    titleLabel->setObjectName(QLatin1String(layout.titleName));
    titleLabel->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(32);
    titleLabel->setFont(font);
    QPalette palette = titleLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    titleLabel->setPalette(palette);
    titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    titleLabel->setGeometry(0, 24, layout.pictureSize.width(), top - 24);
}

SpawnOverlay* AreaMapWindow::overlay(int level) const
{
    return (level >= 1 && level <= levelCount()) ? m_overlays[level - 1] : nullptr;
}

OverlayLayer* AreaMapWindow::overlayLayer(int level) const
{
    return (level >= 1 && level <= levelCount()) ? m_overlayLayers[level - 1] : nullptr;
}

PictureLayer* AreaMapWindow::pictureLayer(int level) const
{
    return (level >= 1 && level <= levelCount()) ? m_pictures[level - 1] : nullptr;
}

void AreaMapWindow::clearOverlays()
{
    for (SpawnOverlay* overlay : m_overlays)
        overlay->clear();
}

void AreaMapWindow::FormShow()
{
    clearOverlays();
    switchframe1->resetTexts();
}

void AreaMapWindow::FormClose()
{
    if (Form1) Form1->menuemap1->setChecked(false);
}

#include "AreaWindows.h"

std::vector<AreaMapWindow*> allAreaWindows()
{
    return {dungeon1map, dungeon2map, dungeon3map, dungeon4map, stadt1map, stadt2map,
            stadt3map,   stadt4map,   stadt5map,   stadt6map,   emokisland};
}
