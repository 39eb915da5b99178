// The edits the Customize Toolbar dialog makes to its working copy of the toolbar's buttons,
// apart from any window, so that each rule can be checked on a set of buttons alone.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace server::toolbar {

class Buttons;
struct Tool;

// The width of a button's image in twips (23 pixels), and the right edge of the first row where
// the IDE main window does not say where its own boxes begin on the bar.
inline constexpr double ButtonImageTwips = 345;
inline constexpr double RowOneRightEdge = 6400;

inline constexpr std::string_view CustomizeCaption = "Customize Toolbar";
inline constexpr std::string_view LastButtonText = "Each toolbar lnRow must contain at least one button.\n\n"
                                                   "If you wish to hide the toolbar, select \"View...  Toolbar\"\n"
                                                   "from Visual Basic's main menu.";
// Only a drop into row 1 is ever refused.
inline constexpr std::string_view RowFullText = "There is no room for another button in this row; row 2 has room.";

// Fills `copy` with the metrics and the buttons of `from`, by position, every one up.
void MakeWorkingCopy(const Buttons& from, Buttons& copy);

// The left edge in twips of every position's image as the toolbar lays the set out (-1 for a
// position that holds no button), and the right edge a row reaches.
std::vector<double> LayoutLefts(const Buttons& set);
double RowRight(const Buttons& set, int16_t row);
int16_t ButtonsInRow(const Buttons& set, int16_t row);

enum class EditOutcome { Done, RowFull, LastOfRow, NoButton };

// Puts `tool` into `row` just before (or after) the button at `index`; every later button moves
// up one. Refused, with the set unchanged, when the first row would pass its right edge.
EditOutcome InsertTool(
    Buttons& copy, const Tool& tool, int16_t row, int16_t index, bool before, double rowEdge = RowOneRightEdge);
// Sends the last buttons of row 1 to row 2 until row 1 ends within `rowEdge`, keeping their
// positions, so that they start row 2; returns how many went.
int16_t FitRowOne(Buttons& set, double rowEdge);
// Takes the button at `position` off; refused when it is the last of its row.
EditOutcome RemoveButton(Buttons& copy, int16_t position);

} // namespace server::toolbar
