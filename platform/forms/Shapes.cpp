// Lines and shapes, drawn into their container's picture.
#include "platform/forms/Shapes.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormFile.h"
#include "platform/gfx/SystemColors.h"

#include <algorithm>
#include <cmath>

namespace forms {

// Stores the points in the order given and moves the control's box to their bounding rectangle.
// Points (300,900) and (100,200) give left 100, top 200, width 200 and height 700. Because the
// order is kept, the line is still painted from the first point to the second.
void LineControl::SetPoints(double x1, double y1, double x2, double y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    MoveTwips(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

// The line has no window of its own, so the repaint request goes to the parent.
void LineControl::SetBorderColor(uint32_t color)
{
    m_borderColor = color;
    Parent().InvalidateWindowless();
}

bool LineControl::ApplyProperty(const Property& p)
{
    // A missing or non-numeric value reads as 0.
    auto number = [&] { return p.Number().value_or(0); };
    const std::string& n = p.Name();
    // Colors go through int64_t before uint32_t, so a negative number wraps into 32 bits instead
    // of being converted straight from double. BorderStyle and DrawMode are accepted and ignored.
    // Any other name falls through to Control.
    if (NamesEqual(n, "X1"))
        m_x1 = number();
    else if (NamesEqual(n, "Y1"))
        m_y1 = number();
    else if (NamesEqual(n, "X2"))
        m_x2 = number();
    else if (NamesEqual(n, "Y2"))
        m_y2 = number();
    else if (NamesEqual(n, "BorderColor"))
        m_borderColor = static_cast<uint32_t>(static_cast<int64_t>(number()));
    else if (NamesEqual(n, "BorderWidth"))
        m_borderWidth = std::max(1, static_cast<int>(number()));
    else if (NamesEqual(n, "BorderStyle") || NamesEqual(n, "DrawMode"))
        ;
    else
        return Control::ApplyProperty(p);
    // Every name handled here returns true, including the ones that are ignored.
    return true;
}

void LineControl::PaintControl(gfx::Painter& painter, gfx::Rect)
{
    // End points are kept in twips of the container; the control's box only marks its extent.
    gfx::Point a {RoundEven(m_x1 / TwipsPerPixel), RoundEven(m_y1 / TwipsPerPixel)};
    gfx::Point b {RoundEven(m_x2 / TwipsPerPixel), RoundEven(m_y2 / TwipsPerPixel)};
    gfx::Color c = gfx::ResolveColor(m_borderColor);
    painter.SetPen({c, m_borderWidth, gfx::PenStyle::Solid});
    painter.Line(a, b);
    // The end pixel is set separately, so point b is painted whatever Line does with its last
    // point.
    painter.SetPixel(b, c);
}

// Shapes are windowless, so the repaint goes through the parent.
void Shape::SetFillColor(uint32_t color)
{
    m_fillColor = color;
    Parent().InvalidateWindowless();
}

bool Shape::ApplyProperty(const Property& p)
{
    auto number = [&] { return p.Number().value_or(0); };
    const std::string& n = p.Name();
    if (NamesEqual(n, "Shape"))
        m_shape = static_cast<int>(number());
    else if (NamesEqual(n, "BackStyle"))
        m_backStyle = static_cast<int>(number());
    else if (NamesEqual(n, "FillStyle"))
        m_fillStyle = static_cast<int>(number());
    else if (NamesEqual(n, "FillColor"))
        m_fillColor = static_cast<uint32_t>(static_cast<int64_t>(number()));
    else if (NamesEqual(n, "BorderColor"))
        m_borderColor = static_cast<uint32_t>(static_cast<int64_t>(number()));
    else if (NamesEqual(n, "BorderWidth"))
        m_borderWidth = std::max(1, static_cast<int>(number()));
    else if (NamesEqual(n, "BorderStyle") || NamesEqual(n, "DrawMode"))
        ;
    else
        return Control::ApplyProperty(p);
    return true;
}

void Shape::PaintControl(gfx::Painter& painter, gfx::Rect r)
{
    // Kinds 1, 3 and 5 use the largest square centered in the box. In a 100x60 box the side is 60,
    // and the square starts 20 pixels in from the left.
    if (m_shape == 1 || m_shape == 3 || m_shape == 5) {
        int side = std::min(r.Width(), r.Height());
        r = gfx::Rect::FromSize(r.left + (r.Width() - side) / 2, r.top + (r.Height() - side) / 2, side, side);
    }
    // FillStyle 0 fills with FillColor. Otherwise, BackStyle 1 fills with the back color. In any
    // other case fill stays empty, meaning no fill.
    std::optional<gfx::Color> fill;
    if (m_fillStyle == 0)
        fill = gfx::ResolveColor(m_fillColor);
    else if (m_backStyle == 1)
        fill = ResolvedBackColor();
    gfx::Color border = gfx::ResolveColor(m_borderColor);
    // Ovals and circles are drawn one scan row at a time. BorderWidth is not used on this path:
    // each row gets exactly one border pixel at each end.
    if (m_shape == 2 || m_shape == 3) {
        // An ellipse, row by row.
        double rx = r.Width() / 2.0;
        double ry = r.Height() / 2.0;
        double cx = r.left + rx;
        double cy = r.top + ry;
        for (int y = r.top; y < r.bottom; ++y) {
            // Each row is sampled at its middle. dy is the normalized distance from the center,
            // and half = rx*sqrt(1-dy*dy). For a 20x20 box at the top row y=0: dy = (0.5-10)/10 =
            // -0.95, half ≈ 3.12, so x0 = 7 and x1 = 13.
            double dy = (y + 0.5 - cy) / ry;
            double half = rx * std::sqrt(std::max(0.0, 1 - dy * dy));
            int x0 = RoundEven(cx - half);
            int x1 = RoundEven(cx + half);
            if (fill)
                painter.FillRect({x0, y, x1, y + 1}, *fill);
            painter.SetPixel({x0, y}, border);
            // FillRect treats x1 as exclusive, so the right border pixel sits at x1-1.
            painter.SetPixel({x1 - 1, y}, border);
        }
        return;
    }
    // Every other kind is drawn with Rectangle. An empty brush optional means the interior is not
    // filled.
    painter.SetBrush(fill);
    painter.SetPen({border, m_borderWidth, gfx::PenStyle::Solid});
    painter.Rectangle(r);
}

} // namespace forms
