// The positions of 200 controls read by the server through the call gate: one array call against
// 800 single-property calls. Target: the array member at least 20 times cheaper.
#include "bridge/DesktopUi.h"
#include "bridge/Library.h"
#include "ide/Ide.h"
#include "ide/Project.h"
#include "platform/com/DesktopGate.h"
#include "platform/com/Members.h"
#include "platform/com/Runtime.h"
#include "platform/fs/FileSystem.h"
#include "platform/reg/Profile.h"
#include "platform/reg/Registry.h"
#include "platform/win/Desktop.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;

// With the four measures below, the single-call run makes 200 × 4 = 800 calls per iteration,
// against one array call.
constexpr int kControls = 200;
const char* const kMeasures[] = {"Left", "Top", "Width", "Height"};
// The class the bench's server program registers; its clsid is the key under which the Server
// factory is installed in Setup.
const com::ClassInfo kConnector {"Tarnwick.Connector", "{0B7E5A14-2C3D-4E6F-8A9B-1C2D3E4F5A6B}", ""};

// Writes a form file with CRLF line ends and 200 buttons, 20 to a row: cmd25, for example, gets
// Left 40 × 5 = 200 and Top 300 × 1 = 300.
std::string FormWithButtons()
{
    std::string text = "VERSION 4.00\r\nBegin VB.Form frmMany \r\n   ClientHeight    =   9000\r\n   ClientWidth     =   9000\r\n"
                       "   ScaleHeight     =   9000\r\n   ScaleWidth      =   9000\r\n";
    for (int i = 0; i < kControls; ++i) {
        text += "   Begin VB.CommandButton cmd" + std::to_string(i) + " \r\n";
        text += "      Height          =   300\r\n      Left            =   " + std::to_string(40 * (i % 20)) + "\r\n";
        text += "      TabIndex        =   " + std::to_string(i) + "\r\n";
        text += "      Top             =   " + std::to_string(300 * (i / 20)) + "\r\n      Width           =   400\r\n   End\r\n";
    }
    // The VB_Name must stay "frmMany", the name Setup and the calls look the form up by.
    return text + "End\r\nAttribute VB_Name = \"frmMany\"\r\n";
}

// The server's side of the bench: it keeps the add-in it is handed and its own thread, and
// closes the splash once started, as the real server does from its first timer tick.
class Server final : public vb::Object {
public:
    // Holds references to Setup's addIn and serverThread, so what Invoke stores lands in the
    // shared Setup the benchmarks read.
    Server(win::Desktop& desktop, std::shared_ptr<vb::Object>& addIn, win::ThreadId& thread)
        : m_desktop(desktop)
        , m_addIn(addIn)
        , m_thread(thread)
    {
    }
    vb::CallResult Invoke(std::string_view member, vb::CallKind, std::span<vb::Arg> args) override
    {
        // SetAddInPtr keeps the object passed and records the thread it arrived on, which the gate
        // runs later impersonate through ThreadScope.
        if (com::NameEquals(member, "SetAddInPtr")) {
            m_addIn = args[0].Value().RawObject();
            m_thread = m_desktop.GetCurrentThreadId();
        } else if (com::NameEquals(member, "StartMeUp")) {
            // A timer with id 1 that kills itself on its first tick, so CloseSplash is called on
            // the add-in once.
            m_desktop.SetTimer(0, 0, 1, [this](win::HWND, win::UINT, win::UINT_PTR id, win::DWORD) {
                m_desktop.KillTimer(0, id);
                com::Call(m_addIn, "CloseSplash");
            });
        }
        // Every member, known or not, answers with success.
        return com::Success();
    }

private:
    win::Desktop& m_desktop;
    std::shared_ptr<vb::Object>& m_addIn;
    win::ThreadId& m_thread;
};

// The IDE with the add-in connected, a form of 200 buttons active, and the server's thread.
class Setup {
public:
    // Builds a per-process temporary tree, mounts it as drive C, registers the server program,
    // starts the IDE on the project and makes frmMany the active form; the results of Mount, Start
    // and SetActiveForm are dropped, so a failure shows only as a skipped benchmark.
    Setup()
    {
        m_root = stdfs::temp_directory_path() / ("twk-bridge-bench-" + std::to_string(::getpid()));
        stdfs::create_directories(m_root / "WINDOWS");
        stdfs::create_directories(m_root / "MANY");
        // Names the add-in in the [Add-Ins32] section of the INI the IDE reads.
        std::ofstream(m_root / "WINDOWS" / "VB.INI", std::ios::binary) << "[Add-Ins32]\r\nTWKSup.AddIn=0\r\n";
        std::ofstream(m_root / "MANY" / "Many.vbp", std::ios::binary) << "Form=frmMany.frm\r\nName=\"Many\"\r\n";
        std::ofstream(m_root / "MANY" / "frmMany.frm", std::ios::binary) << FormWithButtons();
        (void)files.Mount('C', m_root);
        profile = std::make_unique<reg::Profile>(files);
        bridge::InstallLibrary(automation, desktop, &files);
        automation.AddProgram({"C:\\TARNWICK\\TARNWICK.EXE", {"TARNWICK", "C:\\TARNWICK", 1, 0, 0}, {kConnector},
            [this](com::ServerContext& context) {
                context.RegisterClassObject(kConnector.clsid, [this] {
                    // Each object the class factory creates writes back into this Setup's addIn
                    // and serverThread.
                    return vb::Expected<std::shared_ptr<vb::Object>>(std::make_shared<Server>(desktop, addIn, serverThread));
                });
            }});
        automation.RegisterProgram("C:\\TARNWICK\\TARNWICK.EXE");
        ide = std::make_unique<ide::Ide>(ide::IdeEnvironment {desktop, files, registry, *profile, automation});
        ide::StartOptions options;
        options.projectPath = "C:\\MANY\\Many.vbp";
        (void)ide->Start(options);
        ide::Project& project = *ide->ActiveProject();
        (void)project.SetActiveForm(**project.FindComponent("frmMany"));
    }
    ~Setup()
    {
        // The add-in reference held for the server is released before the IDE is destroyed; the
        // tree's removal ignores errors through ec.
        addIn.reset();
        ide.reset();
        std::error_code ec;
        stdfs::remove_all(m_root, ec);
    }

    // Members are built in this order and destroyed in reverse: the desktop before its scope and
    // the gate, the gate and registry before the runtime, and the IDE destroyed before the runtime
    // it uses.
    win::Desktop desktop;
    win::Desktop::Scope scope {desktop};
    fs::FileSystem files;
    reg::Registry registry;
    std::unique_ptr<reg::Profile> profile;
    com::DesktopGate gate {desktop};
    com::Runtime automation {gate, registry};
    std::unique_ptr<ide::Ide> ide;
    std::shared_ptr<vb::Object> addIn;
    win::ThreadId serverThread = 0;

private:
    stdfs::path m_root;
};

// A function-local static, so all three benchmarks share one IDE built on first use and torn down
// at exit.
Setup& Shared()
{
    static Setup setup;
    return setup;
}

vb::Variant VariantArray(int32_t upper)
{
    return vb::Variant::FromArray(vb::Array(vb::VarType::Empty, 0, upper));
}

// Runs as the server's thread so the add-in is called through the gate; each name is paired with
// index -1, and the four arrays are passed by reference to be filled.
void BM_NamedControlsInOneCall(benchmark::State& state)
{
    Setup& s = Shared();
    win::Desktop::ThreadScope asServer(s.desktop, s.serverThread);
    vb::Variant names = VariantArray(kControls), indexes = VariantArray(kControls);
    for (int i = 0; i < kControls; ++i) {
        (*names.RawArray())[i] = vb::Variant::String("cmd" + std::to_string(i));
        (*indexes.RawArray())[i] = vb::Variant::Integer(-1);
    }
    vb::Variant l = VariantArray(kControls), t = VariantArray(kControls), w = VariantArray(kControls), h = VariantArray(kControls);
    // addIn stays null when SetAddInPtr never reached the server during start-up.
    if (!s.addIn) {
        state.SkipWithError("the add-in did not reach the server");
        return;
    }
    for (auto _ : state) {
        vb::CallResult result = com::Call(s.addIn, "GetNamedControlsProperty", "frmMany", com::Ref(names), com::Ref(indexes),
            com::Ref(l), com::Ref(t), com::Ref(w), com::Ref(h));
        benchmark::DoNotOptimize(result);
    }
    // Checks the last button's Height, which is set only if the call filled the arrays.
    if ((*h.RawArray())[kControls - 1].IsEmpty())
        state.SkipWithError("the add-in did not fill the arrays");
    state.counters["controls"] = kControls;
}

// The same array member called on the add-in in the IDE's own process: the object model's share
// of the array call, without the call gate.
void BM_NamedControlsInProcess(benchmark::State& state)
{
    Setup& s = Shared();
    // Takes the IDE's first add-in directly, so the runs measure the object model without the
    // gate.
    if (s.ide->AddIns().empty() || !s.ide->AddIns().front().object) {
        state.SkipWithError("the IDE has no add-in");
        return;
    }
    std::shared_ptr<vb::Object> addIn = s.ide->AddIns().front().object;
    vb::Variant names = VariantArray(kControls), indexes = VariantArray(kControls);
    for (int i = 0; i < kControls; ++i) {
        (*names.RawArray())[i] = vb::Variant::String("cmd" + std::to_string(i));
        (*indexes.RawArray())[i] = vb::Variant::Integer(-1);
    }
    vb::Variant l = VariantArray(kControls), t = VariantArray(kControls), w = VariantArray(kControls), h = VariantArray(kControls);
    for (auto _ : state) {
        vb::CallResult result = com::Call(addIn, "GetNamedControlsProperty", "frmMany", com::Ref(names), com::Ref(indexes),
            com::Ref(l), com::Ref(t), com::Ref(w), com::Ref(h));
        benchmark::DoNotOptimize(result);
    }
    if ((*h.RawArray())[kControls - 1].IsEmpty())
        state.SkipWithError("the add-in did not fill the arrays");
    // An iteration-invariant rate of 800 reads, inverted, so the counter shows the time per read
    // instead of reads per second.
    state.counters["reads"] = benchmark::Counter(kControls * 4, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_OneCallPerControlAndMeasure(benchmark::State& state)
{
    Setup& s = Shared();
    win::Desktop::ThreadScope asServer(s.desktop, s.serverThread);
    // A probe read of cmd0's Left; an empty answer means the add-in cannot serve the loop below.
    if (!s.addIn || com::Call(s.addIn, "GetControlProperty", "cmd0", "Left").value.IsEmpty()) {
        state.SkipWithError("the add-in does not answer");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kControls; ++i) {
            // The name Variant is built once per control and reused for its four measures.
            vb::Variant name = vb::Variant::String("cmd" + std::to_string(i));
            for (const char* measure : kMeasures) {
                vb::CallResult result = com::Call(s.addIn, "GetControlProperty", name, measure);
                benchmark::DoNotOptimize(result);
            }
        }
    }
    state.counters["calls"] = kControls * 4;
}

BENCHMARK(BM_NamedControlsInOneCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NamedControlsInProcess)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneCallPerControlAndMeasure)->Unit(benchmark::kMicrosecond);

// Prints the runs as usual and keeps the times of the two runs through the gate, so that their
// ratio can be set against the target at the end. With repetitions the medians are compared.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    // Tabular console output, so counters are shown as columns.
    RatioReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Failed runs and aggregates other than the median are skipped; with repetitions the
            // median is reported after the single runs and overwrites what they stored.
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median"))
                continue;
            std::string name = run.run_name.function_name;
            // Both runs use microseconds, so the ratio of their adjusted real times has no unit.
            if (name == "BM_NamedControlsInOneCall")
                arrayCall = run.GetAdjustedRealTime();
            else if (name == "BM_OneCallPerControlAndMeasure")
                singleCalls = run.GetAdjustedRealTime();
        }
    }

    // Zero means the run did not report, which main uses to leave out the ratio.
    double arrayCall = 0;
    double singleCalls = 0;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // A flag the library did not consume ends the program with status 1 before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The ratio is printed only when both runs reported; 8000 µs of single calls against 250 µs
    // for the array call prints 32.0.
    if (reporter.arrayCall > 0 && reporter.singleCalls > 0) {
        double ratio = reporter.singleCalls / reporter.arrayCall;
        std::printf("The array member is %.1f times cheaper than %d single calls (target: at least 20).\n", ratio, kControls * 4);
    }
    benchmark::Shutdown();
    return 0;
}
