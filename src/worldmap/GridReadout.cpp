/*
 * Turns map coordinates into grid cell names by looking each axis up in its own table of
 * boundaries. Both texts are built from these lookups: a miss stays visible as "-" in the readout,
 * but empties the cell text.
 */
#include "GridReadout.h"

namespace zor {

const int GridRowStarts[26] = {0,   68,  136,  203,  271,  340,  408,  476,  544,  612,  680,  748,  816,
                               884, 951, 1020, 1088, 1156, 1224, 1292, 1360, 1428, 1495, 1564, 1632, 1700};
const int GridColumnStarts[20] = {0,   69,  139, 206, 274, 341,  409,  477,  545,  613,
                                  681, 749, 819, 886, 953, 1022, 1089, 1157, 1225, 1280};

QString gridRowAt(int y)
{
    // A boundary belongs to the cell it starts: y 67 is row A, 68 is row B, and 1700 is outside.
    for (int row = 0; row < 25; ++row)
        if (y >= GridRowStarts[row] && y < GridRowStarts[row + 1]) return QString(QChar('A' + row));
    return QStringLiteral("-");
}

QString gridColumnAt(int x)
{
    for (int column = 0; column < 19; ++column)
        if (x >= GridColumnStarts[column] && x < GridColumnStarts[column + 1])
            return QString::number(column + 1);
    return QStringLiteral("-");
}

QString gridReadoutText(int x, int y)
{
    return QStringLiteral("    ") + gridRowAt(y) + QLatin1Char('/') + gridColumnAt(x);
}

// Position (300, 300) falls in 271 to 339 and 274 to 340, which gives "E/5".
QString gridCellText(int x, int y)
{
    const QString row = gridRowAt(y);
    const QString column = gridColumnAt(x);
    if (row == QLatin1String("-") || column == QLatin1String("-")) return {};
    return row + QLatin1Char('/') + column;
}

} // namespace zor
