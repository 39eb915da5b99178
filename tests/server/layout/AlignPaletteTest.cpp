// The alignment palette in the whole system: the stand-in IDE on a project of our own with the
// add-in, the server, its toolbar and the palette. Presses on the palette's buttons, its spacing
// boxes, an Undo that finds the form changed, and the reference wait ended without a reference.
#include "apps/RootSetup.h"
#include "apps/Session.h"
#include "ide/Ide.h"
#include "ide/IdeCore.h"
#include "ide/IdeWindows.h"
#include "platform/com/Members.h"
#include "platform/forms/Program.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/reg/Registry.h"
#include "platform/shell/Shell.h"
#include "platform/win/Desktop.h"
#include "platform/win/ScriptedUser.h"
#include "server/core/Connector.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"
#include "server/layout/AlignPal.h"
#include "server/toolbar/TWKMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace stdfs = std::filesystem;
using server::layout::AlignPal;
using server::toolbar::TWKMain;

// Runs the alignment palette end to end inside a scripted desktop session. Each test gets a fresh
// temporary copy of the Align fixture project, a prepared root and a started session, then finds
// the server's toolbar and palette forms among the server processes. SetUp opens the frmAlign
// designer, shows the palette through the toolbar's button, moves it aside, and sets the palette's
// OnDispatch hook so each dispatched id and value is logged in m_dispatched. Tests drive the
// palette with the scripted user's mouse and keys and let the desktop run for some milliseconds
// after each step so queued messages are handled. Helpers turn buttons and designer controls into
// screen points, select controls with Shift, and snapshot every control's position and size so
// layouts can be compared.
class AlignPaletteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        // The name carries the test name and the process id, so no two tests or runs share a
        // directory; remove_all first clears anything a previous run left behind.
        m_base = stdfs::temp_directory_path() / ("twk-align-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        stdfs::remove_all(m_base);
        stdfs::create_directories(m_base);
        // The fixture is copied so the session can change and save project files without touching
        // the fixtures directory.
        stdfs::copy(stdfs::path(TWK_FIXTURES_DIR) / "Align", m_base / "Align", stdfs::copy_options::recursive);
        auto layout = apps::PrepareRoot(m_base / "root", std::nullopt);
        // On failure, the assertion prints the error text from PrepareRoot.
        ASSERT_TRUE(layout.has_value()) << layout.error();
        m_session = std::make_unique<apps::Session>(*layout, m_err);
        // Without the Tip of the Day, which would show over the designer at the start.
        m_session->Registry().SetString(reg::HKEY_CLASSES_ROOT, "Software\\Brellick\\Tarnwick\\TipOfTheDay\\StartupTips", "", "0");
        apps::SessionOptions options;
        // Start opens the copied project directly, so its form is present when the designer is
        // requested.
        options.project = (m_base / "Align" / "Align.vbp").string();
        auto started = m_session->Start(options);
        ASSERT_TRUE(started.has_value()) << started.error();
        // Every server process is searched; a process without a forms Program is skipped, and if a
        // type appears more than once, the last match is the one kept.
        for (win::ProcessId pid : m_session->ServerProcesses())
            if (forms::Program* program = forms::Program::Of(Desktop(), pid))
                for (forms::Form* form : program->Forms()) {
                    if (auto* toolbar = dynamic_cast<TWKMain*>(form))
                        m_toolbar = toolbar;
                    if (auto* palette = dynamic_cast<AlignPal*>(form))
                        m_palette = palette;
                }
        // A fatal failure in SetUp skips the test body, so the tests use both pointers without
        // checking them again.
        ASSERT_NE(m_toolbar, nullptr);
        ASSERT_NE(m_palette, nullptr) << "the palette loads, hidden, with the server";

        // The designer first, then the palette beside it, where no designer covers it.
        m_designer = *m_session->Ide()->ShowDesigner("frmAlign");
        Desktop().RunFor(200);
        // The palette is shown through the toolbar's ID_ALIGNPAL button, the same path a developer
        // takes; until then it is loaded but hidden.
        User().Click(Centre(*m_toolbar->ButtonScreenRect("ID_ALIGNPAL")));
        Desktop().RunFor(200);
        ASSERT_TRUE(m_palette->Visible());
        // This place, 650 × 15 and 200 × 15, comes back later as the saved alignLeft and alignTop,
        // which is how the tests check that the place is kept.
        m_palette->Move(650 * 15, 200 * 15);
        // Tests clear m_dispatched just before the step whose dispatches they count.
        m_palette->OnDispatch = [this](std::string_view id, int16_t value) { m_dispatched.emplace_back(std::string(id), value); };
    }

    void TearDown() override
    {
        // The session goes first, so the files are deleted only after everything that used them
        // has been torn down.
        m_session.reset();
        stdfs::remove_all(m_base);
    }

    win::Desktop& Desktop() { return m_session->Desktop(); }
    win::ScriptedUser& User() { return Desktop().User(); }
    server::ServerState& State() { return m_toolbar->State(); }
    ide::FormModel& Form() { return **m_session->Ide()->ActiveProject()->ActiveForm(); }
    // Integer midpoint: with odd sizes, the division drops the half.
    static win::Point Centre(win::Rect r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    win::Point ButtonCentre(std::string_view id)
    {
        // A missing button adds a non-fatal failure and gives a default point, so the test goes on
        // and its later expectations fail with the case's description.
        std::optional<win::Rect> r = m_palette->ButtonScreenRect(id);
        EXPECT_TRUE(r.has_value()) << id;
        return r ? Centre(*r) : win::Point {};
    }
    win::Point ControlCentre(std::string_view name)
    {
        // ControlRect is in the designer's client coordinates and is converted to screen
        // coordinates for the scripted user; FindControl's result is dereferenced, so the name
        // must exist on the form.
        auto* designer = Desktop().GetWindowAs<ide::DesignerWindow>(m_designer);
        win::Point p = Centre(designer->ControlRect(**designer->Form().FindControl(name)));
        Desktop().ClientToScreen(m_designer, p);
        return p;
    }
    // Clicks controls of the designer, the second and later with Shift.
    void Select(std::initializer_list<std::string_view> names)
    {
        // The first click replaces whatever was selected; only the later clicks extend the
        // selection.
        bool first = true;
        for (std::string_view name : names) {
            if (!first)
                User().KeyDown(win::VK_SHIFT);
            User().Click(ControlCentre(name));
            if (!first)
                User().KeyUp(win::VK_SHIFT);
            first = false;
        }
        Desktop().RunFor(50);
    }
    // Each control's Left, Top, Width and Height, in file order.
    std::vector<double> Layout()
    {
        std::vector<double> values;
        // There are four values per control in file order, so two snapshots are equal only if
        // every control keeps its position and size, and a control added later appends its four
        // values at the end.
        for (const ide::ControlModel* control : Form().ControlTemplates())
            for (const char* name : {"Left", "Top", "Width", "Height"})
                values.push_back(control->GetProperty(name)->AsNumber());
        return values;
    }
    int FaceCell(std::string_view id, server::layout::PaletteFace face)
    {
        // The palette image is a grid with one row per face, PaletteFaceColumns cells wide, and a
        // button's tool number picks the column; with 10 columns, face 2 and tool 3 give cell 23.
        return static_cast<int>(face) * server::layout::PaletteFaceColumns + m_palette->PaletteButtons().Item(id)->toolNum;
    }

    stdfs::path m_base;
    std::ostringstream m_err;
    std::unique_ptr<apps::Session> m_session;
    TWKMain* m_toolbar = nullptr;
    AlignPal* m_palette = nullptr;
    win::HWND m_designer = 0;
    std::vector<std::pair<std::string, int16_t>> m_dispatched;
};

TEST_F(AlignPaletteTest, APushButtonActsOnceOnItsReleaseAndNotWhenReleasedOutside)
{
    using server::layout::PaletteFace;
    // A point away from the palette, used to move off a pressed button.
    win::Point away {900, 700};
    struct Case {
        const char* what;
        std::string_view id;
        std::function<void(win::Point)> act;
        size_t dispatches;
    };
    // A plain click and a drag off and back each act once, on the release; a release away from the
    // button never acts; a double-click counts as two presses; a disabled button never acts.
    const Case cases[] = {
        {"press and release", "ID_ALIGNMAGNIFY", [&](win::Point at) { User().Click(at); }, 1},
        {"off and back on", "ID_ALIGNMAGNIFY",
            [&](win::Point at) {
                User().MoveTo(at);
                User().Press();
                User().MoveTo(away);
                User().MoveTo(at);
                User().Release();
            },
            1},
        {"released outside, the first button too", "ID_ALIGNLEFT",
            [&](win::Point at) {
                User().MoveTo(at);
                User().Press();
                User().MoveTo(away);
                // While the button is held but the pointer is away from it, the button shows its
                // Up face.
                EXPECT_EQ(m_palette->ShownCell("ID_ALIGNLEFT"), FaceCell("ID_ALIGNLEFT", PaletteFace::Up));
                User().Release();
            },
            0},
        {"double-click", "ID_ALIGNMAGNIFY", [&](win::Point at) { User().DoubleClick(at); }, 2},
        {"disabled", "ID_ALIGNUNDO", [&](win::Point at) { User().Click(at); }, 0},
    };
    // The magnifier's Zoom window would take the activation from the palette between the cases.
    m_toolbar->State().Tools().state.showZoom = nullptr;
    for (const Case& c : cases) {
        // Each case counts only its own dispatches.
        m_dispatched.clear();
        c.act(ButtonCentre(c.id));
        Desktop().RunFor(50);
        EXPECT_EQ(m_dispatched.size(), c.dispatches) << c.what;
        // After every case the button is back at rest, Up if enabled and Disabled otherwise, and
        // the palette holds no mouse capture.
        PaletteFace rest = m_palette->GetButtonEnable(c.id) ? PaletteFace::Up : PaletteFace::Disabled;
        EXPECT_EQ(m_palette->ShownCell(c.id), FaceCell(c.id, rest)) << c.what;
        EXPECT_NE(Desktop().GetCapture(), m_palette->hWnd()) << c.what;
    }

    // Memorize flips at the press and acts with its new value; its release does nothing more.
    m_dispatched.clear();
    User().MoveTo(ButtonCentre("ID_ALIGNMEM"));
    User().Press();
    // The Down face is already shown before the release.
    EXPECT_EQ(m_palette->ShownCell("ID_ALIGNMEM"), FaceCell("ID_ALIGNMEM", PaletteFace::Down));
    User().Release();
    Desktop().RunFor(50);
    ASSERT_EQ(m_dispatched.size(), 1u);
    // The value sent is the flipped one, −1, and the button still holds it afterwards.
    EXPECT_EQ(m_dispatched[0], (std::pair<std::string, int16_t> {"ID_ALIGNMEM", -1}));
    EXPECT_EQ(m_palette->GetButtonValue("ID_ALIGNMEM"), -1);
}

TEST_F(AlignPaletteTest, SpacingBoxesHoldUpToTwoDigitsAndNeverNothing)
{
    forms::TextBox* box = m_palette->TxtVertSpace();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->SetFocus());
    Desktop().RunFor(50);
    // Because the whole text is selected, the first digit typed replaces it instead of adding to
    // it.
    EXPECT_EQ(box->SelLength(), static_cast<int>(box->Text().size())) << "the focus selects the whole text";

    struct Step {
        const char* what;
        const char* keys;       // typed, unless empty
        const char* clipboard;  // pasted over the whole text, unless null (the key filter drops
                                // Ctrl+V; the Paste command of the box's menu gets through)
        const char* text;
        int selected;           // characters selected afterwards
    };
    // The steps run in order on the same box, each starting from what the one before left; the box
    // starts at "4". The selected "0" after a backspace lets the next digit replace it rather than
    // give "07", and once the box holds "72" a further digit is refused.
    const Step steps[] = {
        {"a letter is dropped", "a", nullptr, "4", 1},
        {"deleting the only digit leaves a selected 0", "{BACKSPACE}", nullptr, "0", 1},
        {"the next digit replaces the 0", "7", nullptr, "7", 0},
        {"a second digit", "2", nullptr, "72", 0},
        {"a third does not fit", "5", nullptr, "72", 0},
        {"pasted text keeps its digits", "", "x5", "5", 0},
        {"pasted text without digits is 0", "", "ab", "0", 1},
    };
    for (const Step& s : steps) {
        if (s.clipboard) {
            // The whole text is selected before WM_PASTE, so the pasted text replaces it, which is
            // what the text column expects.
            Desktop().SetClipboardText(s.clipboard);
            box->SetSelStart(0);
            box->SetSelLength(static_cast<int>(box->Text().size()));
            Desktop().SendMessage(box->hWnd(), win::WM_PASTE, 0, 0);
        } else {
            ASSERT_TRUE(User().TypeKeys(s.keys)) << s.what;
        }
        // Lets the box's handlers run before its text and selection are read.
        Desktop().RunFor(20);
        EXPECT_EQ(box->Text(), s.text) << s.what;
        EXPECT_EQ(box->SelLength(), s.selected) << s.what;
    }

    // The number goes to the settings when the toolbar's button hides the palette.
    box->SetText("9");
    User().Click(Centre(*m_toolbar->ButtonScreenRect("ID_ALIGNPAL")));
    Desktop().RunFor(50);
    EXPECT_FALSE(m_palette->Visible());
    EXPECT_EQ(State().Values().alignVerticalStack, 9);
    // alignLeft holds the place SetUp moved the palette to.
    EXPECT_EQ(State().Values().alignLeft, 650 * 15);
}

TEST_F(AlignPaletteTest, UndoAfterAControlWasAddedSaysSoAndOffersNeitherUndoNorRedo)
{
    // Centring two controls on the form leaves an Undo record, so the Undo button is enabled (−1)
    // before the form is changed.
    Select({"cmdA", "cmdB"});
    User().Click(ButtonCentre("ID_ALIGNFORMCENTERH"));
    Desktop().RunFor(100);
    ASSERT_EQ(m_palette->GetButtonEnable("ID_ALIGNUNDO"), -1);
    std::vector<double> centred = Layout();

    // The toolbox places a command button on the active form.
    User().DoubleClick(m_session->Ide()->Core().windows->toolbox, {1 + 24 + 12, 1 + 2 * 24 + 12});
    Desktop().RunFor(50);
    ASSERT_TRUE(Form().FindControl("Command1"));
    std::vector<double> added = Layout();
    // The new control comes last in file order, so the expected layout is the centred one plus its
    // four values.
    centred.insert(centred.end(), added.end() - 4, added.end());

    // The queued answer closes the message box that Undo shows, so the click does not wait on it.
    Desktop().QueueMessageBoxAnswer(1);
    User().Click(ButtonCentre("ID_ALIGNUNDO"));
    Desktop().RunFor(100);
    const std::vector<shell::BoxRecord>& boxes = shell::Shell::Of(Desktop()).Boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "Unable to Undo due to unexpected undo state.");
    EXPECT_EQ(boxes.back().caption, "Undo");
    // Along with the text and caption, the exact style of the box is checked.
    EXPECT_EQ(boxes.back().style, 48u);
    EXPECT_EQ(m_palette->GetButtonEnable("ID_ALIGNUNDO"), 0);
    EXPECT_EQ(m_palette->GetButtonEnable("ID_ALIGNREDO"), 0);
    // Undo left every control where centring put it.
    EXPECT_EQ(Layout(), centred) << "nothing was put back";
}

TEST_F(AlignPaletteTest, AWaitEndedWithoutAReferenceChangesNothingAndPutsEverythingBack)
{
    struct Case {
        const char* what;
        std::function<void()> end;
    };
    // Two ways to end the wait for a reference control: a right-click on a control, and a
    // screen-saver system command sent to the designer.
    const Case cases[] = {
        {"a right-click", [&] { User().RightClick(ControlCentre("cmdB")); }},
        {"the screen saver", [&] { Desktop().SendMessage(m_designer, win::WM_SYSCOMMAND, win::SC_SCREENSAVE, 0); }},
    };
    for (const Case& c : cases) {
        Select({"cmdA", "txtC"});
        std::vector<double> before = Layout();
        // The Undo enable and Lock Controls are saved here so the test can check that both are put
        // back.
        int16_t undo = m_palette->GetButtonEnable("ID_ALIGNUNDO");
        bool locked = m_session->Ide()->LockControls();
        struct Seen {
            bool waiting = false;
            bool locked = false;
            bool confined = false;
            bool timerStopped = false;
        } seen;
        {
            // The state during the wait is sampled in a callback scheduled 600 ms after the click,
            // and the same callback then ends the wait.
            win::ScriptedUser::Batch batch(User());
            User().Click(ButtonCentre("ID_ALIGNTOP"));
            User().After(600, [&] {
                seen.waiting = State().gbAwaitReference;
                seen.locked = m_session->Ide()->LockControls();
                win::Rect clip;
                // A clip rectangle narrower than 1024 counts as confined; after the wait, the
                // check is for a width of at least 1024.
                seen.confined = Desktop().GetClipCursor(clip) && clip.Width() < 1024;
                seen.timerStopped = !m_toolbar->Timer1()->Enabled();
                c.end();
            });
        }
        Desktop().RunFor(600);
        EXPECT_TRUE(seen.waiting) << c.what;
        EXPECT_TRUE(seen.locked) << c.what << ": Lock Controls is on while the wait lasts";
        EXPECT_TRUE(seen.confined) << c.what;
        EXPECT_TRUE(seen.timerStopped) << c.what;

        // After the wait everything is as before: no waiting flag, same layout, same Undo enable
        // and Lock Controls, no popup from the right-click, the cursor free, the timer running,
        // the designer not topmost and the hint hidden.
        EXPECT_FALSE(State().gbAwaitReference) << c.what;
        EXPECT_EQ(Layout(), before) << c.what;
        EXPECT_EQ(m_palette->GetButtonEnable("ID_ALIGNUNDO"), undo) << c.what;
        EXPECT_EQ(m_session->Ide()->LockControls(), locked) << c.what;
        EXPECT_EQ(Desktop().LastPopup().menu, win::HMENU {}) << c.what << ": no context menu opened";
        win::Rect clip;
        ASSERT_TRUE(Desktop().GetClipCursor(clip));
        EXPECT_GE(clip.Width(), 1024) << c.what << ": the cursor is free again";
        EXPECT_TRUE(m_toolbar->Timer1()->Enabled()) << c.what;
        EXPECT_FALSE(Desktop().GetWindowLong(m_designer, win::GWL_EXSTYLE) & win::WS_EX_TOPMOST) << c.what;
        EXPECT_FALSE(Desktop().IsWindowVisible(State().Hint().hWnd())) << c.what;
        // The desktop runs on before the next case, so nothing left over from this one overlaps
        // it.
        Desktop().RunFor(2500);
    }
}

TEST_F(AlignPaletteTest, ClosingOnlyHidesThePaletteAndTheToolbarsButtonComesUp)
{
    win::HWND main = m_session->Ide()->MainWindow();
    // The toolbar's button reads −1 while the palette is shown.
    ASSERT_EQ(m_toolbar->GetButtonValue("ID_ALIGNPAL"), -1);
    // The developer closes it: it stays loaded, hidden, with its place kept in the settings.
    Desktop().SendMessage(m_palette->hWnd(), win::WM_CLOSE, 0, 0);
    Desktop().RunFor(50);
    EXPECT_TRUE(m_palette->IsLoaded());
    EXPECT_FALSE(m_palette->Visible());
    EXPECT_EQ(m_toolbar->GetButtonValue("ID_ALIGNPAL"), 0);
    EXPECT_EQ(State().Values().alignLeft, 650 * 15);
    EXPECT_EQ(State().Values().alignTop, 200 * 15);

    // The server menu's entry shows it again, and hides it.
    Desktop().PostMessage(main, win::WM_COMMAND, 10123, 0);
    Desktop().RunFor(50);
    EXPECT_TRUE(m_palette->Visible());
    EXPECT_EQ(m_toolbar->GetButtonValue("ID_ALIGNPAL"), -1);
    Desktop().PostMessage(main, win::WM_COMMAND, 10123, 0);
    Desktop().RunFor(50);
    EXPECT_FALSE(m_palette->Visible());

    // Unloaded by the program, it goes, and the toolbar forgets its window.
    State().Values().alignLeft = 0;
    EXPECT_TRUE(m_palette->Unload());
    EXPECT_FALSE(m_palette->IsLoaded());
    // Once the palette is unloaded, the toolbar no longer holds its window handle.
    EXPECT_EQ(m_toolbar->paletteWindow, win::HWND {});
    EXPECT_EQ(State().Values().alignLeft, 650 * 15) << "the place is kept when the palette unloads too";
}

TEST_F(AlignPaletteTest, GridTogglesTheDesignersGridAndAnotherProjectDropsTheRecords)
{
    bool grid = m_session->Ide()->ShowGrid();
    // The Grid button toggles the IDE's Show Grid setting.
    User().Click(ButtonCentre("ID_ALIGNGRID"));
    Desktop().RunFor(200);
    EXPECT_EQ(m_session->Ide()->ShowGrid(), !grid);

    Desktop().QueueMessageBoxAnswer(1);
    // An id with no action shows a message box; the answer queued just before closes it.
    m_palette->BtnPushed("ID_ALIGNNOSUCH", 0);
    ASSERT_FALSE(shell::Shell::Of(Desktop()).Boxes().empty());
    EXPECT_NE(shell::Shell::Of(Desktop()).Boxes().back().text.find("Toolbar button action not defined for key."),
        std::string::npos);

    // This makes both an Undo record and a Memorize record, so the project change below has
    // something to clear.
    Select({"cmdA", "cmdB"});
    User().Click(ButtonCentre("ID_ALIGNFORMCENTERH"));
    User().Click(ButtonCentre("ID_ALIGNMEM"));
    Desktop().RunFor(100);
    ASSERT_EQ(m_palette->GetButtonEnable("ID_ALIGNUNDO"), -1);
    ASSERT_EQ(m_palette->GetButtonValue("ID_ALIGNMEM"), -1);
    // Another project file: the toolbar's state timer sees its name and the palette starts afresh.
    {
        // A minimal project file naming the same form; binary mode keeps the CRLF line ends
        // exactly as written.
        std::ofstream other(m_base / "Align" / "Other.vbp", std::ios::binary);
        other << "Form=frmAlign.frm\r\nName=\"Other\"\r\n";
    }
    ASSERT_TRUE(m_session->Ide()->OpenProject(*m_session->ToDrivePath((m_base / "Align" / "Other.vbp").string())));
    Desktop().RunFor(300);
    EXPECT_EQ(m_palette->GetButtonEnable("ID_ALIGNUNDO"), 0);
    EXPECT_EQ(m_palette->GetButtonValue("ID_ALIGNMEM"), 0);
    // AlignmentMemory(State()) reads the records kept in the server state, so these counts show
    // that the records are gone, not only the buttons.
    EXPECT_EQ(server::layout::AlignmentMemory(State()).UndoCount(), 0u);
    EXPECT_EQ(server::layout::AlignmentMemory(State()).MemorizeCount(), 0u);

    // The add-in's report of a new project does the same.
    server::layout::AlignmentMemory(State()).Save("frmAlign", 5, 1, server::layout::Arrangement::Sized(1));
    m_palette->SetButtonValue("ID_ALIGNMEM", -1);
    ASSERT_TRUE(com::Call(*State().RegisteredConnector(), "NewProjectEvent", "Project1").Ok());
    EXPECT_EQ(server::layout::AlignmentMemory(State()).UndoCount(), 0u);
    EXPECT_EQ(m_palette->GetButtonValue("ID_ALIGNMEM"), 0);
}

} // namespace
