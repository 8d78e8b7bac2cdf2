#pragma once

#include <QFuture>
#include <QImage>
#include <QSize>
#include <QString>

namespace zor {

struct DecodedPicture {
    QImage image;  // RGB32; null when decoding failed
    QString error; // why decoding failed, naming the picture
    bool ok() const { return !image.isNull(); }
};

// Decodes a JPEG picture with libjpeg-turbo, in its default smooth colour
// conversion. The header is checked before any pixel memory is taken: the
// size must be at least 1 x 1, no larger than a sane limit, and equal to
// `expected` when that is given. `name` is used in the error text so the user
// knows which picture is broken. `shrink` (1, 2, 4 or 8) has libjpeg-turbo
// decode the picture at that fraction of its size, which costs less than
// decoding it whole and scaling it down; `expected` is still the full size.
// CMYK pictures (print software writes them) go through Qt's image reader.
DecodedPicture decodeJpeg(const QByteArray& data, const QString& name, QSize expected = QSize(),
                          int shrink = 1);

// Reads the file (or Qt resource) at `path` and decodes it as above.
DecodedPicture loadJpeg(const QString& path, QSize expected = QSize(), int shrink = 1);

// Starts loading the picture at `path` as loadJpeg() does, on Qt's thread
// pool, so the decode runs while the caller builds its windows. Dropping the
// future never waits: a decode nobody wants any more finishes on its own.
QFuture<DecodedPicture> startDecoding(const QString& path, QSize expected = QSize(), int shrink = 1);

// The picture of twice the size that may lie beside `path`, named as Qt names
// such pictures: "world.jpg" -> "world@2x.jpg".
QString highResolutionPath(const QString& path);

} // namespace zor
