// The position memory of the alignment palette: per form, an undo record made by every completed
// alignment and recall, and a memorize record made by the Memorize button. It lives only in the
// server's memory; nothing of it is written to disk.
#pragma once

#include "platform/vb/Variant.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace server {
class ServerState;
}

namespace server::layout {

// The bookkeeping of one record: which form, what the record is for and how many controls.
struct FrmMemory {
    std::string FormName;
    // -1 no undo information (a memorize record), 0 the record undoes the last operation (Undo is
    // offered), 1 it undoes the last Undo (Redo is offered).
    int16_t UndoState = -1;
    int16_t MemorizeState = 0; // -1 in a memorize record
    int16_t ControlsCount = -1; // controls on the form when the record was made
    int16_t SelectedControlsCount = -1; // controls whose values the record holds
};

// The saved values of one record: six parallel arrays of variants, element i of each belonging to
// the same control, in the units in which the IDE gave them.
class CtlMemory {
public:
    std::string FormName;

    void SetName(vb::Variant names) { m_names = std::move(names); }
    void SetIndex(vb::Variant indexes) { m_indexes = std::move(indexes); }
    void SetLeft(vb::Variant lefts) { m_lefts = std::move(lefts); }
    void SetTop(vb::Variant tops) { m_tops = std::move(tops); }
    void SetWidth(vb::Variant widths) { m_widths = std::move(widths); }
    void SetHeight(vb::Variant heights) { m_heights = std::move(heights); }
    const vb::Variant& GetName() const { return m_names; }
    const vb::Variant& GetIndex() const { return m_indexes; }
    const vb::Variant& GetLeft() const { return m_lefts; }
    const vb::Variant& GetTop() const { return m_tops; }
    const vb::Variant& GetWidth() const { return m_widths; }
    const vb::Variant& GetHeight() const { return m_heights; }
    // Copies elements 0 to CtrlsCount - 1 of the names and indexes into the two arrays given;
    // elements that either side lacks are skipped.
    void GetNamesAndIndexes(int16_t CtrlsCount, vb::Variant& vntNames, vb::Variant& vntIndexes) const;

private:
    vb::Variant m_names;
    vb::Variant m_indexes;
    vb::Variant m_lefts;
    vb::Variant m_tops;
    vb::Variant m_widths;
    vb::Variant m_heights;
};

// The six arrays of one arrangement, as the bridge fills and takes them.
struct Arrangement {
    vb::Variant names;
    vb::Variant indexes;
    vb::Variant lefts;
    vb::Variant tops;
    vb::Variant widths;
    vb::Variant heights;

    // Six arrays of Variants with the bounds 0 to n, the size the bridge counts n controls by.
    static Arrangement Sized(int32_t n);
};

class Memory {
public:
    // Whether the active form is formName and still has count controls; nullopt when the
    // question could not be put to the bridge.
    using FormCheck = std::function<std::optional<bool>(std::string_view formName, int16_t count)>;

    explicit Memory(FormCheck check)
        : m_check(std::move(check))
    {
    }

    // Adds the values of an undo record under the form's name.
    void SaveBefore(std::string_view FormName, const Arrangement& values);
    // Replaces the form's undo record by one with UndoState 0.
    void Save(std::string_view FormName, int16_t CtrlsCount, int16_t SelCtrlsCount, const Arrangement& values);
    // Replaces the form's memorize record by one of every control of the form.
    void Memorize(std::string_view FormName, int16_t CtrlCount, const Arrangement& values);

    // Removals of records that do not exist are no error.
    void ClearUndo(std::string_view FormName);
    void ClearMemorize(std::string_view FormName);
    void ClearAllUndo();
    void ClearAllMemorize();
    void ClearAll();

    // True when the record exists and the bridge finds the active form to be that form with the
    // number of controls it had when the record was made; false otherwise and on any failure.
    bool IsValidUndoState(std::string_view FormName) const;
    bool IsValidMemorizeState(std::string_view FormName) const;

    // The record's entries, or null when there is none.
    FrmMemory* UndoFormItem(std::string_view FormName);
    CtlMemory* UndoItem(std::string_view FormName);
    FrmMemory* MemorizeFormItem(std::string_view FormName);
    CtlMemory* MemorizeItem(std::string_view FormName);

    size_t UndoCount() const { return m_undoForms.size(); }
    size_t MemorizeCount() const { return m_memorizeForms.size(); }

private:
    // Keys compare as the runtime's collection keys do, without regard to case.
    struct KeyLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    template<class T>
    using Keyed = std::map<std::string, T, KeyLess>;

    bool IsValid(const Keyed<FrmMemory>& forms, std::string_view FormName) const;

    FormCheck m_check;
    Keyed<FrmMemory> m_undoForms;
    Keyed<CtlMemory> m_undoControls;
    Keyed<FrmMemory> m_memorizeForms;
    Keyed<CtlMemory> m_memorizeControls;
};

// The server's one position memory, made on first use.
Memory& AlignmentMemory(ServerState& state);
// Gives the position memory back (the server's shut-down).
void ReleaseAlignmentMemory(ServerState& state);

} // namespace server::layout
