// How the form designer draws a form's client area: the back colour, the grid and each control
// as the IDE shows it at design time. The designer window and the command-line renderer draw
// through it, so a picture of a form file looks like the form in the designer.
#pragma once

#include "ide/Control.h"
#include "platform/gfx/Painter.h"

#include <functional>
#include <string>
#include <string_view>

namespace ide {

// A control's rectangle in the form's client area, in pixels; empty for a control without a place
// (a menu). A control without a size (a timer) shows as its 28 x 28 icon.
gfx::Rect FormControlRect(const DesignObject& control);

// The picture an object of the form shows, if any.
using PictureLookup = std::function<const gfx::Bitmap*(const DesignObject& object)>;

// A text of the form (bytes in its font's code page) as the window system shows it: as it is when
// it is plain ASCII, else decoded to UTF-8, which the window system draws with the outline fonts.
std::string ShownText(const DesignObject& object, const std::string& bytes);

// Paints the form's client area, `client` in the painter's coordinates, with the grid dots when
// showGrid is set.
void PaintFormClient(gfx::Painter& p, const FormModel& form, gfx::Rect client, bool showGrid,
    const PictureLookup& pictureOf = {});

} // namespace ide
