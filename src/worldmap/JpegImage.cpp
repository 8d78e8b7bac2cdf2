#include "JpegImage.h"

#include <QFile>
#include <QPainter>
#include <QResource>

#include <turbojpeg.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <new>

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

QString damaged(const QString& name, const Decompressor& d)
{
    return QStringLiteral("The picture \"%1\" is damaged: %2")
        .arg(name, QString::fromLocal8Bit(tjGetErrorStr2(d.handle)));
}

// QImage::Format_RGB32 holds 0xffRRGGBB words: B, G, R, X in memory on
// little-endian machines.
constexpr int Rgb32Format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;
constexpr int DecodeFlags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS | TJFLAG_ACCURATEDCT;

} // namespace

DecodedPicture decodeJpeg(const QByteArray& data, const QString& name, QSize expected, int shrink)
{
    DecodedPicture result;
    Decompressor d;
    Header header;
    result.error = readHeader(d, data, name, expected, header);
    if (!result.error.isEmpty()) return result;
    auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const auto size = static_cast<unsigned long>(data.size());
    int width = header.width, height = header.height;
    if (shrink != 2 && shrink != 4 && shrink != 8) shrink = 1;
    const tjscalingfactor fraction{1, shrink};
    width = TJSCALED(width, fraction);
    height = TJSCALED(height, fraction);
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        result.error = QStringLiteral("There is not enough memory to show the picture \"%1\".").arg(name);
        return result;
    }
    // CMYK pictures (print software writes them) are decoded as CMYK and
    // turned into RGB below.
    const bool cmyk = header.colorspace == TJCS_CMYK || header.colorspace == TJCS_YCCK;
    const int format = cmyk ? TJPF_CMYK : Rgb32Format;
    if (tjDecompress2(d.handle, bytes, size, image.bits(), width, static_cast<int>(image.bytesPerLine()),
                      height, format, DecodeFlags) != 0) {
        result.error = damaged(name, d);
        return result;
    }
    if (cmyk) {
        // Such pictures store their inks inverted (the Adobe convention), so
        // each colour is the stored value scaled by the stored black.
        for (int y = 0; y < height; ++y) {
            uchar* line = image.scanLine(y);
            for (int x = 0; x < width; ++x) {
                const uchar* p = line + 4 * x;
                const int k = p[3];
                const QRgb rgb = qRgb(p[0] * k / 255, p[1] * k / 255, p[2] * k / 255);
                reinterpret_cast<QRgb*>(line)[x] = rgb;
            }
        }
    }
    result.image = std::move(image);
    return result;
}

namespace {

// Memory for a picture's planes. The decoder writes it once, whole; a large
// picture's memory comes in pages of 2 MB where the system offers them
// (Linux), which it hands out at a fraction of the cost of as many small
// pages: the world map's 3.7 MB cost 11 ms in 900 small pages and well under
// one in two large ones.
class PlaneMemory {
public:
    PlaneMemory() = default;
    PlaneMemory(const PlaneMemory&) = delete;
    PlaneMemory& operator=(const PlaneMemory&) = delete;
    ~PlaneMemory()
    {
        if (m_mapped) munmap(m_mapped, m_mappedSize);
    }
    // False when the memory cannot be had.
    bool allocate(size_t size)
    {
        constexpr size_t Large = size_t(2) << 20;
        if (size >= Large) {
            // Whole large pages, and room to start on a large page's boundary.
            const size_t whole = (size + Large - 1) & ~(Large - 1);
            const size_t mappedSize = whole + Large;
            void* mapped =
                mmap(nullptr, mappedSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (mapped != MAP_FAILED) {
                m_mapped = mapped;
                m_mappedSize = mappedSize;
                const auto at = reinterpret_cast<uintptr_t>(mapped);
                m_bytes = reinterpret_cast<uchar*>((at + Large - 1) & ~uintptr_t(Large - 1));
#ifdef MADV_HUGEPAGE
                madvise(m_bytes, whole, MADV_HUGEPAGE);
#endif
                return true;
            }
        }
        m_owned.reset(new (std::nothrow) uchar[size]);
        m_bytes = m_owned.get();
        return m_bytes != nullptr;
    }
    uchar* bytes() const
    {
        return m_bytes;
    }

private:
    uchar* m_bytes = nullptr;
    std::unique_ptr<uchar[]> m_owned;
    void* m_mapped = nullptr;
    size_t m_mappedSize = 0;
};

} // namespace

struct PlanarPicture::Data {
    PlaneMemory bytes;
    qsizetype byteCount = 0;
    std::array<const uchar*, 3> planes{};
    std::array<int, 3> strides{};
    int subsampling = TJSAMP_444;
    QImage pixels; // a picture without planes (CMYK)
    // Used by the thread that draws the picture.
    Decompressor converter;
    QImage strip;

    // The pixels one colour sample covers, across and down.
    int across() const { return tjMCUWidth[subsampling] / 8; }
    int down() const { return tjMCUHeight[subsampling] / 8; }
    // `area` grown to start on a colour sample, where a conversion starts.
    QRect startingOnSample(QRect area) const
    {
        area.setTopLeft(QPoint(area.left() - area.left() % across(), area.top() - area.top() % down()));
        return area;
    }
};

// Builds planar pictures; the one friend of PlanarPicture's data.
struct PlanarDecode {
    static DecodedPlanes decode(const QByteArray& data, const QString& name, QSize expected);
};

qint64 PlanarPicture::byteCount() const
{
    if (!m_data) return 0;
    return m_data->byteCount + m_data->pixels.sizeInBytes() + m_data->strip.sizeInBytes();
}

namespace {

// Rows turned into pixels at a time when a picture is drawn: a strip of a
// wide picture stays far below a megabyte and is reused.
constexpr int StripRows = 64;

// libjpeg-turbo's colour conversion, for small areas: its tables and
// arithmetic (16 fraction bits), so every pixel comes out exactly as its own
// conversion makes it. A call of that conversion costs a few microseconds
// before its first pixel, more than a small area takes here; a spawn click
// repaints dozens of small areas of the map.
struct ColourTables {
    std::array<int, 256> redFromCr{}, blueFromCb{}, greenFromCr{}, greenFromCb{};
    ColourTables()
    {
        constexpr int Bits = 16;
        constexpr qint64 Half = qint64(1) << (Bits - 1);
        auto fixed = [](double x) { return qint64(x * (qint64(1) << Bits) + 0.5); };
        for (int i = 0; i < 256; ++i) {
            const qint64 x = i - 128;
            redFromCr[i] = int((fixed(1.40200) * x + Half) >> Bits);
            blueFromCb[i] = int((fixed(1.77200) * x + Half) >> Bits);
            greenFromCr[i] = int(-fixed(0.71414) * x);
            greenFromCb[i] = int(-fixed(0.34414) * x + Half);
        }
    }
};

inline uint clampByte(int v)
{
    return uint(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Areas of up to this many pixels are turned into pixels here.
constexpr qsizetype SmallArea = 16384;

} // namespace

bool PlanarPicture::convert(int left, int top, int width, int rows, uchar* target, qsizetype pitch) const
{
    Data& d = *m_data;
    const int across = d.across();
    const int down = d.down();
    if (qsizetype(width) * rows <= SmallArea) {
        static const ColourTables tables;
        for (int y = 0; y < rows; ++y) {
            const uchar* bright = d.planes[0] + qsizetype(top + y) * d.strides[0] + left;
            auto* line = reinterpret_cast<QRgb*>(target + qsizetype(y) * pitch);
            if (!d.planes[1]) { // grey
                for (int x = 0; x < width; ++x)
                    line[x] = qRgb(bright[x], bright[x], bright[x]);
                continue;
            }
            const qsizetype row = qsizetype((top + y) / down);
            const uchar* cb = d.planes[1] + row * d.strides[1];
            const uchar* cr = d.planes[2] + row * d.strides[2];
            for (int x = 0; x < width; ++x) {
                const int c = (left + x) / across;
                const int luma = bright[x];
                const int b = cb[c], r = cr[c];
                line[x] = qRgb(clampByte(luma + tables.redFromCr[r]),
                               clampByte(luma + ((tables.greenFromCb[b] + tables.greenFromCr[r]) >> 16)),
                               clampByte(luma + tables.blueFromCb[b]));
            }
        }
        return true;
    }
    if (!d.converter.handle) return false;
    std::array<const unsigned char*, 3> from{};
    from[0] = d.planes[0] + qsizetype(top) * d.strides[0] + left;
    for (int i = 1; i < 3; ++i)
        if (d.planes[i]) from[i] = d.planes[i] + qsizetype(top / down) * d.strides[i] + left / across;
    return tjDecodeYUVPlanes(d.converter.handle, from.data(), d.strides.data(), d.subsampling, target, width,
                             int(pitch), rows, Rgb32Format, 0) == 0;
}

QImage PlanarPicture::toImage(const QRect& area) const
{
    const QRect part = area & QRect(QPoint(), m_size);
    if (!m_data || part.isEmpty()) return QImage();
    if (!m_data->pixels.isNull()) return m_data->pixels.copy(part);
    const QRect converted = m_data->startingOnSample(part);
    QImage image(converted.size(), QImage::Format_RGB32);
    if (image.isNull() || !convert(converted.left(), converted.top(), converted.width(), converted.height(),
                                   image.bits(), image.bytesPerLine()))
        return QImage();
    if (converted == part) return image;
    return image.copy(part.translated(-converted.topLeft()));
}

void PlanarPicture::draw(QPainter& painter, const QRect& area) const
{
    const QRect part = area & QRect(QPoint(), m_size);
    if (!m_data || part.isEmpty()) return;
    Data& d = *m_data;
    if (!d.pixels.isNull()) {
        painter.drawImage(part.topLeft(), d.pixels, part);
        return;
    }
    const QRect converted = d.startingOnSample(part);
    const int left = converted.left();
    const int width = converted.width();
    if (d.strip.width() < width)
        d.strip = QImage(qMax(width, qMin(m_size.width(), 2 * width)), StripRows, QImage::Format_RGB32);
    for (int top = converted.top(); top <= part.bottom(); top += StripRows) {
        const int rows = qMin(StripRows, part.bottom() + 1 - top);
        const int first = qMax(top, part.top());
        const QRect target(part.left(), first, part.width(), top + rows - first);
        if (d.strip.isNull() || !convert(left, top, width, rows, d.strip.bits(), d.strip.bytesPerLine())) {
            painter.fillRect(target, QColor(0x40, 0x40, 0x40));
            continue;
        }
        painter.drawImage(target.topLeft(), d.strip, target.translated(-left, -top));
    }
}

void PlanarPicture::draw(QPainter& painter, const QRectF& target, const QRectF& source) const
{
    if (!m_data || target.isEmpty() || source.isEmpty()) return;
    Data& d = *m_data;
    if (!d.pixels.isNull()) {
        painter.drawImage(target, d.pixels, source);
        return;
    }
    const QRect bounds(QPoint(), m_size);
    // Each band of the target is drawn from a strip of the picture with a
    // margin on every side, placed as the whole picture would be and clipped
    // to the band: a smoothed pixel at a band's edge sees the neighbours it
    // has in the whole picture. (A drawing of part of an image sees none
    // beyond that part, so its edges would show.)
    constexpr int Margin = 2;
    const double columnsPerColumn = source.width() / target.width();
    const double rowsPerRow = source.height() / target.height();
    const double bandHeight = qMax(1.0, std::floor((StripRows - 2 * Margin - 2 * d.down() - 2) / rowsPerRow));
    for (double y = 0; y < target.height(); y += bandHeight) {
        const QRectF band(target.left(), target.top() + y, target.width(),
                          qMin(bandHeight, target.height() - y));
        const QRectF from(source.left(), source.top() + y * rowsPerRow, source.width(),
                          band.height() * rowsPerRow);
        const QPoint topLeft(int(std::floor(from.left())) - Margin, int(std::floor(from.top())) - Margin);
        const QPoint bottomRight(int(std::ceil(from.right())) + Margin - 1,
                                 int(std::ceil(from.bottom())) + Margin - 1);
        const QRect clipped = QRect(topLeft, bottomRight) & bounds;
        if (clipped.isEmpty()) continue;
        const QRect part = d.startingOnSample(clipped);
        if (d.strip.width() < part.width() || d.strip.height() < part.height())
            d.strip = QImage(qMax(part.width(), d.strip.width()),
                             std::max({part.height(), d.strip.height(), StripRows}), QImage::Format_RGB32);
        if (d.strip.isNull() || !convert(part.left(), part.top(), part.width(), part.height(), d.strip.bits(),
                                         d.strip.bytesPerLine())) {
            painter.fillRect(band, QColor(0x40, 0x40, 0x40));
            continue;
        }
        // A view of the strip as large as the part: a smoothed pixel at the
        // picture's edge sees no pixels beyond it.
        const QImage view(d.strip.constBits(), part.width(), part.height(), d.strip.bytesPerLine(),
                          QImage::Format_RGB32);
        const QRectF placed(target.left() + (part.left() - source.left()) / columnsPerColumn,
                            target.top() + (part.top() - source.top()) / rowsPerRow,
                            part.width() / columnsPerColumn, part.height() / rowsPerRow);
        painter.save();
        painter.setClipRect(band, Qt::IntersectClip);
        painter.drawImage(placed, view, QRectF(view.rect()));
        painter.restore();
    }
}

DecodedPlanes PlanarDecode::decode(const QByteArray& data, const QString& name, QSize expected)
{
    DecodedPlanes result;
    Decompressor d;
    Header header;
    result.error = readHeader(d, data, name, expected, header);
    if (!result.error.isEmpty()) return result;
    auto kept = std::make_shared<PlanarPicture::Data>();
    if (header.colorspace != TJCS_YCbCr && header.colorspace != TJCS_GRAY) {
        // CMYK and RGB pictures have no brightness and colour planes.
        DecodedPicture pixels = decodeJpeg(data, name, expected);
        if (!pixels.ok()) {
            result.error = pixels.error;
            return result;
        }
        kept->pixels = std::move(pixels.image);
    } else {
        const int count = header.subsampling == TJSAMP_GRAY ? 1 : 3;
        std::array<qsizetype, 3> sizes{};
        qsizetype total = 0;
        for (int i = 0; i < count; ++i) {
            sizes[i] = qsizetype(tjPlaneSizeYUV(i, header.width, 0, header.height, header.subsampling));
            kept->strides[i] = tjPlaneWidth(i, header.width, header.subsampling);
            if (sizes[i] <= 0 || kept->strides[i] <= 0) {
                result.error = damaged(name, d);
                return result;
            }
            total += sizes[i];
        }
        if (!kept->bytes.allocate(size_t(total))) {
            result.error = QStringLiteral("There is not enough memory to show the picture \"%1\".").arg(name);
            return result;
        }
        kept->byteCount = total;
        std::array<unsigned char*, 3> planes{};
        unsigned char* next = kept->bytes.bytes();
        for (int i = 0; i < count; ++i) {
            planes[i] = next;
            next += sizes[i];
        }
        if (tjDecompressToYUVPlanes(d.handle, reinterpret_cast<const unsigned char*>(data.constData()),
                                    static_cast<unsigned long>(data.size()), planes.data(), header.width,
                                    kept->strides.data(), header.height, DecodeFlags) != 0) {
            result.error = damaged(name, d);
            return result;
        }
        for (int i = 0; i < count; ++i)
            kept->planes[i] = planes[i];
        kept->subsampling = header.subsampling;
    }
    result.picture.m_data = std::move(kept);
    result.picture.m_size = QSize(header.width, header.height);
    return result;
}

DecodedPlanes decodeJpegPlanes(const QByteArray& data, const QString& name, QSize expected)
{
    return PlanarDecode::decode(data, name, expected);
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

template <typename Decoded, typename Decode> Decoded loadNow(const QString& path, Decode decode)
{
    Decoded result;
    const QByteArray data = readPicture(path, result.error);
    if (data.isNull()) return result;
    return decode(data);
}

DecodedPicture loadPixels(const QString& path, QSize expected, int shrink)
{
    return loadNow<DecodedPicture>(
        path, [&](const QByteArray& data) { return decodeJpeg(data, path, expected, shrink); });
}

DecodedPlanes loadPlanes(const QString& path, QSize expected)
{
    return loadNow<DecodedPlanes>(
        path, [&](const QByteArray& data) { return decodeJpegPlanes(data, path, expected); });
}

// Lowers the calling thread's priority.
void lowerThreadPriority()
{
    // Linux: a thread of nice 10 gets about a tenth of a processor that other
    // threads want, and all of one nobody wants; elsewhere, or when refused,
    // it keeps its priority.
#ifdef SYS_gettid
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
#endif
}

} // namespace

std::future<DecodedPlanes> startDecodingPlanes(const QString& path, QSize expected, DecodePriority priority)
{
    return std::async(std::launch::async, [=] {
        if (priority == DecodePriority::Low) lowerThreadPriority();
        return loadPlanes(path, expected);
    });
}

QString highResolutionPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash) dot = path.size();
    return path.left(dot) + QLatin1String("@2x") + path.mid(dot);
}

DecodedPicture loadJpeg(const QString& path, QSize expected, int shrink)
{
    return loadPixels(path, expected, shrink);
}

DecodedPlanes loadJpegPlanes(const QString& path, QSize expected)
{
    return loadPlanes(path, expected);
}

} // namespace zor
