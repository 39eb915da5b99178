/*
 * Reads and writes single-entry cursor files and draws cursors onto a screen picture. A file is a
 * 6-byte header, a 16-byte entry holding the hot spot and the picture's offset, a 40-byte info
 * header, bottom-up colour rows and a 1-bit mask. DecodeCursor checks each size and offset against
 * the byte count before reading pixels. EncodeCursor always writes 24-bit colour. DrawCursor clips
 * to both pictures.
 */
#include "platform/gfx/Cursor.h"

#include <algorithm>

namespace gfx {

namespace {

// Little-endian reads; callers must first check that at+1, or at+3 for Read32, lies inside the
// span.
uint32_t Read16(std::span<const uint8_t> b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t Read32(std::span<const uint8_t> b, size_t at) { return Read16(b, at) | (Read16(b, at + 2) << 16); }

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

constexpr size_t DirSize = 6;
constexpr size_t EntrySize = 16;
constexpr size_t InfoSize = 40;
constexpr int MaxSide = 256;

// Rows are padded to whole 4-byte units: a 3-pixel 24-bit row is 9 bytes, stored as 12.
size_t ColourRowBytes(int width, int bits) { return (static_cast<size_t>(width) * (bits / 8) + 3) & ~size_t(3); }
// One bit a pixel in whole 32-bit words: width 33 takes 2 words, 8 bytes.
size_t MaskRowBytes(int width) { return ((static_cast<size_t>(width) + 31) / 32) * 4; }

} // namespace

Cursor OpaqueCursor(const Bitmap& picture)
{
    // An all-zero mask keeps no screen pixel, so the picture replaces what lies beneath.
    return Cursor {picture, std::vector<uint8_t>(static_cast<size_t>(picture.Width()) * picture.Height(), 0), {0, 0}};
}

std::expected<Cursor, std::string> DecodeCursor(std::span<const uint8_t> bytes)
{
    if (bytes.size() < DirSize + EntrySize)
        return std::unexpected("the file is too short for a cursor");
    // Reserved 0, type 2 and at least one entry; only the first entry is read.
    if (Read16(bytes, 0) != 0 || Read16(bytes, 2) != 2 || Read16(bytes, 4) == 0)
        return std::unexpected("the file is not a cursor");
    // Inside the entry, the hot spot sits at bytes 4 and 6 and the picture's offset at byte 12.
    Point hot {static_cast<int>(Read16(bytes, DirSize + 4)), static_cast<int>(Read16(bytes, DirSize + 6))};
    size_t offset = Read32(bytes, DirSize + 12);
    // Subtracting instead of adding keeps a huge offset from overflowing; the picture's first
    // 32-bit value is its header size.
    if (offset > bytes.size() || bytes.size() - offset < InfoSize || Read32(bytes, offset) < InfoSize)
        return std::unexpected("the cursor's picture lies outside the file");
    int width = static_cast<int32_t>(Read32(bytes, offset + 4));
    int doubled = static_cast<int32_t>(Read32(bytes, offset + 8));
    int bits = static_cast<int>(Read16(bytes, offset + 14));
    // The stored height covers colour and mask together, so it must be even, and half of it is the
    // picture's height.
    if (width <= 0 || width > MaxSide || doubled <= 0 || doubled % 2 != 0 || doubled / 2 > MaxSide)
        return std::unexpected("the cursor's size is not usable");
    if (bits != 24 && bits != 32)
        return std::unexpected("the cursor's colour depth " + std::to_string(bits) + " is not supported");
    if (Read32(bytes, offset + 16) != 0)
        return std::unexpected("the cursor's picture is compressed");
    int height = doubled / 2;
    // Both values come from 16-bit fields, so they are never negative.
    if (hot.x >= width || hot.y >= height)
        return std::unexpected("the hot spot lies outside the cursor");
    size_t colourRow = ColourRowBytes(width, bits);
    size_t maskRow = MaskRowBytes(width);
    // The pixels start after the info header, whose length is its own first field and may exceed
    // 40.
    size_t pixels = offset + Read32(bytes, offset);
    if (pixels > bytes.size() || bytes.size() - pixels < (colourRow + maskRow) * static_cast<size_t>(height))
        return std::unexpected("the cursor's picture is cut short");
    Cursor cursor {Bitmap(width, height), std::vector<uint8_t>(static_cast<size_t>(width) * height), hot};
    size_t maskStart = pixels + colourRow * height;
    for (int row = 0; row < height; ++row) {
        // The first stored row is the bottom one.
        int y = height - 1 - row; // bottom-up
        const uint8_t* colour = bytes.data() + pixels + colourRow * row;
        const uint8_t* mask = bytes.data() + maskStart + maskRow * row;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = colour + static_cast<size_t>(x) * (bits / 8);
            // Pixels are stored blue, green, red; a 32-bit pixel's fourth byte is skipped.
            cursor.image.SetPixel(x, y, RGB(p[2], p[1], p[0]));
            // The high bit is the leftmost pixel: x = 9 reads bit 6 of byte 1.
            cursor.mask[static_cast<size_t>(y) * width + x] = (mask[x / 8] >> (7 - x % 8)) & 1;
        }
    }
    return cursor;
}

std::vector<uint8_t> EncodeCursor(const Cursor& cursor)
{
    int width = cursor.Width();
    int height = cursor.Height();
    size_t colourRow = ColourRowBytes(width, 24);
    size_t maskRow = MaskRowBytes(width);
    size_t dataSize = InfoSize + (colourRow + maskRow) * height;
    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, 2);
    Put16(out, 1);
    // The entry's size bytes wrap, so a 256-pixel side is written as 0.
    out.push_back(static_cast<uint8_t>(width % MaxSide));
    out.push_back(static_cast<uint8_t>(height % MaxSide));
    out.push_back(0);
    out.push_back(0);
    Put16(out, static_cast<uint32_t>(cursor.hotSpot.x));
    Put16(out, static_cast<uint32_t>(cursor.hotSpot.y));
    Put32(out, static_cast<uint32_t>(dataSize));
    // Offset 22 is the header plus the one entry.
    Put32(out, DirSize + EntrySize);
    Put32(out, InfoSize);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height * 2));
    Put16(out, 1);
    Put16(out, 24);
    // The six remaining info fields are zero, which includes "no compression".
    for (int i = 0; i < 6; ++i)
        Put32(out, 0);
    for (int y = height - 1; y >= 0; --y) {
        size_t start = out.size();
        for (int x = 0; x < width; ++x) {
            Color c = cursor.image.GetPixel(x, y);
            out.push_back(static_cast<uint8_t>(c >> 16));
            out.push_back(static_cast<uint8_t>(c >> 8));
            out.push_back(static_cast<uint8_t>(c));
        }
        // Pads the row with zeros up to its 4-byte boundary.
        out.resize(start + colourRow, 0);
    }
    for (int y = height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(maskRow, 0);
        for (int x = 0; x < width; ++x)
            if (cursor.MaskAt(x, y))
                row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

void DrawCursor(Bitmap& screen, const Cursor& cursor, Point pointer)
{
    int left = pointer.x - cursor.hotSpot.x;
    int top = pointer.y - cursor.hotSpot.y;
    // Skips the columns left of the screen: a cursor starting at left = -3 draws from column 3.
    int x0 = std::max(0, -left);
    int x1 = std::min(cursor.Width(), screen.Width() - left);
    for (int y = std::max(0, -top); y < std::min(cursor.Height(), screen.Height() - top); ++y) {
        Color* row = screen.Row(top + y);
        for (int x = x0; x < x1; ++x) {
            Color& dst = row[left + x];
            // A set mask keeps the screen and a clear one clears it; the colour is then XORed, so
            // black over a set mask is transparent and white inverts.
            Color kept = cursor.MaskAt(x, y) ? dst : 0;
            dst = (kept ^ cursor.image.GetPixel(x, y)) & 0xFFFFFF;
        }
    }
}

} // namespace gfx
