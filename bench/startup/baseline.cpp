// The start-up baseline: the smallest Qt program that opens one window showing
// the world map, decoded on first paint by libjpeg-turbo in its default mode
// into a QImage allocated the usual way, as any program would. It does not
// use ZOR-World's own decode path: a memory trick there would make the
// yardstick faster along with the program. ZOR-World's start is measured
// against this.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWidget>

#include <turbojpeg.h>

namespace {

QImage decodeJpeg(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    tjhandle decoder = tjInitDecompress();
    if (!decoder) return {};
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const auto size = static_cast<unsigned long>(data.size());
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    QImage image;
    if (tjDecompressHeader3(decoder, bytes, size, &width, &height, &subsampling, &colorspace) == 0) {
        image = QImage(width, height, QImage::Format_RGB32);
        const int format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;
        if (tjDecompress2(decoder, bytes, size, image.bits(), width, static_cast<int>(image.bytesPerLine()),
                          height, format, 0) != 0)
            image = QImage();
    }
    tjDestroy(decoder);
    return image;
}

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
            m_map = decodeJpeg(QStringLiteral(":/assets/world.jpg"));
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
