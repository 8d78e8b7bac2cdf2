// The hand-placed geography of the world map. Places agree with the marker
// pins of the main window: a pin at marker position P points at P + (15, 24).

#include "WorldModel.h"

namespace art::world {

namespace {

QPolygonF polygon(std::initializer_list<QPointF> points)
{
    return QPolygonF(QList<QPointF>(points));
}

Geography build()
{
    Geography g;
    // The continent, clockwise from the north-west. Points beyond the map's
    // edges keep the land running off the picture there.
    g.continent = polygon({
        {-60, 72},    {60, 60},     {140, 44},    {230, 52},    {330, 38},    {420, 58},    {520, 44},
        {610, 62},    {700, 42},    {800, 54},    {900, 40},    {990, 62},    {1060, 92},   {1118, 146},
        {1160, 222},  {1196, 300},  {1182, 400},  {1212, 480},  {1228, 580},  {1198, 660},  {1214, 760},
        {1242, 850},  {1220, 950},  {1196, 1026}, {1224, 1120}, {1238, 1220}, {1210, 1320}, {1230, 1420},
        {1248, 1520}, {1224, 1600}, {1190, 1660}, {1120, 1696}, {1020, 1706}, {940, 1740},  {850, 1740},
        {760, 1758},  {660, 1734},  {560, 1754},  {460, 1738},  {360, 1748},  {260, 1724},  {170, 1704},
        {92, 1664},   {44, 1592},   {32, 1502},   {62, 1432},   {120, 1392},  {170, 1332},  {200, 1262},
        {182, 1182},  {132, 1110},  {72, 1060},   {22, 1022},   {-60, 1000},
    });
    // E-Mok Island in the southern sea, and a few rocks beside it.
    g.islands.push_back(polygon({{1036, 1836},
                                 {1058, 1812},
                                 {1100, 1800},
                                 {1146, 1804},
                                 {1182, 1816},
                                 {1206, 1840},
                                 {1196, 1866},
                                 {1156, 1882},
                                 {1102, 1886},
                                 {1060, 1876},
                                 {1040, 1858}}));
    g.islands.push_back(polygon({{1234, 1860}, {1248, 1852}, {1258, 1864}, {1246, 1876}, {1234, 1872}}));
    g.islands.push_back(polygon({{984, 1862}, {996, 1856}, {1004, 1866}, {992, 1874}}));

    g.volcano = {364, 172};
    g.ridges = {
        // Iron Peaks, the great range of the north-east, and its southern spur
        // that ends above Geum Oh-Mine.
        {{{630, 116}, {760, 168}, {880, 226}, {982, 300}, {1060, 382}, {1112, 470}}, 120, 1.0},
        {{{880, 230}, {902, 350}, {874, 462}, {836, 560}}, 80, 0.85},
        {{{838, 556}, {826, 604}}, 36, 0.6},
        {{{980, 120}, {1050, 190}, {1100, 280}}, 70, 0.75},
        {{{720, 80}, {820, 110}, {900, 140}}, 60, 0.7},
        {{{1030, 480}, {1090, 560}}, 50, 0.55},
        // The smoking mountain of the Ashen Wastes and its low ridges.
        {{g.volcano}, 70, 0.95},
        {{{52, 236}, {112, 300}, {148, 382}}, 40, 0.62},
        // The western range between the highlands and the gulf.
        {{{54, 618}, {104, 700}, {138, 800}, {128, 906}}, 66, 0.8},
        {{{20, 700}, {50, 780}}, 40, 0.55},
        // The eastern ranges around the Doggebi lands.
        {{{996, 820}, {1076, 898}, {1136, 1000}, {1158, 1096}}, 70, 0.85},
        {{{1128, 1286}, {1146, 1408}, {1124, 1540}}, 58, 0.75},
        // Rocky ground: the crag of Dungeon 2, the heartland hills, the moor hills.
        {{{424, 402}, {452, 412}}, 30, 0.5},
        {{{556, 770}, {640, 812}}, 50, 0.34},
        {{{470, 1650}, {600, 1690}}, 42, 0.42},
        {{{980, 1560}, {1040, 1620}}, 40, 0.4},
        // E-Mok Island's peak
        {{{1118, 1838}, {1140, 1842}}, 34, 0.6},
        // low hills: heartlands, steppe, badlands
        {{{470, 900}, {520, 940}}, 44, 0.3},
        {{{880, 1180}, {930, 1220}}, 40, 0.28},
        {{{1000, 990}, {1060, 1040}}, 46, 0.34},
        {{{960, 1250}, {1010, 1230}}, 36, 0.36},
        {{{930, 1440}, {980, 1400}}, 34, 0.34},
        {{{330, 1000}, {380, 980}}, 40, 0.28},
    };

    g.rivers = {
        // The great river from the Iron Peaks past the cargo station into the lake.
        {{{952, 468},
          {912, 560},
          {874, 640},
          {850, 720},
          {806, 800},
          {792, 880},
          {828, 958},
          {846, 1012},
          {830, 1082},
          {792, 1160},
          {772, 1250},
          {744, 1330},
          {722, 1410}},
         2.5,
         8.0},
        // The lake's outlet to the western gulf.
        {{{610, 1460}, {520, 1436}, {430, 1402}, {340, 1364}, {262, 1322}, {176, 1290}}, 6.0, 9.0},
        // The highland river.
        {{{252, 640}, {232, 760}, {204, 880}, {170, 980}, {118, 1062}}, 2.0, 6.0},
        // A short river of the east coast.
        {{{1150, 1196}, {1192, 1178}, {1250, 1166}}, 2.0, 4.5},
        // The stream from the moon pond of the Whispering Wood to the north sea.
        {{{556, 296}, {540, 200}, {522, 120}, {516, 40}}, 2.0, 4.0},
        // A brook from the eastern hills into the great river.
        {{{1012, 742}, {940, 790}, {880, 850}, {808, 880}}, 1.6, 3.0},
    };
    g.lava = {
        {{{378, 190}, {392, 250}, {412, 300}}, 3.0, 1.6},
        {{{346, 190}, {300, 230}, {268, 266}}, 2.6, 1.8},
    };

    g.lakes = {
        {{712, 1462}, 124, 62, -8}, // Dragon Lake
        {{556, 300}, 30, 20, 15},   // the moon pond
        {{182, 562}, 26, 16, -20},  // highland tarn
        {{1010, 1470}, 26, 15, 30}, // badland waterhole
    };

    g.seeds = {
        {RegionAshenWastes, {150, 160}},       {RegionAshenWastes, {330, 230}},
        {RegionAshenWastes, {80, 330}},        {RegionPriestHighlands, {220, 570}},
        {RegionPriestHighlands, {100, 720}},   {RegionPriestHighlands, {220, 900}},
        {RegionPriestHighlands, {110, 1560}},  {RegionWhisperingWood, {480, 380}},
        {RegionWhisperingWood, {590, 470}},    {RegionWhisperingWood, {420, 640}},
        {RegionIronPeaks, {860, 240}},         {RegionIronPeaks, {1060, 400}},
        {RegionIronPeaks, {700, 170}},         {RegionHeartlands, {680, 880}},
        {RegionHeartlands, {650, 1080}},       {RegionHeartlands, {470, 1040}},
        {RegionHeartlands, {330, 1150}},       {RegionHeartlands, {790, 1000}},
        {RegionGoldenSteppe, {1050, 680}},     {RegionGoldenSteppe, {980, 920}},
        {RegionGoldenSteppe, {1130, 800}},     {RegionDoggebiBadlands, {1080, 1290}},
        {RegionDoggebiBadlands, {1030, 1480}}, {RegionDoggebiBadlands, {1150, 1160}},
        {RegionDragonFen, {700, 1420}},        {RegionDragonFen, {520, 1380}},
        {RegionGhostMoor, {700, 1650}},        {RegionGhostMoor, {470, 1630}},
        {RegionGhostMoor, {900, 1660}},        {RegionGhostMoor, {300, 1620}},
    };

    g.forests = {
        // Whispering Wood
        {{480, 380}, 190, 140, 0.95},
        {{610, 470}, 110, 90, 0.9},
        {{380, 630}, 120, 80, 0.85},
        // highland pines
        {{150, 480}, 90, 120, 0.7},
        {{300, 800}, 100, 80, 0.7},
        {{60, 880}, 60, 100, 0.6},
        {{110, 1540}, 70, 80, 0.6},
        // heartland groves
        {{560, 950}, 70, 50, 0.75},
        {{920, 1150}, 60, 80, 0.7},
        {{520, 1200}, 90, 60, 0.7},
        {{380, 1060}, 80, 60, 0.6},
        // pines under the Iron Peaks
        {{1010, 560}, 100, 70, 0.7},
        {{700, 300}, 80, 60, 0.75},
        {{640, 200}, 60, 40, 0.6},
        // sparse trees of the steppe and the badlands
        {{1060, 700}, 90, 70, 0.45},
        {{1180, 1180}, 50, 90, 0.45},
        // dead woods of the moor and the wastes
        {{850, 1620}, 130, 60, 0.6},
        {{480, 1560}, 90, 50, 0.6},
        {{150, 360}, 120, 90, 0.4},
        // willows of the fen
        {{560, 1380}, 60, 40, 0.6},
        {{870, 1480}, 60, 40, 0.55},
        // E-Mok Island's jungle
        {{1120, 1846}, 80, 36, 0.9},
    };

    g.roads = {
        // City of Priest - Pub of the Giant Bird
        {{301, 496}, {360, 520}, {430, 528}, {520, 560}, {600, 574}, {674, 587}},
        // Pub - Geum Oh-Mine
        {{674, 587}, {720, 612}, {770, 626}, {818, 644}},
        // Pub - Jook-Suh Cargo Station
        {{674, 587}, {690, 690}, {724, 800}, {760, 900}, {790, 960}, {810, 1009}},
        // Cargo Station - Narootuh
        {{810, 1009}, {770, 1022}, {740, 1042}, {690, 1064}},
        // Narootuh - Temporary Fort (over the great river)
        {{690, 1064}, {712, 1140}, {760, 1196}, {820, 1240}, {860, 1300}},
        // Temporary Fort - Dungeon 1
        {{860, 1300}, {930, 1318}, {1000, 1352}, {1083, 1395}},
        // Cargo Station - Dungeon 3 (over the great river)
        {{810, 1009}, {880, 1040}, {950, 1096}, {1010, 1150}, {1067, 1191}},
        // City of Priest - Dungeon 4
        {{301, 496}, {292, 420}, {262, 330}, {246, 230}, {218, 117}},
        // branch to Dungeon 2
        {{430, 528}, {446, 488}, {463, 441}},
        // Narootuh - the west, to the gulf shore
        {{690, 1064}, {600, 1090}, {500, 1130}, {400, 1170}, {300, 1200}, {236, 1214}},
        // Temporary Fort - the moor
        {{860, 1300}, {868, 1380}, {850, 1480}, {824, 1580}, {800, 1660}},
        // Geum Oh-Mine - the steppe
        {{818, 644}, {900, 690}, {990, 740}, {1080, 790}},
    };

    g.places = {
        {"Narootuh", {690, 1064}, {690, 1066}, 25, 21, PlaceStyle::Narootuh, true},
        {"Jook-Suh Cargo Station",
         {810, 1009},
         {810, 1010},
         17,
         13,
         PlaceStyle::CargoStation,
         true,
         {790, 993, 56, 32}},
        {"Geum Oh-Mine", {818, 644}, {818, 647}, 18, 14, PlaceStyle::Mine, true, {792, 618, 52, 48}},
        {"Pub of the Giant Bird", {674, 587}, {674, 588}, 14, 11, PlaceStyle::Pub, true},
        {"Temporary Fort", {860, 1300}, {860, 1301}, 19, 19, PlaceStyle::Fort, true, {832, 1273, 56, 56}},
        {"City of Priest", {301, 496}, {301, 498}, 31, 25, PlaceStyle::PriestCity, true},
        {"Dungeon 1", {1083, 1395}, {1083, 1393}, 12, 10, PlaceStyle::Cave, false, {1066, 1375, 36, 30}},
        {"Dungeon 2", {463, 441}, {463, 440}, 12, 11, PlaceStyle::Ruin, false},
        {"Dungeon 3", {1067, 1191}, {1067, 1186}, 10, 12, PlaceStyle::Tower, false, {1057, 1157, 20, 40}},
        {"Dungeon 4", {218, 117}, {218, 114}, 22, 17, PlaceStyle::DemonBase, false, {194, 95, 48, 38}},
    };
    g.hamlets = {{560, 590}, {746, 792},  {592, 1112}, {410, 1188}, {938, 1074},
                 {952, 708}, {226, 1228}, {996, 1332}, {330, 560},  {640, 1180}};
    g.graveyard = {800, 1672};
    return g;
}

} // namespace

const Geography& geography()
{
    static const Geography g = build();
    return g;
}

} // namespace art::world
