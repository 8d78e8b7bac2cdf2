#include "AreaMapWindow.h"

#include "AreaMapEvents.h"
#include "MapSwitcher.h"
#include "worldmap/MapLayers.h"
#include "worldmap/SpawnOverlay.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>

AreaMapWindow::AreaMapWindow(const Layout& layout)
    : ZorWindow(Frame::Tool)
    , m_layout(layout)
{
    setObjectName(QLatin1String(layout.objectName));
    setWindowTitle(layout.caption);
    setClientSize(layout.clientSize.width(), layout.clientSize.height());

    switcher = new MapSwitcher(client());
    switcher->move(0, 0);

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
    titleLabel = new QLabel(layout.title, client());
    titleLabel->setObjectName(QLatin1String(layout.titleName));
    titleLabel->setTextFormat(Qt::PlainText);
    QPalette palette = titleLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    titleLabel->setPalette(palette);
    placeTitle(QRect(0, 24, layout.pictureSize.width(), top - 24), false);
}

void AreaMapWindow::placeTitle(const QRect& box, bool wrap)
{
    // "MS Sans Serif" is the face the layouts ask for. Where it is missing a
    // face of similar width stands in; should the stand-in still be too wide
    // for the box, the text gets smaller rather than cut off.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    const QString text = titleLabel->text();
    for (int pixels = TitlePixelSize; pixels > TitlePixelSize / 2; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        if (!wrap) {
            if (metrics.horizontalAdvance(text) <= box.width()) break;
            continue;
        }
        const QRect needed = metrics.boundingRect(QRect(0, 0, box.width(), 4 * box.height()),
                                                  Qt::TextWordWrap | Qt::AlignHCenter, text);
        if (needed.width() <= box.width() && needed.height() <= box.height()) break;
    }
    titleLabel->setFont(font);
    titleLabel->setWordWrap(wrap);
    // One line sits in the middle of its box, whatever the face's leading.
    titleLabel->setAlignment(Qt::AlignHCenter | (wrap ? Qt::AlignTop : Qt::AlignVCenter));
    titleLabel->setGeometry(box);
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

void AreaMapWindow::handleShow()
{
    clearOverlays();
    switcher->resetTexts();
}

void AreaMapWindow::handleClose()
{
    // Also a hidden window's close puts the item right.
    AreaMapEvents::instance().reportVisibilityChange();
}

void AreaMapWindow::showEvent(QShowEvent* event)
{
    ZorWindow::showEvent(event);
    AreaMapEvents::instance().reportVisibilityChange();
}

void AreaMapWindow::hideEvent(QHideEvent* event)
{
    ZorWindow::hideEvent(event);
    AreaMapEvents::instance().reportVisibilityChange();
}
