/*
 * Shows one fixed-size picture from a resource and reads it late: the show event or a paint calls
 * picture(), which loads once and keeps the result. On a screen with more than one pixel per
 * point, painting prefers a variant of twice the size and falls back to the normal picture. If the
 * normal picture is null, the frame is painted and the variant is not tried.
 */
#include "PictureBox.h"

#include "worldmap/JpegImage.h"

#include <QFile>
#include <QPainter>

PictureBox::PictureBox(const QString& resource, QSize size, QWidget* parent)
    : QFrame(parent)
    , m_resource(resource)
{
    setFixedSize(size);
}

namespace {

// The picture at `path` when it has exactly `size`, else null.
QImage readPicture(const QString& path, QSize size)
{
    if (path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)) return zor::loadJpeg(path, size).image;
    QImage image(path);
    // An image that fails to decode has size 0 by 0, so it ends here too.
    if (image.size() != size) return QImage();
    return image;
}

} // namespace

const QImage& PictureBox::largePicture()
{
    if (!m_largeTried) {
        // Set before the read, so a missing file is not looked for again at every paint.
        m_largeTried = true;
        const QString path = zor::highResolutionPath(m_resource);
        if (QFile::exists(path)) m_large = readPicture(path, size() * 2);
    }
    return m_large;
}

const QImage& PictureBox::picture()
{
    if (!m_tried) {
        m_tried = true;
        m_picture = readPicture(m_resource, size());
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
    const QImage& large = devicePixelRatioF() > 1.0 ? largePicture() : QImage();
    if (!large.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), large);
        return;
    }
    painter.drawImage(0, 0, image);
}
