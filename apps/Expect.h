// Scenario assertions: whether the lines a script names appear in what a `print` wrote.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace apps {

enum class Expectation {
    Present, // every line appears, whole and in the order given
    Absent,  // none of the lines appears
};

// The output split into its lines (a final line break ends the last line, it starts none).
std::vector<std::string> OutputLines(std::string_view output);

// Nothing when the output meets the expectation; otherwise why not, for the script's error line:
// the first wanted line missing (or the first unwanted one found) and what the output held.
std::optional<std::string> CheckLines(
    std::string_view output, const std::vector<std::string>& lines, Expectation expectation);

} // namespace apps
