// zor-art SOURCE_DIR preview: the area pictures with the NPC and spawn dots
// painted on top as the program paints them, for a look at the layouts.
// Written to $ZOR_ART_PREVIEW (default: a folder in the temporary directory).

#include "Areas.h"
#include "NpcPlaces.h"
#include "SpawnDots.h"

#include <QPainter>
#include <QTextStream>

#include <map>

namespace art {

namespace {

// The half-pixel inset puts the middle of the one-pixel black outline on pixel centres, so the
// ring stays inside the box. A 5 x 5 box at x = 10 has its outline run from 10.5 to 14.5 and
// covers pixels 10 to 14.
void dot(QPainter& p, const QRect& box, QColor fill)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
}

// Works only when the generator is asked for by name; in other runs it returns true at once, which
// counts as success. Messages go to stderr, and a spawn table that cannot be built is reported
// there while the remaining pictures are still written.
bool runPreview(const Context& ctx)
{
    if (ctx.only != QLatin1String("preview")) return true; // a tool for people, not part of the build
    const QString dirName =
        qEnvironmentVariable("ZOR_ART_PREVIEW", QDir::temp().filePath(QStringLiteral("zor-art-preview")));
    QDir dir(dirName);
    dir.mkpath(QStringLiteral("."));
    QTextStream err(stderr);
    // Two copies of each area picture, keyed by area. The NPC copy is taken before a dot is
    // painted, and QImage detaches on painting, so spawn dots and NPC dots do not mix.
    std::map<QString, QImage> spawnPics, npcPics;
    for (const QString& key : areaKeys()) {
        spawnPics[key] = areaMap(key).image.convertToFormat(QImage::Format_RGB32);
        npcPics[key] = spawnPics[key];
    }
    std::vector<std::vector<SpawnBoxOut>> rows;
    QString error;
    if (buildSpawnRows(rows, &error)) {
        QImage world(ctx.root.filePath(QStringLiteral("assets/world.jpg")));
        world = world.convertToFormat(QImage::Format_RGB32);
        for (const SpawnRowShape& s : spawnShapes()) {
            if (s.target == QLatin1String("world")) {
                QPainter p(&world);
                // Steps the hue by 47 degrees a row so that neighbouring rows stand apart: row 7
                // gets 329, row 8 gets 376 - 360 = 16.
                const QColor c = QColor::fromHsv((s.row * 47) % 360, 230, 255);
                // The right and bottom edges of a box are excluded, while a QRect made from two
                // points includes both, hence the - 1: 712 to 717 becomes pixels 712 to 716.
                for (const SpawnBoxOut& b : rows[std::size_t(s.row - 1)])
                    dot(p, QRect(QPoint(b.x1, b.y1), QPoint(b.x2 - 1, b.y2 - 1)), c);
                continue;
            }
            const QColor c = QColor::fromHsv((s.row * 47) % 360, 230, 255);
            for (const SpawnBoxOut& b : rows[std::size_t(s.row - 1)]) {
                // The dots of one row can lie on several floors, so the picture is looked up for
                // each dot, and the painter ends before the next one opens.
                QPainter p(&spawnPics[spawnAreaKey(s.target, b.level)]);
                p.setRenderHint(QPainter::Antialiasing, false);
                dot(p, QRect(QPoint(b.x1, b.y1), QPoint(b.x2 - 1, b.y2 - 1)), c);
            }
        }
        std::vector<NpcRole> people;
        std::vector<QPoint> where;
        bool placed = false;
        if (placeAllNpcs(ctx.root, people, where, &placed, &error) && placed) {
            QPainter p(&world);
            for (const NpcRole& npc : people)
                if (townOfNpc(npc.n).isEmpty()) {
                    p.setPen(QPen(Qt::white, 2));
                    p.setBrush(Qt::NoBrush);
                    p.drawEllipse(QRectF(where[std::size_t(npc.n)], QSizeF(5, 5)).adjusted(-3, -3, 3, 3));
                    // The vector is indexed by the NPC's number, not by its position in the list.
                    dot(p, QRect(where[std::size_t(npc.n)], QSize(5, 5)), Qt::red);
                }
        }
        savePng(world, dir.filePath(QStringLiteral("world-spawn.png")));
    } else {
        err << "preview: " << error << "\n";
    }
    std::vector<NpcRole> npcs;
    std::vector<QPoint> at;
    bool worldPlaced = false;
    if (placeAllNpcs(ctx.root, npcs, at, &worldPlaced, &error)) {
        for (const NpcRole& npc : npcs) {
            const QString town = townOfNpc(npc.n);
            // An NPC without a town belongs to the world picture above.
            if (town.isEmpty()) continue;
            QPainter p(&npcPics[town]);
            dot(p, QRect(at[std::size_t(npc.n)], QSize(5, 5)), Qt::red);
            err << npc.n << " " << npc.name << " (" << npc.role << ") " << town << " "
                << at[std::size_t(npc.n)].x() << "," << at[std::size_t(npc.n)].y() << "\n";
        }
    }
    for (const QString& key : areaKeys()) {
        // A slash would be read as a subfolder, so dungeon3/4 is saved as dungeon3-4-spawn.png.
        QString name = key;
        name.replace(QLatin1Char('/'), QLatin1Char('-'));
        if (key.startsWith(QLatin1String("stadt")))
            savePng(npcPics[key], dir.filePath(name + QStringLiteral("-npc.png")));
        else
            savePng(spawnPics[key], dir.filePath(name + QStringLiteral("-spawn.png")));
    }
    err << "preview: written to " << dir.absolutePath() << "\n";
    return true;
}

} // namespace

ART_GENERATOR("preview", 90, runPreview);

} // namespace art
