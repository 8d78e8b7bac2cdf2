/*
 * Supplies what the picture generators share: their registry, repeatable random numbers, noise,
 * colour arithmetic and file writers. Registrar objects fill the registry during static
 * initialisation. Noise is built in layers: a hash gives each grid point a value, valueNoise
 * blends the four around a position, and fbm sums several scales of that. JPEG data is compressed
 * in memory and handed to saveText, which leaves an identical file untouched, while savePng writes
 * on every call.
 */
#include "Art.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <turbojpeg.h>

namespace art {

std::vector<Generator>& generators()
{
    // A static local exists as soon as the first Registrar asks for it, whatever order the source
    // files are initialised in.
    static std::vector<Generator> all;
    return all;
}

Registrar::Registrar(const char* name, int order, GeneratorFn fn)
{
    generators().push_back({QString::fromLatin1(name), order, std::move(fn)});
}

std::uint64_t Rng::next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uniform()
{
    // Keeps the top 53 bits, which a double holds exactly, and divides by 2^53, so the result
    // stays below 1.
    return double(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::uniform(double lo, double hi)
{
    return lo + (hi - lo) * uniform();
}

// Needs lo <= hi; with hi == lo - 1 the modulo would be by zero.
int Rng::range(int lo, int hi)
{
    return lo + int(next() % std::uint64_t(hi - lo + 1));
}

namespace {
double lattice(int x, int y, std::uint32_t seed)
{
    // Unsigned arithmetic wraps, so negative coordinates hash as well as positive ones.
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return double(h & 0xffffff) / double(0xffffff);
}
double smooth(double t)
{
    return t * t * (3.0 - 2.0 * t);
}
} // namespace

double valueNoise(double x, double y, std::uint32_t seed)
{
    // Floor rather than truncation keeps the fraction in [0, 1) below zero: -0.3 lies in cell -1
    // at 0.7.
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const double fx = smooth(x - x0);
    const double fy = smooth(y - y0);
    const double a = lattice(x0, y0, seed), b = lattice(x0 + 1, y0, seed);
    const double c = lattice(x0, y0 + 1, seed), d = lattice(x0 + 1, y0 + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

double fbm(double x, double y, std::uint32_t seed, int octaves, double lacunarity, double gain)
{
    double sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * valueNoise(x, y, seed + std::uint32_t(i) * 1013u);
        norm += amp;
        amp *= gain;
        x *= lacunarity;
        y *= lacunarity;
    }
    // Dividing by the summed amplitudes keeps the result in [0, 1]. At least one octave is needed,
    // or this is 0 / 0.
    return sum / norm;
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    // Values of t outside [0, 1] give one of the end colours. Alpha is not carried over, so the
    // result is opaque.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QColor shade(const QColor& c, double factor)
{
    return QColor::fromRgbF(float(std::clamp(c.redF() * factor, 0.0, 1.0)),
                            float(std::clamp(c.greenF() * factor, 0.0, 1.0)),
                            float(std::clamp(c.blueF() * factor, 0.0, 1.0)));
}

bool saveJpeg(const QImage& image, const QString& path, int quality)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    tjhandle handle = tjInitCompress();
    if (!handle) return false;
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // The row length is passed because QImage pads rows to four bytes. With out null, the library
    // allocates the buffer, hence tjFree below.
    const int rc = tjCompress2(handle, rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(),
                               TJPF_RGB, &out, &size, TJSAMP_420, quality, TJFLAG_ACCURATEDCT);
    bool ok = rc == 0;
    if (ok) ok = saveText(QByteArray(reinterpret_cast<const char*>(out), qsizetype(size)), path);
    tjFree(out);
    tjDestroy(handle);
    return ok;
}

bool savePng(const QImage& image, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path, "png");
    // For PNG, Qt's quality 0 is zlib's strongest compression (the pictures
    // stay lossless).
    writer.setQuality(0);
    return writer.write(image);
}

bool saveText(const QByteArray& text, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == text) return true;
    existing.close();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(text) == text.size();
}

} // namespace art
