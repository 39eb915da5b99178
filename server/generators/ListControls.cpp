// The list box that scrolls a column of check boxes.
#include "server/generators/ListControls.h"

#include "platform/forms/CheckOption.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Types.h"
#include "platform/win/Desktop.h"

namespace server::generators {

namespace {

// Windows virtual-key codes of the four keys that ListControlKeydownHandler handles; any other key
// code leaves the focus where it is.
constexpr int KeyHome = 36;
constexpr int KeyEnd = 35;
constexpr int KeyPageUp = 33;
constexpr int KeyPageDown = 34;

// Places a control exactly over one list line by converting the line's pixel rectangle into twips.
void LayOver(forms::Control& control, const forms::ListBox& list, int line)
{
    gfx::Rect r = list.ItemRect(line);
    // The line's rectangle lies inside the list's border, in the list window's pixels.
    control.MoveTwips(r.left * forms::TwipsPerPixel, r.top * forms::TwipsPerPixel,
        r.Width() * forms::TwipsPerPixel, r.Height() * forms::TwipsPerPixel);
}

} // namespace

forms::Control* ListControls::AddItem(forms::ListBox& list, const ControlArrayRef& array,
    std::string_view caption, std::optional<int> initialState)
{
    (void)list.AddItem("");
    // NewIndex is the zero-based line just added, so its element is n + 1, because element 0 is
    // the template.
    int n = list.NewIndex();
    // This stays false on the first AddItem because m_pageSize is still 0. After that, once the
    // list holds more lines than fit, the existing elements are laid over their lines again before
    // the new element is placed.
    if (m_pageSize > 0 && m_pageSize < list.ListCount())
        AlignListControls(list, array);
    (void)array.form.LoadElement(array.name, n + 1);
    forms::Control* element = array.form.FindControl(array.name, n + 1);
    forms::Control* templ = array.form.FindControl(array.name, 0);
    // If the element cannot be found, the empty line stays in the list and the caller gets null.
    if (!element)
        return nullptr;
    // Example: with the template at tab index 4, the third AddItem gives the element 7 and the
    // list 8. The list therefore always follows the newest element.
    int tabIndex = list.ListCount() + (templ ? templ->TabIndex() : 0);
    element->SetTabIndex(tabIndex);
    list.SetTabIndex(tabIndex + 1);
    if (element->HasCaption())
        element->SetCaption(std::string(caption));
    else
        element->SetText(std::string(caption));
    // The element becomes a child window of the list, so its LayOver coordinates are relative to
    // the list.
    if (list.HasWindow())
        element->SetParentWindow(list.hWnd());
    LayOver(*element, list, n);
    element->Refresh();
    element->SetVisible(true);
    // The state is applied by control type: Enabled for a text box, the integer Value for a check
    // box, and a true or false Value for an option button. Any other type ignores it.
    if (initialState) {
        if (dynamic_cast<forms::TextBox*>(element))
            element->SetEnabled(*initialState != 0);
        else if (auto* check = dynamic_cast<forms::CheckBox*>(element))
            check->SetValue(*initialState);
        else if (auto* option = dynamic_cast<forms::OptionButton*>(element))
            option->SetValue(*initialState != 0);
    }
    // The page size is refreshed after every add, and the focus and key handlers use it.
    m_pageSize = static_cast<int16_t>(list.VisibleLines());
    return element;
}

void ListControls::AlignListControls(forms::ListBox& list, const ControlArrayRef& array)
{
    for (int line = 0; line < list.ListCount(); ++line)
        if (forms::Control* element = array.form.FindControl(array.name, line + 1))
            LayOver(*element, list, line);
}

void ListControls::ListControlFocusHandler(forms::ListBox& list, const ControlArrayRef& array, int16_t index)
{
    int line = index - 1;
    int top = list.TopIndex();
    if (line >= top && line < top + m_pageSize)
        return;
    // Any line at or past the first page is brought in as the bottom line, even when scrolling up.
    // A line within the first page becomes the top line.
    if (line >= m_pageSize)
        list.SetTopIndex(line + 1 - m_pageSize);
    else if (line < top)
        list.SetTopIndex(line);
    else
        return;
    AlignListControls(list, array);
}

void ListControls::ListControlKeydownHandler(
    forms::ListBox& list, const ControlArrayRef& array, int16_t index, int16_t keyCode)
{
    int lines = list.ListCount();
    int target = 0;
    switch (keyCode) {
    case KeyHome:
        target = 1;
        break;
    case KeyEnd:
        target = lines;
        break;
    case KeyPageUp:
        // Targets are one-based element indices. With a page of 5, index 8 goes to 3 and index 4
        // goes to 1.
        target = index > m_pageSize ? index - m_pageSize : 1;
        break;
    case KeyPageDown:
        // With 10 lines and a page of 5, index 3 goes to 8, and index 7 stops at 10.
        target = index + m_pageSize < lines ? index + m_pageSize : lines;
        break;
    default:
        return;
    }
    if (forms::Control* element = array.form.FindControl(array.name, target))
        element->SetFocus();
}

void ListControls::ListFocusHandler(forms::ListBox& list)
{
    forms::Form& form = list.Parent();
    win::Desktop& desktop = form.Desk();
    // GetKeyState is negative while the key is held down. "+{TAB}" is SendKeys notation for
    // Shift+Tab.
    bool shift = desktop.GetKeyState(win::VK_SHIFT) < 0;
    form.SetFocus();
    (void)desktop.SendKeys(shift ? "+{TAB}" : "{TAB}", false);
}

} // namespace server::generators
