// A whole machine with the IDE on it: desktop, drive C: in a temporary folder, registry, profile
// files, automation, and a small project with a form and a module.
#pragma once

#include "ide/Ide.h"
#include "ide/IdeCore.h"
#include "ide/IdeWindows.h"
#include "platform/com/DesktopGate.h"
#include "platform/com/Members.h"
#include "platform/com/Runtime.h"
#include "platform/fs/FileSystem.h"
#include "platform/reg/Profile.h"
#include "platform/reg/Registry.h"
#include "platform/win/Desktop.h"
#include "platform/win/ScriptedUser.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace idetest {

namespace stdfs = std::filesystem;

// Project file written as C:\TINY\Tiny.vbp. Every line ends in CRLF. A module entry gives its
// name, then "; ", then its file. ExitSavesWhenTheUserSaysYes later looks for that same shape for
// Module2.
inline constexpr std::string_view TinyProject = "Form=Form1.frm\r\nModule=Module1; Module1.bas\r\nName=\"Tiny\"\r\n";

// The tests only check this module's name and file, so the VB_Name attribute must stay "Module1".
// Several tests look it up under that name and expect it second in the project's component list.
inline constexpr std::string_view TinyModule = "Attribute VB_Name = \"Module1\"\r\n"
                                               "Option Explicit\r\n"
                                               "Dim mCount As Integer\r\n"
                                               "\r\n"
                                               "' Adds one\r\n"
                                               "Public Sub AddOne()\r\n"
                                               "    mCount = mCount + 1\r\n"
                                               "    Debug.Print mCount\r\n"
                                               "End Sub\r\n"
                                               "\r\n"
                                               "Public Function Total() As Integer\r\n"
                                               "    Total = mCount\r\n"
                                               "End Function\r\n";

// Several tests depend on these numbers. cmdA's Left of 120 is the base for the drag and position
// checks. ClientWidth 4800 with a 1215-wide button gives the centred Left of 1792. TabIndex runs
// from 0 to 5, so a new control gets 6. picBox is in pixels (ScaleMode 3, ScaleWidth 117), so
// fraIn's 120 twips read back as 8. The timer has no Width and the line has no Left, which the
// error cases rely on.
inline constexpr std::string_view TinyForm = "VERSION 5.00\r\n"
                                             "Begin VB.Form Form1 \r\n"
                                             "   Caption         =   \"Tiny\"\r\n"
                                             "   ClientHeight    =   3600\r\n"
                                             "   ClientLeft      =   60\r\n"
                                             "   ClientTop       =   345\r\n"
                                             "   ClientWidth     =   4800\r\n"
                                             "   Height          =   4005\r\n"
                                             "   Left            =   1500\r\n"
                                             "   ScaleHeight     =   3600\r\n"
                                             "   ScaleWidth      =   4800\r\n"
                                             "   Top             =   1500\r\n"
                                             "   Width           =   4920\r\n"
                                             "   Begin VB.CommandButton cmdA \r\n"
                                             "      Caption         =   \"A\"\r\n"
                                             "      Height          =   375\r\n"
                                             "      Left            =   120\r\n"
                                             "      TabIndex        =   0\r\n"
                                             "      Top             =   120\r\n"
                                             "      Width           =   1215\r\n"
                                             "   End\r\n"
                                             "   Begin VB.CommandButton cmdB \r\n"
                                             "      Caption         =   \"B\"\r\n"
                                             "      Height          =   375\r\n"
                                             "      Left            =   1440\r\n"
                                             "      TabIndex        =   1\r\n"
                                             "      Top             =   120\r\n"
                                             "      Width           =   1215\r\n"
                                             "   End\r\n"
                                             "   Begin VB.TextBox txtC \r\n"
                                             "      Height          =   285\r\n"
                                             "      Left            =   120\r\n"
                                             "      TabIndex        =   2\r\n"
                                             "      Text            =   \"C\"\r\n"
                                             "      Top             =   720\r\n"
                                             "      Width           =   2535\r\n"
                                             "   End\r\n"
                                             "   Begin VB.PictureBox picBox \r\n"
                                             "      Height          =   1695\r\n"
                                             "      Left            =   2880\r\n"
                                             "      ScaleHeight     =   109\r\n"
                                             "      ScaleMode       =   3  'Pixel\r\n"
                                             "      ScaleWidth      =   117\r\n"
                                             "      TabIndex        =   3\r\n"
                                             "      Top             =   120\r\n"
                                             "      Width           =   1815\r\n"
                                             "      Begin VB.Frame fraIn \r\n"
                                             "         Caption         =   \"In\"\r\n"
                                             "         Height          =   1125\r\n"
                                             "         Left            =   120\r\n"
                                             "         TabIndex        =   4\r\n"
                                             "         Top             =   120\r\n"
                                             "         Width           =   1455\r\n"
                                             "         Begin VB.CommandButton cmdIn \r\n"
                                             "            Caption         =   \"In\"\r\n"
                                             "            Height          =   375\r\n"
                                             "            Left            =   120\r\n"
                                             "            TabIndex        =   5\r\n"
                                             "            Top             =   240\r\n"
                                             "            Width           =   975\r\n"
                                             "         End\r\n"
                                             "      End\r\n"
                                             "   End\r\n"
                                             "   Begin VB.Timer tmrTick \r\n"
                                             "      Interval        =   100\r\n"
                                             "      Left            =   120\r\n"
                                             "      Top             =   2880\r\n"
                                             "   End\r\n"
                                             "   Begin VB.Line linRule \r\n"
                                             "      X1              =   120\r\n"
                                             "      X2              =   4680\r\n"
                                             "      Y1              =   2640\r\n"
                                             "      Y2              =   2640\r\n"
                                             "   End\r\n"
                                             "End\r\n"
                                             "Attribute VB_Name = \"Form1\"\r\n"
                                             "Attribute VB_Creatable = False\r\n"
                                             "Attribute VB_Exposed = False\r\n"
                                             "Option Explicit\r\n"
                                             "\r\n"
                                             "Private Sub cmdA_Click()\r\n"
                                             "    txtC.Text = \"A\"\r\n"
                                             "End Sub\r\n"
                                             "\r\n"
                                             "Private Sub Form_Load()\r\n"
                                             "    txtC.Text = \"\"\r\n"
                                             "End Sub\r\n";

// Reads the whole host file in binary mode, so CRLF pairs come back unchanged. If the file cannot
// be opened, nothing is inserted and the result is an empty string.
inline std::string ReadHost(const stdfs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Binary mode keeps "\r\n" as written instead of translating line endings. Opening for output
// truncates any existing file.
inline void WriteHost(const stdfs::path& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Gives each test its own desktop, drive C:, registry, profile and runtime. m_desktop and m_files
// are declared before the members built from them, so they are constructed first and destroyed
// last.
class IdeFixture : public testing::Test {
protected:
    // The folder is rebuilt from scratch for each test. If the mount fails, the ASSERT ends SetUp,
    // and gtest then skips the test body. The profile and runtime are created only after the
    // mount, from the file system and registry members.
    void SetUp() override
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep concurrent runs and different tests apart. For
        // example, test "Foo" in process 1234 uses <temp>/twk-idewin-Foo-1234, and remove_all
        // clears whatever an earlier run left there.
        m_root = stdfs::temp_directory_path() / ("twk-idewin-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        stdfs::remove_all(m_root);
        // The add-in test writes VB.INI into this WINDOWS folder before it starts the IDE.
        stdfs::create_directories(m_root / "WINDOWS");
        stdfs::create_directories(m_root / "TINY");
        WriteHost(m_root / "TINY" / "Tiny.vbp", TinyProject);
        WriteHost(m_root / "TINY" / "Form1.frm", TinyForm);
        WriteHost(m_root / "TINY" / "Module1.bas", TinyModule);
        // After mounting, C:\TINY\Tiny.vbp names m_root/TINY/Tiny.vbp. This is why tests compare
        // paths in the C: form.
        ASSERT_TRUE(m_files.Mount('C', m_root));
        m_profile = std::make_unique<reg::Profile>(m_files);
        m_runtime = std::make_unique<com::Runtime>(m_gate, m_registry);
    }

    // The IDE is released first. That happens while the desktop, files, registry, profile and
    // runtime it was handed still exist, and before its folder on disk is deleted.
    void TearDown() override
    {
        m_ide.reset();
        stdfs::remove_all(m_root);
    }

    // Starts the IDE on the small project; `addIns` loads what VB.INI lists.
    void StartIde(bool addIns = false, std::string project = "C:\\TINY\\Tiny.vbp")
    {
        // Message boxes never show. Each call appends "text|style" to m_boxes and returns the
        // front of m_answers. With no queued answer, a style whose low four bits are 3
        // (MB_YESNOCANCEL) returns 6 (IDYES) and any other style returns 1 (IDOK). For example,
        // style 35 (0x23) is answered Yes.
        ide::IdeDialogs dialogs;
        dialogs.messageBox = [this](win::HWND, const std::string& text, const std::string&, int style) {
            m_boxes.push_back(text + "|" + std::to_string(style));
            if (m_answers.empty())
                return (style & 0xF) == 3 ? 6 : 1;
            int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        };
        m_ide = std::make_unique<ide::Ide>(ide::IdeEnvironment {m_desktop, m_files, m_registry, *m_profile, *m_runtime, dialogs});
        ide::StartOptions options;
        options.projectPath = std::move(project);
        options.loadAddIns = addIns;
        auto started = m_ide->Start(options);
        // A fatal failure here returns only from StartIde, and the calling test goes on running.
        ASSERT_TRUE(started) << started.error().message;
        // Pending messages are handled, so tests see the windows after they have settled.
        m_desktop.DoEvents();
    }

    ide::IdeCore& Core() { return m_ide->Core(); }
    win::ScriptedUser& User() { return m_desktop.User(); }

    // Tests that go through ActiveProject.ActiveForm call this first. FailuresAreReportedAsErrors
    // shows that once the designer window is destroyed, no form is active.
    ide::DesignerWindow& Designer(std::string_view form = "Form1")
    {
        auto hwnd = m_ide->ShowDesigner(form);
        EXPECT_TRUE(hwnd);
        return *m_desktop.GetWindowAs<ide::DesignerWindow>(*hwnd);
    }
    // Shows the component's code window, then returns the desktop's object for that handle as a
    // CodeWindow.
    ide::CodeWindow& Code(std::string_view component)
    {
        auto hwnd = m_ide->ShowCodeWindow(component);
        EXPECT_TRUE(hwnd);
        return *m_desktop.GetWindowAs<ide::CodeWindow>(*hwnd);
    }

    // Clicks a control of the designer, with Shift held when asked.
    void ClickControl(ide::DesignerWindow& designer, std::string_view name, bool shift = false)
    {
        // If the control is missing, the ASSERT leaves only this helper, and no click is made.
        auto control = designer.Form().FindControl(name);
        ASSERT_TRUE(control);
        win::Rect r = designer.ControlRect(**control);
        if (shift)
            User().KeyDown(win::VK_SHIFT);
        // The click lands 3 pixels inside the control's top-left corner, in the designer's client
        // coordinates. For a nested control such as cmdIn, that point also lies inside its frame
        // and picture box, so the designer has to pick the innermost one.
        User().Click(designer.Handle(), {r.left + 3, r.top + 3});
        if (shift)
            User().KeyUp(win::VK_SHIFT);
        m_desktop.DoEvents();
    }

    // Wraps the IDE's application object in a Variant, so the com::Get/Put/Call helpers can reach
    // it late-bound.
    vb::Variant Application() { return vb::Variant::Object(m_ide->Application()); }

    // A late-bound property path: Get(Get(app, "ActiveProject"), "ActiveForm")...
    vb::CallResult Path(std::initializer_list<std::string_view> members)
    {
        // An empty list returns the application itself. Otherwise each member is read from the
        // previous value, and the first failed step is returned unchanged. For example,
        // {"ActiveProject", "ActiveForm"} with no designer open returns ActiveForm's ObjectNotSet
        // error.
        vb::CallResult result = com::Success(Application());
        for (std::string_view member : members) {
            if (!result.Ok())
                return result;
            result = com::Get(result.value, member);
        }
        return result;
    }

    stdfs::path m_root;
    win::Desktop m_desktop;
    // Constructed from m_desktop after it and destroyed before it, because members are torn down
    // in reverse declaration order.
    win::Desktop::Scope m_scope {m_desktop};
    fs::FileSystem m_files;
    reg::Registry m_registry;
    // Created in SetUp only once drive C: is mounted.
    std::unique_ptr<reg::Profile> m_profile;
    // Built from the desktop and handed to the runtime in SetUp.
    com::DesktopGate m_gate {m_desktop};
    std::unique_ptr<com::Runtime> m_runtime;
    std::unique_ptr<ide::Ide> m_ide;
    // One entry per message box in the order they appeared, as "text|style".
    std::vector<std::string> m_boxes;
    // Answers queued by a test, one taken from the front per message box. For example, {2} makes
    // the next box return Cancel.
    std::deque<int> m_answers;
};

} // namespace idetest
