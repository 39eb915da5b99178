// Stepping through the tips file and reading a tip's line breaks.
#include "server/utilities/Tips.h"

#include "server/core/Helpers.h"

#include <algorithm>

namespace server::utilities {

std::vector<std::string> TipLines(std::string_view fileText)
{
    std::vector<std::string> lines;
    // A line of nothing but blanks is no tip: shown, it would be an empty tip page.
    for (std::string_view line : TextLines(fileText))
        if (line.find_first_not_of(" \t") != std::string_view::npos)
            lines.emplace_back(line);
    return lines;
}

TipStep NextTip(const std::vector<std::string>& tips, int32_t number)
{
    TipStep step;
    if (tips.empty())
        return step;
    // The number is kept in a 16-bit setting; a file of more tips shows its first 32767.
    int32_t count = static_cast<int32_t>(std::min<size_t>(tips.size(), 32767));
    int32_t next = number < 0 ? count : number + 1;
    if (next > count)
        next = 1;
    step.available = true;
    step.number = static_cast<int16_t>(next);
    step.line = tips[static_cast<size_t>(next - 1)];
    return step;
}

std::string TipText(std::string_view line)
{
    std::string text;
    text.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && line.substr(i + 1, 2) == "\\n") {
            text += "\\n";
            i += 2;
        } else if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
            text += "\r\n";
            ++i;
        } else {
            text += line[i];
        }
    }
    return text;
}

} // namespace server::utilities
