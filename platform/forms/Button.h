// The command button: caption with access key, default and cancel buttons, optional picture.
#pragma once

#include "platform/forms/Control.h"

namespace forms {

class CommandButton : public ControlOf<CommandButton> {
public:
    CommandButton() : ControlOf("VB.CommandButton") { }

    std::string Kind() const override { return "CommandButton"; }
    bool HasCaption() const override { return true; }
    bool CanFocus() const override { return true; }
    bool WantsReturn() const override { return true; }
    bool IsDefaultButton() const override { return m_default; }
    bool IsCancelButton() const override { return m_cancel; }

    bool Default() const { return m_default; }
    // Only one button of a form is the default (and one the cancel) button.
    void SetDefault(bool on);
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool on);
    // Setting Value to true clicks the button.
    bool Value() const { return false; }
    void SetValue(bool on);
    Picture GetPicture() const { return m_picture; }
    void SetPicture(Picture picture);
    // 0 standard, 1 graphical (shows Picture).
    int Style() const { return m_style; }

    void Press() override;
    void OnAccessKey() override;
    bool ApplyProperty(const Property& property) override;

protected:
    std::string WindowClassName() const override { return "TwkCommandButton"; }
    void PaintControl(gfx::Painter& painter, gfx::Rect client) override;
    void OnMouseDown(int button, int shift, gfx::Point client) override;
    void OnMouseMove(int button, int shift, gfx::Point client) override;
    void OnMouseUp(int button, int shift, gfx::Point client) override;
    void OnDoubleClick(gfx::Point client) override;
    bool OnKeyDown(int keyCode, int shift) override;

private:
    bool m_default = false;
    bool m_cancel = false;
    int m_style = 0;
    Picture m_picture;
    bool m_showPressed = false;
};

} // namespace forms
