// Files compiled into the binary: the build turns each .frm beside a form's class into bytes
// registered under the file's base name, so a form finds its layout without touching the disk,
// and each binary resource (a picture strip) into bytes registered under its file name.
#pragma once

#include "platform/forms/Types.h"

#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// The text of an embedded form file by its base name ("CMDialogFrm" for CMDialogFrm.frm),
// without regard to letter case; nullopt when no such file was embedded.
std::optional<std::string_view> EmbeddedFormText(std::string_view name);

// The base names of every embedded form file, sorted.
std::vector<std::string> EmbeddedFormNames();

// Called by the generated sources at start-up; the bytes must live as long as the program.
bool RegisterEmbeddedForm(std::string_view name, const unsigned char* bytes, size_t size);

// The bytes of an embedded resource by its file name with extension ("ToolbarFaces.bmp"), without
// regard to letter case; nullopt when no such file was embedded.
std::optional<std::span<const unsigned char>> EmbeddedResource(std::string_view fileName);

// An embedded BMP resource decoded into a picture; the error names the file and says whether it
// was missing or what was wrong with it.
std::expected<Picture, std::string> EmbeddedPicture(std::string_view fileName);
// An embedded cursor file decoded with its mask and hot spot; the error as for EmbeddedPicture.
std::expected<CursorPicture, std::string> EmbeddedCursor(std::string_view fileName);

// Called by the generated sources at start-up; the bytes must live as long as the program.
bool RegisterEmbeddedResource(std::string_view fileName, const unsigned char* bytes, size_t size);

} // namespace forms
