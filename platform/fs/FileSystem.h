// Drive-letter paths mapped onto host folders, and the runtime's file statements over them.
#pragma once

#include "platform/vb/Variant.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fs {

// The runtime's error numbers for file statements.
namespace err {
inline constexpr int32_t InvalidCall = 5;
inline constexpr int32_t BadFileNameOrNumber = 52;
inline constexpr int32_t FileNotFound = 53;
inline constexpr int32_t BadFileMode = 54;
inline constexpr int32_t FileAlreadyOpen = 55;
inline constexpr int32_t FileAlreadyExists = 58;
inline constexpr int32_t BadRecordLength = 59;
inline constexpr int32_t InputPastEnd = 62;
inline constexpr int32_t DiskFull = 61;
inline constexpr int32_t BadRecordNumber = 63;
inline constexpr int32_t TooManyFiles = 67;
inline constexpr int32_t DeviceUnavailable = 68;
inline constexpr int32_t PermissionDenied = 70;
inline constexpr int32_t RenameAcrossDrives = 74;
inline constexpr int32_t PathFileAccess = 75;
inline constexpr int32_t PathNotFound = 76;
} // namespace err

// The steps of a save that a fault can hit: writing the bytes into the temporary beside the
// target, flushing them to the disk, and renaming the temporary over the target.
enum class SaveStep : uint8_t { Write, Flush, Rename };

// What the host answers when a step fails, with the runtime's error the save reports.
enum class SaveFault : uint8_t {
    DiskFull,       // no room for the bytes: error 61
    ReadOnlyFolder, // the folder refuses to take the file: error 75
    LockedFile,     // another program holds the file open: error 70
};

// Makes chosen steps of saves fail, so that a test can show what each save does on a full disk,
// in a read-only folder or against a file another program holds open. It is handed to the
// FileSystem (and to the host-side WriteFileAtomically) like the clock and the screen are handed
// to the window system; a writer without one never fails on purpose.
class FaultInjector {
public:
    // From now until Clear(), every save of a file whose name matches the pattern (wildcards,
    // without regard to case) fails at the step with the fault.
    void Arm(SaveStep step, SaveFault fault, std::string namePattern = "*");
    void Clear() { m_armed.clear(); }
    // How many steps an armed fault has made fail, so a test knows its fault was reached.
    int Hits() const { return m_hits; }

    // Asked by the writers at each step of a save of `target`: the fault to act out, if any.
    std::optional<SaveFault> Check(SaveStep step, const std::filesystem::path& target);

private:
    struct Armed {
        SaveStep step;
        SaveFault fault;
        std::string namePattern;
    };
    std::vector<Armed> m_armed;
    int m_hits = 0;
};

// The runtime's error number for a fault.
int32_t ErrorNumberOf(SaveFault fault);

// Builds a file error: the description is the runtime's own text for the number, and the source
// names the file or folder the statement was about ("C:\TWK\TWKCODE.TDF").
vb::Error FileError(int32_t number, std::string_view path);

enum class OpenMode : uint8_t { Input, Output, Append, Binary, Random };

// How a Print # statement ends: with CR LF, or (a trailing ";") with nothing.
enum class PrintEnd : uint8_t { NewLine, None };

// Which entries Dir returns besides plain files.
enum class DirAttributes : uint8_t { Files, FilesAndFolders };

// One item of a Write # statement.
struct WriteField {
    WriteField(std::string_view text) : value(std::string(text)) { }
    WriteField(const char* text) : value(std::string(text)) { }
    WriteField(const std::string& text) : value(text) { }
    WriteField(int number) : value(static_cast<int64_t>(number)) { }
    WriteField(int64_t number) : value(number) { }
    WriteField(double number) : value(number) { }
    WriteField(bool truth) : value(truth) { }
    std::variant<std::string, int64_t, double, bool> value;
};

// A Windows path taken apart: the drive letter and the folder and file names below its root.
struct WindowsPath {
    char drive = 'C';
    std::vector<std::string> names;
    std::string ToString() const; // "C:\TWK\TWKCODE.TDF", "C:\" for the root
};

// Where a Windows path lands on the host. Each existing name was matched without regard to case;
// a missing last name keeps the case it was given in.
struct ResolvedPath {
    std::filesystem::path host;
    WindowsPath windows; // with the names as found on disk
    bool exists = false;
};

// The drives, the current folders and the table of open file numbers. One object serves a whole
// simulated machine; it is passed to whoever needs files, never reached through a global.
//
// Decisions:
// - A line read ends at CR LF, at a lone CR, or at a lone LF, so files edited on the host read as
//   the same lines; the end characters are never part of the line.
// - Output and Append write into a temporary file beside the target, which replaces the target
//   only when the file number is closed: until then, and after a failed write, the old file is
//   untouched. Binary and Random write in place, as record updates need.
// - A file open under one number in a writing mode cannot be opened again (error 55); a file
//   open for Input may be opened for Input again.
// - A path that climbs above its drive's root is refused with error 76; an unmapped drive is
//   error 68.
class FileSystem {
public:
    // With a fault injector, the saves consult it at each step (tests only).
    explicit FileSystem(FaultInjector* faults = nullptr);
    ~FileSystem(); // closes every open file number, committing Output and Append files
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    // Drives. The first drive mounted becomes the current drive.
    vb::Expected<void> Mount(char drive, const std::filesystem::path& hostFolder);
    void Unmount(char drive);
    // The drive of a host folder: the one it is already mounted as, else the first free letter
    // from D: on.
    vb::Expected<char> MountFolder(const std::filesystem::path& hostFolder);
    std::optional<char> DriveOf(const std::filesystem::path& hostFolder) const;
    std::optional<std::filesystem::path> DriveRoot(char drive) const;

    // Path translation in both directions.
    vb::Expected<WindowsPath> Parse(std::string_view path) const;
    vb::Expected<ResolvedPath> Resolve(std::string_view path) const;
    std::optional<std::string> ToWindowsPath(const std::filesystem::path& hostPath) const;

    // Current drive and folders (one current folder per drive).
    std::string CurDir(char drive = 0) const; // "C:\TWK"
    vb::Expected<void> ChDir(std::string_view path);
    vb::Expected<void> ChDrive(std::string_view drive);

    // File numbers.
    vb::Expected<int> FreeFile() const;
    vb::Expected<void> Open(std::string_view path, OpenMode mode, int fileNumber, int recordLength = 0);
    vb::Expected<void> Close(int fileNumber); // closing a number that is not open does nothing
    vb::Expected<void> CloseAll();
    bool IsOpen(int fileNumber) const;

    // Sequential reads and writes.
    vb::Expected<std::string> LineInput(int fileNumber);
    vb::Expected<std::string> Input(int fileNumber); // one field, as Input # reads it
    vb::Expected<std::string> InputChars(int fileNumber, size_t count);
    vb::Expected<void> Print(int fileNumber, std::string_view text, PrintEnd end = PrintEnd::NewLine);
    vb::Expected<void> Write(int fileNumber, std::initializer_list<WriteField> fields);

    // Positions and sizes. Positions count bytes from 1 (records from 1 in Random mode).
    vb::Expected<bool> Eof(int fileNumber) const;
    vb::Expected<int64_t> Lof(int fileNumber) const;
    vb::Expected<int64_t> Seek(int fileNumber) const;
    vb::Expected<void> Seek(int fileNumber, int64_t position);

    // Binary and Random access. Without a position the current one is used. Get returns fewer
    // bytes than asked for at the end of the file; in Random mode it reads one record.
    vb::Expected<std::string> Get(int fileNumber, size_t count, std::optional<int64_t> position = {});
    vb::Expected<void> Put(int fileNumber, std::string_view bytes, std::optional<int64_t> position = {});

    // Folder and file statements.
    vb::Expected<std::string> Dir(std::string_view pattern, DirAttributes attributes = DirAttributes::Files);
    vb::Expected<std::string> Dir(); // the next match of the last pattern; "" when there is none
    bool FileExists(std::string_view path) const;
    bool FolderExists(std::string_view path) const;
    vb::Expected<void> Kill(std::string_view pattern);
    vb::Expected<void> Name(std::string_view oldPath, std::string_view newPath);
    vb::Expected<void> FileCopy(std::string_view source, std::string_view destination);
    vb::Expected<void> MkDir(std::string_view path);
    vb::Expected<void> RmDir(std::string_view path);
    vb::Expected<int64_t> FileLen(std::string_view path) const;
    vb::Expected<std::filesystem::file_time_type> FileDateTime(std::string_view path) const;

    // Whole files, for the layers above that read or replace a file in one go.
    vb::Expected<std::string> ReadAllBytes(std::string_view path) const;
    vb::Expected<void> WriteAllBytes(std::string_view path, std::string_view bytes);

    // The fault injector the saves consult; null outside tests.
    FaultInjector* Faults() const { return m_faults; }

private:
    struct OpenFile;
    struct DirSearch {
        std::vector<std::string> matches;
        size_t next = 0;
    };

    vb::Expected<OpenFile*> Find(int fileNumber) const;
    vb::Expected<ResolvedPath> ResolveExistingFile(std::string_view path) const;
    bool IsOpenForWriting(const std::filesystem::path& host) const;
    bool IsOpenAtAll(const std::filesystem::path& host) const;

    std::array<std::optional<std::filesystem::path>, 26> m_roots;
    std::array<std::vector<std::string>, 26> m_currentFolders;
    char m_currentDrive = 0;
    std::map<int, std::unique_ptr<OpenFile>> m_files;
    std::optional<DirSearch> m_dirSearch;
    FaultInjector* m_faults = nullptr;
};

// Host-side helpers used by the layers that keep their own files (the registry store).
// Replaces a host file with the bytes through a temporary beside it and a rename. A failure at any
// step leaves the old file as it was, removes the temporary and is returned; `faults` (tests
// only) may make a chosen step fail.
vb::Expected<void> WriteFileAtomically(const std::filesystem::path& hostPath, std::string_view bytes, FaultInjector* faults = nullptr);
vb::Expected<std::string> ReadHostFile(const std::filesystem::path& hostPath);

// Windows wildcard match ("*" any run, "?" one character) without regard to case; "*.*" and a
// pattern ending in ".*" also match names without an extension.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

} // namespace fs
