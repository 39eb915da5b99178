// One tracking step of the Zoom window: a mouse move through to the new view on the screen and
// the frame moved, for a 600 x 400 view at factor 1 and at factor 15. Target: under 2 ms, and
// factor 15 within 1.5 times factor 1 (the enlargement is clipped to the view).
#include "apps/RootSetup.h"
#include "apps/Session.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Program.h"
#include "platform/forms/ScrollBar.h"
#include "platform/win/Desktop.h"
#include "platform/win/ScriptedUser.h"
#include "server/core/ServerState.h"
#include "server/picture/ZoomFrm.h"
#include "server/toolbar/TWKMain.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;

// Copies the Sample example into a process-id folder, prepares a root and starts a session on
// Sample.vbp; ok records whether the start succeeded.
struct Bench {
    Bench()
    {
        base = stdfs::temp_directory_path() / ("twk-zoom-bench-" + std::to_string(::getpid()));
        // Clears anything left under the same name before copying.
        stdfs::remove_all(base);
        stdfs::create_directories(base);
        stdfs::copy(stdfs::path(TWK_EXAMPLES_DIR) / "Sample", base / "Sample", stdfs::copy_options::recursive);
        auto layout = apps::PrepareRoot(base / "root", std::nullopt);
        session = std::make_unique<apps::Session>(*layout, err);
        apps::SessionOptions options;
        options.project = (base / "Sample" / "Sample.vbp").string();
        ok = session->Start(options).has_value();
    }
    ~Bench()
    {
        // The session ends before its files are deleted.
        session.reset();
        stdfs::remove_all(base);
    }
    // Searches each server process's forms for the toolbar form and returns its state, or nullptr
    // when no toolbar is found.
    server::ServerState* State()
    {
        for (win::ProcessId pid : session->ServerProcesses())
            if (forms::Program* program = forms::Program::Of(session->Desktop(), pid))
                for (forms::Form* form : program->Forms())
                    if (auto* toolbar = dynamic_cast<server::toolbar::TWKMain*>(form))
                        return &toolbar->State();
        return nullptr;
    }
    stdfs::path base;
    std::ostringstream err;
    std::unique_ptr<apps::Session> session;
    bool ok = false;
};

void TrackingStep(benchmark::State& run)
{
    Bench bench;
    server::ServerState* state = bench.ok ? bench.State() : nullptr;
    if (!state) {
        run.SkipWithError("the session did not start");
        return;
    }
    win::Desktop& desktop = bench.session->Desktop();
    // Runs the show-Zoom step, then lets the desktop run for 50 so the window appears.
    server::RunStep(state->Tools().state.showZoom);
    desktop.RunFor(50);
    auto* zoom = state->Tools().Object<server::picture::ZoomFrm>("ZoomFrm");
    forms::PictureBox* view = zoom ? zoom->picZoom() : nullptr;
    if (!view) {
        run.SkipWithError("no Zoom window");
        return;
    }
    // A window whose view is 600 x 400 pixels inside.
    zoom->Move(0, 0, zoom->Width() + (600 - view->ScaleWidth()) * 15, zoom->Height() + (400 - view->ScaleHeight()) * 15);
    desktop.RunFor(50);
    desktop.User().MoveTo(view->hWnd());
    // Pressing on the view starts tracking, which the mouse moves in the loop then drive.
    desktop.User().Press();
    // Sets the zoom factor to the benchmark argument, 1 or 15.
    zoom->scrZoomPercent()->SetValue(static_cast<int>(run.range(0)));
    win::Point a {700, 500};
    win::Point b {740, 540};
    bool flip = false;
    for (auto _ : run) {
        // Alternates between two points 40 pixels apart, so every step is a real move and produces
        // a new view.
        desktop.InjectMouseMove(flip ? a : b);
        desktop.DoEvents();
        desktop.UpdateScreen();
        flip = !flip;
    }
    run.counters["view_pixels"] = view->ScaleWidth() * view->ScaleHeight();
    desktop.User().Release();
}

BENCHMARK(TrackingStep)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond);

} // namespace
