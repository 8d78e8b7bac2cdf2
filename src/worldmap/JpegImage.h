#pragma once

#include <QImage>
#include <QString>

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

// Reads the file (or Qt resource) at `path` and decodes it as above. When
// startDecoding() was called for the same path and size, a whole-size load
// takes its result (waiting for it if need be) instead of decoding again.
DecodedPicture loadJpeg(const QString& path, QSize expected = QSize(), int shrink = 1);

// How a decode in a thread of its own shares the processors: as any thread,
// or mostly with time no other thread wants, so it hardly slows what the
// player waits for.
enum class DecodePriority { Normal, Low };

// Starts loading the picture at `path` as loadJpeg() does, in a thread of its
// own, so the decode runs while the caller builds its windows. The next
// loadJpeg() of the same path and size takes the result. Only the first call
// for a path counts while its result has not been taken.
void startDecoding(const QString& path, QSize expected = QSize(),
                   DecodePriority priority = DecodePriority::Normal);

// The picture of twice the size that may lie beside `path`, named as Qt names
// such pictures: "world.jpg" -> "world@2x.jpg".
QString highResolutionPath(const QString& path);

} // namespace zor
