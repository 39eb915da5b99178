// What a form file says about keyboard use, read straight from the file: every control with its
// place in twips (as the file keeps it under any scale of its container), its container, its tab
// index and access key, and the two facts every form check starts from: the tab sequence a user
// walks with the Tab key, and the control each access key reaches.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace apps::formfacts {

// A rectangle in twips.
struct TwipRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;

    int64_t Right() const { return int64_t {left} + width; }
    int64_t Bottom() const { return int64_t {top} + height; }
};

// One control of a form (menus included), in the file's order: each container before what it holds.
struct FormControl {
    std::string name;
    int index = -1; // the control-array index, -1 outside an array
    std::string className; // "VB.Label", "Threed.SSCommand"
    int container = -1; // the position of its container in FormFacts::controls, -1 for the form
    int beginLine = 0; // the line of its Begin, 1-based
    int tabIndexLine = 0; // its TabIndex line, 0 when it has none
    bool hasPosition = false; // it lists Left and Top (lines and menus do not)
    TwipRect rect; // Left, Top, Width, Height as the file lists them, from its container's origin
    TwipRect place; // from the form's client origin, through its containers
    int32_t tabIndex = -1; // -1 when it has none
    bool tabStop = true;
    bool visible = true;
    bool enabled = true;
    bool canFocus = false; // its class can take the focus (text boxes, buttons, lists...)
    bool isMenu = false;
    bool isContainer = false; // other controls lie in it
    bool hasCaption = false;
    std::string caption; // as the file holds it: the bytes of its code page
    std::string accessKey; // the letter after the single "&", upper case; empty when none

    // "optKind(1)" for an element of a control array.
    std::string DisplayName() const;
    // The line a finding about it names: its TabIndex line, else its Begin line.
    int Line() const { return tabIndexLine > 0 ? tabIndexLine : beginLine; }
};

struct FormFacts {
    std::string file;
    std::string name; // the form's name
    std::string className; // "VB.Form", "VB.MDIForm", "VB.UserControl"
    int beginLine = 0;
    bool rightToLeft = false;
    TwipRect client; // 0, 0, ClientWidth, ClientHeight (Width and Height where those are missing)
    std::vector<FormControl> controls;
    std::string code; // the form's code after its attributes, as the file holds it

    // The file's tab indexes, by position (-1 for a control without one).
    std::vector<int32_t> TabIndexes() const;
    // Whether a person can reach the control now: it and every container are visible and enabled.
    bool Reachable(int control) const;
    // Whether the control lies, at any depth, inside the container.
    bool Inside(int control, int container) const;
};

// Why a form could not be read: the file, the line (0 when none applies) and what was expected.
struct FactsProblem {
    std::string file;
    int line = 0;
    std::string what;

    // "FILE:LINE: what", or "FILE: what" without a line.
    std::string Message() const;
};

// Reads a form file's bytes.
std::expected<FormFacts, FactsProblem> ReadFormFacts(std::string_view bytes, std::string file);

// The access key of a caption: the character after a single "&" ("&&" is a plain "&"), upper
// case for ASCII letters; empty when there is none.
std::string AccessKeyOf(std::string_view caption);

// The controls the Tab key walks, first stop first, under the given tab indexes (by position):
// controls that can take the focus, have a tab index and TabStop, and are reachable. Equal
// indexes (a hand-edited file) keep the file's order.
std::vector<int> TabSequence(const FormFacts& form, std::span<const int32_t> tabIndexes);
std::vector<int> TabSequence(const FormFacts& form);

// The control the access key of a control reaches under the given tab indexes, -1 when it has
// no access key or reaches nothing. A control that takes the focus is its own target; a label or
// frame hands the focus to the next control after it in tab-index order that can take it and is
// reachable (TabStop does not matter), wrapping round the form.
int AccessKeyTarget(const FormFacts& form, int control, std::span<const int32_t> tabIndexes);
int AccessKeyTarget(const FormFacts& form, int control);

} // namespace apps::formfacts
