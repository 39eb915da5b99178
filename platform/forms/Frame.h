// Frames and panels: captioned containers, plain and in the 3D look.
#pragma once

#include "platform/forms/Control.h"

namespace forms {

class Frame : public ControlOf<Frame> {
public:
    Frame() : ControlOf("VB.Frame") { }

    std::string Kind() const override { return "Frame"; }
    bool HasCaption() const override { return true; }
    bool IsContainer() const override { return true; }
    int BorderStyle() const { return m_borderStyle; }

    void OnAccessKey() override;
    bool ApplyProperty(const Property& property) override;

protected:
    using ControlOf::ControlOf;
    std::string WindowClassName() const override { return "TwkFrame"; }
    void PaintControl(gfx::Painter& painter, gfx::Rect client) override;

    int m_borderStyle = 1;
};

class Frame3D : public Frame {
public:
    Frame3D() : Frame("Ctl3D.Frame") { }
    std::string Kind() const override { return "Frame3D"; }

protected:
    std::unique_ptr<Control> Clone() const override { return std::make_unique<Frame3D>(*this); }
};

// The 3D panel: a caption between bevels, and a container.
class Panel3D : public ControlOf<Panel3D> {
public:
    Panel3D();

    std::string Kind() const override { return "Panel3D"; }
    bool HasCaption() const override { return true; }
    bool IsContainer() const override { return true; }
    bool HasTabIndex() const override { return false; }

    // 0 none, 1 raised, 2 inset.
    int BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(int bevel);
    int BevelInner() const { return m_bevelInner; }
    void SetBevelInner(int bevel);
    int BevelWidth() const { return m_bevelWidth; }
    int BorderWidth() const { return m_borderWidth; }
    // Caption placement: 0-2 on the left (top, middle, bottom), 3-5 on the right, 6-8 centred.
    int Alignment() const { return m_alignment; }
    void SetAlignment(int alignment);
    // 0 none, 1 top, 2 bottom, 3 left, 4 right of its container.
    int Align() const { return m_align; }
    void SetAlign(int align);
    // 0 none, 1 left to right...; FloodPercent of the panel filled with FloodColor.
    int FloodType() const { return m_floodType; }
    int FloodPercent() const { return m_floodPercent; }
    void SetFloodPercent(int percent);

    bool ApplyProperty(const Property& property) override;

protected:
    std::string WindowClassName() const override { return "TwkPanel3D"; }
    void PaintControl(gfx::Painter& painter, gfx::Rect client) override;
    void OnWindowCreated() override;

private:
    void ApplyAlign();

    int m_bevelOuter = 1;
    int m_bevelInner = 0;
    int m_bevelWidth = 1;
    int m_borderWidth = 3;
    int m_alignment = 7;
    int m_align = 0;
    int m_floodType = 0;
    int m_floodPercent = 0;
    uint32_t m_floodColor = 0x00FF0000;
};

} // namespace forms
