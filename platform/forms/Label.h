// The label: text with alignment, word wrap, opaque or transparent back, and an access key that
// passes the focus to the next control in tab order.
#pragma once

#include "platform/forms/Control.h"

namespace forms {

class Label : public ControlOf<Label> {
public:
    Label();

    std::string Kind() const override { return "Label"; }
    bool HasCaption() const override { return true; }

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);
    // 0 left, 1 right, 2 centre.
    int Alignment() const { return m_alignment; }
    void SetAlignment(int alignment);
    // 0 transparent, 1 opaque.
    int BackStyle() const { return m_backStyle; }
    void SetBackStyle(int style);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool on);
    int BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(int style);
    bool UseMnemonic() const { return m_useMnemonic; }
    void SetUseMnemonic(bool on) { m_useMnemonic = on; }

    void OnAccessKey() override;
    bool ApplyProperty(const Property& property) override;

protected:
    std::string WindowClassName() const override { return "TwkLabel"; }
    void PaintControl(gfx::Painter& painter, gfx::Rect client) override;
    void OnCaptionChanged() override;

private:
    void FitToText();

    bool m_autoSize = false;
    int m_alignment = 0;
    int m_backStyle = 1;
    bool m_wordWrap = false;
    int m_borderStyle = 0;
    bool m_useMnemonic = true;
};

} // namespace forms
