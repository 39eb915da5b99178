// Drawing helpers for the Windows 95 look of the controls.
#include "platform/forms/Look.h"

#include "platform/gfx/SystemColors.h"

#include <algorithm>

namespace forms::look {

using gfx::Point;
using gfx::Rect;

// Each colour helper calls gfx::SystemColor on every use and stores nothing, so callers always get
// whatever that lookup returns at paint time.
gfx::Color Face() { return gfx::SystemColor(gfx::COLOR_BTNFACE); }
gfx::Color Shadow() { return gfx::SystemColor(gfx::COLOR_BTNSHADOW); }
gfx::Color Highlight() { return gfx::SystemColor(gfx::COLOR_BTNHIGHLIGHT); }
gfx::Color DarkShadow() { return gfx::SystemColor(gfx::COLOR_3DDKSHADOW); }
gfx::Color WindowColor() { return gfx::SystemColor(gfx::COLOR_WINDOW); }
gfx::Color WindowText() { return gfx::SystemColor(gfx::COLOR_WINDOWTEXT); }

// Rectangles here are right- and bottom-exclusive, so {left, top, right, top + 1} is a one-pixel
// row. Pressed, the face gets a hand-drawn two-pixel sunken edge: dark shadow outside and shadow
// inside on the top and left, highlight on the bottom and right. Not pressed, it uses the
// painter's raised edge.
void ButtonFace(gfx::Painter& p, Rect r, bool pressed)
{
    p.FillRect(r, Face());
    if (pressed) {
        p.FillRect({r.left, r.top, r.right, r.top + 1}, DarkShadow());
        p.FillRect({r.left, r.top, r.left + 1, r.bottom}, DarkShadow());
        p.FillRect({r.left + 1, r.top + 1, r.right - 1, r.top + 2}, Shadow());
        p.FillRect({r.left + 1, r.top + 1, r.left + 2, r.bottom - 1}, Shadow());
        // The highlight lines come last so they overwrite the bottom-left and top-right corner
        // pixels of the dark lines.
        p.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, Highlight());
        p.FillRect({r.right - 1, r.top, r.right, r.bottom}, Highlight());
        return;
    }
    p.DrawEdge(r, gfx::Edge::Raised);
}

// The triangle is built from size one-pixel rows (up, down) or columns (left, right) around the
// centre. For a 16x16 rect, size is max(2, 16 / 4) = 4. An up arrow then has rows 1, 3, 5 and 7
// pixels wide, running from cy - 2 to cy + 1. Down and right reverse the widths with size - 1 - i.
void DrawArrow(gfx::Painter& p, Rect r, Arrow arrow, bool enabled)
{
    auto draw = [&](int dx, int dy, gfx::Color color) {
        int cx = r.left + r.Width() / 2 + dx;
        int cy = r.top + r.Height() / 2 + dy;
        // The arrow is never smaller than 2, even in a tiny rect.
        int size = std::max(2, std::min(r.Width(), r.Height()) / 4);
        for (int i = 0; i < size; ++i) {
            switch (arrow) {
            case Arrow::Up:
                p.FillRect({cx - i, cy - size / 2 + i, cx + i + 1, cy - size / 2 + i + 1}, color);
                break;
            case Arrow::Down:
                p.FillRect({cx - (size - 1 - i), cy - size / 2 + i, cx + (size - 1 - i) + 1, cy - size / 2 + i + 1}, color);
                break;
            case Arrow::Left:
                p.FillRect({cx - size / 2 + i, cy - i, cx - size / 2 + i + 1, cy + i + 1}, color);
                break;
            case Arrow::Right:
                p.FillRect({cx - size / 2 + i, cy - (size - 1 - i), cx - size / 2 + i + 1, cy + (size - 1 - i) + 1}, color);
                break;
            }
        }
    };
    // Disabled arrows are embossed: a highlight copy one pixel down and right, then a shadow copy
    // at the true place on top, so only the highlight's lower-right rim shows.
    if (enabled) {
        draw(0, 0, gfx::SystemColor(gfx::COLOR_BTNTEXT));
    } else {
        draw(1, 1, Highlight());
        draw(0, 0, Shadow());
    }
}

// Pressed, the button is flat with a one-pixel shadow outline instead of an edge, and the arrow
// moves one pixel down and right to look pushed in.
void ArrowButton(gfx::Painter& p, Rect r, Arrow arrow, bool pressed, bool enabled)
{
    if (pressed) {
        p.FillRect(r, Face());
        // Without a brush, Rectangle draws only the outline over the face just filled.
        p.SetBrush(std::nullopt);
        p.SetPen({Shadow(), 1, gfx::PenStyle::Solid});
        p.Rectangle(r);
        DrawArrow(p, r.Offset(1, 1), arrow, enabled);
        return;
    }
    ButtonFace(p, r, false);
    DrawArrow(p, r, arrow, enabled);
}

// The track is the bar's length minus the two square arrow buttons, each breadth long. The thumb
// is as long as the bar is broad, but at least 8. Example: a vertical bar 17 wide and 200 tall has
// a track of 166 and a thumb of 17. With min 0, max 100 and value 50, the offset is 50 * 149 / 100
// = 74, giving top + 17 + 74. No room to move gives an empty rect.
Rect ScrollThumb(Rect r, bool vertical, int min, int max, int value)
{
    int length = vertical ? r.Height() : r.Width();
    int breadth = vertical ? r.Width() : r.Height();
    int track = length - 2 * breadth;
    int thumb = std::max(8, std::min(breadth, track));
    if (track <= thumb)
        return {};
    int range = max - min;
    // The product is taken in 64 bits so large ranges do not overflow. A range of 0 pins the thumb
    // at the start.
    int offset = range == 0 ? 0 : static_cast<int>(static_cast<int64_t>(value - min) * (track - thumb) / range);
    // When max is below min, the offset counts from min downwards, so value == min still lies at
    // the start.
    if (range < 0)
        offset = static_cast<int>(static_cast<int64_t>(min - value) * (track - thumb) / -range);
    if (vertical)
        return Rect::FromSize(r.left, r.top + breadth + offset, breadth, thumb);
    return Rect::FromSize(r.left + breadth + offset, r.top, thumb, breadth);
}

// The checkerboard covers the whole bar. The arrow buttons then paint over its ends and the thumb
// over its middle. A disabled bar shows the track and greyed arrows but no thumb.
void ScrollBar(gfx::Painter& p, Rect r, bool vertical, int min, int max, int value, bool enabled)
{
    // The track is dithered between the face and white, as the system draws it.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            p.SetPixel({x, y}, ((x + y) & 1) ? Highlight() : Face());
    // The arrow buttons are squares of the bar's breadth, matching the squares that ScrollThumb
    // leaves out of the track.
    int breadth = vertical ? r.Width() : r.Height();
    if (vertical) {
        ArrowButton(p, Rect::FromSize(r.left, r.top, breadth, breadth), Arrow::Up, false, enabled);
        ArrowButton(p, Rect::FromSize(r.left, r.bottom - breadth, breadth, breadth), Arrow::Down, false, enabled);
    } else {
        ArrowButton(p, Rect::FromSize(r.left, r.top, breadth, breadth), Arrow::Left, false, enabled);
        ArrowButton(p, Rect::FromSize(r.right - breadth, r.top, breadth, breadth), Arrow::Right, false, enabled);
    }
    Rect thumb = ScrollThumb(r, vertical, min, max, value);
    if (enabled && !thumb.IsEmpty())
        ButtonFace(p, thumb, false);
}

// The background is made transparent so the second DrawText does not erase the first. The
// highlight copy sits one pixel down and right, under the shadow copy.
void GreyedText(gfx::Painter& p, Rect r, std::string_view text, uint32_t flags)
{
    p.SetBkMode(gfx::BkMode::Transparent);
    Rect shifted = r.Offset(1, 1);
    p.SetTextColor(Highlight());
    p.DrawText(shifted, text, flags);
    p.SetTextColor(Shadow());
    p.DrawText(r, text, flags);
}

// Value 0 is unchecked, 1 checked, 2 greyed. The box is the window colour only when enabled and
// not greyed; otherwise it is the button face.
void CheckBox(gfx::Painter& p, Rect box, int value, bool enabled)
{
    p.FillRect(box, enabled && value != 2 ? WindowColor() : Face());
    p.DrawEdge(box, gfx::Edge::Sunken);
    if (value == 0)
        return;
    gfx::Color mark = value == 2 || !enabled ? Shadow() : WindowText();
    // A check mark of three-pixel strokes: down to the right, then up to the right.
    int x = box.left + 3;
    int y = box.top + 5;
    // This loop draws seven 1x3 columns from box.left + 3. The offsets dy are 0, 1, 2, 1, 0, -1,
    // -2, so the lowest point is the third column and the stroke rises to box.top + 3 at the
    // right.
    for (int i = 0; i < 7; ++i) {
        int dy = i < 3 ? i : 4 - i;
        p.FillRect(Rect::FromSize(x + i, y + dy, 1, 3), mark);
    }
}

// Each letter of the table picks a colour in the switch below. Any other character leaves the
// pixel untouched.
void OptionCircle(gfx::Painter& p, Rect box, bool value, bool enabled)
{
    // A 12-pixel circle: shadow on the top-left half, highlight on the bottom-right.
    static const char* rows[12] = {
        "....SSSS....", "..SSDDDDSS..", ".SDDWWWWDDH.", ".SDWWWWWWLH.", "SDWWWWWWWWLH", "SDWWWWWWWWLH",
        "SDWWWWWWWWLH", "SDWWWWWWWWLH", ".SDWWWWWWLH.", ".SLLWWWWLLH.", "..HHLLLLHH..", "....HHHH....",
    };
    // The inside is the window colour when enabled and the button face when disabled.
    gfx::Color inside = enabled ? WindowColor() : Face();
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            char c = rows[y][x];
            gfx::Color color;
            switch (c) {
            case 'S':
                color = Shadow();
                break;
            case 'D':
                color = DarkShadow();
                break;
            case 'W':
                color = inside;
                break;
            case 'L':
                color = Face();
                break;
            case 'H':
                color = Highlight();
                break;
            // Skipping SetPixel lets whatever lies under the corners show through.
            default:
                continue;
            }
            p.SetPixel({box.left + x, box.top + y}, color);
        }
    // The dot is a 4x4 square at offset (4, 4), the middle of the 12-pixel cell.
    if (value)
        p.FillRect(Rect::FromSize(box.left + 4, box.top + 4, 4, 4), enabled ? WindowText() : Shadow());
}

// The etched frame starts half a font height below the top, so its top line runs through the
// middle of the caption.
void GroupBox(gfx::Painter& p, Rect r, std::string_view caption, gfx::Color back, bool enabled)
{
    gfx::TextMetrics tm = gfx::GetTextMetrics(p.Font());
    int lineY = r.top + tm.height / 2;
    p.FillRect(r, back);
    Rect frame {r.left, lineY, r.right, r.bottom};
    p.DrawEdge(frame, gfx::Edge::Etched);
    if (caption.empty())
        return;
    // The caption's patch starts 8 pixels in and is 4 pixels wider than the text. Filling it with
    // back breaks the frame line; the text is drawn 2 pixels inside it.
    Rect text = Rect::FromSize(r.left + 8, r.top, gfx::TextWidth(p.Font(), caption) + 4, tm.height);
    p.FillRect(text, back);
    Rect inner = text.Offset(2, 0);
    if (enabled) {
        p.SetBkMode(gfx::BkMode::Transparent);
        p.SetTextColor(gfx::SystemColor(gfx::COLOR_BTNTEXT));
        p.DrawText(inner, caption, gfx::DT_LEFT | gfx::DT_SINGLELINE | gfx::DT_NOCLIP);
    } else {
        GreyedText(p, inner, caption, gfx::DT_LEFT | gfx::DT_SINGLELINE | gfx::DT_NOCLIP);
    }
}

} // namespace forms::look
