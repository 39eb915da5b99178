// The default Windows 95 colour scheme.
#include "platform/gfx/SystemColors.h"

#include <array>

namespace gfx {

namespace {

constexpr std::array<Color, COLOR_COUNT> kDefaultColors = {
    RGB(192, 192, 192), // scroll bar
    RGB(0, 128, 128),   // desktop
    RGB(0, 0, 128),     // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(192, 192, 192), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(192, 192, 192), // active border
    RGB(192, 192, 192), // inactive border
    RGB(128, 128, 128), // application workspace
    RGB(0, 0, 128),     // highlight
    RGB(255, 255, 255), // highlighted text
    RGB(192, 192, 192), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    RGB(192, 192, 192), // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(0, 0, 0),       // 3-D dark shadow
    RGB(223, 223, 223), // 3-D light
    RGB(0, 0, 0),       // tooltip text
    RGB(255, 255, 225), // tooltip background
};

} // namespace

Color SystemColor(int index)
{
    if (index < 0 || index >= COLOR_COUNT)
        return RGB(0, 0, 0);
    return kDefaultColors[static_cast<size_t>(index)];
}

Color ResolveColor(uint32_t value)
{
    if (IsSystemColorValue(value))
        return SystemColor(static_cast<int>(value & 0x00FFFFFFu));
    return value & 0x00FFFFFFu;
}

} // namespace gfx
