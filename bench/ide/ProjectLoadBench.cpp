// Opening a large project: 50 forms of 40 controls each, generated into a temporary folder.
// Target: under 100 ms per load.
#include "ide/Project.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;

// Used both to generate the project and to check that the loaded project is complete.
constexpr int kForms = 50;
constexpr int kControls = 40;

// One form: a frame and a pixel-scale picture box holding controls of the common kinds.
std::string GeneratedForm(int number)
{
    // Forms are numbered from 1, matching the project file's Form1 to Form50.
    std::string name = "Form" + std::to_string(number);
    std::string text = "VERSION 4.00\r\nBegin VB.Form " + name + " \r\n   Caption         =   \"" + name + "\"\r\n"
        "   ClientHeight    =   6000\r\n   ClientWidth     =   8000\r\n   BeginProperty Font \r\n"
        "      name            =   \"MS Sans Serif\"\r\n      size            =   8.25\r\n   EndProperty\r\n"
        "   ScaleHeight     =   6000\r\n   ScaleWidth      =   8000\r\n";
    static const char* const kinds[] = {"CommandButton", "Label", "TextBox", "CheckBox", "OptionButton", "ListBox"};
    int tabIndex = 0;
    // Writes a Begin line and five properties and leaves the block open for the caller to close.
    // tabIndex is captured by reference, so indexes run 0 to 39 across the form. Sizes come from
    // i: i = 5 gives Height 260, Left 305, Top 295, Width 1220.
    auto control = [&](const std::string& indent, const char* kind, const std::string& controlName, int i) {
        text += indent + "Begin VB." + kind + " " + controlName + " \r\n";
        text += indent + "   Caption         =   \"" + controlName + "\"\r\n";
        text += indent + "   Height          =   " + std::to_string(255 + i % 7) + "\r\n";
        text += indent + "   Left            =   " + std::to_string(120 + 37 * i) + "\r\n";
        text += indent + "   TabIndex        =   " + std::to_string(tabIndex++) + "\r\n";
        text += indent + "   Top             =   " + std::to_string(90 + 41 * i) + "\r\n";
        text += indent + "   Width           =   " + std::to_string(1215 + i) + "\r\n";
    };
    // The picture box (i = 0) and the frame (i = 1) stay open so the next controls nest inside
    // them; ScaleMode goes after the picture box's common properties.
    control("   ", "PictureBox", "picBox", 0);
    text += "      ScaleMode       =   3  'Pixel\r\n";
    control("      ", "Frame", "fraInner", 1);
    // Ten controls, i = 2 to 11, inside the frame, each closed at once.
    for (int i = 2; i < 12; ++i) {
        control("         ", kinds[i % 6], "ctlDeep" + std::to_string(i), i);
        text += "         End\r\n";
    }
    text += "      End\r\n   End\r\n";
    // The other 28 sit on the form itself: 2 + 10 + 28 = 40 controls.
    for (int i = 12; i < kControls; ++i) {
        control("   ", kinds[i % 6], "ctl" + std::to_string(i), i);
        text += "   End\r\n";
    }
    text += "End\r\nAttribute VB_Name = \"" + name + "\"\r\nAttribute VB_Creatable = False\r\n"
            "Attribute VB_Exposed = False\r\nOption Explicit\r\n\r\nPrivate Sub Form_Load()\r\n    Caption = \"" + name + "\"\r\nEnd Sub\r\n";
    return text;
}

class LargeProject {
public:
    LargeProject()
    {
        m_folder = stdfs::temp_directory_path() / ("twk-ide-bench-" + std::to_string(::getpid()));
        stdfs::create_directories(m_folder);
        std::ofstream project(m_folder / "Large.vbp", std::ios::binary);
        for (int i = 1; i <= kForms; ++i) {
            std::string fileName = "Form" + std::to_string(i) + ".frm";
            project << "Form=" << fileName << "\r\n";
            std::ofstream(m_folder / fileName, std::ios::binary) << GeneratedForm(i);
        }
        project << "Name=\"Large\"\r\n";
    }
    ~LargeProject() { stdfs::remove_all(m_folder); }
    std::string ProjectPath() const { return (m_folder / "Large.vbp").string(); }

private:
    stdfs::path m_folder;
};

void LoadLargeProject(benchmark::State& state)
{
    // Generated before the loop, so writing the files is not timed; the folder is deleted when the
    // function returns.
    LargeProject files;
    ide::HostProjectFiles hostFiles;
    for (auto _ : state) {
        ide::Expected<std::unique_ptr<ide::Project>> project = ide::Project::Load(hostFiles, files.ProjectPath(), nullptr);
        // The first form must have all 40 controls and the project all 50 forms; otherwise the
        // benchmark stops with an error instead of timing a partial load.
        if (!project || (*project)->ComponentCount() != kForms
            || (*project)->Components()[0]->Form()->ControlCount() != kControls) {
            state.SkipWithError("the generated project did not load whole");
            break;
        }
        benchmark::DoNotOptimize(project);
    }
}
BENCHMARK(LoadLargeProject)->Unit(benchmark::kMillisecond);

} // namespace
