// Scenario assertions over the text a `print` wrote.
#include "apps/Expect.h"

#include <algorithm>

namespace apps {

namespace {

// The output as the error line shows it: its first lines, each indented, so that a failing script
// says what it saw without flooding the terminal.
std::string Excerpt(const std::vector<std::string>& lines)
{
    constexpr size_t shown = 30;
    if (lines.empty())
        return "\n  (nothing)";
    std::string text;
    for (size_t i = 0; i < lines.size() && i < shown; ++i)
        text += "\n  " + lines[i];
    if (lines.size() > shown)
        text += "\n  ... (" + std::to_string(lines.size() - shown) + " more lines)";
    return text;
}

} // namespace

std::vector<std::string> OutputLines(std::string_view output)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string_view::npos)
            end = output.size();
        lines.emplace_back(output.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::optional<std::string> CheckLines(
    std::string_view output, const std::vector<std::string>& lines, Expectation expectation)
{
    std::vector<std::string> got = OutputLines(output);
    if (expectation == Expectation::Absent) {
        for (const std::string& line : lines)
            if (std::find(got.begin(), got.end(), line) != got.end())
                return "the line \"" + line + "\" is there" + Excerpt(got);
        return std::nullopt;
    }
    auto from = got.begin();
    for (const std::string& line : lines) {
        auto at = std::find(from, got.end(), line);
        if (at == got.end()) {
            bool earlier = std::find(got.begin(), from, line) != from;
            return "the line \"" + line + "\" is " + (earlier ? "there, but before the line expected ahead of it" : "missing")
                + Excerpt(got);
        }
        from = at + 1;
    }
    return std::nullopt;
}

} // namespace apps
