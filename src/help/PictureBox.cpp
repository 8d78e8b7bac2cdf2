#include "PictureBox.h"

#include "worldmap/JpegImage.h"

#include <QPainter>

PictureBox::PictureBox(const QString& resource, QSize size, QWidget* parent)
    : QFrame(parent)
    , m_resource(resource)
{
    setFixedSize(size);
}

const QImage& PictureBox::picture()
{
    if (!m_tried) {
        m_tried = true;
        if (m_resource.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)) {
            zor::DecodedPicture decoded = zor::loadJpeg(m_resource, size());
            m_picture = std::move(decoded.image);
        } else {
            QImage image(m_resource);
            if (image.size() == size()) m_picture = std::move(image);
        }
        // Without its picture the box shows a plain frame instead.
        if (m_picture.isNull()) setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    }
    return m_picture;
}

void PictureBox::showEvent(QShowEvent* event)
{
    picture();
    QFrame::showEvent(event);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    const QImage& image = picture();
    if (image.isNull()) {
        QFrame::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}
