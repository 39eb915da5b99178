// The position memory: four keyed collections of undo and memorize records.
#include "server/layout/Memory.h"

#include "server/core/ServerState.h"
#include "server/layout/Bridge.h"

#include <algorithm>
#include <cctype>

namespace server::layout {

namespace {

constexpr std::string_view MemoryObject = "Memory";

} // namespace

// The stored record and the output variants are used through their raw arrays, and a side that
// holds no array is skipped for that pair. Each element is fetched with At on both sides, and when
// either fetch fails the output element keeps what it had. For example, with CtrlsCount 3 and
// stored names of bounds 0 to 1, output elements 0 and 1 are overwritten and element 2 is left
// alone.
void CtlMemory::GetNamesAndIndexes(int16_t CtrlsCount, vb::Variant& vntNames, vb::Variant& vntIndexes) const
{
    const vb::Array* names = m_names.RawArray();
    const vb::Array* indexes = m_indexes.RawArray();
    vb::Array* namesOut = vntNames.RawArray();
    vb::Array* indexesOut = vntIndexes.RawArray();
    auto copy = [](const vb::Array* from, vb::Array* to, int32_t i) {
        if (!from || !to)
            return;
        vb::Expected<const vb::Variant*> value = from->At(i);
        vb::Expected<vb::Variant*> slot = to->At(i);
        if (value && slot)
            **slot = **value;
    };
    // A CtrlsCount of zero or less copies nothing.
    for (int32_t i = 0; i < CtrlsCount; ++i) {
        copy(names, namesOut, i);
        copy(indexes, indexesOut, i);
    }
}

// A negative n is clamped to 0, so every array has at least the one element 0. For example, n = 3
// gives six arrays of bounds 0 to 3, four elements each. Every call of the lambda builds its own
// vb::Array.
Arrangement Arrangement::Sized(int32_t n)
{
    int32_t upper = std::max(n, 0);
    auto array = [upper] { return vb::Variant::FromArray(vb::Array(vb::VarType::Empty, 0, upper)); };
    return {array(), array(), array(), array(), array(), array()};
}

bool Memory::KeyLess::operator()(std::string_view a, std::string_view b) const
{
    // Compares character by character after toupper, so "Form1" and "FORM1" are one key. The cast
    // to unsigned char keeps toupper defined for bytes above 127. Because KeyLess is transparent,
    // the finds below look up a string_view without building a std::string.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) < std::toupper(static_cast<unsigned char>(y));
    });
}

// Only the controls half of the undo record is written here; m_undoForms is left as it is.
// insert_or_assign replaces any record already kept under the same name.
void Memory::SaveBefore(std::string_view FormName, const Arrangement& values)
{
    CtlMemory record;
    record.FormName = std::string(FormName);
    record.SetName(values.names);
    record.SetIndex(values.indexes);
    record.SetLeft(values.lefts);
    record.SetTop(values.tops);
    record.SetWidth(values.widths);
    record.SetHeight(values.heights);
    m_undoControls.insert_or_assign(std::string(FormName), std::move(record));
}

void Memory::Save(std::string_view FormName, int16_t CtrlsCount, int16_t SelCtrlsCount, const Arrangement& values)
{
    // Both halves are removed first, so the form's undo record is made wholly anew from the values
    // and counts given.
    ClearUndo(FormName);
    SaveBefore(FormName, values);
    FrmMemory form;
    form.FormName = std::string(FormName);
    form.UndoState = 0;
    form.MemorizeState = 0;
    form.ControlsCount = CtrlsCount;
    form.SelectedControlsCount = SelCtrlsCount;
    m_undoForms.insert_or_assign(std::string(FormName), std::move(form));
}

void Memory::Memorize(std::string_view FormName, int16_t CtrlCount, const Arrangement& values)
{
    ClearMemorize(FormName);
    CtlMemory record;
    record.FormName = std::string(FormName);
    record.SetName(values.names);
    record.SetIndex(values.indexes);
    record.SetLeft(values.lefts);
    record.SetTop(values.tops);
    record.SetWidth(values.widths);
    record.SetHeight(values.heights);
    m_memorizeControls.insert_or_assign(std::string(FormName), std::move(record));
    FrmMemory form;
    form.FormName = std::string(FormName);
    // Both states at -1 mark this as a memorize record. SelectedControlsCount equals CtrlCount
    // because the record holds every control.
    form.UndoState = -1;
    form.MemorizeState = -1;
    form.ControlsCount = CtrlCount;
    form.SelectedControlsCount = CtrlCount;
    m_memorizeForms.insert_or_assign(std::string(FormName), std::move(form));
}

void Memory::ClearUndo(std::string_view FormName)
{
    // A name without a record is simply passed over in either collection.
    if (auto found = m_undoForms.find(FormName); found != m_undoForms.end())
        m_undoForms.erase(found);
    if (auto found = m_undoControls.find(FormName); found != m_undoControls.end())
        m_undoControls.erase(found);
}

void Memory::ClearMemorize(std::string_view FormName)
{
    if (auto found = m_memorizeForms.find(FormName); found != m_memorizeForms.end())
        m_memorizeForms.erase(found);
    if (auto found = m_memorizeControls.find(FormName); found != m_memorizeControls.end())
        m_memorizeControls.erase(found);
}

void Memory::ClearAllUndo()
{
    m_undoForms.clear();
    m_undoControls.clear();
}

void Memory::ClearAllMemorize()
{
    m_memorizeForms.clear();
    m_memorizeControls.clear();
}

void Memory::ClearAll()
{
    ClearAllMemorize();
    ClearAllUndo();
}

bool Memory::IsValid(const Keyed<FrmMemory>& forms, std::string_view FormName) const
{
    auto found = forms.find(FormName);
    // The bridge is asked only when a record exists and a check function was given. A nullopt
    // answer, meaning the bridge could not be asked, counts as invalid.
    if (found == forms.end() || !m_check)
        return false;
    std::optional<bool> valid = m_check(FormName, found->second.ControlsCount);
    return valid.value_or(false);
}

bool Memory::IsValidUndoState(std::string_view FormName) const { return IsValid(m_undoForms, FormName); }
bool Memory::IsValidMemorizeState(std::string_view FormName) const { return IsValid(m_memorizeForms, FormName); }

FrmMemory* Memory::UndoFormItem(std::string_view FormName)
{
    auto found = m_undoForms.find(FormName);
    // The pointer stays usable until this form's entry is erased or its collection cleared. Saving
    // again under the same name assigns into the same entry, so the pointer then sees the new
    // values.
    return found == m_undoForms.end() ? nullptr : &found->second;
}

CtlMemory* Memory::UndoItem(std::string_view FormName)
{
    auto found = m_undoControls.find(FormName);
    return found == m_undoControls.end() ? nullptr : &found->second;
}

FrmMemory* Memory::MemorizeFormItem(std::string_view FormName)
{
    auto found = m_memorizeForms.find(FormName);
    return found == m_memorizeForms.end() ? nullptr : &found->second;
}

CtlMemory* Memory::MemorizeItem(std::string_view FormName)
{
    auto found = m_memorizeControls.find(FormName);
    return found == m_memorizeControls.end() ? nullptr : &found->second;
}

Memory& AlignmentMemory(ServerState& state)
{
    // An object already registered under MemoryObject is returned, so every caller shares one
    // memory.
    if (Memory* memory = state.Tools().Object<Memory>(MemoryObject))
        return *memory;
    // The check captures state by reference, so it relies on state outliving this object. A failed
    // bridge call or a result that is not a Boolean gives nullopt, and any Boolean other than
    // False counts as true.
    auto memory = std::make_shared<Memory>([&state](std::string_view formName, int16_t count) -> std::optional<bool> {
        vb::CallResult valid = CallBridge(state, "IsValidFormAndControlsCount", std::string(formName), count);
        if (!valid.Ok())
            return std::nullopt;
        vb::Expected<vb::Boolean> truth = valid.value.ToBoolean();
        if (!truth)
            return std::nullopt;
        return *truth != vb::False;
    });
    // The reference is taken before the shared_ptr is moved into the table, which then keeps the
    // object alive.
    Memory& made = *memory;
    state.Tools().objects[std::string(MemoryObject)] = std::move(memory);
    return made;
}

void ReleaseAlignmentMemory(ServerState& state)
{
    // With no entry registered, nothing happens. Once erased, the object lives on only as long as
    // some other owner holds it.
    auto found = state.Tools().objects.find(MemoryObject);
    if (found != state.Tools().objects.end())
        state.Tools().objects.erase(found);
}

} // namespace server::layout
