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
    // Reads the titles of the records in file order. A missing file is an empty library.
    // Returns false when the file could not be read. A library whose records are not numbered
    // 1, 2, ... in order, or whose record lacks its "[Stop]" line (a write cut short), is
    // rewritten once, every record kept, renumbered in file order and closed, and Notice() says
    // so, naming the file and line.
    bool Load();
    const std::vector<Entry>& Entries() const { return m_entries; }
    int16_t RecordCount() const { return static_cast<int16_t>(m_entries.size()); }
    // What the last Load found and did, when the file was not in order.
    const std::optional<std::string>& Notice() const { return m_notice; }

    // The description and code of record n (the n-th of the file); an error when the file or
    // the record cannot be read.
    vb::Expected<ShownRecord> ReadRecord(int16_t number) const;

    // The changes. Each writes the whole new library to TWKCODE.TMP, then replaces TWKCODE.BAK
    // by the old library and TWKCODE.TMP by the new one. Any failure leaves TWKCODE.TDF as it
    // was, removes TWKCODE.TMP and returns the error. Every record of the file is written again,
    // numbered in file order, whatever the last Load listed; bytes outside the records stay.
    // Appends the routine numbered after the last record.
    vb::Expected<void> Add(const Routine& routine);
    // Removes record n; the records after it move down by one.
    vb::Expected<void> Delete(int16_t number);
    // Removes record n as Delete does and appends the routine with the highest number.
    vb::Expected<void> Replace(int16_t number, const Routine& routine);
    // Writes record n in place with a new title, description and code.
    vb::Expected<void> Save(int16_t number, std::string_view title, std::string_view description, std::string_view code);

    // Rotates TWKCODE.TMP, TWKCODE.TDF and TWKCODE.BAK.
    vb::Expected<void> CleanUpFiles();

    // Runs between the steps of the rotation, as pending events run there.
    std::function<void()> pendingEvents;

    // One record of the file, by line index (0-based) and byte offset.
    struct Record {
        int number = 0;         // the number its header gives
        size_t headerLine = 0;  // the line "[n]"
        size_t start = 0;       // byte offset of the header line
        size_t afterHeader = 0; // byte offset of the line after it
        size_t stopEnd = 0;     // byte offset after its "[Stop]" line (end when it has none)
        size_t end = 0;         // byte offset where the next record starts (or the file ends)
        size_t lineCount = 0;   // lines from the header up to the next record
        bool closed = false;    // ends with a "[Stop]" line
        bool hasCode = false;   // has its "[Code]" line
    };
    struct Parsed {
        std::string bytes;
        std::vector<std::string> lines;
        std::vector<Record> records;
        size_t rest = 0; // byte offset of what follows the last record a library can number
    };
    // Splits the bytes of a library into its records: a record starts at a line that is exactly
    // "[" digits "]" and ends at its "[Stop]" line, or, when cut short, where the next header or
    // the file begins.
    static Parsed Parse(std::string bytes);

private:
    vb::Expected<Parsed> ReadParsed() const;
    // Writes every record except the skip-th (0-based; -1 none), numbered in file order, the
    // replace-th with `replaceBody` in place of its body, closing a record cut short, then
    // `append` numbered after the last.
    vb::Expected<void> Rewrite(int skip, const Routine* append, int replace = -1, std::string_view replaceBody = {});
    vb::Expected<void> WriteTemp(std::string_view bytes);
    vb::Error WriteError() const;

    fs::FileSystem& m_files;
    std::string m_dir;
    std::vector<Entry> m_entries;
    std::optional<std::string> m_notice;
};

} // namespace server::codeman
