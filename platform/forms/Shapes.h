// Lines (VB.Line, named LineControl beside the form-file reader's Line) and shapes: drawn by
// their container, without windows of their own.
#pragma once

#include "platform/forms/Control.h"

namespace forms {

class LineControl : public ControlOf<LineControl> {
public:
    // ForeColor starts at the same value as BorderColor.
    LineControl() : ControlOf("VB.Line") { m_foreColor = 0x80000008; }

    std::string Kind() const override { return "Line"; }
    // Windowless, so the container paints it. It takes no tab stop either.
    bool IsWindowless() const override { return true; }
    bool HasTabIndex() const override { return false; }

    // End points in the container's scale (twips by default).
    double X1() const { return m_x1; }
    double Y1() const { return m_y1; }
    double X2() const { return m_x2; }
    double Y2() const { return m_y2; }
    // Also moves the control's box to the bounding rectangle of the two points.
    void SetPoints(double x1, double y1, double x2, double y2);
    uint32_t BorderColor() const { return m_borderColor; }
    // Stores the color and asks the parent to repaint.
    void SetBorderColor(uint32_t color);
    int BorderWidth() const { return m_borderWidth; }

    bool ApplyProperty(const Property& property) override;
    void PaintControl(gfx::Painter& painter, gfx::Rect bounds) override;

private:
    double m_x1 = 0;
    double m_y1 = 0;
    double m_x2 = 0;
    double m_y2 = 0;
    uint32_t m_borderColor = 0x80000008;
    int m_borderWidth = 1;
};

class Shape : public ControlOf<Shape> {
public:
    Shape() : ControlOf("VB.Shape") { }

    std::string Kind() const override { return "Shape"; }
    // Like LineControl, a shape is painted by its container and has no tab index.
    bool IsWindowless() const override { return true; }
    bool HasTabIndex() const override { return false; }

    // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square.
    int ShapeKind() const { return m_shape; }
    int BackStyle() const { return m_backStyle; }
    int FillStyle() const { return m_fillStyle; }
    uint32_t FillColor() const { return m_fillColor; }
    uint32_t BorderColor() const { return m_borderColor; }
    // Stores the color and asks the parent to repaint.
    void SetFillColor(uint32_t color);

    bool ApplyProperty(const Property& property) override;
    void PaintControl(gfx::Painter& painter, gfx::Rect bounds) override;

private:
    int m_shape = 0;
    int m_backStyle = 0;
    // FillStyle starts at 1, so a new shape is unfilled unless BackStyle is 1.
    int m_fillStyle = 1;
    uint32_t m_fillColor = 0;
    uint32_t m_borderColor = 0x80000008;
    // Paint uses this only for the rectangle kinds; the ellipse kinds draw a one-pixel edge.
    int m_borderWidth = 1;
};

} // namespace forms
