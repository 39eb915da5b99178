// twk-picture-diff: compares a picture a scenario took with its reference, pixel by pixel. Prints
// "same", or how many pixels differ and the box around them, and writes a picture of the
// difference: the reference dimmed, the pixels that differ in red.
//   twk-picture-diff REFERENCE.png SHOT.png DIFF.png
// Exit status: 0 the same, 1 different, 2 a picture could not be read or written.
#include "platform/gfx/ImageFile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::expected<gfx::Bitmap, std::string> ReadPng(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::unexpected("cannot read " + path);
    std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    std::expected<gfx::Bitmap, std::string> picture = gfx::DecodePng(bytes);
    if (!picture)
        return std::unexpected(path + ": " + picture.error());
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: twk-picture-diff REFERENCE.png SHOT.png DIFF.png\n";
        return 2;
    }
    std::expected<gfx::Bitmap, std::string> reference = ReadPng(argv[1]);
    std::expected<gfx::Bitmap, std::string> shot = ReadPng(argv[2]);
    if (!reference || !shot) {
        std::cerr << (reference ? shot.error() : reference.error()) << "\n";
        return 2;
    }
    if (reference->Width() != shot->Width() || reference->Height() != shot->Height()) {
        std::cout << "the sizes differ: " << reference->Width() << "x" << reference->Height() << " expected, "
                  << shot->Width() << "x" << shot->Height() << " taken\n";
        return 1;
    }
    int width = reference->Width();
    int height = reference->Height();
    gfx::Bitmap diff(width, height);
    long differing = 0;
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            gfx::Color want = reference->GetPixel(x, y);
            if (want != shot->GetPixel(x, y)) {
                ++differing;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
                diff.SetPixel(x, y, gfx::RGB(255, 0, 0));
            } else {
                diff.SetPixel(x, y,
                    gfx::RGB(static_cast<uint8_t>(128 + gfx::GetRValue(want) / 4), static_cast<uint8_t>(128 + gfx::GetGValue(want) / 4),
                        static_cast<uint8_t>(128 + gfx::GetBValue(want) / 4)));
            }
        }
    }
    if (differing == 0) {
        std::cout << "same\n";
        return 0;
    }
    std::cout << differing << " pixels differ, within (" << left << ", " << top << ") - (" << right << ", " << bottom
              << ")\n";
    std::expected<std::vector<uint8_t>, std::string> bytes = gfx::EncodePng(diff);
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    if (bytes)
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    if (!bytes || !out) {
        std::cerr << "cannot write " << argv[3] << "\n";
        return 2;
    }
    return 1;
}
