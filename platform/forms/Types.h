// Values shared by the forms and their controls: pictures, scale modes, mouse and key constants
// with the runtime's numbers.
#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Cursor.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace forms {

// A picture property: a bitmap shared between the controls that show it. Null is no picture.
using Picture = std::shared_ptr<gfx::Bitmap>;
// A cursor picture (colour, mask and hot spot) shared in the same way. Null is none.
using CursorPicture = std::shared_ptr<const gfx::Cursor>;

// Mouse buttons of the mouse events, and the shift state of mouse and key events.
constexpr int vbLeftButton = 1;
constexpr int vbRightButton = 2;
constexpr int vbMiddleButton = 4;
constexpr int vbShiftMask = 1;
constexpr int vbCtrlMask = 2;
constexpr int vbAltMask = 4;

// Mouse pointers.
constexpr int vbDefault = 0;
constexpr int vbArrow = 1;
constexpr int vbCrosshair = 2;
constexpr int vbIbeam = 3;
constexpr int vbSizePointer = 5;
constexpr int vbHourglass = 11;
constexpr int vbNoDrop = 12;
constexpr int vbCustom = 99;

// Scale modes.
constexpr int vbUser = 0;
constexpr int vbTwips = 1;
constexpr int vbPoints = 2;
constexpr int vbPixels = 3;
constexpr int vbCharacters = 4;
constexpr int vbInches = 5;
constexpr int vbMillimeters = 6;
constexpr int vbCentimeters = 7;

// Form unload modes, as QueryUnload receives them.
constexpr int vbFormControlMenu = 0;
constexpr int vbFormCode = 1;
constexpr int vbAppWindows = 2;
constexpr int vbAppTaskManager = 3;
constexpr int vbFormMDIForm = 4;

// Drag actions and drag-over states.
constexpr int vbCancel = 0;
constexpr int vbBeginDrag = 1;
constexpr int vbEndDrag = 2;
constexpr int vbEnter = 0;
constexpr int vbLeave = 1;
constexpr int vbOver = 2;

// Check box values.
constexpr int vbUnchecked = 0;
constexpr int vbChecked = 1;
constexpr int vbGrayed = 2;

constexpr int TwipsPerPixel = 15;

// A coordinate system: one of the fixed scale modes, or a user scale whose ScaleLeft, ScaleTop,
// ScaleWidth and ScaleHeight map onto the client area.
struct Scale {
    int mode = vbTwips;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Twips per unit of a fixed scale mode along one axis.
double TwipsPerUnit(int scaleMode, bool vertical);

// Rounds to the nearest whole number, halves to even, as the system's conversions do.
inline int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Conversions between a scale and pixels, for an area clientPixels wide (or high).
double UnitsToPixels(const Scale& scale, double value, bool vertical, bool position, int clientPixels);
double PixelsToUnits(const Scale& scale, double pixels, bool vertical, bool position, int clientPixels);

} // namespace forms
