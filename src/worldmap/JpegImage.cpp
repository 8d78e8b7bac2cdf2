#include "JpegImage.h"

#include <QFile>
#include <QResource>

#include <turbojpeg.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <future>
#include <map>
#include <mutex>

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
} // namespace

DecodedPicture decodeJpeg(const QByteArray& data, const QString& name, QSize expected, int shrink)
{
    DecodedPicture result;
    if (data.isEmpty()) {
        result.error = QStringLiteral("The picture \"%1\" is empty.").arg(name);
        return result;
    }
    Decompressor d;
    if (!d.handle) {
        result.error = QStringLiteral("The picture \"%1\" cannot be decoded: %2")
                           .arg(name, QString::fromLocal8Bit(tjGetErrorStr2(nullptr)));
        return result;
    }
    auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const auto size = static_cast<unsigned long>(data.size());
    int width = 0, height = 0, subsamp = 0, colorspace = 0;
    if (tjDecompressHeader3(d.handle, bytes, size, &width, &height, &subsamp, &colorspace) != 0) {
        result.error = QStringLiteral("The picture \"%1\" is not a readable JPEG picture: %2")
                           .arg(name, QString::fromLocal8Bit(tjGetErrorStr2(d.handle)));
        return result;
    }
    if (width < 1 || height < 1 || qint64(width) * height > MaxPixels) {
        result.error = QStringLiteral("The picture \"%1\" claims an impossible size of %2 x %3 pixels.")
                           .arg(name)
                           .arg(width)
                           .arg(height);
        return result;
    }
    if (expected.isValid() && QSize(width, height) != expected) {
        result.error = QStringLiteral("The picture \"%1\" is %2 x %3 pixels, but %4 x %5 pixels are needed.")
                           .arg(name)
                           .arg(width)
                           .arg(height)
                           .arg(expected.width())
                           .arg(expected.height());
        return result;
    }
    if (shrink != 2 && shrink != 4 && shrink != 8) shrink = 1;
    const tjscalingfactor fraction{1, shrink};
    width = TJSCALED(width, fraction);
    height = TJSCALED(height, fraction);
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        result.error = QStringLiteral("There is not enough memory to show the picture \"%1\".").arg(name);
        return result;
    }
    // QImage::Format_RGB32 holds 0xffRRGGBB words: B, G, R, X in memory on
    // little-endian machines. CMYK pictures (print software writes them) are
    // decoded as CMYK and turned into RGB below.
    const bool cmyk = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
    const int format = cmyk ? TJPF_CMYK : Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS | TJFLAG_ACCURATEDCT;
    if (tjDecompress2(d.handle, bytes, size, image.bits(), width, static_cast<int>(image.bytesPerLine()),
                      height, format, flags) != 0) {
        result.error = QStringLiteral("The picture \"%1\" is damaged: %2")
                           .arg(name, QString::fromLocal8Bit(tjGetErrorStr2(d.handle)));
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

// Decodes started by startDecoding(), by path, with the size they check.
struct StartedDecode {
    QSize expected;
    std::future<DecodedPicture> result;
};
std::mutex startedMutex;
std::map<QString, StartedDecode>& startedDecodes()
{
    static std::map<QString, StartedDecode> started;
    return started;
}

DecodedPicture loadNow(const QString& path, QSize expected, int shrink);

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

void startDecoding(const QString& path, QSize expected, DecodePriority priority)
{
    const std::lock_guard<std::mutex> lock(startedMutex);
    if (startedDecodes().count(path) != 0) return;
    startedDecodes().emplace(path, StartedDecode{expected, std::async(std::launch::async, [=] {
                                                     if (priority == DecodePriority::Low)
                                                         lowerThreadPriority();
                                                     return loadNow(path, expected, 1);
                                                 })});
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
    std::future<DecodedPicture> started;
    if (shrink == 1) {
        const std::lock_guard<std::mutex> lock(startedMutex);
        auto it = startedDecodes().find(path);
        if (it != startedDecodes().end() && it->second.expected == expected) {
            started = std::move(it->second.result);
            startedDecodes().erase(it);
        }
    }
    if (started.valid()) return started.get();
    return loadNow(path, expected, shrink);
}

namespace {

DecodedPicture loadNow(const QString& path, QSize expected, int shrink)
{
    // A compiled-in picture is decoded straight from the program's own
    // memory: no copy of the compressed data is made.
    if (path.startsWith(QLatin1Char(':'))) {
        const QResource resource(path);
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression &&
            resource.size() > 0)
            return decodeJpeg(QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                      static_cast<qsizetype>(resource.size())),
                              path, expected, shrink);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        DecodedPicture result;
        result.error = QStringLiteral("The picture \"%1\" cannot be read: %2").arg(path, file.errorString());
        return result;
    }
    return decodeJpeg(file.readAll(), path, expected, shrink);
}

} // namespace

} // namespace zor
