// clsListControls: a list box as the scrolling container of a control array. Each line of the
// list is empty and an element of the array (a check box) lies over it as a child window of the
// list, so that the list's scroll bar scrolls the controls and the keyboard moves between them.
//
// Element 0 of the array is an invisible template; line i belongs to element i + 1. The elements
// follow the template in the tab order and the list box comes right after the last of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace forms {
class Control;
class Form;
class ListBox;
} // namespace forms

namespace server::generators {

// The control array an instance lays into its list: the form and the array's name.
struct ControlArrayRef {
    forms::Form& form;
    std::string name;
};

class ListControls {
public:
    // Adds a line and lays a new element of the array over it with the caption (or the text of a
    // control without one) and, when given, the initial state (Enabled of a text box, Value of
    // others). Returns the element.
    forms::Control* AddItem(forms::ListBox& list, const ControlArrayRef& array, std::string_view caption,
        std::optional<int> initialState = std::nullopt);
    // Element `index` got the focus: its line scrolls into view.
    void ListControlFocusHandler(forms::ListBox& list, const ControlArrayRef& array, int16_t index);
    // Home, End, Page Up and Page Down move the focus through the elements; other keys are left
    // to the control.
    void ListControlKeydownHandler(
        forms::ListBox& list, const ControlArrayRef& array, int16_t index, int16_t keyCode);
    // The list box never keeps the focus: it passes it on in the tab order (backwards while
    // Shift is down, so that Shift+Tab passes the list too).
    void ListFocusHandler(forms::ListBox& list);
    // Lays every element over its line again.
    void AlignListControls(forms::ListBox& list, const ControlArrayRef& array);

    // Whole lines that fit in the list; 0 until the first AddItem.
    int16_t PageSize() const { return m_pageSize; }

private:
    int16_t m_pageSize = 0;
};

} // namespace server::generators
