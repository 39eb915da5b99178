// The form files a command line names, read once each, and the one way twk-forms writes a form
// back: never over a read-only file, through a symbolic link to its target, keeping its mode,
// by the platform's atomic replace.
#pragma once

#include "apps/forms/FormFacts.h"

#include <string>
#include <vector>

namespace fs {
class FaultInjector;
}

namespace apps::formfacts {

struct FormSource {
    std::string file; // as given, or as the project lists it beside the project
    std::string bytes;
};

// A .frm stands for itself and a .vbp for every form it lists; each form comes once. The files
// that cannot be read are told in problems (the project's line for a listed form not there).
std::vector<FormSource> ReadFormSources(const std::vector<std::string>& paths, std::vector<FactsProblem>& problems);

// Replaces the form file with the bytes. A read-only file is not changed ("read-only, not
// changed"); a failed write leaves the old file and is told.
// `faults` (tests only) may make a step of the write fail.
std::expected<void, FactsProblem> WriteFormFile(
    const std::string& file, std::string_view bytes, fs::FaultInjector* faults = nullptr);

} // namespace apps::formfacts
