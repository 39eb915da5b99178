// The painted tab indexes.
#include "server/layout/TabOrderPaint.h"

#include "platform/vb/Math.h"
#include "server/layout/TabOrderEngine.h"

#include <string>

namespace server::layout {

namespace {
constexpr double TwipsPerPixel = 15;
constexpr gfx::Color Red = gfx::RGB(255, 0, 0);
constexpr gfx::Color White = gfx::RGB(255, 255, 255);
constexpr gfx::Color Black = gfx::RGB(0, 0, 0);
constexpr gfx::Color Yellow = gfx::RGB(255, 255, 0);
} // namespace

void DrawTabNumbers(gfx::Painter& painter, gfx::Point clientOrigin, int32_t start,
    std::span<const int32_t> tabord, std::span<const int32_t> lft, std::span<const int32_t> tp)
{
    painter.SetFont(gfx::FontSpec {"Small Fonts", 6.75});
    painter.SetBkMode(gfx::BkMode::Opaque);
    int n = static_cast<int>(tabord.size());
    std::string blanks(static_cast<size_t>(TabNumberPadding(n)), ' ');
    for (size_t i = 0; i < tabord.size(); ++i) {
        int32_t t = tabord[i];
        if (t < 0)
            continue;
        double left = i < lft.size() ? lft[i] : 0;
        double top = i < tp.size() ? tp[i] : 0;
        int x = clientOrigin.x + static_cast<int>(vb::RoundHalfEven(left / TwipsPerPixel));
        int y = clientOrigin.y + static_cast<int>(vb::RoundHalfEven(top / TwipsPerPixel));
        bool passed = t < start;
        painter.SetTextColor(passed ? White : Black);
        painter.SetBkColor(passed ? Red : Yellow);
        painter.TextOut({x, y}, blanks);
        painter.TextOut({x, y}, TabNumberText(t));
    }
}

} // namespace server::layout
