// The catalogue of the language's own control classes.
#include "ide/ControlClass.h"

#include "platform/forms/FormFile.h"

#include <array>

namespace ide {

namespace {

using P = PropertyInfo;
// N, B and S shorten the three PropertyType values so that each table row fits as name, type and
// the default text the form file would carry.
constexpr auto N = PropertyType::Number;
constexpr auto B = PropertyType::Boolean;
constexpr auto S = PropertyType::String;

// Each table below lists its names alphabetically. Booleans are written as -1 or 0, strings in
// quotes and colours as hex literals, exactly as a form file spells them. Geometry, TabIndex and
// Font are absent because the class flags in kClasses cover them. This visual set is used only by
// OLE.
constexpr P kVisual[] = {
    {"BackColor", N, "&H8000000F&"}, {"DragMode", N, "0"}, {"Enabled", B, "-1"}, {"ForeColor", N, "&H80000012&"},
    {"MousePointer", N, "0"}, {"TabStop", B, "-1"}, {"Tag", S, "\"\""}, {"Visible", B, "-1"},
};
// Shared by Form, MDIForm and UserControl; the Client* defaults give a form its starting client
// area when the file omits those lines.
constexpr P kForm[] = {
    {"Appearance", N, "1"}, {"AutoRedraw", B, "0"}, {"BackColor", N, "&H8000000F&"}, {"BorderStyle", N, "2"},
    {"Caption", S, "\"\""}, {"ClientHeight", N, "3195"}, {"ClientLeft", N, "60"}, {"ClientTop", N, "345"},
    {"ClientWidth", N, "4680"}, {"ControlBox", B, "-1"}, {"Enabled", B, "-1"}, {"ForeColor", N, "&H80000012&"},
    {"KeyPreview", B, "0"}, {"LinkTopic", S, "\"\""}, {"MaxButton", B, "-1"}, {"MinButton", B, "-1"},
    {"MousePointer", N, "0"}, {"Tag", S, "\"\""}, {"Visible", B, "-1"}, {"WindowState", N, "0"},
};
// Changing a default here changes what the designer reports for every button whose block leaves
// that property out.
constexpr P kButton[] = {
    {"BackColor", N, "&H8000000F&"}, {"Cancel", B, "0"}, {"Caption", S, "\"\""}, {"Default", B, "0"},
    {"Enabled", B, "-1"}, {"MousePointer", N, "0"}, {"TabStop", B, "-1"}, {"Tag", S, "\"\""}, {"Visible", B, "-1"},
};
constexpr P kLabel[] = {
    {"Alignment", N, "0"}, {"AutoSize", B, "0"}, {"BackColor", N, "&H8000000F&"}, {"BackStyle", N, "1"},
    {"BorderStyle", N, "0"}, {"Caption", S, "\"\""}, {"Enabled", B, "-1"}, {"ForeColor", N, "&H80000012&"},
    {"Tag", S, "\"\""}, {"Visible", B, "-1"}, {"WordWrap", B, "0"},
};
// TextBox and ComboBox default to a different BackColor and ForeColor from the caption-bearing
// controls, so a table cannot be reused across them.
constexpr P kTextBox[] = {
    {"Alignment", N, "0"}, {"BackColor", N, "&H80000005&"}, {"BorderStyle", N, "1"}, {"Enabled", B, "-1"},
    {"ForeColor", N, "&H80000008&"}, {"Locked", B, "0"}, {"MaxLength", N, "0"}, {"MultiLine", B, "0"},
    {"PasswordChar", S, "\"\""}, {"ScrollBars", N, "0"}, {"TabStop", B, "-1"}, {"Tag", S, "\"\""},
    {"Text", S, "\"\""}, {"Visible", B, "-1"},
};
constexpr P kFrame[] = {
    {"BackColor", N, "&H8000000F&"}, {"Caption", S, "\"\""}, {"Enabled", B, "-1"}, {"ForeColor", N, "&H80000012&"},
    {"Tag", S, "\"\""}, {"Visible", B, "-1"},
};
// PictureBox takes a table of its own because, unlike Frame, it is marked scaled in kClasses and
// also carries Align, AutoRedraw and AutoSize.
constexpr P kPicture[] = {
    {"Align", N, "0"}, {"AutoRedraw", B, "0"}, {"AutoSize", B, "0"}, {"BackColor", N, "&H8000000F&"},
    {"BorderStyle", N, "1"}, {"Enabled", B, "-1"}, {"ForeColor", N, "&H80000012&"}, {"TabStop", B, "-1"},
    {"Tag", S, "\"\""}, {"Visible", B, "-1"},
};
// Timer has a position but no size in kClasses, so its table holds only the non-geometry
// properties it keeps.
constexpr P kTimer[] = {{"Enabled", B, "-1"}, {"Interval", N, "0"}, {"Tag", S, "\"\""}};
// Line places itself through X1, Y1, X2 and Y2 (hasLinePoints) rather than Left, Top, Width and
// Height.
constexpr P kLine[] = {
    {"BorderColor", N, "&H80000008&"}, {"BorderStyle", N, "1"}, {"BorderWidth", N, "1"}, {"DrawMode", N, "13"},
    {"Tag", S, "\"\""}, {"Visible", B, "-1"},
};
constexpr P kShape[] = {
    {"BackColor", N, "&H80000005&"}, {"BackStyle", N, "0"}, {"BorderColor", N, "&H80000008&"},
    {"BorderStyle", N, "1"}, {"BorderWidth", N, "1"}, {"FillColor", N, "&H00000000&"}, {"FillStyle", N, "1"},
    {"Shape", N, "0"}, {"Tag", S, "\"\""}, {"Visible", B, "-1"},
};
constexpr P kImage[] = {
    {"BorderStyle", N, "0"}, {"Enabled", B, "-1"}, {"Stretch", B, "0"}, {"Tag", S, "\"\""}, {"Visible", B, "-1"},
};
// Menu has no geometry, tab index or font in kClasses; these are all of its properties.
constexpr P kMenu[] = {
    {"Caption", S, "\"\""}, {"Checked", B, "0"}, {"Enabled", B, "-1"}, {"HelpContextID", N, "0"},
    {"Shortcut", N, "0"}, {"Tag", S, "\"\""}, {"Visible", B, "-1"}, {"WindowList", B, "0"},
};
// Shared by ListBox, DriveListBox, DirListBox and FileListBox.
constexpr P kList[] = {
    {"BackColor", N, "&H80000005&"}, {"Enabled", B, "-1"}, {"ForeColor", N, "&H80000008&"}, {"MultiSelect", N, "0"},
    {"Sorted", B, "0"}, {"TabStop", B, "-1"}, {"Tag", S, "\"\""}, {"Visible", B, "-1"},
};
constexpr P kCombo[] = {
    {"BackColor", N, "&H80000005&"}, {"Enabled", B, "-1"}, {"ForeColor", N, "&H80000008&"}, {"Sorted", B, "0"},
    {"Style", N, "0"}, {"TabStop", B, "-1"}, {"Tag", S, "\"\""}, {"Text", S, "\"\""}, {"Visible", B, "-1"},
};
// Shared by CheckBox and OptionButton.
constexpr P kCheck[] = {
    {"Alignment", N, "0"}, {"BackColor", N, "&H8000000F&"}, {"Caption", S, "\"\""}, {"Enabled", B, "-1"},
    {"ForeColor", N, "&H80000012&"}, {"TabStop", B, "-1"}, {"Tag", S, "\"\""}, {"Value", N, "0"}, {"Visible", B, "-1"},
};
// Shared by HScrollBar and VScrollBar.
constexpr P kScroll[] = {
    {"Enabled", B, "-1"}, {"LargeChange", N, "1"}, {"Max", N, "32767"}, {"Min", N, "0"}, {"SmallChange", N, "1"},
    {"TabStop", B, "-1"}, {"Tag", S, "\"\""}, {"Value", N, "0"}, {"Visible", B, "-1"},
};
constexpr P kData[] = {
    {"Caption", S, "\"\""}, {"DatabaseName", S, "\"\""}, {"Enabled", B, "-1"}, {"RecordSource", S, "\"\""},
    {"Tag", S, "\"\""}, {"Visible", B, "-1"},
};
// The only listed properties of a control from another library, through kOther.
constexpr P kGeneric[] = {{"Tag", S, "\"\""}, {"Visible", B, "-1"}};

//                    name             pos    size   line   tab    font   contain scaled form
constexpr ControlClass kClasses[] = {
    {"Form",         true,  true,  false, false, true,  true,  true,  true,  kForm},
    {"MDIForm",      true,  true,  false, false, true,  true,  false, true,  kForm},
    {"UserControl",  false, true,  false, false, true,  true,  true,  true,  kForm},
    {"CommandButton", true, true,  false, true,  true,  false, false, false, kButton},
    {"Label",        true,  true,  false, true,  true,  false, false, false, kLabel},
    {"TextBox",      true,  true,  false, true,  true,  false, false, false, kTextBox},
    {"Frame",        true,  true,  false, true,  true,  true,  false, false, kFrame},
    {"PictureBox",   true,  true,  false, true,  true,  true,  true,  false, kPicture},
    {"Timer",        true,  false, false, false, false, false, false, false, kTimer},
    {"Line",         false, false, true,  false, false, false, false, false, kLine},
    {"Shape",        true,  true,  false, false, false, false, false, false, kShape},
    {"Image",        true,  true,  false, false, false, false, false, false, kImage},
    {"Menu",         false, false, false, false, false, false, false, false, kMenu},
    {"ListBox",      true,  true,  false, true,  true,  false, false, false, kList},
    {"ComboBox",     true,  true,  false, true,  true,  false, false, false, kCombo},
    {"CheckBox",     true,  true,  false, true,  true,  false, false, false, kCheck},
    {"OptionButton", true,  true,  false, true,  true,  false, false, false, kCheck},
    {"HScrollBar",   true,  true,  false, true,  false, false, false, false, kScroll},
    {"VScrollBar",   true,  true,  false, true,  false, false, false, false, kScroll},
    {"Data",         true,  true,  false, false, true,  false, false, false, kData},
    {"DriveListBox", true,  true,  false, true,  true,  false, false, false, kList},
    {"DirListBox",   true,  true,  false, true,  true,  false, false, false, kList},
    {"FileListBox",  true,  true,  false, true,  true,  false, false, false, kList},
    {"OLE",          true,  true,  false, true,  false, false, false, false, kVisual},
};

// Returned for any class not in kClasses. Its final true is tabIndexWhenListed, so such a control
// has a tab index only when its block lists one, even though hasTabIndex is set.
constexpr ControlClass kOther = {"", true, true, false, true, false, false, false, false, kGeneric, true};

} // namespace

// Splits off an optional library prefix and searches the 24 catalogue entries linearly.
// "VB.CommandButton" and "vb.commandbutton" both find CommandButton, "Label" with no prefix finds
// Label, and "MSComctlLib.ListView" gets kOther.
const ControlClass& FindControlClass(std::string_view className)
{
    std::string_view shortName = className;
    bool ownLibrary = true;
    // Only the first dot splits, so in "A.B.C" the library is "A" and the short name "B.C", which
    // matches no entry.
    if (size_t dot = className.find('.'); dot != std::string_view::npos) {
        // The library name is compared without regard to case; any library other than VB skips the
        // search.
        ownLibrary = forms::NamesEqual(className.substr(0, dot), "VB");
        shortName = className.substr(dot + 1);
    }
    if (ownLibrary) {
        for (const ControlClass& entry : kClasses) {
            // The whole short name must match, ignoring case, so a near name such as "Forms" or
            // "CommandButtons" falls through to kOther.
            if (forms::NamesEqual(entry.name, shortName))
                return entry;
        }
    }
    // Also reached for a VB class outside the catalogue, such as "VB.Unknown", which then behaves
    // like a control from another library.
    return kOther;
}

} // namespace ide
