// twk-forms taborder on a project of 50 forms of 40 controls each, generated into a temporary
// folder: frames and pixel-scale picture boxes holding controls, option-button arrays, lines,
// shapes, timers and menus, with tab indexes in file order, which is not reading order.
// Target: the whole run, process start included, under 100 ms.
#include "apps/FormsCheck.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn so the child runs with this process's environment.
extern char** environ;

namespace {

namespace stdfs = std::filesystem;

// Shared by the generator, the project writer and the counters; GeneratedForm aborts if a form
// does not hold exactly kControls.
constexpr int kForms = 50;
constexpr int kControls = 40;

// Accumulates one form's text: the constructor writes the form header, Begin/Property/Placed/End
// write control blocks, and Finish appends the trailer. It keeps the current block's indent, a
// running tab index and a count of blocks begun.
class FormWriter {
public:
    explicit FormWriter(std::string name)
        : m_name(std::move(name))
    {
        m_text = "VERSION 4.00\r\nBegin VB.Form " + m_name + " \r\n   Caption         =   \"" + m_name
            + "\"\r\n"
            + "   ClientHeight    =   6000\r\n   ClientLeft      =   60\r\n   ClientTop       =   345\r\n"
            + "   ClientWidth     =   8000\r\n   Height          =   6405\r\n   Left            =   1000\r\n"
            + "   ScaleHeight     =   6000\r\n   ScaleWidth      =   8000\r\n   Top             =   1000\r\n"
            + "   Width           =   8120\r\n";
    }

    // Opens a control's block; its properties follow in the order the IDE writes them.
    void Begin(int depth, const std::string& kind, const std::string& name, int index = -1)
    {
        // Property uses this indent, so properties always go into the block most recently begun,
        // three spaces deeper than its Begin line.
        m_indent = std::string(3 * static_cast<size_t>(depth), ' ');
        m_text += m_indent + "Begin VB." + kind + " " + name + " \r\n";
        ++m_count;
        // Index is written only for control-array members; the default -1 leaves it out.
        if (index >= 0)
            Property("Index", std::to_string(index));
    }
    void Property(const std::string& name, const std::string& value)
    {
        std::string padded = name;
        // Pads the name to 16 columns, e.g. "Left" plus 12 spaces before "=   "; a longer name is
        // kept whole.
        padded.resize(std::max<size_t>(16, name.size()), ' ');
        m_text += m_indent + "   " + padded + "=   " + value + "\r\n";
    }
    // Writes the five placement properties in alphabetical order; passing false leaves out
    // TabIndex without using up a number.
    void Placed(int left, int top, int width, int height, bool tabIndex = true)
    {
        Property("Height", std::to_string(height));
        Property("Left", std::to_string(left));
        // m_tab runs across the whole form in call order, so tab indexes follow file order.
        if (tabIndex)
            Property("TabIndex", std::to_string(m_tab++));
        Property("Top", std::to_string(top));
        Property("Width", std::to_string(width));
    }
    // End takes its own depth and does not change m_indent.
    void End(int depth) { m_text += std::string(3 * static_cast<size_t>(depth), ' ') + "End\r\n"; }

    std::string Finish()
    {
        m_text += "End\r\nAttribute VB_Name = \"" + m_name + "\"\r\nAttribute VB_Creatable = False\r\n"
            + "Attribute VB_Exposed = False\r\nOption Explicit\r\n";
        return m_text;
    }
    // Counts every Begin, including the line, shape, timer and menu entries.
    int Count() const { return m_count; }

private:
    std::string m_name;
    std::string m_text;
    std::string m_indent;
    int m_tab = 0;
    int m_count = 0;
};

// 40 controls: 2 frames of 6, a pixel-scale picture box with a frame of 3, 15 on the form, a line,
// a shape, a timer and a menu of 3. Indexes run in file order; the frames come after what lies
// below them, so most forms are out of reading order.
std::string GeneratedForm(int number)
{
    FormWriter form("frmBench" + std::to_string(number));
    for (int f = 0; f < 2; ++f) {
        std::string frame = "fraGroup" + std::to_string(f);
        form.Begin(1, "Frame", frame);
        // The frame top varies by (number + f) % 3 × 10: form 1 puts frame 0 at 250 and frame 1 at
        // 260.
        form.Placed(120 + 4000 * f, 240 + (number + f) % 3 * 10, 3800, 2000);
        for (int i = 0; i < 3; ++i) {
            // Three option buttons share one name with Index 0 to 2, forming a control array.
            form.Begin(2, "OptionButton", "optChoice" + std::to_string(f), i);
            form.Placed(120 + 1200 * i, 300, 1100, 255);
            form.End(2);
        }
        form.Begin(2, "Label", "lblField" + std::to_string(f));
        form.Placed(120, 800, 900, 255);
        form.End(2);
        form.Begin(2, "TextBox", "txtField" + std::to_string(f));
        form.Placed(1080, 780, 2500, 285);
        form.End(2);
        form.Begin(2, "CheckBox", "chkField" + std::to_string(f));
        form.Placed(120, 1300, 2000, 255);
        form.End(2);
        form.End(1);
    }
    form.Begin(1, "PictureBox", "picPanel");
    // ScaleMode 3 puts the picture box's children in pixels, so the inner frame sits at 8, 8.
    form.Property("ScaleMode", "3  'Pixel");
    form.Placed(120, 2400, 3800, 1500);
    form.Begin(2, "Frame", "fraPanel");
    form.Placed(8, 8, 240, 80);
    for (int i = 0; i < 3; ++i) {
        // The first two panel controls are text boxes and the third a button; the middle one sits
        // 400 lower.
        form.Begin(3, i == 2 ? "CommandButton" : "TextBox", "ctlPanel" + std::to_string(i));
        form.Placed(120 + 1200 * i, 300 + (i == 1 ? 400 : 0), 1100, 285);
        form.End(3);
    }
    form.End(2);
    form.End(1);
    for (int i = 0; i < 15; ++i) {
        static const char* const kinds[] = {"TextBox", "Label", "CommandButton", "ListBox", "ComboBox"};
        form.Begin(1, kinds[i % 5], "ctlLower" + std::to_string(i));
        // Fifteen controls in five rows of three columns; the third column sits 15 higher. For i =
        // 2: left 4200 + 2500 = 6700, top 2400 − 15 = 2385, while i = 0 and 1 have top 2400.
        form.Placed(4200 + 1250 * (i % 3), 2400 + 400 * (i / 3) - (i % 3 == 2 ? 15 : 0), 1200, 315);
        form.End(1);
    }
    form.Begin(1, "Line", "linRule");
    form.Property("X1", "120");
    form.Property("X2", "7800");
    form.Property("Y1", "5000");
    form.Property("Y2", "5000");
    form.End(1);
    form.Begin(1, "Shape", "shpBox");
    // The shape gets a position and size but no TabIndex.
    form.Placed(4100, 2300, 3800, 2200, false);
    form.End(1);
    form.Begin(1, "Timer", "tmrTick");
    form.Property("Interval", "1000");
    form.Property("Left", "7400");
    form.Property("Top", "5200");
    form.End(1);
    form.Begin(1, "Menu", "mnuFile");
    form.Property("Caption", "\"&File\"");
    for (const char* item : {"mnuOpen", "mnuExit"}) {
        form.Begin(2, "Menu", item);
        // item + 3 skips the "mnu" prefix, so "mnuOpen" gets the caption "Open".
        form.Property("Caption", std::string("\"") + (item + 3) + "\"");
        form.End(2);
    }
    form.End(1);
    // The tally is 2 × 7 for the frames, 5 for the picture box, 15 below, line, shape and timer,
    // and a menu of 3, which makes 40; any drift aborts, so the counters stay true.
    if (form.Count() != kControls)
        std::abort();
    return form.Finish();
}

// Writes Bench.vbp, which lists the 50 forms, and each form file into a process-id folder; the
// destructor deletes the folder.
class GeneratedProject {
public:
    GeneratedProject()
    {
        m_folder = stdfs::temp_directory_path() / ("twk-forms-bench-" + std::to_string(::getpid()));
        stdfs::create_directories(m_folder);
        std::ofstream project(m_folder / "Bench.vbp", std::ios::binary);
        for (int i = 0; i < kForms; ++i) {
            std::string file = "frmBench" + std::to_string(i) + ".frm";
            project << "Form=" << file << "\r\n";
            std::ofstream(m_folder / file, std::ios::binary) << GeneratedForm(i);
        }
        project << "Name=\"Bench\"\r\n";
    }
    ~GeneratedProject() { stdfs::remove_all(m_folder); }
    std::string ProjectFile() const { return (m_folder / "Bench.vbp").string(); }

private:
    stdfs::path m_folder;
};

// A function-local static, so the project is generated once, on first use, and shared by both
// benchmarks.
const GeneratedProject& Project()
{
    static GeneratedProject project;
    return project;
}

// The whole run as a developer's script starts it: a process of its own.
void BM_TabOrderProcess(benchmark::State& state)
{
    std::string program = TWK_FORMS_PROGRAM;
    std::string file = Project().ProjectFile();
    std::string quiet = "--quiet";
    std::string command = "taborder";
    std::string strict = "--order=strict";
    // argv points into the strings above, which outlive the loop; posix_spawn needs the closing
    // nullptr.
    char* argv[] = {program.data(), command.data(), strict.data(), quiet.data(), file.data(), nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("twk-forms could not be started");
            return;
        }
        int status = 0;
        // Waiting for the child makes each iteration time one whole run, process start and exit
        // included.
        waitpid(pid, &status, 0);
        // Exit code 1 means the out-of-order forms were found; any other exit, or a signal, means
        // the intended work did not happen, so the benchmark stops with an error.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 1) {
            state.SkipWithError("twk-forms did not find the forms out of order");
            return;
        }
    }
    state.counters["forms"] = kForms;
    state.counters["controls"] = kForms * kControls;
}
BENCHMARK(BM_TabOrderProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// The check alone: reading the forms, the walk through the add-in and the order.
void BM_TabOrderInProcess(benchmark::State& state)
{
    // The same command as the spawned run, minus the program name.
    std::vector<std::string> args {"taborder", "--order=strict", "--quiet", Project().ProjectFile()};
    for (auto _ : state) {
        std::ostringstream out, err;
        int code = apps::forms_check::RunTwkForms(args, out, err);
        benchmark::DoNotOptimize(code);
        if (code != 1) {
            state.SkipWithError("the check did not find the forms out of order");
            return;
        }
    }
}
BENCHMARK(BM_TabOrderInProcess)->Unit(benchmark::kMillisecond);

} // namespace
