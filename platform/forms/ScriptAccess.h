// What the scenario runner sees of a program's forms and does to them as a person would: find a
// window by caption, list its controls in tab order, type into a control, press a button.
#pragma once

#include "platform/vb/Variant.h"

#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

class Control;
class Form;
class Program;

namespace inspect {

struct ControlInfo {
    std::string name; // "cmdOK", "Toolbar(1)"
    std::string kind; // "CommandButton"
    std::string text; // caption or text
    bool enabled = true;
    bool visible = true;
    std::string value; // check or option value, list index, scroll value; empty where none
};

// The loaded form whose caption is exactly this text.
Form* FindForm(const Program& program, std::string_view caption);
// Every control of the form in tab order: first the controls with a tab index by that index,
// then the others (images, lines, timers...) in the form's collection order. Menus are left out.
std::vector<Control*> ControlsInTabOrder(const Form& form);
ControlInfo Describe(const Control& control);
std::vector<ControlInfo> DescribeForm(const Form& form);
// "name|kind|text|enabled|visible|value" with True/False.
std::string FormatLine(const ControlInfo& info);
// By "Name" or "Name(index)".
Control* FindControl(const Form& form, std::string_view fullName);

// Focuses the control and replaces its text as typing would: every character goes through the
// key events (so filters can refuse it); lists and drop-down lists select the matching entry, a
// tab strip shows the tab with that caption and a tree view clicks the node with that text.
std::expected<void, std::string> SetText(Control& control, std::string_view text);
// One line per item of a list box, combo box or tree view, in the order of its collection:
// "* " before the selected item (each selected one in a multi-select list), two blanks before the
// others; a tree's nodes are further indented by two blanks per level.
std::expected<std::vector<std::string>, std::string> Items(const Control& control);
// Clicks a button, check box or option button (any control: its Click), as a click would.
std::expected<void, std::string> Press(Control& control);

} // namespace inspect
} // namespace forms
