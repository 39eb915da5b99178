// The whole system for the toolbar's tests: the stand-in IDE on a scratch copy of the sample
// project, the add-in, the server and its toolbar form, with every dispatch of a button recorded.
#pragma once

#include "apps/RootSetup.h"
#include "apps/Session.h"
#include "ide/Ide.h"
#include "platform/forms/Program.h"
#include "platform/reg/Registry.h"
#include "platform/win/Desktop.h"
#include "platform/win/ScriptedUser.h"
#include "server/core/ServerState.h"
#include "server/toolbar/TWKMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace toolbartest {

namespace stdfs = std::filesystem;
using server::toolbar::TWKMain;

class ToolbarFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_base = stdfs::temp_directory_path() / ("twk-toolbar-" + std::to_string(::getpid()));
        stdfs::remove_all(m_base);
        stdfs::create_directories(m_base);
        stdfs::copy(stdfs::path(TWK_EXAMPLES_DIR) / "Sample", m_base / "Sample", stdfs::copy_options::recursive);
        auto layout = apps::PrepareRoot(m_base / "root", std::nullopt);
        ASSERT_TRUE(layout.has_value()) << layout.error();
        FillRoot(*layout);
        m_session = std::make_unique<apps::Session>(*layout, m_err);
        // The Tip of the Day would show over the IDE at each start; the tests of other tools start
        // without it, as a user who switched it off.
        if (!m_tipsAtStartup)
            m_session->Registry().SetString(reg::HKEY_CLASSES_ROOT, "Software\\Brellick\\Tarnwick\\TipOfTheDay\\StartupTips", "", "0");
        apps::SessionOptions options;
        if (m_withProject)
            options.project = (m_base / "Sample" / "Sample.vbp").string();
        auto started = m_session->Start(options);
        ASSERT_TRUE(started.has_value()) << started.error();
        m_toolbar = FindToolbar();
        ASSERT_NE(m_toolbar, nullptr);
        m_toolbar->OnDispatch = [this](std::string_view id, int16_t value) { m_dispatched.emplace_back(std::string(id), value); };
    }
    void TearDown() override
    {
        m_session.reset();
        stdfs::remove_all(m_base);
    }

    TWKMain* FindToolbar()
    {
        for (win::ProcessId pid : m_session->ServerProcesses())
            if (forms::Program* program = forms::Program::Of(Desktop(), pid))
                for (forms::Form* form : program->Forms())
                    if (auto* toolbar = dynamic_cast<TWKMain*>(form))
                        return toolbar;
        return nullptr;
    }

    win::Desktop& Desktop() { return m_session->Desktop(); }
    win::ScriptedUser& User() { return Desktop().User(); }
    win::HWND Main() { return m_session->Ide()->MainWindow(); }
    server::ServerState& State() { return m_toolbar->State(); }
    win::Point Centre(std::string_view id)
    {
        std::optional<win::Rect> r = m_toolbar->ButtonScreenRect(id);
        EXPECT_TRUE(r.has_value()) << id;
        return r ? win::Point {(r->left + r->right) / 2, (r->top + r->bottom) / 2} : win::Point {};
    }
    void Settle() { Desktop().RunFor(50); }

    // False starts the IDE with a new project that was never saved.
    bool m_withProject = true;
    // Puts files into the fresh root before the session starts on it.
    virtual void FillRoot(const apps::RootLayout&) { }

    bool m_tipsAtStartup = false; // set in a fixture's constructor to start as a fresh installation
    stdfs::path m_base;
    std::ostringstream m_err;
    std::unique_ptr<apps::Session> m_session;
    TWKMain* m_toolbar = nullptr;
    std::vector<std::pair<std::string, int16_t>> m_dispatched;
};

} // namespace toolbartest
