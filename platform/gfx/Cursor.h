// Cursor pictures: a colour picture, a mask and a hot spot. Drawing one keeps the screen where the
// mask is set and then flips it by the colour, so a cursor pixel is transparent (mask set, black),
// opaque (mask clear, any colour) or inverting (mask set, white), as the cursors of the era are.
#pragma once

#include "platform/gfx/Bitmap.h"

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace gfx {

struct Cursor {
    Bitmap image;              // the colour picture, XORed onto the screen
    std::vector<uint8_t> mask; // one byte a pixel, row by row, top first: 1 keeps the screen (AND)
    Point hotSpot;             // the pixel of the picture that lies on the pointer

    int Width() const { return image.Width(); }
    int Height() const { return image.Height(); }
    bool MaskAt(int x, int y) const { return mask[static_cast<size_t>(y) * image.Width() + x] != 0; }
};

// A cursor that covers its picture wholly, with the hot spot at the top-left.
Cursor OpaqueCursor(const Bitmap& picture);

// Reads a cursor file: one entry whose hot spot is in the directory and whose picture is a
// 24- or 32-bit bottom-up colour bitmap of double height followed by its 1-bit mask.
std::expected<Cursor, std::string> DecodeCursor(std::span<const uint8_t> bytes);
// Writes the same format; the hot spot and mask round-trip.
std::vector<uint8_t> EncodeCursor(const Cursor& cursor);

// Draws the cursor onto the screen picture with its hot spot on the pointer.
void DrawCursor(Bitmap& screen, const Cursor& cursor, Point pointer);

} // namespace gfx
