// How the form designer draws a form's client area: the back colour, the grid and each control
// as the IDE shows it at design time. The designer window and the command-line renderer draw
// through it, so a picture of a form file looks like the form in the designer.
#pragma once

#include "ide/Control.h"
#include "platform/gfx/Painter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace win {
class Desktop;
}

namespace ide {

// A control's rectangle in the form's client area, in pixels; empty for a control without a place
// (a menu). A control without a size (a timer) shows as its 28 x 28 icon.
gfx::Rect FormControlRect(const DesignObject& control);

// Where a control's container puts the control's origin, in twips from the form's client area:
// the containers' places and the insides of picture boxes' borders.
double FormControlOriginTwips(const DesignObject& control, Axis axis);

// The picture an object of the form shows, if any.
using PictureLookup = std::function<const gfx::Bitmap*(const DesignObject& object)>;

// A text of the form (bytes in its font's code page) as the window system shows it: as it is when
// it is plain ASCII, else decoded to UTF-8, which the window system draws with the outline fonts.
std::string ShownText(const DesignObject& object, const std::string& bytes);

// The controls in the order they are drawn, bottom first: inside each container its lightweight
// controls (labels, images, shapes, lines) in file order beneath its windowed controls in file
// order, each windowed container followed by what it holds. Hit-testing goes the other way.
std::vector<const ControlModel*> FormPaintOrder(const FormModel& form);

// The rectangle, in the form's client area in pixels, that a control's drawing is clipped to:
// the inside of every frame and picture box around it. Empty when a container hides it whole.
gfx::Rect FormControlClip(const DesignObject& control);

// The window styles of a form's frame: the border follows BorderStyle, the title bar's icon and
// buttons ControlBox, MinButton and MaxButton.
struct FormFrameStyle {
    uint32_t style = 0;
    uint32_t exStyle = 0;
};
FormFrameStyle FormWindowStyle(const FormModel& form);

// The form's menu bar: its visible top-level menus, each dropping down its visible submenus
// (separators as separators); 0 when the form shows no menu.
uint32_t BuildFormMenuBar(win::Desktop& desktop, const FormModel& form);

// Paints the form's client area, `client` in the painter's coordinates, with the grid dots when
// showGrid is set.
void PaintFormClient(gfx::Painter& p, const FormModel& form, gfx::Rect client, bool showGrid,
    const PictureLookup& pictureOf = {});

} // namespace ide
