// Picture boxes (containers with a persistent picture and drawing methods), images, the picture
// strip that cuts one bitmap into cells, and the picture control of the capture tool.
#pragma once

#include "platform/forms/Control.h"

#include <map>

namespace forms {

class PictureBox : public ControlOf<PictureBox> {
public:
    PictureBox();
    PictureBox(const PictureBox& other);

    std::string Kind() const override { return "PictureBox"; }
    bool IsContainer() const override { return true; }
    bool CanFocus() const override { return true; }

    // The picture under the drawing; null for none.
    Picture GetPicture() const { return m_picture; }
    void SetPicture(Picture picture);
    // With AutoRedraw, drawing goes into a persistent picture (Image) that repaints the box.
    bool AutoRedraw() const { return m_autoRedraw; }
    void SetAutoRedraw(bool on);
    // The persistent picture: a copy of what the box shows.
    Picture Image() const;
    // The persistent picture itself, without a copy; null without AutoRedraw.
    const gfx::Bitmap* PersistentImage() const { return m_image.get(); }
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);
    int BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(int style);

    int ScaleMode() const { return m_scale.mode; }
    void SetScaleMode(int mode);
    double ScaleWidth() const;
    double ScaleHeight() const;
    void SetScaleWidth(double width);
    void SetScaleHeight(double height);
    const Scale* OwnScale() const override { return &m_scale; }

    // Drawing methods, in the box's scale.
    void Cls();
    void PSet(double x, double y, std::optional<uint32_t> color = {});
    // Line (x1, y1)-(x2, y2), color[, B[F]].
    enum class LineBox { None, Box, FilledBox };
    void Line(double x1, double y1, double x2, double y2, std::optional<uint32_t> color = {}, LineBox box = LineBox::None);
    // Print: text at CurrentX/CurrentY, then the next line.
    void Print(std::string_view text);
    double CurrentX() const { return m_currentX; }
    double CurrentY() const { return m_currentY; }
    void SetCurrentX(double x) { m_currentX = x; }
    void SetCurrentY(double y) { m_currentY = y; }
    double TextWidth(std::string_view text) const;
    double TextHeight(std::string_view text) const;
    // PaintPicture picture, x, y[, width, height, srcX, srcY, srcWidth, srcHeight]; sizes of 0
    // take the picture's own.
    void PaintPicture(const Picture& picture, double x, double y, double width = 0, double height = 0, double srcX = 0,
        double srcY = 0, double srcWidth = 0, double srcHeight = 0, gfx::Rop rop = gfx::Rop::SrcCopy);
    int DrawWidth() const { return m_drawWidth; }
    void SetDrawWidth(int width) { m_drawWidth = std::max(1, width); }
    uint32_t FillColor() const { return m_fillColor; }
    void SetFillColor(uint32_t color) { m_fillColor = color; }
    // Raw drawing, as with the box's device context: through the persistent picture with
    // AutoRedraw, else straight onto the window (lost at the next repaint). Pixel coordinates.
    void Draw(const std::function<void(gfx::Painter&)>& draw);

    std::function<void()> Paint;
    std::function<void()> Resize;

    bool ApplyProperty(const Property& property) override;

protected:
    std::string WindowClassName() const override { return "TwkPictureBox"; }
    uint32_t WindowExStyle() const override;
    void PaintControl(gfx::Painter& painter, gfx::Rect client) override;
    void OnResized() override;
    void OnWindowCreated() override;
    void OnCloned() override;

private:
    void EnsureImage();
    double ToPxX(double x, bool position) const;
    double ToPxY(double y, bool position) const;

    Picture m_picture;
    std::shared_ptr<gfx::Bitmap> m_image;
    bool m_autoRedraw = false;
    bool m_autoSize = false;
    int m_borderStyle = 1;
    Scale m_scale;
    double m_currentX = 0;
    double m_currentY = 0;
    int m_drawWidth = 1;
    uint32_t m_fillColor = 0;
};

class Image : public ControlOf<Image> {
public:
    Image() : ControlOf("VB.Image") { }

    std::string Kind() const override { return "Image"; }
    bool HasTabIndex() const override { return false; }

    Picture GetPicture() const { return m_picture; }
    // Without Stretch the control takes the picture's size.
    void SetPicture(Picture picture);
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool on);
    int BorderStyle() const { return m_borderStyle; }

    bool ApplyProperty(const Property& property) override;

protected:
    std::string WindowClassName() const override { return "TwkImage"; }
    void PaintControl(gfx::Painter& painter, gfx::Rect client) override;

private:
    Picture m_picture;
    bool m_stretch = false;
    int m_borderStyle = 0;
};

// One bitmap cut into Rows x Cols cells, numbered row by row from 0.
class PictureClip : public ControlOf<PictureClip> {
public:
    PictureClip();

    std::string Kind() const override { return "PictureClip"; }
    bool HasTabIndex() const override { return false; }

    Picture GetPicture() const { return m_picture; }
    void SetPicture(Picture picture) { m_picture = std::move(picture); m_cells.clear(); }
    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    void SetRows(int rows) { m_rows = std::max(1, rows); m_cells.clear(); }
    void SetCols(int cols) { m_cols = std::max(1, cols); m_cells.clear(); }
    int CellWidth() const;
    int CellHeight() const;
    // Cell n as a picture of its own; error 380 for a cell outside the grid or without a picture.
    vb::Expected<Picture> GraphicCell(int n) const;
    // An area of the bitmap in pixels.
    vb::Expected<Picture> Clip(int x, int y, int width, int height) const;

    bool ApplyProperty(const Property& property) override;

protected:
    std::string WindowClassName() const override { return "TwkPictureClip"; }

private:
    Picture m_picture;
    int m_rows = 1;
    int m_cols = 1;
    mutable std::map<int, Picture> m_cells;
};

// The picture control of the capture tool. It shows its container's picture (or, without one, the
// container's persistent drawing), scrolled, and keeps numbered properties: 14 its width and 13
// its height in pixels, 12 and 9 the horizontal and vertical scroll offsets, 6 (read only) the
// width in pixels of the picture it shows, 7 (read only) its height. Its window never grows past
// its container, so a nominal size many times the screen's costs nothing.
class BRPict : public ControlOf<BRPict> {
public:
    BRPict() : ControlOf("BRPictLib.BRPict") { }

    std::string Kind() const override { return "BRPict"; }
    bool HasTabIndex() const override { return false; }

    int32_t NumberedProperty(int number) const;
    void SetNumberedProperty(int number, int32_t value);

protected:
    std::string WindowClassName() const override { return "TwkBRPict"; }
    void PaintControl(gfx::Painter& painter, gfx::Rect client) override;

private:
    Picture Shown() const;
    void FitWindow();
    std::map<int, int32_t> m_numbered;
    std::optional<int32_t> m_nominalWidth;
    std::optional<int32_t> m_nominalHeight;
};

} // namespace forms
