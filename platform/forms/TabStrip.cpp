// The tab control: tab layout in rows, switching by mouse and keys, painting.
#include "platform/forms/TabStrip.h"

#include "platform/forms/FormFile.h"
#include "platform/forms/Look.h"
#include "platform/win/Desktop.h"

#include <algorithm>

namespace forms {

using namespace win;

// The count never drops below 1. Growing appends enabled tabs captioned by their index: going from
// 3 to 5 adds "Tab 3" and "Tab 4". Shrinking truncates both lists. The current tab is pulled back
// into range without raising Click and without touching PreviousTab.
void TabStrip::SetTabs(int count)
{
    count = std::max(1, count);
    while (static_cast<int>(m_captions.size()) < count) {
        m_captions.push_back("Tab " + std::to_string(m_captions.size()));
        m_enabled.push_back(true);
    }
    m_captions.resize(static_cast<size_t>(count));
    m_enabled.resize(static_cast<size_t>(count));
    m_tab = std::min(m_tab, count - 1);
    Invalidate();
}

// Out-of-range indexes and the tab already shown are ignored. Otherwise the old tab becomes
// PreviousTab, and Click is raised after the repaint request.
void TabStrip::SetTab(int tab)
{
    if (tab < 0 || tab >= Tabs() || tab == m_tab)
        return;
    m_previousTab = m_tab;
    m_tab = tab;
    Invalidate();
    FireClick();
}

std::string TabStrip::TabCaption(int tab) const
{
    return tab >= 0 && tab < Tabs() ? m_captions[static_cast<size_t>(tab)] : std::string();
}

void TabStrip::SetTabCaption(int tab, std::string caption)
{
    if (tab >= 0 && tab < Tabs()) {
        m_captions[static_cast<size_t>(tab)] = std::move(caption);
        Invalidate();
    }
}

bool TabStrip::TabEnabled(int tab) const { return tab >= 0 && tab < Tabs() && m_enabled[static_cast<size_t>(tab)]; }

void TabStrip::SetTabEnabled(int tab, bool enabled)
{
    if (tab >= 0 && tab < Tabs()) {
        m_enabled[static_cast<size_t>(tab)] = enabled;
        Invalidate();
    }
}

// Font height plus 8 pixels of padding.
int TabStrip::TabHeight() const { return gfx::GetTextMetrics(m_font).height + 8; }
// Ceiling division: 7 tabs at 3 per row give 3 rows.
int TabStrip::Rows() const { return (Tabs() + m_tabsPerRow - 1) / m_tabsPerRow; }

gfx::Rect TabStrip::TabRect(int tab) const
{
    gfx::Size s = ClientSize();
    int perRow = std::min(m_tabsPerRow, Tabs());
    // Tabs share the client width less 2 pixels each side, so a row with fewer tabs than
    // TabsPerRow widens them. A width of 304 with 3 per row gives 100 pixels each.
    int width = std::max(1, (s.width - 4) / std::max(1, perRow));
    int rows = Rows();
    int row = tab / m_tabsPerRow;
    int column = tab % m_tabsPerRow;
    // The row holding the current tab is drawn next to the page, as the system moves it.
    int currentRow = m_tab / m_tabsPerRow;
    // The current tab's row is shown last, next to the page, and the rows after it shift up one.
    // With 3 rows and the current tab in row 0, row 0 shows at 2, row 1 at 0 and row 2 at 1.
    int shownRow = row == currentRow ? rows - 1 : (row < currentRow ? row : row - 1);
    if (rows == 1)
        shownRow = 0;
    int top = 2 + shownRow * TabHeight();
    int left = 2 + column * width + (rows - 1 - shownRow) * 0;
    return gfx::Rect::FromSize(left, top, width, TabHeight());
}

bool TabStrip::ApplyProperty(const Property& p)
{
    const std::string& n = p.Name();
    auto number = [&] { return static_cast<int>(p.Number().value_or(0)); };
    // Captions come as TabCaption(3) or Tab(3).Caption lines; other per-tab lines are the
    // designer's own record of which controls lie on which tab.
    auto indexIn = [&](std::string_view prefix) -> int {
        // Returns the number between the prefix and the first ')'. It returns -1 if the name is no
        // longer than the prefix, doesn't start with it, has no ')', or the text doesn't parse.
        // With prefix "Tab(", "Tab(2).Caption" gives 2.
        if (n.size() <= prefix.size() || !NamesEqual(std::string_view(n).substr(0, prefix.size()), prefix))
            return -1;
        size_t close = n.find(')', prefix.size());
        if (close == std::string::npos)
            return -1;
        // stoi throws on text with no leading number; the catch turns that into -1.
        try {
            return std::stoi(n.substr(prefix.size(), close - prefix.size()));
        } catch (...) {
            return -1;
        }
    };
    if (NamesEqual(n, "Tabs")) {
        SetTabs(number());
    } else if (NamesEqual(n, "TabsPerRow")) {
        m_tabsPerRow = std::max(1, number());
    } else if (NamesEqual(n, "Tab")) {
        // Clamped to the current count, so a Tab line must come after Tabs to select a later tab.
        // Loading sets PreviousTab to match and raises no Click.
        m_tab = std::clamp(number(), 0, Tabs() - 1);
        m_previousTab = m_tab;
    } else if (int i = indexIn("TabCaption("); i >= 0) {
        // A caption index past the end grows the list to include it.
        if (i >= Tabs())
            SetTabs(i + 1);
        m_captions[static_cast<size_t>(i)] = p.String().value_or("");
    } else if (int j = indexIn("Tab("); j >= 0) {
        // Other Tab(n) lines are accepted but only the Caption line is stored.
        if (n.ends_with(".Caption") || n.ends_with(".caption")) {
            if (j >= Tabs())
                SetTabs(j + 1);
            m_captions[static_cast<size_t>(j)] = p.String().value_or("");
        }
    } else if (n.starts_with("_") || NamesEqual(n, "Style") || NamesEqual(n, "TabHeight") || NamesEqual(n, "WordWrap")
        || NamesEqual(n, "ShowFocusRect") || NamesEqual(n, "TabOrientation")) {
    } else {
        return Control::ApplyProperty(p);
    }
    return true;
}

void TabStrip::PaintControl(gfx::Painter& p, gfx::Rect r)
{
    p.FillRect(r, ContainerBackColor());
    // The page's raised edge starts 2 pixels above the bottom of the tab rows. Tabs are painted
    // after the page, so the current tab, grown by 2 pixels up and sideways and 1 down, covers the
    // edge beneath it.
    int pageTop = 2 + Rows() * TabHeight();
    gfx::Rect page {r.left, pageTop - 2, r.right, r.bottom};
    p.FillRect(page, ResolvedBackColor());
    p.DrawEdge(page, gfx::Edge::Raised);
    p.SetBkMode(gfx::BkMode::Transparent);
    bool enabled = IsEffectivelyEnabled();
    for (int t = 0; t < Tabs(); ++t) {
        gfx::Rect tab = TabRect(t);
        bool current = t == m_tab;
        if (current)
            tab = gfx::Rect {tab.left - 2, tab.top - 2, tab.right + 2, tab.bottom + 1};
        p.FillRect(tab, ResolvedBackColor());
        // Highlight runs down the left and across the top, with one corner pixel. Shadow and dark
        // shadow form the right side.
        p.FillRect({tab.left, tab.top + 2, tab.left + 1, tab.bottom}, look::Highlight());
        p.FillRect({tab.left + 2, tab.top, tab.right - 2, tab.top + 1}, look::Highlight());
        p.SetPixel({tab.left + 1, tab.top + 1}, look::Highlight());
        p.FillRect({tab.right - 2, tab.top + 2, tab.right - 1, tab.bottom}, look::Shadow());
        p.FillRect({tab.right - 1, tab.top + 2, tab.right, tab.bottom}, look::DarkShadow());
        p.SetPixel({tab.right - 2, tab.top + 1}, look::DarkShadow());
        gfx::Rect text = tab.Inflate(-3, -2);
        uint32_t flags = gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE;
        if (enabled && TabEnabled(t)) {
            p.SetTextColor(ResolvedForeColor());
            p.DrawText(text, m_captions[static_cast<size_t>(t)], flags);
        } else {
            look::GreyedText(p, text, m_captions[static_cast<size_t>(t)], flags);
        }
        // Only the current tab shows a focus rectangle, and only while the control has focus.
        if (current && HasFocus())
            p.FocusRect(text);
    }
}

// The first enabled tab under the point is selected. Disabled tabs are skipped, and clicking the
// current tab does nothing because SetTab ignores it.
void TabStrip::OnMouseDown(int button, int, gfx::Point client)
{
    if (button != vbLeftButton)
        return;
    for (int t = 0; t < Tabs(); ++t)
        if (TabRect(t).Contains(client) && TabEnabled(t)) {
            SetTab(t);
            return;
        }
}

bool TabStrip::OnKeyDown(int keyCode, int shift)
{
    int step = 0;
    if (keyCode == static_cast<int>(VK_RIGHT) || keyCode == static_cast<int>(VK_DOWN))
        step = 1;
    else if (keyCode == static_cast<int>(VK_LEFT) || keyCode == static_cast<int>(VK_UP))
        step = -1;
    else if (keyCode == static_cast<int>(VK_TAB) && (shift & vbCtrlMask))
        step = (shift & vbShiftMask) ? -1 : 1;
    if (step == 0)
        return false;
    // Tries up to Tabs() steps in the chosen direction, wrapping around. The double modulo keeps
    // negatives in range: from tab 0 with step -1 and 3 tabs, ((0-1)%3+3)%3 = 2. If no other tab
    // is enabled, the last step lands on the current tab, which SetTab ignores.
    for (int k = 1; k <= Tabs(); ++k) {
        int t = ((m_tab + step * k) % Tabs() + Tabs()) % Tabs();
        if (TabEnabled(t)) {
            SetTab(t);
            break;
        }
    }
    // Arrow keys and Ctrl+Tab report handled even when the tab doesn't change.
    return true;
}

} // namespace forms
