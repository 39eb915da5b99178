// Opening the Common Dialog Designer: the form built from its form file, the five help-command
// lists (60 entries) and the 78 check boxes loaded and laid into their six lists, then closing.
// Target: under 20 ms.
#include "platform/forms/ListBox.h"
#include "server/core/ServerState.h"
#include "server/generators/CMDialogFrm.h"
#include "tests/server/core/ServerFixture.h"

#include <benchmark/benchmark.h>

namespace {

void OpenCommonDialogDesigner(benchmark::State& run)
{
    servertest::Machine machine;
    server::ServerState state {machine.Environment(), {"C:\\TARNWICK\\TARNWICK.EXE", "C:\\TARNWICK"}};
    int boxes = 0;
    for (auto _ : run) {
        server::generators::CMDialogFrm form {state};
        form.Show();
        boxes = 0;
        for (std::string_view list :
            {"lstOpenDlg", "lstFilters", "lstSaveDlg", "lstFiltersSav", "lstPrintDlg", "lstFontDlg"})
            boxes += form.Control<forms::ListBox>(list)->ListCount();
        form.Unload();
    }
    run.counters["boxes"] = boxes;
}
BENCHMARK(OpenCommonDialogDesigner)->Unit(benchmark::kMillisecond);

} // namespace
