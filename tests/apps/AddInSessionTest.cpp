// The whole system in one session: the IDE loads the add-in, the add-in starts the server in a
// process of its own, the server's menus come and go with it.
#include "apps/RootSetup.h"
#include "apps/Runner.h"
#include "apps/Session.h"
#include "ide/Ide.h"
#include "platform/com/Members.h"
#include "platform/win/Desktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;

// Each test gets its own directory under the temporary path, named by process id. It holds a copy
// of the Sample project and a prepared root, and a session is started on Sample.vbp with its
// errors going to m_err.
class AddInSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_base = stdfs::temp_directory_path() / ("twk-addin-session-" + std::to_string(::getpid()));
        // Clears whatever a former run with the same process id left behind.
        stdfs::remove_all(m_base);
        stdfs::create_directories(m_base);
        stdfs::copy(stdfs::path(TWK_EXAMPLES_DIR) / "Sample", m_base / "Sample", stdfs::copy_options::recursive);
        auto layout = apps::PrepareRoot(m_base / "root", std::nullopt);
        ASSERT_TRUE(layout.has_value()) << layout.error();
        m_session = std::make_unique<apps::Session>(*layout, m_err);
        apps::SessionOptions options;
        options.project = (m_base / "Sample" / "Sample.vbp").string();
        auto started = m_session->Start(options);
        ASSERT_TRUE(started.has_value()) << started.error();
    }
    void TearDown() override
    {
        // The session ends before its files are removed.
        m_session.reset();
        stdfs::remove_all(m_base);
    }

    win::Desktop& Desktop() { return m_session->Desktop(); }
    win::HMENU MenuBar() { return Desktop().GetMenu(m_session->Ide()->MainWindow()); }
    std::vector<std::string> Texts(win::HMENU menu)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < Desktop().GetMenuItemCount(menu); ++i) {
            // An item with a submenu is never taken for a separator, whatever its menu state
            // holds; separators show as "-".
            bool separator = !Desktop().GetSubMenu(menu, i) && (Desktop().GetMenuState(menu, i, win::MF_BYPOSITION) & win::MF_SEPARATOR);
            texts.push_back(separator ? "-" : Desktop().GetMenuString(menu, i, win::MF_BYPOSITION));
        }
        return texts;
    }
    // The last four entries of the Help menu, or all of them when there are fewer; a menu bar
    // without &Help is reported as a failure.
    std::vector<std::string> HelpTail()
    {
        std::vector<std::string> bar = Texts(MenuBar());
        auto help = std::find(bar.begin(), bar.end(), "&Help");
        EXPECT_NE(help, bar.end());
        std::vector<std::string> entries = Texts(Desktop().GetSubMenu(MenuBar(), static_cast<int>(help - bar.begin())));
        return std::vector<std::string>(entries.end() - std::min<size_t>(entries.size(), 4), entries.end());
    }
    bool ServerAlive()
    {
        const std::vector<win::ProcessId>& servers = m_session->ServerProcesses();
        // True only with exactly one server process, and that one still alive.
        return servers.size() == 1 && Desktop().IsProcessAlive(servers[0]);
    }

    stdfs::path m_base;
    std::ostringstream m_err;
    std::unique_ptr<apps::Session> m_session;
};

// The end of the Help menu while the server is connected.
const std::vector<std::string> ServerHelpEntries = {"-", "&Tarnwick Help", "Tip Of The &Day...", "Abo&ut Tarnwick..."};

TEST_F(AddInSession, TheAddInStartsTheServerAndDisconnectingTakesItsMenusAway)
{
    ASSERT_EQ(m_session->Ide()->AddIns().size(), 1u);
    const ide::LoadedAddIn& addIn = m_session->Ide()->AddIns()[0];
    EXPECT_EQ(addIn.progId, "TWKSup.AddIn");
    EXPECT_TRUE(addIn.connected) << addIn.error;
    EXPECT_TRUE(ServerAlive());
    std::optional<win::ProcessInfo> server = Desktop().GetProcessInfo(m_session->ServerProcesses().at(0));
    ASSERT_TRUE(server.has_value());
    EXPECT_EQ(server->programDir, "C:\\TARNWICK");

    std::vector<std::string> bar = Texts(MenuBar());
    ASSERT_GE(bar.size(), 2u);
    EXPECT_EQ(bar[bar.size() - 2], "Tarn&wick");
    EXPECT_EQ(bar.back(), "&Help");
    // The server's own menu sits just before &Help and has 17 entries, separators included.
    EXPECT_EQ(Texts(Desktop().GetSubMenu(MenuBar(), static_cast<int>(bar.size()) - 2)).size(), 17u);
    EXPECT_EQ(HelpTail(), ServerHelpEntries);
    EXPECT_EQ(m_err.str().find("unanswered"), std::string::npos) << m_err.str();

    // The IDE unloads the add-in: the server shuts down, its menus go, its process ends, and
    // the IDE goes on.
    win::ThreadId ideThread = Desktop().GetWindowThreadProcessId(m_session->Ide()->MainWindow());
    {
        // The add-in is disconnected as from the IDE's thread, and the session keeps running so
        // the server can shut down before the checks.
        win::Desktop::ThreadScope scope(Desktop(), ideThread);
        EXPECT_TRUE(com::Call(addIn.object, "DisconnectAddIn", vb::Variant::Integer(0)).Ok());
        Desktop().RunFor(50);
    }
    bar = Texts(MenuBar());
    EXPECT_EQ(std::find(bar.begin(), bar.end(), "Tarn&wick"), bar.end());
    // The Help menu no longer ends with the server's entries.
    EXPECT_NE(HelpTail(), ServerHelpEntries);
    EXPECT_FALSE(ServerAlive());
    EXPECT_TRUE(m_session->Ide()->IsRunning());
}

// The scripted user opens the server's menu from the menu bar and closes it again, then quits:
// the next command comes only after the server's process has ended.
TEST_F(AddInSession, TheMenuOpensFromTheBarAndQuitEndsTheServerProcess)
{
    std::ostringstream out;
    apps::Runner runner(*m_session, out, m_err);
    // The output holds the pop-up's lines, then the process list before and after quit.
    apps::LinesSource script({"menu \"Tarn&wick\"", "print popup", "pick", "print processes", "quit", "print processes"});
    ASSERT_TRUE(runner.Run(script, "test", apps::OnError::Stop)) << m_err.str();
    std::string printed = out.str();
    // The pop-up begins with the Goto Bookmark entry and a separator and ends with the AutoSave
    // entry; the two process lines show the server running, then ended.
    EXPECT_TRUE(printed.starts_with("&Goto Bookmark...|10021|0\n-|0|2048\n")) << printed;
    EXPECT_TRUE(printed.ends_with("\n&AutoSave|10130|0\nTARNWICK|running\nTARNWICK|ended\n")) << printed;
    // Quit ends the IDE as well.
    EXPECT_FALSE(m_session->Ide()->IsRunning());
}

} // namespace
