// What each kind of control has: which of the geometry properties, a tab index, a font, whether
// it holds other controls and whether it has a scale of its own, and its other properties with
// the values they take when the form file does not list them.
#pragma once

#include <span>
#include <string_view>

namespace ide {

enum class PropertyType { Number, Boolean, String };

struct PropertyInfo {
    std::string_view name;
    PropertyType type;
    std::string_view defaultText; // as it would be written in a form file
};

struct ControlClass {
    std::string_view name; // "CommandButton", without the library
    bool hasPosition = true;   // Left, Top
    bool hasSize = true;       // Width, Height
    bool hasLinePoints = false; // X1, Y1, X2, Y2
    bool hasTabIndex = true;
    bool hasFont = false;
    bool isContainer = false;
    bool isScaled = false; // has ScaleMode and the Scale properties
    bool isForm = false;
    std::span<const PropertyInfo> properties;
    // A control of another library has a tab index only when its form file lists one (controls
    // invisible at run time have none).
    bool tabIndexWhenListed = false;
};

// The class of "VB.CommandButton" or "CommandButton"; classes of other libraries get a generic
// entry with a position, a size and, when their form file lists one, a tab index.
const ControlClass& FindControlClass(std::string_view className);

} // namespace ide
