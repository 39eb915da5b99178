// The Windows 95 look shared by the controls: button faces, arrows, check marks, scroll bars and
// greyed text.
#pragma once

#include "platform/gfx/Painter.h"

#include <string_view>

namespace forms::look {

enum class Arrow { Up, Down, Left, Right };

gfx::Color Face();
gfx::Color Shadow();
gfx::Color Highlight();
gfx::Color DarkShadow();
gfx::Color WindowColor();
gfx::Color WindowText();

// A push button's face and edges; pressed draws it sunk.
void ButtonFace(gfx::Painter& p, gfx::Rect r, bool pressed);
// A small triangle centred in r.
void DrawArrow(gfx::Painter& p, gfx::Rect r, Arrow arrow, bool enabled);
// A scroll-bar arrow button.
void ArrowButton(gfx::Painter& p, gfx::Rect r, Arrow arrow, bool pressed, bool enabled);
// A whole scroll bar: arrows, dithered track and thumb for value within [min, max].
void ScrollBar(gfx::Painter& p, gfx::Rect r, bool vertical, int min, int max, int value, bool enabled);
// The thumb's rectangle of such a scroll bar.
gfx::Rect ScrollThumb(gfx::Rect r, bool vertical, int min, int max, int value);
// Text drawn embossed, as disabled controls show it.
void GreyedText(gfx::Painter& p, gfx::Rect r, std::string_view text, uint32_t flags);
// The white box with a check mark (value 1) or a greyed check (2).
void CheckBox(gfx::Painter& p, gfx::Rect box, int value, bool enabled);
// The round box of an option button.
void OptionCircle(gfx::Painter& p, gfx::Rect box, bool value, bool enabled);
// The etched frame of a group box with its caption.
void GroupBox(gfx::Painter& p, gfx::Rect r, std::string_view caption, gfx::Color back, bool enabled);

} // namespace forms::look
