// The painted tab indexes.
#include "server/layout/TabOrderPaint.h"

#include "platform/vb/Math.h"

#include <algorithm>
#include <string>

namespace server::layout {

namespace {
constexpr double TwipsPerPixel = 15;
constexpr gfx::Color Red = gfx::RGB(255, 0, 0);
constexpr gfx::Color White = gfx::RGB(255, 255, 255);
constexpr gfx::Color Black = gfx::RGB(0, 0, 0);
constexpr gfx::Color Yellow = gfx::RGB(255, 255, 0);

std::string NumberText(int32_t tabIndex)
{
    return " " + std::to_string(tabIndex) + " ";
}

gfx::Rect TextExtent(gfx::Painter& painter, std::string_view text)
{
    gfx::Rect r {0, 0, 1000, 100};
    painter.DrawText(r, text, gfx::DT_CALCRECT | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
    return r;
}
} // namespace

gfx::Rect TabNumberPatch(gfx::Point corner, gfx::Point clientOrigin, int width, int height)
{
    // Left of the control's top-left corner, so that the first letters of a label or a frame's
    // caption (the access key the user looks for) stay in view; above the corner for a control
    // at the form's left edge; on the corner itself only where the form leaves no room outside.
    gfx::Rect left {corner.x - width, corner.y, corner.x, corner.y + height};
    if (left.left >= clientOrigin.x)
        return left;
    gfx::Rect above {corner.x, corner.y - height, corner.x + width, corner.y};
    if (above.top >= clientOrigin.y)
        return above;
    return gfx::Rect::FromSize(corner.x, corner.y, width, height);
}

void DrawTabNumbers(gfx::Painter& painter, gfx::Point clientOrigin, int32_t start,
    std::span<const int32_t> tabord, std::span<const int32_t> lft, std::span<const int32_t> tp)
{
    painter.SetFont(gfx::FontSpec {"Small Fonts", 6.75});
    painter.SetBkMode(gfx::BkMode::Transparent);
    // Every patch is as wide as the widest number of the form: a number painted over a longer
    // one leaves nothing of it, and none is wider than it needs to be on a crowded form.
    int32_t highest = 0;
    for (int32_t t : tabord)
        highest = std::max(highest, t);
    gfx::Rect widest = TextExtent(painter, NumberText(highest));
    for (size_t i = 0; i < tabord.size(); ++i) {
        int32_t t = tabord[i];
        if (t < 0)
            continue;
        double left = i < lft.size() ? lft[i] : 0;
        double top = i < tp.size() ? tp[i] : 0;
        gfx::Point corner {clientOrigin.x + static_cast<int>(vb::RoundHalfEven(left / TwipsPerPixel)),
            clientOrigin.y + static_cast<int>(vb::RoundHalfEven(top / TwipsPerPixel))};
        gfx::Rect patch = TabNumberPatch(corner, clientOrigin, widest.Width(), widest.Height());
        bool passed = t < start;
        painter.FillRect(patch, passed ? Red : Yellow);
        painter.SetTextColor(passed ? White : Black);
        std::string text = NumberText(t);
        // The number keeps to the patch's side nearest the control.
        int x = patch.right == corner.x ? patch.right - TextExtent(painter, text).Width() : patch.left;
        painter.TextOut({x, patch.top}, text);
    }
}

} // namespace server::layout
