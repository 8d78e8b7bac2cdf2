#pragma once

// The world map viewport of the main window, as far as the dots must know it:
// a view at (H, V) shows about 567 x 484 map pixels (the 583 x 500 box less its
// scroll bars), with V and H clamped to the scroll range.

#include <QRect>

#include <algorithm>

namespace art {

constexpr int ViewWidth = 567;
constexpr int ViewHeight = 484;
constexpr int ScrollWidth = 1280;
constexpr int ScrollHeight = 1908;
constexpr int ViewMargin = 6; // kept clear at each edge, for frames and rounding

inline int clampViewV(int v)
{
    return std::clamp(v, 0, ScrollHeight - ViewHeight);
}

inline int clampViewH(int h)
{
    return std::clamp(h, 0, ScrollWidth - ViewWidth);
}

// The map pixels surely visible at a view, margins taken off.
inline QRect safeView(int v, int h)
{
    return QRect(clampViewH(h) + ViewMargin, clampViewV(v) + ViewMargin, ViewWidth - 2 * ViewMargin,
                 ViewHeight - 2 * ViewMargin);
}

// A dot box (x1, y1)-(x2, y2), right and bottom edges excluded, lies in the view.
inline bool dotInView(int x1, int y1, int x2, int y2, int v, int h)
{
    const QRect s = safeView(v, h);
    return x1 >= s.left() && y1 >= s.top() && x2 <= s.left() + s.width() && y2 <= s.top() + s.height();
}

} // namespace art
