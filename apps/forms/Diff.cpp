// twk-forms diff: controls matched by name and index without regard to letter case, places
// compared within a tolerance, properties compared by value rather than by line, and the tab
// sequence compared as one list.
#include "apps/forms/Diff.h"

#include "apps/forms/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawnp, so git runs with this process's environment.
extern char** environ;

namespace apps::forms {

std::string SideProblem::Message() const
{
    return line > 0 ? sideText + ":" + std::to_string(line) + ": " + what : sideText + ": " + what;
}

// ---- Reading the sides ----

namespace {

std::string Lower(std::string_view text)
{
    std::string out(text);
    // The cast to unsigned char keeps bytes above 127, as other code pages have, from reaching
    // tolower as negative values.
    std::transform(out.begin(), out.end(), out.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

std::expected<std::string, std::string> RunGit(const std::vector<std::string>& args, GitExit exit)
{
    int out[2];
    int err[2];
    if (::pipe(out) != 0)
        return std::unexpected(std::string("cannot start git: ") + std::strerror(errno));
    // One pipe for git's output and one for its errors; when the second cannot be made, the first
    // is closed before returning.
    if (::pipe(err) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return std::unexpected(std::string("cannot start git: ") + std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, the read ends are closed and the write ends become stdout and stderr, then
    // their original descriptors are closed, so only the duplicates stay open.
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addclose(&actions, err[1]);
    std::vector<std::string> command {"git"};
    command.insert(command.end(), args.begin(), args.end());
    // argv points into command's own strings, which outlive the spawn.
    std::vector<char*> argv;
    for (std::string& arg : command)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp looks git up on PATH and returns an error number instead of setting errno,
    // hence strerror(spawned).
    int spawned = ::posix_spawnp(&pid, "git", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    // The parent closes its copies of the write ends first; while they were open, the read ends
    // would never reach end of file and the loop below would not end.
    if (spawned != 0) {
        ::close(out[0]);
        ::close(err[0]);
        return std::unexpected(std::string("cannot start git: ") + std::strerror(spawned));
    }
    // Both pipes are read together, so that git never waits on a full one.
    std::string output;
    std::string errors;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    // open counts the pipes still being read; each pipe closes at end of file or on a read error
    // other than EINTR.
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (pollfd& fd : fds) {
            // POLLHUP and POLLERR are read as well, so a closed pipe gives up its last bytes and
            // then a read of 0 that closes it.
            if (fd.fd < 0 || !(fd.revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            ssize_t got = ::read(fd.fd, buffer, sizeof buffer);
            if (got > 0) {
                (fd.fd == out[0] ? output : errors).append(buffer, static_cast<size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                ::close(fd.fd);
                fd.fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    // git is waited for only after both pipes are closed, so its exit status is always collected.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    // git diff exits 1 when the files differ, and callers that pass OneMeansDifferences take that
    // as success; any other non-zero exit, or a signal, fails with the first line of git's errors.
    bool differences = exit == GitExit::OneMeansDifferences && WIFEXITED(status) && WEXITSTATUS(status) == 1;
    if (!differences && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
        std::string first = errors.substr(0, errors.find('\n'));
        return std::unexpected(first.empty() ? std::string("git failed") : first);
    }
    return output;
}

std::expected<Side, SideProblem> ReadSide(const std::string& sideText)
{
    Side side;
    side.sideText = sideText;
    side.name = sideText;
    // git passes "/dev/null" for the side where a file does not exist, so that side reads as an
    // absent form, not as an empty file.
    if (sideText == "/dev/null") {
        side.absent = true;
        return side;
    }
    std::error_code error;
    // An existing file wins over the REV:PATH reading, so a file whose name contains a colon is
    // read from disk.
    if (std::filesystem::is_regular_file(sideText, error)) {
        std::ifstream in(sideText, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // Reading to the end sets both eof and fail; only a failure without eof counts as an
        // error.
        if (!in && !in.eof())
            return std::unexpected(SideProblem {sideText, 0, "cannot be read"});
        side.bytes = bytes.str();
        return side;
    }
    size_t colon = sideText.find(':');
    // Text with no colon that names no file is reported missing without running git.
    if (colon == std::string::npos)
        return std::unexpected(SideProblem {sideText, 0, "no such file"});
    // A revision that starts like an option would be taken as one: none is ever meant so.
    if (sideText.starts_with("-"))
        return std::unexpected(SideProblem {sideText, 0, "a revision cannot start with '-'"});
    // --no-textconv gives the blob's bytes as stored, not the output of a text conversion
    // configured for the path.
    std::expected<std::string, std::string> shown = RunGit({"show", "--no-textconv", sideText});
    if (!shown)
        return std::unexpected(SideProblem {sideText, 0, "cannot be read from git: " + shown.error()});
    side.bytes = std::move(*shown);
    // fromGit tells later steps to look for companions in the same revision, not on disk.
    side.fromGit = true;
    return side;
}

std::expected<FormDump, SideProblem> DumpSide(const Side& side, const std::string& fallbackCodePage)
{
    if (side.absent)
        {
        FormDump none;
        none.file = side.name;
        return none;
    }
    ::forms::Result<::forms::FormFile> file = ::forms::FormFile::Parse(side.bytes, side.name);
    if (!file)
        return std::unexpected(SideProblem {side.name, file.error().line, "expected " + file.error().expected});
    if (!file->Root())
        return std::unexpected(SideProblem {side.name, 0, "not a form"});
    // The companion files beside the form, or in the same revision, found without regard to the
    // letter case of their names; one that is not there leaves its references told by offset.
    Companions companions;
    for (const std::string& name : CompanionNames(*file)) {
        // Companions are stored under the lower-case name, whichever way the file itself is
        // spelled.
        std::string key = Lower(name);
        if (side.fromGit) {
            size_t colon = side.sideText.find(':');
            std::string path = side.sideText.substr(colon + 1);
            size_t slash = path.find_last_of("/\\");
            std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
            std::string revision = side.sideText.substr(0, colon);
            // "HEAD~1:Forms/a.frm" naming "a.frx" first tries "HEAD~1:Forms/a.frx"; a form at the
            // top of the tree has an empty folder.
            std::expected<std::string, std::string> bytes = RunGit({"show", "--no-textconv", revision + ":" + folder + name});
            if (!bytes) {
                // When the exact name is not in the revision, the folder is listed and the first
                // entry whose lower-case file name matches is shown; when none matches, the
                // companion is left out.
                std::expected<std::string, std::string> listed
                    = RunGit({"ls-tree", "--name-only", revision, folder.empty() ? "." : folder});
                std::istringstream lines(listed ? *listed : std::string());
                for (std::string line; std::getline(lines, line);) {
                    if (Lower(std::filesystem::path(line).filename().string()) == key) {
                        bytes = RunGit({"show", "--no-textconv", revision + ":" + line});
                        break;
                    }
                }
            }
            if (bytes)
                companions[key] = std::move(*bytes);
            continue;
        }
        if (side.absent || side.fromGit)
            continue;
        std::error_code error;
        // A form path with no folder part is searched for in the working directory.
        std::filesystem::path folder = std::filesystem::path(side.sideText).parent_path();
        for (auto it = std::filesystem::directory_iterator(folder.empty() ? "." : folder, error);
             !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
            if (Lower(it->path().filename().string()) == key) {
                std::ifstream in(it->path(), std::ios::binary);
                std::ostringstream bytes;
                bytes << in.rdbuf();
                companions[key] = bytes.str();
                break;
            }
        }
    }
    // The raw bytes go along with the parsed file, together with the fallback code page for text
    // no font names.
    return DumpForm(*file, side.bytes, fallbackCodePage, companions);
}

// ---- Comparing ----

namespace {

std::optional<double> NumberText(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    std::string value(text);
    // "&H" marks a hexadecimal value, and a trailing "&" marks a Long: "&H8000000F&" is
    // 2147483663. At most 8 digits keeps the value within 32 bits, and "&H" alone becomes nullopt.
    if (value.size() > 2 && value[0] == '&' && (value[1] == 'H' || value[1] == 'h')) {
        std::string digits = value.substr(2);
        if (!digits.empty() && digits.back() == '&')
            digits.pop_back();
        if (digits.empty() || digits.size() > 8
            || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return std::nullopt;
        return static_cast<double>(std::stoul(digits, nullptr, 16));
    }
    char* end = nullptr;
    double number = std::strtod(value.c_str(), &end);
    // The whole text must be the number: "1.5" is 1.5, while "12abc" is not a number, and neither
    // is any text that reads as infinite or NaN.
    if (end != value.c_str() + value.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::string Place(const Rect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top);
}

std::string Size(const Rect& r)
{
    return std::to_string(r.width) + "x" + std::to_string(r.height);
}

// How far a property may move before it counts: sizes the IDE recomputes from the screen's
// density, in the units they are written in.
double ToleranceOf(const FormDump& dump, int position, std::string_view name, double twips)
{
    if (::forms::NamesEqual(name, "ClientWidth") || ::forms::NamesEqual(name, "ClientHeight"))
        return twips;
    if (::forms::NamesEqual(name, "_ExtentX") || ::forms::NamesEqual(name, "_ExtentY"))
        return twips * 2540.0 / 1440.0; // hundredths of a millimetre
    bool scale = false;
    for (std::string_view s : {"ScaleWidth", "ScaleHeight", "ScaleLeft", "ScaleTop"})
        scale = scale || ::forms::NamesEqual(name, s);
    if (!scale)
        return 0;
    int mode = 1;
    // The ScaleMode is read from the control at position in the dump passed, and the last one
    // written wins; a missing or non-numeric value counts as 1.
    for (const RawProperty& p : dump.controls[static_cast<size_t>(position)].properties) {
        if (::forms::NamesEqual(p.name, "ScaleMode"))
            mode = static_cast<int>(NumberText(p.value).value_or(1));
    }
    switch (mode) {
    case 1: return twips;
    case 2: return twips / 20.0; // points
    case 3: return twips / 15.0; // pixels
    // At 15 twips, ScaleMode 2 allows 0.75 points and ScaleMode 3 allows 1 pixel; other scale
    // modes, and every property not named above, get no tolerance.
    default: return 0;
    }
}

bool SameValue(std::string_view a, std::string_view b, double tolerance)
{
    if (a == b)
        return true;
    bool quoted = (!a.empty() && a.front() == '"') || (!b.empty() && b.front() == '"');
    // A quoted string on either side that is not byte-identical differs, so a change in a
    // caption's letter case counts.
    if (quoted)
        return false;
    std::optional<double> x = NumberText(a);
    std::optional<double> y = NumberText(b);
    if (x && y)
        return std::fabs(*x - *y) <= tolerance;
    // Any other words are compared the way names are.
    return ::forms::NamesEqual(a, b);
}

bool Ignored(int position, std::string_view name)
{
    // Only on the form, at position 0; a control's ClientLeft is still compared.
    return position == 0 && (::forms::NamesEqual(name, "ClientLeft") || ::forms::NamesEqual(name, "ClientTop"));
}

// A control's properties by name in lower case; a name written twice keeps both values. A
// reference into a companion file whose record was read is compared by what the record holds.
struct Compared {
    std::string value;
    // The text of the companion record a reference points into; empty when none was read.
    std::string record;
};
std::map<std::string, Compared> PropertyMap(const DumpControl& control)
{
    std::map<std::string, Compared> out;
    for (const RawProperty& p : control.properties) {
        Compared& entry = out[Lower(p.name)];
        // A property written twice, as 1 and then 2, compares as "1; 2", so the order of the two
        // lines matters.
        entry.value = entry.value.empty() ? p.value : entry.value + "; " + p.value;
        entry.record = entry.record.empty() ? p.record : entry.record + "; " + p.record;
    }
    return out;
}

bool SameRecordOrValue(const Compared& a, const Compared& b, double tolerance)
{
    // When both sides have a record, the records decide and the values are not compared.
    if (!a.record.empty() && !b.record.empty())
        return a.record == b.record;
    return SameValue(a.value, b.value, tolerance);
}

std::string NameOf(const std::vector<RawProperty>& properties, const std::string& key)
{
    for (const RawProperty& p : properties) {
        if (Lower(p.name) == key)
            return p.name;
    }
    return key;
}

std::string Key(const DumpControl& control)
{
    return Lower(control.DisplayName());
}

// The tab sequence's change as one edit: the controls that left it, that joined it, and those
// that moved in it (those outside the longest run the two keep in common).
std::string SequenceEdit(const std::vector<std::string>& before, const std::vector<std::string>& after,
    const std::vector<std::string>& beforeNames, const std::vector<std::string>& afterNames)
{
    size_t n = before.size();
    size_t m = after.size();
    // common[i][j] is the length of the longest common subsequence of before[i..] and after[j..];
    // the extra row and column of zeros end the recurrence.
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (size_t i = n; i-- > 0;) {
        for (size_t j = m; j-- > 0;)
            common[i][j] = before[i] == after[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
    std::vector<bool> keptBefore(n, false);
    std::vector<bool> keptAfter(m, false);
    // The walk marks one longest common run, dropping an element of before first when the two ways
    // tie.
    for (size_t i = 0, j = 0; i < n && j < m;) {
        if (before[i] == after[j]) {
            keptBefore[i++] = true;
            keptAfter[j++] = true;
        } else if (common[i + 1][j] >= common[i][j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
    std::vector<std::string> parts;
    for (size_t i = 0; i < n; ++i) {
        // A control outside the common run that is still in after counts as moved, not as removed.
        if (!keptBefore[i] && std::find(after.begin(), after.end(), before[i]) == after.end())
            parts.push_back("-" + beforeNames[i]);
    }
    // With before [a,b,c] and after [b,c,a], the run is b,c and the edit is "a 0->2"; a new
    // control d at the end would add "+d at 3".
    for (size_t j = 0; j < m; ++j) {
        if (keptAfter[j])
            continue;
        auto was = std::find(before.begin(), before.end(), after[j]);
        if (was == before.end())
            parts.push_back("+" + afterNames[j] + " at " + std::to_string(j));
        else
            parts.push_back(afterNames[j] + " " + std::to_string(was - before.begin()) + "->" + std::to_string(j));
    }
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : ", ") + part;
    return out;
}

std::string Join(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : " ") + name;
    return out;
}

// The code's lines without their line ends, so that a file whose line ends alone changed has the
// same code.
std::vector<std::string> CodeLines(std::string_view code)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // "a\r\nb\r\n" and "a\nb" both give ["a","b"]; a final newline adds no empty line.
    while (start < code.size()) {
        size_t end = code.find('\n', start);
        std::string_view line = code.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// The code's change as git shows a text change: its hunks, each line as it stands.
std::string CodeDiff(const std::string& before, const std::string& after, const std::string& codePage)
{
    std::vector<std::string> a = CodeLines(before);
    std::vector<std::string> b = CodeLines(after);
    // The summary alone is returned whenever the hunks cannot be produced.
    std::string summary = "code changed (" + std::to_string(a.size()) + " lines, now " + std::to_string(b.size()) + ")";
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error)
        return summary;
    std::string pattern = (folder / "twk-forms-diff-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return summary;
    std::filesystem::path dir = pattern;
    // The normalised lines are written with plain \n ends, so git sees no line-end differences.
    auto write = [&](const char* name, const std::vector<std::string>& lines) {
        std::ofstream out(dir / name, std::ios::binary);
        for (const std::string& line : lines)
            out << line << "\n";
        return static_cast<bool>(out);
    };
    std::string hunks;
    if (write("old", a) && write("new", b)) {
        // --no-ext-diff and --no-color keep a configured external tool and colour codes out of the
        // text; git exits 1 when the files differ, which OneMeansDifferences accepts.
        std::expected<std::string, std::string> shown
            = RunGit({"diff", "--no-index", "--no-ext-diff", "--no-color", "-U3", "--", (dir / "old").string(),
                         (dir / "new").string()},
                GitExit::OneMeansDifferences);
        if (shown) {
            // The hunks, without git's header of the two temporary files.
            size_t at = shown->find("\n@@");
            hunks = at == std::string::npos ? std::string() : shown->substr(at + 1);
        }
    }
    // The temporary folder is removed whether or not the diff succeeded.
    std::filesystem::remove_all(dir, error);
    if (hunks.empty())
        return summary;
    if (hunks.ends_with('\n'))
        hunks.pop_back();
    // The hunks are decoded from the form's code page into UTF-8.
    return summary + "\n" + DecodeToUtf8(hunks, codePage);
}

} // namespace

std::vector<Change> DiffForms(const FormDump& before, const FormDump& after, const DiffOptions& options)
{
    std::vector<Change> changes;
    double tolerance = options.tolerance;
    // The name of the new form, else of the old one, else the new file's name; it qualifies
    // controls and names the changes that concern the whole form.
    std::string formName = !after.controls.empty() ? after.controls[0].name
        : !before.controls.empty()                 ? before.controls[0].name
                                                   : after.file;
    auto qualified = [&](const DumpControl& c, int position) {
        return position == 0 ? c.name : formName + "." + c.DisplayName();
    };

    // The form matches the form whatever its name; every other control by name and index.
    std::map<std::string, int> oldByKey;
    std::map<std::string, int> newByKey;
    // Starting at 1 leaves the root to be matched by position; emplace keeps the first of two
    // controls that share a key.
    for (size_t i = 1; i < before.controls.size(); ++i)
        oldByKey.emplace(Key(before.controls[i]), static_cast<int>(i));
    for (size_t i = 1; i < after.controls.size(); ++i)
        newByKey.emplace(Key(after.controls[i]), static_cast<int>(i));
    auto match = [&](int oldPosition) -> int {
        if (oldPosition == 0)
            return after.controls.empty() ? -1 : 0;
        auto found = newByKey.find(Key(before.controls[static_cast<size_t>(oldPosition)]));
        return found == newByKey.end() ? -1 : found->second;
    };
    auto parentKey = [](const FormDump& dump, const DumpControl& c) {
        return c.parent <= 0 ? std::string() : Key(dump.controls[static_cast<size_t>(c.parent)]);
    };
    auto containerName = [&](const FormDump& dump, const DumpControl& c) {
        return c.parent <= 0 ? formName : dump.controls[static_cast<size_t>(c.parent)].DisplayName();
    };

    // All removals come first, in the old form's order, before any other change.
    for (size_t i = 0; i < before.controls.size(); ++i) {
        const DumpControl& was = before.controls[i];
        int j = match(static_cast<int>(i));
        if (j < 0) {
            changes.push_back({Change::Kind::Removed, qualified(was, static_cast<int>(i)), static_cast<int>(i), -1,
                "removed (" + was.className + (i == 0 ? "" : " in " + containerName(before, was)) + ")", {}, {}, {}});
        }
    }
    for (size_t j = 0; j < after.controls.size(); ++j) {
        const DumpControl& now = after.controls[j];
        int position = static_cast<int>(j);
        int i = -1;
        // The new root matches the old root whenever the old form has controls.
        if (j == 0 && !before.controls.empty())
            i = 0;
        else if (j > 0) {
            auto found = oldByKey.find(Key(now));
            i = found == oldByKey.end() ? -1 : found->second;
        }
        std::string name = qualified(now, position);
        if (i < 0) {
            std::string detail = "added (" + now.className + (j == 0 ? "" : " in " + containerName(after, now));
            if (now.hasRect)
                detail += " at " + Place(now.twips) + " size " + Size(now.twips);
            changes.push_back({Change::Kind::Added, name, -1, position, detail + ")", {}, {}, {}});
            continue;
        }
        const DumpControl& was = before.controls[static_cast<size_t>(i)];
        // A class change whose only difference is letter case is not reported.
        if (!::forms::NamesEqual(was.className, now.className))
            changes.push_back({Change::Kind::Property, name, i, position,
                "class " + was.className + " -> " + now.className, "class", was.className, now.className});
        // The first comparison is a quick exit; a rename of the form that only changes letter case
        // is not reported.
        if (i == 0 && was.name != now.name && !::forms::NamesEqual(was.name, now.name))
            changes.push_back({Change::Kind::Property, name, i, position, "name " + was.name + " -> " + now.name,
                "Name", was.name, now.name});
        // Parents are compared by key, with the form as the empty key, so moving a control from a
        // frame onto the form counts.
        bool reparented = parentKey(before, was) != parentKey(after, now);
        if (reparented)
            changes.push_back({Change::Kind::Reparented, name, i, position,
                "re-parented from " + containerName(before, was) + " to " + containerName(after, now),
                {}, containerName(before, was), containerName(after, now)});
        if (was.hasRect && now.hasRect) {
            // Within the same container the place it keeps counts; moved to another one, where it
            // is on the form.
            const Rect& a = reparented ? was.formTwips : was.twips;
            const Rect& b = reparented ? now.formTwips : now.twips;
            // The comparison is strictly greater: with a tolerance of 15, a move of 15 twips is no
            // change, but 16 is.
            if (std::abs(a.left - b.left) > tolerance || std::abs(a.top - b.top) > tolerance)
                changes.push_back({Change::Kind::Moved, name, i, position,
                    "moved from " + Place(a) + " to " + Place(b), {}, Place(a), Place(b)});
            // Sizes are always compared in the control's own twips, since its size does not depend
            // on its container.
            if (std::abs(was.twips.width - now.twips.width) > tolerance
                || std::abs(was.twips.height - now.twips.height) > tolerance)
                changes.push_back({Change::Kind::Resized, name, i, position,
                    "resized from " + Size(was.twips) + " to " + Size(now.twips), {}, Size(was.twips), Size(now.twips)});
        } else if (was.hasRect != now.hasRect) {
            // A control placed on only one side is reported as Moved, so the picture outlines it
            // in orange.
            changes.push_back({Change::Kind::Moved, name, i, position,
                was.hasRect ? "no longer placed" : "placed at " + Place(now.twips), {},
                was.hasRect ? Place(was.twips) : "", now.hasRect ? Place(now.twips) : ""});
        }
        // Captions taken from the same companion record count as the same, even when their decoded
        // text differs.
        bool sameRecord = !was.captionRecord.empty() && was.captionRecord == now.captionRecord;
        if (was.hasCaption != now.hasCaption || (was.caption != now.caption && !sameRecord)) {
            std::string a = was.hasCaption ? JsonString(was.caption) : "(none)";
            std::string b = now.hasCaption ? JsonString(now.caption) : "(none)";
            changes.push_back({Change::Kind::Recaptioned, name, i, position, "caption " + a + " -> " + b,
                "Caption", was.caption, now.caption});
        }
        std::map<std::string, Compared> oldProperties = PropertyMap(was);
        std::map<std::string, Compared> newProperties = PropertyMap(now);
        std::vector<std::string> keys;
        for (const auto& [key, value] : oldProperties)
            keys.push_back(key);
        for (const auto& [key, value] : newProperties) {
            if (!oldProperties.count(key))
                keys.push_back(key);
        }
        // Keys found only in the new properties were appended after the old ones, so the list is
        // sorted again.
        std::sort(keys.begin(), keys.end());
        for (const std::string& key : keys) {
            if (Ignored(position, key))
                continue;
            auto a = oldProperties.find(key);
            auto b = newProperties.find(key);
            std::string shown = NameOf(b != newProperties.end() ? now.properties : was.properties, key);
            std::string oldValue = a == oldProperties.end() ? std::string() : a->second.value;
            std::string newValue = b == newProperties.end() ? std::string() : b->second.value;
            // The tolerance comes from the new dump, at the control's new position.
            if (a != oldProperties.end() && b != newProperties.end()
                && SameRecordOrValue(a->second, b->second, ToleranceOf(after, position, key, tolerance)))
                continue;
            // When both sides have records, the records are shown after the values, because the
            // values alone may not show what changed.
            if (a != oldProperties.end() && b != newProperties.end() && !a->second.record.empty()
                && !b->second.record.empty()) {
                oldValue += " (" + a->second.record + ")";
                newValue += " (" + b->second.record + ")";
            }
            // A property on one side only is reported as added or removed, with its value.
            std::string detail = a == oldProperties.end() ? shown + " = " + newValue + " (added)"
                : b == newProperties.end()                ? shown + " (removed, was " + oldValue + ")"
                                                          : shown + " " + oldValue + " -> " + newValue;
            changes.push_back({Change::Kind::Property, name, i, position, detail, shown, oldValue, newValue});
        }
    }

    // Access keys: the control each key reaches, by key.
    auto targets = [](const FormDump& dump) {
        std::map<std::string, std::vector<std::string>> out;
        for (const AccessKey& key : dump.accessKeys)
            out[key.key].push_back(key.target < 0 ? std::string("(nothing)")
                                                  : dump.controls[static_cast<size_t>(key.target)].DisplayName());
        for (auto& [key, list] : out)
            std::sort(list.begin(), list.end());
        return out;
    };
    std::map<std::string, std::vector<std::string>> oldKeys = targets(before);
    std::map<std::string, std::vector<std::string>> newKeys = targets(after);
    std::vector<std::string> letters;
    for (const auto& [key, list] : oldKeys)
        letters.push_back(key);
    for (const auto& [key, list] : newKeys) {
        if (!oldKeys.count(key))
            letters.push_back(key);
    }
    std::sort(letters.begin(), letters.end());
    for (const std::string& letter : letters) {
        std::string a = oldKeys.count(letter) ? Join(oldKeys[letter]) : "(none)";
        std::string b = newKeys.count(letter) ? Join(newKeys[letter]) : "(none)";
        // The targets are compared without regard to letter case, so a rename that only changes
        // case is not reported.
        if (Lower(a) != Lower(b))
            changes.push_back({Change::Kind::AccessKey, formName, -1, -1,
                "access key " + letter + " reached " + a + ", now " + b, letter, a, b});
    }

    // The attributes after the form block, by name.
    for (const RawProperty& attribute : after.attributes) {
        auto was = std::find_if(before.attributes.begin(), before.attributes.end(),
            [&](const RawProperty& a) { return ::forms::NamesEqual(a.name, attribute.name); });
        // Attribute names are matched without regard to letter case, and values are compared with
        // no tolerance; new or changed attributes are reported first, then removed ones.
        if (was == before.attributes.end() || !SameValue(was->value, attribute.value, 0))
            changes.push_back({Change::Kind::Property, formName, 0, 0,
                "Attribute " + attribute.name + " "
                    + (was == before.attributes.end() ? std::string("(none)") : was->value) + " -> " + attribute.value,
                "Attribute " + attribute.name, was == before.attributes.end() ? std::string() : was->value,
                attribute.value});
    }
    for (const RawProperty& attribute : before.attributes) {
        if (std::none_of(after.attributes.begin(), after.attributes.end(),
                [&](const RawProperty& a) { return ::forms::NamesEqual(a.name, attribute.name); }))
            changes.push_back({Change::Kind::Property, formName, 0, 0,
                "Attribute " + attribute.name + " (removed, was " + attribute.value + ")",
                "Attribute " + attribute.name, attribute.value, {}});
    }

    // The tab sequence, as one edit.
    std::vector<std::string> oldSequence, newSequence, oldNames, newNames;
    for (int position : before.tabSequence) {
        oldSequence.push_back(Key(before.controls[static_cast<size_t>(position)]));
        oldNames.push_back(before.controls[static_cast<size_t>(position)].DisplayName());
    }
    for (int position : after.tabSequence) {
        newSequence.push_back(Key(after.controls[static_cast<size_t>(position)]));
        newNames.push_back(after.controls[static_cast<size_t>(position)].DisplayName());
    }
    // The sequences are compared by key, so a rename that only changes letter case leaves them
    // equal.
    if (oldSequence != newSequence)
        changes.push_back({Change::Kind::TabSequence, formName, -1, -1,
            "tab sequence: " + SequenceEdit(oldSequence, newSequence, oldNames, newNames), {}, Join(oldNames),
            Join(newNames)});

    // Code that differs only in line ends is equal; the hunks are decoded with the new side's code
    // page unless it is empty.
    if (CodeLines(before.code) != CodeLines(after.code))
        changes.push_back({Change::Kind::Code, formName, -1, -1, CodeDiff(before.code, after.code, after.codePage.empty() ? before.codePage : after.codePage), {}, {}, {}});
    return changes;
}

const char* KindName(Change::Kind kind)
{
    switch (kind) {
    case Change::Kind::Added: return "added";
    case Change::Kind::Removed: return "removed";
    case Change::Kind::Moved: return "moved";
    case Change::Kind::Resized: return "resized";
    case Change::Kind::Reparented: return "re-parented";
    case Change::Kind::Recaptioned: return "re-captioned";
    case Change::Kind::Property: return "property";
    case Change::Kind::AccessKey: return "access-key";
    case Change::Kind::TabSequence: return "tab-sequence";
    case Change::Kind::Code: return "code";
    }
    // Reached only for a value outside the listed kinds.
    return "?";
}

std::string DiffText(const std::vector<Change>& changes)
{
    std::string out;
    // One line per change, except a code change, whose detail carries its hunks on further lines.
    for (const Change& change : changes)
        out += change.control + ": " + change.detail + "\n";
    return out;
}

std::string DiffJson(const std::string& oldName, const std::string& newName, const std::vector<Change>& changes)
{
    auto text = [](const std::string& s) {
        // Text that is not valid UTF-8 is read as code page 1252 before it is escaped, so the
        // document stays valid JSON.
        return JsonString(IsUtf8Text(s) ? s : DecodeToUtf8(s, "1252"));
    };
    std::string out = "{\"old\": " + text(oldName) + ", \"new\": " + text(newName) + ", \"changes\": [";
    for (size_t i = 0; i < changes.size(); ++i) {
        const Change& c = changes[i];
        out += i ? ",\n  " : "\n  ";
        out += "{\"kind\": \"" + std::string(KindName(c.kind)) + "\", \"control\": " + text(c.control)
            + ", \"detail\": " + text(c.detail);
        // "property" appears only when a change has one; "old" and "new" are always written, even
        // when empty.
        if (!c.property.empty())
            out += ", \"property\": " + text(c.property);
        out += ", \"old\": " + text(c.oldValue) + ", \"new\": " + text(c.newValue) + "}";
    }
    return out + "]}\n";
}

} // namespace apps::forms
