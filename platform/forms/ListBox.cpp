// List boxes and combo boxes: entries, selection by mouse and keys, the list and combo messages,
// painting, and the combo box's drop-down window.
#include "platform/forms/ListBox.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormFile.h"
#include "platform/forms/Look.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/SystemColors.h"
#include "platform/win/Desktop.h"
#include "platform/win/Paint.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace forms {

using namespace win;

namespace {

// Compares byte by byte after lowering ASCII case; a string that is a prefix of the other sorts
// first, so "ab" against "ABC" gives -1.
int CompareNoCase(std::string_view a, std::string_view b)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Copies the text and its terminating NUL, so the caller's buffer must hold the length reported by
// the matching *GETTEXTLEN message plus one byte. A null buffer copies nothing.
void CopyOut(const std::string& text, LPARAM buffer)
{
    if (buffer)
        std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
}

} // namespace

// ---- ListEntries ----

int ListEntries::Add(std::string text, int index)
{
    // An index equal to Count() appends; anything larger fails with -1. A negative index lets the
    // list choose the place.
    if (index > Count())
        return -1;
    if (index < 0) {
        if (m_sorted) {
            // upper_bound puts a new entry after every entry that compares equal ignoring case.
            // Adding "b" to ["a", "B", "c"] gives index 2.
            auto at = std::upper_bound(m_entries.begin(), m_entries.end(), text,
                [](const std::string& t, const Entry& e) { return CompareNoCase(t, e.text) < 0; });
            index = static_cast<int>(at - m_entries.begin());
        } else {
            index = Count();
        }
    }
    // New entries start with item data 0 and unselected.
    m_entries.insert(m_entries.begin() + index, Entry {std::move(text), 0, false});
    return index;
}

bool ListEntries::Remove(int index)
{
    if (!Valid(index))
        return false;
    m_entries.erase(m_entries.begin() + index);
    return true;
}

// The search starts just after `start` and wraps around the list. With 5 entries and start 3, it
// checks 4, 0, 1, 2 and then 3; a negative start begins at 0. An empty list returns -1 without
// reaching the modulo. A prefix search for empty text matches the first entry it checks.
int ListEntries::Find(std::string_view text, int start, bool exact) const
{
    int n = Count();
    for (int k = 0; k < n; ++k) {
        int i = ((start < 0 ? -1 : start) + 1 + k) % n;
        const std::string& entry = m_entries[static_cast<size_t>(i)].text;
        if (exact ? CompareNoCase(entry, text) == 0
                  : entry.size() >= text.size() && CompareNoCase(std::string_view(entry).substr(0, text.size()), text) == 0)
            return i;
    }
    return -1;
}

// ---- ListBox ----

ListBox::ListBox()
    : ControlOf("VB.ListBox")
{
    m_backColor = 0x80000005;
    m_foreColor = 0x80000008;
}

vb::Expected<void> ListBox::AddItem(std::string item, std::optional<int> index)
{
    // Without an index, Add picks the place: the sorted position or the end. Only an index past
    // the end fails, with run-time error 5.
    int at = m_entries.Add(std::move(item), index.value_or(-1));
    if (at < 0)
        return std::unexpected(vb::MakeError(5, "Invalid procedure call or argument"));
    // m_newIndex remembers where the entry landed, which LB_ADDSTRING and LB_INSERTSTRING return.
    m_newIndex = at;
    // The selection follows its entry when something is inserted at or before it. With the
    // selection at 2, an insert at 1 moves it to 3. An unsorted append lands past every entry, so
    // it needs no shift.
    if (m_listIndex >= at && index)
        ++m_listIndex;
    else if (m_listIndex >= at && !index && m_entries.Sorted())
        ++m_listIndex;
    Invalidate();
    return {};
}

vb::Expected<void> ListBox::RemoveItem(int index)
{
    if (!m_entries.Remove(index))
        return std::unexpected(vb::MakeError(5, "Invalid procedure call or argument"));
    // Removing the selected entry clears the selection; removing one above it moves the selection
    // up by one.
    if (m_listIndex == index)
        m_listIndex = -1;
    else if (m_listIndex > index)
        --m_listIndex;
    // The top index is pulled back inside the shortened list. ScrollTo also moves any windows laid
    // over the lines.
    ScrollTo(std::clamp(m_topIndex, 0, std::max(0, ListCount() - 1)));
    m_newIndex = -1;
    Invalidate();
    return {};
}

void ListBox::Clear()
{
    m_entries.Clear();
    m_listIndex = -1;
    m_newIndex = -1;
    // Scrolling back to 0 also moves the windows laid over the lines back by the old top index.
    ScrollTo(0);
    Invalidate();
}

std::string ListBox::List(int index) const
{
    const ListEntries::Entry* e = m_entries.At(index);
    return e ? e->text : std::string();
}

void ListBox::SetList(int index, std::string text)
{
    if (ListEntries::Entry* e = m_entries.At(index)) {
        e->text = std::move(text);
        Invalidate();
    }
}

void ListBox::SetListIndex(int index)
{
    // -1 is accepted and means no selection; other out-of-range values are ignored and raise no
    // Click.
    if (index < -1 || index >= ListCount())
        return;
    // A single-select list mirrors the index into the selected flags. A multi-select list keeps
    // its flags and only moves its current entry.
    if (m_multiSelect == 0)
        for (int i = 0; i < ListCount(); ++i)
            m_entries.At(i)->selected = i == index;
    m_listIndex = index;
    EnsureVisible(index);
    Invalidate();
    // Click is raised for every accepted call, including one that sets the index it already has.
    FireClick();
}

void ListBox::SetText(std::string text)
{
    // Text selects the first entry equal to it ignoring case; text that matches no entry leaves
    // the selection as it is.
    int i = m_entries.Find(text, -1, true);
    if (i >= 0)
        SetListIndex(i);
}

int32_t ListBox::ItemData(int index) const
{
    const ListEntries::Entry* e = m_entries.At(index);
    return e ? e->itemData : 0;
}

void ListBox::SetItemData(int index, int32_t data)
{
    if (ListEntries::Entry* e = m_entries.At(index))
        e->itemData = data;
}

void ListBox::SetTopIndex(int index)
{
    // The top index is clamped to 0..count-1, and an empty list gives 0.
    ScrollTo(std::clamp(index, 0, std::max(0, ListCount() - 1)));
    Invalidate();
}

void ListBox::ScrollTo(int top)
{
    // `lines` is positive when the list scrolls up. Going from top 5 to top 3 with 16-pixel items
    // moves the child windows down by 2 * 16 = 32 pixels.
    int lines = m_topIndex - top;
    m_topIndex = top;
    // The new top index is stored even without a window, because painting and hit-testing read it.
    if (lines == 0 || !HasWindow())
        return;
    // Windows laid into the list (check boxes over its lines) scroll with the lines.
    Desktop& desktop = Desk();
    int shift = lines * ItemHeight();
    // The children are gathered first and moved afterwards.
    std::vector<HWND> children;
    for (HWND child = desktop.GetWindow(hWnd(), GW_CHILD); child; child = desktop.GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    for (HWND child : children) {
        // A window hosting a control is moved through that control, in twips, so the control's own
        // position stays in step with its window.
        if (auto* host = desktop.GetWindowAs<HostWindow>(child); host && host->OwnerControl()) {
            forms::Control* control = host->OwnerControl();
            control->MoveTwips(control->LeftTwips(), control->TopTwips() + shift * TwipsPerPixel, control->WidthTwips(),
                control->HeightTwips());
            continue;
        }
        Rect r;
        if (!desktop.GetWindowRect(child, r))
            continue;
        // GetWindowRect gives screen coordinates; they are turned into list client coordinates
        // before the shift is added.
        Point origin {r.left, r.top};
        desktop.ScreenToClient(hWnd(), origin);
        desktop.MoveWindow(child, origin.x, origin.y + shift, r.Width(), r.Height(), true);
    }
}

bool ListBox::Selected(int index) const
{
    const ListEntries::Entry* e = m_entries.At(index);
    if (!e)
        return false;
    // A multi-select list reads the entry's flag; a single-select list counts only the current
    // index as selected.
    return m_multiSelect ? e->selected : index == m_listIndex;
}

void ListBox::SetSelected(int index, bool selected)
{
    ListEntries::Entry* e = m_entries.At(index);
    if (!e)
        return;
    if (m_multiSelect == 0) {
        // In a single-select list, deselecting an entry other than the current one keeps the
        // current selection, and deselecting the current one clears it.
        SetListIndex(selected ? index : (index == m_listIndex ? -1 : m_listIndex));
        return;
    }
    e->selected = selected;
    // In a multi-select list, the changed entry also becomes the current one.
    m_listIndex = index;
    Invalidate();
    FireClick();
}

int ListBox::SelCount() const
{
    // A single-select list has one or no selected entries.
    if (m_multiSelect == 0)
        return m_listIndex >= 0 ? 1 : 0;
    int n = 0;
    for (int i = 0; i < ListCount(); ++i)
        n += m_entries.At(i)->selected ? 1 : 0;
    return n;
}

// At least 1, so that IndexAt and VisibleLines never divide by zero.
int ListBox::ItemHeight() const { return std::max(1, gfx::GetTextMetrics(m_font).height); }

int ListBox::VisibleLines() const
{
    gfx::Size s = ClientSize();
    // 4 pixels go to the 2-pixel border at the top and bottom. A 100-pixel client with 16-pixel
    // items shows (100 - 4) / 16 = 6 lines, and never fewer than 1.
    return std::max(1, (s.height - 4) / ItemHeight());
}

bool ListBox::HasScrollBar() const { return ListCount() > VisibleLines(); }

gfx::Rect ListBox::ScrollBarRect() const
{
    gfx::Size s = ClientSize();
    return gfx::Rect {s.width - 2 - 16, 2, s.width - 2, s.height - 2};
}

gfx::Rect ListBox::ItemRect(int index) const
{
    gfx::Size s = ClientSize();
    int right = s.width - 2 - (HasScrollBar() ? 16 : 0);
    // Rows are placed relative to the top index, so entries scrolled above it get negative tops.
    int top = 2 + (index - m_topIndex) * ItemHeight();
    // The list's client area starts inside its sunken border; rectangles are in client pixels.
    return gfx::Rect {2, top, right, top + ItemHeight()};
}

int ListBox::IndexAt(gfx::Point client) const
{
    // With top index 4, 16-pixel items and y = 40, the row is 4 + 38 / 16 = 6. A point in the top
    // border or below the last entry gives -1.
    int i = m_topIndex + (client.y - 2) / ItemHeight();
    if (client.y < 2 || i >= ListCount())
        return -1;
    return i;
}

// Scrolls as little as needed: an entry above the view becomes the top row, and one below it
// becomes the last visible row. With 6 visible lines, top 0 and index 9, the top becomes 4.
void ListBox::EnsureVisible(int index)
{
    if (index < 0)
        return;
    int visible = VisibleLines();
    if (index < m_topIndex)
        ScrollTo(index);
    else if (index >= m_topIndex + visible)
        ScrollTo(index - visible + 1);
}

void ListBox::SelectFromUser(int index)
{
    if (index < 0 || index >= ListCount())
        return;
    // MultiSelect 1 toggles the clicked entry. Other nonzero values go on to SetListIndex, which
    // moves the current entry without touching the flags.
    if (m_multiSelect == 1) {
        ListEntries::Entry* e = m_entries.At(index);
        e->selected = !e->selected;
        m_listIndex = index;
        Invalidate();
        FireClick();
        return;
    }
    // In a single-select list, clicking the current entry again changes nothing and raises no
    // Click.
    if (index == m_listIndex && m_multiSelect == 0)
        return;
    SetListIndex(index);
}

void ListBox::Press()
{
    // Pressing the list raises Click only when an entry is current.
    if (m_listIndex >= 0)
        FireClick();
}

bool ListBox::ApplyProperty(const Property& p)
{
    auto number = [&] { return static_cast<int>(p.Number().value_or(0)); };
    if (NamesEqual(p.Name(), "Sorted"))
        m_entries.SetSorted(number() != 0);
    else if (NamesEqual(p.Name(), "MultiSelect"))
        m_multiSelect = number();
    else if (NamesEqual(p.Name(), "IntegralHeight"))
        m_integralHeight = number() != 0;
    else if (NamesEqual(p.Name(), "List") || NamesEqual(p.Name(), "ItemData") || NamesEqual(p.Name(), "Columns"))
        ; // Design-time entries live in the binary companion file, which embedded forms do not have.
    else
        return Control::ApplyProperty(p);
    return true;
}

void ListBox::PaintControl(gfx::Painter& p, gfx::Rect r)
{
    bool enabled = IsEffectivelyEnabled();
    p.FillRect(r, ResolvedBackColor());
    p.DrawEdge(r, gfx::Edge::Sunken);
    // The scroll bar's range is 0 to count minus visible lines, with the thumb at the top index.
    if (HasScrollBar())
        look::ScrollBar(p, ScrollBarRect(), true, 0, std::max(0, ListCount() - VisibleLines()), m_topIndex, enabled);
    gfx::Rect inner = r.Inflate(-2, -2);
    if (HasScrollBar())
        inner.right -= 16;
    // The clip keeps long texts and a partly visible last row inside the border and off the scroll
    // bar.
    p.IntersectClip(inner);
    p.SetBkMode(gfx::BkMode::Transparent);
    for (int i = m_topIndex; i < ListCount(); ++i) {
        gfx::Rect item = ItemRect(i);
        // Rows are drawn from the top index until one starts below the visible area.
        if (item.top >= inner.bottom)
            break;
        bool selected = Selected(i);
        if (selected)
            p.FillRect(item, gfx::SystemColor(gfx::COLOR_HIGHLIGHT));
        p.SetTextColor(!enabled ? look::Shadow() : selected ? gfx::SystemColor(gfx::COLOR_HIGHLIGHTTEXT) : ResolvedForeColor());
        DrawEntry(p, {item.left + 2, item.top}, m_entries.At(i)->text);
        // The focus rectangle marks the current entry, or the top row when there is none.
        if (HasFocus() && (i == m_listIndex || (m_listIndex < 0 && i == m_topIndex)))
            p.FocusRect(item);
    }
}

void ListBox::DrawEntry(gfx::Painter& p, gfx::Point at, std::string_view text) const
{
    // Dialog units are quarters of the font's average character width. Without tab stops of
    // its own a list puts one every 32 units.
    const gfx::FontSpec& font = Font();
    // The 52 letters measured and divided by 26 give twice the average width, and (x + 1) / 2
    // rounds it back. A total of 364 pixels gives (14 + 1) / 2 = 7. At that width, 32 units are 32
    // * 7 / 4 = 56 pixels.
    int average = (gfx::TextWidth(font, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
    auto pixels = [&](int units) { return units * average / 4; };
    int x = at.x;
    size_t start = 0;
    for (;;) {
        size_t tab = text.find('\t', start);
        std::string_view piece = text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        p.TextOut({x, at.y}, piece);
        if (tab == std::string_view::npos)
            return;
        // `reached` is measured from the start of the entry, the same origin as the tab stops.
        int reached = x - at.x + gfx::TextWidth(font, piece);
        int next = -1;
        // m_tabStops is kept in ascending order, so the first stop past the text is the next one.
        for (int stop : m_tabStops) {
            if (pixels(stop) > reached) {
                next = pixels(stop);
                break;
            }
        }
        if (next < 0) {
            // Past the last stop, text moves on at multiples of that stop, or of 32 units when
            // none are set. With 56-pixel steps, reaching 70 moves to 112. A step of 0 lets the
            // next piece follow directly.
            int every = pixels(m_tabStops.empty() ? 32 : m_tabStops.back());
            next = every > 0 ? (reached / every + 1) * every : reached;
        }
        x = at.x + next;
        start = tab + 1;
    }
}

void ListBox::OnMouseDown(int button, int, gfx::Point client)
{
    if (button != vbLeftButton)
        return;
    // The top and bottom 16 pixels of the bar scroll by one line, and clicks above or below the
    // thumb scroll by a page. SetTopIndex keeps the result at 0 or more.
    if (HasScrollBar() && ScrollBarRect().Contains(client)) {
        gfx::Rect bar = ScrollBarRect();
        if (client.y < bar.top + 16)
            SetTopIndex(m_topIndex - 1);
        else if (client.y >= bar.bottom - 16)
            SetTopIndex(std::min(m_topIndex + 1, std::max(0, ListCount() - VisibleLines())));
        else if (client.y < look::ScrollThumb(bar, true, 0, ListCount() - VisibleLines(), m_topIndex).top)
            SetTopIndex(m_topIndex - VisibleLines());
        else
            SetTopIndex(std::min(m_topIndex + VisibleLines(), std::max(0, ListCount() - VisibleLines())));
        // m_pressed is cleared so the following drag, which OnMouseMove only handles while it is
        // set, does not select rows.
        m_pressed = false;
        return;
    }
    SelectFromUser(IndexAt(client));
}

void ListBox::OnMouseMove(int button, int, gfx::Point client)
{
    // Dragging with the left button held moves the selection only in a single-select list.
    if (!(button & vbLeftButton) || !m_pressed || m_multiSelect)
        return;
    int i = IndexAt(client);
    if (i >= 0)
        SelectFromUser(i);
}

void ListBox::OnMouseUp(int, int, gfx::Point) { }

void ListBox::OnDoubleClick(gfx::Point client)
{
    // DblClick is raised only when the double click lands on an entry.
    if (IndexAt(client) >= 0 && DblClick)
        DblClick();
}

bool ListBox::OnKeyDown(int keyCode, int)
{
    int count = ListCount();
    // An empty list leaves every key unhandled.
    if (count == 0)
        return false;
    // With no current entry (-1), both Up and Down land on 0.
    int at = m_listIndex;
    switch (static_cast<UINT>(keyCode)) {
    case VK_UP:
        at = std::max(0, at - 1);
        break;
    case VK_DOWN:
        at = std::min(count - 1, at + 1);
        break;
    case VK_HOME:
        at = 0;
        break;
    case VK_END:
        at = count - 1;
        break;
    case VK_PRIOR:
        // Page keys move by one line less than a page. With 6 visible lines, Page Up from 10 goes
        // to 5, and Page Down with no current entry goes to 5.
        at = std::max(0, at - VisibleLines() + 1);
        break;
    case VK_NEXT:
        at = std::min(count - 1, std::max(0, at) + VisibleLines() - 1);
        break;
    case VK_SPACE:
        if (m_multiSelect && at >= 0)
            SelectFromUser(at);
        // Space is consumed in every list, but it toggles an entry only in a multi-select list.
        return true;
    default:
        return false;
    }
    // In a multi-select list, arrow keys move the current entry without changing any flag.
    if (m_multiSelect) {
        m_listIndex = at;
        EnsureVisible(at);
        Invalidate();
    } else {
        SelectFromUser(at);
    }
    return true;
}

LRESULT ListBox::OnMessage(Message& msg)
{
    // wParam is read as signed, so a message passing -1 sees -1.
    int index = static_cast<int>(static_cast<intptr_t>(msg.wParam));
    switch (msg.message) {
    case LB_ADDSTRING:
        if (!AddItem(msg.lParam ? reinterpret_cast<const char*>(msg.lParam) : ""))
            return LB_ERR;
        return m_newIndex;
    case LB_INSERTSTRING:
        // LB_INSERTSTRING with -1 appends at the end even in a sorted list, since an explicit
        // index bypasses sorting.
        if (!AddItem(msg.lParam ? reinterpret_cast<const char*>(msg.lParam) : "", index < 0 ? ListCount() : index))
            return LB_ERR;
        return m_newIndex;
    case LB_DELETESTRING:
        // On success, the number of entries left is returned.
        return RemoveItem(index) ? ListCount() : LB_ERR;
    case LB_RESETCONTENT:
        Clear();
        return 0;
    case LB_GETCOUNT:
        return ListCount();
    case LB_GETCURSEL:
        return m_listIndex;
    // Unlike SetListIndex, these message paths change the selection without raising Click.
    // Clearing with -1 also returns LB_ERR.
    case LB_SETCURSEL:
        if (index < -1 || index >= ListCount())
            return LB_ERR;
        m_listIndex = index;
        for (int i = 0; i < ListCount(); ++i)
            m_entries.At(i)->selected = i == index;
        EnsureVisible(index);
        Invalidate();
        return index < 0 ? LB_ERR : index;
    case LB_GETTEXTLEN:
        return m_entries.Valid(index) ? static_cast<LRESULT>(List(index).size()) : LB_ERR;
    case LB_GETTEXT:
        if (!m_entries.Valid(index))
            return LB_ERR;
        // The length returned does not count the terminating NUL.
        CopyOut(List(index), msg.lParam);
        return static_cast<LRESULT>(List(index).size());
    case LB_GETITEMDATA:
        return m_entries.Valid(index) ? ItemData(index) : LB_ERR;
    case LB_SETITEMDATA:
        if (!m_entries.Valid(index))
            return LB_ERR;
        SetItemData(index, static_cast<int32_t>(msg.lParam));
        return 0;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        // wParam is the entry the search starts after; -1 searches from the top.
        return msg.lParam ? m_entries.Find(reinterpret_cast<const char*>(msg.lParam), index, msg.message == LB_FINDSTRINGEXACT)
                          : LB_ERR;
    case LB_SELECTSTRING: {
        // LB_SELECTSTRING selects the first entry starting with the text, searching from after
        // wParam.
        int found = msg.lParam ? m_entries.Find(reinterpret_cast<const char*>(msg.lParam), index, false) : -1;
        if (found < 0)
            return LB_ERR;
        m_listIndex = found;
        for (int i = 0; i < ListCount(); ++i)
            m_entries.At(i)->selected = i == found;
        EnsureVisible(found);
        Invalidate();
        return found;
    }
    case LB_GETTOPINDEX:
        return m_topIndex;
    case LB_SETTOPINDEX:
        // An empty list accepts any non-negative index, which SetTopIndex turns into 0.
        if (index < 0 || (index >= ListCount() && ListCount() > 0))
            return LB_ERR;
        SetTopIndex(index);
        return 0;
    case LB_GETITEMRECT:
        // Index 0 is accepted on an empty list and yields the first row's rectangle.
        if (index < 0 || (index >= ListCount() && !(index == 0 && ListCount() == 0)))
            return LB_ERR;
        if (msg.lParam)
            *reinterpret_cast<gfx::Rect*>(msg.lParam) = ItemRect(index);
        return 0;
    case LB_GETITEMHEIGHT:
        return ItemHeight();
    case LB_GETSEL:
        return m_entries.Valid(index) ? (Selected(index) ? 1 : 0) : LB_ERR;
    case LB_SETSEL: {
        // lParam names the entry, and -1 applies the state to every entry; a nonzero wParam
        // selects.
        int which = static_cast<int>(msg.lParam);
        if (which == -1) {
            for (int i = 0; i < ListCount(); ++i)
                m_entries.At(i)->selected = msg.wParam != 0;
            Invalidate();
            return 0;
        }
        if (!m_entries.Valid(which))
            return LB_ERR;
        m_entries.At(which)->selected = msg.wParam != 0;
        Invalidate();
        return 0;
    }
    case LB_GETSELCOUNT:
        // Only a multi-select list answers LB_GETSELCOUNT.
        return m_multiSelect ? SelCount() : LB_ERR;
    case LB_SETTABSTOPS: {
        const auto* stops = reinterpret_cast<const int32_t*>(msg.lParam);
        m_tabStops.clear();
        // wParam counts the stops in the lParam array. A count of 0 clears them, and the default
        // every 32 units applies again.
        if (msg.wParam == 1 && stops)
            m_tabStops.push_back(*stops);
        else if (stops)
            m_tabStops.assign(stops, stops + msg.wParam);
        // Sorting lets DrawEntry take the first stop past the text.
        std::sort(m_tabStops.begin(), m_tabStops.end());
        Invalidate();
        return 1;
    }
    default:
        return Control::OnMessage(msg);
    }
}

// ---- ComboBox ----

ComboBox::ComboBox()
    : ControlOf("VB.ComboBox")
{
    m_backColor = 0x80000005;
    m_foreColor = 0x80000008;
}

// Members not listed here, among them the drop-down window handle, are not taken from `other`.
ComboBox::ComboBox(const ComboBox& other)
    : ControlOf(other)
    , Change(other.Change)
    , DropDown(other.DropDown)
    , m_entries(other.m_entries)
    , m_edit(other.m_edit)
    , m_style(other.m_style)
    , m_listIndex(other.m_listIndex)
    , m_newIndex(other.m_newIndex)
{
}

// Destroying the combo box closes its drop-down window, if one is open.
ComboBox::~ComboBox() { ShowDropDown(false); }

// A clone must not keep the original's drop-down window handle.
void ComboBox::OnCloned() { m_dropWindow = 0; }

vb::Expected<void> ComboBox::AddItem(std::string item, std::optional<int> index)
{
    int at = m_entries.Add(std::move(item), index.value_or(-1));
    if (at < 0)
        return std::unexpected(vb::MakeError(5, "Invalid procedure call or argument"));
    m_newIndex = at;
    // The selection follows its entry when an entry is inserted at or before it.
    if (m_listIndex >= at)
        ++m_listIndex;
    return {};
}

vb::Expected<void> ComboBox::RemoveItem(int index)
{
    if (!m_entries.Remove(index))
        return std::unexpected(vb::MakeError(5, "Invalid procedure call or argument"));
    if (m_listIndex == index) {
        // A drop-down list (style 2) shows only entry texts, so losing the selected entry also
        // clears the text; the other styles keep what was typed.
        m_listIndex = -1;
        if (m_style == 2)
            SetCaption("");
    } else if (m_listIndex > index) {
        --m_listIndex;
    }
    m_newIndex = -1;
    return {};
}

void ComboBox::Clear()
{
    m_entries.Clear();
    m_listIndex = -1;
    m_newIndex = -1;
    SetCaption("");
}

std::string ComboBox::List(int index) const
{
    const ListEntries::Entry* e = m_entries.At(index);
    return e ? e->text : std::string();
}

void ComboBox::SetListIndex(int index)
{
    if (index < -1 || index >= ListCount())
        return;
    m_listIndex = index;
    // m_committing makes OnCaptionChanged return early, so the list is not searched again and
    // Change is not raised. The edit text is then replaced and fully selected.
    m_committing = true;
    SetCaption(index >= 0 ? List(index) : std::string());
    m_committing = false;
    m_edit.SetText(m_caption);
    m_edit.Select(0, static_cast<int>(m_caption.size()));
    Invalidate();
    FireClick();
}

void ComboBox::SetText(std::string text)
{
    // A drop-down list only takes a text equal to one of its entries, ignoring case; any other
    // text is ignored.
    if (m_style == 2) {
        int i = m_entries.Find(text, -1, true);
        if (i >= 0)
            SetListIndex(i);
        return;
    }
    SetCaption(std::move(text));
}

int32_t ComboBox::ItemData(int index) const
{
    const ListEntries::Entry* e = m_entries.At(index);
    return e ? e->itemData : 0;
}

void ComboBox::SetItemData(int index, int32_t data)
{
    if (ListEntries::Entry* e = m_entries.At(index))
        e->itemData = data;
}

void ComboBox::OnCaptionChanged()
{
    if (m_committing)
        return;
    m_edit.SetText(m_caption);
    // After any other caption change, the selection becomes the entry equal to the caption
    // ignoring case, or -1.
    m_listIndex = m_entries.Find(m_caption, -1, true);
    Invalidate();
    // Change is raised only for styles whose text can be typed.
    if (m_style != 2 && Change)
        Change();
}

void ComboBox::Commit()
{
    // With the guard set, OnCaptionChanged does nothing while the edit text is written into the
    // caption; the list match and Change follow here instead.
    m_committing = true;
    if (HasWindow())
        Desk().SetWindowText(hWnd(), m_edit.Text());
    else
        m_caption = m_edit.Text();
    m_committing = false;
    m_listIndex = m_entries.Find(m_caption, -1, true);
    Invalidate();
    if (Change)
        Change();
}

void ComboBox::SelectFromUser(int index)
{
    // Choosing the current entry again does nothing, so it raises no Click.
    if (index < 0 || index >= ListCount() || index == m_listIndex)
        return;
    SetListIndex(index);
}

bool ComboBox::ApplyProperty(const Property& p)
{
    auto number = [&] { return static_cast<int>(p.Number().value_or(0)); };
    if (NamesEqual(p.Name(), "Style"))
        m_style = number();
    else if (NamesEqual(p.Name(), "Sorted"))
        m_entries.SetSorted(number() != 0);
    else if (NamesEqual(p.Name(), "Text")) {
        // A Text stored in the binary companion file keeps the caption it had, but the edit field
        // is still brought in line with it.
        if (!p.IsBinaryReference())
            m_caption = p.String().value_or("");
        m_edit.SetText(m_caption);
    } else if (NamesEqual(p.Name(), "List") || NamesEqual(p.Name(), "ItemData"))
        ;
    else
        return Control::ApplyProperty(p);
    return true;
}

int ComboBox::ItemHeight() const { return std::max(1, gfx::GetTextMetrics(m_font).height); }

gfx::Rect ComboBox::ButtonRect() const
{
    gfx::Size s = ClientSize();
    // A simple combo box (style 1) has a field one item high plus 6 pixels, for example 13 + 6 =
    // 19. The other styles use the whole client height.
    int height = m_style == 1 ? ItemHeight() + 6 : s.height;
    return gfx::Rect {s.width - 2 - 16, 2, s.width - 2, height - 2};
}

gfx::Rect ComboBox::EditRect() const
{
    gfx::Size s = ClientSize();
    int height = m_style == 1 ? ItemHeight() + 6 : s.height;
    // The edit field leaves 18 pixels for the drop-down button, except in a simple combo box,
    // which has no button.
    int right = m_style == 1 ? s.width : s.width - 18;
    return gfx::Rect {0, 0, right, height};
}

void ComboBox::PaintControl(gfx::Painter& p, gfx::Rect r)
{
    bool enabled = IsEffectivelyEnabled();
    gfx::Rect edit = EditRect();
    gfx::Rect field {0, 0, r.right, edit.bottom};
    p.FillRect(r, ContainerBackColor());
    p.FillRect(field, enabled ? ResolvedBackColor() : look::Face());
    p.DrawEdge(field, gfx::Edge::Sunken);
    if (m_style != 1)
        look::ArrowButton(p, ButtonRect(), look::Arrow::Down, false, enabled);
    gfx::Rect text = edit.Inflate(-3, -3);
    p.SetBkMode(gfx::BkMode::Transparent);
    bool focused = HasFocus();
    // A focused drop-down list highlights its whole text, since it has no caret.
    if (m_style == 2 && focused) {
        p.FillRect(text, gfx::SystemColor(gfx::COLOR_HIGHLIGHT));
        p.SetTextColor(gfx::SystemColor(gfx::COLOR_HIGHLIGHTTEXT));
        p.TextOut({text.left + 1, text.top}, m_caption);
        p.FocusRect(text);
    } else {
        p.SetTextColor(enabled ? ResolvedForeColor() : look::Shadow());
        p.TextOut({text.left + 1, text.top}, m_caption);
        if (focused && m_style != 2) {
            // The highlight is placed by measuring the caption's prefixes. For "hello" with
            // selection 1 to 3, it runs from the width of "h" to the width of "hel".
            int selStart = m_edit.SelStart();
            int selEnd = selStart + m_edit.SelLength();
            if (selEnd > selStart) {
                int ax = text.left + 1 + gfx::TextWidth(m_font, std::string_view(m_caption).substr(0, static_cast<size_t>(selStart)));
                int bx = text.left + 1 + gfx::TextWidth(m_font, std::string_view(m_caption).substr(0, static_cast<size_t>(selEnd)));
                p.FillRect({ax, text.top, bx, text.top + ItemHeight()}, gfx::SystemColor(gfx::COLOR_HIGHLIGHT));
                p.SetTextColor(gfx::SystemColor(gfx::COLOR_HIGHLIGHTTEXT));
                p.TextOut({ax, text.top}, std::string_view(m_caption).substr(static_cast<size_t>(selStart), static_cast<size_t>(selEnd - selStart)));
            } else {
                // With nothing selected, the caret is a 1-pixel bar after the first Caret()
                // characters.
                int cx = text.left + 1 + gfx::TextWidth(m_font, std::string_view(m_caption).substr(0, static_cast<size_t>(m_edit.Caret())));
                p.FillRect({cx, text.top, cx + 1, text.top + ItemHeight()}, ResolvedForeColor());
            }
        }
    }
    if (m_style == 1) {
        // The simple combo box shows its list below the edit field.
        gfx::Rect list {0, edit.bottom + 1, r.right, r.bottom};
        p.FillRect(list, ResolvedBackColor());
        p.DrawEdge(list, gfx::Edge::Sunken);
        for (int i = 0; i < ListCount(); ++i) {
            // Rows start 2 pixels inside the list's sunken border, and drawing stops at the first
            // row that would reach its bottom border.
            gfx::Rect item {2, list.top + 2 + i * ItemHeight(), r.right - 2, list.top + 2 + (i + 1) * ItemHeight()};
            if (item.top >= list.bottom - 2)
                break;
            if (i == m_listIndex)
                p.FillRect(item, gfx::SystemColor(gfx::COLOR_HIGHLIGHT));
            p.SetTextColor(i == m_listIndex ? gfx::SystemColor(gfx::COLOR_HIGHLIGHTTEXT) : ResolvedForeColor());
            p.TextOut({item.left + 2, item.top}, List(i));
        }
    }
}

void ComboBox::OnMouseDown(int button, int, gfx::Point client)
{
    if (button != vbLeftButton)
        return;
    if (m_style == 1) {
        // List rows begin 3 pixels below the field (a 1-pixel gap and the 2-pixel border), as
        // PaintControl draws them. A click past the last entry is ignored by SelectFromUser.
        int top = EditRect().bottom + 3;
        if (client.y >= top)
            SelectFromUser((client.y - top) / ItemHeight());
        return;
    }
    // A drop-down list opens or closes on a click anywhere; a drop-down combo only on its button.
    if (ButtonRect().Contains(client) || m_style == 2)
        ShowDropDown(!DroppedDown());
}

bool ComboBox::OnKeyDown(int keyCode, int shift)
{
    switch (static_cast<UINT>(keyCode)) {
    case VK_UP:
        // With no current entry, Up selects the first entry.
        if (ListCount() > 0)
            SelectFromUser(std::max(0, m_listIndex - 1));
        return true;
    case VK_DOWN:
        // Alt+Down opens or closes the list instead of moving the selection.
        if (shift & vbAltMask) {
            ShowDropDown(!DroppedDown());
            return true;
        }
        if (ListCount() > 0)
            SelectFromUser(std::min(ListCount() - 1, m_listIndex + 1));
        return true;
    case VK_F4:
        ShowDropDown(!DroppedDown());
        return true;
    case VK_HOME:
    case VK_END:
        // In a drop-down list, Home and End select the first and last entries. In the other styles
        // they move the caret, extending the selection while Shift is held.
        if (m_style == 2) {
            if (ListCount() > 0)
                SelectFromUser(keyCode == static_cast<int>(VK_HOME) ? 0 : ListCount() - 1);
            return true;
        }
        m_edit.MoveTo(keyCode == static_cast<int>(VK_HOME) ? 0 : static_cast<int>(m_edit.Text().size()), shift & vbShiftMask);
        Invalidate();
        return true;
    case VK_LEFT:
    case VK_RIGHT:
        if (m_style == 2)
            return true;
        m_edit.MoveTo(m_edit.Caret() + (keyCode == static_cast<int>(VK_LEFT) ? -1 : 1), shift & vbShiftMask);
        Invalidate();
        return true;
    case VK_DELETE:
        // The text is committed, raising Change, only when something was actually deleted.
        if (m_style != 2 && m_edit.DeleteForward())
            Commit();
        return true;
    default:
        return false;
    }
}

void ComboBox::OnChar(int keyAscii)
{
    if (m_style == 2) {
        // A drop-down list jumps to the next entry starting with the letter typed.
        if (keyAscii >= 32) {
            // The search starts after the current entry, so typing the same letter again cycles
            // through the entries starting with it, ignoring case.
            int i = m_entries.Find(std::string(1, static_cast<char>(keyAscii)), m_listIndex, false);
            if (i >= 0)
                SelectFromUser(i);
        }
        return;
    }
    if (keyAscii == 8) {
        if (m_edit.DeleteBack())
            Commit();
        return;
    }
    // Enter closes an open list; otherwise it falls through to the control-character check and is
    // ignored.
    if (keyAscii == 13 && DroppedDown()) {
        ShowDropDown(false);
        return;
    }
    if (keyAscii < 32)
        return;
    // The typed character replaces the selection, and the text is committed when the edit field
    // reports a change.
    if (m_edit.ReplaceSelection(std::string(1, static_cast<char>(keyAscii)), 0))
        Commit();
}

void ComboBox::OnWindowDestroyed() { ShowDropDown(false); }

void ComboBox::ShowDropDown(bool show)
{
    if (!show) {
        if (m_dropWindow) {
            // The handle is cleared before the window is destroyed, so WM_NCDESTROY in DropProc
            // and any nested call see no open drop-down.
            HWND drop = m_dropWindow;
            m_dropWindow = 0;
            if (HasWindow() && Desk().GetCapture() == drop)
                Desk().ReleaseCapture();
            if (Desk().IsWindow(drop))
                Desk().DestroyWindow(drop);
        }
        return;
    }
    // Nothing opens when a list is already open, when the combo box has no window, or for a simple
    // combo box.
    if (m_dropWindow || !HasWindow() || m_style == 1)
        return;
    // The DropDown event runs first and may destroy the combo box's window, so the window is
    // checked again after it.
    if (DropDown)
        DropDown();
    if (!HasWindow())
        return;
    gfx::Rect own = Desk().WindowRect(hWnd());
    // The list shows 1 to 8 rows, plus 2 pixels for its border: 20 entries with 16-pixel items
    // give 8 * 16 + 2 = 130 pixels.
    int rows = std::clamp(ListCount(), 1, 8);
    int height = rows * ItemHeight() + 2;
    m_dropTop = 0;
    auto host = std::make_unique<HostWindow>([this](Message& msg) { return DropProc(msg); });
    // The popup opens just below the combo box at the same width, owned by the combo box's
    // top-level window.
    m_dropWindow = Desk().CreateWindowEx(std::move(host), WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "TwkDropList", "",
        WS_POPUP | WS_BORDER, own.left, own.bottom, own.Width(), height, Desk().GetTopLevel(hWnd()), 0);
    if (m_dropWindow) {
        Desk().ShowWindow(m_dropWindow, SW_SHOWNA);
        // Capturing the mouse makes the next button release reach the list even when it happens
        // outside it.
        Desk().SetCapture(m_dropWindow);
    }
}

LRESULT ComboBox::DropProc(Message& msg)
{
    Window* w = Desk().GetWindowObject(msg.hwnd);
    if (!w)
        return 0;
    switch (msg.message) {
    case WM_PAINT: {
        PaintContext pc(*w);
        gfx::Painter& p = pc.Painter();
        p.SetFont(m_font);
        gfx::Rect r;
        Desk().GetClientRect(msg.hwnd, r);
        p.FillRect(r, ResolvedBackColor());
        p.SetBkMode(gfx::BkMode::Transparent);
        for (int i = 0; i < ListCount(); ++i) {
            // Rows start at the top of the list's client area, with no border inset.
            gfx::Rect item {0, i * ItemHeight(), r.right, (i + 1) * ItemHeight()};
            if (item.top >= r.bottom)
                break;
            if (i == m_listIndex)
                p.FillRect(item, gfx::SystemColor(gfx::COLOR_HIGHLIGHT));
            p.SetTextColor(i == m_listIndex ? gfx::SystemColor(gfx::COLOR_HIGHLIGHTTEXT) : ResolvedForeColor());
            p.TextOut({2, item.top}, List(i));
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        gfx::Point client = LParamToPoint(msg.lParam);
        gfx::Rect r;
        Desk().GetClientRect(msg.hwnd, r);
        // The list closes first. A release inside it selects the row under the pointer, and a
        // release outside only closes it; a row past the last entry is ignored.
        ShowDropDown(false);
        if (r.Contains(client))
            SelectFromUser(client.y / ItemHeight());
        return 0;
    }
    case WM_NCDESTROY:
        // This clears the handle when the window is destroyed by some other path, then detaches
        // the host window before default processing.
        if (m_dropWindow == msg.hwnd)
            m_dropWindow = 0;
        if (auto* host = dynamic_cast<HostWindow*>(w))
            host->Detach();
        return w->DefWindowProc(msg);
    default:
        return w->DefWindowProc(msg);
    }
}

LRESULT ComboBox::OnMessage(Message& msg)
{
    int index = static_cast<int>(static_cast<intptr_t>(msg.wParam));
    switch (msg.message) {
    case CB_ADDSTRING:
        if (!AddItem(msg.lParam ? reinterpret_cast<const char*>(msg.lParam) : ""))
            return CB_ERR;
        return m_newIndex;
    case CB_INSERTSTRING:
        if (!AddItem(msg.lParam ? reinterpret_cast<const char*>(msg.lParam) : "", index < 0 ? ListCount() : index))
            return CB_ERR;
        return m_newIndex;
    case CB_DELETESTRING:
        return RemoveItem(index) ? ListCount() : CB_ERR;
    case CB_RESETCONTENT:
        Clear();
        return CB_OKAY;
    case CB_GETCOUNT:
        return ListCount();
    case CB_GETCURSEL:
        return m_listIndex;
    case CB_SETCURSEL:
        if (index < -1 || index >= ListCount())
            return CB_ERR;
        m_listIndex = index;
        // Like LB_SETCURSEL, CB_SETCURSEL raises no Click; unlike SetListIndex, it leaves the edit
        // text unselected.
        m_committing = true;
        SetCaption(index >= 0 ? List(index) : std::string());
        m_committing = false;
        m_edit.SetText(m_caption);
        Invalidate();
        return index < 0 ? CB_ERR : index;
    case CB_GETLBTEXTLEN:
        return m_entries.Valid(index) ? static_cast<LRESULT>(List(index).size()) : CB_ERR;
    case CB_GETLBTEXT:
        if (!m_entries.Valid(index))
            return CB_ERR;
        CopyOut(List(index), msg.lParam);
        return static_cast<LRESULT>(List(index).size());
    case CB_GETITEMDATA:
        return m_entries.Valid(index) ? ItemData(index) : CB_ERR;
    case CB_SETITEMDATA:
        if (!m_entries.Valid(index))
            return CB_ERR;
        SetItemData(index, static_cast<int32_t>(msg.lParam));
        return CB_OKAY;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        return msg.lParam ? m_entries.Find(reinterpret_cast<const char*>(msg.lParam), index, msg.message == CB_FINDSTRINGEXACT)
                          : CB_ERR;
    case CB_SELECTSTRING: {
        int found = msg.lParam ? m_entries.Find(reinterpret_cast<const char*>(msg.lParam), index, false) : -1;
        if (found < 0)
            return CB_ERR;
        // The search result is sent back through CB_SETCURSEL, so both messages share one
        // selection path.
        Message set = msg;
        set.message = CB_SETCURSEL;
        set.wParam = static_cast<WPARAM>(found);
        return OnMessage(set);
    }
    case CB_SHOWDROPDOWN:
        ShowDropDown(msg.wParam != 0);
        return 1;
    case CB_GETDROPPEDSTATE:
        return DroppedDown() ? 1 : 0;
    default:
        return Control::OnMessage(msg);
    }
}

} // namespace forms
