// The server program started by the add-in: StartMeUp, the start-up, the IDE menus, the shut-down.
#include "ide/Ide.h"
#include "platform/shell/Shell.h"
#include "platform/forms/Program.h"
#include "server/core/Program.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"
#include "server/core/StartUp.h"
#include "tests/server/core/ServerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using servertest::FakeBridge;

// The add-in's part: create the Connector, hand it the bridge and the IDE thread, start it.
struct Session {
    // The callback keeps the ServerState the installed program hands over, so tests can look into
    // the server; state stays null until that happens.
    Session()
    {
        EXPECT_TRUE(server::InstallProgram(machine.Environment(), [this](const std::shared_ptr<server::ServerState>& s) { state = s; }));
    }

    void Connect()
    {
        // The connector is created and handed its arguments on the IDE thread, as the add-in would
        // do it.
        win::Desktop::ThreadScope scope(machine.desktop, ideThread);
        auto made = machine.runtime.CreateObject("Tarnwick.Connector");
        ASSERT_TRUE(made.has_value());
        connector = *made;
        vb::Variant addIn = vb::Variant::Object(bridge);
        // The thread id travels as a Long, and both arguments are passed by reference through
        // com::Ref.
        vb::Variant thread = vb::Variant::Long(static_cast<int32_t>(ideThread));
        ASSERT_TRUE(com::Call(connector, "SetAddInPtr", com::Ref(addIn), com::Ref(thread)).Ok());
    }

    vb::CallResult FromIde(std::string_view member)
    {
        win::Desktop::ThreadScope scope(machine.desktop, ideThread);
        // Every call from the IDE side runs under the IDE thread's scope.
        return com::Call(connector, member);
    }

    // The add-in's splash shows while the server's timer runs the start-up.
    void RunSplash()
    {
        win::Desktop::ThreadScope scope(machine.desktop, ideThread);
        // Running the desktop for 50 clock units lets the server's timer fire and run the start-up
        // while the splash is up.
        machine.desktop.RunFor(50);
    }

    void Start()
    {
        Connect();
        // StartMeUp must succeed before the splash runs, because it returns before the start-up is
        // done.
        ASSERT_TRUE(FromIde("StartMeUp").Ok());
        RunSplash();
    }

    std::vector<std::string> MenuTexts(win::HMENU menu)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < machine.desktop.GetMenuItemCount(menu); ++i) {
            win::UINT state = machine.desktop.GetMenuState(menu, i, win::MF_BYPOSITION);
            // An entry counts as a separator and shows as "-" only when it has no submenu and its
            // state has the separator flag; a popup entry is never taken for one.
            bool separator = !machine.desktop.GetSubMenu(menu, i) && (state & win::MF_SEPARATOR);
            texts.push_back(separator ? "-" : machine.desktop.GetMenuString(menu, i, win::MF_BYPOSITION));
        }
        return texts;
    }

    servertest::Machine machine;
    std::shared_ptr<FakeBridge> bridge = std::make_shared<FakeBridge>();
    std::shared_ptr<server::ServerState> state;
    std::shared_ptr<vb::Object> connector;
    win::ThreadId ideThread = machine.ideThread;
};

// The server's menus as the start-up adds them: "Tarn&wick" just before the Help menu with every
// entry of its table, and the three Help entries after a separator at the Help menu's end.
void ExpectServerMenus(Session& s, win::HMENU menuBar)
{
    win::Desktop& d = s.machine.desktop;
    std::vector<std::string> bar = s.MenuTexts(menuBar);
    // The Tarnwick menu is found by its text; it must sit at TarnwickMenuPosition with Help
    // directly after it.
    auto at = std::find(bar.begin(), bar.end(), "Tarn&wick");
    ASSERT_NE(at, bar.end());
    int position = static_cast<int>(at - bar.begin());
    EXPECT_EQ(position, server::TarnwickMenuPosition);
    ASSERT_LT(position + 1, static_cast<int>(bar.size()));
    EXPECT_EQ(bar[position + 1], "&Help");
    win::HMENU tarnwick = d.GetSubMenu(menuBar, position);
    std::vector<std::string> texts = s.MenuTexts(tarnwick);
    ASSERT_EQ(texts.size(), server::TarnwickMenu.size());
    for (size_t i = 0; i < server::TarnwickMenu.size(); ++i) {
        const server::IdeMenuEntry& entry = server::TarnwickMenu[i];
        EXPECT_EQ(texts[i], entry.text) << i;
        // Only entries whose ID is neither 0 nor SeparatorId have their command ID checked.
        if (entry.id != 0 && entry.id != server::SeparatorId) {
            EXPECT_EQ(d.GetMenuItemID(tarnwick, static_cast<int>(i)), entry.id) << entry.text;
        }
    }
    // The entry at position 12 is a submenu of window commands.
    win::HMENU windowsMenu = d.GetSubMenu(tarnwick, 12);
    EXPECT_EQ(s.MenuTexts(windowsMenu), (std::vector<std::string> {"&Cascade Code Windows", "&Tile Code Windows", "Close &All Windows", "-"}));
    EXPECT_EQ(d.GetMenuItemID(windowsMenu, 1), 10031u);
    win::HMENU help = d.GetSubMenu(menuBar, position + 1);
    std::vector<std::string> helpTexts = s.MenuTexts(help);
    ASSERT_GE(helpTexts.size(), 4u);
    // The server's entries are the last four positions, whatever the Help menu held before.
    EXPECT_EQ(std::vector<std::string>(helpTexts.end() - 4, helpTexts.end()),
        (std::vector<std::string> {"-", "&Tarnwick Help", "Tip Of The &Day...", "Abo&ut Tarnwick..."}));
    int count = d.GetMenuItemCount(help);
    // Only the first and third of the three server Help entries have their IDs checked here.
    EXPECT_EQ(d.GetMenuItemID(help, count - 3), 10042u);
    EXPECT_EQ(d.GetMenuItemID(help, count - 1), 10044u);
}

TEST(StartUpTest, TheServerRunsInItsOwnProcessWithItsBusyTexts)
{
    Session s;
    s.Connect();
    // HomeOf gives the process the connector lives in, which must not be the IDE's.
    com::ProcessId server = s.machine.runtime.HomeOf(s.connector);
    ASSERT_NE(server, s.machine.ideProcess);
    std::optional<win::ProcessInfo> info = s.machine.desktop.GetProcessInfo(server);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->programDir, "C:\\TARNWICK");
    // The busy and pending texts are set on the server process's application object.
    EXPECT_EQ(s.machine.runtime.App(server).OleServerBusyMsgText(), "Please close the modal dialog before Continuing.");
    EXPECT_EQ(s.machine.runtime.App(server).OleRequestPendingMsgText(), "Please Wait");
    EXPECT_EQ(s.state->FormsProgram().GetApp().OleRequestPendingMsgText, "Please Wait");
    // GetPercentDone gives an Integer.
    EXPECT_EQ(s.FromIde("GetPercentDone").value, vb::Variant::Integer(10));

    // A call of the server's reaches the bridge in the IDE's process and comes back.
    s.bridge->answers["GetControlsCount"] = [](com::Args) { return com::Success(vb::Variant::Integer(4)); };
    // The bridge answers Integer 4 while the IDE side gets Long 4, so the value is widened on its
    // way back through the server.
    EXPECT_EQ(s.FromIde("GetControlsCount").value, vb::Variant::Long(4));

    // Dropping the last reference to the connector ends the server process.
    s.connector.reset();
    EXPECT_FALSE(s.machine.desktop.IsProcessAlive(server));
}

TEST(StartUpTest, StartUpAddsTheMenusAndShutDownTakesThemAway)
{
    Session s;
    servertest::FakeIde ide = s.machine.MakeIde();
    // The third child of the main window is the toolbar that the start-up hides and the shut-down
    // shows again.
    win::HWND ideToolbar = ide.children.at(2);
    s.Connect();
    ASSERT_TRUE(s.FromIde("StartMeUp").Ok());
    // StartMeUp returns before the start-up: the splash is still up.
    EXPECT_EQ(s.bridge->splashClosed, 0);
    // The state stays Waiting until the timer tick below runs the start-up.
    EXPECT_EQ(s.state->startState, server::StartState::Waiting);
    {
        win::Desktop::ThreadScope scope(s.machine.desktop, s.machine.ideThread);
        s.machine.desktop.RunFor(50);
    }
    EXPECT_EQ(s.bridge->splashClosed, 1);
    EXPECT_EQ(s.state->startState, server::StartState::Running);
    // The help file is the program folder followed by Tarnwick.Hlp.
    EXPECT_EQ(s.state->HelpFile(), "C:\\TARNWICK\\Tarnwick.Hlp");
    EXPECT_EQ(s.state->Handles().toolbox, ide.toolbox);
    EXPECT_EQ(s.state->Handles().projectList, ide.projectList);
    EXPECT_EQ(s.state->Handles().thread, s.machine.ideThread);
    EXPECT_TRUE(s.state->gbReloadBookmarks);
    EXPECT_TRUE(s.state->tipOfTheDayPending);
    EXPECT_FALSE(s.machine.desktop.IsWindowVisible(ideToolbar));

    win::Desktop& d = s.machine.desktop;
    ExpectServerMenus(s, ide.menuBar);
    // The IDE's own entry stays first, followed by a separator and the three server entries.
    EXPECT_EQ(s.MenuTexts(ide.menus[7]), (std::vector<std::string> {"Entry", "-", "&Tarnwick Help", "Tip Of The &Day...", "Abo&ut Tarnwick..."}));
    // Form2 went with the tick that ran the start-up.
    EXPECT_FALSE(s.state->Form2().IsLoaded());

    ASSERT_TRUE(s.FromIde("ShutMeDown").Ok());
    // Shut-down leaves the menu bar as MakeIde built it, with the original Help popup back in its
    // place.
    EXPECT_EQ(s.MenuTexts(ide.menuBar), (std::vector<std::string> {"&File", "&Edit", "&View", "&Insert", "&Run", "&Tools", "&Add-Ins", "&Help"}));
    EXPECT_EQ(d.GetSubMenu(ide.menuBar, 7), ide.menus[7]);
    EXPECT_EQ(s.MenuTexts(ide.menus[7]), (std::vector<std::string> {"Entry"}));
    EXPECT_TRUE(d.IsWindowVisible(ideToolbar));
    // The main window was made 110 high and is 74 high after the shut-down.
    EXPECT_EQ(d.WindowRect(ide.main).Height(), 74);
    // After the shut-down the connector is no longer registered.
    EXPECT_FALSE(s.state->RegisteredConnector());
    // The settings were saved.
    EXPECT_EQ(s.machine.registry.GetString(reg::HKEY_CLASSES_ROOT, std::string(server::SettingsKey) + "\\Align\\Left"), "-1111");
}

// The whole round with the stand-in IDE and its real windows: the add-in's part is played here.
TEST(StartUpTest, StartUpAndShutDownInTheStandInIde)
{
    Session s;
    ide::Ide theIde({s.machine.desktop, s.machine.files, s.machine.registry, s.machine.profile, s.machine.runtime});
    ide::StartOptions options;
    // Add-ins are not loaded, because the test plays the add-in itself through Session.
    options.loadAddIns = false;
    ASSERT_TRUE(theIde.Start(options).has_value());
    s.ideThread = theIde.Thread();
    win::Desktop& d = s.machine.desktop;
    win::HMENU menuBar = d.GetMenu(theIde.MainWindow());
    ASSERT_NE(menuBar, 0u);
    std::vector<std::string> barBefore = s.MenuTexts(menuBar);
    // Help is taken as the last menu of the bar, read before the server adds its own.
    win::HMENU help = d.GetSubMenu(menuBar, static_cast<int>(barBefore.size()) - 1);
    std::vector<std::string> helpBefore = s.MenuTexts(help);
    win::HWND ideToolbar = theIde.Window(ide::WindowKind::Toolbar);
    ASSERT_TRUE(d.IsWindowVisible(ideToolbar));

    s.Start();
    ASSERT_EQ(s.bridge->splashClosed, 1);
    EXPECT_EQ(s.state->startState, server::StartState::Running);
    EXPECT_EQ(s.state->Handles().mainWindow, theIde.MainWindow());
    EXPECT_EQ(s.state->Handles().properties, theIde.Window(ide::WindowKind::Properties));
    EXPECT_EQ(s.state->Handles().project, theIde.Window(ide::WindowKind::Project));
    EXPECT_EQ(s.state->Handles().projectList, theIde.Window(ide::WindowKind::ProjectList));
    EXPECT_EQ(s.state->Handles().toolbox, theIde.Window(ide::WindowKind::Toolbox));
    EXPECT_EQ(s.state->Handles().ideToolbar, ideToolbar);
    EXPECT_FALSE(d.IsWindowVisible(ideToolbar));
    ExpectServerMenus(s, menuBar);

    ASSERT_TRUE(s.FromIde("ShutMeDown").Ok());
    // After the shut-down the menu bar and the Help menu read as they did before the start.
    EXPECT_EQ(s.MenuTexts(menuBar), barBefore);
    EXPECT_EQ(s.MenuTexts(help), helpBefore);
    EXPECT_TRUE(d.IsWindowVisible(ideToolbar));
    // The shut-down unloads every form of the server program.
    EXPECT_TRUE(s.state->FormsProgram().Forms().empty());

    com::ProcessId server = s.machine.runtime.HomeOf(s.connector);
    // The ServerState and the connector are both released before the process is expected to end.
    s.state.reset();
    s.connector.reset();
    EXPECT_FALSE(d.IsProcessAlive(server));
    EXPECT_TRUE(theIde.IsRunning());
}

TEST(StartUpTest, StartUpWaitsForTheMainWindow)
{
    Session s;
    servertest::FakeIde ide;
    win::Clock& clock = s.machine.desktop.GetClock();
    // The IDE's windows appear 2000 clock units after the start, so StartMeUp has to wait for
    // them.
    uint64_t arrives = clock.Now() + 2000;
    s.machine.desktop.ScheduleAt(arrives, [&] { ide = s.machine.MakeIde(); });
    s.Connect();
    ASSERT_TRUE(s.FromIde("StartMeUp").Ok());
    // StartMeUp returns only after the main window has arrived, and no message box was shown.
    EXPECT_GE(clock.Now(), arrives);
    EXPECT_EQ(s.state->Handles().mainWindow, ide.main);
    EXPECT_TRUE(shell::Shell::Of(s.machine.desktop).Boxes().empty());
    {
        win::Desktop::ThreadScope scope(s.machine.desktop, s.machine.ideThread);
        s.machine.desktop.RunFor(50);
    }
    EXPECT_EQ(s.state->startState, server::StartState::Running);
    EXPECT_EQ(s.bridge->splashClosed, 1);
}

// The IDE main window never comes: after 30 seconds the user is told, the splash goes away and
// the IDE is left as it was, its menus and the user's settings untouched.
TEST(StartUpTest, StartUpGivesUpWhenTheMainWindowNeverComes)
{
    Session s;
    win::Clock& clock = s.machine.desktop.GetClock();
    uint64_t start = clock.Now();
    s.Connect();
    // The answer is queued first, so the box that follows the failed wait does not block
    // StartMeUp.
    s.machine.desktop.QueueMessageBoxAnswer(win::IDOK);
    ASSERT_TRUE(s.FromIde("StartMeUp").Ok());
    // The wait lasts at least MainWindowWaitMs before the server gives up.
    EXPECT_GE(clock.Now() - start, server::MainWindowWaitMs);
    const std::vector<shell::BoxRecord>& boxes = shell::Shell::Of(s.machine.desktop).Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, server::NoMainWindowText);
    EXPECT_EQ(boxes[0].style, 16u);
    {
        win::Desktop::ThreadScope scope(s.machine.desktop, s.machine.ideThread);
        s.machine.desktop.RunFor(50);
    }
    EXPECT_EQ(s.bridge->splashClosed, 1);
    EXPECT_EQ(s.state->startState, server::StartState::GaveUp);

    ASSERT_TRUE(s.FromIde("ShutMeDown").Ok());
    // Because the start-up gave up, the shut-down saved no settings: the key was never created.
    EXPECT_FALSE(s.machine.registry.KeyExists(reg::HKEY_CLASSES_ROOT, server::SettingsKey));
}

TEST(StartUpTest, LastProjectIsReopenedOnlyWhenNamedAndNothingIsUnsaved)
{
    struct Case {
        const char* what;
        const char* recentFile; // nullptr: no entry
        bool dirty;
        bool loads;
    };
    const Case cases[] = {
        {"no RecentFile1", nullptr, false, false},
        {"blank RecentFile1", "   ", false, false},
        {"unsaved changes", "C:\\VB\\SAMPLE.VBP", true, false},
        {"clean", "C:\\VB\\SAMPLE.VBP", false, true},
    };
    // Each case builds a fresh Session, so each one starts with an empty machine.
    for (const Case& c : cases) {
        Session s;
        s.machine.MakeIde();
        // RestoreLastProject is stored as "1" before the start, so the start-up considers
        // reopening the project.
        server::SettingsStore(s.machine.registry, s.machine.files, "C:\\TARNWICK").SaveRegSetting("General\\RestoreLastProject", "1");
        // A nullptr case writes no RecentFile1 entry at all.
        if (c.recentFile)
            s.machine.profile.WritePrivateProfileString("Visual Basic", "RecentFile1", c.recentFile, "VB.INI");
        // The bridge's answer about unsaved changes comes from the case the lambda refers to.
        s.bridge->answers["GetAllProjectIsDirty"] = [&](com::Args) { return com::Success(vb::Variant::Bool(c.dirty)); };
        s.Start();
        ASSERT_EQ(s.bridge->splashClosed, 1) << c.what;
        // LoadProject is called only in the clean case, with the path named in RecentFile1 as its
        // first argument.
        EXPECT_EQ(s.bridge->CountOf("LoadProject"), c.loads ? 1 : 0) << c.what;
        if (c.loads) {
            EXPECT_EQ(s.bridge->calls.back().args.at(0), vb::Variant::String("C:\\VB\\SAMPLE.VBP")) << c.what;
        }
    }
}

} // namespace
