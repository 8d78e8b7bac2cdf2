#pragma once

#include <QImage>
#include <QWidget>

class SpawnOverlay;

// The layers of a map: a picture at the bottom, then see-through layers
// (grid, spawn overlay) and markers on top, all in map coordinates. The world
// map and every area map are built from these two widgets.

// An opaque map picture, decoded from a JPEG resource the first time it is
// painted, so a window whose map is never shown never spends time or memory
// on it.
class PictureLayer : public QWidget {
    Q_OBJECT
public:
    PictureLayer(const QString& resource, QSize size, QWidget* parent = nullptr);

    const QString& resource() const { return m_resource; }
    // Decodes now if that has not happened yet; returns the picture (null on failure).
    const QImage& picture();
    // The error of the last decode, if any.
    const QString& error() const { return m_error; }

signals:
    // Pointer events in map coordinates (the layer's own coordinates).
    void mouseMoved(QPoint position, Qt::MouseButtons buttons);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString m_resource;
    QImage m_picture;
    QString m_error;
    bool m_tried = false;
};

// Shows a SpawnOverlay (white is see-through) and follows its changes.
class OverlayLayer : public QWidget {
    Q_OBJECT
public:
    OverlayLayer(SpawnOverlay* overlay, QWidget* parent = nullptr);
    SpawnOverlay* overlay() const { return m_overlay; }

signals:
    // Pointer events in the layer's own coordinates, which are map coordinates.
    void mousePressed(QPoint position, Qt::MouseButton button);
    void mouseReleased(QPoint position, Qt::MouseButton button);
    void mouseMoved(QPoint position, Qt::MouseButtons buttons);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    SpawnOverlay* m_overlay;
};
