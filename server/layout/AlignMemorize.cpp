// Memorize, recall, undo and redo: the palette's buttons over the position memory.
#include "platform/win/Desktop.h"
#include "server/core/ServerState.h"
#include "server/layout/AlignPal.h"
#include "server/layout/Bridge.h"

namespace server::layout {

namespace {

// The usual Windows message box codes: exclamation icon with OK, Yes/No/Cancel with a question
// icon (3 + 32), and the Yes and No answers.
constexpr int Exclamation = 48;
constexpr int YesNoCancelQuestion = 35;
constexpr int AnswerYes = 6;
constexpr int AnswerNo = 7;

// Reads the current Left, Top, Width and Height of the named controls into the arrays; false when
// the bridge could not reach the form's controls.
bool ReadNamedControls(ServerState& state, const std::string& formName, Arrangement& values)
{
    // The bridge looks up each control by the names and indexes already in values, and fills the
    // four measures by reference. A failed call counts as false.
    vb::CallResult read = CallBridge(state, "GetNamedControlsProperty", formName, com::Ref(values.names),
        com::Ref(values.indexes), com::Ref(values.lefts), com::Ref(values.tops), com::Ref(values.widths),
        com::Ref(values.heights));
    return TruthOf(read, false);
}

// Puts the record's arrangement back in one call.
void Restore(ServerState& state, const CtlMemory& record)
{
    // Copies are taken from the const record so that each can be passed by reference.
    vb::Variant names = record.GetName();
    vb::Variant indexes = record.GetIndex();
    vb::Variant lefts = record.GetLeft();
    vb::Variant tops = record.GetTop();
    vb::Variant widths = record.GetWidth();
    vb::Variant heights = record.GetHeight();
    CallBridge(state, "SetControlsPositionSize", com::Ref(names), com::Ref(indexes), com::Ref(lefts), com::Ref(tops),
        com::Ref(widths), com::Ref(heights));
}

} // namespace

void AlignPal::MemorizeBtn(int16_t rnValue)
{
    win::Desktop& desktop = m_state.Desktop();
    Memory& memory = PositionMemory();
    std::string form = FormName();
    // A pressed button (rnValue nonzero) memorizes every control of the form; a released one asks
    // what to do with the memory.
    if (rnValue) {
        int32_t count = static_cast<int32_t>(NumberOf(CallBridge(m_state, "GetControlsCount")).value_or(-1));
        // A failed count reads as -1, so a failure and an empty form both refuse and release the
        // button.
        if (count <= 0) {
            m_state.MessageBox("No controls available to memorize.", Exclamation, "Memorize");
            SetButtonValue("ID_ALIGNMEM", 0);
            return;
        }
        Arrangement values = Arrangement::Sized(count);
        // Each property is fetched for all controls into arrays sized for count, in the bridge's
        // order.
        for (auto [array, prop] : {std::pair {&values.names, "Name"}, std::pair {&values.indexes, "Index"},
                 std::pair {&values.lefts, "Left"}, std::pair {&values.tops, "Top"}, std::pair {&values.widths, "Width"},
                 std::pair {&values.heights, "Height"}})
            CallBridge(m_state, "GetAllControlsProperty", com::Ref(*array), prop);
        memory.Memorize(form, static_cast<int16_t>(count), values);
        return;
    }

    int answer = m_state.MessageBox(
        "Choose Yes to recall the memorized positions.\r\nChoose No to clear the last memorized operation.\r\n"
        "Otherwise, choose Cancel.",
        YesNoCancelQuestion, "Recall Control Memory");
    if (answer == AnswerYes) {
        // Before restoring, the remembered controls' current positions are read, so the recall
        // itself goes into the undo record.
        if (memory.IsValidMemorizeState(form)) {
            const FrmMemory* record = memory.MemorizeFormItem(form);
            const CtlMemory* values = memory.MemorizeItem(form);
            int16_t k = record ? record->SelectedControlsCount : 0;
            Arrangement current = Arrangement::Sized(k);
            if (values) {
                // Only names and indexes come from the memory, because ReadNamedControls needs
                // them to find the controls.
                values->GetNamesAndIndexes(k, current.names, current.indexes);
                ReadNamedControls(m_state, form, current);
                Restore(m_state, *values);
            }
            // The recall itself can be undone.
            memory.Save(form, k, k, current);
            // Any new undo record makes Undo available and drops Redo.
            SetButtonEnable("ID_ALIGNUNDO", -1);
            SetButtonEnable("ID_ALIGNREDO", 0);
            desktop.DoEvents();
        } else {
            m_state.MessageBox("Unable to restore controls due to unexpected memorize state.", Exclamation,
                "Recall Control Memory");
        }
        // The memory is cleared after a recall whether or not it succeeded, and the button is
        // released.
        memory.ClearMemorize(form);
        SetButtonValue("ID_ALIGNMEM", 0);
    } else if (answer == AnswerNo) {
        memory.ClearMemorize(form);
        SetButtonValue("ID_ALIGNMEM", 0);
    } else {
        // Cancel keeps the memory and leaves the button down (-1).
        SetButtonValue("ID_ALIGNMEM", -1);
    }
    desktop.DoEvents();
}

// Exchanges the form's arrangement with the undo record: the current positions of the recorded
// controls are read, the recorded ones restored, and the read ones saved as the new record. A
// second press therefore exchanges back.
bool AlignPal::ExchangeWithUndoRecord(bool redo)
{
    Memory& memory = PositionMemory();
    std::string form = FormName();
    bool ok = false;
    int16_t k = 0;
    int16_t controlsCount = -1;
    Arrangement current;
    if (memory.IsValidUndoState(form)) {
        const FrmMemory* record = memory.UndoFormItem(form);
        const CtlMemory* values = memory.UndoItem(form);
        k = record ? record->SelectedControlsCount : 0;
        // The new record keeps the count of controls the old one was made with.
        controlsCount = record ? record->ControlsCount : -1;
        current = Arrangement::Sized(k);
        if (values) {
            values->GetNamesAndIndexes(k, current.names, current.indexes);
            ok = ReadNamedControls(m_state, form, current);
            Restore(m_state, *values);
        }
    } else if (redo) {
        m_state.MessageBox("Unable to Redo due to unexpected redo state.", Exclamation, "Redo");
    } else {
        m_state.MessageBox("Unable to Undo due to unexpected undo state.", Exclamation, "Undo");
    }
    // The old record always goes. A failed read saves nothing, so neither Undo nor Redo can be
    // repeated.
    memory.ClearUndo(form);
    if (ok) {
        // Each press keeps the arrangement it replaced: after an Undo the record offers Redo.
        memory.Save(form, controlsCount, k, current);
        // After an Undo the new record's UndoState is set to 1; after a Redo it keeps whatever
        // Save gave it.
        if (FrmMemory* record = memory.UndoFormItem(form); record && !redo)
            record->UndoState = 1;
    }
    return ok;
}

void AlignPal::UndoBtn()
{
    bool ok = ExchangeWithUndoRecord(false);
    // Undo is always disabled after pressing, and Redo is enabled only when the exchange
    // succeeded.
    SetButtonEnable("ID_ALIGNUNDO", 0);
    SetButtonEnable("ID_ALIGNREDO", ok ? -1 : 0);
    m_state.Desktop().DoEvents();
}

void AlignPal::RedoBtn()
{
    bool ok = ExchangeWithUndoRecord(true);
    // This mirrors UndoBtn: after a successful Redo only Undo is offered.
    SetButtonEnable("ID_ALIGNUNDO", ok ? -1 : 0);
    SetButtonEnable("ID_ALIGNREDO", 0);
    m_state.Desktop().DoEvents();
}

void AlignPal::Reset()
{
    // Every form's memory is cleared, and the memorize button and both history buttons are reset.
    PositionMemory().ClearAll();
    SetButtonValue("ID_ALIGNMEM", 0);
    SetButtonEnable("ID_ALIGNREDO", 0);
    SetButtonEnable("ID_ALIGNUNDO", 0);
}

} // namespace server::layout
