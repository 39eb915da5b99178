// Project files reached by drive paths ("C:\VB\SAMPLE\Sample.vbp") through the simulated file
// system, so that projects the IDE opens keep drive paths as their file names.
#pragma once

#include "ide/ProjectFiles.h"

namespace fs {
class FileSystem;
}

namespace ide {

class DriveProjectFiles final : public ProjectFiles {
public:
    explicit DriveProjectFiles(fs::FileSystem& files)
        : m_files(files)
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
    fs::FileSystem& m_files;
};

} // namespace ide
