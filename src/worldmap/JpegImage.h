#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <future>
#include <memory>

class QPainter;

namespace zor {

struct DecodedPicture {
    QImage image;  // RGB32; null when decoding failed
    QString error; // why decoding failed, naming the picture
    bool ok() const { return !image.isNull(); }
};

// Decodes a JPEG picture with libjpeg-turbo. The header is checked before any
// pixel memory is taken: the size must be at least 1 x 1, no larger than a
// sane limit, and equal to `expected` when that is given. `name` is used in the
// error text so the user knows which picture is broken. `shrink` (1, 2, 4 or
// 8) has libjpeg-turbo decode the picture at that fraction of its size, which
// costs less than decoding it whole and scaling it down; `expected` is still
// the full size.
DecodedPicture decodeJpeg(const QByteArray& data, const QString& name, QSize expected = QSize(),
                          int shrink = 1);

// A decoded picture kept as the JPEG's own planes: brightness at full size and
// the two colour planes at the picture's sampling, usually a quarter of the
// pixels each. That is three eighths of the memory of its RGB32 pixels; any
// part of it turns into pixels when it is drawn, far faster than it can be
// put on the screen. Both colour planes are widened to full size by repeating
// their samples. CMYK pictures have no such planes: they are kept as pixels.
class PlanarPicture {
public:
    bool isNull() const { return !m_data; }
    QSize size() const { return m_size; }
    // The memory the picture holds, in bytes.
    qint64 byteCount() const;

    // The pixels of `area` (clipped to the picture) as RGB32.
    QImage toImage(const QRect& area) const;
    QImage toImage() const { return toImage(QRect(QPoint(), m_size)); }
    // Draws `area` of the picture at the same place on the painter.
    void draw(QPainter& painter, const QRect& area) const;
    // Draws `source` of the picture into `target`, larger or smaller, as
    // QPainter::drawImage() does with the painter's hints; only the rows
    // drawn turn into pixels, a strip at a time.
    void draw(QPainter& painter, const QRectF& target, const QRectF& source) const;

private:
    friend struct PlanarDecode;
    // Turns rows [top, top + rows) and columns [left, left + width) into
    // pixels at `target`, `pitch` bytes a line; `left` and `top` lie on the
    // colour planes' sample grid.
    bool convert(int left, int top, int width, int rows, uchar* target, qsizetype pitch) const;
    struct Data;
    std::shared_ptr<Data> m_data;
    QSize m_size;
};

struct DecodedPlanes {
    PlanarPicture picture; // null when decoding failed
    QString error;         // why decoding failed, naming the picture
    bool ok() const { return !picture.isNull(); }
};

// Decodes as decodeJpeg() does, with the same checks and messages, into planes.
DecodedPlanes decodeJpegPlanes(const QByteArray& data, const QString& name, QSize expected = QSize());

// Reads the file (or Qt resource) at `path` and decodes it as above.
DecodedPicture loadJpeg(const QString& path, QSize expected = QSize(), int shrink = 1);
// The same into planes.
DecodedPlanes loadJpegPlanes(const QString& path, QSize expected = QSize());

// How a decode in a thread of its own shares the processors: as any thread,
// or mostly with time no other thread wants, so it hardly slows what the
// player waits for.
enum class DecodePriority { Normal, Low };

// Starts loading the picture at `path` as loadJpegPlanes() does, in a thread
// of its own, so the decode runs while the caller builds its windows; the
// future holds the result. A future that is never asked for its result waits
// for the decode when it goes.
std::future<DecodedPlanes> startDecodingPlanes(const QString& path, QSize expected = QSize(),
                                               DecodePriority priority = DecodePriority::Normal);

// The picture of twice the size that may lie beside `path`, named as Qt names
// such pictures: "world.jpg" -> "world@2x.jpg".
QString highResolutionPath(const QString& path);

} // namespace zor
