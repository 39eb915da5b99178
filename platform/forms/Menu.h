// Menu entries of a form: the menu bar built from the visible top-level entries, pop-up menus,
// and the Click of the chosen entry.
#pragma once

#include "platform/forms/Control.h"

namespace forms {

class Menu : public ControlOf<Menu> {
public:
    Menu() : ControlOf("VB.Menu") { }

    std::string Kind() const override { return "Menu"; }
    bool HasCaption() const override { return true; }
    bool IsContainer() const override { return true; }
    bool IsWindowless() const override { return true; }
    bool HasTabIndex() const override { return false; }

    bool Checked() const { return m_checked; }
    void SetChecked(bool on);
    // The entries inside this one, in order.
    std::vector<Menu*> Items() const;
    uint32_t CommandId() const { return m_commandId; }

    // Adds this entry (with its sub-menu) to a menu.
    void AppendTo(win::HMENU menu);
    void AppendItemsTo(win::HMENU menu);

    bool ApplyProperty(const Property& property) override;

protected:
    void PaintControl(gfx::Painter&, gfx::Rect) override { }
    void OnCaptionChanged() override;

private:
    bool m_checked = false;
    uint32_t m_commandId = 0;
};

} // namespace forms
