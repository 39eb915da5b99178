// The edit fields, lists and check boxes of the system's dialogs.
#include "platform/shell/DialogControls.h"

#include "platform/gfx/SystemColors.h"
#include "platform/win/Desktop.h"

#include <algorithm>
#include <cctype>

namespace shell {

using namespace win;

namespace {

// Each list line is this many pixels high. Painting, hit testing and VisibleLines all step or
// divide by it, so they agree on where a line lies.
constexpr int ListLineHeight = 16;

// Sends the parent dialog a WM_COMMAND and waits for it. wParam holds the control's id in the low
// word and the notification code in the high word, and lParam carries the control's handle, so the
// dialog's handler runs before this returns.
void Notify(Window& control, UINT code)
{
    Desktop& desk = control.Desk();
    HWND self = control.Handle();
    desk.SendMessage(desk.GetParent(self), WM_COMMAND, MAKEWPARAM(desk.GetDlgCtrlID(self), static_cast<int>(code)),
        static_cast<LPARAM>(self));
}

// The keys a field leaves to its dialog: they press buttons or move between fields.
bool IsDialogKey(WPARAM vk) { return vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_TAB; }

// Forwards a key the field does not keep to its parent as the same WM_KEYDOWN, and returns
// whatever the dialog's handler returns.
LRESULT PassToDialog(Window& control, const Message& msg)
{
    Desktop& desk = control.Desk();
    return desk.SendMessage(desk.GetParent(control.Handle()), WM_KEYDOWN, msg.wParam, msg.lParam);
}

// Creates the field as a visible child of the dialog, with `id` as its child id. Only fields with
// WS_TABSTOP join the dialog's tab order. The raw pointer is taken before the object is moved into
// the window, which owns it from then on. Returns nullptr when creation fails.
template<class T> T* Add(DialogWindow& dialog, std::unique_ptr<T> object, const char* className, int id, gfx::Rect r,
    const std::string& text, uint32_t style)
{
    T* field = object.get();
    HWND h = dialog.Desk().CreateWindowEx(std::move(object), 0, className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
        r.Width(), r.Height(), dialog.Handle(), static_cast<uintptr_t>(id));
    if (!h)
        return nullptr;
    if (style & WS_TABSTOP)
        dialog.AddToTabOrder(h);
    return field;
}

} // namespace

// ---- Edit field ----

void EditField::Changed()
{
    // Every text change goes through here: the field is repainted without erasing, then the dialog
    // gets EN_CHANGE.
    Desk().InvalidateRect(Handle(), nullptr, false);
    Notify(*this, EN_CHANGE);
}

LRESULT EditField::WndProc(Message& msg)
{
    Desktop& desk = Desk();
    HWND self = Handle();
    switch (msg.message) {
    case WM_PAINT: {
        PaintContext pc(*this);
        Rect client;
        desk.GetClientRect(self, client);
        gfx::Painter& p = pc.Painter();
        DrawField(p, client, {});
        // The text sits 4 pixels in from the sides of the sunken frame and 2 pixels from its top
        // and bottom.
        Rect inner = client.Inflate(-4, -2);
        int width = gfx::TextWidth(gfx::FontSpec {}, Text());
        bool focused = desk.GetFocus() == self;
        // When the field is focused and all its text is selected, a highlight bar as wide as the
        // text, cut to the inner width, is drawn behind it. An empty text gets no bar.
        if (focused && m_allSelected && !Text().empty())
            p.FillRect(Rect::FromSize(inner.left, inner.top + 1, std::min(width, inner.Width()), inner.Height() - 2),
                gfx::SystemColor(gfx::COLOR_HIGHLIGHT));
        p.SetBkMode(gfx::BkMode::Transparent);
        p.SetTextColor(gfx::SystemColor(focused && m_allSelected ? gfx::COLOR_HIGHLIGHTTEXT : gfx::COLOR_WINDOWTEXT));
        p.DrawText(inner, Text(), gfx::DT_LEFT | gfx::DT_VCENTER | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
        // Otherwise a 1-pixel caret goes just after the text, since editing only happens at the
        // end. For text wider than the field, the caret is held at the inner right edge.
        if (focused && (!m_allSelected || Text().empty())) {
            int x = std::min(inner.left + width, inner.right - 1);
            p.FillRect(Rect::FromSize(x, inner.top + 2, 1, inner.Height() - 4), gfx::SystemColor(gfx::COLOR_WINDOWTEXT));
        }
        return 0;
    }
    // Returning 1 reports the background as erased; WM_PAINT fills the whole client itself.
    case WM_ERASEBKGND:
        return 1;
    // Focus arriving selects everything, so typing replaces it; losing the focus drops the
    // selection.
    case WM_SETFOCUS:
        m_allSelected = true;
        desk.InvalidateRect(self, nullptr, false);
        return 0;
    case WM_KILLFOCUS:
        m_allSelected = false;
        desk.InvalidateRect(self, nullptr, false);
        return 0;
    case WM_LBUTTONDOWN:
        // The first click only takes the focus, which selects all through WM_SETFOCUS. A click on
        // a field that already has the focus drops the selection and shows the caret.
        if (desk.GetFocus() != self)
            desk.SetFocus(self);
        else {
            m_allSelected = false;
            desk.InvalidateRect(self, nullptr, false);
        }
        return 0;
    case WM_KEYDOWN:
        if (IsDialogKey(msg.wParam))
            return PassToDialog(*this, msg);
        // Backspace removes the last character, or the whole text when all of it is selected.
        // Example: "123" gives "12", and a selected "123" gives "".
        if (msg.wParam == VK_BACK && !Text().empty()) {
            std::string text = m_allSelected ? std::string() : Text().substr(0, Text().size() - 1);
            m_allSelected = false;
            desk.SetWindowText(self, text);
            Changed();
        } else if (msg.wParam == VK_DELETE && m_allSelected) {
            m_allSelected = false;
            desk.SetWindowText(self, {});
            Changed();
        } else if (msg.wParam == VK_LEFT || msg.wParam == VK_RIGHT || msg.wParam == VK_HOME || msg.wParam == VK_END) {
            m_allSelected = false;
            desk.InvalidateRect(self, nullptr, false);
        }
        return 0;
    case WM_CHAR: {
        auto c = static_cast<unsigned char>(msg.wParam);
        // Control characters and DEL are ignored, and so is any non-digit when m_digitsOnly is
        // set.
        if (c < ' ' || c == 127 || (m_digitsOnly && !std::isdigit(c)))
            return 0;
        std::string text = m_allSelected ? std::string() : Text();
        m_allSelected = false;
        // The text never grows past 255 characters: a character typed when 255 are already there
        // is dropped.
        if (text.size() >= 255)
            return 0;
        desk.SetWindowText(self, text + static_cast<char>(c));
        Changed();
        return 0;
    }
    // Text set from outside, and by the SetWindowText calls above, is stored by the default
    // handler and then repainted.
    case WM_SETTEXT: {
        LRESULT r = DefWindowProc(msg);
        desk.InvalidateRect(self, nullptr, false);
        return r;
    }
    default:
        return DefWindowProc(msg);
    }
}

// ---- List ----

int ListField::VisibleLines() const
{
    Rect client;
    Desk().GetClientRect(Handle(), client);
    // Takes the client height less the 2-pixel sunken edge at top and bottom, counts it in whole
    // lines and never returns less than 1. A 100-pixel list gives 96 / 16 = 6 lines.
    return std::max(1, (client.Height() - 4) / ListLineHeight);
}

void ListField::SetItems(std::vector<std::string> items, int selected)
{
    // The scroll position and selection are reset before Select, which then scrolls the chosen
    // line into view. No LBN_SELCHANGE is sent for a new list.
    m_items = std::move(items);
    m_top = 0;
    m_selected = -1;
    Select(selected, false);
    Desk().InvalidateRect(Handle(), nullptr, false);
}

void ListField::Select(int index, bool notify)
{
    // An empty list or a negative index leaves nothing selected.
    if (m_items.empty() || index < 0) {
        m_selected = -1;
    } else {
        // An index past the end selects the last line, and m_top moves just enough to show the
        // selection. With 10 lines, 6 visible and m_top 0, selecting 8 sets m_top to 8 - 6 + 1 =
        // 3.
        m_selected = std::clamp(index, 0, static_cast<int>(m_items.size()) - 1);
        if (m_selected < m_top)
            m_top = m_selected;
        if (m_selected >= m_top + VisibleLines())
            m_top = m_selected - VisibleLines() + 1;
    }
    Desk().InvalidateRect(Handle(), nullptr, false);
    if (notify)
        Notify(*this, LBN_SELCHANGE);
}

LRESULT ListField::WndProc(Message& msg)
{
    Desktop& desk = Desk();
    HWND self = Handle();
    switch (msg.message) {
    case WM_PAINT: {
        PaintContext pc(*this);
        Rect client;
        desk.GetClientRect(self, client);
        gfx::Painter& p = pc.Painter();
        p.FillRect(client, gfx::SystemColor(gfx::COLOR_WINDOW));
        p.DrawEdge(client, gfx::Edge::Sunken);
        Rect inner = client.Inflate(-2, -2);
        p.SetBkMode(gfx::BkMode::Transparent);
        bool focused = desk.GetFocus() == self;
        // Drawing starts at m_top and stops at the first line that would not fit whole.
        for (int i = m_top; i < static_cast<int>(m_items.size()); ++i) {
            Rect line = Rect::FromSize(inner.left, inner.top + (i - m_top) * ListLineHeight, inner.Width(), ListLineHeight);
            if (line.bottom > inner.bottom)
                break;
            bool selected = i == m_selected;
            if (selected)
                p.FillRect(line, gfx::SystemColor(gfx::COLOR_HIGHLIGHT));
            p.SetTextColor(gfx::SystemColor(selected ? gfx::COLOR_HIGHLIGHTTEXT : gfx::COLOR_WINDOWTEXT));
            Rect text = line.Inflate(-2, 0);
            p.DrawText(text, m_items[i], gfx::DT_LEFT | gfx::DT_VCENTER | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
            // The focus rectangle marks the selected line only while the list has the focus.
            if (selected && focused)
                p.FocusRect(line);
        }
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        desk.InvalidateRect(self, nullptr, false);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // A click takes the focus first. The line is found from y less the top edge, and a click
        // below the last item changes nothing more.
        desk.SetFocus(self);
        int line = (LParamToPoint(msg.lParam).y - 2) / ListLineHeight;
        int index = m_top + line;
        if (line < 0 || index >= static_cast<int>(m_items.size()))
            return 0;
        // Clicking the line already selected sends no LBN_SELCHANGE. A double-click still sends
        // LBN_DBLCLK, after any change of selection.
        if (index != m_selected)
            Select(index, true);
        if (msg.message == WM_LBUTTONDBLCLK)
            Notify(*this, LBN_DBLCLK);
        return 0;
    }
    case WM_KEYDOWN: {
        if (IsDialogKey(msg.wParam))
            return PassToDialog(*this, msg);
        int count = static_cast<int>(m_items.size());
        int page = VisibleLines();
        // With nothing selected (-1), both Down and Up lead to the first line.
        int next = m_selected;
        switch (msg.wParam) {
        case VK_UP:
            next = std::max(0, m_selected - 1);
            break;
        case VK_DOWN:
            next = m_selected + 1;
            break;
        case VK_PRIOR:
            next = std::max(0, m_selected - page);
            break;
        case VK_NEXT:
            next = m_selected + page;
            break;
        case VK_HOME:
            next = 0;
            break;
        case VK_END:
            next = count - 1;
            break;
        default:
            return 0;
        }
        // The target is compared after clamping, so a key that cannot move the selection, such as
        // Down on the last line, sends no notification. An empty list ignores all these keys.
        if (count > 0 && std::clamp(next, 0, count - 1) != m_selected)
            Select(next, true);
        return 0;
    }
    case WM_CHAR: {
        auto c = static_cast<unsigned char>(msg.wParam);
        int count = static_cast<int>(m_items.size());
        for (int n = 1; n <= count; ++n) {
            int i = (std::max(m_selected, -1) + n) % count;
            if (!m_items[i].empty() && std::toupper(static_cast<unsigned char>(m_items[i][0])) == std::toupper(c)) {
                Select(i, true);
                break;
            }
        }
        return 0;
    }
    default:
        return DefWindowProc(msg);
    }
}

// ---- Check box and option button ----

void CheckField::SetChecked(bool checked)
{
    m_checked = checked;
    Desk().InvalidateRect(Handle(), nullptr, false);
}

void CheckField::Toggle()
{
    // A click can only check an option button, never uncheck it; unchecking is left to SetChecked.
    // Every toggle tells the dialog BN_CLICKED, even when the state does not change.
    SetChecked(m_radio ? true : !m_checked);
    Notify(*this, BN_CLICKED);
}

LRESULT CheckField::WndProc(Message& msg)
{
    Desktop& desk = Desk();
    HWND self = Handle();
    switch (msg.message) {
    case WM_PAINT: {
        PaintContext pc(*this);
        Rect client;
        desk.GetClientRect(self, client);
        gfx::Painter& p = pc.Painter();
        p.FillRect(client, gfx::SystemColor(gfx::COLOR_BTNFACE));
        // A 13-pixel box, centred vertically at the left edge.
        int top = (client.Height() - 13) / 2;
        Rect box = Rect::FromSize(0, top, 13, 13);
        if (m_radio) {
            p.SetPen({gfx::SystemColor(gfx::COLOR_BTNSHADOW)});
            p.SetBrush(gfx::SystemColor(gfx::COLOR_WINDOW));
            p.Rectangle(box);
            if (m_checked)
                p.FillRect(Rect::FromSize(4, top + 4, 5, 5), gfx::RGB(0, 0, 0));
        } else {
            p.FillRect(box, gfx::SystemColor(gfx::COLOR_WINDOW));
            p.DrawEdge(box, gfx::Edge::Sunken);
            if (m_checked)
                for (int i = 0; i < 7; ++i) {
                    int y = top + (i < 3 ? 5 + i : 10 - i + 2);
                    p.FillRect(Rect::FromSize(3 + i, y, 1, 3), gfx::RGB(0, 0, 0));
                }
        }
        // The label begins 18 pixels in, past the box.
        Rect label = Rect::FromSize(18, 0, client.Width() - 18, client.Height());
        p.SetBkMode(gfx::BkMode::Transparent);
        p.SetTextColor(gfx::SystemColor(gfx::COLOR_BTNTEXT));
        p.DrawText(label, Text(), gfx::DT_LEFT | gfx::DT_VCENTER | gfx::DT_SINGLELINE);
        // The focus rectangle wraps the label text from x 16, cut to the control's width.
        if (desk.GetFocus() == self)
            p.FocusRect(Rect::FromSize(16, 1, std::min(client.Width() - 16, gfx::TextWidth(gfx::FontSpec {}, Text()) + 4),
                client.Height() - 2));
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        desk.InvalidateRect(self, nullptr, false);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A click focuses the box and toggles it; a double-click toggles it once more.
        desk.SetFocus(self);
        Toggle();
        return 0;
    case WM_KEYDOWN:
        // Space toggles the box. Enter, Esc and Tab go to the dialog, and every other key is
        // swallowed.
        if (msg.wParam == VK_SPACE) {
            Toggle();
            return 0;
        }
        if (IsDialogKey(msg.wParam))
            return PassToDialog(*this, msg);
        return 0;
    default:
        return DefWindowProc(msg);
    }
}

EditField* AddEdit(DialogWindow& dialog, int id, gfx::Rect r, const std::string& text, bool digitsOnly)
{
    // Registration runs on every call and leaves classes already registered alone.
    RegisterDialogClasses(dialog.Desk());
    return Add(dialog, std::make_unique<EditField>(digitsOnly), EditClassName, id, r, text, WS_TABSTOP);
}

ListField* AddList(DialogWindow& dialog, int id, gfx::Rect r, std::vector<std::string> items, int selected)
{
    RegisterDialogClasses(dialog.Desk());
    ListField* list = Add(dialog, std::make_unique<ListField>(), ListClassName, id, r, {}, WS_TABSTOP);
    // The items are set only after the window exists, because Select needs its client rectangle to
    // work out the visible lines.
    if (list)
        list->SetItems(std::move(items), selected);
    return list;
}

CheckField* AddCheck(DialogWindow& dialog, int id, gfx::Rect r, const std::string& text, bool checked, bool radio)
{
    RegisterDialogClasses(dialog.Desk());
    CheckField* check = Add(dialog, std::make_unique<CheckField>(radio), ButtonClassName, id, r, text, WS_TABSTOP);
    // The initial state is likewise set only once the window exists, so the invalidation in
    // SetChecked has a window to act on.
    if (check)
        check->SetChecked(checked);
    return check;
}

} // namespace shell
