// A small machine for the server's tests: drive C: on a temporary folder, a registry, a desktop
// with an IDE process, automation over the desktop, and a bridge stand-in that records its calls.
#pragma once

#include "platform/com/DesktopGate.h"
#include "platform/com/Members.h"
#include "platform/com/Runtime.h"
#include "platform/fs/FileSystem.h"
#include "platform/reg/Profile.h"
#include "platform/reg/Registry.h"
#include "platform/win/Desktop.h"
#include "server/core/Connector.h"
#include "server/core/Environment.h"

#include <array>
#include <atomic>
#include <filesystem>
#include <unistd.h>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace servertest {

// Each fixture gets a fresh folder under the system temp folder, holding WINDOWS and TARNWICK,
// which Machine mounts as drive C:.
class TempRoot {
public:
    TempRoot()
    {
        // The process id and a shared counter keep the name apart across test processes and across
        // fixtures in one process.
        static std::atomic<int> counter = 0;
        path = std::filesystem::temp_directory_path()
            / ("twk-server-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Anything left under the same name by an earlier run is cleared first.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path / "WINDOWS");
        std::filesystem::create_directories(path / "TARNWICK");
    }
    ~TempRoot()
    {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing when the folder cannot be
        // removed.
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// The add-in's side as the server sees it: every call is recorded; members the real bridge has
// answer Empty unless the test gives an answer; others are not found.
class FakeBridge : public vb::Object {
public:
    struct Call {
        std::string member;
        std::vector<vb::Variant> args;
        std::vector<bool> byRef;
    };

    // Every forwarded member's bridge name is known except AddControls, so a call to that one
    // reports MemberNotFound unless a test gives an answer.
    FakeBridge()
    {
        for (const server::ForwardedMember& member : server::ForwardedMembers())
            if (member.bridgeName != "AddControls")
                known.insert(std::string(member.bridgeName));
    }

    vb::CallResult Invoke(std::string_view member, vb::CallKind, std::span<vb::Arg> args) override
    {
        Call call {std::string(member), {}, {}};
        for (vb::Arg& arg : args) {
            // Each value is recorded with its by-reference flag, so tests can check how each
            // argument was passed.
            call.args.push_back(arg.Value());
            call.byRef.push_back(arg.IsByRef());
        }
        calls.push_back(call);
        // Closing the splash is counted on its own, so tests can check that it happened exactly
        // once.
        if (member == "CloseSplash")
            ++splashClosed;
        // A test's answer is looked up before the known-name check, so even an unknown member can
        // be answered.
        if (auto it = answers.find(std::string(member)); it != answers.end())
            return it->second(com::Args(args));
        if (!known.contains(std::string(member)))
            return com::StatusOnly(vb::CallStatus::MemberNotFound);
        return com::Success();
    }

    int CountOf(std::string_view member) const
    {
        int n = 0;
        for (const Call& call : calls)
            n += call.member == member;
        return n;
    }

    std::vector<Call> calls;
    std::map<std::string, std::function<vb::CallResult(com::Args)>> answers;
    std::set<std::string> known;
    int splashClosed = 0;
};

// The IDE's windows as the server looks for them.
struct FakeIde {
    win::HWND main = 0;
    win::HMENU menuBar = 0;
    std::array<win::HMENU, 8> menus {};
    std::vector<win::HWND> children; // in z-order, top first
    win::HWND properties = 0;
    win::HWND project = 0;
    win::HWND projectList = 0;
    win::HWND colorPalette = 0;
    win::HWND toolbox = 0;
};

class Machine {
public:
    Machine()
    {
        (void)files.Mount('C', root.path);
        // The IDE gets a process and thread of its own; windows made on that thread count as the
        // IDE's.
        ideProcess = desktop.CreateProcess("VB32", "C:\\VB");
        ideThread = desktop.GetProcessThread(ideProcess);
        // Every class the fake IDE and the tests use is registered before any window is made.
        for (const char* name : {"wndclass_desked_gsk", "IdeChild", "wndclass_pbrs", "PROJECT", "CPal", "ToolsPalette",
                 "ThunderForm", "ThunderMDIForm", "VBCodeWin", "ListBox"})
            desktop.RegisterClass(name, nullptr);
    }

    server::ServerEnvironment Environment() { return {desktop, files, registry, profile, runtime}; }

    win::HWND MakeWindow(const std::string& className, const std::string& title, win::HWND parent = 0, bool visible = true)
    {
        // The scope makes the new window belong to the IDE thread, which IdeWindows filters on.
        win::Desktop::ThreadScope scope(desktop, ideThread);
        // A parent makes the window a child; without visible it stays hidden.
        uint32_t style = (parent ? win::WS_CHILD : 0) | (visible ? win::WS_VISIBLE : 0);
        return desktop.CreateWindowEx(0, className, title, style, 10, 10, 200, 150, parent);
    }

    // The main window with its eight menus (Help last) and five children, and the tool windows.
    FakeIde MakeIde()
    {
        FakeIde ide;
        win::Desktop::ThreadScope scope(desktop, ideThread);
        ide.main = desktop.CreateWindowEx(0, "wndclass_desked_gsk", "Project1 - Microsoft Visual Basic [design]",
            win::WS_VISIBLE, 0, 0, 1024, 110);
        ide.menuBar = desktop.CreateMenu();
        const char* titles[] = {"&File", "&Edit", "&View", "&Insert", "&Run", "&Tools", "&Add-Ins", "&Help"};
        for (int i = 0; i < 8; ++i) {
            ide.menus[i] = desktop.CreatePopupMenu();
            // Each menu gets one entry with ID 2000 + i, so tests can see the server's entries
            // added and removed around it.
            desktop.AppendMenu(ide.menus[i], win::MF_STRING, 2000 + i, "Entry");
            desktop.AppendMenu(ide.menuBar, win::MF_POPUP, ide.menus[i], titles[i]);
        }
        desktop.SetMenu(ide.main, ide.menuBar);
        for (int i = 0; i < 5; ++i)
            desktop.CreateWindowEx(0, "IdeChild", "child", win::WS_CHILD | win::WS_VISIBLE, 0, 0, 100, 20, ide.main);
        // The children are read back through GetWindow, so the list follows the desktop's z-order,
        // top first.
        for (win::HWND child = desktop.GetWindow(ide.main, win::GW_CHILD); child; child = desktop.GetWindow(child, win::GW_HWNDNEXT))
            ide.children.push_back(child);
        ide.properties = desktop.CreateWindowEx(0, "wndclass_pbrs", "Properties", win::WS_VISIBLE, 700, 120, 200, 300);
        ide.project = desktop.CreateWindowEx(0, "PROJECT", "Project1", win::WS_VISIBLE, 700, 430, 200, 200);
        ide.projectList = desktop.CreateWindowEx(0, "ListBox", "", win::WS_CHILD | win::WS_VISIBLE, 0, 0, 190, 180, ide.project);
        // The colour palette is made without WS_VISIBLE.
        ide.colorPalette = desktop.CreateWindowEx(0, "CPal", "Color Palette", 0, 100, 500, 200, 100);
        ide.toolbox = desktop.CreateWindowEx(0, "ToolsPalette", "", win::WS_VISIBLE, 0, 120, 50, 300);
        return ide;
    }

    TempRoot root;
    fs::FileSystem files;
    reg::Registry registry;
    // profile, gate and runtime are built from members declared above them, so the declaration
    // order must be kept.
    reg::Profile profile {files, "C:\\WINDOWS"};
    win::Desktop desktop;
    win::Desktop::Scope desktopScope {desktop};
    com::DesktopGate gate {desktop};
    com::Runtime runtime {gate, registry};
    win::ProcessId ideProcess = 0;
    win::ThreadId ideThread = 0;
};

// Calls a member by name with the given arguments.
template<typename... A>
vb::CallResult CallMember(vb::Object& object, std::string_view member, A&&... args)
{
    // The arguments keep their value category through std::forward, so com::Ref arguments reach
    // com::Call unchanged.
    return com::Call(object, member, std::forward<A>(args)...);
}

} // namespace servertest
