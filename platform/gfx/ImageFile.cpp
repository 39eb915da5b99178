// Reading and writing BMP files (what the capture tool saves) and PNG files (screen shots).
#include "platform/gfx/ImageFile.h"

#include <png.h>

#include <cstring>
#include <string>

namespace gfx {

namespace {

// Appends the low 16 bits of v least significant byte first, the byte order of every BMP header
// field.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

// Little-endian 32-bit: 0x11223344 appends 44 33 22 11.
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The readers use the writers' byte order; each caller checks that at + 1 (or at + 3) lies inside
// b before reading.
uint32_t Get16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) { return Get16(b, at) | (Get16(b, at + 2) << 16); }

// The file header is 14 bytes and the standard info header 40; DecodeBmp also reads the older
// 12-byte core header.
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
// 4096 x 4096, far beyond any screen of the era: a few kilobytes of PNG can claim that much, and
// each pixel costs the reader some twenty bytes on its way in.
constexpr int64_t kMaxPixels = 16LL * 1024 * 1024;

// Upper-case hex with the "&H" prefix and no leading zeros: 0xFF00 gives "&HFF00", and zero gives
// "&H0" because the do-while runs once.
std::string Hex(uint32_t v)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    do {
        s.insert(s.begin(), digits[v & 0xF]);
        v >>= 4;
    } while (v);
    return "&H" + s;
}

// Run-length compressed pixels (8 bits a pixel, or 4 with two colours alternating in a run),
// bottom-up. Pixels the runs skip keep the first colour of the palette, as the system shows them.
std::expected<Bitmap, std::string> DecodeRunLength(const std::vector<uint8_t>& bytes, size_t at, bool fourBits, int width,
    int height, const std::vector<Color>& palette)
{
    // Every pixel starts as palette entry 0, so pixels a move escape or an early end-of-line skips
    // keep that colour.
    Bitmap bitmap(width, height, palette.empty() ? RGB(0, 0, 0) : palette[0]);
    int x = 0, y = 0;
    // Rejects an index past the palette but drops in-range pixels that fall outside the bitmap; x
    // still advances, so a run that overruns its row does not shift what follows.
    auto put = [&](uint32_t index) -> bool {
        if (index >= palette.size())
            return false;
        if (x < width && y < height)
            bitmap.SetPixel(x, height - 1 - y, palette[index]);
        ++x;
        return true;
    };
    std::string badColour = "BMP run uses a colour past the end of its palette of " + std::to_string(palette.size());
    // Each record is two bytes: a non-zero count repeats value that many times, a zero count makes
    // value an escape code.
    while (at + 2 <= bytes.size() && y < height) {
        uint32_t count = bytes[at], value = bytes[at + 1];
        at += 2;
        if (count > 0) {
            // In 4-bit mode the byte holds two indices that alternate, high nibble first: count 5
            // with value 0x12 gives 1, 2, 1, 2, 1.
            for (uint32_t i = 0; i < count; ++i)
                if (!put(fourBits ? (i % 2 ? value & 0xF : value >> 4) : value))
                    return std::unexpected(badColour);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            return bitmap;
        } else if (value == 2) { // move
            // A move needs two more bytes, right then down; if they are missing the loop ends and
            // the row check below decides.
            if (at + 2 > bytes.size())
                break;
            x += bytes[at];
            y += bytes[at + 1];
            at += 2;
        } else { // a literal run of `value` pixels, padded to a 16-bit boundary
            // Literal data takes one byte a pixel, or half a byte rounded up in 4-bit mode: 5
            // pixels read 3 bytes.
            size_t length = fourBits ? (value + 1) / 2 : value;
            if (at + length > bytes.size())
                break;
            for (uint32_t i = 0; i < value; ++i) {
                uint8_t byte = bytes[at + (fourBits ? i / 2 : i)];
                if (!put(fourBits ? (i % 2 ? byte & 0xF : byte >> 4) : byte))
                    return std::unexpected(badColour);
            }
            // Steps past a pad byte after odd-length data so the next record starts on an even
            // offset: 3 bytes of data advance 4.
            at += length + (length & 1);
        }
    }
    // Running out of bytes without an end-of-bitmap escape is accepted only when every row was
    // reached.
    if (y < height)
        return std::unexpected(std::string("BMP file truncated: its runs end at row ") + std::to_string(y) + " of " + std::to_string(height));
    return bitmap;
}

} // namespace

// Writes the 14-byte file header, the 40-byte info header and then the rows bottom-up as blue,
// green, red bytes, with no palette.
std::vector<uint8_t> EncodeBmp(const Bitmap& bitmap)
{
    uint32_t width = static_cast<uint32_t>(bitmap.Width());
    uint32_t height = static_cast<uint32_t>(bitmap.Height());
    // Each row pads to a multiple of four bytes: width 5 takes 15 bytes, rounded up to 16.
    uint32_t stride = (width * 3 + 3) & ~3u;
    uint32_t imageSize = stride * height;
    uint32_t offset = kFileHeaderSize + kInfoHeaderSize;

    std::vector<uint8_t> out;
    out.reserve(offset + imageSize);
    out.push_back('B');
    out.push_back('M');
    // Total file size, two reserved 16-bit words as zero, then the pixel data offset of 54.
    Put32(out, offset + imageSize);
    Put32(out, 0);
    Put32(out, offset);

    Put32(out, kInfoHeaderSize);
    Put32(out, width);
    Put32(out, height); // positive: bottom-up
    Put16(out, 1);      // planes
    Put16(out, 24);
    Put32(out, 0); // uncompressed
    Put32(out, imageSize);
    Put32(out, 3780); // 96 dots per inch in dots per metre
    Put32(out, 3780);
    // Colours used and colours important are zero, as a 24-bit file has no palette.
    Put32(out, 0);
    Put32(out, 0);

    for (int y = bitmap.Height() - 1; y >= 0; --y) {
        const Color* row = bitmap.Row(y);
        for (uint32_t x = 0; x < width; ++x) {
            out.push_back(GetBValue(row[x]));
            out.push_back(GetGValue(row[x]));
            out.push_back(GetRValue(row[x]));
        }
        for (uint32_t pad = width * 3; pad < stride; ++pad)
            out.push_back(0);
    }
    return out;
}

// Checks the headers one at a time, builds a palette for depths up to 8, then hands run-length
// data to DecodeRunLength or unpacks fixed-width rows; each rejection returns a message that says
// what the file holds.
std::expected<Bitmap, std::string> DecodeBmp(const std::vector<uint8_t>& bytes)
{
    // 26 bytes cover the file header and the header-size field that follows it, enough to tell the
    // header kinds apart.
    if (bytes.size() < kFileHeaderSize + 12 || bytes[0] != 'B' || bytes[1] != 'M')
        return std::unexpected("not a BMP file: it does not start with \"BM\"");
    // Offset of the pixel data from the start of the file.
    uint32_t dataOffset = Get32(bytes, 10);
    uint32_t headerSize = Get32(bytes, kFileHeaderSize);
    // Sizes other than 12 and below 40 are refused; a longer header is read through its first 40
    // bytes.
    if (headerSize != 12 && headerSize < kInfoHeaderSize)
        return std::unexpected(std::string("unsupported BMP info header of ") + std::to_string(headerSize) + " bytes (expected 12 or at least 40)");
    if (kFileHeaderSize + headerSize > bytes.size())
        return std::unexpected(std::string("BMP file truncated: the ") + std::to_string(headerSize) + "-byte info header does not fit in " + std::to_string(bytes.size()) + " bytes");

    int64_t width, height;
    uint32_t bitCount, compression = 0, colorsUsed = 0;
    size_t paletteEntrySize;
    // The core header has a 16-bit unsigned width, a signed 16-bit height, no compression field
    // and 3-byte palette entries; the longer headers have signed 32-bit sizes and 4-byte entries.
    if (headerSize == 12) {
        width = Get16(bytes, 18);
        height = static_cast<int16_t>(Get16(bytes, 20));
        bitCount = Get16(bytes, 24);
        paletteEntrySize = 3;
    } else {
        width = static_cast<int32_t>(Get32(bytes, 18));
        height = static_cast<int32_t>(Get32(bytes, 22));
        bitCount = Get16(bytes, 28);
        compression = Get32(bytes, 30);
        colorsUsed = Get32(bytes, 46);
        paletteEntrySize = 4;
    }
    // A negative height marks rows stored top to bottom.
    bool topDown = height < 0;
    if (topDown)
        height = -height;
    if (width <= 0 || height <= 0)
        return std::unexpected(std::string("BMP has an empty size of ") + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    // Width and height are 64-bit here, so the product cannot overflow: 5000 x 4000 is 20,000,000,
    // past the 16,777,216 limit.
    if (width * height > kMaxPixels)
        return std::unexpected(std::string("BMP of ") + std::to_string(width) + " x " + std::to_string(height) + " pixels is too large");
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return std::unexpected(std::string("unsupported BMP bit depth ") + std::to_string(bitCount) + " (expected 1, 4, 8, 16, 24 or 32)");

    // Bit-field masks are accepted only when they describe the plain layout.
    uint32_t redMask = 0, greenMask = 0, blueMask = 0;
    // Compression 3 is bit fields; the masks are read at byte 54, right after a 40-byte header or
    // at the same place inside a longer one.
    if (compression == 3 && (bitCount == 16 || bitCount == 32)) {
        size_t masksAt = kFileHeaderSize + kInfoHeaderSize; // after the basic header, or inside a longer one
        if (masksAt + 12 > bytes.size())
            return std::unexpected("BMP file truncated: the colour masks are missing");
        redMask = Get32(bytes, masksAt);
        greenMask = Get32(bytes, masksAt + 4);
        blueMask = Get32(bytes, masksAt + 8);
        bool plain32 = bitCount == 32 && redMask == 0xFF0000 && greenMask == 0xFF00 && blueMask == 0xFF;
        bool plain555 = bitCount == 16 && redMask == 0x7C00 && greenMask == 0x3E0 && blueMask == 0x1F;
        bool plain565 = bitCount == 16 && redMask == 0xF800 && greenMask == 0x7E0 && blueMask == 0x1F;
        // Only these three layouts pass, which lets the 16- and 32-bit pixel code below use fixed
        // shifts.
        if (!plain32 && !plain555 && !plain565)
            return std::unexpected(std::string("unsupported BMP colour masks ") + Hex(redMask) + ", " + Hex(greenMask) + ", " + Hex(blueMask));
    } else if (compression == 1 || compression == 2) {
        // Compression 1 is run-length for 8-bit pixels and 2 for 4-bit ones, and this reader takes
        // either only bottom-up.
        if (bitCount != (compression == 1 ? 8u : 4u) || topDown)
            return std::unexpected(std::string("BMP run-length compression ") + std::to_string(compression) + " does not fit a " + std::to_string(bitCount) + "-bit " + (topDown ? "top-down " : "") + "bitmap");
    } else if (compression != 0) {
        return std::unexpected(std::string("unsupported BMP compression ") + std::to_string(compression) + " (expected none, run-length or bit fields)");
    }

    std::vector<Color> palette;
    if (bitCount <= 8) {
        // A colorsUsed of zero means the full 2^bitCount palette, 16 for 4 bits; a shorter palette
        // is allowed, and the pixel code refuses any index past it.
        size_t count = colorsUsed ? colorsUsed : (1u << bitCount);
        if (count > 256)
            return std::unexpected(std::string("BMP palette of ") + std::to_string(count) + " colours is too long (at most 256)");
        // The palette follows the info header directly, whatever that header's size.
        size_t paletteAt = kFileHeaderSize + headerSize;
        if (paletteAt + count * paletteEntrySize > bytes.size())
            return std::unexpected(std::string("BMP file truncated: the palette of ") + std::to_string(count) + " colours is missing");
        for (size_t i = 0; i < count; ++i) {
            size_t at = paletteAt + i * paletteEntrySize;
            // Entries are stored blue, green, red, with a fourth reserved byte in the 4-byte form.
            palette.push_back(RGB(bytes[at + 2], bytes[at + 1], bytes[at]));
        }
    }

    if (compression == 1 || compression == 2) {
        if (dataOffset > bytes.size())
            return std::unexpected(std::string("BMP file truncated: its pixels at offset ") + std::to_string(dataOffset) + " lie past its " + std::to_string(bytes.size()) + " bytes");
        return DecodeRunLength(bytes, dataOffset, compression == 2, static_cast<int>(width), static_cast<int>(height), palette);
    }
    // Rows pad to 32 bits: 10 pixels at 4 bits are 40 bits, rounded up to 64, so 8 bytes.
    size_t stride = ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4;
    // Compares against the bytes left after dataOffset, so the check holds without adding the
    // offset to the row total.
    if (dataOffset > bytes.size() || stride * height > bytes.size() - dataOffset)
        return std::unexpected(std::string("BMP file truncated: ") + std::to_string(height) + " rows of " + std::to_string(stride) + " bytes at offset " + std::to_string(dataOffset) + " need " + std::to_string(dataOffset + stride * height) + " bytes, the file has " + std::to_string(bytes.size()));

    Bitmap bitmap(static_cast<int>(width), static_cast<int>(height));
    for (int64_t fileRow = 0; fileRow < height; ++fileRow) {
        const uint8_t* src = bytes.data() + dataOffset + fileRow * stride;
        // File row 0 is the bottom row unless the height was negative.
        Color* row = bitmap.Row(static_cast<int>(topDown ? fileRow : height - 1 - fileRow));
        for (int64_t x = 0; x < width; ++x) {
            switch (bitCount) {
            case 1:
            case 4:
            case 8: {
                size_t bit = static_cast<size_t>(x) * bitCount;
                // Pixels pack most significant bits first: at 4 bits, pixel 3 starts at bit 12, so
                // byte 1 shifted right by 8 - 4 - 4 = 0 and masked with 0xF, the low nibble.
                uint32_t index = (src[bit / 8] >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
                if (index >= palette.size())
                    return std::unexpected(std::string("BMP pixel (") + std::to_string(x) + ", " + std::to_string(fileRow) + ") uses colour " + std::to_string(index) + " of a palette of " + std::to_string(palette.size()));
                row[x] = palette[index];
                break;
            }
            case 16: {
                uint32_t v = src[x * 2] | (src[x * 2 + 1] << 8);
                // A 16-bit file without bit fields leaves greenMask at zero and is read as 5-5-5.
                bool is565 = greenMask == 0x7E0;
                uint32_t r = is565 ? (v >> 11) & 0x1F : (v >> 10) & 0x1F;
                // Each channel scales to 0..255 by its own maximum: a 6-bit green of 63 gives 255,
                // one of 32 gives 129.
                uint32_t g = is565 ? ((v >> 5) & 0x3F) * 255 / 63 : ((v >> 5) & 0x1F) * 255 / 31;
                uint32_t b = v & 0x1F;
                row[x] = RGB(static_cast<uint8_t>(r * 255 / 31), static_cast<uint8_t>(g), static_cast<uint8_t>(b * 255 / 31));
                break;
            }
            case 24: row[x] = RGB(src[x * 3 + 2], src[x * 3 + 1], src[x * 3]); break;
            // The fourth byte of a 32-bit pixel is ignored.
            case 32: row[x] = RGB(src[x * 4 + 2], src[x * 4 + 1], src[x * 4]); break;
            }
        }
    }
    return bitmap;
}

std::expected<std::vector<uint8_t>, std::string> EncodePng(const Bitmap& bitmap)
{
    if (bitmap.IsNull())
        return std::unexpected("cannot write an empty picture as PNG");
    // libpng's simplified API takes packed red, green, blue bytes, top row first, so the
    // 0x00BBGGRR colours are unpacked in that order here.
    std::vector<uint8_t> rgb(static_cast<size_t>(bitmap.Width()) * bitmap.Height() * 3);
    size_t at = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const Color* row = bitmap.Row(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            rgb[at++] = GetRValue(row[x]);
            rgb[at++] = GetGValue(row[x]);
            rgb[at++] = GetBValue(row[x]);
        }
    }

    png_image image;
    // The simplified API expects a zeroed png_image with only version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.Width());
    image.height = static_cast<png_uint_32>(bitmap.Height());
    image.format = PNG_FORMAT_RGB;

    png_alloc_size_t size = 0;
    // With a null buffer the call only computes the encoded size into size; the second call writes
    // into a buffer of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
        std::string message = image.message;
        png_image_free(&image);
        return std::unexpected("PNG encoding failed: " + message);
    }
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr)) {
        std::string message = image.message;
        png_image_free(&image);
        return std::unexpected("PNG encoding failed: " + message);
    }
    // Keeps just the bytes the second call reports writing.
    out.resize(size);
    return out;
}

std::expected<Bitmap, std::string> DecodePng(const std::vector<uint8_t>& bytes)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Reads only the header, filling in the width, height and format before any pixel memory is
    // set aside.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        std::string message = image.message;
        png_image_free(&image);
        return std::unexpected("not a readable PNG file: " + message);
    }
    // The product is taken in 64 bits, so widths and heights up to the 32-bit limit cannot wrap.
    if (static_cast<int64_t>(image.width) * image.height > kMaxPixels) {
        png_image_free(&image);
        return std::unexpected(std::string("PNG of ") + std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels is too large");
    }
    // Deflate packs at most 1032 bytes into one, and every row takes a filter byte and at least
    // one bit a pixel: a header claiming more than the file's bytes can unpack to is damaged, and
    // would otherwise make a few bytes ask for hundreds of megabytes.
    int64_t leastPacked = static_cast<int64_t>(image.height) * (1 + (static_cast<int64_t>(image.width) + 7) / 8);
    // A 100-byte file can unpack to at most 103,200 bytes, so a claimed 4000 x 4000 image, needing
    // at least 4000 x 501 = 2,004,000, is refused even though it passes the pixel limit.
    if (leastPacked > static_cast<int64_t>(bytes.size()) * 1032) {
        png_image_free(&image);
        return std::unexpected(std::string("PNG file truncated: ") + std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels cannot come from " + std::to_string(bytes.size()) + " bytes");
    }
    // Asking for RGB makes libpng convert palette, grey and alpha images to three bytes a pixel,
    // which PNG_IMAGE_SIZE then counts.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    // Transparent areas are shown over white, as a picture box shows them.
    png_color white {255, 255, 255};
    // The background is composited under any alpha, since RGB output keeps none.
    if (!png_image_finish_read(&image, &white, rgb.data(), 0, nullptr)) {
        std::string message = image.message;
        png_image_free(&image);
        return std::unexpected("PNG decoding failed: " + message);
    }
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    size_t at = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        Color* row = bitmap.Row(y);
        for (int x = 0; x < bitmap.Width(); ++x, at += 3)
            row[x] = RGB(rgb[at], rgb[at + 1], rgb[at + 2]);
    }
    return bitmap;
}

} // namespace gfx
