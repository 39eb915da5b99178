// The scenario runner's view of forms: controls in tab order, one line each, and typing and
// clicking as a person does.
#include "platform/forms/ScriptAccess.h"

#include "platform/forms/Button.h"
#include "platform/forms/CheckOption.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Menu.h"
#include "platform/forms/Program.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/TextBox.h"
#include "platform/win/Desktop.h"

#include <algorithm>
#include <charconv>

namespace forms::inspect {

using namespace win;

Form* FindForm(const Program& program, std::string_view caption) { return program.FindForm(caption); }

std::vector<Control*> ControlsInTabOrder(const Form& form)
{
    std::vector<Control*> withIndex;
    std::vector<Control*> others;
    for (Control* c : form.Controls()) {
        // Menus are in the form's collection but take no part in tab order.
        if (dynamic_cast<Menu*>(c))
            continue;
        (c->HasTabIndex() ? withIndex : others).push_back(c);
    }
    // The stable sort keeps collection order among equal indexes: A(2), B(0), C(2) gives B, A, C.
    std::stable_sort(withIndex.begin(), withIndex.end(), [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    // Controls without a tab index follow, in collection order.
    withIndex.insert(withIndex.end(), others.begin(), others.end());
    return withIndex;
}

ControlInfo Describe(const Control& control)
{
    ControlInfo info;
    info.name = control.FullName();
    info.kind = control.Kind();
    info.text = control.Text();
    Desktop& desk = control.Desk();
    // A windowed control reports its window's current state from the desktop; a windowless one
    // reports its own properties.
    info.enabled = control.HasWindow() ? desk.IsWindowEnabled(control.hWnd()) : control.Enabled();
    info.visible = control.HasWindow() ? desk.IsWindowVisible(control.hWnd()) : control.Visible();
    info.value = control.ValueText();
    return info;
}

std::vector<ControlInfo> DescribeForm(const Form& form)
{
    std::vector<ControlInfo> lines;
    for (Control* c : ControlsInTabOrder(form))
        lines.push_back(Describe(*c));
    return lines;
}

std::string FormatLine(const ControlInfo& info)
{
    auto truth = [](bool b) { return b ? "True" : "False"; };
    std::string text = info.text;
    std::string escaped;
    // Carriage return, line feed and backspace are escaped so that each control stays on one line.
    // Every other character passes unchanged.
    for (char c : text) {
        if (c == '\r')
            escaped += "\\r";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\b')
            escaped += "\\b";
        else
            escaped += c;
    }
    // For example "cmdOK|CommandButton|OK|True|True|" for a button with no value.
    return info.name + "|" + info.kind + "|" + escaped + "|" + truth(info.enabled) + "|" + truth(info.visible) + "|" + info.value;
}

Control* FindControl(const Form& form, std::string_view fullName) { return form.FindControlByFullName(fullName); }

std::expected<void, std::string> SetText(Control& control, std::string_view text)
{
    Desktop& desk = control.Desk();
    // The scope for the program's thread stays open through every action below, including the
    // SendMessage calls.
    Desktop::ThreadScope scope(desk, control.Parent().GetProgram().Thread());
    if (!control.HasWindow())
        return std::unexpected(control.FullName() + " is not loaded");
    // A person cannot reach a hidden or disabled window, so nothing is typed into one.
    if (!desk.IsWindowVisible(control.hWnd()) || !desk.IsWindowEnabled(control.hWnd()))
        return std::unexpected(control.FullName() + " cannot be typed into: it is hidden or disabled");
    if (auto* list = dynamic_cast<ListBox*>(&control)) {
        // An entry is named by its whole text or, where a tab sets columns, by its text up to
        // the first tab.
        for (bool uptoTab : {false, true})
            for (int i = 0; i < list->ListCount(); ++i) {
                // The whole-text pass covers every entry before the up-to-tab pass does. So with
                // the entries "A\tB" and "A", the text "A" selects index 1, not 0.
                std::string entry = list->List(i);
                if (uptoTab)
                    entry = entry.substr(0, entry.find('\t'));
                if (entry == text) {
                    list->SetFocus();
                    list->SetListIndex(i);
                    return {};
                }
            }
        return std::unexpected(control.FullName() + " has no entry \"" + std::string(text) + "\"");
    }
    if (auto* strip = dynamic_cast<TabStrip*>(&control)) {
        for (int i = 0; i < strip->Tabs(); ++i) {
            // The first tab whose caption matches decides the result. If that tab is disabled, the
            // call fails without looking at later tabs.
            if (strip->TabCaption(i) != text)
                continue;
            if (!strip->TabEnabled(i))
                return std::unexpected(control.FullName() + " cannot show the tab \"" + std::string(text) + "\": it is disabled");
            strip->SetFocus();
            strip->SetTab(i);
            return {};
        }
        return std::unexpected(control.FullName() + " has no tab \"" + std::string(text) + "\"");
    }
    if (auto* bar = dynamic_cast<ScrollBar*>(&control)) {
        // As dragging the thumb there and letting it go would.
        int value = 0;
        // The whole text must be an integer: from_chars accepts no leading blanks and no "+", and
        // trailing characters such as "12x" are refused.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            return std::unexpected(control.FullName() + " takes a whole number, not \"" + std::string(text) + "\"");
        // The range check orders the bounds, because Min may exceed Max. A value out of range is
        // an error, not clamped.
        int low = std::min(bar->Min(), bar->Max());
        int high = std::max(bar->Min(), bar->Max());
        if (value < low || value > high)
            return std::unexpected(control.FullName() + " goes from " + std::to_string(bar->Min()) + " to " + std::to_string(bar->Max())
                + ", not to " + std::string(text));
        bar->SetFocus();
        // SetValue raises Change only when the value differs. Scroll is not raised.
        bar->SetValue(value);
        return {};
    }
    if (auto* tree = dynamic_cast<TreeView*>(&control)) {
        // A node is named by its text; choosing it is a click on it.
        for (int i = 1; i <= tree->NodeCount(); ++i) {
            Node* node = tree->NodeAt(i);
            if (node->Text() != text)
                continue;
            tree->SetFocus();
            tree->SetSelectedItem(node);
            // The node is selected before NodeClick runs, and NodeClick runs only when a handler
            // is set.
            if (tree->NodeClick)
                tree->NodeClick(*node);
            return {};
        }
        return std::unexpected(control.FullName() + " has no node \"" + std::string(text) + "\"");
    }
    // Only Style 2 combo boxes choose from their list; other styles fall through to typing.
    if (auto* combo = dynamic_cast<ComboBox*>(&control); combo && combo->Style() == 2) {
        for (int i = 0; i < combo->ListCount(); ++i)
            if (combo->List(i) == text) {
                combo->SetFocus();
                // Choosing the entry already selected leaves ListIndex alone.
                if (combo->ListIndex() != i)
                    combo->SetListIndex(i);
                return {};
            }
        return std::unexpected(control.FullName() + " has no entry \"" + std::string(text) + "\"");
    }
    // Only text boxes and combo boxes reach the typing below.
    if (!dynamic_cast<TextBox*>(&control) && !dynamic_cast<ComboBox*>(&control))
        return std::unexpected(control.FullName() + " is a " + control.Kind() + ", which takes no typing");
    control.SetFocus();
    // Select everything, then type each character through the key events.
    if (auto* box = dynamic_cast<TextBox*>(&control)) {
        // Selecting everything first lets the first typed character replace the old text.
        box->SetSelStart(0);
        box->SetSelLength(static_cast<int>(box->Text().size()));
    } else if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
        combo->SetSelStart(0);
        combo->SetSelLength(static_cast<int>(combo->Text().size()));
    }
    if (text.empty()) {
        // Empty text sends one backspace (character 8), which deletes the selection.
        desk.SendMessage(control.hWnd(), WM_CHAR, 8, 0);
        return {};
    }
    for (char ch : text) {
        // This is checked before each character because a key handler may unload the control
        // partway through.
        if (!control.HasWindow())
            break;
        // Line feeds are dropped, so "\r\n" arrives as a single carriage return.
        if (ch == '\n')
            continue;
        // The cast to unsigned char keeps bytes above 127 from sign-extending into the message's
        // wParam.
        desk.SendMessage(control.hWnd(), WM_CHAR, static_cast<unsigned char>(ch == '\r' ? '\r' : ch), 0);
    }
    return {};
}

std::expected<std::vector<std::string>, std::string> Items(const Control& control)
{
    std::vector<std::string> items;
    auto add = [&](const std::string& text, bool selected) { items.push_back((selected ? "* " : "  ") + text); };
    if (auto* list = dynamic_cast<const ListBox*>(&control)) {
        for (int i = 0; i < list->ListCount(); ++i)
            add(list->List(i), list->MultiSelect() ? list->Selected(i) : i == list->ListIndex());
    } else if (auto* combo = dynamic_cast<const ComboBox*>(&control)) {
        for (int i = 0; i < combo->ListCount(); ++i)
            add(combo->List(i), i == combo->ListIndex());
    } else if (auto* tree = dynamic_cast<const TreeView*>(&control)) {
        for (int i = 1; i <= tree->NodeCount(); ++i) {
            const Node* node = tree->NodeAt(i);
            // Depth counts ancestors: a root gets no indent, its child two blanks, a grandchild
            // four.
            int depth = 0;
            for (const Node* p = node->Parent(); p; p = p->Parent())
                ++depth;
            add(std::string(static_cast<size_t>(depth) * 2, ' ') + node->Text(), node == tree->SelectedItem());
        }
    } else {
        return std::unexpected(control.FullName() + " is a " + control.Kind() + ", which has no items");
    }
    return items;
}

std::expected<void, std::string> Press(Control& control)
{
    Desktop& desk = control.Desk();
    Desktop::ThreadScope scope(desk, control.Parent().GetProgram().Thread());
    // A windowless control can be pressed even though it has no window.
    if (!control.HasWindow() && !control.IsWindowless())
        return std::unexpected(control.FullName() + " is not loaded");
    // Visibility and enabled state are checked only for controls that have a window.
    if (control.HasWindow() && (!desk.IsWindowVisible(control.hWnd()) || !desk.IsWindowEnabled(control.hWnd())))
        return std::unexpected(control.FullName() + " cannot be pressed: it is hidden or disabled");
    // Focus moves first, as it would with a click, but only for controls that can take it.
    if (control.CanFocus())
        control.SetFocus();
    if (control.HasWindow() || control.IsWindowless())
        control.Press();
    return {};
}

} // namespace forms::inspect
