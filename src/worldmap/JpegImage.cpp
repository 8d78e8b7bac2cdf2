#include "JpegImage.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QResource>
#include <QtConcurrent/QtConcurrentRun>

#include <turbojpeg.h>

#include <sys/mman.h>

namespace zor {

namespace {
constexpr qint64 MaxPixels = 16 * 1024 * 1024; // far above any picture of the program

struct Decompressor {
    tjhandle handle = tjInitDecompress();
    ~Decompressor()
    {
        if (handle) tjDestroy(handle);
    }
};

struct Header {
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
};

// Reads and checks the picture's header; returns why it is refused, or an
// empty text.
QString readHeader(const Decompressor& d, const QByteArray& data, const QString& name, QSize expected,
                   Header& header)
{
    if (data.isEmpty()) return QStringLiteral("The picture \"%1\" is empty.").arg(name);
    if (!d.handle)
        return QStringLiteral("The picture \"%1\" cannot be decoded: %2")
            .arg(name, QString::fromLocal8Bit(tjGetErrorStr2(nullptr)));
    if (tjDecompressHeader3(d.handle, reinterpret_cast<const unsigned char*>(data.constData()),
                            static_cast<unsigned long>(data.size()), &header.width, &header.height,
                            &header.subsampling, &header.colorspace) != 0)
        return QStringLiteral("The picture \"%1\" is not a readable JPEG picture: %2")
            .arg(name, QString::fromLocal8Bit(tjGetErrorStr2(d.handle)));
    if (header.width < 1 || header.height < 1 || qint64(header.width) * header.height > MaxPixels)
        return QStringLiteral("The picture \"%1\" claims an impossible size of %2 x %3 pixels.")
            .arg(name)
            .arg(header.width)
            .arg(header.height);
    if (expected.isValid() && QSize(header.width, header.height) != expected)
        return QStringLiteral("The picture \"%1\" is %2 x %3 pixels, but %4 x %5 pixels are needed.")
            .arg(name)
            .arg(header.width)
            .arg(header.height)
            .arg(expected.width())
            .arg(expected.height());
    return QString();
}

QString damaged(const QString& name, const QString& why)
{
    return QStringLiteral("The picture \"%1\" is damaged: %2").arg(name, why);
}

// QImage::Format_RGB32 holds 0xffRRGGBB words: B, G, R, X in memory on
// little-endian machines.
constexpr int Rgb32Format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;
// libjpeg-turbo's default decode; a warning (a damaged picture) stops it, and
// a progressive picture may not hold an absurd number of scans.
constexpr int DecodeFlags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;

// CMYK pictures store their inks inverted or not, as the program that wrote
// them chose; Qt's reader knows the conventions.
DecodedPicture readCmyk(const QByteArray& data, const QString& name, QSize size)
{
    DecodedPicture result;
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, "jpeg");
    reader.setScaledSize(size);
    const QImage image = reader.read();
    if (image.isNull())
        result.error = damaged(name, reader.errorString());
    else
        result.image = image.convertToFormat(QImage::Format_RGB32);
    return result;
}

// A picture's pixels. A large picture's come in pages of 2 MB where the
// system offers them (Linux), which it hands out at a fraction of the cost
// of as many small pages: the world map's 9.8 MB cost a few thousand page
// faults in small pages and five in large ones. A map tile's (256 KB) are
// mapped on their own too, so a tile the cache drops gives its memory back
// to the system at once instead of leaving a hole in the heap.
QImage newPicture(int width, int height)
{
    constexpr size_t Large = size_t(2) << 20;
    constexpr size_t Mapped = size_t(128) << 10;
    constexpr size_t Page = 4096;
    const size_t bytesPerLine = size_t(width) * 4;
    const size_t size = bytesPerLine * size_t(height);
    if (size < Mapped) return QImage(width, height, QImage::Format_RGB32);
    // Whole large pages, and room to start on a large page's boundary.
    const size_t mappedSize =
        size < Large ? (size + Page - 1) & ~(Page - 1) : ((size + Large - 1) & ~(Large - 1)) + Large;
    void* mapped = mmap(nullptr, mappedSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return QImage(width, height, QImage::Format_RGB32);
    auto* start = static_cast<uchar*>(mapped);
    if (size >= Large) {
        start = reinterpret_cast<uchar*>((reinterpret_cast<uintptr_t>(mapped) + Large - 1) & ~(Large - 1));
#ifdef MADV_HUGEPAGE
        madvise(start, mappedSize - Large, MADV_HUGEPAGE);
#endif
    }
    struct Mapping {
        void* at;
        size_t size;
    };
    return QImage(
        start, width, height, qsizetype(bytesPerLine), QImage::Format_RGB32,
        [](void* info) {
            auto* mapping = static_cast<Mapping*>(info);
            munmap(mapping->at, mapping->size);
            delete mapping;
        },
        new Mapping{mapped, mappedSize});
}

} // namespace

DecodedPicture decodeJpeg(const QByteArray& data, const QString& name, QSize expected, int shrink)
{
    DecodedPicture result;
    Decompressor d;
    Header header;
    result.error = readHeader(d, data, name, expected, header);
    if (!result.error.isEmpty()) return result;
    if (shrink != 2 && shrink != 4 && shrink != 8) shrink = 1;
    const tjscalingfactor fraction{1, shrink};
    const int width = TJSCALED(header.width, fraction);
    const int height = TJSCALED(header.height, fraction);
    if (header.colorspace == TJCS_CMYK || header.colorspace == TJCS_YCCK)
        return readCmyk(data, name, QSize(width, height));
    QImage image = newPicture(width, height);
    if (image.isNull()) {
        result.error = QStringLiteral("There is not enough memory to show the picture \"%1\".").arg(name);
        return result;
    }
    if (tjDecompress2(d.handle, reinterpret_cast<const unsigned char*>(data.constData()),
                      static_cast<unsigned long>(data.size()), image.bits(), width,
                      static_cast<int>(image.bytesPerLine()), height, Rgb32Format, DecodeFlags) != 0) {
        result.error = damaged(name, QString::fromLocal8Bit(tjGetErrorStr2(d.handle)));
        return result;
    }
    result.image = std::move(image);
    return result;
}

namespace {

// The picture's bytes: a compiled-in picture straight from the program's own
// memory, with no copy, or the file's contents. Null with `error` set when
// the file cannot be read.
QByteArray readPicture(const QString& path, QString& error)
{
    if (path.startsWith(QLatin1Char(':'))) {
        const QResource resource(path);
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression &&
            resource.size() > 0)
            return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                           static_cast<qsizetype>(resource.size()));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("The picture \"%1\" cannot be read: %2").arg(path, file.errorString());
        return QByteArray();
    }
    QByteArray data = file.readAll();
    // An empty file reads as a null array: the decoder names it empty.
    return data.isNull() ? QByteArray("") : data;
}

} // namespace

DecodedPicture loadJpeg(const QString& path, QSize expected, int shrink)
{
    DecodedPicture result;
    const QByteArray data = readPicture(path, result.error);
    if (data.isNull()) return result;
    return decodeJpeg(data, path, expected, shrink);
}

QFuture<DecodedPicture> startDecoding(const QString& path, QSize expected, int shrink)
{
    return QtConcurrent::run([=] { return loadJpeg(path, expected, shrink); });
}

QString highResolutionPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash) dot = path.size();
    return path.left(dot) + QLatin1String("@2x") + path.mid(dot);
}

} // namespace zor
