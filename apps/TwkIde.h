// The twk-ide program as a function, so that tests can run it in-process.
#pragma once

#include "apps/LiveFrontEnd.h"

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace apps {

// Exit status: 0 when the script ran to its end (or the project was dumped), 1 when a command
// failed or the project could not be read, 2 for bad arguments. `openLive` opens the live window
// of --window; without it, --window is refused.
int TwkIdeMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
    const std::filesystem::path& executable = {}, const OpenLiveFrontEnd& openLive = {});

// --dump-project: loads a project from the host without the IDE's windows and prints, for every
// form in project order, "form NAME" and its controls. Returns the exit status.
int DumpProject(const std::string& path, std::ostream& out, std::ostream& err);

} // namespace apps
