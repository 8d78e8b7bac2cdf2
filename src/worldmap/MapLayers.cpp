#include "MapLayers.h"

#include "JpegImage.h"
#include "SpawnOverlay.h"
#include "common/Prompts.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

PictureLayer::PictureLayer(const QString& resource, QSize size, QWidget* parent)
    : QWidget(parent)
    , m_resource(resource)
{
    setFixedSize(size);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const QImage& PictureLayer::picture()
{
    if (!m_tried) {
        m_tried = true;
        zor::DecodedPicture decoded = zor::loadJpeg(m_resource, size());
        m_picture = std::move(decoded.image);
        m_error = decoded.error;
        if (!m_error.isEmpty()) {
            // Not from inside a paint event: the message box runs its own loop.
            QMetaObject::invokeMethod(
                this, [this] { prompts().showError(window(), QStringLiteral("Attention - Error"), m_error); },
                Qt::QueuedConnection);
        }
    }
    return m_picture;
}

void PictureLayer::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage& image = picture();
    if (image.isNull()) {
        painter.fillRect(event->rect(), QColor(0x40, 0x40, 0x40));
        return;
    }
    painter.drawImage(event->rect(), image, event->rect());
}

OverlayLayer::OverlayLayer(SpawnOverlay* overlay, QWidget* parent)
    : QWidget(parent)
    , m_overlay(overlay)
{
    setFixedSize(overlay->size());
    setAttribute(Qt::WA_NoSystemBackground);
    connect(overlay, &SpawnOverlay::changed, this, [this](const QRect& area) { update(area); });
}

void OverlayLayer::paintEvent(QPaintEvent* event)
{
    if (m_overlay->isEmpty()) return;
    QPainter painter(this);
    m_overlay->drawOn(painter, event->rect());
}

void PictureLayer::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->position().toPoint(), event->buttons());
}

void OverlayLayer::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->position().toPoint(), event->button());
}

void OverlayLayer::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseReleased(event->position().toPoint(), event->button());
}

void OverlayLayer::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->position().toPoint(), event->buttons());
}
