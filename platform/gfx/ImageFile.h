// Picture files: BMP (read and write, as the capture tool writes them) and PNG (write, for shots).
#pragma once

#include "platform/gfx/Bitmap.h"

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

namespace gfx {

// Encodes as a bottom-up 24-bit BMP file with its file and info headers.
std::vector<uint8_t> EncodeBmp(const Bitmap& bitmap);
// Decodes 1-, 4-, 8-, 16-, 24- and 32-bit BMPs, uncompressed or run-length compressed; the error
// says what was wrong.
std::expected<Bitmap, std::string> DecodeBmp(const std::vector<uint8_t>& bytes);
std::expected<std::vector<uint8_t>, std::string> EncodePng(const Bitmap& bitmap);
std::expected<Bitmap, std::string> DecodePng(const std::vector<uint8_t>& bytes);

} // namespace gfx
