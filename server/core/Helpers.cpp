// The shared helpers that need nothing but text.
#include "server/core/Helpers.h"

#include "platform/vb/Strings.h"

#include <algorithm>
#include <limits>

namespace server {

// find gives npos when there is no NUL, and substr(0, npos) then keeps the whole text.
std::string StripNul(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

std::string AddBackslash(std::string_view path)
{
    // Only trailing blanks are trimmed; an empty or all-blank path becomes a lone "\", and "C:\dir
    // " becomes "C:\dir\".
    std::string result = vb::RTrim(path);
    if (result.empty() || result.back() != '\\')
        result.push_back('\\');
    return result;
}

namespace {
int16_t Clamp16(int32_t value)
{
    return static_cast<int16_t>(std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}
} // namespace

// The comparison runs on the full 32-bit values before the clamp, so MinOf(40000, 50000) is 32767
// rather than a wrapped negative.
int16_t MinOf(int32_t a, int32_t b) { return Clamp16(std::min(a, b)); }
int16_t MaxOf(int32_t a, int32_t b) { return Clamp16(std::max(a, b)); }

std::string ErrorReportText(int32_t code, std::string_view data)
{
    std::string description;
    // Codes other than 1 and 2 get an empty description; the code and data still show.
    if (code == 1)
        description = "Toolbar button action not defined for key.";
    else if (code == 2)
        description = "Function not yet implemented. Ugh!";
    return "  Error code: " + std::to_string(code) + "\r\r" + "          Data: " + std::string(data) + "\r\r"
        + "Description: " + description;
}

std::string TidyCaption(std::string_view caption)
{
    std::string trimmed = vb::Trim(caption);
    // A leading dash goes together with the blanks around it: "- Customize" gives "Customize".
    if (!trimmed.empty() && trimmed.front() == '-')
        return vb::Trim(std::string_view(trimmed).substr(1));
    constexpr std::string_view Word = "TARNWICK";
    // The prefix test ignores case. In "TARNWICK: Auto Tab" the word and its separator end at 9,
    // leaving " Auto Tab", which is trimmed to "Auto Tab". The bare word gives an empty string.
    if (trimmed.size() >= Word.size() && vb::UCase(trimmed.substr(0, Word.size())) == Word) {
        // The word is followed by one separating character (":" or "-") that goes with it.
        size_t from = std::min(trimmed.size(), Word.size() + 1);
        return vb::Trim(std::string_view(trimmed).substr(from));
    }
    return std::string(caption);
}

// Codes up to 30 pass as well as digits, so backspace (8) gets through.
bool NumberKeyPasses(int keyAscii) { return (keyAscii >= '0' && keyAscii <= '9') || keyAscii <= 30; }

bool IsValidFileName(std::string_view name) { return name.find_first_of("?*|<>/\"") == std::string_view::npos; }

bool IsValidIdentifier(std::string_view name)
{
    if (name.empty() || name.size() > 40)
        return false;
    auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!isLetter(name.front()))
        return false;
    return std::all_of(name.begin() + 1, name.end(), [&](char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '_'; });
}

std::vector<std::string_view> TextLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // A CR LF pair is one line end: "a\r\nb\n" yields "a" and "b", while "\r\r" yields two
        // empty lines.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::string VersionText(int major, int minor, int revision)
{
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision);
}

} // namespace server
