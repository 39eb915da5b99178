// The text box: a single- or multi-line editor with selection, the keys a person edits with,
// maximum length, read-only (Locked) and password boxes, and the Change event.
#pragma once

#include "platform/forms/Control.h"

namespace forms {

// The editing state shared by text boxes and the edit field of combo boxes: text, caret and the
// selection's anchor, with the edits a person makes. Lines end with CR LF.
class TextEditing {
public:
    const std::string& Text() const { return m_text; }
    // Replaces the whole text; the caret goes to the start.
    void SetText(std::string text);
    int SelStart() const { return std::min(m_anchor, m_caret); }
    int SelLength() const { return std::abs(m_caret - m_anchor); }
    std::string SelText() const;
    int Caret() const { return m_caret; }
    void Select(int start, int length);
    // Typing: replaces the selection; false when MaxLength leaves no room.
    bool ReplaceSelection(std::string_view text, int maxLength);
    // Backspace and Delete; false when nothing changed.
    bool DeleteBack();
    bool DeleteForward();
    // Caret movement; extend keeps the anchor (Shift held).
    void MoveTo(int position, bool extend);
    int LineOf(int position) const;
    int LineStart(int line) const;
    int LineEnd(int line) const; // before the CR LF
    int LineCount() const;
    int WordLeft(int position) const;
    int WordRight(int position) const;

private:
    std::string m_text;
    int m_caret = 0;
    int m_anchor = 0;
};

class TextBox : public ControlOf<TextBox> {
public:
    TextBox();

    std::string Kind() const override { return "TextBox"; }
    bool CanFocus() const override { return true; }
    bool WantsReturn() const override { return m_multiLine; }

    std::string Text() const override { return m_caption; }
    void SetText(std::string text) override;
    bool MultiLine() const { return m_multiLine; }
    void SetMultiLine(bool on) { m_multiLine = on; }
    // 0 none, 1 horizontal, 2 vertical, 3 both.
    int ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(int bars);
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int length) { m_maxLength = std::max(0, length); }
    bool Locked() const { return m_locked; }
    void SetLocked(bool on) { m_locked = on; }
    int SelStart() const { return m_edit.SelStart(); }
    void SetSelStart(int start);
    int SelLength() const { return m_edit.SelLength(); }
    void SetSelLength(int length);
    std::string SelText() const { return m_edit.SelText(); }
    // Replaces the selection as typing would (Change is raised).
    void SetSelText(std::string_view text);
    std::string PasswordChar() const { return m_passwordChar; }
    void SetPasswordChar(std::string ch);
    int Alignment() const { return m_alignment; }
    int BorderStyle() const { return m_borderStyle; }
    bool HideSelection() const { return m_hideSelection; }
    // The first line shown (multi-line boxes scroll to keep the caret in view).
    int FirstVisibleLine() const { return m_firstLine; }

    std::function<void()> Change;

    std::string ValueText() const override { return {}; }
    bool ApplyProperty(const Property& property) override;

protected:
    std::string WindowClassName() const override { return "TwkTextBox"; }
    void PaintControl(gfx::Painter& painter, gfx::Rect client) override;
    win::LRESULT OnMessage(win::Message& msg) override;
    void OnMouseDown(int button, int shift, gfx::Point client) override;
    void OnMouseMove(int button, int shift, gfx::Point client) override;
    bool OnKeyDown(int keyCode, int shift) override;
    void OnChar(int keyAscii) override;
    void OnCaptionChanged() override;
    void OnFocusChanged(bool focused) override;

private:
    // Commits an edit: the text goes to the window and Change is raised.
    void Commit();
    int PositionAt(gfx::Point client) const;
    gfx::Rect TextArea() const;
    int LineHeight() const;
    void ScrollToCaret();
    std::string Shown(std::string_view text) const;

    TextEditing m_edit;
    bool m_multiLine = false;
    int m_scrollBars = 0;
    int m_maxLength = 0;
    bool m_locked = false;
    std::string m_passwordChar;
    int m_alignment = 0;
    int m_borderStyle = 1;
    bool m_hideSelection = true;
    int m_firstLine = 0;
    bool m_committing = false;
};

} // namespace forms
