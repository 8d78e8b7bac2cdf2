// Writes content/npc.ini from the NPC roles and the town and world layouts,
// after checking every place.

#include "NpcPlaces.h"

#include <QTextStream>

#include <cstdlib>
#include <map>

namespace art {

// Turns the role list into checked dot positions and saves them as content/npc.ini. placeAllNpcs
// groups the NPCs by town, has each group placed, and fills a table indexed by NPC number. runNpcs
// then tests each dot against its map and against the other dots there, and builds the text only
// after that, so a failed check saves nothing. A town failure returns false, but a world failure
// still returns true and shows only in *worldPlaced, so callers must look at both.
bool placeAllNpcs(const QDir& root, std::vector<NpcRole>& npcs, std::vector<QPoint>& at, bool* worldPlaced,
                  QString* error)
{
    npcs = readNpcRoles(root.filePath(QStringLiteral("content/npc-roles.txt")), error);
    if (npcs.empty()) return false;
    std::map<QString, std::vector<NpcRole>> byTown;
    std::vector<NpcRole> outside;
    for (const NpcRole& npc : npcs) {
        const QString town = townOfNpc(npc.n);
        if (town.isEmpty())
            outside.push_back(npc);
        else
            byTown[town].push_back(npc);
    }
    // Numbers start at 1, so slot 0 stays unused and 188 NPCs need 189 slots. Outside NPCs keep
    // (-100, -100) when the world placement fails.
    at.assign(npcs.size() + 1, QPoint(-100, -100));
    for (const auto& [town, list] : byTown) {
        const std::vector<QPoint> boxes = placeTownNpcs(areaMap(town), list, error);
        // placeTownNpcs signals failure with an empty vector; no list in byTown is empty, so the
        // size test catches it.
        if (boxes.size() != list.size()) return false;
        for (std::size_t i = 0; i < list.size(); ++i)
            at[std::size_t(list[i].n)] = boxes[i];
    }
    const std::vector<QPoint> world = placeWorldNpcs(outside, error);
    *worldPlaced = world.size() == outside.size();
    if (*worldPlaced)
        for (std::size_t i = 0; i < outside.size(); ++i)
            at[std::size_t(outside[i].n)] = world[i];
    return true;
}

namespace {

bool runNpcs(const Context& ctx)
{
    QTextStream err(stderr);
    QString error;
    std::vector<NpcRole> npcs;
    std::vector<QPoint> at;
    bool worldPlaced = false;
    if (!placeAllNpcs(ctx.root, npcs, at, &worldPlaced, &error)) {
        err << "npcs: " << error << "\n";
        return false;
    }
    if (!worldPlaced) {
        err << "npcs: " << error << "\n";
        return false;
    }

    // every dot on walkable ground of its map, inside the picture, and visible
    for (const NpcRole& npc : npcs) {
        const QPoint p = at[std::size_t(npc.n)];
        const QString town = townOfNpc(npc.n);
        bool ok;
        if (town.isEmpty()) {
            // The dot is 5 pixels wide and high, so the largest corner that passes is (1275,
            // 1695).
            ok = worldNpcVisible(p.x(), p.y()) && p.x() >= 0 && p.y() >= 0 && p.x() + 5 <= 1280 &&
                 p.y() + 5 <= 1700;
        } else {
            const AreaMap& a = areaMap(town);
            ok = p.x() >= 0 && p.y() >= 0 && p.x() + 5 <= a.width() && p.y() + 5 <= a.height() &&
                 a.boxWalkable(p.x(), p.y(), 5, 5, 0);
        }
        if (!ok) {
            err << "npcs: NPC " << npc.n << " at " << p.x() << "," << p.y() << " is not on open ground\n";
            return false;
        }
    }

    // no two dots on one map cover each other
    for (const NpcRole& a : npcs)
        for (const NpcRole& b : npcs) {
            // Takes each pair once, lower number first. Outside NPCs share the empty town name and
            // so are compared with each other.
            if (b.n <= a.n || townOfNpc(a.n) != townOfNpc(b.n)) continue;
            const QPoint pa = at[std::size_t(a.n)], pb = at[std::size_t(b.n)];
            // Corners 5 apart on both axes are refused although the boxes only touch; 6 apart on
            // one axis leaves a free pixel between them.
            if (std::abs(pa.x() - pb.x()) < 6 && std::abs(pa.y() - pb.y()) < 6) {
                err << "npcs: NPC " << a.n << " and NPC " << b.n << " stand on the same spot\n";
                return false;
            }
        }

    QByteArray ini;
    for (const NpcRole& npc : npcs) {
        const QPoint p = at[std::size_t(npc.n)];
        if (npc.n > 1) ini += "\r\n";
        ini += QStringLiteral("[npc%1]\r\nname=%2\r\nx=%3\r\ny=%4\r\n")
                   .arg(npc.n)
                   .arg(npc.name)
                   .arg(p.x())
                   .arg(p.y())
                   .toLatin1();
    }
    // The cast matters where char is signed: byte 233 would read as -23 and slip under the limit.
    for (char c : ini)
        if (static_cast<unsigned char>(c) > 126) {
            err << "npcs: a name is not plain ASCII\n";
            return false;
        }
    return saveText(ini, ctx.root.filePath(QStringLiteral("content/npc.ini")));
}

} // namespace

ART_GENERATOR("npcs", 30, runNpcs);

} // namespace art
