// Reading the forms of the command line and writing a form back.
#include "apps/forms/FormSources.h"

#include "ide/ProjectFile.h"
#include "ide/ProjectFiles.h"
#include "platform/forms/FormFile.h"
#include "platform/fs/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace apps::formfacts {

namespace {

bool IsProject(std::string_view path)
{
    return path.size() >= 4 && ::forms::NamesEqual(path.substr(path.size() - 4), ".vbp");
}

std::string Identity(const std::string& file)
{
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(file, ec);
    return ec ? file : canonical.string();
}

} // namespace

// Each path is a form file unless IsProject says it is a project. A project stands for the entries
// it lists under the key "Form", each found from the project's folder through FindListedFile. A
// form reached twice, whether named directly and also listed by a project or listed by two
// projects, is added only once.
std::vector<FormSource> ReadFormSources(const std::vector<std::string>& paths, std::vector<FactsProblem>& problems)
{
    ide::HostProjectFiles files;
    std::vector<FormSource> sources;
    std::set<std::string> seen;
    // The identity is recorded before the read, so a file that cannot be read is reported once
    // however often it is named. Sources keep the path as given or found, not the canonical one.
    auto add = [&](const std::string& file) {
        if (!seen.insert(Identity(file)).second)
            return;
        ide::Expected<std::string> bytes = files.ReadFile(file);
        if (!bytes) {
            problems.push_back({file, 0, "cannot be read"});
            return;
        }
        sources.push_back({file, std::move(*bytes)});
    };
    for (const std::string& path : paths) {
        if (!IsProject(path)) {
            add(path);
            continue;
        }
        // The project file itself is read directly and not recorded in seen, so naming a project
        // twice lists its forms again, and add then drops them as duplicates.
        ide::Expected<std::string> bytes = files.ReadFile(path);
        if (!bytes) {
            problems.push_back({path, 0, "cannot be read"});
            continue;
        }
        ide::ProjectFile project = ide::ProjectFile::Parse(*bytes);
        std::string folder = files.FolderOf(path);
        // The line is the 1-based position of the entry among project.Entries().
        int line = 0;
        for (const std::unique_ptr<ide::ProjectFile::Entry>& entry : project.Entries()) {
            ++line;
            if (!::forms::NamesEqual(entry->key, "Form"))
                continue;
            std::optional<std::string> found = files.FindListedFile(folder, entry->ListedPath());
            if (!found) {
                problems.push_back({path, line, "the form file " + entry->ListedPath() + " it lists is not there"});
                continue;
            }
            add(*found);
        }
    }
    return sources;
}

std::expected<void, FactsProblem> WriteFormFile(const std::string& file, std::string_view bytes, fs::FaultInjector* faults)
{
    // A file marked read-only keeps its bytes even for a user the system would let write it.
    struct stat status { };
    // When stat fails, for instance because the file does not exist, no read-only check applies
    // and the write goes ahead. A file with no write bits at all is refused even for a user that
    // access() would let write it.
    if (::stat(file.c_str(), &status) == 0
        && ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(file.c_str(), W_OK) != 0))
        return std::unexpected(FactsProblem {file, 0, "read-only, not changed"});
    if (vb::Expected<void> written = fs::WriteFileAtomically(file, bytes, faults); !written)
        return std::unexpected(FactsProblem {file, 0, "cannot be written: " + written.error().description});
    return {};
}

} // namespace apps::formfacts
