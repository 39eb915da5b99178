// The picture files a form's picture properties hold: BMP, icons and cursors, GIF and JPEG,
// decoded for drawing. Metafiles are recognised but not drawn.
#pragma once

#include "platform/gfx/Bitmap.h"

#include <expected>
#include <string>
#include <string_view>

namespace gfx {

// Decodes any of the picture files by its first bytes. Transparent pixels (an icon's mask, a GIF's
// transparent colour) take `background`. The error says what the file is and what was wrong
// ("metafiles are not drawn", "GIF: ...").
std::expected<Bitmap, std::string> DecodePicture(std::string_view bytes, Color background);

// An icon or cursor file with several images: the one closest to `wantedSize` pixels square, the
// most colours among those.
std::expected<Bitmap, std::string> DecodeIcon(std::string_view bytes, Color background, int wantedSize = 32);
// The first frame of a GIF.
std::expected<Bitmap, std::string> DecodeGif(std::string_view bytes, Color background);
std::expected<Bitmap, std::string> DecodeJpeg(std::string_view bytes);

} // namespace gfx
