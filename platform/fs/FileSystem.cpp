// Drive mapping, case-insensitive name lookup and the open-file table of the runtime.
#include "platform/fs/FileSystem.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

namespace fs {

namespace stdfs = std::filesystem;

namespace {

// The highest number Open accepts. FreeFile only offers 1 through 255, so numbers from 256 up are
// used only when the caller names them.
constexpr int MaxFileNumber = 511;
// Size of each read-ahead block that Fill loads. Peek and Available work within one block at a
// time.
constexpr size_t ReadBufferSize = 64 * 1024;
// Temporaries of atomic writes begin with this; Dir never lists them.
constexpr std::string_view TempPrefix = ".~twk";

// Folds only the ASCII letters a to z. Every other byte, including non-ASCII bytes, passes through
// unchanged, so all case-insensitive matching here ignores case for plain Latin letters only.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualNoCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first, because the three-iterator std::equal reads as many bytes of b
    // as a has. For example, "Readme.TXT" and "README.txt" match, while "a" and "ab" fail on size.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

std::string UpperString(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = Upper(c);
    return out;
}

// Gives the message stored in the vb::Error for a runtime error number. A number without a case
// here gets the generic "File error".
const char* RuntimeText(int32_t number)
{
    switch (number) {
    case err::InvalidCall: return "Invalid procedure call or argument";
    case err::BadFileNameOrNumber: return "Bad file name or number";
    case err::FileNotFound: return "File not found";
    case err::BadFileMode: return "Bad file mode";
    case err::FileAlreadyOpen: return "File already open";
    case err::FileAlreadyExists: return "File already exists";
    case err::BadRecordLength: return "Bad record length";
    case err::DiskFull: return "Disk full";
    case err::InputPastEnd: return "Input past end of file";
    case err::BadRecordNumber: return "Bad record number";
    case err::TooManyFiles: return "Too many files";
    case err::DeviceUnavailable: return "Device unavailable";
    case err::PermissionDenied: return "Permission denied";
    case err::RenameAcrossDrives: return "Can't rename with different drive";
    case err::PathFileAccess: return "Path/File access error";
    case err::PathNotFound: return "Path not found";
    default: return "File error";
    }
}

// Wraps FileError in std::unexpected, so any function returning vb::Expected can return the
// failure directly.
std::unexpected<vb::Error> Fail(int32_t number, std::string_view path) { return std::unexpected(FileError(number, path)); }

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// Rejects control bytes below 32 and any of < > | " :. A drive colon must therefore be stripped
// before the name is checked, which Parse does by removing "X:" first. Wildcards are refused only
// when allowWildcards is false.
bool IsValidName(std::string_view name, bool allowWildcards)
{
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 32 || std::strchr("<>|\":", c) != nullptr)
            return false;
        if (!allowWildcards && (c == '*' || c == '?'))
            return false;
    }
    return true;
}

// Finds an entry of a host folder by name: the exact name first, then any case, picking the
// first in sorted order when several names differ only by case.
std::optional<std::string> FindEntry(const stdfs::path& folder, std::string_view name)
{
    // The error_code overloads keep a missing or unreadable folder from throwing. If exists fails,
    // the loop below starts with ec set and ends at once, so nothing is found.
    std::error_code ec;
    // When the name exists as spelled, the spelling asked for is returned without listing the
    // folder.
    if (stdfs::exists(folder / std::string(name), ec))
        return std::string(name);
    std::optional<std::string> found;
    // An iteration error stops the loop, and whatever was found up to then is returned.
    for (stdfs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        // Among names that differ only by case, the smallest in byte order wins. "README" beats
        // "Readme" because 'E' sorts before 'e'.
        if (EqualNoCase(entry, name) && (!found || entry < *found))
            found = entry;
    }
    return found;
}

// The offset of the first CR or LF. The C library's byte search is fast, but searching for one
// end character across the whole buffer would rescan it for every line of a file that only uses
// the other, so the search goes through windows of a few hundred bytes.
size_t LineEndIn(std::string_view chunk)
{
    constexpr size_t Window = 256;
    // Each window is searched for a CR first, and the LF search is then limited to the bytes
    // before that CR, so whichever end comes first wins. For "ab\ncd\r", CR is at 5, the limit is
    // 5 and LF at 2 is returned. For "ab\r\ncd", the limit is 2, no LF lies before it, and 2 is
    // returned; LineInput then skips the LF.
    for (size_t from = 0; from < chunk.size(); from += Window) {
        size_t length = std::min(Window, chunk.size() - from);
        const char* base = chunk.data() + from;
        const void* cr = std::memchr(base, '\r', length);
        // With no CR in the window, the LF search covers the whole window.
        size_t limit = cr ? static_cast<size_t>(static_cast<const char*>(cr) - base) : length;
        if (const void* lf = std::memchr(base, '\n', limit))
            return from + static_cast<size_t>(static_cast<const char*>(lf) - base);
        if (cr)
            return from + limit;
    }
    // npos means the chunk holds no line end. LineInput then appends all of it and reads the next
    // block.
    return std::string_view::npos;
}

// Key used to compare open files: the path is made lexically normal (no file system access) and
// upper-cased, so "." and ".." steps and letter case do not hide that two paths name the same
// file.
std::string HostKey(const stdfs::path& host) { return UpperString(host.lexically_normal().string()); }

stdfs::path TempPathFor(const stdfs::path& target)
{
    // The atomic counter gives each call within the process a distinct name, even across threads.
    // The random seed separates processes that write into the same folder.
    static std::atomic<uint64_t> counter { 0 };
    static const uint64_t seed = std::random_device {}();
    std::string name = std::string(TempPrefix) + "." + std::to_string(seed % 1000000) + "." + std::to_string(++counter) + "." + target.filename().string() + ".tmp";
    // The temporary sits beside the target, so the rename that puts it in place stays within one
    // folder. A target "data.txt" gets a name of the form ".~twk.<seed>.<count>.data.txt.tmp".
    return target.parent_path() / name;
}

// The error a failed write or flush of the host reports: a full disk as such, anything else as a
// path or file access error.
int32_t WriteErrorNumber(int errorNumber) { return errorNumber == ENOSPC ? err::DiskFull : err::PathFileAccess; }

// The error a failed rename reports: a file held by another program refuses access.
int32_t RenameErrorNumber(const std::error_code& ec)
{
    return ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ? err::PermissionDenied : err::PathFileAccess;
}

std::optional<SaveFault> FaultAt(FaultInjector* faults, SaveStep step, const stdfs::path& target)
{
    // A null injector never simulates a fault. Otherwise Check decides for this step and the
    // target's file name.
    return faults ? faults->Check(step, target) : std::nullopt;
}

} // namespace

void FaultInjector::Arm(SaveStep step, SaveFault fault, std::string namePattern)
{
    // Entries are only appended. Check scans them in order, so when two entries match the same
    // step and name, the one armed earlier wins.
    m_armed.push_back(Armed { step, fault, std::move(namePattern) });
}

std::optional<SaveFault> FaultInjector::Check(SaveStep step, const stdfs::path& target)
{
    // Only the file name part is matched against the pattern, with the same wildcard rules as Dir.
    std::string name = target.filename().string();
    for (const Armed& armed : m_armed) {
        if (armed.step == step && MatchesWildcard(name, armed.namePattern)) {
            // The entry stays armed, so it fires again on every later matching check, and each hit
            // is counted.
            ++m_hits;
            return armed.fault;
        }
    }
    return std::nullopt;
}

int32_t ErrorNumberOf(SaveFault fault)
{
    switch (fault) {
    case SaveFault::DiskFull: return err::DiskFull;
    case SaveFault::ReadOnlyFolder: return err::PathFileAccess;
    case SaveFault::LockedFile: return err::PermissionDenied;
    }
    // Covers values outside the listed enumerators.
    return err::PathFileAccess;
}

// The message comes from RuntimeText. The path is kept as given, for display.
vb::Error FileError(int32_t number, std::string_view path) { return vb::Error { number, RuntimeText(number), std::string(path) }; }

bool MatchesWildcard(std::string_view name, std::string_view pattern)
{
    // "*.*" matches every name, including names without a dot.
    if (pattern == "*.*")
        pattern = "*";
    // A pattern ending in ".*" also matches a name with no dot. For the name "data", "data.*"
    // becomes "data" and matches. For "data.txt" the pattern stays as it is.
    if (pattern.size() >= 2 && pattern.ends_with(".*") && name.find('.') == std::string_view::npos)
        pattern.remove_suffix(2);
    // Iterative match with one backtrack point for the last "*".
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        // '?' takes exactly one character, and letters compare without case.
        if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // Remember where the star is and where in the name it began. The star first matches
            // nothing.
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // On a mismatch after a star, the star takes one more character and the pattern
            // resumes just after it. For "a*c" against "abbc", the star grows over "b" and "bb"
            // until 'c' meets 'c'.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "abc" matches "abc*". Any other pattern left over
    // means no match.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Writes to a temporary beside the target, flushes, closes, copies the old permissions and renames
// over the target. On any failure the temporary is removed and the target is left as it was. At
// write, flush and rename, the injector is asked before the real operation, and a simulated fault
// skips that operation.
vb::Expected<void> WriteFileAtomically(const stdfs::path& linkOrFile, std::string_view bytes, FaultInjector* faults)
{
    // Errors show the path as the caller gave it, even when a link is written through.
    const std::string shown = linkOrFile.string();
    std::error_code ec;
    // A symbolic link is written through: its target takes the new bytes and the link stays.
    stdfs::path hostPath = linkOrFile;
    if (stdfs::is_symlink(linkOrFile, ec)) {
        // weakly_canonical follows the link chain and allows a final part that does not exist yet.
        stdfs::path target = stdfs::weakly_canonical(linkOrFile, ec);
        if (ec)
            return Fail(err::PathNotFound, shown);
        hostPath = target;
    }
    // The replacement keeps the permissions of the file it replaces. A read-only file (no one may
    // write it) is not replaced, as the system refuses to replace a file marked read-only.
    std::optional<stdfs::perms> keptMode;
    // A target that is missing or not a regular file keeps no mode, and the new file gets whatever
    // mode fopen creates.
    if (stdfs::file_status status = stdfs::status(hostPath, ec); !ec && stdfs::is_regular_file(status)) {
        keptMode = status.permissions();
        constexpr stdfs::perms writable = stdfs::perms::owner_write | stdfs::perms::group_write | stdfs::perms::others_write;
        // Refused only when owner, group and others all lack write permission. A file writable by
        // its group alone is still replaced.
        if ((*keptMode & writable) == stdfs::perms::none)
            return Fail(err::PermissionDenied, shown);
    }
    // A bare file name has an empty parent, which stands for the current folder.
    if (!stdfs::is_directory(hostPath.parent_path().empty() ? stdfs::path(".") : hostPath.parent_path(), ec))
        return Fail(err::PathNotFound, shown);
    // A folder cannot be replaced by a file.
    if (stdfs::is_directory(hostPath, ec))
        return Fail(err::PathFileAccess, shown);
    stdfs::path temp = TempPathFor(hostPath);
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (file == nullptr)
        return Fail(err::PathFileAccess, shown);
    int32_t failure = 0;
    // The first failure is kept and later steps are skipped. Empty bytes skip fwrite, so an empty
    // file can still be saved.
    if (auto fault = FaultAt(faults, SaveStep::Write, hostPath))
        failure = ErrorNumberOf(*fault);
    else if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        failure = WriteErrorNumber(errno);
    if (failure == 0) {
        if (auto fault = FaultAt(faults, SaveStep::Flush, hostPath))
            failure = ErrorNumberOf(*fault);
        else if (std::fflush(file) != 0)
            failure = WriteErrorNumber(errno);
    }
    // The temporary is closed on every path. A close failure counts only when nothing failed
    // before, so the earliest error is reported.
    if (std::fclose(file) != 0 && failure == 0)
        failure = WriteErrorNumber(errno);
    // An error while setting the permissions is ignored, and the save goes on.
    if (failure == 0 && keptMode)
        stdfs::permissions(temp, *keptMode, stdfs::perm_options::replace, ec);
    if (failure == 0) {
        if (auto fault = FaultAt(faults, SaveStep::Rename, hostPath))
            failure = ErrorNumberOf(*fault);
        else if (stdfs::rename(temp, hostPath, ec); ec)
            failure = RenameErrorNumber(ec);
    }
    if (failure != 0) {
        // Removal errors are ignored. The failure reported is the earlier one.
        stdfs::remove(temp, ec);
        return Fail(failure, shown);
    }
    return {};
}

vb::Expected<std::string> ReadHostFile(const stdfs::path& hostPath)
{
    // Any open failure is reported as FileNotFound, whatever its cause.
    std::FILE* file = std::fopen(hostPath.c_str(), "rb");
    if (file == nullptr)
        return Fail(err::FileNotFound, hostPath.string());
    std::string bytes;
    char chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
    // fread returns 0 both at the end of the file and on an error, and ferror tells the two apart.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return Fail(err::PathFileAccess, hostPath.string());
    return bytes;
}

std::string WindowsPath::ToString() const
{
    // With no names this gives the drive root, such as "D:\".
    std::string out { drive, ':', '\\' };
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            out += '\\';
        out += names[i];
    }
    return out;
}

// One open file number. Reads go through a buffer of the file's bytes; writes go through the
// C library's buffering and, for Output and Append, into a temporary that replaces the target
// when the number is closed.
struct FileSystem::OpenFile {
    OpenMode mode = OpenMode::Input;
    std::string shownPath;
    stdfs::path target;
    stdfs::path temp; // Output and Append only
    // For Input, Binary and Random this is the target itself. For Output and Append it is the
    // temporary, opened with "w+b".
    std::FILE* handle = nullptr;
    int64_t position = 0; // 0-based offset of the next byte
    // Tracked here rather than asked of the host. It starts at the target's size for Input, Binary
    // and Random, equals the copied old length for Append, and grows when WriteBytes passes it.
    // Eof, Lof and InputChars rely on it.
    int64_t size = 0;
    // Bytes per record. It is 1 in every mode but Random, so Seek numbers there are byte numbers
    // counted from 1.
    int64_t recordLength = 1;
    int32_t writeFailure = 0; // the error of the first failed write, 0 when none failed
    FaultInjector* faults = nullptr;
    int64_t handlePosition = -1; // where the C library's position is, -1 when unknown
    bool lastWasRead = false;    // the C library needs a seek between a read and a write

    // Holds the file's bytes from bufferStart for bufferLength bytes. A bufferLength of 0 means
    // nothing buffered is valid.
    std::vector<char> buffer;
    int64_t bufferStart = 0;
    size_t bufferLength = 0;

    // Binary and Random both read and write, while Output and Append only write.
    bool Reads() const { return mode == OpenMode::Input || mode == OpenMode::Binary || mode == OpenMode::Random; }
    bool Writes() const { return mode != OpenMode::Input; }

    // The next byte, or -1 at the end of the file.
    int Peek()
    {
        // Refills only when the position leaves the buffered range. A block at 65536 of length
        // 65536 covers offsets 65536 to 131071, so 131072 triggers Fill. The tracked size is
        // checked first, so reaching the end needs no host read.
        if (position < bufferStart || position >= bufferStart + static_cast<int64_t>(bufferLength)) {
            if (position >= size || !Fill())
                return -1;
        }
        return static_cast<unsigned char>(buffer[static_cast<size_t>(position - bufferStart)]);
    }

    bool Fill()
    {
        buffer.resize(ReadBufferSize);
        // Fill always seeks to the position, which also meets the C library's rule for switching
        // from writing to reading.
        if (std::fseek(handle, static_cast<long>(position), SEEK_SET) != 0)
            return false;
        lastWasRead = true;
        bufferStart = position;
        bufferLength = std::fread(buffer.data(), 1, buffer.size(), handle);
        // After fread the host stands just past the bytes read. WriteBytes compares this with
        // position to skip a needless seek.
        handlePosition = position + static_cast<int64_t>(bufferLength);
        // Fails only when no byte at all was read.
        return bufferLength > 0;
    }

    // The bytes available in the buffer from the current position.
    std::string_view Available()
    {
        // Peek loads the block when needed. The view is valid only until the next Fill overwrites
        // the buffer, so callers copy what they take before moving on.
        if (Peek() < 0)
            return {};
        size_t offset = static_cast<size_t>(position - bufferStart);
        return std::string_view(buffer.data() + offset, bufferLength - offset);
    }

    bool WriteBytes(std::string_view bytes)
    {
        // An empty write returns at once and leaves the read buffer intact. Open relies on this
        // for Output with no old contents.
        if (bytes.empty())
            return true;
        bufferLength = 0; // whatever was read ahead may now be stale
        // Seeks only after a read, which the C library requires, or when the host position differs
        // from position or is unknown (-1), as after Seek or a failed write.
        if ((lastWasRead || handlePosition != position) && std::fseek(handle, static_cast<long>(position), SEEK_SET) != 0)
            return false;
        lastWasRead = false;
        // Write faults are simulated only for files backed by a temporary, that is Output and
        // Append.
        std::optional<SaveFault> fault = temp.empty() ? std::nullopt : FaultAt(faults, SaveStep::Write, target);
        if (fault || std::fwrite(bytes.data(), 1, bytes.size(), handle) != bytes.size()) {
            // Only the first failure is kept. Finish reports it again on Close, and the temporary
            // is then discarded.
            if (writeFailure == 0)
                writeFailure = fault ? ErrorNumberOf(*fault) : WriteErrorNumber(errno);
            // After a failed or partial fwrite the host position is unknown, so the next write
            // seeks.
            handlePosition = -1;
            return false;
        }
        position += static_cast<int64_t>(bytes.size());
        handlePosition = position;
        // Writing past the end grows the size, while overwriting inside it leaves the size as it
        // was.
        size = std::max(size, position);
        return true;
    }

    // Closes the handle and, for Output and Append, puts the temporary in the target's place.
    vb::Expected<void> Finish()
    {
        // A failure recorded by an earlier write makes Finish discard the temporary, so the target
        // keeps its old contents.
        int32_t failure = writeFailure;
        if (failure == 0 && !temp.empty()) {
            if (auto fault = FaultAt(faults, SaveStep::Flush, target))
                failure = ErrorNumberOf(*fault);
        }
        // fclose flushes the C library's buffer, and a failure there is reported like a failed
        // write (full disk or access error).
        if (std::fclose(handle) != 0 && failure == 0)
            failure = WriteErrorNumber(errno);
        // The handle is cleared so that the closed stream is not used again.
        handle = nullptr;
        std::error_code ec;
        if (!temp.empty()) {
            if (failure == 0) {
                // Only now is the target replaced. Until Close, readers of the target see its old
                // contents.
                if (auto fault = FaultAt(faults, SaveStep::Rename, target))
                    failure = ErrorNumberOf(*fault);
                else if (stdfs::rename(temp, target, ec); ec)
                    failure = RenameErrorNumber(ec);
            }
            // On failure the temporary is removed and the target stays untouched.
            if (failure != 0)
                stdfs::remove(temp, ec);
        }
        if (failure != 0)
            return Fail(failure, shownPath);
        return {};
    }
};

// The injector is not owned. Every OpenFile also keeps the pointer, so it must outlive all open
// files.
FileSystem::FileSystem(FaultInjector* faults) : m_faults(faults) { }

// Commits or discards every temporary of an open Output or Append file. Errors are dropped because
// a destructor cannot report them.
FileSystem::~FileSystem() { (void)CloseAll(); }

// Maps a letter to a host folder. Mounting a letter again replaces its root and resets its current
// folder to the root. The first successful mount also becomes the current drive.
vb::Expected<void> FileSystem::Mount(char drive, const stdfs::path& hostFolder)
{
    drive = Upper(drive);
    std::error_code ec;
    if (drive < 'A' || drive > 'Z')
        return Fail(err::BadFileNameOrNumber, std::string(1, drive) + ":");
    if (!stdfs::is_directory(hostFolder, ec))
        return Fail(err::PathNotFound, hostFolder.string());
    // Stored absolute, with links and ".." resolved, so DriveOf and ToWindowsPath can compare
    // roots with ==.
    stdfs::path root = stdfs::weakly_canonical(stdfs::absolute(hostFolder, ec), ec);
    if (ec)
        return Fail(err::PathFileAccess, hostFolder.string());
    // Slot 0 is 'A' and slot 25 is 'Z'.
    m_roots[drive - 'A'] = root;
    m_currentFolders[drive - 'A'].clear();
    if (m_currentDrive == 0)
        m_currentDrive = drive;
    return {};
}

// An invalid letter is ignored. Files already open on the drive stay open, since each keeps its
// own host path.
void FileSystem::Unmount(char drive)
{
    drive = Upper(drive);
    if (drive < 'A' || drive > 'Z')
        return;
    m_roots[drive - 'A'].reset();
    // When the current drive goes, the lowest mounted letter takes its place. With none left it
    // becomes 0, and relative paths then fail in Parse with DeviceUnavailable.
    if (m_currentDrive == drive) {
        m_currentDrive = 0;
        for (int i = 0; i < 26 && m_currentDrive == 0; ++i)
            if (m_roots[i])
                m_currentDrive = static_cast<char>('A' + i);
    }
}

// Reuses a letter already mapped to the same folder. Otherwise it takes the first free letter from
// D to Z; A, B and C are never chosen here. When D to Z are all taken, the result is
// DeviceUnavailable.
vb::Expected<char> FileSystem::MountFolder(const stdfs::path& hostFolder)
{
    if (auto drive = DriveOf(hostFolder))
        return *drive;
    for (char drive = 'D'; drive <= 'Z'; ++drive) {
        if (!m_roots[drive - 'A']) {
            if (auto mounted = Mount(drive, hostFolder); !mounted)
                return std::unexpected(mounted.error());
            return drive;
        }
    }
    return Fail(err::DeviceUnavailable, hostFolder.string());
}

std::optional<char> FileSystem::DriveOf(const stdfs::path& hostFolder) const
{
    std::error_code ec;
    // The folder must equal a root after canonical resolution. A subfolder of a root gives
    // nullopt.
    stdfs::path wanted = stdfs::weakly_canonical(stdfs::absolute(hostFolder, ec), ec);
    for (int i = 0; i < 26; ++i)
        if (m_roots[i] && *m_roots[i] == wanted)
            return static_cast<char>('A' + i);
    return std::nullopt;
}

std::optional<stdfs::path> FileSystem::DriveRoot(char drive) const
{
    drive = Upper(drive);
    if (drive < 'A' || drive > 'Z')
        return std::nullopt;
    // Empty when the letter is valid but not mounted.
    return m_roots[drive - 'A'];
}

// Turns a path into a drive letter and folder names by text alone. Of the host, only the mount
// table is consulted.
vb::Expected<WindowsPath> FileSystem::Parse(std::string_view path) const
{
    std::string text(path);
    // Forward slashes are accepted as separators.
    std::replace(text.begin(), text.end(), '/', '\\');
    // UNC paths, which begin with two backslashes, are refused.
    if (text.empty() || text.starts_with("\\\\"))
        return Fail(err::BadFileNameOrNumber, path);
    WindowsPath result;
    std::string_view rest = text;
    // For "c:data\x.txt" the drive is C and the rest is "data\x.txt", taken relative to C's
    // current folder.
    if (rest.size() >= 2 && rest[1] == ':') {
        result.drive = Upper(rest[0]);
        if (result.drive < 'A' || result.drive > 'Z')
            return Fail(err::BadFileNameOrNumber, path);
        rest.remove_prefix(2);
    } else {
        if (m_currentDrive == 0)
            return Fail(err::DeviceUnavailable, path);
        result.drive = m_currentDrive;
    }
    if (!m_roots[result.drive - 'A'])
        return Fail(err::DeviceUnavailable, path);
    // A rest without a leading backslash starts from that drive's current folder. So "D:sub" is
    // relative to D's current folder, not to D's root.
    if (!rest.starts_with('\\'))
        result.names = m_currentFolders[result.drive - 'A'];
    while (!rest.empty()) {
        size_t cut = rest.find('\\');
        std::string_view name = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view {} : rest.substr(cut + 1);
        // Empty names from doubled separators are skipped, and so is ".". "a\\.\b" gives the names
        // a and b.
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            // A ".." at the root fails rather than staying at the root. With the current folder at
            // the root, "..\x" is PathNotFound.
            if (result.names.empty())
                return Fail(err::PathNotFound, path); // above the drive's root
            result.names.pop_back();
            continue;
        }
        // Wildcards are checked by the statements that accept them.
        if (!IsValidName(name, true))
            return Fail(err::BadFileNameOrNumber, path);
        result.names.emplace_back(name);
    }
    return result;
}

// Looks up each parsed name on the host with FindEntry, so both host and windows carry the host's
// spelling. For example, "C:\Docs\report.TXT" over "docs/Report.txt" gives the names docs and
// Report.txt. Every name but the last must be an existing folder. A missing last name is kept as
// typed, with exists false, so callers can create it.
vb::Expected<ResolvedPath> FileSystem::Resolve(std::string_view path) const
{
    auto parsed = Parse(path);
    if (!parsed)
        return std::unexpected(parsed.error());
    ResolvedPath result;
    result.windows.drive = parsed->drive;
    result.host = *m_roots[parsed->drive - 'A'];
    result.exists = true;
    std::error_code ec;
    for (size_t i = 0; i < parsed->names.size(); ++i) {
        const std::string& name = parsed->names[i];
        bool last = i + 1 == parsed->names.size();
        // Wildcards may appear only in the last name.
        if (!last && HasWildcard(name))
            return Fail(err::BadFileNameOrNumber, path);
        // A wildcard name is never looked up, so it always leaves exists false.
        std::optional<std::string> found = HasWildcard(name) ? std::nullopt : FindEntry(result.host, name);
        if (!found) {
            if (!last)
                return Fail(err::PathNotFound, path);
            result.exists = false;
            found = name;
        } else if (!last && !stdfs::is_directory(result.host / *found, ec)) {
            return Fail(err::PathNotFound, path);
        }
        result.host /= *found;
        result.windows.names.push_back(*found);
    }
    return result;
}

// Finds the mounted roots that contain the host path and builds the drive path. When roots nest,
// the deepest root wins, and on equal depth the lowest letter stays. With C at /srv and D at
// /srv/data, /srv/data/a.txt gives "D:\a.txt".
std::optional<std::string> FileSystem::ToWindowsPath(const stdfs::path& hostPath) const
{
    std::error_code ec;
    stdfs::path wanted = stdfs::weakly_canonical(stdfs::absolute(hostPath, ec), ec);
    std::optional<std::string> best;
    size_t bestDepth = 0;
    for (int i = 0; i < 26; ++i) {
        if (!m_roots[i])
            continue;
        stdfs::path relative = wanted.lexically_relative(*m_roots[i]);
        // An empty result means no relation, and a leading ".." means the path lies outside this
        // root. A path equal to the root gives ".", which is skipped below and yields "X:\".
        if (relative.empty() || *relative.begin() == "..")
            continue;
        size_t depth = static_cast<size_t>(std::distance(m_roots[i]->begin(), m_roots[i]->end()));
        if (best && depth <= bestDepth)
            continue;
        WindowsPath windows { static_cast<char>('A' + i), {} };
        for (const auto& part : relative)
            if (part != ".")
                windows.names.push_back(part.string());
        best = windows.ToString();
        bestDepth = depth;
    }
    return best;
}

std::string FileSystem::CurDir(char drive) const
{
    // Drive 0 means the current drive. An invalid letter, or 0 while no drive is current, gives an
    // empty string. An unmounted valid letter is not rejected.
    drive = drive == 0 ? m_currentDrive : Upper(drive);
    if (drive < 'A' || drive > 'Z')
        return {};
    return WindowsPath { drive, m_currentFolders[drive - 'A'] }.ToString();
}

vb::Expected<void> FileSystem::ChDir(std::string_view path)
{
    auto resolved = Resolve(path);
    if (!resolved)
        return std::unexpected(resolved.error());
    std::error_code ec;
    if (!resolved->exists || !stdfs::is_directory(resolved->host, ec))
        return Fail(err::PathNotFound, path);
    // Sets the current folder of the path's own drive, and the current drive stays as it was. The
    // stored names use the host's spelling, so CurDir returns them that way.
    m_currentFolders[resolved->windows.drive - 'A'] = resolved->windows.names;
    return {};
}

vb::Expected<void> FileSystem::ChDrive(std::string_view drive)
{
    if (drive.empty())
        return {};
    // Only the first character counts, so "D:\anything" selects D. An empty string does nothing
    // and succeeds.
    char letter = Upper(drive[0]);
    if (letter < 'A' || letter > 'Z' || !m_roots[letter - 'A'])
        return Fail(err::DeviceUnavailable, drive);
    m_currentDrive = letter;
    return {};
}

vb::Expected<int> FileSystem::FreeFile() const
{
    // Returns the lowest free number from 1 to 255.
    for (int number = 1; number <= 255; ++number)
        if (!m_files.contains(number))
            return number;
    return Fail(err::TooManyFiles, {});
}

bool FileSystem::IsOpen(int fileNumber) const { return m_files.contains(fileNumber); }

bool FileSystem::IsOpenForWriting(const stdfs::path& host) const
{
    std::string key = HostKey(host);
    // Compares each open file's target, not its temporary, so an Output file counts as open at the
    // target's path.
    return std::any_of(m_files.begin(), m_files.end(), [&](const auto& entry) { return entry.second->Writes() && HostKey(entry.second->target) == key; });
}

bool FileSystem::IsOpenAtAll(const stdfs::path& host) const
{
    std::string key = HostKey(host);
    return std::any_of(m_files.begin(), m_files.end(), [&](const auto& entry) { return HostKey(entry.second->target) == key; });
}

vb::Expected<FileSystem::OpenFile*> FileSystem::Find(int fileNumber) const
{
    auto it = m_files.find(fileNumber);
    if (it == m_files.end())
        return Fail(err::BadFileNameOrNumber, "#" + std::to_string(fileNumber));
    return it->second.get();
}

vb::Expected<void> FileSystem::Open(std::string_view path, OpenMode mode, int fileNumber, int recordLength)
{
    // File numbers run from 1 to 511.
    if (fileNumber < 1 || fileNumber > MaxFileNumber)
        return Fail(err::BadFileNameOrNumber, path);
    if (m_files.contains(fileNumber))
        return Fail(err::FileAlreadyOpen, path);
    // A Random open with no positive record length uses 128.
    if (mode == OpenMode::Random && recordLength <= 0)
        recordLength = 128;
    auto resolved = Resolve(path);
    if (!resolved)
        return std::unexpected(resolved.error());
    if (HasWildcard(resolved->windows.names.empty() ? std::string() : resolved->windows.names.back()))
        return Fail(err::BadFileNameOrNumber, path);
    std::error_code ec;
    // The drive root, or any existing folder, cannot be opened as a file.
    if (resolved->windows.names.empty() || (resolved->exists && stdfs::is_directory(resolved->host, ec)))
        return Fail(err::PathFileAccess, path);
    // Several Input opens may share a file, but not with a writer. Every other mode needs the file
    // not to be open at all. With a file open for Input as #1, Input as #2 succeeds and Binary
    // fails with FileAlreadyOpen.
    bool conflict = mode == OpenMode::Input ? IsOpenForWriting(resolved->host) : IsOpenAtAll(resolved->host);
    if (conflict)
        return Fail(err::FileAlreadyOpen, path);

    auto file = std::make_unique<OpenFile>();
    file->mode = mode;
    file->shownPath = resolved->windows.ToString();
    file->target = resolved->host;
    file->recordLength = mode == OpenMode::Random ? recordLength : 1;
    file->faults = m_faults;
    switch (mode) {
    case OpenMode::Input:
        if (!resolved->exists)
            return Fail(err::FileNotFound, path);
        file->handle = std::fopen(resolved->host.c_str(), "rb");
        file->size = static_cast<int64_t>(stdfs::file_size(resolved->host, ec));
        break;
    case OpenMode::Output:
    case OpenMode::Append: {
        std::string existing;
        // Append copies the old contents into the temporary and leaves the position after them, so
        // Print adds to the end and Close replaces the target whole. Output starts from an empty
        // temporary.
        if (mode == OpenMode::Append && resolved->exists) {
            auto bytes = ReadHostFile(resolved->host);
            if (!bytes)
                return Fail(err::PathFileAccess, path);
            existing = std::move(*bytes);
        }
        file->temp = TempPathFor(resolved->host);
        file->handle = std::fopen(file->temp.c_str(), "w+b");
        // A null handle is reported after the switch. A failed copy of the old contents is cleaned
        // up here.
        if (file->handle != nullptr && !file->WriteBytes(existing)) {
            std::fclose(file->handle);
            stdfs::remove(file->temp, ec);
            return Fail(err::PathFileAccess, path);
        }
        break;
    }
    case OpenMode::Binary:
    case OpenMode::Random:
        // Binary and Random write straight into the target, with no temporary. "r+b" keeps
        // existing bytes, and "w+b" creates the file.
        file->handle = std::fopen(resolved->host.c_str(), resolved->exists ? "r+b" : "w+b");
        file->size = resolved->exists ? static_cast<int64_t>(stdfs::file_size(resolved->host, ec)) : 0;
        break;
    }
    // Any fopen failure is reported as PermissionDenied.
    if (file->handle == nullptr)
        return Fail(err::PermissionDenied, path);
    // Only a fully opened file enters the table. On an earlier return the unique_ptr frees the
    // OpenFile.
    m_files.emplace(fileNumber, std::move(file));
    return {};
}

vb::Expected<void> FileSystem::Close(int fileNumber)
{
    auto it = m_files.find(fileNumber);
    // Closing a number that is not open succeeds and does nothing.
    if (it == m_files.end())
        return {};
    std::unique_ptr<OpenFile> file = std::move(it->second);
    // The entry is removed before Finish, so the number is free again even when the commit fails.
    m_files.erase(it);
    return file->Finish();
}

vb::Expected<void> FileSystem::CloseAll()
{
    vb::Expected<void> first;
    // Keeps closing after a failure and returns the first failure.
    while (!m_files.empty()) {
        auto closed = Close(m_files.begin()->first);
        if (!closed && first)
            first = closed;
    }
    return first;
}

// Returns the text up to the next CR, LF or CR LF and consumes that end without returning it.
// "ab\r\ncd" gives "ab", then "cd", then InputPastEnd.
vb::Expected<std::string> FileSystem::LineInput(int fileNumber)
{
    auto file = Find(fileNumber);
    if (!file)
        return std::unexpected(file.error());
    OpenFile& f = **file;
    if (!f.Reads())
        return Fail(err::BadFileMode, f.shownPath);
    // Only a read that starts at the end is an error. An empty line gives "".
    if (f.Peek() < 0)
        return Fail(err::InputPastEnd, f.shownPath);
    std::string line;
    for (;;) {
        std::string_view chunk = f.Available();
        if (chunk.empty())
            return line; // the last line of a file without a final line end
        size_t end = LineEndIn(chunk);
        // With no line end in this block, all of it is taken and the next block is read, so a line
        // spanning blocks comes back joined.
        if (end == std::string_view::npos) {
            line.append(chunk);
            f.position += static_cast<int64_t>(chunk.size());
            continue;
        }
        line.append(chunk.substr(0, end));
        f.position += static_cast<int64_t>(end) + 1;
        // The LF after a CR may lie in the next block, where Peek loads it. A CR LF split by a
        // block boundary therefore still counts as one line end.
        if (chunk[end] == '\r' && f.Peek() == '\n')
            ++f.position;
        return line;
    }
}

// Reads one comma-separated field in the form Write produces. Quoted text is kept verbatim, commas
// included, and an unquoted field has its trailing blanks trimmed. From `"a,b" , 12\r\n` the calls
// give "a,b", then "12", and the CR LF is consumed as one delimiter. "#TRUE#" comes back as plain
// text.
vb::Expected<std::string> FileSystem::Input(int fileNumber)
{
    auto file = Find(fileNumber);
    if (!file)
        return std::unexpected(file.error());
    OpenFile& f = **file;
    if (!f.Reads())
        return Fail(err::BadFileMode, f.shownPath);
    while (f.Peek() == ' ' || f.Peek() == '\t')
        ++f.position;
    if (f.Peek() < 0)
        return Fail(err::InputPastEnd, f.shownPath);
    std::string field;
    bool quoted = f.Peek() == '"';
    if (quoted) {
        ++f.position;
        // An unclosed quote runs to the end of the file.
        for (int c = f.Peek(); c >= 0 && c != '"'; c = f.Peek()) {
            field += static_cast<char>(c);
            ++f.position;
        }
        if (f.Peek() == '"')
            ++f.position;
    }
    // An unquoted field runs to the comma or line end; after a quoted one the rest up to the
    // delimiter is dropped.
    for (int c = f.Peek(); c >= 0 && c != ',' && c != '\r' && c != '\n'; c = f.Peek()) {
        if (!quoted)
            field += static_cast<char>(c);
        ++f.position;
    }
    int delimiter = f.Peek();
    if (delimiter >= 0) {
        ++f.position;
        if (delimiter == '\r' && f.Peek() == '\n')
            ++f.position;
    }
    if (!quoted) {
        while (!field.empty() && (field.back() == ' ' || field.back() == '\t'))
            field.pop_back();
    }
    return field;
}

vb::Expected<std::string> FileSystem::InputChars(int fileNumber, size_t count)
{
    auto file = Find(fileNumber);
    if (!file)
        return std::unexpected(file.error());
    OpenFile& f = **file;
    if (!f.Reads())
        return Fail(err::BadFileMode, f.shownPath);
    // Checked against the tracked size before reading, so nothing is consumed when too few bytes
    // remain. A count of 0 returns "" even at the end.
    if (f.position + static_cast<int64_t>(count) > f.size)
        return Fail(err::InputPastEnd, f.shownPath);
    std::string out;
    while (out.size() < count) {
        std::string_view chunk = f.Available().substr(0, count - out.size());
        if (chunk.empty())
            return Fail(err::InputPastEnd, f.shownPath);
        out.append(chunk);
        f.position += static_cast<int64_t>(chunk.size());
    }
    return out;
}

vb::Expected<void> FileSystem::Print(int fileNumber, std::string_view text, PrintEnd end)
{
    auto file = Find(fileNumber);
    if (!file)
        return std::unexpected(file.error());
    OpenFile& f = **file;
    // Allowed for Output, Append and Binary. Random is refused here, and Input is refused by
    // Writes.
    if (!f.Writes() || f.mode == OpenMode::Random)
        return Fail(err::BadFileMode, f.shownPath);
    // The line end is always CR LF. If the text is written but the CR LF fails, the text stays.
    // Close later reports the first failure's own error number.
    if (!f.WriteBytes(text) || (end == PrintEnd::NewLine && !f.WriteBytes("\r\n")))
        return Fail(err::PathFileAccess, f.shownPath);
    return {};
}

// Builds one line and prints it with CR LF. Strings are put in quotes as they are, integers in
// decimal, and doubles in to_chars' shortest form; booleans become #TRUE# or #FALSE#, and fields
// are joined by commas. {"ab", 3, 2.5, true} gives "ab",3,2.5,#TRUE#. The mode is checked in
// Print, after the line is built.
vb::Expected<void> FileSystem::Write(int fileNumber, std::initializer_list<WriteField> fields)
{
    std::string line;
    bool first = true;
    for (const WriteField& field : fields) {
        if (!first)
            line += ',';
        first = false;
        if (auto text = std::get_if<std::string>(&field.value)) {
            line += '"';
            line += *text;
            line += '"';
        } else if (auto whole = std::get_if<int64_t>(&field.value)) {
            line += std::to_string(*whole);
        } else if (auto number = std::get_if<double>(&field.value)) {
            char digits[32];
            auto result = std::to_chars(digits, digits + sizeof digits, *number);
            std::replace(digits, result.ptr, 'e', 'E'); // the runtime writes 1E+20
            line.append(digits, result.ptr);
        } else {
            line += std::get<bool>(field.value) ? "#TRUE#" : "#FALSE#";
        }
    }
    return Print(fileNumber, line, PrintEnd::NewLine);
}

vb::Expected<bool> FileSystem::Eof(int fileNumber) const
{
    auto file = Find(fileNumber);
    if (!file)
        return std::unexpected(file.error());
    // True when the position has reached the tracked size, in any mode. An Output file is always
    // at its end.
    return (*file)->position >= (*file)->size;
}

vb::Expected<int64_t> FileSystem::Lof(int fileNumber) const
{
    auto file = Find(fileNumber);
    if (!file)
        return std::unexpected(file.error());
    // The tracked size. For Output and Append this counts the bytes written so far to the
    // temporary, not the target's size on disk.
    return (*file)->size;
}

vb::Expected<int64_t> FileSystem::Seek(int fileNumber) const
{
    auto file = Find(fileNumber);
    if (!file)
        return std::unexpected(file.error());
    // A 1-based record number, or byte number outside Random. With a record length of 128 and
    // position 256 the result is 3, and a position inside a record rounds down.
    return (*file)->position / (*file)->recordLength + 1;
}

vb::Expected<void> FileSystem::Seek(int fileNumber, int64_t position)
{
    auto file = Find(fileNumber);
    if (!file)
        return std::unexpected(file.error());
    // Record 1 is the start of the file. There is no upper limit: reading past the end ends at
    // once, and writing there extends the file.
    if (position < 1)
        return Fail(err::BadRecordNumber, (*file)->shownPath);
    (*file)->position = (position - 1) * (*file)->recordLength;
    return {};
}

vb::Expected<std::string> FileSystem::Get(int fileNumber, size_t count, std::optional<int64_t> position)
{
    auto file = Find(fileNumber);
    if (!file)
        return std::unexpected(file.error());
    OpenFile& f = **file;
    if (f.mode != OpenMode::Binary && f.mode != OpenMode::Random)
        return Fail(err::BadFileMode, f.shownPath);
    // A given position moves the file before reading, through the same rules as Seek.
    if (position) {
        if (auto moved = Seek(fileNumber, *position); !moved)
            return std::unexpected(moved.error());
    }
    // Random always reads one whole record, whatever count was asked.
    if (f.mode == OpenMode::Random)
        count = static_cast<size_t>(f.recordLength);
    std::string out;
    while (out.size() < count) {
        std::string_view chunk = f.Available().substr(0, count - out.size());
        // Near the end fewer bytes, even none, are returned without an error.
        if (chunk.empty())
            break;
        out.append(chunk);
        f.position += static_cast<int64_t>(chunk.size());
    }
    return out;
}

vb::Expected<void> FileSystem::Put(int fileNumber, std::string_view bytes, std::optional<int64_t> position)
{
    auto file = Find(fileNumber);
    if (!file)
        return std::unexpected(file.error());
    OpenFile& f = **file;
    if (f.mode != OpenMode::Binary && f.mode != OpenMode::Random)
        return Fail(err::BadFileMode, f.shownPath);
    if (position) {
        if (auto moved = Seek(fileNumber, *position); !moved)
            return std::unexpected(moved.error());
    }
    std::string record;
    if (f.mode == OpenMode::Random) {
        // A Random record must fit its length. A shorter one is padded with NUL bytes, so with a
        // length of 8, "abc" is written as "abc" and five NUL bytes.
        if (static_cast<int64_t>(bytes.size()) > f.recordLength)
            return Fail(err::BadRecordLength, f.shownPath);
        record.assign(bytes);
        record.resize(static_cast<size_t>(f.recordLength), '\0');
        bytes = record;
    }
    // Binary writes the bytes as given. In both modes the position ends after the written bytes.
    if (!f.WriteBytes(bytes))
        return Fail(err::PathFileAccess, f.shownPath);
    return {};
}

vb::Expected<std::string> FileSystem::Dir(std::string_view pattern, DirAttributes attributes)
{
    // The previous listing is dropped even when this call fails, so a later Dir() without a
    // pattern gives InvalidCall.
    m_dirSearch.reset();
    std::string text(pattern);
    // An empty pattern, a folder ending in a separator, or a bare "X:" lists everything in that
    // folder.
    if (text.empty() || text.ends_with('\\') || text.ends_with('/') || (text.size() == 2 && text[1] == ':'))
        text += "*.*";
    auto resolved = Resolve(text);
    if (!resolved) {
        // A missing folder gives "" rather than an error, and no listing is kept.
        if (resolved.error().number == err::PathNotFound)
            return std::string(); // a folder that does not exist matches nothing
        return std::unexpected(resolved.error());
    }
    std::string name = resolved->windows.names.empty() ? "*.*" : resolved->windows.names.back();
    // A pattern that resolves to the drive root lists the root. Otherwise the last name is matched
    // in its parent, so a name without wildcards returns only that entry or "".
    stdfs::path folder = resolved->windows.names.empty() ? resolved->host : resolved->host.parent_path();
    DirSearch search;
    std::error_code ec;
    for (stdfs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (entry.starts_with(TempPrefix))
            continue;
        bool isFolder = it->is_directory(ec);
        // Folders are skipped only for DirAttributes::Files, and any other value lists them along
        // with the files.
        if (isFolder && attributes == DirAttributes::Files)
            continue;
        if (MatchesWildcard(entry, name))
            search.matches.push_back(entry);
    }
    // Sorted without case. std::sort is not stable, so names equal when upper-cased come in no
    // fixed order.
    std::sort(search.matches.begin(), search.matches.end(), [](const std::string& a, const std::string& b) { return UpperString(a) < UpperString(b); });
    m_dirSearch = std::move(search);
    // The first match is returned now, and each later Dir() call returns the next one.
    return Dir();
}

vb::Expected<std::string> FileSystem::Dir()
{
    if (!m_dirSearch)
        return Fail(err::InvalidCall, "Dir");
    // Once the matches are used up, every further call gives "".
    if (m_dirSearch->next >= m_dirSearch->matches.size())
        return std::string();
    return m_dirSearch->matches[m_dirSearch->next++];
}

bool FileSystem::FileExists(std::string_view path) const
{
    auto resolved = Resolve(path);
    std::error_code ec;
    // Any resolve failure just counts as not existing.
    return resolved && resolved->exists && stdfs::is_regular_file(resolved->host, ec);
}

bool FileSystem::FolderExists(std::string_view path) const
{
    auto resolved = Resolve(path);
    std::error_code ec;
    return resolved && resolved->exists && stdfs::is_directory(resolved->host, ec);
}

vb::Expected<ResolvedPath> FileSystem::ResolveExistingFile(std::string_view path) const
{
    auto resolved = Resolve(path);
    if (!resolved)
        return resolved;
    std::error_code ec;
    // A missing path, or one naming a folder, gives FileNotFound, while Resolve's own errors pass
    // through.
    if (!resolved->exists || !stdfs::is_regular_file(resolved->host, ec))
        return Fail(err::FileNotFound, path);
    return resolved;
}

vb::Expected<void> FileSystem::Kill(std::string_view pattern)
{
    auto resolved = Resolve(pattern);
    if (!resolved)
        return std::unexpected(resolved.error());
    if (resolved->windows.names.empty())
        return Fail(err::FileNotFound, pattern);
    std::vector<stdfs::path> victims;
    std::error_code ec;
    const std::string& name = resolved->windows.names.back();
    // A wildcard deletes every matching regular file in the folder, skipping folders and
    // temporaries.
    if (HasWildcard(name)) {
        for (stdfs::directory_iterator it(resolved->host.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
            std::string entry = it->path().filename().string();
            if (!entry.starts_with(TempPrefix) && it->is_regular_file(ec) && MatchesWildcard(entry, name))
                victims.push_back(it->path());
        }
    } else if (resolved->exists && stdfs::is_regular_file(resolved->host, ec)) {
        victims.push_back(resolved->host);
    }
    if (victims.empty())
        return Fail(err::FileNotFound, pattern);
    // Every candidate is checked before any is removed, so one open match stops the whole Kill
    // with nothing deleted.
    for (const auto& victim : victims)
        if (IsOpenAtAll(victim))
            return Fail(err::PathFileAccess, pattern);
    // A removal failure stops the loop, and files removed before it stay removed.
    for (const auto& victim : victims)
        if (!stdfs::remove(victim, ec) || ec)
            return Fail(err::PermissionDenied, pattern);
    return {};
}

vb::Expected<void> FileSystem::Name(std::string_view oldPath, std::string_view newPath)
{
    auto from = Resolve(oldPath);
    if (!from)
        return std::unexpected(from.error());
    // Any existing entry may be renamed, folders included, but not the drive root.
    if (!from->exists || from->windows.names.empty())
        return Fail(err::FileNotFound, oldPath);
    auto to = Resolve(newPath);
    if (!to)
        return std::unexpected(to.error());
    // Different letters are refused even when both map onto the same host folder.
    if (to->windows.drive != from->windows.drive)
        return Fail(err::RenameAcrossDrives, newPath);
    if (to->windows.names.empty() || HasWildcard(to->windows.names.back()) || HasWildcard(from->windows.names.back()))
        return Fail(err::BadFileNameOrNumber, newPath);
    // A change of case only names the same entry and is allowed.
    bool sameEntry = HostKey(from->host) == HostKey(to->host);
    // A change of case resolves to the same host entry. It is allowed even though the target
    // exists.
    if (to->exists && !sameEntry)
        return Fail(err::FileAlreadyExists, newPath);
    // The source may not be open in any mode.
    if (IsOpenAtAll(from->host))
        return Fail(err::PathFileAccess, oldPath);
    // For a change of case, Resolve returns the host's current spelling, so the new name is taken
    // as typed from Parse. Parse succeeds here because Resolve already accepted newPath.
    stdfs::path target = sameEntry ? from->host.parent_path() / stdfs::path(std::string(Parse(newPath)->names.back())) : to->host;
    std::error_code ec;
    stdfs::rename(from->host, target, ec);
    if (ec)
        return Fail(err::PathFileAccess, oldPath);
    return {};
}

vb::Expected<void> FileSystem::FileCopy(std::string_view source, std::string_view destination)
{
    auto from = ResolveExistingFile(source);
    if (!from)
        return std::unexpected(from.error());
    auto to = Resolve(destination);
    if (!to)
        return std::unexpected(to.error());
    std::error_code ec;
    if (to->windows.names.empty() || HasWildcard(to->windows.names.back()))
        return Fail(err::BadFileNameOrNumber, destination);
    if (to->exists && stdfs::is_directory(to->host, ec))
        return Fail(err::PathFileAccess, destination);
    // The source may be open for reading but not for writing, and the destination may not be open
    // at all. The error names the destination when it is the open one, and otherwise the source.
    if (IsOpenForWriting(from->host) || IsOpenAtAll(to->host))
        return Fail(err::PermissionDenied, IsOpenAtAll(to->host) ? destination : source);
    auto bytes = ReadHostFile(from->host);
    if (!bytes)
        return Fail(err::PathFileAccess, source);
    // The copy goes through WriteFileAtomically. An existing destination is replaced whole and
    // keeps its permissions, and a read-only one fails with PermissionDenied. The error number is
    // kept, and the destination is shown as given.
    if (auto written = WriteFileAtomically(to->host, *bytes, m_faults); !written)
        return Fail(written.error().number, destination);
    return {};
}

vb::Expected<void> FileSystem::MkDir(std::string_view path)
{
    auto resolved = Resolve(path);
    if (!resolved)
        return std::unexpected(resolved.error());
    // Any existing entry fails, as does a missing parent, which Resolve reports as PathNotFound.
    // Only the last folder is created.
    if (resolved->exists || resolved->windows.names.empty() || HasWildcard(resolved->windows.names.back()))
        return Fail(err::PathFileAccess, path);
    std::error_code ec;
    if (!stdfs::create_directory(resolved->host, ec) || ec)
        return Fail(err::PathFileAccess, path);
    return {};
}

vb::Expected<void> FileSystem::RmDir(std::string_view path)
{
    auto resolved = Resolve(path);
    if (!resolved)
        return std::unexpected(resolved.error());
    std::error_code ec;
    if (!resolved->exists || !stdfs::is_directory(resolved->host, ec))
        return Fail(err::PathNotFound, path);
    // The folder must be empty and must not be the drive root.
    if (resolved->windows.names.empty() || !stdfs::is_empty(resolved->host, ec))
        return Fail(err::PathFileAccess, path);
    // A folder that is its drive's current folder cannot be removed. Both sides use the host's
    // spelling from Resolve, so a difference of case in the typed path still matches.
    for (int i = 0; i < 26; ++i)
        if (resolved->windows.drive == 'A' + i && m_currentFolders[i] == resolved->windows.names)
            return Fail(err::PathFileAccess, path);
    if (!stdfs::remove(resolved->host, ec) || ec)
        return Fail(err::PathFileAccess, path);
    return {};
}

vb::Expected<int64_t> FileSystem::FileLen(std::string_view path) const
{
    auto resolved = ResolveExistingFile(path);
    if (!resolved)
        return std::unexpected(resolved.error());
    std::error_code ec;
    // Read from the host, so a file open for Output still shows its old size until Close.
    auto size = stdfs::file_size(resolved->host, ec);
    if (ec)
        return Fail(err::PathFileAccess, path);
    return static_cast<int64_t>(size);
}

vb::Expected<stdfs::file_time_type> FileSystem::FileDateTime(std::string_view path) const
{
    auto resolved = Resolve(path);
    if (!resolved)
        return std::unexpected(resolved.error());
    std::error_code ec;
    // Folders are accepted too, since only existence is checked. The host's file clock value is
    // returned unconverted.
    if (!resolved->exists)
        return Fail(err::FileNotFound, path);
    auto time = stdfs::last_write_time(resolved->host, ec);
    if (ec)
        return Fail(err::PathFileAccess, path);
    return time;
}

vb::Expected<std::string> FileSystem::ReadAllBytes(std::string_view path) const
{
    auto resolved = ResolveExistingFile(path);
    if (!resolved)
        return std::unexpected(resolved.error());
    // Refused while any writer has the file open. Files open for Input may be read.
    if (IsOpenForWriting(resolved->host))
        return Fail(err::PermissionDenied, path);
    auto bytes = ReadHostFile(resolved->host);
    if (!bytes)
        return Fail(err::PathFileAccess, path);
    return bytes;
}

vb::Expected<void> FileSystem::WriteAllBytes(std::string_view path, std::string_view bytes)
{
    auto resolved = Resolve(path);
    if (!resolved)
        return std::unexpected(resolved.error());
    if (resolved->windows.names.empty() || HasWildcard(resolved->windows.names.back()))
        return Fail(err::BadFileNameOrNumber, path);
    // Refused while the file is open in any mode. The replacement goes through a temporary, so a
    // failed save leaves the old file.
    if (IsOpenAtAll(resolved->host))
        return Fail(err::PermissionDenied, path);
    if (auto written = WriteFileAtomically(resolved->host, bytes, m_faults); !written)
        return Fail(written.error().number, path);
    return {};
}

} // namespace fs
