// Project files over the simulated drives.
#include "ide/DriveProjectFiles.h"

#include "platform/fs/FileSystem.h"

#include <algorithm>
#include <cctype>

namespace ide {

namespace {

// A case-insensitive prefix test. Each char goes through unsigned char before tolower, so bytes
// above 0x7F are valid input.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

bool IsAbsolute(std::string_view path)
{
    // A path is absolute when it names a drive ("C:...") or starts with a backslash. Any other
    // path is taken as relative to the project folder.
    return (path.size() >= 2 && path[1] == ':') || path.starts_with('\\');
}

} // namespace

Expected<std::string> DriveProjectFiles::ReadFile(const std::string& path)
{
    // Every read failure is reported as FileNotFound, keeping the file system's description and
    // the path.
    auto bytes = m_files.ReadAllBytes(path);
    if (!bytes) {
        Error error {ErrorCode::FileNotFound, bytes.error().description, path, 0};
        return std::unexpected(error);
    }
    return *bytes;
}

Expected<void> DriveProjectFiles::WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    auto written = m_files.WriteAllBytes(path, bytes);
    if (!written) {
        Error error {ErrorCode::WriteFailed, written.error().description, path, 0};
        return std::unexpected(error);
    }
    return {};
}

Expected<void> DriveProjectFiles::RemoveFile(const std::string& path)
{
    // Removing a file that is not there succeeds.
    if (!m_files.FileExists(path))
        return {};
    auto removed = m_files.Kill(path);
    if (!removed)
        return std::unexpected(Error {ErrorCode::WriteFailed, removed.error().description, path, 0});
    return {};
}

std::optional<std::string> DriveProjectFiles::FindListedFile(const std::string& projectFolder, std::string_view listedPath)
{
    std::string path(listedPath);
    // Forward slashes become backslashes before the absolute test and the parse.
    std::replace(path.begin(), path.end(), '/', '\\');
    if (!IsAbsolute(path))
        path = projectFolder.empty() ? path : projectFolder + (projectFolder.ends_with('\\') ? "" : "\\") + path;
    auto parsed = m_files.Parse(path);
    if (!parsed)
        return std::nullopt;
    // The parsed form is returned, in the file system's normal spelling. A path that fails to
    // parse, or names no file, gives nullopt.
    std::string normal = parsed->ToString();
    if (!m_files.FileExists(normal))
        return std::nullopt;
    return normal;
}

std::string DriveProjectFiles::FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('\\');
    if (slash == std::string::npos)
        return {};
    // A drive root keeps its backslash: "C:\x" gives "C:\" and "C:\VB\S.vbp" gives "C:\VB". A path
    // with no backslash gives "".
    if (slash == 2 && path.size() > 1 && path[1] == ':')
        return path.substr(0, 3);
    return path.substr(0, slash);
}

std::string DriveProjectFiles::ListedPathFor(const std::string& projectFolder, const std::string& path)
{
    std::string prefix = projectFolder.ends_with('\\') ? projectFolder : projectFolder + "\\";
    // Example: folder "C:\VB" and path "c:\vb\Form1.frm" give "Form1.frm". Paths outside the
    // folder, or any path when the folder is empty, come back whole.
    if (!projectFolder.empty() && StartsWithNoCase(path, prefix))
        return path.substr(prefix.size());
    return path;
}

std::string DriveProjectFiles::FileNameOf(const std::string& path)
{
    size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace ide
