// The 24 area pictures and their walkable ground.

#include "Areas.h"

#include <QTextStream>

#include <algorithm>
#include <map>

namespace art {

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

QString doubleSizePath(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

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
    return key.startsWith(QLatin1String("dungeon3/")) ? QSize(380, 380) : QSize(300, 300);
}

// The walkable ground of an area as a black and white PNG (white = walkable):
// the spawn table test reads these to check every dot.
QImage walkMask(const AreaMap& a)
{
    QImage m(a.mat.size(), QImage::Format_Mono);
    m.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    m.fill(0);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            m.setPixel(x, y, a.walkable(x, y) ? 1 : 0);
    return m;
}

bool runAreas(const Context& ctx)
{
    QTextStream err(stderr);
    // the stairs down from a level stand where the stairs up of the next level are
    for (const auto& [dungeon, levels] : {std::pair<QString, int>{QStringLiteral("dungeon3"), 9},
                                          std::pair<QString, int>{QStringLiteral("dungeon4"), 6}}) {
        for (int k = 1; k < levels; ++k) {
            const AreaMap& upper = areaMap(QStringLiteral("%1/%2").arg(dungeon).arg(k));
            const AreaMap& lower = areaMap(QStringLiteral("%1/%2").arg(dungeon).arg(k + 1));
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
        if (a.image.size() != expectedSize(key) || a.mat.size() != expectedSize(key) ||
            a.image2x.size() != 2 * expectedSize(key)) {
            err << "area " << key << ": picture is " << a.image.width() << "x" << a.image.height() << ", "
                << a.image2x.width() << "x" << a.image2x.height() << " at twice the size\n";
            return false;
        }
        const QString path = ctx.root.filePath(QStringLiteral("assets/") + areaAssetPath(key));
        if (!saveJpeg(a.image, path) || !saveJpeg(a.image2x, doubleSizePath(path))) return false;
        QString maskName = key;
        maskName.replace(QLatin1Char('/'), QLatin1Char('-'));
        if (!savePng(walkMask(a), ctx.root.filePath(QStringLiteral("content/walkable/%1.png").arg(maskName))))
            return false;
    }
    return true;
}

} // namespace

ART_GENERATOR("areas", 20, runAreas);

} // namespace art
