// Picture boxes with their persistent picture and drawing methods, images, picture strips and
// the capture tool's picture control.
#include "platform/forms/PictureBox.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormFile.h"
#include "platform/forms/Look.h"
#include "platform/gfx/SystemColors.h"
#include "platform/win/Desktop.h"

#include <algorithm>

namespace forms {

using namespace win;

// ---- PictureBox ----

PictureBox::PictureBox()
    : ControlOf("VB.PictureBox")
{
    // A new box measures in twips until ScaleMode changes.
    m_scale.mode = vbTwips;
}

// The persistent image and the drawing position are not copied. A copy starts without an image, at
// (0, 0).
PictureBox::PictureBox(const PictureBox& other)
    : ControlOf(other)
    , Paint(other.Paint)
    , Resize(other.Resize)
    , m_picture(other.m_picture)
    , m_autoRedraw(other.m_autoRedraw)
    , m_autoSize(other.m_autoSize)
    , m_borderStyle(other.m_borderStyle)
    , m_scale(other.m_scale)
    , m_drawWidth(other.m_drawWidth)
    , m_fillColor(other.m_fillColor)
{
}

// Dropping the image makes EnsureImage rebuild it from the picture when next needed.
void PictureBox::OnCloned() { m_image.reset(); }

uint32_t PictureBox::WindowExStyle() const { return m_borderStyle ? WS_EX_CLIENTEDGE : 0; }

// With AutoSize, a bordered box grows by 4 extra pixels each way. A 32x32 picture gives a
// 36x36-pixel box, converted to twips. With AutoRedraw, earlier drawing is discarded and the new
// picture becomes the image's background.
void PictureBox::SetPicture(Picture picture)
{
    m_picture = std::move(picture);
    if (m_autoSize && m_picture) {
        int border = m_borderStyle ? 4 : 0;
        MoveTwips(LeftTwips(), TopTwips(), (m_picture->Width() + border) * double(TwipsPerPixel),
            (m_picture->Height() + border) * double(TwipsPerPixel));
    }
    if (m_autoRedraw) {
        // The new picture becomes the background of the persistent drawing.
        m_image.reset();
        EnsureImage();
    }
    Invalidate();
}

void PictureBox::SetAutoRedraw(bool on)
{
    m_autoRedraw = on;
    if (!on)
        m_image.reset();
    else
        EnsureImage();
    Invalidate();
}

void PictureBox::SetAutoSize(bool on)
{
    m_autoSize = on;
    // Turning AutoSize on refits the box to the current picture; turning it off leaves the size
    // alone.
    if (on)
        SetPicture(m_picture);
}

void PictureBox::SetBorderStyle(int style)
{
    // Any nonzero style is stored as 1.
    m_borderStyle = style ? 1 : 0;
    if (HasWindow()) {
        Desk().SetWindowLong(hWnd(), GWL_EXSTYLE, static_cast<intptr_t>(WindowExStyle()));
        // SWP_FRAMECHANGED makes a live window apply the new extended style without moving or
        // resizing it.
        Desk().SetWindowPos(hWnd(), 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    Invalidate();
}

// With AutoRedraw, this returns a copy of the persistent image. Otherwise it builds a client-sized
// bitmap, at least 1x1, in the back colour with the picture at the top left. Drawing done straight
// onto the window is not in it.
Picture PictureBox::Image() const
{
    if (m_image)
        return std::make_shared<gfx::Bitmap>(*m_image);
    gfx::Size s = ClientSize();
    auto image = std::make_shared<gfx::Bitmap>(std::max(1, s.width), std::max(1, s.height), ResolvedBackColor());
    if (m_picture) {
        gfx::Painter p(*image);
        p.BitBlt(m_picture->Bounds(), *m_picture, {0, 0});
    }
    return image;
}

// The image is kept when its size matches the client area. Otherwise a new bitmap in the back
// colour gets the old image, keeping the drawing cropped or padded, or else the picture.
void PictureBox::EnsureImage()
{
    gfx::Size s = ClientSize();
    int w = std::max(1, s.width);
    int h = std::max(1, s.height);
    if (m_image && m_image->Width() == w && m_image->Height() == h)
        return;
    auto image = std::make_shared<gfx::Bitmap>(w, h, ResolvedBackColor());
    gfx::Painter p(*image);
    if (m_image)
        p.BitBlt(m_image->Bounds(), *m_image, {0, 0});
    else if (m_picture)
        p.BitBlt(m_picture->Bounds(), *m_picture, {0, 0});
    m_image = std::move(image);
}

void PictureBox::OnWindowCreated()
{
    if (m_autoRedraw)
        EnsureImage();
}

void PictureBox::OnResized()
{
    // The image is only regrown once a window exists to give the client size.
    if (m_autoRedraw && HasWindow())
        EnsureImage();
    if (Resize)
        Resize();
}

void PictureBox::SetScaleMode(int mode)
{
    m_scale.mode = mode;
    // Only the user scale keeps its own origin; every stock mode measures from 0.
    if (mode != vbUser) {
        m_scale.left = 0;
        m_scale.top = 0;
    }
}

double PictureBox::ScaleWidth() const
{
    if (m_scale.mode == vbUser)
        return m_scale.width;
    // The client pixels are converted to twips, then into the mode's units.
    return ClientSize().width * double(TwipsPerPixel) / TwipsPerUnit(m_scale.mode, false);
}

double PictureBox::ScaleHeight() const
{
    if (m_scale.mode == vbUser)
        return m_scale.height;
    return ClientSize().height * double(TwipsPerPixel) / TwipsPerUnit(m_scale.mode, true);
}

// Switching to a user scale freezes the height at its current value, so only the width changes.
// Left and top stay as they were.
void PictureBox::SetScaleWidth(double width)
{
    if (m_scale.mode != vbUser)
        m_scale.height = ScaleHeight();
    m_scale.mode = vbUser;
    m_scale.width = width;
}

void PictureBox::SetScaleHeight(double height)
{
    if (m_scale.mode != vbUser)
        m_scale.width = ScaleWidth();
    m_scale.mode = vbUser;
    m_scale.height = height;
}

// position is true for coordinates and false for lengths; both go to UnitsToPixels with the client
// size.
double PictureBox::ToPxX(double x, bool position) const { return UnitsToPixels(m_scale, x, false, position, ClientSize().width); }
double PictureBox::ToPxY(double y, bool position) const { return UnitsToPixels(m_scale, y, true, position, ClientSize().height); }

// With AutoRedraw, drawing goes into the image and Invalidate repaints the window from it.
// Otherwise it goes to the window's DC and nothing happens without a window or a valid DC. The
// box's font is set each time.
void PictureBox::Draw(const std::function<void(gfx::Painter&)>& draw)
{
    if (m_autoRedraw) {
        EnsureImage();
        gfx::Painter p(*m_image);
        p.SetFont(m_font);
        draw(p);
        Invalidate();
        return;
    }
    if (!HasWindow())
        return;
    DC dc = Desk().GetDC(hWnd());
    if (!dc.IsValid())
        return;
    dc.Painter().SetFont(m_font);
    draw(dc.Painter());
}

void PictureBox::Cls()
{
    // The drawing position goes back to the scale's origin.
    m_currentX = m_scale.mode == vbUser ? m_scale.left : 0;
    m_currentY = m_scale.mode == vbUser ? m_scale.top : 0;
    // Rebuilding the image from the picture clears the drawing but keeps the picture.
    if (m_autoRedraw) {
        m_image.reset();
        EnsureImage();
    }
    Invalidate();
}

void PictureBox::PSet(double x, double y, std::optional<uint32_t> color)
{
    // The point becomes a DrawWidth square with its top-left corner on the point, not centred on
    // it. Omitting the colour uses ForeColor.
    gfx::Point at {RoundEven(ToPxX(x, true)), RoundEven(ToPxY(y, true))};
    gfx::Color c = gfx::ResolveColor(color.value_or(m_foreColor));
    Draw([&](gfx::Painter& p) { p.FillRect(gfx::Rect::FromSize(at.x, at.y, m_drawWidth, m_drawWidth), c); });
    m_currentX = x;
    m_currentY = y;
}

void PictureBox::Line(double x1, double y1, double x2, double y2, std::optional<uint32_t> color, LineBox box)
{
    gfx::Point a {RoundEven(ToPxX(x1, true)), RoundEven(ToPxY(y1, true))};
    gfx::Point b {RoundEven(ToPxX(x2, true)), RoundEven(ToPxY(y2, true))};
    gfx::Color c = gfx::ResolveColor(color.value_or(m_foreColor));
    Draw([&](gfx::Painter& p) {
        p.SetPen({c, m_drawWidth, gfx::PenStyle::Solid});
        if (box == LineBox::None) {
            p.Line(a, b);
            // The end point is set by hand, as the code assumes that Line alone does not include
            // it.
            p.SetPixel(b, c); // the runtime's Line includes its end point
            return;
        }
        // Adding 1 to the maxima makes the box include both corners. For a = (2, 3) and b = (5,
        // 1), r is {2, 1, 6, 4}, a 4x3-pixel box.
        gfx::Rect r {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
        if (box == LineBox::FilledBox) {
            // The filled box uses the line's colour, not FillColor.
            p.FillRect(r, c);
            return;
        }
        p.SetBrush(std::nullopt);
        p.Rectangle(r);
    });
    m_currentX = x2;
    m_currentY = y2;
}

void PictureBox::Print(std::string_view text)
{
    gfx::Point at {RoundEven(ToPxX(m_currentX, true)), RoundEven(ToPxY(m_currentY, true))};
    gfx::Color c = ResolvedForeColor();
    Draw([&](gfx::Painter& p) {
        p.SetBkMode(gfx::BkMode::Transparent);
        p.SetTextColor(c);
        p.TextOut(at, text);
    });
    // After printing, X returns to the left edge and Y moves down by the text's height.
    m_currentX = m_scale.mode == vbUser ? m_scale.left : 0;
    m_currentY += TextHeight(text);
}

double PictureBox::TextWidth(std::string_view text) const
{
    return PixelsToUnits(m_scale, gfx::TextWidth(m_font, text), false, false, ClientSize().width);
}

double PictureBox::TextHeight(std::string_view text) const
{
    // Each '\n' adds a line. "a\nb" counts 2 lines, and empty text still counts 1.
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return PixelsToUnits(m_scale, gfx::GetTextMetrics(m_font).height * lines, true, false, ClientSize().height);
}

void PictureBox::PaintPicture(const Picture& picture, double x, double y, double width, double height, double srcX,
    double srcY, double srcWidth, double srcHeight, gfx::Rop rop)
{
    if (!picture || picture->IsNull())
        return;
    int dx = RoundEven(ToPxX(x, true));
    int dy = RoundEven(ToPxY(y, true));
    // Zero sizes take the picture's pixel size. A zero source size takes the rest of the picture
    // past the source offset. For a 64-pixel-wide picture with a 16-pixel srcX, sw is 48 while dw
    // is 64, so StretchBlt is used.
    int dw = width != 0 ? RoundEven(ToPxX(width, false)) : picture->Width();
    int dh = height != 0 ? RoundEven(ToPxY(height, false)) : picture->Height();
    int sx = RoundEven(ToPxX(srcX, false));
    int sy = RoundEven(ToPxY(srcY, false));
    int sw = srcWidth != 0 ? RoundEven(ToPxX(srcWidth, false)) : picture->Width() - sx;
    int sh = srcHeight != 0 ? RoundEven(ToPxY(srcHeight, false)) : picture->Height() - sy;
    Draw([&](gfx::Painter& p) {
        gfx::Rect dest = gfx::Rect::FromSize(dx, dy, dw, dh);
        if (dw == sw && dh == sh)
            p.BitBlt(dest, *picture, {sx, sy}, rop);
        else
            p.StretchBlt(dest, *picture, gfx::Rect::FromSize(sx, sy, sw, sh), rop);
    });
}

bool PictureBox::ApplyProperty(const Property& p)
{
    // Form-file values are stored as read, without resizing or repainting. Missing numbers count
    // as 0.
    auto number = [&] { return p.Number().value_or(0); };
    const std::string& n = p.Name();
    if (NamesEqual(n, "AutoRedraw"))
        m_autoRedraw = number() != 0;
    else if (NamesEqual(n, "AutoSize"))
        m_autoSize = number() != 0;
    else if (NamesEqual(n, "BorderStyle"))
        m_borderStyle = static_cast<int>(number());
    else if (NamesEqual(n, "ScaleMode"))
        m_scale.mode = static_cast<int>(number());
    else if (NamesEqual(n, "ScaleWidth"))
        m_scale.width = number();
    else if (NamesEqual(n, "ScaleHeight"))
        m_scale.height = number();
    else if (NamesEqual(n, "ScaleLeft"))
        m_scale.left = number();
    else if (NamesEqual(n, "ScaleTop"))
        m_scale.top = number();
    else if (NamesEqual(n, "DrawWidth"))
        m_drawWidth = std::max(1, static_cast<int>(number()));
    else if (NamesEqual(n, "FillColor"))
        m_fillColor = static_cast<uint32_t>(static_cast<int64_t>(number()));
    else if (NamesEqual(n, "Picture") || NamesEqual(n, "DragIcon") || NamesEqual(n, "MouseIcon") || NamesEqual(n, "ClipControls")
        || NamesEqual(n, "FillStyle") || NamesEqual(n, "DrawMode") || NamesEqual(n, "DrawStyle") || NamesEqual(n, "Appearance"))
        ; // Pictures live in the binary companion file; the drawing modes keep their defaults.
    else
        return Control::ApplyProperty(p);
    return true;
}

void PictureBox::PaintControl(gfx::Painter& p, gfx::Rect r)
{
    // With AutoRedraw, the image is blitted at the top left. Any part of the client rect the image
    // does not reach is filled with the back colour. The Paint event fires only without
    // AutoRedraw.
    if (m_autoRedraw) {
        EnsureImage();
        p.BitBlt(m_image->Bounds(), *m_image, {0, 0});
        if (m_image->Width() < r.Width())
            p.FillRect({m_image->Width(), 0, r.right, r.bottom}, ResolvedBackColor());
        if (m_image->Height() < r.Height())
            p.FillRect({0, m_image->Height(), r.right, r.bottom}, ResolvedBackColor());
    } else {
        p.FillRect(r, ResolvedBackColor());
        if (m_picture)
            p.BitBlt(m_picture->Bounds(), *m_picture, {0, 0});
    }
    if (Paint && !m_autoRedraw)
        Paint();
}

// ---- Image ----

void Image::SetPicture(Picture picture)
{
    m_picture = std::move(picture);
    // Without Stretch, the control takes the picture's pixel size, with no allowance for a border.
    if (!m_stretch && m_picture)
        MoveTwips(LeftTwips(), TopTwips(), m_picture->Width() * double(TwipsPerPixel), m_picture->Height() * double(TwipsPerPixel));
    Invalidate();
}

void Image::SetStretch(bool on)
{
    m_stretch = on;
    Invalidate();
}

bool Image::ApplyProperty(const Property& p)
{
    if (NamesEqual(p.Name(), "Stretch"))
        m_stretch = p.Number().value_or(0) != 0;
    else if (NamesEqual(p.Name(), "BorderStyle"))
        m_borderStyle = static_cast<int>(p.Number().value_or(0));
    else if (NamesEqual(p.Name(), "Picture") || NamesEqual(p.Name(), "Appearance"))
        ;
    else
        return Control::ApplyProperty(p);
    return true;
}

void Image::PaintControl(gfx::Painter& p, gfx::Rect r)
{
    // The background is the container's back colour. A border takes 2 pixels off each side of the
    // picture area.
    p.FillRect(r, ContainerBackColor());
    gfx::Rect inner = r;
    if (m_borderStyle) {
        p.DrawEdge(r, gfx::Edge::Sunken);
        inner = r.Inflate(-2, -2);
    }
    if (!m_picture || m_picture->IsNull())
        return;
    if (m_stretch)
        p.StretchBlt(inner, *m_picture, m_picture->Bounds());
    else
        p.BitBlt(gfx::Rect::FromSize(inner.left, inner.top, m_picture->Width(), m_picture->Height()), *m_picture, {0, 0});
}

// ---- PictureClip ----

PictureClip::PictureClip()
    : ControlOf("PicClip.PictureClip")
{
    m_visible = false; // a picture strip is never seen at run time
}

// Integer division drops leftover pixels. A 100-pixel strip in 3 columns has 33-pixel cells, and
// column 99 belongs to no cell.
int PictureClip::CellWidth() const { return m_picture ? m_picture->Width() / m_cols : 0; }
int PictureClip::CellHeight() const { return m_picture ? m_picture->Height() / m_rows : 0; }

// Cells are numbered row by row. In 3 columns, cell 5 is column 2 of row 1, at (2w, h). Only
// successful cuts are cached, and the setters clear the cache when the picture or grid changes.
vb::Expected<Picture> PictureClip::GraphicCell(int n) const
{
    if (!m_picture || n < 0 || n >= m_rows * m_cols)
        return std::unexpected(vb::MakeError(380, "Invalid property value"));
    if (auto it = m_cells.find(n); it != m_cells.end())
        return it->second;
    int w = CellWidth();
    int h = CellHeight();
    auto picture = Clip((n % m_cols) * w, (n / m_cols) * h, w, h);
    if (picture)
        m_cells[n] = *picture;
    return picture;
}

vb::Expected<Picture> PictureClip::Clip(int x, int y, int width, int height) const
{
    // The area must lie wholly inside the bitmap, or error 380 is returned. The result is a new
    // bitmap holding a copy of that area.
    if (!m_picture || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > m_picture->Width()
        || y + height > m_picture->Height())
        return std::unexpected(vb::MakeError(380, "Invalid property value"));
    auto cell = std::make_shared<gfx::Bitmap>(width, height);
    gfx::Painter p(*cell);
    p.BitBlt(cell->Bounds(), *m_picture, {x, y});
    return cell;
}

bool PictureClip::ApplyProperty(const Property& p)
{
    // Rows and Cols stay at least 1, so CellWidth and CellHeight never divide by zero.
    if (NamesEqual(p.Name(), "Rows"))
        m_rows = std::max(1, static_cast<int>(p.Number().value_or(1)));
    else if (NamesEqual(p.Name(), "Cols"))
        m_cols = std::max(1, static_cast<int>(p.Number().value_or(1)));
    else if (NamesEqual(p.Name(), "Visible"))
        ;
    else if (p.Name().starts_with("_") || NamesEqual(p.Name(), "Picture"))
        ;
    else
        return Control::ApplyProperty(p);
    return true;
}

// ---- BRPict ----

Picture BRPict::Shown() const
{
    // Only a PictureBox container supplies a picture; anything else shows nothing.
    if (auto* box = dynamic_cast<PictureBox*>(Container()))
        return box->GetPicture();
    return nullptr;
}

int32_t BRPict::NumberedProperty(int number) const
{
    switch (number) {
    case 14:
        // Without a nominal size, the current window size in pixels is reported.
        return m_nominalWidth.value_or(RoundEven(WidthTwips() / TwipsPerPixel));
    case 13:
        return m_nominalHeight.value_or(RoundEven(HeightTwips() / TwipsPerPixel));
    case 6:
        return Shown() ? Shown()->Width() : 0;
    case 7:
        return Shown() ? Shown()->Height() : 0;
    default: {
        auto it = m_numbered.find(number);
        // A number that was never set reads as 0.
        return it == m_numbered.end() ? 0 : it->second;
    }
    }
}

void BRPict::SetNumberedProperty(int number, int32_t value)
{
    switch (number) {
    case 14:
        // Sizes are clamped to at least 0 and refit the window. Numbers 6 and 7 are read only, so
        // writes to them are dropped.
        m_nominalWidth = std::max(0, value);
        FitWindow();
        break;
    case 13:
        m_nominalHeight = std::max(0, value);
        FitWindow();
        break;
    case 6:
    case 7:
        break;
    default:
        m_numbered[number] = value;
        Invalidate();
        break;
    }
}

// The window size is the nominal size cut to the container's pixel size. A nominal 5000x4000 in a
// 640x480 container gives a 640x480 window, while properties 14 and 13 still report 5000 and 4000.
void BRPict::FitWindow()
{
    double width = NumberedProperty(14);
    double height = NumberedProperty(13);
    // What lies beyond the container never shows: the window ends at the container's edge.
    if (Control* container = Container()) {
        gfx::Rect room = container->PixelRect();
        width = std::min(width, double(std::max(0, room.Width())));
        height = std::min(height, double(std::max(0, room.Height())));
    }
    MoveTwips(LeftTwips(), TopTwips(), width * TwipsPerPixel, height * TwipsPerPixel);
}

void BRPict::PaintControl(gfx::Painter& p, gfx::Rect r)
{
    p.FillRect(r, ContainerBackColor());
    Picture picture = Shown();
    const gfx::Bitmap* shown = picture.get();
    // Without a picture, the container's persistent drawing is shown if it has one.
    if (!shown)
        if (auto* box = dynamic_cast<PictureBox*>(Container()))
            shown = box->PersistentImage();
    if (!shown || shown->IsNull())
        return;
    int sx = NumberedProperty(12);
    int sy = NumberedProperty(9);
    // At most the window's size, or what remains of the picture past the scroll offset, is copied.
    // An 800-pixel picture at offset 300 in a 640-pixel window copies 500 pixels, and the rest
    // stays background.
    p.BitBlt(gfx::Rect::FromSize(0, 0, std::min(r.Width(), shown->Width() - sx), std::min(r.Height(), shown->Height() - sy)),
        *shown, {sx, sy});
}

} // namespace forms
