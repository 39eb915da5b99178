// The AutoSave toggle and its clock face, and when the AutoSave timer saves the project, on the
// virtual clock with the whole system running.
#include "ide/Project.h"
#include "platform/com/Members.h"
#include "server/core/Connector.h"
#include "platform/shell/Shell.h"
#include "server/toolbar/ToolCatalogue.h"
#include "tests/server/toolbar/ToolbarFixture.h"

#include <fstream>
#include <functional>

namespace {

using server::toolbar::Buttons;

// Milliseconds on the virtual clock, as taken by RunFor.
constexpr uint64_t Minute = 60000;

// Whether the bridge finds unsaved changes in the project.
bool ProjectDirty(server::ServerState& state)
{
    vb::CallResult dirty = com::Call(*state.RegisteredConnector(), "GetAllProjectIsDirty");
    // A failed call or a non-numeric result counts as clean.
    return dirty.Ok() && dirty.value.ToLong().value_or(0) != 0;
}

class AutoSave : public toolbartest::ToolbarFixture {
protected:
    // The AutoSave button between Save Project and Make EXE, as a toggle.
    void AddAutoSaveButton()
    {
        Buttons& set = m_toolbar->ToolbarButtons();
        // The button goes at position 4, which TheButtonAndTheMenuCommandFlipOneToggle later
        // deletes by that index.
        ASSERT_TRUE(set.Insert("ID_EXE", "ID_AUTOSAVE", 4, 22, 1, vb::Variant("AutoSave"), vb::Variant(int16_t {1}),
            vb::Variant(int16_t {-1}), vb::Variant(int16_t {-1})));
        m_toolbar->ShowToolbar();
    }
    std::string ModuleText()
    {
        // The module is read from disk in binary, so a match shows the typed text was actually
        // saved, not just held in the editor.
        std::ifstream in(m_base / "Sample" / "modAddress.bas", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Type(std::string_view keys)
    {
        // Typing into the code window is how the tests make the project dirty.
        ASSERT_TRUE(m_session->Ide()->ShowCodeWindow("modAddress").has_value());
        Settle();
        ASSERT_TRUE(User().TypeKeys(keys).has_value());
        Settle();
    }
};

TEST_F(AutoSave, ToggleClockShowsOneFaceOfTheClockColumn)
{
    AddAutoSaveButton();
    int16_t position = m_toolbar->ToolbarButtons().imageIndex("ID_AUTOSAVE");
    struct Case {
        int16_t type;
        int cell; // -1: the cell shown before stays
    };
    // The toggle is set down first, so the loop can show that ToggleClock changes only the face,
    // never the value or the enabled state.
    m_toolbar->SetButtonValue("ID_AUTOSAVE", -1);
    // Types 1 to 4 pick cells 22, 63, 104 and 145, which step by 41. Types 0 and 5 are out of
    // range and leave the face that was shown before.
    for (Case c : {Case {1, 22}, Case {2, 63}, Case {3, 104}, Case {4, 145}, Case {0, -1}, Case {5, -1}}) {
        int shown = m_toolbar->ShownCell(position);
        m_toolbar->ToggleClock(c.type);
        EXPECT_EQ(m_toolbar->ShownCell(position), c.cell < 0 ? shown : c.cell) << "type " << c.type;
        EXPECT_EQ(m_toolbar->GetButtonValue("ID_AUTOSAVE"), -1) << "type " << c.type;
        EXPECT_EQ(m_toolbar->GetButtonEnable("ID_AUTOSAVE"), -1) << "type " << c.type;
    }
}

TEST_F(AutoSave, ToggleClockWithoutTheButtonChangesNoFace)
{
    std::vector<int> cells;
    for (int16_t p = 0; p < m_toolbar->ToolbarButtons().Count(); ++p)
        cells.push_back(m_toolbar->ShownCell(p));
    // With no AutoSave button on the toolbar, even a valid type must leave every button's cell
    // unchanged.
    m_toolbar->ToggleClock(4);
    for (int16_t p = 0; p < m_toolbar->ToolbarButtons().Count(); ++p)
        EXPECT_EQ(m_toolbar->ShownCell(p), cells[static_cast<size_t>(p)]) << p;
}

TEST_F(AutoSave, TheButtonAndTheMenuCommandFlipOneToggle)
{
    AddAutoSaveButton();
    win::Desktop& d = Desktop();
    auto checked = [&] {
        return d.GetMenuState(State().menus.tarnwick, 10130, win::MF_BYCOMMAND) & win::MF_CHECKED;
    };
    User().Click(Centre("ID_AUTOSAVE"));
    Settle();
    EXPECT_EQ(m_toolbar->GetButtonValue("ID_AUTOSAVE"), -1);
    EXPECT_EQ(m_toolbar->pnAutoSave, -1);
    EXPECT_TRUE(checked());
    // Command 10130 is the menu route to the same toggle. It must undo the button's click and
    // clear the menu check.
    d.PostMessage(Main(), win::WM_COMMAND, 10130, 0);
    Settle();
    EXPECT_EQ(m_toolbar->GetButtonValue("ID_AUTOSAVE"), 0);
    EXPECT_EQ(m_toolbar->pnAutoSave, 0);
    EXPECT_FALSE(checked());
    // The menu command works with the button off the toolbar too.
    m_toolbar->ToolbarButtons().Delete(4);
    m_toolbar->ShowToolbar();
    d.PostMessage(Main(), win::WM_COMMAND, 10130, 0);
    Settle();
    EXPECT_EQ(m_toolbar->pnAutoSave, -1);
    EXPECT_TRUE(checked());
}

// Each step goes on from the state the one before left.
TEST_F(AutoSave, SavesOnlyWhenEveryConditionHolds)
{
    win::Desktop& d = Desktop();
    std::vector<int> commands;
    // The spy counts each WM_COMMAND 1002 reaching the main window; the steps compare that count
    // with their expected saves.
    server::SubClass spy(d);
    spy.SetMessages({win::WM_COMMAND});
    spy.OnMessage = [&](win::Message& msg, win::LRESULT&, bool&) {
        if (win::LOWORD(msg.wParam) == 1002)
            commands.push_back(1002);
    };
    spy.AddHwnd(Main());
    const std::vector<shell::BoxRecord>& boxes = shell::Shell::Of(d).Boxes();

    Type("' kept by AutoSave{ENTER}");
    struct Step {
        const char* name;
        std::function<void()> before;
        uint64_t runFor;
        size_t saves;
    };
    auto on = [this] { m_toolbar->AutoSaveBtn(-1); };
    // The timings bracket the interval. 9 minutes after mvLastSavedTime gives no save, and 2 more
    // minutes gives one. Steps run in order, so each one depends on the state left by the step
    // before.
    const Step steps[] = {
        {"off", [] {}, 11 * Minute, 0},
        {"a message box showing", [&] { on(); State().messageBoxShowing = true; }, 11 * Minute, 0},
        {"interval not reached", [&] {
             State().messageBoxShowing = false;
             // Resetting the last-saved time to now restarts the interval from this step.
             m_toolbar->mvLastSavedTime = d.NowAsDate();
         }, 9 * Minute, 0},
        {"all met", [] {}, 2 * Minute, 1},
        {"clean", [] {}, 11 * Minute, 0},
        {"the user's save restarts the interval", [&] {
             // Long past the last automatic save, the user saves; AutoSave is off meanwhile.
             m_toolbar->AutoSaveBtn(0);
             Type("' and again{ENTER}");
             d.RunFor(5 * Minute);
             d.PostMessage(Main(), win::WM_COMMAND, 1002, 0);
             d.RunFor(2000);
             // The time is a date in days, so multiplying by 86400000 gives milliseconds. The
             // user's save must have set it within 2.5 seconds of now.
             EXPECT_LT((d.NowAsDate() - m_toolbar->mvLastSavedTime) * 86400000.0, 2500);
             // The user's own 1002 is cleared so the next step counts only automatic saves.
             commands.clear();
             Type("' once more{ENTER}");
             on();
         }, 9 * Minute, 0},
        {"the restarted interval passes", [] {}, 1 * Minute, 1},
        {"run mode", [&] {
             Type("' while running{ENTER}");
             d.PostMessage(Main(), win::WM_COMMAND, 1300, 0);
         }, 11 * Minute, 0},
        {"back in design mode", [&] { d.PostMessage(Main(), win::WM_COMMAND, 1301, 0); }, 2000, 1},
    };
    for (const Step& step : steps) {
        commands.clear();
        step.before();
        d.RunFor(step.runFor);
        EXPECT_EQ(commands.size(), step.saves) << step.name;
    }
    EXPECT_NE(ModuleText().find("' once more"), std::string::npos);
    EXPECT_NE(ModuleText().find("' while running"), std::string::npos);
    // A non-empty box list would mean some step raised a message during the run.
    EXPECT_TRUE(boxes.empty()) << boxes.back().text;
}

TEST_F(AutoSave, AProjectPartWithoutAFileNameIsNotSavedAndNoDialogOpens)
{
    win::Desktop& d = Desktop();
    std::vector<int> commands;
    server::SubClass spy(d);
    spy.SetMessages({win::WM_COMMAND});
    spy.OnMessage = [&](win::Message& msg, win::LRESULT&, bool&) {
        if (win::LOWORD(msg.wParam) == 1002)
            commands.push_back(1002);
    };
    spy.AddHwnd(Main());
    // A new module has no file name, which is the case AutoSave must refuse to save.
    d.PostMessage(Main(), win::WM_COMMAND, 1006, 0); // a new module, never saved
    Settle();
    ASSERT_TRUE(ProjectDirty(State()));
    m_toolbar->AutoSaveBtn(-1);
    // The queued answer dismisses the notice box, so the run does not stall on a modal.
    d.QueueMessageBoxAnswer(1);
    // 31 minutes spans several intervals, so the single box below shows the notice is not
    // repeated.
    d.RunFor(31 * Minute);
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(d.ModalDepth(State().Handles().thread), 0) << "no Save As dialog";
    // Told once in the session, not at every interval.
    const auto& boxes = shell::Shell::Of(d).Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "AutoSave cannot save until Module1 has been saved once.");
}

class AutoSaveNewProject : public toolbartest::ToolbarFixture {
protected:
    void SetUp() override
    {
        // The flag is set ahead of ToolbarFixture::SetUp, and the test expects an active project
        // with no file name.
        m_withProject = false;
        ToolbarFixture::SetUp();
    }
};

TEST_F(AutoSaveNewProject, AProjectNeverSavedIsNotSavedAndNoDialogOpens)
{
    win::Desktop& d = Desktop();
    ide::Project* project = m_session->Ide()->ActiveProject();
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(project->FileName().empty());
    std::vector<int> commands;
    server::SubClass spy(d);
    spy.SetMessages({win::WM_COMMAND});
    spy.OnMessage = [&](win::Message& msg, win::LRESULT&, bool&) {
        if (win::LOWORD(msg.wParam) == 1002)
            commands.push_back(1002);
    };
    spy.AddHwnd(Main());
    d.PostMessage(Main(), win::WM_COMMAND, 1006, 0); // a change: a new module
    Settle();
    ASSERT_TRUE(ProjectDirty(State()));
    m_toolbar->AutoSaveBtn(-1);
    d.QueueMessageBoxAnswer(1);
    d.RunFor(11 * Minute);
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(d.ModalDepth(State().Handles().thread), 0) << "no Save As dialog";
    const auto& boxes = shell::Shell::Of(d).Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("has been saved once."), std::string::npos) << boxes[0].text;
}

TEST_F(AutoSave, TheNoticeAndTheSecondClockShowWhileTheSaveRuns)
{
    win::Desktop& d = Desktop();
    AddAutoSaveButton();
    d.PostMessage(Main(), win::WM_COMMAND, 10130, 0);
    Type("' saved under the notice{ENTER}");
    int16_t position = m_toolbar->ToolbarButtons().imageIndex("ID_AUTOSAVE");
    forms::Form* notice = nullptr;
    int cellDuring = -1;
    win::HWND activeBefore = d.GetActiveWindow();
    win::HWND activeDuring = 0;
    // The original step is wrapped so that the notice can be inspected while it is shown, after
    // the original has run.
    auto original = State().Tools().state.showSaving;
    ASSERT_TRUE(original) << "the utilities fill the notice's step";
    State().Tools().state.showSaving = [&](bool show) {
        original(show);
        if (!show)
            return;
        for (forms::Form* form : State().FormsProgram().Forms())
            if (form->Name() == "Saving")
                notice = form;
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(d.IsWindowVisible(notice->hWnd()));
        EXPECT_NE(d.GetActiveWindow(), notice->hWnd()) << "the notice takes no activation";
        activeDuring = d.GetActiveWindow();
        EXPECT_EQ(d.GetWindowText(notice->hWnd()), "");
        EXPECT_EQ(notice->MousePointer(), 11);
        win::Rect r = d.WindowRect(notice->hWnd());
        // The notice counts as centred when the left and right edges sum to within 2 pixels of the
        // screen width. The same check is made for top and bottom.
        EXPECT_LE(std::abs(r.left + r.right - win::ScreenWidth), 2) << "centred";
        EXPECT_LE(std::abs(r.top + r.bottom - win::ScreenHeight), 2) << "centred";
    };
    server::SubClass spy(d);
    spy.SetMessages({win::WM_COMMAND});
    spy.OnMessage = [&](win::Message& msg, win::LRESULT&, bool&) {
        // The spy reads the face at the moment the save command arrives, which is during the save.
        if (win::LOWORD(msg.wParam) == 1002)
            cellDuring = m_toolbar->ShownCell(position);
    };
    spy.AddHwnd(Main());
    // The time is in days, so 11/1440 moves the last save 11 minutes back. The next timer tick
    // within 2 seconds should then save.
    m_toolbar->mvLastSavedTime -= 11.0 / 1440;
    d.RunFor(2000);
    ASSERT_NE(notice, nullptr) << "the project was saved";
    // During the save the face is 3 × 41 + 22 = 145. Afterwards it returns to 41 + 22 = 63.
    EXPECT_EQ(cellDuring, 3 * 41 + 22) << "the second clock face while saving";
    EXPECT_EQ(m_toolbar->ShownCell(position), 41 + 22) << "the down face again after it";
    EXPECT_FALSE(d.IsWindowVisible(notice->hWnd()));
    EXPECT_EQ(activeDuring, activeBefore);
    EXPECT_EQ(d.GetActiveWindow(), activeBefore) << "the code window stays active";
    EXPECT_NE(ModuleText().find("' saved under the notice"), std::string::npos);
}

} // namespace
