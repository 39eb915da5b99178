// The tool catalogue: every button the toolbar can carry, its categories and the default layout.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace server::toolbar {

class Buttons;

// One tool. The toolbar file stores only a tool's index and row; the rest of a button comes from here.
struct Tool {
    std::string_view id; // "ID_START"
    int16_t toolNum; // the column of its images in the picture strip
    std::string_view tip; // the tooltip text
    int16_t group; // the category, an index into CategoryNames()
    int16_t toggle; // -1 toggle button, 0 push button
    int16_t defaultRow; // the row in the default layout
    int16_t defaultPlace; // the place in that row counted from 1 on the left; 0 when not in the default
    std::string_view description; // shown by the Customize Toolbar dialog
};

inline constexpr int ToolCount = 35;

// The 35 tools by tool index. The table is constant, so building it is only a formality kept for
// the toolbar's load, which builds the catalogue before it reads any button set.
std::span<const Tool> ToolCatalogue();
void BuildToolCatalogue();

// The tool index whose id equals the text exactly (case counts), or -1.
int16_t FindTool(std::string_view id);

// The ten category names, by group number.
std::span<const std::string_view> CategoryNames();

// Replaces the set's buttons with the default layout (the tools with a default place, row 1 first,
// each row by place) and sets the fixed margins and spacings.
void LoadDefaultToolbar(Buttons& set);
// The fixed margins and spacings that the default layout and the toolbar file reader set.
void SetStandardMetrics(Buttons& set);

} // namespace server::toolbar
