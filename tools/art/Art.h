#pragma once

// Shared pieces of the picture generator: the registry of generators, a
// deterministic random source, noise, the palette and the writers.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace art {

// Paths of simple shapes, for props and masks.
inline QPainterPath ellipsePath(QPointF c, double rx, double ry)
{
    QPainterPath p;
    p.addEllipse(c, rx, ry);
    return p;
}

inline QPainterPath circlePath(QPointF c, double r)
{
    return ellipsePath(c, r, r);
}

inline QPainterPath rectPath(const QRectF& r)
{
    QPainterPath p;
    p.addRect(r);
    return p;
}

// --- registry ----------------------------------------------------------------

struct Context {
    // The source tree: pictures go to root/assets (the desktop's icons to
    // root/packaging), data to root/content and root/src.
    QDir root;
    QString only; // when not empty, run only the generator of that name
};

using GeneratorFn = std::function<bool(const Context&)>;

// Generators register themselves at start-up (see ART_GENERATOR) and run in
// the order of their `order` value.
struct Generator {
    QString name;
    int order;
    GeneratorFn run;
};
std::vector<Generator>& generators();
struct Registrar {
    Registrar(const char* name, int order, GeneratorFn fn);
};
#define ART_GENERATOR(name, order, fn) static ::art::Registrar art_registrar_##fn(name, order, fn)

// --- randomness and noise ------------------------------------------------------

// splitmix64: small, fast and identical on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed)
        : m_state(seed)
    {}
    std::uint64_t next();
    double uniform(); // [0, 1)
    double uniform(double lo, double hi);
    int range(int lo, int hi); // [lo, hi] inclusive
    bool chance(double p) { return uniform() < p; }

private:
    std::uint64_t m_state;
};

// Value noise in [0, 1] with smooth interpolation, and fractal sums of it.
double valueNoise(double x, double y, std::uint32_t seed);
double fbm(double x, double y, std::uint32_t seed, int octaves = 5, double lacunarity = 2.0,
           double gain = 0.5);

// --- colours -------------------------------------------------------------------

QColor mix(const QColor& a, const QColor& b, double t);
QColor shade(const QColor& c, double factor); // < 1 darker, > 1 lighter

// --- writers -------------------------------------------------------------------

// Baseline JPEG through libjpeg-turbo; fixed quality and subsampling so the
// bytes depend on the pixels only.
bool saveJpeg(const QImage& image, const QString& path, int quality = 88);
bool savePng(const QImage& image, const QString& path);
// Writes text only when it differs, creating folders as needed.
bool saveText(const QByteArray& text, const QString& path);

} // namespace art
