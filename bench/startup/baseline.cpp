// The start-up baseline: the smallest Qt program that opens one window showing
// the world map, decoded the same way as the program decodes it (on first
// paint, by libjpeg-turbo). ZOR-World's start is measured against this.

#include "worldmap/JpegImage.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QStatusBar>
#include <QVBoxLayout>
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
    // --with-text: the same map in a window with a menu bar, a line of text
    // and a status bar, what any program with text and menus pays for.
    if (app.arguments().contains(QStringLiteral("--with-text"))) {
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("baseline with text"));
        for (const char* title : {"File", "View", "Option", "Help"}) {
            QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
            menu->addAction(QStringLiteral("Item"));
        }
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QLabel(QStringLiteral("Monster or NPC: type part of a name")));
        layout->addWidget(new MapView);
        window.setCentralWidget(central);
        window.statusBar()->showMessage(QStringLiteral("Grid B/7"));
        window.show();
        return app.exec();
    }
    MapView view;
    view.show();
    return app.exec();
}
