// The 24 area pictures and their walkable ground.

#include "Areas.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <map>

namespace art {

// A static local filled by a lambda on the first call, so the 24 keys exist once and callers may
// keep the reference. Their order is the order in which runAreas checks and writes the areas. A
// key with a slash, such as "dungeon3/4", also becomes a subfolder in areaAssetPath.
const std::vector<QString>& areaKeys()
{
    static const std::vector<QString> keys = [] {
        std::vector<QString> k;
        for (int i = 1; i <= 6; ++i)
            k.push_back(QStringLiteral("stadt%1").arg(i));
        k.push_back(QStringLiteral("dungeon1"));
        k.push_back(QStringLiteral("dungeon2"));
        k.push_back(QStringLiteral("emokisland"));
        for (int i = 1; i <= 9; ++i)
            k.push_back(QStringLiteral("dungeon3/%1").arg(i));
        for (int i = 1; i <= 6; ++i)
            k.push_back(QStringLiteral("dungeon4/%1").arg(i));
        return k;
    }();
    return keys;
}

QString areaAssetPath(const QString& key)
{
    return QStringLiteral("areas/%1.jpg").arg(key);
}

// Splits at the last dot, so dots in folder names further up do not matter. The path must have an
// extension.
QString doubleSizePath(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

// Builds an area on first request and then answers from the cache. The references stay valid while
// further areas are added, because std::map does not move its nodes; runAreas relies on this when
// it holds two levels at once. A key that is neither a town nor the island goes to buildDungeon.
const AreaMap& areaMap(const QString& key)
{
    static std::map<QString, AreaMap> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    AreaMap built;
    if (key.startsWith(QLatin1String("stadt")))
        built = buildTown(key);
    else if (key == QLatin1String("emokisland"))
        built = buildIsland();
    else
        built = buildDungeon(key);
    // Set after the builder returns, so the stored key matches the cache entry whatever the
    // builder put there.
    built.key = key;
    return cache.emplace(key, std::move(built)).first->second;
}

namespace {

QSize expectedSize(const QString& key)
{
    static const std::map<QString, QSize> sizes = {
        {"stadt1", {480, 385}},   {"stadt2", {400, 393}},   {"stadt3", {400, 462}},
        {"stadt4", {400, 400}},   {"stadt5", {400, 339}},   {"stadt6", {400, 400}},
        {"dungeon1", {380, 380}}, {"dungeon2", {380, 380}}, {"emokisland", {400, 400}}};
    auto it = sizes.find(key);
    if (it != sizes.end()) return it->second;
    // Floors under "dungeon3/" are 380 x 380; any other key not in the table, such as
    // "dungeon4/2", is expected at 300 x 300.
    return key.startsWith(QLatin1String("dungeon3/")) ? QSize(380, 380) : QSize(300, 300);
}

// The walkable ground of an area as a black and white PNG (white = walkable):
// the spawn table test reads these to check every dot.
QImage walkMask(const AreaMap& a)
{
    QImage m(a.mat.size(), QImage::Format_Mono);
    // In a one-bit image setPixel takes an index into this table rather than a colour: 0 is black,
    // 1 is white.
    m.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    m.fill(0);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            m.setPixel(x, y, a.walkable(x, y) ? 1 : 0);
    return m;
}

// The picture at twice the size, scaled down by half, keeps the tones of the
// 1x picture: the mean of each channel within `maxShift` levels and the mean
// difference of a pixel within `maxMad` levels (grain and sharper edges differ).
bool tonesAgree(const QImage& one, const QImage& two, QString* why)
{
    const double maxShift = 2.0, maxMad = 8.0;
    // RGB32 stores one QRgb per pixel, which the scan line casts below depend on.
    const QImage a = one.convertToFormat(QImage::Format_RGB32), b = two.convertToFormat(QImage::Format_RGB32);
    double shift[3] = {0, 0, 0}, mad[3] = {0, 0, 0};
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        // Row y of the small picture covers rows 2y and 2y + 1 of the large one. The large picture
        // must therefore be twice the size, which runAreas checks before calling.
        const QRgb* t0 = reinterpret_cast<const QRgb*>(b.constScanLine(2 * y));
        const QRgb* t1 = reinterpret_cast<const QRgb*>(b.constScanLine(2 * y + 1));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb q[4] = {t0[2 * x], t0[2 * x + 1], t1[2 * x], t1[2 * x + 1]};
            const int mine[3] = {qRed(s[x]), qGreen(s[x]), qBlue(s[x])};
            for (int c = 0; c < 3; ++c) {
                double half = 0;
                for (QRgb v : q)
                    half += (c == 0 ? qRed(v) : c == 1 ? qGreen(v) : qBlue(v)) / 4.0;
                // The signed sum lets errors cancel, the absolute one below does not. Differences
                // of +6 and -6 give a shift of 0 and a mean difference of 6, which passes; +3 on
                // every pixel fails on the shift alone.
                shift[c] += half - mine[c];
                mad[c] += std::abs(half - mine[c]);
            }
        }
    }
    const double n = double(a.width()) * a.height();
    for (int c = 0; c < 3; ++c) {
        if (std::abs(shift[c] / n) > maxShift || mad[c] / n > maxMad) {
            *why = QStringLiteral("channel %1 differs by %2 on average, %3 per pixel")
                       .arg(c)
                       .arg(shift[c] / n, 0, 'f', 2)
                       .arg(mad[c] / n, 0, 'f', 2);
            return false;
        }
    }
    return true;
}

// Stops at the first failure and returns false; pictures already written for earlier areas stay on
// disk. The stairs are compared before anything is saved.
bool runAreas(const Context& ctx)
{
    QTextStream err(stderr);
    // the stairs down from a level stand where the stairs up of the next level are
    for (const auto& [dungeon, levels] : {std::pair<QString, int>{QStringLiteral("dungeon3"), 9},
                                          std::pair<QString, int>{QStringLiteral("dungeon4"), 6}}) {
        for (int k = 1; k < levels; ++k) {
            const AreaMap& upper = areaMap(QStringLiteral("%1/%2").arg(dungeon).arg(k));
            const AreaMap& lower = areaMap(QStringLiteral("%1/%2").arg(dungeon).arg(k + 1));
            // One common point is enough, but it must match exactly: stairs a single pixel apart
            // do not count as shared.
            const bool shared = std::any_of(upper.stairs.begin(), upper.stairs.end(), [&](const QPoint& p) {
                return std::find(lower.stairs.begin(), lower.stairs.end(), p) != lower.stairs.end();
            });
            if (!shared) {
                err << "areas: " << dungeon << " levels " << k << " and " << k + 1 << " share no stairs\n";
                return false;
            }
        }
    }
    for (const QString& key : areaKeys()) {
        const AreaMap& a = areaMap(key);
        // Must come before tonesAgree, which reads the large picture by the size of the small one.
        // For stadt1 this demands 480 x 385 and 960 x 770.
        if (a.image.size() != expectedSize(key) || a.mat.size() != expectedSize(key) ||
            a.image2x.size() != 2 * expectedSize(key)) {
            err << "area " << key << ": picture is " << a.image.width() << "x" << a.image.height() << ", "
                << a.image2x.width() << "x" << a.image2x.height() << " at twice the size\n";
            return false;
        }
        QString why;
        if (!tonesAgree(a.image, a.image2x, &why)) {
            err << "area " << key << ": the picture at twice the size does not match the 1x picture: " << why
                << "\n";
            return false;
        }
        const QString path = ctx.root.filePath(QStringLiteral("assets/") + areaAssetPath(key));
        if (!saveJpeg(a.image, path) || !saveJpeg(a.image2x, doubleSizePath(path))) return false;
        QString maskName = key;
        // Keeps the masks in one flat folder: "dungeon3/4" is saved as dungeon3-4.png.
        maskName.replace(QLatin1Char('/'), QLatin1Char('-'));
        if (!savePng(walkMask(a), ctx.root.filePath(QStringLiteral("content/walkable/%1.png").arg(maskName))))
            return false;
    }
    return true;
}

} // namespace

// The macro pastes the function name into a variable name, so it needs a plain identifier, not a
// lambda.
ART_GENERATOR("areas", 20, runAreas);

} // namespace art
