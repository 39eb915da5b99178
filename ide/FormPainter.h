// How the form designer draws a form's client area: the back colour, the grid and each control
// as the IDE shows it at design time. The designer window and the command-line renderer draw
// through it, so a picture of a form file looks like the form in the designer.
#pragma once

#include "ide/Control.h"
#include "platform/gfx/Painter.h"

#include <functional>
#include <string_view>

namespace ide {

// A control's rectangle in the form's client area, in pixels; empty for a control without a place
// (a menu). A control without a size (a timer) shows as its 28 x 28 icon.
gfx::Rect FormControlRect(const DesignObject& control);

// The picture an object of the form shows (the form's own under its name), if any.
using PictureLookup = std::function<const gfx::Bitmap*(std::string_view objectName)>;

// Paints the form's client area, `client` in the painter's coordinates, with the grid dots when
// showGrid is set.
void PaintFormClient(gfx::Painter& p, const FormModel& form, gfx::Rect client, bool showGrid,
    const PictureLookup& pictureOf = {});

} // namespace ide
