// The tab control: a row of captioned tabs over a page. It holds controls but does not hide
// them: the form's code enables the controls of the current tab itself.
#pragma once

#include "platform/forms/Control.h"

namespace forms {

class TabStrip : public ControlOf<TabStrip> {
public:
    TabStrip() : ControlOf("TabCtl.TabStrip") { }

    std::string Kind() const override { return "TabStrip"; }
    bool IsContainer() const override { return true; }
    bool CanFocus() const override { return true; }

    int Tabs() const { return static_cast<int>(m_captions.size()); }
    void SetTabs(int count);
    int TabsPerRow() const { return m_tabsPerRow; }
    void SetTabsPerRow(int count) { m_tabsPerRow = std::max(1, count); }
    // The current tab. Changing it raises Click; setting the tab it already shows does nothing.
    int Tab() const { return m_tab; }
    void SetTab(int tab);
    int PreviousTab() const { return m_previousTab; }
    std::string TabCaption(int tab) const;
    void SetTabCaption(int tab, std::string caption);
    bool TabEnabled(int tab) const;
    void SetTabEnabled(int tab, bool enabled);
    // The tab's rectangle in the control's pixels.
    gfx::Rect TabRect(int tab) const;

    std::string ValueText() const override { return std::to_string(m_tab); }
    std::string Text() const override { return TabCaption(m_tab); }
    bool ApplyProperty(const Property& property) override;

protected:
    std::string WindowClassName() const override { return "TwkTabStrip"; }
    void PaintControl(gfx::Painter& painter, gfx::Rect client) override;
    void OnMouseDown(int button, int shift, gfx::Point client) override;
    void OnMouseUp(int button, int shift, gfx::Point client) override { (void)button, (void)shift, (void)client; }
    bool OnKeyDown(int keyCode, int shift) override;

private:
    int TabHeight() const;
    int Rows() const;

    std::vector<std::string> m_captions {"Tab 0", "Tab 1", "Tab 2"};
    std::vector<bool> m_enabled {true, true, true};
    int m_tabsPerRow = 3;
    int m_tab = 0;
    int m_previousTab = 0;
};

} // namespace forms
