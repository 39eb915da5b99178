// The text side of Run Programs: the launcher's list file TWKPROG.TDF, the kind of a dropped file
// and the text of a launch error.
#pragma once

#include "platform/vb/Variant.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fs {
class FileSystem;
}

namespace server::utilities {

inline constexpr std::string_view RunProgramsFileName = "TWKPROG.TDF";

// The three kinds of entry, which are also the numbers of their tabs and lists.
enum class RunKind : int16_t { Program = 0, HelpFile = 1, Document = 2 };
inline constexpr int RunKindCount = 3;

struct RunEntry {
    std::string path;
    std::string description;
    // Taken out with Remove, and left out when the lists are written. An entry read with an
    // empty or blank description is not removed: it shows in no list, and the file keeps it.
    bool removed = false;
};

// One list per kind, in entry order (the order of the file); the list boxes sort for showing.
struct RunLists {
    std::array<std::vector<RunEntry>, RunKindCount> lists;
    std::vector<RunEntry>& Of(RunKind kind) { return lists[static_cast<size_t>(kind)]; }
    const std::vector<RunEntry>& Of(RunKind kind) const { return lists[static_cast<size_t>(kind)]; }
};

// Reads the file's lines (ending in CR LF, CR or LF): the path before the first "|", the
// description up to the second "|", and the kind as the number that begins the rest. A line with
// fewer than two "|" or with a kind other than 0, 1 or 2 is skipped; the lists have no limit.
RunLists ParseRunPrograms(std::string_view fileText);
// The file's bytes: all programs, then all help files, then all documents, each in entry order,
// one "path|description|kind" line ending in CR LF each, removed entries left out.
std::string FormatRunPrograms(const RunLists& lists);
// Replaces the file at `path` with the lists at once; on failure the old file stays as it was.
vb::Expected<void> WriteRunPrograms(fs::FileSystem& files, std::string_view path, const RunLists& lists);

// The kind of a dropped file, judged from its upper-case name with the extensions looked for
// anywhere in it: ".TXT", ".WRI" or ".DOC" make a document, else ".HLP" a help file, else ".EXE",
// ".PIF", ".LNK" or ".BAT" a program; anything else is a document.
RunKind DroppedFileKind(std::string_view name);

// The description of a shell-open result code; empty for a code without one.
std::string_view RunErrorDescription(int32_t code);
// The whole text of the launch error box for the code.
std::string RunErrorText(int32_t code);

} // namespace server::utilities
