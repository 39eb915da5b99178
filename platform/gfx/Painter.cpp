// Drawing onto a bitmap: every primitive goes through the clip, so nothing is ever written outside
// the clip rectangle or the target.
#include "platform/gfx/Painter.h"

#include "platform/gfx/FontFace.h"
#include "platform/gfx/SystemColors.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace gfx {

Painter::Painter(Bitmap& target, Point origin, Rect clip)
    : m_target(&target)
    , m_origin(origin)
    , m_clip(clip.Intersect(target.Bounds()))
{
}

void Painter::IntersectClip(Rect logical)
{
    m_clip = m_clip.Intersect(ToTarget(logical));
}

void Painter::FillTarget(Rect r, Color c)
{
    Rect visible = r.Intersect(m_clip);
    c &= 0xFFFFFF;
    for (int y = visible.top; y < visible.bottom; ++y) {
        Color* row = m_target->Row(y);
        for (int x = visible.left; x < visible.right; ++x)
            row[x] = c;
    }
}

void Painter::InvertTarget(int x, int y)
{
    if (m_clip.Contains({x, y}))
        m_target->Row(y)[x] ^= 0xFFFFFF;
}

void Painter::SetPixel(Point p, Color c)
{
    Point t {p.x + m_origin.x, p.y + m_origin.y};
    if (m_clip.Contains(t))
        m_target->Row(t.y)[t.x] = c & 0xFFFFFF;
}

Color Painter::GetPixel(Point p) const
{
    return m_target->GetPixel(p.x + m_origin.x, p.y + m_origin.y);
}

void Painter::FillRect(Rect r, Color c)
{
    FillTarget(ToTarget(r), c);
}

void Painter::Rectangle(Rect r)
{
    Rect t = ToTarget(r);
    if (t.IsEmpty())
        return;
    if (m_pen.style == PenStyle::Null) {
        // Without an outline the filled area ends one pixel short on the right and bottom.
        if (m_brush)
            FillTarget({t.left, t.top, t.right - 1, t.bottom - 1}, *m_brush);
        return;
    }
    // The pen width is at least 1. For example, t {0,0,10,10} with w 2 gives inner {2,2,8,8}: the
    // brush fills the 6 by 6 inside, and the pen fills the 2-pixel bands around it.
    int w = std::max(1, m_pen.width);
    if (m_brush)
        FillTarget(t.Inflate(-w, -w), *m_brush);
    if (m_pen.style == PenStyle::Solid) {
        Rect inner = t.Inflate(-w, -w);
        // A pen at least half as wide as the rectangle leaves no inside, so the whole rectangle
        // takes the pen colour and the brush fill is painted over.
        if (inner.IsEmpty()) {
            FillTarget(t, m_pen.color);
            return;
        }
        // The top and bottom bands span the full width; the side bands only run between inner.top
        // and inner.bottom, so the four bands do not overlap.
        FillTarget({t.left, t.top, t.right, inner.top}, m_pen.color);
        FillTarget({t.left, inner.bottom, t.right, t.bottom}, m_pen.color);
        FillTarget({t.left, inner.top, inner.left, inner.bottom}, m_pen.color);
        FillTarget({inner.right, inner.top, t.right, inner.bottom}, m_pen.color);
        return;
    }
    // A dotted outline walks the border once, clockwise, so the dots run on round the corners.
    int phase = 0;
    // These stay in logical coordinates because DrawPenLine adds the origin. right - 1 and bottom
    // - 1 are the last pixels inside r. Each side stops short of its end corner, which the next
    // side starts from, so each corner is drawn once.
    Point corners[] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
    for (int i = 0; i < 4; ++i)
        DrawPenLine(corners[i], corners[(i + 1) % 4], phase);
}

void Painter::DrawPenLine(Point from, Point to, int& dotPhase)
{
    if (m_pen.style == PenStyle::Null)
        return;
    int w = std::max(1, m_pen.width);
    int dx = std::abs(to.x - from.x);
    // Bresenham's line with dy kept negative. For example, (0,0) to (3,1): dx 3, dy -1, err 2. It
    // plots (0,0), (1,0) and (2,1), then stops at (3,1) without drawing it.
    int dy = -std::abs(to.y - from.y);
    int sx = from.x < to.x ? 1 : -1;
    int sy = from.y < to.y ? 1 : -1;
    int err = dx + dy;
    Point p = from;
    while (p != to) {
        // A dotted pen counts every step of the walk and draws only on even counts; the count
        // lives in the caller, so it runs on across segments.
        bool on = m_pen.style == PenStyle::Solid || (dotPhase++ & 1) == 0;
        if (on) {
            // Each point becomes a w by w square whose top-left is w / 2 up and left of the point:
            // one pixel for w 1, and -1 to +1 for w 3.
            Point t {p.x + m_origin.x - w / 2, p.y + m_origin.y - w / 2};
            FillTarget({t.x, t.y, t.x + w, t.y + w}, m_pen.color);
        }
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
}

void Painter::Line(Point from, Point to)
{
    // Every Line call starts its dot pattern afresh.
    int phase = 0;
    DrawPenLine(from, to, phase);
}

void Painter::InvertRect(Rect r)
{
    Rect visible = ToTarget(r).Intersect(m_clip);
    for (int y = visible.top; y < visible.bottom; ++y) {
        Color* row = m_target->Row(y);
        for (int x = visible.left; x < visible.right; ++x)
            row[x] ^= 0xFFFFFF;
    }
}

void Painter::FrameInvert(Rect r, int width, int height)
{
    Rect outer = ToTarget(r);
    if (outer.IsEmpty() || (width <= 0 && height <= 0))
        return;
    // A negative width or height counts as 0. For example, outer {0,0,10,10} with width 2 and
    // height 1 gives inner {2,1,8,9}: rows 0 and 9 are inverted whole, and rows 1 to 8 only in
    // columns 0–1 and 8–9.
    Rect inner = outer.Inflate(-std::max(0, width), -std::max(0, height));
    Rect visible = outer.Intersect(m_clip);
    // Each pixel of the frame is visited once, so the corners are not inverted twice.
    for (int y = visible.top; y < visible.bottom; ++y) {
        Color* row = m_target->Row(y);
        // Spans are clamped to the visible part of the frame, so nothing outside the clip is
        // touched.
        auto invertSpan = [&](int from, int to) {
            for (int x = std::max(from, visible.left); x < std::min(to, visible.right); ++x)
                row[x] ^= 0xFFFFFF;
        };
        if (inner.IsEmpty() || y < inner.top || y >= inner.bottom) {
            invertSpan(outer.left, outer.right);
        } else {
            invertSpan(outer.left, inner.left);
            invertSpan(inner.right, outer.right);
        }
    }
}

void Painter::DrawEdge(Rect r, Edge edge)
{
    // Each layer holds two system colour indices; SystemColor turns them into colours when the
    // layer is drawn.
    struct Layer {
        int topLeft;
        int bottomRight;
    };
    constexpr Layer raisedOuter {COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    constexpr Layer raisedInner {COLOR_3DHILIGHT, COLOR_3DSHADOW};
    constexpr Layer sunkenOuter {COLOR_3DSHADOW, COLOR_3DHILIGHT};
    constexpr Layer sunkenInner {COLOR_3DDKSHADOW, COLOR_3DLIGHT};

    // Layers are drawn from the outside in, one 1-pixel ring each, with t shrunk by one after each
    // ring.
    std::vector<Layer> layers;
    switch (edge) {
    case Edge::Raised: layers = {raisedOuter, raisedInner}; break;
    case Edge::Sunken: layers = {sunkenOuter, sunkenInner}; break;
    case Edge::RaisedInner: layers = {raisedInner}; break;
    case Edge::SunkenOuter: layers = {sunkenOuter}; break;
    // An etched edge is a sunken outer ring inside which lies a raised inner ring.
    case Edge::Etched: layers = {sunkenOuter, raisedInner}; break;
    }

    Rect t = ToTarget(r);
    for (const Layer& layer : layers) {
        // Once the rectangle has shrunk to nothing, the remaining layers are skipped.
        if (t.IsEmpty())
            return;
        Color light = SystemColor(layer.topLeft);
        Color dark = SystemColor(layer.bottomRight);
        // The top-right and bottom-left corner pixels belong to the bottom-right colour.
        FillTarget({t.left, t.top, t.right - 1, t.top + 1}, light);
        FillTarget({t.left, t.top, t.left + 1, t.bottom - 1}, light);
        FillTarget({t.left, t.bottom - 1, t.right, t.bottom}, dark);
        FillTarget({t.right - 1, t.top, t.right, t.bottom}, dark);
        t = t.Inflate(-1, -1);
    }
}

void Painter::FocusRect(Rect r)
{
    if (r.IsEmpty())
        return;
    // Every other pixel of the one-pixel border is inverted, each once, so a second call erases
    // the rectangle.
    auto dot = [&](int x, int y) {
        // The parity uses logical coordinates, so the dot pattern follows the rectangle's logical
        // position.
        if (((x + y) & 1) == 0)
            InvertTarget(x + m_origin.x, y + m_origin.y);
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        // A rectangle one row high has its row visited once, not twice.
        if (r.bottom - 1 > r.top)
            dot(x, r.bottom - 1);
    }
    // The sides skip the top and bottom rows that the loop above already visited.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left)
            dot(r.right - 1, y);
    }
}

int Painter::RunWidth(const detail::FontFace& face, std::string_view text, bool expandTabs) const
{
    int x = 0;
    for (char c : text) {
        if (c == '\t')
            x = expandTabs ? (x / face.TabWidth() + 1) * face.TabWidth() : x + face.TabWidth();
        else
            x += face.Advance(static_cast<unsigned char>(c));
    }
    return x;
}

void Painter::DrawRun(const detail::FontFace& face, Point p, std::string_view text, int underlineIndex, bool expandTabs)
{
    int width = RunWidth(face, text, expandTabs);
    // In opaque mode the background behind the whole run, face-high, is filled before any glyph;
    // in transparent mode nothing behind the text changes.
    if (m_bkMode == BkMode::Opaque)
        FillRect({p.x, p.y, p.x + width, p.y + face.Height()}, m_bkColor);

    Color ink = m_textColor & 0xFFFFFF;
    // Glyph pixels arrive in logical coordinates and are written only inside the clip.
    auto plot = [&](int x, int y) {
        Point t {x + m_origin.x, y + m_origin.y};
        if (m_clip.Contains(t))
            m_target->Row(t.y)[t.x] = ink;
    };
    int x = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\t') {
            x = expandTabs ? (x / face.TabWidth() + 1) * face.TabWidth() : x + face.TabWidth();
            continue;
        }
        int advance = face.Advance(c);
        face.DrawGlyph(c, p.x + x, p.y, plot);
        if (static_cast<int>(i) == underlineIndex) {
            int top = p.y + face.UnderlineTop();
            // The prefix underline covers the character's advance less one pixel, and at least one
            // pixel.
            FillRect({p.x + x, top, p.x + x + std::max(1, advance - 1), top + face.LineThickness()}, ink);
        }
        x += advance;
    }
    // Underline and strike-through from the font run under the whole run, tabs included.
    if (face.Underline())
        FillRect({p.x, p.y + face.UnderlineTop(), p.x + width, p.y + face.UnderlineTop() + face.LineThickness()}, ink);
    if (face.StrikeThrough())
        FillRect({p.x, p.y + face.StrikeTop(), p.x + width, p.y + face.StrikeTop() + face.LineThickness()}, ink);
}

void Painter::TextOut(Point p, std::string_view text)
{
    detail::FontFace face(m_font);
    // TextOut draws the text as given: no prefix marks, line breaks or tab expansion.
    DrawRun(face, p, text, -1, false);
}

namespace {

struct TextLine {
    std::string text;
    int underline = -1; // index of the character a prefix underlines
    int width = 0;
};

// Removes the prefix marks: "&&" stands for "&", and "&x" draws x underlined.
TextLine StripPrefixes(std::string_view text)
{
    TextLine line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            // A lone '&' at the end is dropped.
            if (i + 1 >= text.size())
                break;
            ++i;
            // Only the first prefix underlines, and the index points into the stripped text. For
            // example, "&&a&bc" becomes "&abc" with underline 2.
            if (text[i] != '&' && line.underline < 0)
                line.underline = static_cast<int>(line.text.size());
        }
        line.text += text[i];
    }
    return line;
}

std::vector<std::string_view> SplitParagraphs(std::string_view text)
{
    std::vector<std::string_view> paragraphs;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            paragraphs.push_back(text.substr(start, i - start));
            // CR LF counts as one break.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    // The last piece is always added, so empty text gives one empty paragraph and "a\r\nb\n" gives
    // "a", "b" and "".
    paragraphs.push_back(text.substr(start));
    return paragraphs;
}

} // namespace

int Painter::DrawText(Rect& r, std::string_view text, uint32_t flags)
{
    detail::FontFace face(m_font);
    bool expandTabs = flags & DT_EXPANDTABS;
    bool singleLine = flags & DT_SINGLELINE;

    std::vector<TextLine> lines;
    auto width = [&](std::string_view s) { return RunWidth(face, s, expandTabs); };
    // With DT_SINGLELINE the line breaks stay in the text as characters of one line.
    std::vector<std::string_view> paragraphs = singleLine ? std::vector<std::string_view> {text} : SplitParagraphs(text);
    for (std::string_view paragraph : paragraphs) {
        TextLine whole = (flags & DT_NOPREFIX) ? TextLine {std::string(paragraph), -1, 0} : StripPrefixes(paragraph);
        if (!(flags & DT_WORDBREAK) || singleLine) {
            whole.width = width(whole.text);
            lines.push_back(std::move(whole));
            continue;
        }
        // Greedy breaking between words; a word wider than the rectangle keeps a line of its own.
        const std::string& s = whole.text;
        size_t start = 0;
        do {
            size_t end = start;
            // Each step takes the spaces before the next word plus the word, and stops when no
            // word is left.
            while (true) {
                size_t next = end;
                while (next < s.size() && s[next] == ' ')
                    ++next;
                while (next < s.size() && s[next] != ' ')
                    ++next;
                if (next == end)
                    break;
                std::string_view candidate(s.data() + start, next - start);
                // The first word of a line is always taken, even when it alone is wider than r.
                if (end != start && width(candidate) > r.Width())
                    break;
                end = next;
            }
            TextLine line;
            line.text = s.substr(start, end - start);
            // The prefix underline goes to the line that holds it, counted from that line's start.
            if (whole.underline >= static_cast<int>(start) && whole.underline < static_cast<int>(end))
                line.underline = whole.underline - static_cast<int>(start);
            line.width = width(line.text);
            lines.push_back(std::move(line));
            start = end;
            // Spaces where a line breaks are dropped from the start of the next line. The do-while
            // still gives an empty paragraph one empty line.
            while (start < s.size() && s[start] == ' ')
                ++start;
        } while (start < s.size());
    }

    int lineHeight = face.Height();
    int total = lineHeight * static_cast<int>(lines.size());
    // With DT_CALCRECT nothing is drawn: r keeps its left and top, and gets the widest line's
    // width and the height of all lines.
    if (flags & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& line : lines)
            widest = std::max(widest, line.width);
        r.right = r.left + widest;
        r.bottom = r.top + total;
        return total;
    }

    int y = r.top;
    if (flags & DT_VCENTER)
        y = (r.top + r.bottom - total) / 2;
    else if (flags & DT_BOTTOM)
        y = r.bottom - total;

    // The clip is restored after drawing, so r restricts only this call.
    Rect savedClip = m_clip;
    if (!(flags & DT_NOCLIP))
        IntersectClip(r);
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        int x = r.left;
        if (flags & DT_CENTER)
            x = (r.left + r.right - line.width) / 2;
        else if (flags & DT_RIGHT)
            x = r.right - line.width;
        DrawRun(face, {x, y + static_cast<int>(i) * lineHeight}, line.text, line.underline, expandTabs);
    }
    m_clip = savedClip;
    // For example, r.top 0, r.bottom 100, three lines of 10 with DT_VCENTER: y is 35, so 65 is
    // returned.
    return (flags & (DT_VCENTER | DT_BOTTOM)) ? y - r.top + total : total;
}

namespace {

Color ApplyRop(Rop rop, Color src, Color dst)
{
    switch (rop) {
    case Rop::SrcCopy: return src;
    case Rop::SrcPaint: return src | dst;
    case Rop::SrcAnd: return src & dst;
    case Rop::SrcInvert: return src ^ dst;
    // ~ also sets the top byte, so the result is masked back to 24 bits.
    case Rop::NotSrcCopy: return ~src & 0xFFFFFF;
    case Rop::DstInvert: return ~dst & 0xFFFFFF;
    case Rop::Blackness: return RGB(0, 0, 0);
    case Rop::Whiteness: return RGB(255, 255, 255);
    }
    return dst;
}

} // namespace

void Painter::BitBlt(Rect dest, const Bitmap& src, Point srcPos, Rop rop)
{
    // The source rectangle has dest's size, so StretchBlt copies at a scale of one.
    StretchBlt(dest, src, Rect::FromSize(srcPos.x, srcPos.y, dest.Width(), dest.Height()), rop);
}

void Painter::StretchBlt(Rect dest, const Bitmap& src, Rect srcRect, Rop rop)
{
    Rect d = ToTarget(dest);
    if (d.IsEmpty() || srcRect.IsEmpty())
        return;
    Rect visible = d.Intersect(m_clip);
    if (visible.IsEmpty())
        return;

    // A copy within one bitmap (the screen onto itself) reads from a snapshot of the source area,
    // so overlapping areas copy as a whole.
    const Bitmap* source = &src;
    Bitmap snapshot;
    Point sourceOrigin {srcRect.left, srcRect.top};
    if (&src == m_target) {
        // Only srcRect is copied into the snapshot, so reads are then counted from the snapshot's
        // (0,0).
        snapshot = Bitmap(srcRect.Width(), srcRect.Height());
        for (int y = 0; y < srcRect.Height(); ++y)
            for (int x = 0; x < srcRect.Width(); ++x)
                snapshot.SetPixel(x, y, src.GetPixel(srcRect.left + x, srcRect.top + y));
        source = &snapshot;
        sourceOrigin = {0, 0};
    }

    // 64-bit values keep the offset-times-size products from overflowing.
    int64_t dw = d.Width(), dh = d.Height(), sw = srcRect.Width(), sh = srcRect.Height();
    // The source column of each destination column, worked out once for all rows; -1 where it
    // lies outside the source, which reads as black.
    std::vector<int> columns(static_cast<size_t>(visible.Width()));
    for (int x = visible.left; x < visible.right; ++x) {
        // Nearest-pixel scaling. A destination 4 wide from a source 2 wide maps offsets 0 to 3
        // onto columns 0, 0, 1 and 1; one 2 wide from 4 maps onto 0 and 2.
        int sx = sourceOrigin.x + static_cast<int>((x - d.left) * sw / dw);
        columns[static_cast<size_t>(x - visible.left)] = sx >= 0 && sx < source->Width() ? sx : -1;
    }
    for (int y = visible.top; y < visible.bottom; ++y) {
        int sy = sourceOrigin.y + static_cast<int>((y - d.top) * sh / dh);
        // A source row outside the bitmap gives black for the whole destination row.
        const Color* from = sy >= 0 && sy < source->Height() ? source->Row(sy) : nullptr;
        Color* row = m_target->Row(y) + visible.left;
        for (size_t i = 0; i < columns.size(); ++i) {
            Color pixel = from && columns[i] >= 0 ? from[columns[i]] : RGB(0, 0, 0);
            // SrcCopy writes the pixel directly; other operations combine it with the pixel
            // already in the target.
            row[i] = rop == Rop::SrcCopy ? pixel : ApplyRop(rop, pixel, row[i]);
        }
    }
}

} // namespace gfx
