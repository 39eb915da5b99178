// The input fields of the system's dialogs: a one-line edit field, a list and a check box. Each is
// a child window that takes the mouse and the keyboard and tells its dialog of a change with
// WM_COMMAND (its id, the notification code); Enter, Esc and Tab go on to the dialog.
#pragma once

#include "platform/shell/Dialog.h"

#include <string>
#include <vector>

namespace shell {

constexpr const char* EditClassName = "Edit";
constexpr const char* ListClassName = "ListBox";

constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;

// One line of text. A field entered by Tab or by a click has all its text selected, so the next
// character typed replaces it. With `digitsOnly` only the digits 0 to 9 are taken.
class EditField : public win::Window {
public:
    explicit EditField(bool digitsOnly = false) : m_digitsOnly(digitsOnly) { }
    void SelectAll() { m_allSelected = true; }

protected:
    LRESULT WndProc(Message& msg) override;

private:
    void Changed();

    bool m_digitsOnly;
    bool m_allSelected = false;
};

// A list of lines, one of them selected: a click selects, a double-click tells LBN_DBLCLK, the
// arrow keys, Home and End move the selection, and a letter selects the next line starting
// with it.
class ListField : public win::Window {
public:
    void SetItems(std::vector<std::string> items, int selected);
    void Select(int index, bool notify);
    int Selected() const { return m_selected; }
    const std::vector<std::string>& Items() const { return m_items; }

protected:
    LRESULT WndProc(Message& msg) override;

private:
    int VisibleLines() const;

    std::vector<std::string> m_items;
    int m_selected = -1;
    int m_top = 0;
};

// A check box, or with `radio` an option button: a click or the space bar checks it (and a check
// box unchecks it again), and the dialog hears BN_CLICKED.
class CheckField : public win::Window {
public:
    explicit CheckField(bool radio = false) : m_radio(radio) { }
    void SetChecked(bool checked);
    bool Checked() const { return m_checked; }

protected:
    LRESULT WndProc(Message& msg) override;

private:
    void Toggle();

    bool m_radio;
    bool m_checked = false;
};

// Adds the fields to a dialog; each returns the field, owned by its window, or nullptr.
EditField* AddEdit(DialogWindow& dialog, int id, gfx::Rect clientRect, const std::string& text, bool digitsOnly = false);
ListField* AddList(DialogWindow& dialog, int id, gfx::Rect clientRect, std::vector<std::string> items, int selected);
CheckField* AddCheck(DialogWindow& dialog, int id, gfx::Rect clientRect, const std::string& text, bool checked, bool radio = false);

} // namespace shell
