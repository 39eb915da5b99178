// Writing a captured picture to a bitmap file.
#pragma once

#include "platform/gfx/Bitmap.h"

#include <expected>
#include <string>
#include <string_view>

namespace fs {
class FileSystem;
}

namespace server::picture {

// Writes the picture as a 24-bit bottom-up Windows bitmap through the file system's atomic
// replace: on failure the reason is returned and a file that was there stays whole.
std::expected<void, std::string> SaveBitmapFile(fs::FileSystem& files, std::string_view path, const gfx::Bitmap& picture);

} // namespace server::picture
