// The user code library: the routines the programmer keeps in TWKCODE.TDF, read by record number
// and rewritten whole through TWKCODE.TMP, with the previous file kept as TWKCODE.BAK.
//
// One record of the file (lines end in CR LF):
//   [n]                     the header: the record number, records numbered 1, 2, 3, ...
//   title
//   description lines       at least one line, which may be empty
//   [Code]
//   'Declares for title     only with declarations, then the declarations
//   'End of Declares        only with declarations
//   code lines
//   [Stop]
// The format has no escape, so a routine whose lines look like markers is refused before it is
// stored, and the readers take a header only from a line that is exactly "[" n "]".
#pragma once

#include "platform/vb/Variant.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs {
class FileSystem;
}

namespace server::codeman {

inline constexpr std::string_view LibraryFile = "TWKCODE.TDF";
inline constexpr std::string_view LibraryTemp = "TWKCODE.TMP";
inline constexpr std::string_view LibraryBackup = "TWKCODE.BAK";

// What the Add/Edit dialog stores: the texts as the user typed them.
struct Routine {
    std::string title;
    std::string description;
    std::string declarations;
    std::string code;
};

// The line of a routine that the file would take for a marker ("[Stop]", "[12]", a description
// line "[Code]"), if there is one.
std::optional<std::string> MarkerLine(const Routine& routine);
// The refusal that quotes such a line.
std::string MarkerMessage(std::string_view line);

// The record as it is stored under number n: the texts with blanks removed at both ends, the
// trailing CR and LF of description, declarations and code removed, every line ended by CR LF.
std::string RecordText(int16_t number, const Routine& routine);

// The text a record is split into when it is shown.
struct ShownRecord {
    std::string description; // the lines before "[Code]", without the CR and LF at the end
    std::string code;        // the lines before "[Stop]", each followed by CR LF
};

// The declarations and code an edit starts from: the declarations block is split off only when
// the code begins with "'Declares for" and holds the line "'End of Declares".
struct EditTexts {
    std::string declarations; // the lines between the two marker lines, each with its CR LF
    std::string code;
};
EditTexts SplitForEdit(std::string_view code);

class CodeLibrary {
public:
    // programDir ends in "\".
    CodeLibrary(fs::FileSystem& files, std::string programDir);

    void SetProgramDir(std::string programDir) { m_dir = std::move(programDir); }
    std::string Path() const { return m_dir + std::string(LibraryFile); }
    std::string TempPath() const { return m_dir + std::string(LibraryTemp); }
    std::string BackupPath() const { return m_dir + std::string(LibraryBackup); }

    struct Entry {
        std::string title;
        int16_t number = 0;
    };
    // Reads the titles of records 1, 2, ... up to the first number that is missing. A missing
    // file is an empty library. Returns false when the file could not be read.
    bool Load();
    const std::vector<Entry>& Entries() const { return m_entries; }
    int16_t RecordCount() const { return static_cast<int16_t>(m_entries.size()); }
    // When the records are not numbered without gaps: "C:\...\TWKCODE.TDF, line 57: ..." naming
    // the first record that is not listed.
    const std::optional<std::string>& Notice() const { return m_notice; }

    // The description and code of record n; an error when the file or the record cannot be read.
    vb::Expected<ShownRecord> ReadRecord(int16_t number) const;

    // The changes. Each writes the whole new library to TWKCODE.TMP, then replaces TWKCODE.BAK
    // by the old library and TWKCODE.TMP by the new one. Any failure leaves TWKCODE.TDF as it
    // was, removes TWKCODE.TMP and returns the error. The record count is that of the last
    // Load; records after the last one listed are carried over unchanged.
    vb::Expected<void> Add(const Routine& routine);
    // Removes record n; the records after it move down by one.
    vb::Expected<void> Delete(int16_t number);
    // Removes record n as Delete does and appends the routine with the highest number.
    vb::Expected<void> Replace(int16_t number, const Routine& routine);
    // Writes record n in place with a new title, description and code.
    vb::Expected<void> Save(int16_t number, std::string_view title, std::string_view description, std::string_view code);

    // Copies the body of record `recordCounter` (the lines after its header up to "[Stop]") from
    // the lines at `cursor` on to `out` with "[Stop]"; false when its header is not found.
    bool CopyOldRec(std::string* out, size_t& cursor) const;
    // Rotates TWKCODE.TMP, TWKCODE.TDF and TWKCODE.BAK.
    vb::Expected<void> CleanUpFiles();

    int16_t recordCounter = 0;
    // Runs between the steps of the rotation, as pending events run there.
    std::function<void()> pendingEvents;

private:
    struct Line {
        std::string text;
        size_t start = 0; // byte offset in the file
    };
    vb::Expected<std::vector<Line>> ReadLines(std::string* bytes = nullptr) const;
    // Rewrites the listed records without record `skip` (0 none), renumbered, then the rest of
    // the file, then `tail`; for `replaceNumber` writes `replaceBody` in place of the old body.
    vb::Expected<void> Rewrite(int16_t skip, std::string_view tail, int16_t replaceNumber = 0, std::string_view replaceBody = {});
    vb::Expected<void> WriteTemp(std::string_view bytes);
    vb::Error WriteError() const;

    fs::FileSystem& m_files;
    std::string m_dir;
    std::vector<Entry> m_entries;
    std::optional<std::string> m_notice;
    mutable std::vector<Line> m_lines; // the lines the rewrite loop reads
};

} // namespace server::codeman
