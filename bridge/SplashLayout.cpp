// The splash forms' placement rules and pictures.
#include "bridge/SplashLayout.h"

#include "platform/gfx/Painter.h"

#include <cmath>

namespace bridge {

namespace {
int RoundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, which by default rounds halves to even: 311.5
    // becomes 312 and 2.5 becomes 2.
    return static_cast<int>(std::nearbyint(value));
}

// A vertical blend from deep blue at the top to slate teal at the bottom.
void PaintBackdrop(gfx::Painter& painter, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        // t runs from 0 on the top row to 1 on the bottom row; a one-row picture uses 0, which
        // avoids dividing by zero.
        double t = height > 1 ? static_cast<double>(y) / (height - 1) : 0.0;
        // Each channel is interpolated and rounded; on the middle of 3 rows (t = 0.5) the red
        // channel is 16 + 20 × 0.5 = 26.
        auto mix = [t](int from, int to) { return static_cast<uint8_t>(std::lround(from + (to - from) * t)); };
        painter.FillRect({0, y, width, y + 1}, gfx::RGB(mix(16, 36), mix(40, 96), mix(96, 112)));
    }
}
} // namespace

std::string VersionCaption(int major, int minor, int revision)
{
    return "Version: " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision);
}

gfx::Point CenteredIdeSplash(gfx::Rect desktop, gfx::Size ideSplash, int stripHeight)
{
    // For example, a 1024×768 desktop, a 401×300 splash and a 100-pixel strip give x = 512 - 200.5
    // = 311.5, which rounds to 312, and y = 384 - 200 = 184.
    return {RoundHalfEven(desktop.Width() / 2.0 - ideSplash.width / 2.0),
        RoundHalfEven(desktop.Height() / 2.0 - (ideSplash.height + stripHeight) / 2.0)};
}

gfx::Point StripUnder(gfx::Rect ideSplash)
{
    // The strip starts 10 pixels above the splash's bottom edge, so the two overlap.
    return {ideSplash.left, ideSplash.bottom - 10};
}

double VersionLabelLeft(double pictureWidth, double labelWidth)
{
    // For a 7515-twip picture and a 1500-twip label, left = 7515 - 1800 = 5715, which puts the
    // label's right edge at 7215.
    return pictureWidth - (labelWidth + 300);
}

gfx::Bitmap PaintSplashPicture(int width, int height)
{
    gfx::Bitmap picture(width, height);
    gfx::Painter painter(picture);
    PaintBackdrop(painter, width, height);
    // A light rule across the middle, the name above it and what it is below.
    painter.FillRect({24, height / 2, width - 24, height / 2 + 2}, gfx::RGB(192, 192, 192));
    painter.SetBkMode(gfx::BkMode::Transparent);
    painter.SetTextColor(gfx::RGB(255, 255, 255));
    painter.SetFont({"Times New Roman", 36, true, false, false, false});
    // The title fills the upper half, ending 8 pixels above the rule, and is bottom-aligned so the
    // name sits just over the rule.
    gfx::Rect title {24, 0, width - 24, height / 2 - 8};
    painter.DrawText(title, "Tarnwick", gfx::DT_CENTER | gfx::DT_BOTTOM | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
    painter.SetTextColor(gfx::RGB(220, 228, 236));
    painter.SetFont({"MS Sans Serif", 10, false, true, false, false});
    gfx::Rect subtitle {24, height / 2 + 12, width - 24, height};
    painter.DrawText(subtitle, "Design-time tools for the IDE", gfx::DT_CENTER | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
    return picture;
}

gfx::Bitmap PaintStripPicture(int width, int height)
{
    gfx::Bitmap picture(width, height);
    gfx::Painter painter(picture);
    PaintBackdrop(painter, width, height);
    painter.SetBkMode(gfx::BkMode::Transparent);
    painter.SetTextColor(gfx::RGB(255, 255, 255));
    painter.SetFont({"Times New Roman", 18, true, false, false, false});
    gfx::Rect title {16, 0, width - 16, height};
    painter.DrawText(title, "with Tarnwick", gfx::DT_LEFT | gfx::DT_VCENTER | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
    return picture;
}

} // namespace bridge
