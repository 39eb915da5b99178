// First-use set-up of the root folder.
#include "apps/RootSetup.h"

#include "platform/fs/FileSystem.h"

#include <system_error>

namespace apps {

namespace stdfs = std::filesystem;

// The layout is built from the host root path alone, with no checks on disk. WINDOWS and TARNWICK
// stand for C:\WINDOWS and C:\TARNWICK, and the registry file lives inside WINDOWS.
RootLayout LayoutOf(const stdfs::path& root)
{
    RootLayout layout;
    layout.root = root;
    layout.windowsDir = root / "WINDOWS";
    layout.programDir = root / "TARNWICK";
    layout.registryFile = layout.windowsDir / "REGISTRY.TXT";
    return layout;
}

namespace {

std::expected<void, std::string> MakeFolder(const stdfs::path& folder)
{
    std::error_code ec;
    stdfs::create_directories(folder, ec);
    // create_directories reports no error when the folder already exists. The is_directory check
    // also catches a plain file in the way, which gets the message "not a folder".
    if (ec || !stdfs::is_directory(folder))
        return std::unexpected("cannot create folder " + folder.string() + ": " + (ec ? ec.message() : "not a folder"));
    return {};
}

std::expected<void, std::string> WriteIfMissing(const stdfs::path& file, std::string_view bytes)
{
    std::error_code ec;
    // If the existence check itself fails, the file counts as missing and a write is tried. A file
    // that is there is never read or overwritten.
    if (stdfs::exists(file, ec))
        return {};
    vb::Expected<void> written = fs::WriteFileAtomically(file, bytes);
    if (!written)
        return std::unexpected("cannot write " + file.string() + ": " + written.error().description);
    return {};
}

std::expected<void, std::string> CopyMissingFiles(const stdfs::path& from, const stdfs::path& to)
{
    std::error_code ec;
    // The iterator walks every level under `from`. A failure to open it, or a failure while
    // stepping, ends the copy with the first error.
    stdfs::recursive_directory_iterator it(from, ec), end;
    if (ec)
        return std::unexpected("cannot read " + from.string() + ": " + ec.message());
    for (; it != end; it.increment(ec)) {
        if (ec)
            return std::unexpected("cannot read " + from.string() + ": " + ec.message());
        // A source path maps to the same relative path under `to`. For example, from/forms/a.frm
        // goes to to/forms/a.frm.
        stdfs::path target = to / stdfs::relative(it->path(), from);
        if (it->is_directory()) {
            if (auto made = MakeFolder(target); !made)
                return made;
        } else if (it->is_regular_file() && !stdfs::exists(target)) {
            stdfs::copy_file(it->path(), target, ec);
            if (ec)
                return std::unexpected("cannot copy " + it->path().string() + " to " + target.string() + ": " + ec.message());
        }
    }
    return {};
}

} // namespace

std::expected<RootLayout, std::string> PrepareRoot(const stdfs::path& root, const std::optional<stdfs::path>& dataDir)
{
    RootLayout layout = LayoutOf(root);
    // The root is created first, then the folders inside it. The first one that cannot be made
    // ends the set-up.
    for (const stdfs::path& folder : {layout.root, layout.windowsDir, layout.programDir}) {
        if (auto made = MakeFolder(folder); !made)
            return std::unexpected(made.error());
    }
    // The add-in is listed under Add-Ins32 with the value 0, and lines end in CRLF.
    std::string vbIni = "[Visual Basic]\r\n"
                        "\r\n"
                        "[Add-Ins32]\r\n"
                        + std::string(AddInProgId) + "=0\r\n";
    if (auto written = WriteIfMissing(layout.windowsDir / "VB.INI", vbIni); !written)
        return std::unexpected(written.error());
    // A fresh machine has its screen saver switched on, as Windows sets it up.
    std::string registry = "; Registry of the simulated machine. Keys in [brackets], values below them.\n"
                           "[HKEY_CURRENT_USER\\Control Panel\\desktop]\n"
                           "\"ScreenSaveActive\"=\"1\"\n";
    if (auto written = WriteIfMissing(layout.registryFile, registry); !written)
        return std::unexpected(written.error());
    std::error_code ec;
    // Shipped data is copied only when a data folder was found and is really a directory.
    // Otherwise the root gets just the folders, VB.INI and the registry.
    if (dataDir && stdfs::is_directory(*dataDir, ec)) {
        if (auto copied = CopyMissingFiles(*dataDir, layout.programDir); !copied)
            return std::unexpected(copied.error());
    }
    return layout;
}

std::optional<stdfs::path> FindDataDir(const stdfs::path& executable)
{
    std::error_code ec;
#ifdef TWK_DATA_DIR
    // The build-time data path is tried first, whenever the build defines it and it still exists.
    if (stdfs::is_directory(TWK_DATA_DIR, ec))
        return stdfs::path(TWK_DATA_DIR);
#endif
    // An empty executable path gives no neighbouring folder to check, so the result is nullopt
    // unless the build path was found.
    if (!executable.empty()) {
        stdfs::path beside = executable.parent_path() / "data";
        if (stdfs::is_directory(beside, ec))
            return beside;
    }
    return std::nullopt;
}

} // namespace apps
