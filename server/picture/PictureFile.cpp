// Writing a captured picture to a bitmap file.
#include "server/picture/PictureFile.h"

#include "platform/fs/FileSystem.h"
#include "platform/gfx/ImageFile.h"

namespace server::picture {

// An empty picture is refused before any file is touched, so an existing file is left as it was.
std::expected<void, std::string> SaveBitmapFile(fs::FileSystem& files, std::string_view path, const gfx::Bitmap& picture)
{
    if (picture.IsNull())
        return std::unexpected(std::string("the picture is empty"));
    std::vector<uint8_t> bytes = gfx::EncodeBmp(picture);
    vb::Expected<void> written
        = files.WriteAllBytes(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // The reason is the file system's error description, or "error " and its number when the
    // description is empty.
    if (!written)
        return std::unexpected(written.error().description.empty() ? "error " + std::to_string(written.error().number)
                                                                   : written.error().description);
    return {};
}

} // namespace server::picture
