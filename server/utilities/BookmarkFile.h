// The bookmark file beside the project: its name, its text and reading it back. The file is a
// profile (INI) file with one section "Bookmark n" per bookmark, each value padded with blanks to
// 255 characters.
#pragma once

#include "platform/vb/Variant.h"
#include "server/utilities/Bookmark.h"

#include <string>
#include <string_view>
#include <vector>

namespace fs {
class FileSystem;
}
namespace reg {
class Profile;
}

namespace server::utilities {

// The width every value of the file takes.
constexpr size_t BookmarkValueWidth = 255;

// The bookmark file of a project file: the file name's extension replaced by "TWK", or ".TWK"
// added when it has none. Only the last part of the path counts, so a dotted folder is never cut
// into. Empty when the project has no file name.
std::string BookmarkFileName(std::string_view projectFile);

// The whole file for the bookmarks, in list order, each "Project" naming `projectFile`. Lines end
// with CR LF; a line break inside a value is written as blanks.
std::string BookmarkFileText(const std::vector<clsBookMark>& bookmarks, std::string_view projectFile);

// Replaces the file at once with the text for the bookmarks: on failure the old file stays whole
// and the error tells why.
vb::Expected<void> WriteBookmarkFile(fs::FileSystem& files, std::string_view path,
    const std::vector<clsBookMark>& bookmarks, std::string_view projectFile);

// The bookmarks of the file, section by section in file order. Texts default to " " and "Type" to
// "0", every value is trimmed; a section without a "Project" is skipped; "Line", "Column" and
// "Type" take the leading number of their text, 0 when there is none or it lies outside 0..32767.
std::vector<clsBookMark> ReadBookmarkFile(reg::Profile& profile, std::string_view path);

// The leading whole number of a text ("12abc" gives 12), 0 when none or outside 0..32767.
int16_t BookmarkNumber(std::string_view text);

} // namespace server::utilities
