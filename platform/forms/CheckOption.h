// Check boxes and option buttons, plain and in the 3D look; option buttons form one group per
// container.
#pragma once

#include "platform/forms/Control.h"

namespace forms {

class CheckBox : public ControlOf<CheckBox> {
public:
    CheckBox() : ControlOf("VB.CheckBox") { }

    std::string Kind() const override { return "CheckBox"; }
    bool HasCaption() const override { return true; }
    bool CanFocus() const override { return true; }

    // 0 unchecked, 1 checked, 2 greyed. Setting a new value raises Click.
    int Value() const { return m_value; }
    void SetValue(int value);
    // 0 box on the left, 1 on the right.
    int Alignment() const { return m_alignment; }

    void Press() override;
    void OnAccessKey() override;
    std::string ValueText() const override { return std::to_string(m_value); }
    bool ApplyProperty(const Property& property) override;

protected:
    using ControlOf::ControlOf;
    std::string WindowClassName() const override { return "TwkCheckBox"; }
    void PaintControl(gfx::Painter& painter, gfx::Rect client) override;
    void OnMouseUp(int button, int shift, gfx::Point client) override;
    void OnDoubleClick(gfx::Point client) override;
    bool OnKeyDown(int keyCode, int shift) override;

    int m_value = 0;
    int m_alignment = 0;
};

class OptionButton : public ControlOf<OptionButton> {
public:
    OptionButton() : ControlOf("VB.OptionButton") { }

    std::string Kind() const override { return "OptionButton"; }
    bool HasCaption() const override { return true; }
    bool CanFocus() const override { return true; }

    // Setting true clears the other option buttons of the same container and raises Click.
    bool Value() const { return m_value; }
    void SetValue(bool value);
    int Alignment() const { return m_alignment; }

    void Press() override;
    void OnAccessKey() override;
    std::string ValueText() const override { return m_value ? "True" : "False"; }
    bool ApplyProperty(const Property& property) override;

protected:
    using ControlOf::ControlOf;
    std::string WindowClassName() const override { return "TwkOptionButton"; }
    void PaintControl(gfx::Painter& painter, gfx::Rect client) override;
    void OnMouseUp(int button, int shift, gfx::Point client) override;
    bool OnKeyDown(int keyCode, int shift) override;
    void OnFocusChanged(bool focused) override;

    bool m_value = false;
    int m_alignment = 0;
};

// The 3D check box and option button: the same behaviour, with a raised caption look.
class CheckBox3D : public CheckBox {
public:
    CheckBox3D() : CheckBox("Ctl3D.Check") { }
    std::string Kind() const override { return "CheckBox3D"; }

protected:
    std::unique_ptr<Control> Clone() const override { return std::make_unique<CheckBox3D>(*this); }
};

class OptionButton3D : public OptionButton {
public:
    OptionButton3D() : OptionButton("Ctl3D.Option") { }
    std::string Kind() const override { return "OptionButton3D"; }

protected:
    std::unique_ptr<Control> Clone() const override { return std::make_unique<OptionButton3D>(*this); }
};

} // namespace forms
