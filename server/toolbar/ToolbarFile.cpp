// Reading and writing the toolbar file.
#include "server/toolbar/ToolbarFile.h"

#include "platform/fs/FileSystem.h"
#include "platform/vb/Strings.h"
#include "server/core/Helpers.h"
#include "server/toolbar/Buttons.h"
#include "server/toolbar/ToolCatalogue.h"

#include <bitset>
#include <cassert>
#include <cmath>
#include <optional>

namespace server::toolbar {

namespace {

constexpr int SecondRowOffset = 100;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The line's leading decimal number as Val reads it (blanks and tabs ignored wherever they are), or
// nothing when the line does not begin with one.
std::optional<double> LeadingNumber(std::string_view line)
{
    std::string packed;
    for (char c : line) {
        if (c != ' ' && c != '\t')
            packed += c;
    }
    size_t i = 0;
    if (i < packed.size() && (packed[i] == '+' || packed[i] == '-'))
        ++i;
    if (i < packed.size() && packed[i] == '.')
        ++i;
    if (i >= packed.size() || !IsDigit(packed[i]))
        return std::nullopt;
    return vb::Val(packed);
}

// The tool and row a value names, or nothing.
std::optional<std::pair<int16_t, int16_t>> ToolOfValue(double value)
{
    if (!std::isfinite(value) || value != std::floor(value))
        return std::nullopt;
    if (value >= 0 && value < ToolCount)
        return std::pair {static_cast<int16_t>(value), int16_t {1}};
    if (value >= SecondRowOffset && value < SecondRowOffset + ToolCount)
        return std::pair {static_cast<int16_t>(value - SecondRowOffset), int16_t {2}};
    return std::nullopt;
}

} // namespace

std::string ToolbarFilePath(std::string_view programDir)
{
    std::string path(programDir);
    if (path.empty() || path.back() != '\\')
        path += '\\';
    path += ToolbarFileName;
    return path;
}

std::vector<std::pair<int16_t, int16_t>> ParseToolbarFile(std::string_view text)
{
    std::vector<std::pair<int16_t, int16_t>> entries;
    std::bitset<ToolCount> seen;
    // A file saved by an editor that marks UTF-8 starts with the byte-order mark; the first line
    // is read after it.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    for (std::string_view line : TextLines(text)) {
        auto number = LeadingNumber(line);
        if (!number)
            continue;
        auto entry = ToolOfValue(*number);
        if (!entry || seen.test(static_cast<size_t>(entry->first)))
            continue;
        seen.set(static_cast<size_t>(entry->first));
        entries.push_back(*entry);
    }
    return entries;
}

std::string FormatToolbarFile(const Buttons& set)
{
    std::string text;
    for (const Button& button : set) {
        int16_t tool = FindTool(button.id);
        if (tool < 0)
            continue;
        int value = button.row == 1 ? tool : tool + SecondRowOffset;
        text += ' ' + std::to_string(value) + " \r\n";
    }
    return text;
}

int16_t LoadToolbarFile(Buttons& set, const fs::FileSystem& files, std::string_view programDir)
{
    std::string path = ToolbarFilePath(programDir);
    if (!files.FileExists(path))
        return 0;
    auto text = files.ReadAllBytes(path);
    if (!text)
        return 0;
    auto entries = ParseToolbarFile(*text);
    if (entries.empty()) {
        LoadDefaultToolbar(set);
        return 0;
    }
    SetStandardMetrics(set);
    set.Clear();
    int16_t count = 0;
    for (auto [tool, row] : entries) {
        // Each tool comes at most once, so no add meets a key already in the set.
        [[maybe_unused]] auto added = set.StdAdd(tool, count, row);
        assert(added && "the reader passes each tool once");
        ++count;
    }
    return count;
}

vb::Expected<void> SaveToolbarFile(const Buttons& set, fs::FileSystem& files, std::string_view programDir)
{
    return files.WriteAllBytes(ToolbarFilePath(programDir), FormatToolbarFile(set));
}

} // namespace server::toolbar
