// The toolbar file TWKTOOLS.TDF: one line per button, in position order, holding the button's tool
// index for row 1 or the tool index plus 100 for row 2.
#pragma once

#include "platform/vb/Variant.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fs {
class FileSystem;
}

namespace server::toolbar {

class Buttons;

inline constexpr std::string_view ToolbarFileName = "TWKTOOLS.TDF";

// The file in the program directory, with a backslash between the two when the directory does not
// end in one.
std::string ToolbarFilePath(std::string_view programDir);

// The usable lines of the file's text, in order, as (tool index, row). A line is read for its
// leading number with blanks ignored; lines end at CR LF, CR or LF. A line is skipped when it holds
// no number, a number that is not whole, one that names no tool (below 0, 35 to 99, above 134), or
// a tool already read.
std::vector<std::pair<int16_t, int16_t>> ParseToolbarFile(std::string_view text);

// The file's bytes for a set, a line " 5 " + CR LF per button in insertion order. A button whose id
// is not a tool of the catalogue gets no line, since no line could name it.
std::string FormatToolbarFile(const Buttons& set);

// Reads the file into the set and returns the number of buttons read from it.
// - No file, or one that cannot be read: 0, and the set is left as it was.
// - A file without a usable line (empty, or only lines that are skipped): the set gets the default
//   layout, and the result is 0 as no button came from the file. A caller that builds the default
//   layout on 0 therefore builds the same set again.
// Otherwise the set is cleared, gets the fixed margins and spacings, and every button is enabled
// and up at positions 0, 1, 2, ... in the file's order.
int16_t LoadToolbarFile(Buttons& set, const fs::FileSystem& files, std::string_view programDir);

// Writes the set to the file through an atomic replace: on failure the old file stays as it was
// and the error is returned.
vb::Expected<void> SaveToolbarFile(const Buttons& set, fs::FileSystem& files, std::string_view programDir);

} // namespace server::toolbar
