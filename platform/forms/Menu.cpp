// Menu entries: building the system's menus from them and answering their commands.
#include "platform/forms/Menu.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormFile.h"
#include "platform/win/Desktop.h"

namespace forms {

using namespace win;

// Scans every control of the parent form and keeps the menus whose container is this entry, so
// entries come in the form's control order.
std::vector<Menu*> Menu::Items() const
{
    std::vector<Menu*> items;
    for (forms::Control* c : Parent().Controls())
        if (auto* m = dynamic_cast<Menu*>(c); m && m->Container() == this)
            items.push_back(m);
    return items;
}

// The whole menu bar is rebuilt so the check mark shows. Unlike OnCaptionChanged, this does not
// check first whether the form is loaded.
void Menu::SetChecked(bool on)
{
    m_checked = on;
    Parent().RebuildMenuBar();
}

void Menu::OnCaptionChanged()
{
    if (Parent().IsLoaded())
        Parent().RebuildMenuBar();
}

// A hidden entry is left out together with all of its sub-entries.
void Menu::AppendItemsTo(HMENU menu)
{
    for (Menu* item : Items())
        if (item->Visible())
            item->AppendTo(menu);
}

void Menu::AppendTo(HMENU menu)
{
    Desktop& desk = Desk();
    // A caption of "-" becomes a separator with no command id, and any sub-entries are ignored.
    if (m_caption == "-") {
        desk.AppendMenu(menu, MF_SEPARATOR, 0, "");
        return;
    }
    UINT state = (Enabled() ? MF_ENABLED : MF_GRAYED) | (m_checked ? MF_CHECKED : MF_UNCHECKED);
    std::vector<Menu*> items = Items();
    // An entry with children becomes a pop-up without a command id. Its enabled and checked flags
    // go on the pop-up item.
    if (!items.empty()) {
        HMENU popup = desk.CreatePopupMenu();
        AppendItemsTo(popup);
        desk.AppendMenu(menu, MF_POPUP | state, static_cast<UINT_PTR>(popup), m_caption);
        return;
    }
    // The id is taken once, at the first append of a leaf entry. It is kept across rebuilds, so a
    // Click keeps mapping to the same entry.
    if (m_commandId == 0)
        m_commandId = Parent().NewMenuId();
    desk.AppendMenu(menu, MF_STRING | state, m_commandId, m_caption);
}

bool Menu::ApplyProperty(const Property& p)
{
    // Shortcut, NegotiatePosition and WindowList are accepted and ignored. Returning true keeps
    // them away from the base class.
    if (NamesEqual(p.Name(), "Checked"))
        m_checked = p.Number().value_or(0) != 0;
    else if (NamesEqual(p.Name(), "Shortcut") || NamesEqual(p.Name(), "NegotiatePosition") || NamesEqual(p.Name(), "WindowList"))
        ;
    else
        return Control::ApplyProperty(p);
    return true;
}

} // namespace forms
