// How the tab-order tool paints the tab indexes onto a form: "Small Fonts" 9 pixels high, each
// number on a patch beside its control's top-left corner, black on yellow, or white on red once
// the run has passed it. The manual run paints onto the screen; the command-line renderer onto a
// picture of the form.
#pragma once

#include "platform/gfx/Painter.h"

#include <cstdint>
#include <span>

namespace server::layout {

// Where a number's patch of width x height pixels goes for a control whose top-left corner is at
// corner: left of the corner, else above it, else on it (the form's client area starts at
// clientOrigin).
gfx::Rect TabNumberPatch(gfx::Point corner, gfx::Point clientOrigin, int width, int height);

// Paints the indexes of tabord (-1: no index) at lft and tp (twips from the form's client
// origin, which is at clientOrigin in the painter's coordinates). An index below start is white
// on red, the others black on yellow.
void DrawTabNumbers(gfx::Painter& painter, gfx::Point clientOrigin, int32_t start,
    std::span<const int32_t> tabord, std::span<const int32_t> lft, std::span<const int32_t> tp);

} // namespace server::layout
