// The designer's basic edits: a control drawn with the toolbox, the selected controls deleted,
// cut, copied and pasted (as new controls or as a control array), and a control's default event
// opened in the code window.
#include "ide/IdeCore.h"
#include "ide/IdeWindows.h"
#include "platform/win/Desktop.h"

#include <algorithm>
#include <sstream>

namespace ide {

namespace {

// The toolbox's tools by their place (0 is the pointer), with the size a control gets when the
// tool is double-clicked or a click draws nothing.
struct ToolboxTool {
    int place;
    std::string_view className;
    std::string_view namePrefix;
    double width;
    double height;
};
constexpr ToolboxTool Tools[] = {
    {1, "VB.PictureBox", "Picture", 1215, 1215},
    {2, "VB.Label", "Label", 1215, 255},
    {3, "VB.TextBox", "Text", 1215, 285},
    {4, "VB.Frame", "Frame", 1215, 975},
    {5, "VB.CommandButton", "Command", 1215, 495},
    {6, "VB.CheckBox", "Check", 1215, 255},
    {7, "VB.OptionButton", "Option", 1215, 255},
    {8, "VB.ComboBox", "Combo", 1215, 315},
    {9, "VB.ListBox", "List", 1215, 450},
};

const ToolboxTool* ToolAt(int place)
{
    for (const ToolboxTool& tool : Tools)
        if (tool.place == place)
            return &tool;
    return nullptr;
}

// The name a new control of a class starts from ("Command" for VB.CommandButton), from the
// toolbox, else the class's own name.
std::string NamePrefixOf(std::string_view className)
{
    for (const ToolboxTool& tool : Tools)
        if (forms::NamesEqual(tool.className, className))
            return std::string(tool.namePrefix);
    size_t dot = className.find('.');
    return std::string(dot == std::string_view::npos ? className : className.substr(dot + 1));
}

// The event a double-click on a control of this class opens.
std::string_view DefaultEventOf(const DesignObject& object)
{
    if (object.IsForm())
        return "Load";
    std::string_view name = object.Class().name;
    for (std::string_view changes : {"TextBox", "ComboBox", "HScrollBar", "VScrollBar", "DriveListBox", "DirListBox"})
        if (forms::NamesEqual(name, changes))
            return "Change";
    if (forms::NamesEqual(name, "Timer"))
        return "Timer";
    if (forms::NamesEqual(name, "Data"))
        return "Validate";
    if (forms::NamesEqual(name, "OLE"))
        return "Updated";
    return "Click";
}

// The designer's own clipboard format: one line per control, "Begin CLASS NAME INDEX", its
// properties as "NAME=VALUE" lines in the file's spelling, then "End".
constexpr win::UINT ControlsFormat = 0xC1A5;

struct CopiedControl {
    std::string className;
    std::string name;
    std::vector<std::pair<std::string, std::string>> properties;
};

std::string WriteControls(const std::vector<ControlModel*>& controls)
{
    std::string text;
    for (const ControlModel* control : controls) {
        text += "Begin " + control->ClassName() + " " + control->Name() + "\r\n";
        for (const forms::Property* property : control->Block().Properties())
            if (!forms::NamesEqual(property->Name(), "Index") && !forms::NamesEqual(property->Name(), "TabIndex"))
                text += property->Name() + "=" + property->ValueText() + "\r\n";
        text += "End\r\n";
    }
    return text;
}

std::vector<CopiedControl> ReadControls(const std::string& text)
{
    std::vector<CopiedControl> controls;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with("Begin ")) {
            std::istringstream words(line.substr(6));
            CopiedControl control;
            words >> control.className >> control.name;
            if (!control.className.empty() && !control.name.empty())
                controls.push_back(std::move(control));
        } else if (size_t eq = line.find('='); eq != std::string::npos && !controls.empty() && line != "End") {
            controls.back().properties.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        }
    }
    return controls;
}

} // namespace

void IdeCore::SelectToolboxTool(int place)
{
    toolboxTool = ToolAt(place) ? place : 0;
    if (windows->toolbox)
        Desk().InvalidateRect(windows->toolbox, nullptr, true);
}

Expected<ControlModel*> IdeCore::AddToolboxControl(FormModel& form, int place, std::optional<win::Rect> drawn)
{
    const ToolboxTool* tool = ToolAt(place);
    if (!tool)
        return Fail(ErrorCode::InvalidValue, "No control tool at place " + std::to_string(place) + " of the toolbox");
    ScaleFrame frame = form.ChildFrame();
    double scaleLeft = form.GetProperty("ScaleLeft").value_or(Value::Number(0)).AsNumber();
    double scaleTop = form.GetProperty("ScaleTop").value_or(Value::Number(0)).AsNumber();
    double left = 0, top = 0, width = 0, height = 0;
    if (drawn && drawn->Width() > 2 && drawn->Height() > 2) {
        // The rectangle drawn on the designer, from its pixels to the form's scale.
        left = scaleLeft + frame.ToUnits(drawn->left * win::TwipsPerPixelX, Axis::X, true);
        top = scaleTop + frame.ToUnits(drawn->top * win::TwipsPerPixelY, Axis::Y, true);
        width = frame.ToUnits(drawn->Width() * win::TwipsPerPixelX, Axis::X, false);
        height = frame.ToUnits(drawn->Height() * win::TwipsPerPixelY, Axis::Y, false);
    } else {
        width = frame.ToUnits(tool->width, Axis::X, false);
        height = frame.ToUnits(tool->height, Axis::Y, false);
        if (drawn) {
            // A click without a drag: the tool's size, its corner at the click.
            left = scaleLeft + frame.ToUnits(drawn->left * win::TwipsPerPixelX, Axis::X, true);
            top = scaleTop + frame.ToUnits(drawn->top * win::TwipsPerPixelY, Axis::Y, true);
        } else {
            // A double-click on the tool: in the middle of the form's client area.
            double scaleWidth = form.GetProperty("ScaleWidth").value_or(Value::Number(0)).AsNumber();
            double scaleHeight = form.GetProperty("ScaleHeight").value_or(Value::Number(0)).AsNumber();
            left = scaleLeft + (scaleWidth - width) / 2;
            top = scaleTop + (scaleHeight - height) / 2;
        }
    }
    Expected<ControlModel*> added = form.AddControl(tool->className, tool->namePrefix, left, top, width, height);
    if (added) {
        form.ClearSelection();
        form.Select(**added);
        Log("Add " + (*added)->Name());
    }
    ModelChanged();
    return added;
}

void IdeCore::DeleteSelectedControls(FormModel& form)
{
    // A control inside another selected one goes with it.
    std::vector<ControlModel*> selected = form.SelectedControlTemplates();
    auto insideSelected = [&](const ControlModel* control) {
        for (const DesignObject* o = control->Container(); o && !o->IsForm(); o = o->Container())
            if (std::ranges::find(selected, o) != selected.end())
                return true;
        return false;
    };
    std::vector<ControlModel*> doomed;
    for (ControlModel* control : selected)
        if (!insideSelected(control))
            doomed.push_back(control);
    for (ControlModel* control : doomed) {
        Log("Delete " + control->Name());
        form.RemoveControl(*control);
    }
    if (!doomed.empty())
        ModelChanged();
}

void IdeCore::CopySelectedControls(FormModel& form, bool cut)
{
    std::vector<ControlModel*> selected = form.SelectedControlTemplates();
    if (selected.empty())
        return;
    win::Desktop& desktop = Desk();
    if (!desktop.OpenClipboard(windows->main))
        return;
    desktop.EmptyClipboard();
    desktop.SetClipboardData(ControlsFormat, WriteControls(selected));
    desktop.CloseClipboard();
    if (cut)
        DeleteSelectedControls(form);
}

bool IdeCore::PasteControls(FormModel& form)
{
    win::Desktop& desktop = Desk();
    std::optional<win::ClipboardData> data;
    if (desktop.OpenClipboard(windows->main)) {
        data = desktop.GetClipboardData(ControlsFormat);
        desktop.CloseClipboard();
    }
    const std::string* text = data ? std::get_if<std::string>(&*data) : nullptr;
    if (!text)
        return false;
    std::vector<ControlModel*> pasted;
    for (const CopiedControl& copied : ReadControls(*text)) {
        // A name the form has already: a member of its control array, or after the question a
        // new array of the two, or else a name of its own.
        std::string name = copied.name;
        std::optional<int> index;
        if (ControlModel* existing = form.FindTemplate(copied.name)) {
            bool makeArray = existing->Index() >= 0;
            if (!makeArray) {
                int answer = MessageBox("You already have a control named '" + existing->Name()
                        + "'. Do you want to create a control array?",
                    0x23); // Yes, No and Cancel, with the question mark
                if (answer == 2)
                    break;
                makeArray = answer == 6;
                if (makeArray)
                    (void)existing->SetProperty("Index", Value::Number(0));
            }
            if (makeArray) {
                int next = 0;
                while (form.FindTemplate(copied.name, next))
                    ++next;
                index = next;
            } else {
                name.clear();
            }
        }
        double scaleLeft = form.GetProperty("ScaleLeft").value_or(Value::Number(0)).AsNumber();
        double scaleTop = form.GetProperty("ScaleTop").value_or(Value::Number(0)).AsNumber();
        Expected<ControlModel*> added = form.AddControl(copied.className, NamePrefixOf(copied.className), scaleLeft, scaleTop, 0, 0);
        if (!added)
            continue;
        ControlModel& control = **added;
        // The copy keeps every property but its place: a pasted control goes to the form's top
        // left corner, where the person sees it.
        for (const auto& [property, value] : copied.properties) {
            if (forms::NamesEqual(property, "Left") || forms::NamesEqual(property, "Top") || forms::NamesEqual(property, "Name"))
                continue;
            control.Block().SetProperty(property, value);
        }
        for (const char* size : {"Width", "Height"})
            if (const forms::Property* p = control.Block().FindProperty(size); p && p->Number())
                (void)control.SetProperty(size, Value::Number(*p->Number()));
        if (!name.empty())
            (void)control.SetProperty("Name", Value::String(name));
        if (index)
            (void)control.SetProperty("Index", Value::Number(*index));
        pasted.push_back(&control);
        Log("Paste " + control.Name() + (index ? "(" + std::to_string(*index) + ")" : ""));
    }
    if (!pasted.empty()) {
        form.ClearSelection();
        for (ControlModel* control : pasted)
            form.Select(*control);
    }
    ModelChanged();
    return true;
}

void IdeCore::OpenDefaultEvent(Component& component, DesignObject& object)
{
    win::HWND hwnd = windows->OpenCodeWindow(component);
    CodeWindow* code = Desk().GetWindowAs<CodeWindow>(hwnd);
    if (!code)
        return;
    std::string objectName = object.IsForm() ? "Form" : object.Name();
    std::string event(DefaultEventOf(object));
    CodeEditor& editor = code->Editor();
    if (!editor.GoTo(objectName, event)) {
        // A new, empty event procedure at the end of the module, as the IDE writes one.
        const std::vector<std::string>& lines = editor.Lines();
        int last = lines.empty() ? 0 : static_cast<int>(lines.size()) - 1;
        editor.SetCaret({last, lines.empty() ? 0 : static_cast<int>(lines[static_cast<size_t>(last)].size())});
        std::string parameters = !object.IsForm() && object.Index() >= 0 ? "Index As Integer" : "";
        std::string opening = lines.empty() || lines.back().empty() ? "" : "\r\n";
        editor.ReplaceSelection(opening + "Private Sub " + objectName + "_" + event + "(" + parameters + ")\r\n\r\nEnd Sub\r\n");
        editor.GoTo(objectName, event);
    }
    // The caret on the empty line inside the procedure, where the person types.
    for (const Procedure& procedure : editor.Procedures())
        if (forms::NamesEqual(procedure.object, objectName) && forms::NamesEqual(procedure.name, event))
            editor.SetCaret({procedure.firstLine + 1, 0});
    code->Update();
}

} // namespace ide
