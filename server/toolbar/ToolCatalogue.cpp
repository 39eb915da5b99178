// The tool catalogue, the category names and the default layout built from them.
#include "server/toolbar/ToolCatalogue.h"

#include "server/toolbar/Buttons.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <vector>

namespace server::toolbar {

namespace {

// Descriptions keep their two blanks after a full stop, as the customisation dialog shows them.
constexpr std::array<Tool, ToolCount> Catalogue {{
    {"ID_FORM", 0, "Form", 0, 0, 1, 1,
        "Creates a new form."},
    {"ID_MODULE", 1, "Module", 0, 0, 1, 2,
        "Creates a new standard module."},
    {"ID_OPENPROJECT", 2, "Open Project", 1, 0, 1, 3,
        "Opens an existing project."},
    {"ID_SAVEPROJECT", 3, "Save Project", 1, 0, 1, 4,
        "Save the current project."},
    {"ID_AUTOSAVE", 22, "AutoSave", 1, -1, 0, 0,
        "Toggles the Tarnwick AutoSave feature on and off.  AutoSave will save your project after a "
        "preset time."},
    {"ID_EXE", 23, "Make EXE", 1, 0, 1, 5,
        "Compiles the current project into an executable file."},
    {"ID_START", 9, "Start", 2, 0, 1, 6,
        "Starts an application from design time."},
    {"ID_BREAK", 10, "Break", 2, 0, 1, 7,
        "Pauses execution of a program while it's running."},
    {"ID_END", 11, "End", 2, 0, 1, 8,
        "Stops execution of an application and returns to design time."},
    {"ID_BREAKPOINT", 12, "Breakpoint", 2, 0, 1, 9,
        "Toggles the breakpoint on the current line."},
    {"ID_WATCH", 13, "Watch", 2, 0, 1, 10,
        "Displays the value of the current selection in the Code window."},
    {"ID_CALLS", 14, "Calls", 2, 0, 1, 11,
        "Displays the structure of active calls."},
    {"ID_STEPINTO", 15, "Step Into", 2, 0, 1, 12,
        "Traces through each line of code and steps into procedures."},
    {"ID_STEPOVER", 16, "Step Over", 2, 0, 1, 13,
        "Executes code one procedure or statement at a time in the Code window."},
    {"ID_CLOSEWINDOWS", 19, "Close Windows", 3, 0, 1, 14,
        "Closes all Visual Basic and Tarnwick windows."},
    {"ID_CASCWINDOWS", 20, "Cascade Code Windows", 3, 0, 1, 15,
        "Cascades all open code windows."},
    {"ID_TILEWINDOWS", 21, "Tile Code Windows", 3, 0, 1, 16,
        "Tiles all open code windows."},
    {"ID_TOOLBOX", 17, "Toolbox", 4, -1, 2, 1,
        "Opens or closes the Toolbox, which contains all of the standard controls (.VBX), custom "
        "controls (.VBX and .OCX), and insertable objects (such as a Microsoft Excel Chart) available to "
        "your application."},
    {"ID_COLOR", 18, "Color", 4, -1, 2, 2,
        "Opens or closes the Color palette, which enables you to change a form or control's colors and "
        "set up a custom color scheme."},
    {"ID_MENUEDITOR", 5, "Menu Editor", 4, 0, 2, 3,
        "Opens or closes the Menu Editor dialog box.  Use the Menu Editor command to create custom menus "
        "for your application and to define some of their properties."},
    {"ID_PROPERTIES", 6, "Properties", 4, -1, 2, 4,
        "Opens or closes the Properties Window, which lists the design-time properties for a selected "
        "form, control, class, module, or menu ."},
    {"ID_OBJECTBROWSER", 7, "Object Browser", 4, 0, 2, 5,
        "Opens or closes the Object Browser, which lists the object libraries, classes, methods, and "
        "properties you can use in code, as well as the modules and procedures you defined for your "
        "project."},
    {"ID_PROJECT", 8, "Project", 4, -1, 2, 6,
        "Opens or closes the Project Window, which displays a list of the project's form modules, class "
        "modules, standard modules and, if one exists, the resource file."},
    {"ID_COMMENT", 24, "Comment/Decomment", 5, 0, 2, 7,
        "Comments and decomments one or more lines of code."},
    {"ID_CLIPBRD", 35, "Clipboard Manager", 5, 0, 0, 0,
        "Opens or closes the Clipboard Manager which allows you to save code snippets from the Windows "
        "clipboard."},
    {"ID_CODEMAN", 36, "Code Manager", 5, 0, 2, 16,
        "Opens or closes the Clipboard Manager which allows you to copy API definitions and user defined "
        "code routines."},
    {"ID_MSGBOX", 25, "Message Box Designer", 6, 0, 2, 8,
        "Opens or closes the Message Box Designer which allows easy design of standard Windows message "
        "boxes."},
    {"ID_CMDIALOG", 26, "Common Dialog Designer", 6, 0, 2, 9,
        "Opens or closes the Common Dialog Designer which allows easy design of standard dialog boxes "
        "for operations such as opening, saving, and printing files or selecting colors and fonts."},
    {"ID_SETBMK", 27, "Set Bookmark", 7, 0, 2, 10,
        "Opens or closes the Set Bookmark dialog allowing you to save your current position in your code "
        "or on a form."},
    {"ID_GOTOBMK", 28, "Goto Bookmark", 7, 0, 2, 11,
        "Opens or closes the Goto Bookmark dialog allowing you to return to a bookmark previously placed "
        "by the Set Bookmark dialog."},
    {"ID_LOCKCONTROLS", 4, "Lock Controls", 8, -1, 2, 12,
        "Locks and unlocks the controls on the active form."},
    {"ID_ALIGNPAL", 32, "Alignment Palette", 8, -1, 2, 13,
        "Opens or closes the Tarnwick Control Alignment Palette.  The Palette allows you to easily "
        "position controls relative to one another."},
    {"ID_TABSET", 33, "Tab Order", 8, 0, 2, 14,
        "Starts the Tarnwick Tab Order setting tool allowing quick point-and-click setting of all "
        "control TabIndex values."},
    {"ID_PICCAP", 34, "Picture Capture", 8, 0, 2, 15,
        "Open or closes the Tarnwick Picture Capture dialog.  This dialog allows you to capture images "
        "from the screen and save them to a control or file."},
    {"ID_RUNNER", 37, "Run Programs", 9, 0, 2, 17,
        "Opens or closes the Tarnwick Run Program dialog.  You can place often used executables, help "
        "files or documents into the dialog for quick access."},
}};

// The index here equals Tool::group. For example, ID_START has group 2 and falls under "Execution
// Control". The customisation dialog's list stores these indices as item data.
constexpr std::array<std::string_view, 10> Categories {
    "Form/Module Creation",
    "File Loading and Saving",
    "Execution Control",
    "Window Manipulation",
    "VB Tool Windows",
    "Code Tools",
    "Designers",
    "Bookmarks",
    "Control Tools",
    "Miscellaneous",
};

} // namespace

// The span views static constexpr storage, so it stays valid for the whole run. Its indices are
// the tool indices that the toolbar file and the button sets use.
std::span<const Tool> ToolCatalogue() { return Catalogue; }

// Catalogue is filled at compile time, so there is nothing left to build and the call does no
// work.
void BuildToolCatalogue() { }

int16_t FindTool(std::string_view id)
{
    // The projection compares each Tool::id with id by exact string_view equality, so case
    // matters. The first match wins, and the ids are distinct. For example, "ID_START" gives 6.
    auto at = std::ranges::find(Catalogue, id, &Tool::id);
    // The iterator difference is 0 to 34, which always fits int16_t.
    return at == Catalogue.end() ? int16_t {-1} : static_cast<int16_t>(at - Catalogue.begin());
}

std::span<const std::string_view> CategoryNames() { return Categories; }

void SetStandardMetrics(Buttons& set)
{
    // These values share their unit with ButtonImageTwips, which LayoutLefts adds to them. They
    // give a margin of 50 on the left and top, no gap inside a category, 100 extra between
    // categories and 50 between rows.
    set.Left = 50;
    set.Top = 50;
    set.BtnSpacing = 0;
    set.GroupSpacing = 100;
    set.RowSpacing = 50;
}

void LoadDefaultToolbar(Buttons& set)
{
    SetStandardMetrics(set);
    // The set is emptied after the metrics are set, so the buttons below are added from position
    // 0.
    set.Clear();
    std::vector<int16_t> tools;
    // AutoSave and Clipboard Manager have defaultPlace 0 and stay out, which leaves 33 tools.
    for (int16_t t = 0; t < ToolCount; ++t) {
        if (Catalogue[static_cast<size_t>(t)].defaultPlace > 0)
            tools.push_back(t);
    }
    // Sorting by (row, place) gives row 1's 16 tools positions 0 to 15 and row 2's 17 tools
    // positions 16 to 32. No two tools share a (row, place) pair, so the order is fixed even
    // though the sort is not stable.
    std::ranges::sort(tools, {}, [](int16_t t) {
        const Tool& tool = Catalogue[static_cast<size_t>(t)];
        return std::pair {tool.defaultRow, tool.defaultPlace};
    });
    // Positions run on across rows: Toolbox, the first tool of row 2, gets position 16.
    int16_t position = 0;
    for (int16_t t : tools) {
        // The set is empty and the catalogue's ids are distinct, so these adds cannot fail.
        [[maybe_unused]] auto added = set.StdAdd(t, position++, Catalogue[static_cast<size_t>(t)].defaultRow);
        assert(added && "the default layout names each tool once");
    }
}

} // namespace server::toolbar
