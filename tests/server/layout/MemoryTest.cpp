// The position memory: records replaced and cleared by form name in any letter case, missing
// records, and the check that a record still belongs to the form on screen.
#include "server/layout/Memory.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

using server::layout::Arrangement;
using server::layout::Memory;

// An arrangement of n controls whose Left values are `left`, `left` + 1, ...
Arrangement Lefts(int32_t n, int32_t left)
{
    // Tests the per-form position memory, which keeps an Undo record and a Memorize record under
    // each form name and asks a callback whether a record still matches the form on screen. Lefts
    // builds small arrangements whose values can be told apart, and FakeBridge supplies the
    // callback, answering from its own active form and control count and logging each question it
    // is asked. Each test makes records with Save or Memorize, then changes the bridge's answers
    // or clears records, and reads back validity, record fields or missing records. Form names are
    // matched without regard to letter case.
    Arrangement values = Arrangement::Sized(n);
    for (int32_t i = 0; i < n; ++i) {
        (*values.names.RawArray())[i] = vb::Variant::String("ctl" + std::to_string(i));
        (*values.indexes.RawArray())[i] = vb::Variant::Integer(-1);
        (*values.lefts.RawArray())[i] = vb::Variant::Long(left + i);
    }
    return values;
}

// What the bridge is asked and what it answers: the active form and its control count, or a
// failed call.
struct FakeBridge {
    // The defaults match the records the tests make: form frmMain with 5 controls.
    std::string activeForm = "frmMain";
    int16_t controls = 5;
    bool fails = false;
    // Every question the memory asks, in order; an empty log shows the bridge was never consulted.
    std::vector<std::pair<std::string, int16_t>> asked;

    Memory::FormCheck Check()
    {
        // The callback captures this, so the FakeBridge must outlive the Memory that holds it; in
        // each test both are locals, with the bridge declared first.
        return [this](std::string_view form, int16_t count) -> std::optional<bool> {
            asked.emplace_back(std::string(form), count);
            // A failed call gives nullopt, which the tests expect to count as not valid.
            if (fails)
                return std::nullopt;
            // Names compare letter by letter without regard to case, and must be the same length;
            // the count must match as well.
            return std::equal(form.begin(), form.end(), activeForm.begin(), activeForm.end(),
                       [](char a, char b) { return std::toupper(a) == std::toupper(b); })
                && count == controls;
        };
    }
};

TEST(MemoryTest, RecordsAreValidOnlyForTheActiveFormWithItsCount)
{
    struct Case {
        const char* what;
        std::function<void(Memory&, FakeBridge&)> arrange;
        bool undoValid;
        bool memorizeValid;
        bool bridgeAsked;
    };
    // Clearing every record leaves nothing to check, so the bridge is never asked. Clearing one
    // kind leaves the other valid, whatever the case of the name given. Clearing another form's
    // records changes nothing for frmMain.
    const Case cases[] = {
        {"both records of the active form", [](Memory&, FakeBridge&) { }, true, true, true},
        {"another form is active", [](Memory&, FakeBridge& b) { b.activeForm = "frmOther"; }, false, false, true},
        {"a control was added", [](Memory&, FakeBridge& b) { b.controls = 6; }, false, false, true},
        {"the bridge call fails", [](Memory&, FakeBridge& b) { b.fails = true; }, false, false, true},
        {"the records were cleared", [](Memory& m, FakeBridge&) { m.ClearAll(); }, false, false, false},
        {"only the undo record was cleared", [](Memory& m, FakeBridge&) { m.ClearUndo("FRMMAIN"); }, false, true, true},
        {"only the memorize record was cleared", [](Memory& m, FakeBridge&) { m.ClearMemorize("frmmain"); }, true, false,
            true},
        {"another form's records were cleared",
            [](Memory& m, FakeBridge&) {
                m.ClearUndo("frmOther");
                m.ClearMemorize("frmOther");
            },
            true, true, true},
    };
    for (const Case& c : cases) {
        FakeBridge bridge;
        Memory memory(bridge.Check());
        memory.Save("frmMain", 5, 2, Lefts(2, 100));
        memory.Memorize("frmMain", 5, Lefts(5, 200));
        c.arrange(memory, bridge);
        EXPECT_EQ(memory.IsValidUndoState("frmMain"), c.undoValid) << c.what;
        EXPECT_EQ(memory.IsValidMemorizeState("frmMain"), c.memorizeValid) << c.what;
        EXPECT_EQ(!bridge.asked.empty(), c.bridgeAsked) << c.what;
        // Every question carries 5, the control count given to Save and Memorize, not the 2
        // selected controls in the Undo record.
        for (const auto& [form, count] : bridge.asked)
            EXPECT_EQ(count, 5) << c.what << ": the count the record was made with";
    }
}

TEST(MemoryTest, SaveReplacesTheFormsUndoRecordWhateverItsStateAndKeyCase)
{
    FakeBridge bridge;
    Memory memory(bridge.Check());
    memory.Save("frmMain", 5, 2, Lefts(2, 100));
    // UndoState is set by hand so the second Save has to reset it.
    memory.UndoFormItem("frmMain")->UndoState = 1;
    // The same name in capitals replaces the record rather than adding a second one.
    memory.Save("FRMMAIN", 7, 3, Lefts(3, 300));

    ASSERT_EQ(memory.UndoCount(), 1u);
    const server::layout::FrmMemory* form = memory.UndoFormItem("FrmMain");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->UndoState, 0);
    EXPECT_EQ(form->MemorizeState, 0);
    EXPECT_EQ(form->ControlsCount, 7);
    EXPECT_EQ(form->SelectedControlsCount, 3);
    const server::layout::CtlMemory* values = memory.UndoItem("frmmain");
    ASSERT_NE(values, nullptr);
    // Lefts(3, 300) gives 300, 301, 302, so 302 at position 2 shows the values come from the
    // second Save.
    EXPECT_EQ((*values->GetLeft().RawArray())[2], vb::Variant::Long(302));

    // A memorize record holds every control and offers no undo.
    memory.Memorize("frmMain", 4, Lefts(4, 0));
    const server::layout::FrmMemory* memorized = memory.MemorizeFormItem("frmMain");
    ASSERT_NE(memorized, nullptr);
    EXPECT_EQ(memorized->UndoState, -1);
    EXPECT_EQ(memorized->MemorizeState, -1);
    EXPECT_EQ(memorized->ControlsCount, 4);
    EXPECT_EQ(memorized->SelectedControlsCount, 4);
    // Memorize leaves the Undo records as they were.
    EXPECT_EQ(memory.UndoCount(), 1u);

    // The names and indexes of the first k controls come out into arrays sized 0 to k.
    Arrangement out = Arrangement::Sized(2);
    memory.MemorizeItem("frmMain")->GetNamesAndIndexes(2, out.names, out.indexes);
    EXPECT_EQ((*out.names.RawArray())[1], vb::Variant::String("ctl1"));
    // With k = 2, positions 0 and 1 get ctl0 and ctl1, and position 2 stays empty.
    EXPECT_TRUE((*out.names.RawArray())[2].IsEmpty());
}

TEST(MemoryTest, MissingRecordsGiveNothingAndRemovingThemIsNoError)
{
    FakeBridge bridge;
    Memory memory(bridge.Check());
    // On an empty memory every lookup gives null, the clears do not fail, and validity is false
    // without asking the bridge.
    EXPECT_EQ(memory.UndoFormItem("frmMain"), nullptr);
    EXPECT_EQ(memory.UndoItem("frmMain"), nullptr);
    EXPECT_EQ(memory.MemorizeFormItem("frmMain"), nullptr);
    EXPECT_EQ(memory.MemorizeItem("frmMain"), nullptr);
    memory.ClearUndo("frmMain");
    memory.ClearMemorize("frmMain");
    memory.ClearAll();
    EXPECT_FALSE(memory.IsValidUndoState("frmMain"));
    EXPECT_TRUE(bridge.asked.empty());

    // Each form keeps its own records.
    memory.Save("frmA", 1, 1, Lefts(1, 0));
    memory.Save("frmB", 1, 1, Lefts(1, 0));
    // Clearing frmA's Undo record leaves frmB's in place.
    memory.ClearUndo("frmA");
    EXPECT_EQ(memory.UndoFormItem("frmA"), nullptr);
    EXPECT_NE(memory.UndoFormItem("frmB"), nullptr);
}

} // namespace
