// The text side of the Tip of the Day: the tips file TWKTIP.TDF, stepping through its tips and
// the line breaks written inside a tip.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace server::utilities {

inline constexpr std::string_view TipsFileName = "TWKTIP.TDF";
// What the window shows when the tips file is missing or has no lines.
inline constexpr std::string_view NoTipsText = "No tips are available (TWKTIP.TDF is missing or empty).";

// The tips file's lines (ending in CR LF, CR or LF) that hold more than blanks and tabs, tip n
// being entry n - 1. An empty text has none; a final line end does not begin another line.
std::vector<std::string> TipLines(std::string_view fileText);

// One step through the tips: the number of the tip to show and its line as written in the file.
struct TipStep {
    bool available = false; // false: there are no tips, and the number stays as it was
    int16_t number = 0;
    std::string line;
};

// The tip after `number`: the next one, tip 1 after the last, the last when `number` is below 0
// (the previous tip of tip 1). A number beyond the last tip, a file that became shorter, starts
// again at tip 1, so that the number kept and the text shown agree.
TipStep NextTip(const std::vector<std::string>& tips, int32_t number);
// The tip before `number`, tip 1's being the last.
inline TipStep PreviousTip(const std::vector<std::string>& tips, int32_t number) { return NextTip(tips, number - 2); }

// The text a tip line shows: each "\n" becomes CR LF, except that "\\n" stays as the text "\n".
std::string TipText(std::string_view line);

} // namespace server::utilities
