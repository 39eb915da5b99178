// A desktop with an application process and its main window, and a C: drive in a fresh host
// folder with a few files, for the shell's tests.
#pragma once

#include "platform/fs/FileSystem.h"
#include "platform/shell/Shell.h"
#include "platform/win/Desktop.h"
#include "platform/win/ScriptedUser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

// Each test gets its own desktop, its own host folder mounted as C:, an APP process and a visible
// 600 by 400 main window called owner.
class ShellFixture : public ::testing::Test {
protected:
    ShellFixture()
    {
        // The process id plus a counter that grows with each fixture gives a folder name unique
        // within a run and across processes running at once.
        static int serial = 0;
        m_root = std::filesystem::temp_directory_path()
            / ("twk-shell-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(m_root);
        // Mapping the host folder to drive C: makes paths such as C:\DOCS\README.TXT resolve to
        // files under m_root.
        EXPECT_TRUE(files.Mount('C', m_root));
        // MISSING.TXT, the NOWHERE folder and NOSUCH are not created. The FNF and PNF cases depend
        // on their absence.
        for (const char* path : {"DOCS/README.TXT", "DOCS/NOTES.XYZ", "TOOLS/CALC.EXE", "WINDOWS/EDIT.EXE", "TWK/Tarnwick.Hlp"})
            Touch(path);

        app = desktop.CreateProcess("APP", "C:\\APP");
        // The scope needs the thread of the app process, which exists only after CreateProcess. It
        // is therefore built with emplace, and it lives as long as the fixture.
        m_thread.emplace(desktop, desktop.GetProcessThread(app));
        win::WindowClass mainClass;
        mainClass.name = "AppMain";
        desktop.RegisterClass(mainClass);
        owner = desktop.CreateWindowEx(0, "AppMain", "Main", win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE, 100, 100, 600, 400);
        shell.SetFileSystem(&files);
        // The sink discards report text, yet the tests still count reports through
        // shell.Reports().
        shell.SetReportSink([](const std::string&) { });
    }

    ~ShellFixture() override
    {
        // The error_code overload means a cleanup failure cannot throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    void Touch(const std::string& relative)
    {
        std::filesystem::path p = m_root / relative;
        std::filesystem::create_directories(p.parent_path());
        // Only the file's existence matters, so one byte is written.
        std::ofstream(p) << "x";
    }

    // Runs action once a visible top-level window with this caption shows.
    void WhenShown(const std::string& caption, std::function<void(win::HWND)> action)
    {
        // The caption is captured by value because the action runs later, when the window appears,
        // after this call has returned.
        desktop.User().When(desktop.User().WindowAppears(caption),
            [this, caption, action] { action(desktop.FindWindow(nullptr, caption.c_str())); });
    }

    win::Desktop desktop;
    fs::FileSystem files;
    // Declared after desktop, so the shell is looked up only once the desktop has been built.
    shell::Shell& shell = shell::Shell::Of(desktop);
    win::ProcessId app = 0;
    win::HWND owner = 0;

private:
    std::filesystem::path m_root;
    std::optional<win::Desktop::ThreadScope> m_thread;
};
