// The start-up baseline: the smallest Qt program that opens one window showing
// the world map, decoded the same way as the program decodes it (on first
// paint, by libjpeg-turbo). ZOR-World's start is measured against this.

#include "worldmap/JpegImage.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

class MapView : public QWidget {
public:
    MapView()
    {
        setWindowTitle(QStringLiteral("baseline"));
        setFixedSize(1016, 573);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!m_decoded) {
            m_decoded = true;
            m_map = zor::loadJpeg(QStringLiteral(":/assets/world.jpg"), QSize(1280, 1908)).image;
        }
        QPainter painter(this);
        if (m_map.isNull())
            painter.fillRect(event->rect(), Qt::darkGray);
        else
            painter.drawImage(event->rect(), m_map, event->rect());
    }

private:
    QImage m_map;
    bool m_decoded = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    MapView view;
    view.show();
    return app.exec();
}
