// How the project model reaches files: reading, atomic writing, and finding the files a project
// lists (relative or absolute, in any letter case). The host implementation works on host paths
// with std::filesystem; the drive-letter file system can stand behind the same interface.
#pragma once

#include "ide/ProjectTypes.h"

#include <optional>
#include <string>
#include <string_view>

namespace fs {
class FaultInjector;
}

namespace ide {

class ProjectFiles {
public:
    virtual ~ProjectFiles() = default;

    virtual Expected<std::string> ReadFile(const std::string& path) = 0;
    // Writes to a temporary file beside the target and renames it over the target, so a failed
    // write leaves the old file whole.
    virtual Expected<void> WriteFileAtomically(const std::string& path, std::string_view bytes) = 0;
    // Removes a file a failed save had just written; a file that is not there is no error.
    virtual Expected<void> RemoveFile(const std::string& path) = 0;
    // The path of a file listed in a project ("..\forms\A.FRM", "C:\VB\X.BAS"), found without
    // regard to letter case; nullopt when no such file exists.
    virtual std::optional<std::string> FindListedFile(const std::string& projectFolder, std::string_view listedPath) = 0;
    // The folder that holds a file.
    virtual std::string FolderOf(const std::string& path) = 0;
    // How a project in `projectFolder` lists `path`: relative when the file lies below the folder.
    virtual std::string ListedPathFor(const std::string& projectFolder, const std::string& path) = 0;
    // The file's name without its folder: "Form1.frm".
    virtual std::string FileNameOf(const std::string& path) = 0;
};

// Files on the host, by host paths. Writes go through the platform's atomic replace; `faults`
// (tests only) may make them fail.
class HostProjectFiles final : public ProjectFiles {
public:
    explicit HostProjectFiles(fs::FaultInjector* faults = nullptr)
        : m_faults(faults)
    {
    }

    Expected<std::string> ReadFile(const std::string& path) override;
    Expected<void> WriteFileAtomically(const std::string& path, std::string_view bytes) override;
    Expected<void> RemoveFile(const std::string& path) override;
    std::optional<std::string> FindListedFile(const std::string& projectFolder, std::string_view listedPath) override;
    std::string FolderOf(const std::string& path) override;
    std::string ListedPathFor(const std::string& projectFolder, const std::string& path) override;
    std::string FileNameOf(const std::string& path) override;

private:
    fs::FaultInjector* m_faults;
};

} // namespace ide
