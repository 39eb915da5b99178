// Text of the era's form files in the code page it was saved in, decoded to UTF-8 for reports.
#pragma once

#include <string>
#include <string_view>

namespace apps::forms {

// The code page a font's Charset names ("1252" for 0, "932" for 128 and so on); the western
// code page for a charset it does not know.
std::string CodePageOfCharset(int charset);

// Whether the bytes are valid UTF-8 with at least one character beyond ASCII: such a file was
// re-saved by another tool, not by the IDE.
bool IsUtf8Text(std::string_view bytes);

// Whether the code page ("1252", "936", "utf-8") can be decoded here.
bool KnownCodePage(const std::string& codePage);

// The bytes in the code page ("1252", "932", "utf-8") as UTF-8. A byte that does not decode
// becomes U+FFFD, so a damaged caption still shows where it was damaged.
std::string DecodeToUtf8(std::string_view bytes, const std::string& codePage);

} // namespace apps::forms
