// The list box and the combo box: entries with item data kept beside them when sorted, the
// selection, the list messages the tools send, and the combo box's edit field and drop-down.
#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/TextBox.h"

#include <cstdint>

namespace forms {

// The entries of a list, sorted or not, with their item data and selection marks.
class ListEntries {
public:
    struct Entry {
        std::string text;
        int32_t itemData = 0;
        bool selected = false;
    };

    bool Sorted() const { return m_sorted; }
    void SetSorted(bool sorted) { m_sorted = sorted; }
    // Adds an entry at index (-1: the end, or its sorted place); returns where it went, -1 for a
    // bad index.
    int Add(std::string text, int index = -1);
    bool Remove(int index);
    void Clear() { m_entries.clear(); }
    int Count() const { return static_cast<int>(m_entries.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    Entry* At(int index) { return Valid(index) ? &m_entries[static_cast<size_t>(index)] : nullptr; }
    const Entry* At(int index) const { return Valid(index) ? &m_entries[static_cast<size_t>(index)] : nullptr; }
    // The first entry from start (wrapping) whose text begins with (or, exact, equals) text,
    // without regard to case; -1 when none.
    int Find(std::string_view text, int start, bool exact) const;

private:
    std::vector<Entry> m_entries;
    bool m_sorted = false;
};

class ListBox : public ControlOf<ListBox> {
public:
    ListBox();

    std::string Kind() const override { return "ListBox"; }
    bool CanFocus() const override { return true; }

    // AddItem item[, index]. Error 5 for an index beyond the end.
    vb::Expected<void> AddItem(std::string item, std::optional<int> index = {});
    vb::Expected<void> RemoveItem(int index);
    void Clear();
    std::string List(int index) const;
    void SetList(int index, std::string text);
    int ListCount() const { return m_entries.Count(); }
    int ListIndex() const { return m_listIndex; }
    // Selecting raises Click, as the runtime does; -1 clears the selection.
    void SetListIndex(int index);
    int32_t ItemData(int index) const;
    void SetItemData(int index, int32_t data);
    int NewIndex() const { return m_newIndex; }
    int TopIndex() const { return m_topIndex; }
    void SetTopIndex(int index);
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;
    // 0 single, 1 simple, 2 extended.
    int MultiSelect() const { return m_multiSelect; }
    bool Sorted() const { return m_entries.Sorted(); }
    std::string Text() const override { return List(m_listIndex); }
    void SetText(std::string text) override;
    // Whole lines that fit in the client area.
    int VisibleLines() const;
    int ItemHeight() const;
    gfx::Rect ItemRect(int index) const;

    std::string ValueText() const override { return std::to_string(m_listIndex); }
    bool ApplyProperty(const Property& property) override;
    void Press() override;

protected:
    std::string WindowClassName() const override { return "TwkListBox"; }
    void PaintControl(gfx::Painter& painter, gfx::Rect client) override;
    win::LRESULT OnMessage(win::Message& msg) override;
    void OnMouseDown(int button, int shift, gfx::Point client) override;
    void OnMouseMove(int button, int shift, gfx::Point client) override;
    void OnMouseUp(int button, int shift, gfx::Point client) override;
    void OnDoubleClick(gfx::Point client) override;
    bool OnKeyDown(int keyCode, int shift) override;

private:
    int IndexAt(gfx::Point client) const;
    bool HasScrollBar() const;
    gfx::Rect ScrollBarRect() const;
    void EnsureVisible(int index);
    // Sets the top line; child windows of the list move with the lines.
    void ScrollTo(int top);
    void SelectFromUser(int index);
    void DrawEntry(gfx::Painter& painter, gfx::Point at, std::string_view text) const;

    ListEntries m_entries;
    int m_listIndex = -1;
    int m_newIndex = -1;
    int m_topIndex = 0;
    int m_multiSelect = 0;
    bool m_integralHeight = true;
    // Where a tab in an entry moves its text on to, in dialog units (LB_SETTABSTOPS).
    std::vector<int> m_tabStops;
};

class ComboBox : public ControlOf<ComboBox> {
public:
    ComboBox();
    ComboBox(const ComboBox& other);
    ~ComboBox() override;

    std::string Kind() const override { return "ComboBox"; }
    bool CanFocus() const override { return true; }

    // 0 drop-down with an edit field, 1 simple, 2 drop-down list.
    int Style() const { return m_style; }
    vb::Expected<void> AddItem(std::string item, std::optional<int> index = {});
    vb::Expected<void> RemoveItem(int index);
    void Clear();
    std::string List(int index) const;
    int ListCount() const { return m_entries.Count(); }
    int ListIndex() const { return m_listIndex; }
    void SetListIndex(int index);
    int32_t ItemData(int index) const;
    void SetItemData(int index, int32_t data);
    int NewIndex() const { return m_newIndex; }
    bool Sorted() const { return m_entries.Sorted(); }
    std::string Text() const override { return m_caption; }
    // A drop-down list takes only the text of one of its entries (error 383 otherwise).
    void SetText(std::string text) override;
    int SelStart() const { return m_edit.SelStart(); }
    int SelLength() const { return m_edit.SelLength(); }
    void SetSelStart(int start) { m_edit.Select(start, 0); }
    void SetSelLength(int length) { m_edit.Select(m_edit.SelStart(), length); }
    bool DroppedDown() const { return m_dropWindow != 0; }
    void ShowDropDown(bool show);

    std::function<void()> Change;
    std::function<void()> DropDown;

    std::string ValueText() const override { return std::to_string(m_listIndex); }
    bool ApplyProperty(const Property& property) override;

protected:
    std::string WindowClassName() const override { return "TwkComboBox"; }
    void PaintControl(gfx::Painter& painter, gfx::Rect client) override;
    win::LRESULT OnMessage(win::Message& msg) override;
    void OnMouseDown(int button, int shift, gfx::Point client) override;
    bool OnKeyDown(int keyCode, int shift) override;
    void OnChar(int keyAscii) override;
    void OnCaptionChanged() override;
    void OnWindowDestroyed() override;
    void OnCloned() override;

private:
    void SelectFromUser(int index);
    void Commit();
    gfx::Rect ButtonRect() const;
    gfx::Rect EditRect() const;
    int ItemHeight() const;
    win::LRESULT DropProc(win::Message& msg);

    ListEntries m_entries;
    TextEditing m_edit;
    int m_style = 0;
    int m_listIndex = -1;
    int m_newIndex = -1;
    int m_dropTop = 0;
    win::HWND m_dropWindow = 0;
    bool m_committing = false;
};

} // namespace forms
