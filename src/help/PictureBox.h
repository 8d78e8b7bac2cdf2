#pragma once

#include <QFrame>
#include <QImage>

// A fixed picture of a window layout, read from a resource the first time it
// is shown. A picture that is missing or broken leaves an empty frame: these
// pictures are decoration, and a help window must open without them.
class PictureBox : public QFrame {
    Q_OBJECT
public:
    PictureBox(const QString& resource, QSize size, QWidget* parent = nullptr);

    const QString& resource() const { return m_resource; }
    // Reads the picture now if that has not happened yet; null when it failed.
    const QImage& picture();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The picture of twice the size, for screens with more pixels per point.
    const QImage& largePicture();

    QString m_resource;
    QImage m_picture;
    bool m_tried = false;
    QImage m_large;
    bool m_largeTried = false;
};
