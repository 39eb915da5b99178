// The designer's drawing of a form and its controls.
#include "ide/FormPainter.h"

#include "ide/IdeWindows.h"
#include "platform/gfx/OutlineText.h"
#include "platform/gfx/SystemColors.h"
#include "platform/win/Desktop.h"

#include <algorithm>
#include <cmath>

namespace ide {

using gfx::Point;
using gfx::Rect;

namespace {

// Spacing of the grid dots in twips; it is turned into pixels when drawn.
constexpr int GridTwips = 120;

// Booleans are read as numbers too, so flags stored either way work. A missing property, or one of
// another type, gives the fallback.
double Number(const DesignObject& object, const char* name, double fallback)
{
    auto value = object.GetProperty(name);
    return value && (value->GetType() == Value::Type::Number || value->GetType() == Value::Type::Boolean)
        ? value->AsNumber()
        : fallback;
}

// A missing or non-string property reads as an empty string.
std::string TextProperty(const DesignObject& object, const char* name)
{
    auto value = object.GetProperty(name);
    return value && value->GetType() == Value::Type::String ? value->Text() : std::string();
}

// A colour property: a system colour when its high bit is set, else a plain RGB value.
gfx::Color Colour(const DesignObject& object, const char* name, gfx::Color fallback)
{
    auto value = object.GetProperty(name);
    if (!value || value->GetType() != Value::Type::Number)
        return fallback;
    // Going through int64 keeps the bits of a negative value. With the high bit set, the low byte
    // picks the system colour; otherwise the low 24 bits are the RGB value.
    auto bits = static_cast<uint32_t>(static_cast<int64_t>(value->AsNumber()));
    if (bits & 0x80000000u)
        return gfx::SystemColor(static_cast<int>(bits & 0xFF));
    return static_cast<gfx::Color>(bits & 0xFFFFFF);
}

double Twips(const DesignObject& object, const char* name)
{
    auto value = object.GetTwips(name);
    return value ? *value : 0;
}

void Ellipse(gfx::Painter& p, Rect r, std::optional<gfx::Color> fill, gfx::Color outline)
{
    // Each pixel is tested against the ellipse equation, scaled so that d ≤ 1 is inside. Pixels
    // with d between edge and 1 form an outline about two pixels thick, and inner pixels get the
    // fill if one is given. Example: rx=ry=10 gives edge 0.8. When the smaller radius is 2 or
    // less, edge ≤ 0, so the whole shape is outline and no fill shows. The radii are kept at least
    // 0.5 to avoid dividing by zero.
    double cx = (r.left + r.right - 1) / 2.0, cy = (r.top + r.bottom - 1) / 2.0;
    double rx = std::max(0.5, r.Width() / 2.0), ry = std::max(0.5, r.Height() / 2.0);
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            double dx = (x - cx) / rx, dy = (y - cy) / ry;
            double d = dx * dx + dy * dy;
            double edge = 1.0 - 2.0 / std::min(rx, ry);
            if (d <= 1.0 && d >= edge)
                p.SetPixel({x, y}, outline);
            else if (d < edge && fill)
                p.SetPixel({x, y}, *fill);
        }
    }
}

// The font an object's text shows in: its own Font block, else its container's, else the form's;
// with the charset that tells the code page of its text.
struct TextFont {
    gfx::FontSpec fontSpec;
    int charset = 0;
};

TextFont FontOf(const DesignObject& object)
{
    TextFont font;
    const forms::Block* group = nullptr;
    // Stops at the first object that has a Font group. With none found, the default TextFont is
    // returned: an empty spec and charset 0.
    for (const DesignObject* o = &object; o && !group; o = o->Container())
        group = o->Block().FindGroup("Font");
    if (!group)
        return font;
    auto number = [group](const char* name) -> std::optional<double> {
        const forms::Property* p = group->FindProperty(name);
        return p ? p->Number() : std::nullopt;
    };
    // The charset is read first because the font name is converted with it.
    font.charset = static_cast<int>(number("Charset").value_or(0));
    if (const forms::Property* name = group->FindProperty("Name"); name && name->String())
        font.fontSpec.name = gfx::CodePageToUtf8(*name->String(), font.charset);
    font.fontSpec.size = number("Size").value_or(8.25);
    // A Bold property wins when present. Otherwise a Weight of 700 or more is bold, with Weight
    // defaulting to 400. Size defaults to 8.25.
    font.fontSpec.bold = number("Bold") ? *number("Bold") != 0 : number("Weight").value_or(400) >= 700;
    font.fontSpec.italic = number("Italic").value_or(0) != 0;
    font.fontSpec.underline = number("Underline").value_or(0) != 0;
    font.fontSpec.strikeThrough = number("Strikethrough").value_or(0) != 0;
    return font;
}

// Draws (or with DT_CALCRECT measures) a text of the form: in the built-in font when that shows
// it as it is, else in the object's own font and code page with the outline fonts.
void DrawFormText(gfx::Painter& p, Rect& r, const std::string& text, uint32_t flags, gfx::Color colour, const TextFont& font)
{
    // Transparent text leaves the control's background showing behind it.
    p.SetBkMode(gfx::BkMode::Transparent);
    p.SetTextColor(colour);
    if (!gfx::NeedsOutlineFont(font.fontSpec, font.charset, text)) {
        p.SetFont({});
        p.DrawText(r, text, flags);
        return;
    }
    p.SetFont(font.fontSpec);
    gfx::DrawOutlineText(p, r, text, font.charset, flags, colour);
    // The font goes back to the default, so later text drawn with the same painter does not
    // inherit this one.
    p.SetFont({});
}

void Caption(gfx::Painter& p, Rect r, const std::string& text, uint32_t flags, gfx::Color colour, const TextFont& font)
{
    // The rect is taken by value, so any change DrawFormText makes to it stays out of the caller's
    // rect.
    DrawFormText(p, r, text, flags, colour, font);
}

// Where a control's container puts its origin in the form's client area, in twips: the
// containers' places plus, for a picture box, the inside of its border.
void ContainerOrigin(const DesignObject& control, double& x, double& y)
{
    // Adds the Left and Top and the client inset of every container up to, but not including, the
    // form. Example: a frame at Left 300 with inset 0, inside a picture box at Left 1000 with
    // inset 30, gives x = 1330.
    x = y = 0;
    for (const DesignObject* o = control.Container(); o && !o->IsForm(); o = o->Container()) {
        x += Twips(*o, "Left") + o->ClientInsetTwips(Axis::X);
        y += Twips(*o, "Top") + o->ClientInsetTwips(Axis::Y);
    }
}

// Labels, images, shapes and lines have no window of their own: they draw on their container,
// beneath every control that has one.
bool IsLightweight(const DesignObject& control)
{
    std::string_view kind = control.Class().name;
    // Only intrinsic classes, whose names have the "VB." or "vb." prefix, count. A class from
    // elsewhere with the same short name draws as windowed.
    bool intrinsic = control.ClassName().size() > 3 && (control.ClassName().starts_with("VB.") || control.ClassName().starts_with("vb."));
    return intrinsic && (kind == "Label" || kind == "Image" || kind == "Shape" || kind == "Line");
}

// Controls with neither a position nor line points are left out of the paint order, so they are
// never drawn or hit.
bool IsPlaced(const DesignObject& control) { return control.Class().hasPosition || control.Class().hasLinePoints; }

void AddPaintOrder(const DesignObject& container, std::vector<const ControlModel*>& order)
{
    // Lightweight children come first. Each windowed child follows, directly followed by its own
    // subtree, so windowed controls and their contents draw over lightweight siblings. HitTest
    // walks this order in reverse.
    for (const DesignObject* child : container.Children()) {
        if (IsPlaced(*child) && IsLightweight(*child))
            order.push_back(static_cast<const ControlModel*>(child));
    }
    for (const DesignObject* child : container.Children()) {
        if (IsPlaced(*child) && !IsLightweight(*child)) {
            order.push_back(static_cast<const ControlModel*>(child));
            AddPaintOrder(*child, order);
        }
    }
}

bool Truth(const DesignObject& object, const char* name, bool fallback)
{
    // A true fallback becomes -1 and a false one 0. Any nonzero value reads as true.
    return Number(object, name, fallback ? -1 : 0) != 0;
}

bool IsMenuBlock(const forms::Block& block) { return FindControlClass(block.ClassName()).name == "Menu"; }

bool MenuFlag(const forms::Block& block, const char* name)
{
    const forms::Property* property = block.FindProperty(name);
    // A missing or non-numeric flag counts as set, so Visible and Enabled default to on.
    return !property || !property->Number() || *property->Number() != 0;
}

std::string MenuCaption(const forms::Block& block)
{
    const forms::Property* caption = block.FindProperty("Caption");
    std::optional<std::string> text = caption ? caption->String() : std::nullopt;
    return text ? *text : std::string();
}

// The drop-down of a menu: its visible items in file order; 0 when it has none.
win::HMENU MenuPopup(win::Desktop& desktop, const forms::Block& menu)
{
    // The popup is created only when the first visible item appears. A menu with no visible items
    // therefore gives 0 and is added as a plain item.
    win::HMENU popup = 0;
    for (const forms::Block* item : menu.Children()) {
        if (!IsMenuBlock(*item) || !MenuFlag(*item, "Visible"))
            continue;
        if (!popup)
            popup = desktop.CreatePopupMenu();
        std::string caption = MenuCaption(*item);
        if (caption == "-") {
            desktop.AppendMenu(popup, win::MF_SEPARATOR, 0);
            continue;
        }
        win::UINT state = MenuFlag(*item, "Enabled") ? 0 : win::MF_GRAYED;
        if (const forms::Property* checked = item->FindProperty("Checked"); checked && checked->Number() && *checked->Number() != 0)
            state |= win::MF_CHECKED;
        // Recursion turns an item that has visible items of its own into a submenu carrying that
        // item's grayed and checked state.
        if (win::HMENU sub = MenuPopup(desktop, *item))
            desktop.AppendMenu(popup, win::MF_POPUP | state, sub, caption);
        else
            desktop.AppendMenu(popup, win::MF_STRING | state, 0, caption);
    }
    return popup;
}

} // namespace

double FormControlOriginTwips(const DesignObject& control, Axis axis)
{
    double x = 0, y = 0;
    // ContainerOrigin fills in both axes; only the requested one is returned.
    ContainerOrigin(control, x, y);
    return axis == Axis::X ? x : y;
}

std::vector<const ControlModel*> FormPaintOrder(const FormModel& form)
{
    std::vector<const ControlModel*> order;
    AddPaintOrder(form, order);
    return order;
}

Rect FormControlClip(const DesignObject& control)
{
    // Starts out effectively unbounded, so a control placed directly on the form is not clipped
    // here.
    Rect clip {-100000, -100000, 100000, 100000};
    for (const DesignObject* o = control.Container(); o && !o->IsForm(); o = o->Container()) {
        Rect inside = FormControlRect(*o);
        int insetX = TwipsToPixels(o->ClientInsetTwips(Axis::X));
        int insetY = TwipsToPixels(o->ClientInsetTwips(Axis::Y));
        // Each container's rect is shrunk by its client inset on every side, then intersected with
        // the clip so far.
        inside = Rect {inside.left + insetX, inside.top + insetY, inside.right - insetX, inside.bottom - insetY};
        clip = Rect {std::max(clip.left, inside.left), std::max(clip.top, inside.top), std::min(clip.right, inside.right),
            std::min(clip.bottom, inside.bottom)};
        // Once the clip is empty it is returned as such: painting skips the control and HitTest
        // misses it.
        if (clip.IsEmpty())
            return {};
    }
    return clip;
}

FormFrameStyle FormWindowStyle(const FormModel& form)
{
    // BorderStyle defaults to 2, which the switch gives a thick frame. Value 0 removes the control
    // box; 3 adds a dialog frame; 4 a tool window; 5 a thick-framed tool window; any other value
    // keeps only the caption.
    int border = static_cast<int>(Number(form, "BorderStyle", 2));
    bool controlBox = Truth(form, "ControlBox", true);
    FormFrameStyle frame;
    // A form without a border still shows its title in the designer, so that it can be told
    // apart and moved, but no buttons.
    frame.style = win::WS_CAPTION;
    switch (border) {
    case 0: controlBox = false; break;
    case 2: frame.style |= win::WS_THICKFRAME; break;
    case 3: frame.exStyle |= win::WS_EX_DLGMODALFRAME; break;
    case 4: frame.exStyle |= win::WS_EX_TOOLWINDOW; break;
    case 5:
        frame.style |= win::WS_THICKFRAME;
        frame.exStyle |= win::WS_EX_TOOLWINDOW;
        break;
    default: break;
    }
    // Without a control box there is no system menu and no minimize or maximize button.
    if (!controlBox)
        return frame;
    frame.style |= win::WS_SYSMENU;
    // Only the fixed single and sizable borders carry the minimize and maximize buttons.
    if (border == 1 || border == 2) {
        // MinButton and MaxButton default to true.
        if (Truth(form, "MinButton", true))
            frame.style |= win::WS_MINIMIZEBOX;
        if (Truth(form, "MaxButton", true))
            frame.style |= win::WS_MAXIMIZEBOX;
    }
    return frame;
}

uint32_t BuildFormMenuBar(win::Desktop& desktop, const FormModel& form)
{
    win::HMENU bar = 0;
    // Only the form block's direct children are read as top-level menus. Hidden ones and "-"
    // captions are skipped, and 0 is returned when nothing is left.
    for (const forms::Block* menu : form.Block().Children()) {
        if (!IsMenuBlock(*menu) || !MenuFlag(*menu, "Visible") || MenuCaption(*menu) == "-")
            continue;
        if (!bar)
            bar = desktop.CreateMenu();
        win::UINT state = MenuFlag(*menu, "Enabled") ? 0 : win::MF_GRAYED;
        if (win::HMENU popup = MenuPopup(desktop, *menu))
            desktop.AppendMenu(bar, win::MF_POPUP | state, popup, MenuCaption(*menu));
        else
            desktop.AppendMenu(bar, win::MF_STRING | state, 0, MenuCaption(*menu));
    }
    return bar;
}

std::string ShownText(const DesignObject& object, const std::string& bytes)
{
    // Text of bytes below 0x80 comes back as it is. Any other byte makes the whole text convert
    // from the code page of the object's font charset.
    bool plain = std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return plain ? bytes : gfx::CodePageToUtf8(bytes, FontOf(object).charset);
}

Rect FormControlRect(const DesignObject& control)
{
    double x = 0, y = 0;
    ContainerOrigin(control, x, y);
    const ControlClass& cls = control.Class();
    // A line's rect is the bounding box of its ends plus one pixel, so a vertical or horizontal
    // line still has width 1 and includes its end pixel. Example: X1 = X2 gives a width of 1.
    if (cls.hasLinePoints) {
        double x1 = x + Twips(control, "X1"), x2 = x + Twips(control, "X2");
        double y1 = y + Twips(control, "Y1"), y2 = y + Twips(control, "Y2");
        return Rect {TwipsToPixels(std::min(x1, x2)), TwipsToPixels(std::min(y1, y2)),
            TwipsToPixels(std::max(x1, x2)) + 1, TwipsToPixels(std::max(y1, y2)) + 1};
    }
    if (!cls.hasPosition)
        return {};
    int left = TwipsToPixels(x + Twips(control, "Left"));
    int top = TwipsToPixels(y + Twips(control, "Top"));
    // A control with a position but no size is drawn as a fixed 28 by 28 pixel box at its Left and
    // Top.
    if (!cls.hasSize)
        return Rect::FromSize(left, top, 28, 28);
    return Rect::FromSize(
        left, top, TwipsToPixels(Twips(control, "Width")), TwipsToPixels(Twips(control, "Height")));
}

void PaintFormClient(gfx::Painter& p, const FormModel& form, Rect client, bool showGrid, const PictureLookup& pictureOf)
{
    gfx::Color face = gfx::SystemColor(gfx::COLOR_BTNFACE);
    // The form's BackColor, defaulting to the button face, is also the default back colour for
    // labels, check boxes, frames and their like.
    gfx::Color back = Colour(form, "BackColor", face);
    p.FillRect(client, back);
    auto drawPicture = [&](gfx::Painter& p, const DesignObject& object, Rect area) {
        // A picture is drawn at the area's top-left, at its own size, cropped to the area. No
        // lookup, a null picture or an empty area draws nothing.
        const gfx::Bitmap* picture = pictureOf ? pictureOf(object) : nullptr;
        if (!picture || picture->IsNull() || area.IsEmpty())
            return;
        p.BitBlt(Rect::FromSize(area.left, area.top, std::min(area.Width(), picture->Width()), std::min(area.Height(), picture->Height())),
            *picture, {0, 0});
    };
    drawPicture(p, form, client);
    if (showGrid) {
        // Dots go at every grid step from the client's top-left corner to its right and bottom
        // edges.
        int step = TwipsToPixels(GridTwips);
        for (int y = 0; y < client.bottom; y += step) {
            for (int x = 0; x < client.right; x += step)
                p.SetPixel({x, y}, gfx::RGB(0, 0, 0));
        }
    }
    gfx::Color black = gfx::RGB(0, 0, 0), white = gfx::RGB(255, 255, 255);
    auto paintControl = [&](gfx::Painter& p, const ControlModel* control) {
        const ControlClass& cls = control->Class();
        Rect r = FormControlRect(*control);
        std::string kind(cls.name);
        gfx::Color fore = Colour(*control, "ForeColor", black);
        int alignment = static_cast<int>(Number(*control, "Alignment", 0));
        // Alignment 1 means right, 2 means centre, and any other value means left.
        uint32_t align = alignment == 1 ? gfx::DT_RIGHT : alignment == 2 ? gfx::DT_CENTER : gfx::DT_LEFT;
        TextFont font = FontOf(*control);
        // The font is reset before each control, so one control's font never carries over to the
        // next.
        p.SetFont({});
        if (kind == "CommandButton") {
            p.FillRect(r, Colour(*control, "BackColor", face));
            p.SetPen({black});
            p.SetBrush(std::nullopt);
            p.Rectangle(r);
            p.DrawEdge(r.Inflate(-1, -1), gfx::Edge::Raised);
            // A picture is looked up only for a button with Style 1, and only when a lookup was
            // given.
            const gfx::Bitmap* picture = Number(*control, "Style", 0) == 1 && pictureOf ? pictureOf(*control) : nullptr;
            if (picture && !picture->IsNull()) {
                // A graphical button shows its picture centred above its caption.
                std::string caption = TextProperty(*control, "Caption");
                Rect inside = r.Inflate(-3, -3);
                // When there is a caption, a 14-pixel strip is kept for it at the bottom, and the
                // picture is centred in what is left.
                int captionHeight = caption.empty() ? 0 : 14;
                int width = std::min(inside.Width(), picture->Width());
                int height = std::min(std::max(0, inside.Height() - captionHeight), picture->Height());
                int x = inside.left + (inside.Width() - width) / 2;
                int y = inside.top + (inside.Height() - captionHeight - height) / 2;
                // The source x centres a cropped picture. Example: a picture 40 wide in an inside
                // 30 wide gives width 30 and source x (40-30)/2 = 5.
                p.BitBlt(Rect::FromSize(x, y, width, height), *picture, {(picture->Width() - width) / 2, 0});
                if (!caption.empty())
                    Caption(p, Rect {inside.left, inside.bottom - captionHeight, inside.right, inside.bottom}, caption,
                        gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE, fore, font);
            } else {
                Caption(p, r, TextProperty(*control, "Caption"),
                    gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE, fore, font);
            }
        } else if (kind == "Label") {
            // BackStyle defaults to 1, which fills the label; 0 leaves the container showing
            // through.
            if (Number(*control, "BackStyle", 1) != 0)
                p.FillRect(r, Colour(*control, "BackColor", back));
            if (Number(*control, "BorderStyle", 0) != 0) {
                p.SetPen({black});
                p.SetBrush(std::nullopt);
                p.Rectangle(r);
            }
            Caption(p, r, TextProperty(*control, "Caption"), align | gfx::DT_WORDBREAK, fore, font);
        } else if (kind == "TextBox" || kind == "ListBox" || kind == "ComboBox" || kind == "FileListBox"
            || kind == "DirListBox" || kind == "DriveListBox") {
            p.FillRect(r, Colour(*control, "BackColor", white));
            p.DrawEdge(r, gfx::Edge::Sunken);
            Rect inner = r.Inflate(-3, -2);
            if (kind == "ComboBox" || kind == "DriveListBox") {
                // The arrow button sits at the right, at most 17 pixels high.
                Rect arrow {r.right - 18, r.top + 2, r.right - 2, std::min(r.bottom - 2, r.top + 19)};
                p.FillRect(arrow, face);
                p.DrawEdge(arrow, gfx::Edge::Raised);
                // Four rows of widths 8, 6, 4 and 2, each moved one pixel right and down, draw a
                // down-pointing triangle.
                for (int k = 0; k < 4; ++k)
                    p.FillRect(Rect::FromSize(arrow.left + 4 + k, arrow.top + 6 + k, 8 - 2 * k, 1), black);
                // The text stops before the arrow.
                inner.right = arrow.left - 1;
            }
            std::string text
                = kind == "TextBox" || kind == "ComboBox" ? TextProperty(*control, "Text") : control->Name();
            Caption(p, inner, text,
                (kind == "TextBox" ? align : gfx::DT_LEFT) | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX, fore, font);
        } else if (kind == "CheckBox" || kind == "OptionButton") {
            p.FillRect(r, Colour(*control, "BackColor", back));
            // A 13-pixel box is centred vertically, and the caption starts 4 pixels to its right.
            int cy = r.top + (r.Height() - 13) / 2;
            Rect box = Rect::FromSize(r.left, cy, 13, 13);
            if (kind == "CheckBox") {
                p.FillRect(box, white);
                p.DrawEdge(box, gfx::Edge::Sunken);
                // A check box is ticked only when Value is exactly 1; an option button shows its
                // dot for any nonzero Value.
                if (Number(*control, "Value", 0) == 1) {
                    p.SetPen({black, 2});
                    p.Line({box.left + 3, box.top + 6}, {box.left + 5, box.top + 9});
                    p.Line({box.left + 5, box.top + 9}, {box.left + 10, box.top + 3});
                }
            } else {
                Ellipse(p, box, white, gfx::RGB(128, 128, 128));
                if (Number(*control, "Value", 0) != 0)
                    Ellipse(p, box.Inflate(-4, -4), black, black);
            }
            Caption(p, Rect {box.right + 4, r.top, r.right, r.bottom}, TextProperty(*control, "Caption"),
                gfx::DT_LEFT | gfx::DT_VCENTER | gfx::DT_SINGLELINE, fore, font);
        } else if (kind == "Frame") {
            p.FillRect(r, Colour(*control, "BackColor", back));
            // The etched border starts 6 pixels down, so the caption strip sits across its top
            // line.
            p.DrawEdge(Rect {r.left, r.top + 6, r.right, r.bottom}, gfx::Edge::Etched);
            std::string caption = TextProperty(*control, "Caption");
            if (!caption.empty()) {
                // The caption is measured on a scratch rect. A strip at least 14 pixels high is
                // then filled in the back colour, breaking the border line behind the caption.
                Rect measure {0, 0, 1000, 20};
                DrawFormText(p, measure, caption, gfx::DT_CALCRECT | gfx::DT_SINGLELINE, fore, font);
                Rect label = Rect::FromSize(r.left + 7, r.top, measure.Width() + 4, std::max(14, measure.Height()));
                p.FillRect(label, Colour(*control, "BackColor", back));
                Caption(p, Rect {label.left + 2, label.top, label.right, label.bottom}, caption,
                    gfx::DT_LEFT | gfx::DT_SINGLELINE, fore, font);
            }
        } else if (kind == "PictureBox") {
            p.FillRect(r, Colour(*control, "BackColor", face));
            // BorderStyle defaults to 1. With a border, the picture is drawn 2 pixels inside the
            // sunken edge.
            bool border = Number(*control, "BorderStyle", 1) != 0;
            drawPicture(p, *control, border ? r.Inflate(-2, -2) : r);
            if (border)
                p.DrawEdge(r, gfx::Edge::Sunken);
        } else if (kind == "Image") {
            // A dotted outline shows where the image is even when it has no picture.
            p.SetPen({black, 1, gfx::PenStyle::Dot});
            p.SetBrush(std::nullopt);
            p.Rectangle(r);
            drawPicture(p, *control, r);
        } else if (kind == "Shape") {
            int shape = static_cast<int>(Number(*control, "Shape", 0));
            gfx::Color border = Colour(*control, "BorderColor", black);
            std::optional<gfx::Color> fill;
            // FillStyle 0 fills with FillColor. Otherwise a nonzero BackStyle fills with
            // BackColor. Failing both, the shape is hollow.
            if (Number(*control, "FillStyle", 1) == 0)
                fill = Colour(*control, "FillColor", black);
            else if (Number(*control, "BackStyle", 0) != 0)
                fill = Colour(*control, "BackColor", white);
            // Shape values 2 and 3 draw an ellipse. Any other value draws a rectangle whose pen is
            // at least 1 pixel wide.
            if (shape == 2 || shape == 3) {
                Ellipse(p, r, fill, border);
            } else {
                p.SetPen({border, std::max(1, static_cast<int>(Number(*control, "BorderWidth", 1)))});
                p.SetBrush(fill);
                p.Rectangle(r);
            }
        } else if (kind == "Line") {
            double x = 0, y = 0;
            ContainerOrigin(*control, x, y);
            p.SetPen({Colour(*control, "BorderColor", black),
                std::max(1, static_cast<int>(Number(*control, "BorderWidth", 1)))});
            Point a {TwipsToPixels(x + Twips(*control, "X1")), TwipsToPixels(y + Twips(*control, "Y1"))};
            Point b {TwipsToPixels(x + Twips(*control, "X2")), TwipsToPixels(y + Twips(*control, "Y2"))};
            p.Line(a, b);
            // The end pixel is set as well, so the line always covers b.
            p.SetPixel(b, Colour(*control, "BorderColor", black));
        } else if (kind == "Timer") {
            p.FillRect(r, face);
            p.DrawEdge(r, gfx::Edge::Raised);
            // The timer shows a clock face whose two hands start at the centre.
            Rect dial = r.Inflate(-5, -5);
            Ellipse(p, dial, white, black);
            p.SetPen({black});
            Point c {(dial.left + dial.right) / 2, (dial.top + dial.bottom) / 2};
            p.Line(c, {c.x, dial.top + 3});
            p.Line(c, {dial.right - 4, c.y});
        } else {
            // Any other class is drawn as a raised box with its name in the default font.
            p.FillRect(r, face);
            p.DrawEdge(r, gfx::Edge::Raised);
            Caption(p, r, control->Name(), gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX,
                black, TextFont {});
        }
    };
    // Each control is drawn clipped to the inside of its containers.
    for (const ControlModel* control : FormPaintOrder(form)) {
        // A control whose containers leave no room is not drawn at all.
        Rect clip = FormControlClip(*control);
        if (clip.IsEmpty())
            continue;
        // Each control gets a new painter, so its clip is cut from the page's clip and does not
        // add up across controls.
        gfx::Painter clipped(p.Target(), p.Origin(), p.Clip());
        clipped.IntersectClip(clip);
        paintControl(clipped, control);
    }
}

} // namespace ide
