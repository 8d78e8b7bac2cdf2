/*
 * Expands a compact text table into one shape per spawn row and supplies the boxes that are fixed,
 * the groups of rows that share their dots and the key of the area a dot lies on. Each table is
 * built on the first call and then handed out as a reference to the same constant object. The
 * tables depend on each other: fixed boxes must match the counts in the text, and rows of one
 * group need equal shapes. Rows are listed in rising order, which the copying of shared rows
 * relies on.
 */
#include "SpawnRows.h"

#include <QStringList>

namespace art {

namespace {

// rows  target  front  view V  view H  dots of each row (level:count+level:count for the multi-level
// dungeons)
const char* const kShapes = R"(
1-5 world 0 827 408 7 8 10 12 14
6-9 world 0 735 408 30 34 5 27
10-11 world 0 723 539 32 28
12-13 world 0 513 505 20 19
14 world 0 680 530 27
15-17 world 0 773 531 27 25 22
18 world 0 1060 517 13
19-20 world 0 1187 480 16 16
21 world 0 1183 417 7
22-24 world 0 1214 417 11 15 5
25-28 world 0 1252 473 7 7 10 2
29 world 0 1352 473 16
30-42 world 0 1421 473 15 19 15 11 10 5 11 12 10 11 13 3 4
43-44 world 0 1221 599 19 23
45-49 world 0 1221 674 13 11 9 8 5
50-56 world 0 1321 818 11 11 5 10 6 10 5
57-64 world 0 272 284 20 14 8 8 17 15 18 16
65-67 world 0 165 0 18 15 10
68 world 0 120 0 10
69-78 world 0 100 0 28 25 1 18 45 5 13 42 21 2
79-92 dungeon1 0 0 0 4 6 3 5 3 3 3 3 1 5 5 5 4 4
93-110 dungeon2 0 0 0 9 14 47 47 47 47 8 5 6 8 6 1 1 1 1 1 1 1
111-113 dungeon3 1 0 0 1:33+2:4 1:5+2:10 1:5+2:14+3:11
114 dungeon3 2 0 0 2:12+3:18
115-116 dungeon3 7 0 0 7:19+8:23 7:12+8:20
117 dungeon3 8 0 0 8:24
118 dungeon3 3 0 0 3:4+4:13
119-120 dungeon3 4 0 0 4:14+5:3 4:11+5:4
121-122 dungeon3 5 0 0 5:10 5:11
123-124 dungeon3 4 0 0 4:2+5:3 4:12+5:11
125 dungeon3 5 0 0 5:11+6:13
126-127 dungeon3 6 0 0 6:14 6:6+7:13
128 dungeon3 7 0 0 7:9+8:4
129 dungeon3 8 0 0 8:12+9:10
130-132 dungeon4 1 0 0 1:16+2:9 1:13+2:9 1:2+2:5+3:1
133 dungeon4 3 0 0 3:2
134 dungeon4 2 0 0 2:1
135-139 dungeon4 3 0 0 3:3+4:2+5:2+6:4 3:3+4:2+5:2+6:4 3:9 3:8 3:8
140 dungeon4 4 0 0 4:6
141-143 dungeon4 5 0 0 5:6 5:3+6:3 5:1+6:4
144-154 emokisland 0 0 0 15 15 12 31 31 6 17 13 31 29 21
155 dungeon3 9 1022 918 9:1
156 dungeon4 1 0 0 1:1+2:1+3:1+4:1+5:1+6:1
157 dungeon4 6 0 0 6:1
158-160 emokisland 0 0 0 4 1 1
161 world 0 804 543 9
162 world 0 1221 422 1
163 world 0 1221 444 1
164 world 0 1321 618 1
165-170 world 0 1321 818 2 1 1 1 1 6
)";

// Each line gives target, front floor and view once for a range of rows, followed by one count
// word per row. In the line for 6-9 the words are 30 34 5 27, so row 8 takes the third and gets 5
// dots. A line must carry a count word for every row of its range, since they are indexed
// directly.
std::vector<SpawnRowShape> parseShapes()
{
    std::vector<SpawnRowShape> out;
    // The raw string starts and ends with a line break, so empty parts have to be dropped before
    // the first word is read.
    for (const QString& line : QString::fromLatin1(kShapes).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QStringList range = w[0].split(QLatin1Char('-'));
        // A single number has no second part, so the default makes first and last equal: 14 stands
        // for 14 to 14.
        const int first = range[0].toInt(), last = range.value(1, range[0]).toInt();
        for (int r = first; r <= last; ++r) {
            SpawnRowShape s;
            s.row = r;
            s.target = w[1];
            s.front = w[2].toInt();
            s.viewV = w[3].toInt();
            s.viewH = w[4].toInt();
            // A word such as 1:33+2:4 becomes (1,33), (2,4); a plain 7 becomes (0,7), level 0
            // being the mark of a target with a single map.
            for (const QString& part : w[5 + (r - first)].split(QLatin1Char('+'))) {
                const int colon = part.indexOf(QLatin1Char(':'));
                if (colon < 0)
                    s.counts.push_back({0, part.toInt()});
                else
                    s.counts.push_back({part.left(colon).toInt(), part.mid(colon + 1).toInt()});
            }
            out.push_back(s);
        }
    }
    return out;
}

} // namespace

const std::vector<SpawnRowShape>& spawnShapes()
{
    static const std::vector<SpawnRowShape> shapes = parseShapes();
    return shapes;
}

// Each box is level, x1, y1, x2, y2. The boxes of rows 155 to 157 are tied to the maps:
// buildTowerFloor and buildBaseCave reserve floor at the same corners, for example 186,145 on
// floor 9, so both places must change together.
const std::vector<std::pair<int, std::vector<SpawnBoxOut>>>& fixedSpawnRows()
{
    static const std::vector<std::pair<int, std::vector<SpawnBoxOut>>> rows = {
        {1,
         {{0, 712, 1023, 717, 1028},
          {0, 718, 1014, 723, 1019},
          {0, 729, 1021, 734, 1026},
          {0, 698, 1015, 703, 1020},
          {0, 673, 1026, 678, 1031},
          {0, 672, 1011, 677, 1016},
          {0, 747, 1067, 752, 1072}}},
        {71, {{0, 40, 467, 45, 472}}},
        {79,
         {{0, 204, 326, 209, 331},
          {0, 191, 358, 196, 363},
          {0, 145, 300, 150, 305},
          {0, 201, 273, 206, 278}}},
        {155, {{9, 186, 145, 191, 150}}},
        {156,
         {{1, 227, 115, 232, 120},
          {2, 244, 266, 249, 271},
          {3, 77, 122, 82, 127},
          {4, 85, 145, 90, 150},
          {5, 149, 203, 154, 208},
          {6, 151, 138, 156, 143}}},
        {157, {{6, 96, 199, 101, 204}}},
    };
    return rows;
}

// The first row of a group is the source and the others copy it in buildSpawnRows, so it must be
// the lowest number of its group.
const std::vector<std::vector<int>>& identicalSpawnRows()
{
    static const std::vector<std::vector<int>> groups = {{95, 96, 97, 98}, {135, 136}, {159, 160}};
    return groups;
}

// Gives dungeon3/4 for level 4 of dungeon3, the form buildTowerFloor and buildBaseCave give their
// areas. For other targets the level is ignored and the target itself is the key.
QString spawnAreaKey(const QString& target, int level)
{
    if (target == QLatin1String("dungeon3") || target == QLatin1String("dungeon4"))
        return QStringLiteral("%1/%2").arg(target).arg(level);
    return target;
}

} // namespace art
