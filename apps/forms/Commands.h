// The twk-forms commands on forms as data: dump, diff, the picture of a change and the pictures
// of many forms in one run.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace fs {
class FaultInjector;
}

namespace apps::forms {

extern const char* const CommandsUsage;

int DumpCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int DiffCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Whether a render command line is one of ours: --diff, several forms, a project, or -o naming a
// folder. A single form to a single picture stays with the tab-order tool's render.
bool IsRenderOfMany(const std::vector<std::string>& args);
// The picture of the change from one side to the other, saved as a PNG through an atomic replace:
// 0 no change, 1 changes, 2 a side could not be read or the picture not saved (told in err, the
// old picture left as it was).
int SaveChangePicture(const std::string& oldSpec, const std::string& newSpec, const std::string& png,
    int tolerance, std::ostream& err, fs::FaultInjector* faults = nullptr);

int RenderManyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace apps::forms
