// Small helpers that many of the server's tools share: paths and texts, the error report text,
// the caption tidy and the input checks of the dialogs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// The lines of a file's text: each ends at CR LF, a lone CR or a lone LF; a last line without an
// end counts, and a final line end starts no further, empty line.
std::vector<std::string_view> TextLines(std::string_view text);

// The text before the first NUL; the whole text when it holds none.
std::string StripNul(std::string_view text);
// Drops trailing blanks and makes sure the path ends in "\".
std::string AddBackslash(std::string_view path);

// The smaller and the larger of two values, as 16-bit integers (values outside that range are
// clamped to it rather than wrapped).
int16_t MinOf(int32_t a, int32_t b);
int16_t MaxOf(int32_t a, int32_t b);

// The text the error report shows: code, data and the description for the code.
std::string ErrorReportText(int32_t code, std::string_view data);

// A form caption made tidy: "- Customize" becomes "Customize", "TARNWICK: Auto Tab" becomes
// "Auto Tab"; any other caption is returned as it is.
std::string TidyCaption(std::string_view caption);

// The key filter of number boxes: true when the key passes (a digit or a control code up to 30).
bool NumberKeyPasses(int keyAscii);
// A file name without any of ? * | < > / and the double quote.
bool IsValidFileName(std::string_view name);
// 1 to 40 characters: a letter first, then letters, digits or "_".
bool IsValidIdentifier(std::string_view name);

// "1.0.3": major, minor and revision joined with ".".
std::string VersionText(int major, int minor, int revision);

} // namespace server
