// Project files on the host.
#include "ide/ProjectFiles.h"

#include "platform/forms/FormFile.h"
#include "platform/fs/FileSystem.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace ide {

namespace stdfs = std::filesystem;

Expected<std::string> HostProjectFiles::ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Any failure to open, not only a missing file, is reported as FileNotFound.
    if (!in)
        return std::unexpected(Error {ErrorCode::FileNotFound, "File not found: '" + path + "'", path, 0});
    std::ostringstream bytes;
    // The whole file is read in binary mode, so CR LF pairs reach ProjectFile::Parse as stored.
    bytes << in.rdbuf();
    return bytes.str();
}

Expected<void> HostProjectFiles::WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    auto written = fs::WriteFileAtomically(path, bytes, m_faults);
    if (!written)
        return std::unexpected(Error {ErrorCode::WriteFailed, "Cannot write '" + path + "': " + written.error().description, path, 0});
    return {};
}

Expected<void> HostProjectFiles::RemoveFile(const std::string& path)
{
    std::error_code error;
    // std::filesystem::remove sets no error for a path that does not exist, so a missing file
    // counts as success.
    stdfs::remove(path, error);
    if (error)
        return std::unexpected(Error {ErrorCode::WriteFailed, "Cannot remove '" + path + "': " + error.message(), path, 0});
    return {};
}

std::optional<std::string> HostProjectFiles::FindListedFile(const std::string& projectFolder, std::string_view listedPath)
{
    std::string listed(listedPath);
    // Backslashes become slashes so that std::filesystem splits the listed path into parts on the
    // host.
    for (char& c : listed) {
        if (c == '\\')
            c = '/';
    }
    // A drive path has no place on the host until drives are mapped onto host folders.
    if (listed.size() >= 2 && listed[1] == ':')
        return std::nullopt;
    // A leading slash starts the walk at the root, anything else at the project folder;
    // relative_path drops the root part.
    stdfs::path current = listed.starts_with("/") ? stdfs::path("/") : stdfs::path(projectFolder);
    std::error_code ec;
    for (const stdfs::path& part : stdfs::path(listed).relative_path()) {
        std::string name = part.string();
        if (name.empty() || name == ".")
            continue;
        // ".." steps up lexically, so "..\forms\A.FRM" is looked for beside the project folder.
        if (name == "..") {
            current = current.parent_path();
            continue;
        }
        stdfs::path exact = current / name;
        // The exact name is tried first. Only when it is missing is the folder scanned, and the
        // first entry equal without regard to case is taken.
        if (stdfs::exists(exact, ec)) {
            current = exact;
            continue;
        }
        bool found = false;
        // A folder that cannot be read sets ec and yields no entries, so the file is reported as
        // not found.
        for (const stdfs::directory_entry& entry : stdfs::directory_iterator(current, ec)) {
            if (forms::NamesEqual(entry.path().filename().string(), name)) {
                current = entry.path();
                found = true;
                break;
            }
        }
        if (!found)
            return std::nullopt;
    }
    // A path that ends at a folder or another non-regular file is not a listed file.
    if (!stdfs::is_regular_file(current, ec))
        return std::nullopt;
    return current.lexically_normal().string();
}

std::string HostProjectFiles::FolderOf(const std::string& path)
{
    stdfs::path folder = stdfs::path(path).parent_path();
    // A bare file name has an empty parent, so "." is returned.
    return folder.empty() ? std::string(".") : folder.string();
}

std::string HostProjectFiles::ListedPathFor(const std::string& projectFolder, const std::string& path)
{
    std::error_code ec;
    stdfs::path relative = stdfs::relative(path, projectFolder, ec);
    // If relative fails, the path is kept as given. A file outside the folder comes back with ".."
    // steps, not as an absolute path.
    std::string text = (ec || relative.empty()) ? path : relative.string();
    // Written with backslashes, as a project file lists paths.
    for (char& c : text) {
        if (c == '/')
            c = '\\';
    }
    return text;
}

std::string HostProjectFiles::FileNameOf(const std::string& path) { return stdfs::path(path).filename().string(); }

} // namespace ide
