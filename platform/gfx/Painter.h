// Drawing onto a bitmap through a device context's state: origin, clipping, pen, brush, font,
// text colours and modes. Window painting, the screen copies and the tools all draw through it.
#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Font.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace gfx {

namespace detail {
class FontFace;
}

enum class BkMode { Transparent, Opaque };

// Raster operations for block transfers, named as the system names them.
enum class Rop : uint32_t {
    SrcCopy = 0x00CC0020,
    SrcPaint = 0x00EE0086,  // OR
    SrcAnd = 0x008800C6,    // AND
    SrcInvert = 0x00660046, // XOR
    NotSrcCopy = 0x00330008,
    DstInvert = 0x00550009,
    Blackness = 0x00000042,
    Whiteness = 0x00FF0062,
};

// DrawText format flags (the system's DT_ values).
enum DrawTextFlags : uint32_t {
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_EXPANDTABS = 0x40,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
};

enum class PenStyle { Solid, Dot, Null };

struct Pen {
    Color color = RGB(0, 0, 0);
    int width = 1;
    PenStyle style = PenStyle::Solid;
};

enum class Edge { Raised, Sunken, RaisedInner, SunkenOuter, Etched };

class Painter {
public:
    // Draws into target with (0,0) at origin (in target coordinates), clipped to clip (also in
    // target coordinates) and to the target's bounds.
    Painter(Bitmap& target, Point origin, Rect clip);
    explicit Painter(Bitmap& target) : Painter(target, {0, 0}, target.Bounds()) { }

    Bitmap& Target() { return *m_target; }
    Point Origin() const { return m_origin; }
    Rect Clip() const { return m_clip; } // in target coordinates
    void IntersectClip(Rect logical);    // logical coordinates

    void SetPen(Pen pen) { m_pen = pen; }
    const Pen& GetPen() const { return m_pen; }
    void SetBrush(std::optional<Color> brush) { m_brush = brush; } // nullopt: the null brush
    std::optional<Color> GetBrush() const { return m_brush; }
    void SetFont(const FontSpec& font) { m_font = font; }
    const FontSpec& Font() const { return m_font; }
    void SetTextColor(Color c) { m_textColor = c; }
    void SetBkColor(Color c) { m_bkColor = c; }
    void SetBkMode(BkMode m) { m_bkMode = m; }

    void SetPixel(Point p, Color c);
    Color GetPixel(Point p) const;
    void FillRect(Rect r, Color c);
    void Rectangle(Rect r);                // outline with the pen, inside with the brush
    void Line(Point from, Point to);       // with the pen; the end point is not drawn
    void InvertRect(Rect r);               // every pixel's colour inverted
    void FrameInvert(Rect r, int width, int height); // an inverted frame: drawing it twice restores the pixels
    void DrawEdge(Rect r, Edge edge);      // the 3-D borders of the Windows 95 look
    void FocusRect(Rect r);                // dotted, inverting

    void TextOut(Point p, std::string_view text);
    // Draws text in r with the flags; with DT_CALCRECT draws nothing and returns the rectangle
    // the text needs (r's width kept for word breaks). Returns the text's height; with DT_VCENTER
    // or DT_BOTTOM, the distance from r's top to the bottom of the text. Lines end at CR LF, LF
    // or CR unless DT_SINGLELINE; "&x" underlines x and "&&" draws "&" unless DT_NOPREFIX;
    // the text is clipped to r unless DT_NOCLIP.
    int DrawText(Rect& r, std::string_view text, uint32_t flags);

    // Copies src's rectangle at srcPos onto dest with the raster operation.
    void BitBlt(Rect dest, const Bitmap& src, Point srcPos, Rop rop = Rop::SrcCopy);
    void StretchBlt(Rect dest, const Bitmap& src, Rect srcRect, Rop rop = Rop::SrcCopy);

private:
    Rect ToTarget(Rect logical) const { return logical.Offset(m_origin.x, m_origin.y); }
    // These two work in target coordinates and respect the clip.
    void FillTarget(Rect r, Color c);
    void InvertTarget(int x, int y);
    // A line with the pen in logical coordinates; dotPhase carries a dotted pen's pattern on.
    void DrawPenLine(Point from, Point to, int& dotPhase);
    int RunWidth(const detail::FontFace& face, std::string_view text, bool expandTabs) const;
    // Draws one line of text with its cell's top-left at p (logical); underlineIndex marks the
    // character that a prefix underlines (-1 for none).
    void DrawRun(const detail::FontFace& face, Point p, std::string_view text, int underlineIndex, bool expandTabs);

    Bitmap* m_target;
    Point m_origin;
    Rect m_clip;
    Pen m_pen;
    std::optional<Color> m_brush = RGB(255, 255, 255);
    FontSpec m_font;
    Color m_textColor = RGB(0, 0, 0);
    Color m_bkColor = RGB(255, 255, 255);
    BkMode m_bkMode = BkMode::Opaque;
};

} // namespace gfx
