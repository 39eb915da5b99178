// Menus: menu bars, pop-ups and the system menu, their editing by position or command, the menu
// bar's layout and drawing, and pop-ups answered by the scripted user.
#include "platform/gfx/Font.h"
#include "platform/gfx/Painter.h"
#include "platform/gfx/SystemColors.h"
#include "platform/win/Desktop.h"
#include "platform/win/Internal.h"

#include <algorithm>
#include <cctype>

namespace win {

namespace {
// The flags an item keeps: MakeItem masks what callers pass with these, so position, command and
// string selectors such as MF_BYPOSITION are never stored on an item, and GetMenuState reports a
// plain entry's flags through the same mask.
constexpr UINT ItemStateBits = MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_MENUBREAK | MF_MENUBARBREAK
    | MF_HILITE | MF_DEFAULT | MF_OWNERDRAW | MF_BITMAP | MF_POPUP | MF_HELP;
// The failure value of CheckMenuItem, GetMenuState and GetMenuItemID; InsertMenu also reads a
// by-command position equal to it as "append to the end".
constexpr UINT NotFound = 0xFFFFFFFFu;
} // namespace

// Each menu is a value in m_menus keyed by its handle; handles come from m_nextHandle, which steps
// by two per menu, and the popup flag only records which creator was called.
HMENU Desktop::NewMenu(bool popup)
{
    HMENU handle = m_nextHandle;
    m_nextHandle += 2;
    m_menus[handle] = Menu {handle, popup, {}};
    return handle;
}

HMENU Desktop::CreateMenu() { return NewMenu(false); }
HMENU Desktop::CreatePopupMenu() { return NewMenu(true); }

// The returned pointer points into the map; it stays usable while other menus are added, but not
// once this menu is erased.
Desktop::Menu* Desktop::FindMenu(HMENU menu)
{
    auto it = m_menus.find(menu);
    return it == m_menus.end() ? nullptr : &it->second;
}

const Desktop::Menu* Desktop::FindMenu(HMENU menu) const
{
    auto it = m_menus.find(menu);
    return it == m_menus.end() ? nullptr : &it->second;
}

bool Desktop::IsMenu(HMENU menu) const { return FindMenu(menu) != nullptr; }

// A menu owns its sub-menus, so destroying it destroys them too, depth first. Their handles are
// collected before the erase because `m` dangles afterwards. The IsMenu check skips a sub-menu
// already destroyed, for example one listed twice in the same menu.
bool Desktop::DestroyMenu(HMENU menu)
{
    Menu* m = FindMenu(menu);
    if (!m) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return false;
    }
    std::vector<HMENU> popups;
    for (const MenuItemInfo& item : m->items)
        if (item.popup)
            popups.push_back(item.popup);
    m_menus.erase(menu);
    for (HMENU p : popups)
        if (IsMenu(p))
            DestroyMenu(p);
    return true;
}

// By position, only this menu's own entries count. By command, sub-menus are searched in entry
// order and the entry holding the sub-menu is never matched itself. owner and position name the
// menu that directly holds the match, so callers insert or erase there. Example: a bar holding
// File (Open=101, Exit=102), searched for 102 by command, gives owner = File's menu and position
// 1. An unknown menu handle yields nullptr.
MenuItemInfo* Desktop::FindItem(HMENU menu, UINT item, UINT flags, HMENU* owner, int* position)
{
    Menu* m = FindMenu(menu);
    if (!m)
        return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size())
            return nullptr;
        if (owner)
            *owner = menu;
        if (position)
            *position = static_cast<int>(item);
        return &m->items[item];
    }
    // By command the search goes through the sub-menus, depth first, as the system does.
    for (size_t i = 0; i < m->items.size(); ++i) {
        MenuItemInfo& it = m->items[i];
        if (it.popup) {
            if (MenuItemInfo* found = FindItem(it.popup, item, flags, owner, position))
                return found;
            continue;
        }
        if (!(it.flags & MF_SEPARATOR) && it.id == item) {
            if (owner)
                *owner = menu;
            if (position)
                *position = static_cast<int>(i);
            return &it;
        }
    }
    return nullptr;
}

// Delegates to the non-const search, which changes nothing. owner and position are not reported.
const MenuItemInfo* Desktop::FindItem(HMENU menu, UINT item, UINT flags) const
{
    return const_cast<Desktop*>(this)->FindItem(menu, item, flags);
}

// Builds the item in `out` from scratch. A sub-menu entry must name an existing menu, and its
// handle is stored both as popup and as id. Separators get no text. A bad sub-menu handle is the
// only failure.
static bool MakeItem(Desktop& d, UINT flags, UINT_PTR idOrPopup, const std::string& text, MenuItemInfo& out)
{
    out = {};
    out.flags = flags & ItemStateBits;
    if (flags & MF_POPUP) {
        if (!d.IsMenu(static_cast<HMENU>(idOrPopup)))
            return false;
        out.popup = static_cast<HMENU>(idOrPopup);
        out.id = idOrPopup;
    } else {
        out.id = idOrPopup;
    }
    if (!(flags & MF_SEPARATOR))
        out.text = text;
    return true;
}

// Any failure, an unknown `menu` or a bad sub-menu handle alike, is reported as
// ERROR_INVALID_MENU_HANDLE.
bool Desktop::AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, const std::string& text)
{
    Menu* m = FindMenu(menu);
    MenuItemInfo item;
    if (!m || !MakeItem(*this, flags, idOrPopup, text, item)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return false;
    }
    FindMenu(menu)->items.push_back(std::move(item));
    return true;
}

// By position the index is clamped: position 99 in a three-entry menu appends. By command the new
// entry goes before the matched one, in whichever sub-menu holds it. No match appends only when
// position is NotFound; otherwise the call fails without setting a last error.
bool Desktop::InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, const std::string& text)
{
    Menu* m = FindMenu(menu);
    MenuItemInfo item;
    if (!m || !MakeItem(*this, flags, idOrPopup, text, item)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return false;
    }
    if (flags & MF_BYPOSITION) {
        size_t at = std::min<size_t>(position, m->items.size());
        m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        return true;
    }
    HMENU owner = 0;
    int pos = 0;
    if (!FindItem(menu, position, MF_BYCOMMAND, &owner, &pos)) {
        if (position == NotFound) {
            m->items.push_back(std::move(item));
            return true;
        }
        return false;
    }
    Menu* target = FindMenu(owner);
    // `pos` is the matched entry's index in `owner`, so the new entry lands just before it.
    target->items.insert(target->items.begin() + pos, std::move(item));
    return true;
}

// Replaces the whole entry in place, wherever the by-command search found it. A sub-menu it held
// is destroyed unless the replacement keeps the same one. A failed MakeItem leaves the old entry
// untouched.
bool Desktop::ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, const std::string& text)
{
    MenuItemInfo* item = FindItem(menu, position, flags);
    MenuItemInfo replacement;
    if (!item || !MakeItem(*this, flags, idOrPopup, text, replacement))
        return false;
    HMENU oldPopup = item->popup;
    *item = std::move(replacement);
    if (oldPopup && oldPopup != item->popup)
        DestroyMenu(oldPopup);
    return true;
}

// Detaches the entry without destroying a sub-menu it held. That menu stays alive under its
// handle; DeleteMenu below destroys it.
bool Desktop::RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    HMENU owner = 0;
    int pos = 0;
    if (!FindItem(menu, position, flags, &owner, &pos))
        return false;
    Menu* m = FindMenu(owner);
    m->items.erase(m->items.begin() + pos);
    return true;
}

bool Desktop::DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    HMENU owner = 0;
    int pos = 0;
    if (!FindItem(menu, position, flags, &owner, &pos))
        return false;
    Menu* m = FindMenu(owner);
    // The sub-menu handle is copied out first because the entry is gone after the erase.
    HMENU popup = m->items[static_cast<size_t>(pos)].popup;
    m->items.erase(m->items.begin() + pos);
    if (popup)
        DestroyMenu(popup);
    return true;
}

// Returns the old check bit (0 or MF_CHECKED), or NotFound for no such entry. The new state is
// MF_CHECKED taken from `flags`, so MF_UNCHECKED, which is zero, clears it.
DWORD Desktop::CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuItemInfo* it = FindItem(menu, item, flags);
    if (!it)
        return NotFound;
    DWORD previous = it->flags & MF_CHECKED;
    it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

// Returns the old MF_GRAYED/MF_DISABLED bits, or -1 for no entry. Both bits are replaced from
// `flags`, so MF_ENABLED (zero) clears both.
int Desktop::EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuItemInfo* it = FindItem(menu, item, flags);
    if (!it)
        return -1;
    int previous = static_cast<int>(it->flags & (MF_GRAYED | MF_DISABLED));
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

// For a sub-menu entry the sub-menu's entry count goes above the low byte, and the low byte holds
// the flags with MF_POPUP. Example: a sub-menu of three entries with no other flags gives (3 << 8)
// | MF_POPUP = 0x310. A plain entry gives its stored flags.
UINT Desktop::GetMenuState(HMENU menu, UINT item, UINT flags) const
{
    const MenuItemInfo* it = FindItem(menu, item, flags);
    if (!it)
        return NotFound;
    if (it->popup) {
        const Menu* sub = FindMenu(it->popup);
        UINT count = sub ? static_cast<UINT>(sub->items.size()) : 0;
        return (count << 8) | ((it->flags | MF_POPUP) & 0xFF);
    }
    return it->flags & ItemStateBits;
}

// maxCount counts a terminator, as the Win32 call does, so at most maxCount - 1 characters come
// back: 1 gives an empty string, and 0 or less gives nothing. The text keeps its "&" markers and
// tab accelerator.
std::string Desktop::GetMenuString(HMENU menu, UINT item, UINT flags, int maxCount) const
{
    const MenuItemInfo* it = FindItem(menu, item, flags);
    if (!it || maxCount <= 0)
        return {};
    return it->text.substr(0, static_cast<size_t>(maxCount - 1));
}

int Desktop::GetMenuItemCount(HMENU menu) const
{
    const Menu* m = FindMenu(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

// Entries that open a sub-menu give NotFound, just as out-of-range positions do. Separators give
// 0.
UINT Desktop::GetMenuItemID(HMENU menu, int position) const
{
    const Menu* m = FindMenu(menu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size())
        return NotFound;
    const MenuItemInfo& it = m->items[static_cast<size_t>(position)];
    if (it.popup)
        return NotFound;
    if (it.flags & MF_SEPARATOR)
        return 0;
    return static_cast<UINT>(it.id);
}

// Returns 0 for a plain entry as well as for a bad menu or position.
HMENU Desktop::GetSubMenu(HMENU menu, int position) const
{
    const Menu* m = FindMenu(menu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size())
        return 0;
    return m->items[static_cast<size_t>(position)].popup;
}

// Child windows can't have a menu, and menu 0 takes the bar away. The frame-changed SetWindowPos
// has the window's non-client layout recomputed, which MenuBarItemRects reads through
// NonClientInsets.
bool Desktop::SetMenu(HWND hwnd, HMENU menu)
{
    Window* w = Find(hwnd);
    if (!w || (w->m_style & WS_CHILD) || (menu && !IsMenu(menu)))
        return false;
    w->m_menu = menu;
    return SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

HMENU Desktop::GetMenu(HWND hwnd) const
{
    Window* w = Find(hwnd);
    return w && !(w->m_style & WS_CHILD) ? w->m_menu : 0;
}

// Draws nothing now. It marks the non-client area dirty and a paint pending, so the bar shows
// current state at the next paint.
bool Desktop::DrawMenuBar(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        return false;
    w->m_ncDirty = true;
    m_paintPending = true;
    return true;
}

// Restore, Move and Close are always added. Size, Minimize and Maximize are added only when the
// window's style has the matching frame or box, judged when the menu is built.
void Desktop::FillSystemMenu(HMENU menu, const Window& w)
{
    AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
    if (w.m_style & WS_THICKFRAME)
        AppendMenu(menu, MF_STRING, SC_SIZE, "&Size");
    if (w.m_style & WS_MINIMIZEBOX)
        AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    if (w.m_style & WS_MAXIMIZEBOX)
        AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenu(menu, MF_SEPARATOR, 0, "");
    AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
}

// Each window's system menu is built on first request from its style at that moment. `revert`
// destroys that copy and returns 0, and the next call builds a fresh one. The handle returned
// belongs to the window.
HMENU Desktop::GetSystemMenu(HWND hwnd, bool revert)
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    if (revert) {
        if (w->m_sysMenu)
            DestroyMenu(w->m_sysMenu);
        w->m_sysMenu = 0;
        return 0;
    }
    if (!w->m_sysMenu) {
        w->m_sysMenu = CreatePopupMenu();
        FillSystemMenu(w->m_sysMenu, *w);
    }
    return w->m_sysMenu;
}

// A normal window greys Restore. A minimised one greys Move, Size and Minimize. A maximised one
// greys Move, Size and Maximize. Entries the menu lacks, such as SC_SIZE without a thick frame,
// make EnableMenuItem fail quietly.
void Desktop::UpdateSystemMenuStates(HWND hwnd, HMENU menu)
{
    bool iconic = IsIconic(hwnd);
    bool zoomed = IsZoomed(hwnd);
    bool normal = !iconic && !zoomed;
    EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | (normal ? MF_GRAYED : MF_ENABLED));
    EnableMenuItem(menu, SC_MOVE, MF_BYCOMMAND | (normal ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, SC_SIZE, MF_BYCOMMAND | (normal ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, SC_MINIMIZE, MF_BYCOMMAND | (iconic ? MF_GRAYED : MF_ENABLED));
    EnableMenuItem(menu, SC_MAXIMIZE, MF_BYCOMMAND | (zoomed ? MF_GRAYED : MF_ENABLED));
}

// ---- The menu bar ----

int Desktop::MenuBarHeight(const Window&) const { return GetSystemMetrics(SM_CYMENU); }

// Window-relative rectangles, left to right with no wrapping. The bar sits just above the client
// area, below a client edge's 2 pixels, which the insets include. Each entry is its stripped
// text's width plus 12. Example: left inset 4 and texts 20 and 30 wide give x 5–37 and 37–79.
// Bottoms stop one pixel short of the bar height.
std::vector<Rect> Desktop::MenuBarItemRects(const Window& w) const
{
    std::vector<Rect> rects;
    const Menu* m = FindMenu(w.m_menu);
    if (!m)
        return rects;
    Rect insets = NonClientInsets(w);
    int border = insets.left - ((w.m_exStyle & WS_EX_CLIENTEDGE) ? 2 : 0);
    int top = insets.top - MenuBarHeight(w) - ((w.m_exStyle & WS_EX_CLIENTEDGE) ? 2 : 0);
    int x = border + 1;
    gfx::FontSpec font;
    for (const MenuItemInfo& item : m->items) {
        int width = gfx::TextWidth(font, StripMnemonic(item.text)) + 12;
        rects.push_back({x, top, x + width, top + MenuBarHeight(w) - 1});
        x += width;
    }
    return rects;
}

// Only works for the window's own bar. `item` is a position, and the rectangle is moved to screen
// coordinates by the window's screen origin.
bool Desktop::GetMenuItemRect(HWND hwnd, HMENU menu, UINT item, Rect& rect) const
{
    const Window* w = Find(hwnd);
    if (!w || !menu || w->m_menu != menu)
        return false;
    std::vector<Rect> items = MenuBarItemRects(*w);
    if (item >= items.size())
        return false;
    Rect window = ScreenRectOf(*w);
    rect = items[item].Offset(window.left, window.top);
    return true;
}

// A disabled entry is drawn twice: first in the highlight colour one pixel down and right, then in
// grey over it. The entry the keyboard marked gets a highlight fill, and its highlight text colour
// wins over grey.
void Desktop::DrawMenuBarInto(gfx::Painter& painter, const Window& w, Rect bar)
{
    using namespace gfx;
    painter.FillRect(bar, SystemColor(COLOR_MENU));
    const Menu* m = FindMenu(w.m_menu);
    if (!m)
        return;
    std::vector<Rect> rects = MenuBarItemRects(w);
    painter.SetBkMode(BkMode::Transparent);
    painter.SetFont(FontSpec {});
    for (size_t i = 0; i < rects.size() && i < m->items.size(); ++i) {
        const MenuItemInfo& item = m->items[i];
        bool grey = item.flags & (MF_GRAYED | MF_DISABLED);
        Rect r = rects[i];
        if (grey) {
            painter.SetTextColor(SystemColor(COLOR_BTNHIGHLIGHT));
            Rect shadow = r.Offset(1, 1);
            painter.DrawText(shadow, item.text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        const DesktopExtras& keys = ExtrasOf(*this);
        bool marked = w.m_hwnd == keys.barWindow && static_cast<int>(i) == keys.barMarked;
        if (marked)
            painter.FillRect(r, SystemColor(COLOR_HIGHLIGHT));
        painter.SetTextColor(SystemColor(marked ? COLOR_HIGHLIGHTTEXT : grey ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
        painter.DrawText(r, item.text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

// ---- Pop-ups ----

namespace {

// Paint, PopupItemAt and both sizing passes use these heights and margin, so the drawn rows, the
// hit test and the window size agree only while they stay shared.
constexpr int PopupItemHeight = 18;
constexpr int PopupSeparatorHeight = 8;
constexpr int PopupTopMargin = 1;

int ItemHeight(const MenuItemInfo& item) { return (item.flags & MF_SEPARATOR) ? PopupSeparatorHeight : PopupItemHeight; }

// Disabled entries can still be lit by the mouse or arrows; CanBePicked below is what refuses
// them.
bool CanBeLit(const MenuItemInfo& item) { return !(item.flags & MF_SEPARATOR); }

bool CanBePicked(const MenuItemInfo& item) { return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)); }

// The character after the entry's "&", lower case; 0 for none.
char Mnemonic(const std::string& text)
{
    // "&&" stands for a literal ampersand and is skipped, and an "&" at the very end has no
    // letter. "Save &As" gives 'a'; "A&&B" gives 0.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
        ++i;
    }
    return 0;
}

} // namespace

// The window a pop-up menu shows in while it is open. It paints the level of the menu that
// shows and takes the mouse (it has the capture) and the keyboard: an entry lights under the
// mouse and is picked where a button is released over it, a press outside closes the menu, and
// the arrows, Enter, Escape and an entry's underlined letter work as in any menu.
class PopupMenuWindow : public Window {
public:
    static bool TrackMenuBar(Desktop& d, HWND hwnd, char letter);

protected:
    LRESULT WndProc(Message& msg) override
    {
        Desktop& d = Desk();
        switch (msg.message) {
        case WM_MOUSEACTIVATE:
            return 3; // no activation
        case WM_PAINT:
            Paint();
            return 0;
        case WM_MOUSEMOVE:
            // Lights the entry under the pointer. Over a separator or outside the entries
            // PopupItemAt returns -1, which unlights all.
            d.SetPopupHot(d.PopupItemAt(LParamToPoint(msg.lParam)));
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        // msg.pt is in screen coordinates, tested against the window rectangle; lParam is
        // client-relative, for the hit test.
        case WM_MBUTTONDOWN:
            // The capture brings presses anywhere on the screen here.
            if (!d.WindowRect(Handle()).Contains(msg.pt))
                d.DismissPopup();
            else
                d.SetPopupHot(d.PopupItemAt(LParamToPoint(msg.lParam)));
            return 0;
        // A release off any entry, or over a separator, does nothing, so the menu stays open.
        // Picking a disabled entry is refused in ActOnPopupItem.
        case WM_LBUTTONUP:
        case WM_RBUTTONUP: {
            // The release of the press that opened the menu comes here too, off its entries.
            int index = d.PopupItemAt(LParamToPoint(msg.lParam));
            if (index >= 0)
                d.ActOnPopupItem(index);
            return 0;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            OnKey(static_cast<UINT>(msg.wParam));
            return 0;
        case WM_CHAR:
        case WM_SYSCHAR:
            OnChar(static_cast<char>(msg.wParam));
            return 0;
        default:
            return DefWindowProc(msg);
        }
    }

private:
    // Escape and Left first go back one sub-menu level. At the top level, Left in a menu the bar's
    // keys opened sets popupSwitch to -1 so TrackMenuBar opens the previous bar menu. Escape
    // always closes. Left in a menu opened in any other way does nothing there.
    void OnKey(UINT vk)
    {
        Desktop& d = Desk();
        const auto& level = d.m_popupLevel;
        switch (vk) {
        case VK_ESCAPE:
        case VK_LEFT:
            if (d.ClosePopupLevel())
                break;
            if (vk == VK_LEFT && ExtrasOf(d).popupFromBar)
                ExtrasOf(d).popupSwitch = -1;
            if (vk == VK_ESCAPE || ExtrasOf(d).popupFromBar)
                d.DismissPopup();
            break;
        case VK_MENU:
        case VK_F10:
            d.DismissPopup();
            break;
        case VK_UP:
            d.MovePopupHot(-1);
            break;
        case VK_DOWN:
            d.MovePopupHot(1);
            break;
        case VK_RIGHT:
            // Right opens the lit entry's sub-menu; ActOnPopupItem refuses a disabled one.
            // Otherwise, in a bar-opened menu, it closes this menu and asks for the next one on
            // the bar.
            if (level.hot >= 0 && level.items[static_cast<size_t>(level.hot)].popup) {
                d.ActOnPopupItem(level.hot);
            } else if (ExtrasOf(d).popupFromBar) {
                ExtrasOf(d).popupSwitch = 1;
                d.DismissPopup();
            }
            break;
        case VK_RETURN:
            if (level.hot >= 0)
                d.ActOnPopupItem(level.hot);
            break;
        default:
            break;
        }
    }

    // Control characters, such as those of Enter and Escape, are left to OnKey. The first entry
    // whose underlined letter matches, in either case, is lit and acted on. A disabled match is
    // lit but not picked. No match does nothing.
    void OnChar(char c)
    {
        if (static_cast<unsigned char>(c) < ' ')
            return;
        Desktop& d = Desk();
        char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto& items = d.m_popupLevel.items;
        for (size_t i = 0; i < items.size(); ++i)
            if (CanBeLit(items[i]) && Mnemonic(items[i].text) == wanted) {
                d.SetPopupHot(static_cast<int>(i));
                d.ActOnPopupItem(static_cast<int>(i));
                return;
            }
    }

    // Walks the rows exactly as PopupItemAt does. A separator is two one-pixel lines at y+3 and
    // y+4 in an 8-pixel row. An entry shows a check block at x 6, text from x 18, the accelerator
    // after its tab right-aligned 12 pixels from the edge, and a block for a sub-menu. Grey ink
    // wins over lit here, unlike on the bar.
    void Paint()
    {
        using namespace gfx;
        const auto& level = Desk().m_popupLevel;
        PaintContext pc(*this);
        gfx::Painter& p = pc.Painter();
        Rect bounds = pc.Dc().Bounds();
        p.FillRect(bounds, SystemColor(COLOR_MENU));
        p.SetBkMode(BkMode::Transparent);
        int y = PopupTopMargin;
        for (size_t i = 0; i < level.items.size(); ++i) {
            const MenuItemInfo& item = level.items[i];
            if (item.flags & MF_SEPARATOR) {
                p.FillRect({1, y + 3, bounds.right - 1, y + 4}, SystemColor(COLOR_BTNSHADOW));
                p.FillRect({1, y + 4, bounds.right - 1, y + 5}, SystemColor(COLOR_BTNHIGHLIGHT));
                y += PopupSeparatorHeight;
                continue;
            }
            bool grey = item.flags & (MF_GRAYED | MF_DISABLED);
            bool lit = static_cast<int>(i) == level.hot;
            if (lit)
                p.FillRect({0, y, bounds.right, y + PopupItemHeight}, SystemColor(COLOR_HIGHLIGHT));
            Color ink = SystemColor(grey ? COLOR_GRAYTEXT : lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
            p.SetTextColor(ink);
            if (item.flags & MF_CHECKED)
                p.FillRect(Rect::FromSize(6, y + 7, 5, 4), ink);
            std::string text = item.text;
            std::string accel;
            if (size_t tab = text.find('\t'); tab != std::string::npos) {
                accel = text.substr(tab + 1);
                text = text.substr(0, tab);
            }
            Rect r {18, y, bounds.right - 12, y + PopupItemHeight};
            p.DrawText(r, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            if (!accel.empty())
                p.DrawText(r, accel, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
            if (item.popup)
                p.FillRect(Rect::FromSize(bounds.right - 9, y + 6, 3, 6), ink);
            y += PopupItemHeight;
        }
    }
};

// Factory for the "#32768" class's window, which TrackPopupInternal creates.
std::unique_ptr<Window> MakePopupMenuWindow() { return std::make_unique<PopupMenuWindow>(); }

// The hidden window that has the keyboard while a menu bar is marked (F10, Alt alone): Left and
// Right move the mark, Enter, Up and Down open the marked menu, an underlined letter opens its
// menu, Escape, Alt and F10 leave the bar.
class MenuBarKeysWindow : public Window {
protected:
    // Left and Right wrap around the bar: with four entries, Left from 0 gives ((0 - 1) % 4 + 4) %
    // 4 = 3. Enter, Up and Down choose the marked entry. Escape, Alt and F10 choose -1. Either
    // choice ends the modal loop in TrackMenuBar.
    LRESULT WndProc(Message& msg) override
    {
        Desktop& d = Desk();
        DesktopExtras& keys = ExtrasOf(d);
        switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            switch (msg.wParam) {
            case VK_LEFT:
            case VK_RIGHT: {
                int count = d.GetMenuItemCount(d.GetMenu(keys.barWindow));
                if (count > 0) {
                    keys.barMarked = ((keys.barMarked + (msg.wParam == VK_LEFT ? -1 : 1)) % count + count) % count;
                    d.DrawMenuBar(keys.barWindow);
                }
                break;
            }
            case VK_RETURN:
            case VK_UP:
            case VK_DOWN:
                keys.barChoice = keys.barMarked;
                break;
            case VK_ESCAPE:
            case VK_MENU:
            case VK_F10:
                keys.barChoice = -1;
                break;
            default:
                break;
            }
            return 0;
        case WM_CHAR:
        case WM_SYSCHAR: {
            int index = BarEntryWithLetter(d, static_cast<char>(msg.wParam));
            // A letter with no entry beeps and leaves the mark and the loop as they are.
            if (index >= 0)
                keys.barChoice = index;
            else
                d.MessageBeep(0);
            return 0;
        }
        default:
            return DefWindowProc(msg);
        }
    }

public:
    // Reads the bar of barWindow, so that must be set before the call. The first entry whose
    // underlined letter matches, in either case, wins; -1 for none.
    static int BarEntryWithLetter(Desktop& d, char letter)
    {
        HMENU bar = d.GetMenu(ExtrasOf(d).barWindow);
        char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        for (int i = 0; i < d.GetMenuItemCount(bar); ++i)
            if (Mnemonic(d.GetMenuString(bar, static_cast<UINT>(i), MF_BYPOSITION)) == wanted)
                return i;
        return -1;
    }
};

// Works on hwnd's top-level window. While a pop-up is open or a bar is already being tracked it
// does nothing and returns true. It returns false only for Alt+Space without a system menu, or a
// letter that no bar entry underlines. Letter 0 on a window without a bar returns true.
bool PopupMenuWindow::TrackMenuBar(Desktop& d, HWND hwnd, char letter)
{
    DesktopExtras& keys = ExtrasOf(d);
    Window* w = d.Find(d.GetTopLevel(hwnd));
    if (!w || d.m_lastPopup.open || keys.barWindow)
        return true;
    hwnd = w->Handle();
    // The system menu opens near the window's top-left corner as a system menu, so its pick is
    // posted as WM_SYSCOMMAND. popupFromBar lights its first entry and lets Left close it. Left
    // and Right can't move on from it, since no bar loop follows.
    if (letter == ' ') {
        if (!(w->Style() & WS_SYSMENU))
            return false;
        Rect wr = d.ScreenRectOf(*w);
        HMENU sys = d.GetSystemMenu(hwnd, false);
        d.UpdateSystemMenuStates(hwnd, sys);
        keys.popupFromBar = true;
        d.TrackPopupInternal(sys, 0, wr.left + 4, wr.top + 22, hwnd, 0, true);
        keys.popupFromBar = false;
        return true;
    }
    HMENU bar = d.GetMenu(hwnd);
    int count = d.GetMenuItemCount(bar);
    // With no bar, the keyboard's F10 or Alt counts as handled, but a letter does not.
    if (!bar || count <= 0)
        return letter == 0;
    // Set before BarEntryWithLetter, which reads the bar through it. Every path out of the
    // function clears it again.
    keys.barWindow = hwnd;
    int index = 0;
    if (letter != 0) {
        index = MenuBarKeysWindow::BarEntryWithLetter(d, letter);
        if (index < 0) {
            keys.barWindow = 0;
            return false;
        }
    } else {
        // The bar is marked: a hidden window of the owner's thread takes the keys until one
        // opens a menu or leaves.
        if (!d.GetClassInfo("#32768Bar"))
            d.RegisterClass(WindowClass {"#32768Bar", 0, std::nullopt, [] { return std::make_unique<MenuBarKeysWindow>(); }});
        keys.barMarked = 0;
        keys.barChoice.reset();
        d.DrawMenuBar(hwnd);
        {
            Desktop::ThreadScope scope(d, w->Thread());
            keys.barKeysWindow = d.CreateWindowEx(WS_EX_TOOLWINDOW, "#32768Bar", "", WS_POPUP, 0, 0, 0, 0, 0, 0);
        }
        // Runs the owner thread's messages until a key chooses an entry or leaves, or the window
        // goes away; a vanished window counts as leaving.
        d.RunModalLoop(w->Thread(), [&] { return keys.barChoice.has_value() || !d.IsWindow(hwnd); });
        if (keys.barKeysWindow)
            d.DestroyWindow(keys.barKeysWindow);
        keys.barKeysWindow = 0;
        index = d.IsWindow(hwnd) ? keys.barChoice.value_or(-1) : -1;
        keys.barChoice.reset();
    }
    // The menus of the bar, one after another as Left and Right in them go on to the next.
    while (index >= 0 && d.IsWindow(hwnd)) {
        keys.barMarked = index;
        d.DrawMenuBar(hwnd);
        // Each bar menu opened, including one reached by Left or Right, sends its own WM_INITMENU
        // first.
        d.SendMessage(hwnd, WM_INITMENU, bar);
        HMENU sub = d.GetSubMenu(bar, index);
        std::vector<Rect> items = d.MenuBarItemRects(*w);
        // A bar entry without a sub-menu is a command on the bar itself. It posts WM_COMMAND only
        // when enabled, and GetMenuItemID's NotFound for sub-menu entries keeps the no-rectangle
        // case from posting anything.
        if (!sub || static_cast<size_t>(index) >= items.size()) {
            UINT id = d.GetMenuItemID(bar, index);
            if (id != 0xFFFFFFFFu && !(d.GetMenuState(bar, static_cast<UINT>(index), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)))
                d.PostMessage(hwnd, WM_COMMAND, id, 0);
            break;
        }
        Rect wr = d.ScreenRectOf(*w);
        keys.popupFromBar = true;
        keys.popupSwitch = 0;
        // The pop-up opens under the entry: the window's screen origin plus the entry's left and
        // bottom. `index` goes into WM_INITMENUPOPUP as the entry's position.
        d.TrackPopupInternal(sub, 0, wr.left + items[static_cast<size_t>(index)].left, wr.top + items[static_cast<size_t>(index)].bottom, hwnd, index, false);
        keys.popupFromBar = false;
        // popupSwitch stays 0 unless Left or Right at the menu's top level asked to move on, so a
        // pick, Escape, Alt or an outside click ends the loop. `w` is fetched again because the
        // window may have been recreated or destroyed during the menu.
        if (keys.popupSwitch == 0 || !d.IsWindow(hwnd) || (w = d.Find(hwnd)) == nullptr)
            break;
        count = d.GetMenuItemCount(bar);
        if (count <= 0)
            break;
        // Wraps like the keys window: with three entries, index 2 and switch +1 give 0.
        index = ((index + keys.popupSwitch) % count + count) % count;
    }
    // Unmarks the bar and redraws it, so the next Alt or F10 starts fresh.
    keys.popupSwitch = 0;
    keys.barWindow = 0;
    keys.barMarked = -1;
    if (d.IsWindow(hwnd))
        d.DrawMenuBar(hwnd);
    return true;
}

bool TrackMenuBar(Desktop& desktop, HWND hwnd, char letter) { return PopupMenuWindow::TrackMenuBar(desktop, hwnd, letter); }

UINT Desktop::TrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner)
{
    return TrackPopupInternal(menu, flags, x, y, owner, 0, false);
}

// Resizes the pop-up to the level now showing, keeping its top-left corner but pulling it back on
// screen. Width is at least 60, else the widest stripped text plus 50. Height is both margins,
// both dialog frames and every row. Example: two entries and a separator add 18 + 18 + 8.
void Desktop::FitPopupWindow()
{
    int width = 60;
    int height = 2 * PopupTopMargin + 2 * GetSystemMetrics(SM_CXDLGFRAME);
    gfx::FontSpec font;
    for (const MenuItemInfo& item : m_popupLevel.items) {
        height += ItemHeight(item);
        width = std::max(width, gfx::TextWidth(font, StripMnemonic(item.text)) + 50);
    }
    Window* w = Find(m_popupWindow);
    if (!w)
        return;
    Rect r = w->m_rect;
    int left = std::clamp(r.left, 0, std::max(0, ScreenWidth - width));
    int top = std::clamp(r.top, 0, std::max(0, ScreenHeight - height));
    SetWindowPos(m_popupWindow, 0, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(m_popupWindow, nullptr, true);
}

// `client` is client-relative. Points left or right of the client area, over a separator or below
// the last row give -1. Example: with margin 1 the first 18-pixel row spans y 1–18, so y 20 lands
// in the second row, index 1, unless that row is a separator.
int Desktop::PopupItemAt(Point client) const
{
    const Window* w = Find(m_popupWindow);
    if (!w)
        return -1;
    Rect inside = ClientRectInWindow(*w);
    if (client.x < 0 || client.x >= inside.Width())
        return -1;
    int y = PopupTopMargin;
    for (size_t i = 0; i < m_popupLevel.items.size(); ++i) {
        const MenuItemInfo& item = m_popupLevel.items[i];
        int height = ItemHeight(item);
        if (client.y >= y && client.y < y + height)
            return CanBeLit(item) ? static_cast<int>(i) : -1;
        y += height;
    }
    return -1;
}

// Repaints only when the lit entry changes; -1 unlights all.
void Desktop::SetPopupHot(int index)
{
    if (index == m_popupLevel.hot)
        return;
    m_popupLevel.hot = index;
    InvalidateRect(m_popupWindow, nullptr, true);
}

// With nothing lit, Down starts from -1 and Up from count, so they reach the first or last entry.
// Steps wrap and skip separators, giving up after count tries, so a menu of only separators stays
// unlit. Example: [A, separator, B] with A lit and step +1 skips to B (index 2).
void Desktop::MovePopupHot(int step)
{
    const std::vector<MenuItemInfo>& items = m_popupLevel.items;
    int count = static_cast<int>(items.size());
    if (count == 0)
        return;
    int index = m_popupLevel.hot < 0 ? (step > 0 ? -1 : count) : m_popupLevel.hot;
    for (int tries = 0; tries < count; ++tries) {
        index = ((index + step) % count + count) % count;
        if (CanBeLit(items[static_cast<size_t>(index)])) {
            SetPopupHot(index);
            return;
        }
    }
}

// Does nothing once the pop-up has closed, and nothing for a disabled entry or separator. A
// sub-menu entry opens its level in place. Otherwise the answer becomes the texts from the top
// level down to this entry. The modal loop in TrackPopupInternal stops on it, and ResolveMenuPath
// matches those texts again to find the command.
void Desktop::ActOnPopupItem(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_popupLevel.items.size() || !m_lastPopup.open)
        return;
    const MenuItemInfo& item = m_popupLevel.items[static_cast<size_t>(index)];
    if (!CanBePicked(item))
        return;
    if (item.popup) {
        OpenPopupLevel(index);
        return;
    }
    std::vector<std::string> path = m_popupLevel.path;
    path.push_back(item.text);
    m_popupAnswer = std::move(path);
}

// A sub-menu opens in the pop-up's place; Escape or Left goes back to the level above.
void Desktop::OpenPopupLevel(int index)
{
    // Copied because m_popupLevel is moved away below, and the reference would go with it.
    MenuItemInfo item = m_popupLevel.items[static_cast<size_t>(index)];
    // Sent before the sub-menu's entries are read, so the owner can fill or change them. If it
    // destroys the sub-menu, or the pop-up window is gone, no level opens.
    SendMessage(m_lastPopup.owner, WM_INITMENUPOPUP, item.popup, MAKELPARAM(index, m_popupSystemMenu ? 1 : 0));
    const Menu* sub = FindMenu(item.popup);
    if (!sub || !IsWindow(m_popupWindow))
        return;
    PopupLevel next;
    next.path = m_popupLevel.path;
    next.path.push_back(item.text);
    next.menu = item.popup;
    next.items = sub->items;
    m_popupParents.push_back(std::move(m_popupLevel));
    m_popupLevel = std::move(next);
    // What `print popup` shows follows the menu a person sees.
    m_lastPopup.menu = item.popup;
    m_lastPopup.items = m_popupLevel.items;
    FitPopupWindow();
}

// Returns false at the top level, leaving callers such as OnKey to decide whether to close the
// whole pop-up.
bool Desktop::ClosePopupLevel()
{
    if (m_popupParents.empty())
        return false;
    m_popupLevel = std::move(m_popupParents.back());
    m_popupParents.pop_back();
    m_lastPopup.menu = m_popupLevel.menu;
    m_lastPopup.items = m_popupLevel.items;
    FitPopupWindow();
    return true;
}

// Only one pop-up runs at a time: a second call while one is open fails with
// ERROR_INVALID_MENU_HANDLE. The owner gets WM_ENTERMENULOOP and WM_INITMENUPOPUP before the
// entries are copied, so its changes show, and the call returns 0 if the owner destroyed the menu
// or itself in answer.
UINT Desktop::TrackPopupInternal(HMENU menu, UINT flags, int x, int y, HWND owner, int index, bool systemMenu)
{
    Window* ow = Find(owner);
    if (!IsMenu(menu) || !ow || m_lastPopup.open) {
        SetLastError(!ow ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_MENU_HANDLE);
        return 0;
    }
    ThreadId ownerThread = ow->m_thread;
    SendMessage(owner, WM_ENTERMENULOOP, systemMenu ? 0 : 1);
    SendMessage(owner, WM_INITMENUPOPUP, menu, MAKELPARAM(index, systemMenu ? 1 : 0));
    if (!IsMenu(menu) || !IsWindow(owner))
        return 0;
    // The pop-up works on copies of the entries, so edits to the menu while it runs don't show
    // until a level is opened again.
    m_lastPopup = PopupRecord {menu, owner, {x, y}, true, FindMenu(menu)->items};
    m_popupAnswer.reset();
    m_popupDismissed = false;
    m_popupLevel = PopupLevel {{}, menu, m_lastPopup.items, -1};
    m_popupParents.clear();
    m_popupSystemMenu = systemMenu;
    // A menu opened from the keyboard lights its first entry.
    if (ExtrasOf(*this).popupFromBar)
        for (size_t i = 0; i < m_popupLevel.items.size() && m_popupLevel.hot < 0; ++i)
            if (CanBeLit(m_popupLevel.items[i]))
                m_popupLevel.hot = static_cast<int>(i);

    // Sized as FitPopupWindow does. TPM_RIGHTALIGN makes x the right edge, TPM_CENTERALIGN the
    // middle, and TPM_BOTTOMALIGN makes y the bottom. Clamping keeps it on screen: a 100-wide menu
    // at x = ScreenWidth - 20 moves to ScreenWidth - 100.
    int width = 60;
    int height = 2 * PopupTopMargin + 2 * GetSystemMetrics(SM_CXDLGFRAME);
    gfx::FontSpec font;
    for (const MenuItemInfo& item : m_lastPopup.items) {
        height += ItemHeight(item);
        width = std::max(width, gfx::TextWidth(font, StripMnemonic(item.text)) + 50);
    }
    int left = (flags & TPM_RIGHTALIGN) ? x - width : (flags & TPM_CENTERALIGN) ? x - width / 2 : x;
    int top = (flags & TPM_BOTTOMALIGN) ? y - height : y;
    left = std::clamp(left, 0, std::max(0, ScreenWidth - width));
    top = std::clamp(top, 0, std::max(0, ScreenHeight - height));
    HWND popupWindow = 0;
    {
        // Created in the owner's thread, shown without activation, and given the capture so
        // presses anywhere reach its WndProc and an outside press can close it.
        ThreadScope scope(*this, ownerThread);
        popupWindow = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "#32768", "", WS_POPUP | WS_DLGFRAME, left, top, width, height, 0, 0);
        if (popupWindow) {
            ShowWindow(popupWindow, SW_SHOWNA);
            SetCapture(popupWindow);
        }
    }
    m_popupWindow = popupWindow;
    // Ends on a pick or scripted answer, a dismissal, or the owner's destruction.
    ModalResult result = RunModalLoop(ownerThread, [&] { return m_popupAnswer.has_value() || m_popupDismissed || !IsWindow(owner); });
    if (popupWindow && m_capture == popupWindow)
        ReleaseCapture();
    if (popupWindow)
        DestroyWindow(popupWindow);
    // The pop-up's state is cleared before resolving and before WM_EXITMENULOOP, so anything the
    // owner does on those messages sees no pop-up open.
    m_popupWindow = 0;
    m_popupParents.clear();
    m_popupLevel = {};
    m_lastPopup.open = false;
    UINT command = 0;
    // A command is looked up only when the loop ended normally with an answer and the owner still
    // exists. A failed lookup leaves command 0.
    if (result == ModalResult::Done && m_popupAnswer && IsWindow(owner))
        ResolveMenuPath(menu, owner, *m_popupAnswer, systemMenu, command);
    m_popupAnswer.reset();
    m_popupDismissed = false;
    if (IsWindow(owner))
        SendMessage(owner, WM_EXITMENULOOP, systemMenu ? 0 : 1);
    // The pick is posted unless the caller wants it returned or asked for no notification. A
    // system menu's pick goes as WM_SYSCOMMAND.
    if (command && !(flags & TPM_RETURNCMD) && !(flags & TPM_NONOTIFY) && IsWindow(owner))
        PostMessage(owner, systemMenu ? WM_SYSCOMMAND : WM_COMMAND, command, 0);
    // TPM_RETURNCMD returns the command id, 0 for none; otherwise 1 for a pick and 0 for none.
    if (flags & TPM_RETURNCMD)
        return command;
    return command != 0 ? 1 : 0;
}

// Matches each path element against one level, ignoring "&" markers, the accelerator and case, or
// taking an exact match; the first match wins and separators are skipped. Example: "save as"
// matches "Save &As\tCtrl+S". Disabled entries fail. Every element but the last must open a
// sub-menu and the last must be a command. An empty path fails with command 0.
bool Desktop::ResolveMenuPath(HMENU menu, HWND owner, const std::vector<std::string>& path, bool systemMenu, UINT& command)
{
    command = 0;
    HMENU current = menu;
    for (size_t level = 0; level < path.size(); ++level) {
        const Menu* m = FindMenu(current);
        if (!m)
            return false;
        std::string wanted = StripMnemonic(path[level]);
        int found = -1;
        for (size_t i = 0; i < m->items.size(); ++i) {
            const MenuItemInfo& item = m->items[i];
            if (item.flags & MF_SEPARATOR)
                continue;
            if (EqualsNoCase(StripMnemonic(item.text), wanted) || item.text == path[level]) {
                found = static_cast<int>(i);
                break;
            }
        }
        if (found < 0) {
            Diagnose("menu entry \"" + path[level] + "\" not found");
            return false;
        }
        MenuItemInfo item = m->items[static_cast<size_t>(found)];
        if (item.flags & (MF_GRAYED | MF_DISABLED)) {
            Diagnose("menu entry \"" + path[level] + "\" is disabled");
            return false;
        }
        bool last = level + 1 == path.size();
        if (item.popup) {
            if (last) {
                Diagnose("menu entry \"" + path[level] + "\" opens a sub-menu; pick an entry in it");
                return false;
            }
            // The owner hears of each sub-menu on the way down, as when a person opens it, and may
            // fill it before its entries are searched.
            SendMessage(owner, WM_INITMENUPOPUP, item.popup, MAKELPARAM(found, systemMenu ? 1 : 0));
            if (!IsWindow(owner))
                return false;
            // Recorded as closed (open false) so what was last reached can be shown, keeping the
            // pop-up's position.
            m_lastPopup = PopupRecord {item.popup, owner, m_lastPopup.at, false, FindMenu(item.popup) ? FindMenu(item.popup)->items : std::vector<MenuItemInfo> {}};
            current = item.popup;
            continue;
        }
        if (!last) {
            Diagnose("menu entry \"" + path[level] + "\" has no sub-menu");
            return false;
        }
        command = static_cast<UINT>(item.id);
        return true;
    }
    return false;
}

// The path's first element names the bar entry, e.g. {"File", "Open"}. An empty path is reported
// as no menu bar. The owner gets the menu-loop messages around the lookup even when it fails, and
// WM_COMMAND is posted only on success.
void Desktop::PickFromMenuBar(HWND hwnd, const std::vector<std::string>& path)
{
    HMENU bar = GetMenu(hwnd);
    if (!bar || path.empty()) {
        Diagnose("scripted menu pick: the window has no menu bar");
        return;
    }
    SendMessage(hwnd, WM_ENTERMENULOOP, 0);
    SendMessage(hwnd, WM_INITMENU, bar);
    UINT command = 0;
    bool ok = ResolveMenuPath(bar, hwnd, path, false, command);
    if (IsWindow(hwnd))
        SendMessage(hwnd, WM_EXITMENULOOP, 0);
    if (ok && IsWindow(hwnd))
        PostMessage(hwnd, WM_COMMAND, command, 0);
}

// GetSystemMenu builds the menu if needed, so only an unknown window fails here. States are
// updated first so a scripted pick of a greyed entry fails as a person's would. The pop-up message
// carries the system-menu flag 1.
void Desktop::PickFromSystemMenu(HWND hwnd, const std::vector<std::string>& path)
{
    HMENU sys = GetSystemMenu(hwnd, false);
    if (!sys) {
        Diagnose("scripted system-menu pick: no such window");
        return;
    }
    UpdateSystemMenuStates(hwnd, sys);
    SendMessage(hwnd, WM_ENTERMENULOOP, 0);
    SendMessage(hwnd, WM_INITMENU, sys);
    SendMessage(hwnd, WM_INITMENUPOPUP, sys, MAKELPARAM(0, 1));
    UINT command = 0;
    bool ok = ResolveMenuPath(sys, hwnd, path, true, command);
    if (IsWindow(hwnd))
        SendMessage(hwnd, WM_EXITMENULOOP, 0);
    if (ok && IsWindow(hwnd))
        PostMessage(hwnd, WM_SYSCOMMAND, command, 0);
}

// Only sets the answer; the open pop-up's modal loop acts on it when it next checks its condition.
void Desktop::AnswerPopup(std::vector<std::string> path)
{
    if (!m_lastPopup.open) {
        Diagnose("scripted menu pick with no pop-up open");
        return;
    }
    // The path goes on from the level that shows, where a sub-menu was opened in its place.
    std::vector<std::string> full = m_popupLevel.path;
    full.insert(full.end(), path.begin(), path.end());
    m_popupAnswer = std::move(full);
}

// Only raises the flag that ends TrackPopupInternal's modal loop; the window closes and state
// clears there. With no pop-up open it does nothing.
void Desktop::DismissPopup()
{
    if (m_lastPopup.open)
        m_popupDismissed = true;
}

// Like DismissPopup, but reports whether a pop-up was open to end.
bool Desktop::EndMenu()
{
    if (!m_lastPopup.open)
        return false;
    m_popupDismissed = true;
    return true;
}

} // namespace win
