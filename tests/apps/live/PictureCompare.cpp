// twk-picture-compare: compares a picture of an X window (an xwd file, as `xwd -id` writes it)
// with a picture of the stand-in screen (a PNG that `shot` saved), pixel by pixel. Prints "same",
// or how many pixels differ and the first of them; with a third argument, also writes the X
// window's picture there as a PNG, for a person to look at.
//   twk-picture-compare WINDOW.xwd SHOT.png [WINDOW.png]
#include "platform/gfx/ImageFile.h"

#include <cstdint>
#include <cstdio>
#include <expected>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::expected<std::vector<uint8_t>, std::string> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::unexpected("cannot read " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// An xwd file: a header of 25 big-endian words, the colour map, then the rows. Only the
// true-colour pictures of 24 or 32 bits a pixel that an X server of today writes are read.
std::expected<gfx::Bitmap, std::string> DecodeXwd(const std::vector<uint8_t>& bytes)
{
    auto word = [&](size_t i) {
        size_t at = i * 4;
        return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16
            | static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    if (bytes.size() < 100)
        return std::unexpected(std::string("too short for an xwd header"));
    uint32_t headerSize = word(0);
    uint32_t format = word(2);
    uint32_t width = word(4);
    uint32_t height = word(5);
    uint32_t byteOrder = word(7);
    uint32_t bitsPerPixel = word(11);
    uint32_t bytesPerLine = word(12);
    uint32_t redMask = word(14);
    uint32_t greenMask = word(15);
    uint32_t blueMask = word(16);
    uint32_t colours = word(19);
    if (format != 2 || bitsPerPixel != 32 || redMask != 0xFF0000 || greenMask != 0xFF00 || blueMask != 0xFF)
        return std::unexpected("not a 24-bit true-colour picture (format " + std::to_string(format) + ", "
            + std::to_string(bitsPerPixel) + " bits a pixel)");
    size_t start = static_cast<size_t>(headerSize) + static_cast<size_t>(colours) * 12;
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || bytes.size() < start + static_cast<size_t>(bytesPerLine) * height)
        return std::unexpected(std::string("the picture is cut short"));
    gfx::Bitmap picture(static_cast<int>(width), static_cast<int>(height));
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = bytes.data() + start + static_cast<size_t>(y) * bytesPerLine;
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* p = row + x * 4;
            uint32_t value = byteOrder == 0 ? (p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24)
                                            : (static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
            picture.SetPixel(static_cast<int>(x), static_cast<int>(y),
                gfx::RGB(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)));
        }
    }
    return picture;
}

std::string Hex(gfx::Color c)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", gfx::GetRValue(c), gfx::GetGValue(c), gfx::GetBValue(c));
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: twk-picture-compare WINDOW.xwd SHOT.png [WINDOW.png]\n";
        return 2;
    }
    auto xwdBytes = ReadFile(argv[1]);
    auto pngBytes = ReadFile(argv[2]);
    if (!xwdBytes || !pngBytes) {
        std::cerr << "twk-picture-compare: " << (!xwdBytes ? xwdBytes.error() : pngBytes.error()) << "\n";
        return 2;
    }
    auto window = DecodeXwd(*xwdBytes);
    if (!window) {
        std::cerr << "twk-picture-compare: " << argv[1] << ": " << window.error() << "\n";
        return 2;
    }
    auto shot = gfx::DecodePng(*pngBytes);
    if (!shot) {
        std::cerr << "twk-picture-compare: " << argv[2] << ": " << shot.error() << "\n";
        return 2;
    }
    if (argc == 4) {
        auto png = gfx::EncodePng(*window);
        std::ofstream out(argv[3], std::ios::binary);
        if (png)
            out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    }
    if (window->Width() != shot->Width() || window->Height() != shot->Height()) {
        std::cout << "the window is " << window->Width() << "x" << window->Height() << ", the shot " << shot->Width() << "x"
                  << shot->Height() << "\n";
        return 1;
    }
    long differing = 0;
    std::string first;
    for (int y = 0; y < shot->Height(); ++y)
        for (int x = 0; x < shot->Width(); ++x) {
            gfx::Color a = window->GetPixel(x, y) & 0xFFFFFF;
            gfx::Color b = shot->GetPixel(x, y) & 0xFFFFFF;
            if (a == b)
                continue;
            if (differing++ == 0)
                first = "(" + std::to_string(x) + "," + std::to_string(y) + "): window " + Hex(a) + ", shot " + Hex(b);
        }
    if (differing == 0) {
        std::cout << "same\n";
        return 0;
    }
    std::cout << differing << " pixels differ, the first at " << first << "\n";
    return 1;
}
