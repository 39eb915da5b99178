// Points, sizes and rectangles in pixels, with the window system's conventions (right and bottom
// are exclusive).
#pragma once

#include <algorithm>
#include <cstdint>

namespace gfx {

// Plain value types; the defaulted == compares every field, so two points or sizes are equal only
// when both coordinates match.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Holds edges rather than an origin and a size, so Width and Height subtract: a rect whose right
// lies left of its left has a negative width, and IsEmpty treats it, like a zero width, as empty.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static Rect FromSize(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    // Half-open test: Rect{0, 0, 10, 10} contains (9, 9) but not (10, 5) or (5, 10).
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    Rect Inflate(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
    Rect Intersect(const Rect& o) const
    {
        Rect r {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
        // Disjoint or merely touching rects give an inverted or zero-size result, and all of them
        // collapse to the all-zero Rect.
        if (r.IsEmpty())
            return {};
        return r;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A colour as 0x00BBGGRR, the way the system's COLORREF holds it.
using Color = uint32_t;
// Red takes the low byte: RGB(1, 2, 3) is 0x030201, and each Get*Value below undoes one shift.
constexpr Color RGB(uint8_t r, uint8_t g, uint8_t b) { return Color(r) | (Color(g) << 8) | (Color(b) << 16); }
constexpr uint8_t GetRValue(Color c) { return c & 0xFF; }
constexpr uint8_t GetGValue(Color c) { return (c >> 8) & 0xFF; }
constexpr uint8_t GetBValue(Color c) { return (c >> 16) & 0xFF; }

} // namespace gfx
