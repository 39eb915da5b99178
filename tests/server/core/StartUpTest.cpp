// The server program started by the add-in: StartMeUp, the start-up, the IDE menus, the shut-down.
#include "server/core/Program.h"
#include "server/core/ServerState.h"
#include "server/core/StartUp.h"
#include "tests/server/core/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using servertest::FakeBridge;

// The add-in's part: create the Connector, hand it the bridge and the IDE thread, start it.
struct Session {
    Session()
    {
        EXPECT_TRUE(server::InstallProgram(machine.Environment(), [this](const std::shared_ptr<server::ServerState>& s) { state = s; }));
    }

    void Connect()
    {
        win::Desktop::ThreadScope scope(machine.desktop, machine.ideThread);
        auto made = machine.runtime.CreateObject("Tarnwick.Connector");
        ASSERT_TRUE(made.has_value());
        connector = *made;
        vb::Variant addIn = vb::Variant::Object(bridge);
        vb::Variant thread = vb::Variant::Long(static_cast<int32_t>(machine.ideThread));
        ASSERT_TRUE(com::Call(connector, "SetAddInPtr", com::Ref(addIn), com::Ref(thread)).Ok());
    }

    vb::CallResult FromIde(std::string_view member)
    {
        win::Desktop::ThreadScope scope(machine.desktop, machine.ideThread);
        return com::Call(connector, member);
    }

    // StartMeUp, then the add-in's splash shows while the server's timer runs the start-up.
    void Start()
    {
        Connect();
        ASSERT_TRUE(FromIde("StartMeUp").Ok());
        win::Desktop::ThreadScope scope(machine.desktop, machine.ideThread);
        machine.desktop.RunFor(50);
    }

    std::vector<std::string> MenuTexts(win::HMENU menu)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < machine.desktop.GetMenuItemCount(menu); ++i) {
            win::UINT state = machine.desktop.GetMenuState(menu, i, win::MF_BYPOSITION);
            bool separator = !machine.desktop.GetSubMenu(menu, i) && (state & win::MF_SEPARATOR);
            texts.push_back(separator ? "-" : machine.desktop.GetMenuString(menu, i, win::MF_BYPOSITION));
        }
        return texts;
    }

    servertest::Machine machine;
    std::shared_ptr<FakeBridge> bridge = std::make_shared<FakeBridge>();
    std::shared_ptr<server::ServerState> state;
    std::shared_ptr<vb::Object> connector;
};

TEST(StartUpTest, TheServerRunsInItsOwnProcessWithItsBusyTexts)
{
    Session s;
    s.Connect();
    com::ProcessId server = s.machine.runtime.HomeOf(s.connector);
    ASSERT_NE(server, s.machine.ideProcess);
    std::optional<win::ProcessInfo> info = s.machine.desktop.GetProcessInfo(server);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->programDir, "C:\\TARNWICK");
    EXPECT_EQ(s.machine.runtime.App(server).OleServerBusyMsgText(), "Please close the modal dialog before Continuing.");
    EXPECT_EQ(s.machine.runtime.App(server).OleRequestPendingMsgText(), "Please Wait");
    EXPECT_EQ(s.FromIde("GetPercentDone").value, vb::Variant::Integer(10));

    // A call of the server's reaches the bridge in the IDE's process and comes back.
    s.bridge->answers["GetControlsCount"] = [](com::Args) { return com::Success(vb::Variant::Integer(4)); };
    EXPECT_EQ(s.FromIde("GetControlsCount").value, vb::Variant::Long(4));

    s.connector.reset();
    EXPECT_FALSE(s.machine.desktop.IsProcessAlive(server));
}

TEST(StartUpTest, StartUpAddsTheMenusAndShutDownTakesThemAway)
{
    Session s;
    servertest::FakeIde ide = s.machine.MakeIde();
    win::HWND ideToolbar = ide.children.at(2);
    s.Connect();
    ASSERT_TRUE(s.FromIde("StartMeUp").Ok());
    // StartMeUp returns before the start-up: the splash is still up.
    EXPECT_EQ(s.bridge->splashClosed, 0);
    EXPECT_EQ(s.state->startState, server::StartState::Waiting);
    {
        win::Desktop::ThreadScope scope(s.machine.desktop, s.machine.ideThread);
        s.machine.desktop.RunFor(50);
    }
    EXPECT_EQ(s.bridge->splashClosed, 1);
    EXPECT_EQ(s.state->startState, server::StartState::Running);
    EXPECT_EQ(s.state->helpFile, "C:\\TARNWICK\\Tarnwick.Hlp");
    EXPECT_EQ(s.state->Handles().toolbox, ide.toolbox);
    EXPECT_EQ(s.state->Handles().projectList, ide.projectList);
    EXPECT_EQ(s.state->Handles().thread, s.machine.ideThread);
    EXPECT_TRUE(s.state->gbReloadBookmarks);
    EXPECT_TRUE(s.state->tipOfTheDayPending);
    EXPECT_FALSE(s.machine.desktop.IsWindowVisible(ideToolbar));

    win::Desktop& d = s.machine.desktop;
    std::vector<std::string> bar = s.MenuTexts(ide.menuBar);
    ASSERT_EQ(bar.size(), 9u);
    EXPECT_EQ(bar[7], "Tarn&wick");
    EXPECT_EQ(bar[8], "&Help");
    win::HMENU tarnwick = d.GetSubMenu(ide.menuBar, 7);
    ASSERT_EQ(d.GetMenuItemCount(tarnwick), static_cast<int>(server::TarnwickMenu.size()));
    for (size_t i = 0; i < server::TarnwickMenu.size(); ++i) {
        const server::IdeMenuEntry& entry = server::TarnwickMenu[i];
        EXPECT_EQ(s.MenuTexts(tarnwick)[i], entry.text) << i;
        if (entry.id != 0 && entry.id != server::SeparatorId) {
            EXPECT_EQ(d.GetMenuItemID(tarnwick, static_cast<int>(i)), entry.id) << entry.text;
        }
    }
    win::HMENU windowsMenu = d.GetSubMenu(tarnwick, 12);
    EXPECT_EQ(s.MenuTexts(windowsMenu), (std::vector<std::string> {"&Cascade Code Windows", "&Tile Code Windows", "Close &All Windows", "-"}));
    EXPECT_EQ(d.GetMenuItemID(windowsMenu, 1), 10031u);
    EXPECT_EQ(s.MenuTexts(ide.menus[7]), (std::vector<std::string> {"Entry", "-", "&Tarnwick Help", "Tip Of The &Day...", "Abo&ut Tarnwick..."}));
    EXPECT_EQ(d.GetMenuItemID(ide.menus[7], 4), 10044u);

    ASSERT_TRUE(s.FromIde("ShutMeDown").Ok());
    EXPECT_EQ(s.MenuTexts(ide.menuBar), (std::vector<std::string> {"&File", "&Edit", "&View", "&Insert", "&Run", "&Tools", "&Add-Ins", "&Help"}));
    EXPECT_EQ(d.GetSubMenu(ide.menuBar, 7), ide.menus[7]);
    EXPECT_EQ(s.MenuTexts(ide.menus[7]), (std::vector<std::string> {"Entry"}));
    EXPECT_TRUE(d.IsWindowVisible(ideToolbar));
    EXPECT_EQ(d.WindowRect(ide.main).Height(), 74);
    EXPECT_FALSE(s.state->RegisteredConnector());
    // The settings were saved.
    EXPECT_EQ(s.machine.registry.GetString(reg::HKEY_CLASSES_ROOT, std::string(server::SettingsKey) + "\\Align\\Left"), "-1111");
}

TEST(StartUpTest, StartUpWaitsForTheMainWindow)
{
    Session s;
    servertest::FakeIde ide;
    win::Clock& clock = s.machine.desktop.GetClock();
    uint64_t arrives = clock.Now() + 2000;
    s.machine.desktop.ScheduleAt(arrives, [&] { ide = s.machine.MakeIde(); });
    s.Connect();
    ASSERT_TRUE(s.FromIde("StartMeUp").Ok());
    EXPECT_GE(clock.Now(), arrives);
    EXPECT_EQ(s.state->Handles().mainWindow, ide.main);
    EXPECT_TRUE(s.state->shownMessageBoxes.empty());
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
    ASSERT_TRUE(s.FromIde("StartMeUp").Ok());
    EXPECT_GE(clock.Now() - start, server::MainWindowWaitMs);
    ASSERT_EQ(s.state->shownMessageBoxes.size(), 1u);
    EXPECT_EQ(s.state->shownMessageBoxes[0].text, server::NoMainWindowText);
    EXPECT_EQ(s.state->shownMessageBoxes[0].style, 16);
    {
        win::Desktop::ThreadScope scope(s.machine.desktop, s.machine.ideThread);
        s.machine.desktop.RunFor(50);
    }
    EXPECT_EQ(s.bridge->splashClosed, 1);
    EXPECT_EQ(s.state->startState, server::StartState::GaveUp);

    ASSERT_TRUE(s.FromIde("ShutMeDown").Ok());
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
    for (const Case& c : cases) {
        Session s;
        s.machine.MakeIde();
        server::SettingsStore(s.machine.registry, s.machine.files, "C:\\TARNWICK").SaveRegSetting("General\\RestoreLastProject", "1");
        if (c.recentFile)
            s.machine.profile.WritePrivateProfileString("Visual Basic", "RecentFile1", c.recentFile, "VB.INI");
        s.bridge->answers["GetAllProjectIsDirty"] = [&](com::Args) { return com::Success(vb::Variant::Bool(c.dirty)); };
        s.Start();
        ASSERT_EQ(s.bridge->splashClosed, 1) << c.what;
        EXPECT_EQ(s.bridge->CountOf("LoadProject"), c.loads ? 1 : 0) << c.what;
        if (c.loads) {
            EXPECT_EQ(s.bridge->calls.back().args.at(0), vb::Variant::String("C:\\VB\\SAMPLE.VBP")) << c.what;
        }
    }
}

} // namespace
