// Which cursor picture shows at the pointer, and drawing it onto a picture of the screen.
#pragma once

#include "platform/forms/Types.h"
#include "platform/win/Desktop.h"

namespace forms {

// The custom cursor that shows at the pointer: the MouseIcon of the control that has the mouse
// capture, else of the control under the pointer, when its MousePointer is vbCustom and the
// program's Screen.MousePointer is the default. Null when a stock pointer shows.
CursorPicture CursorShown(const win::Desktop& desktop);

// Draws the cursor that shows onto the picture of the screen, its hot spot on the pointer. False
// when a stock pointer shows and nothing was drawn.
bool DrawCursorShown(const win::Desktop& desktop, gfx::Bitmap& screen);

} // namespace forms
