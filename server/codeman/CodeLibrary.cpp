// Reading and rewriting the user code library.
#include "server/codeman/CodeLibrary.h"

#include "platform/fs/FileSystem.h"
#include "platform/vb/Strings.h"
#include "server/core/Helpers.h"

#include <algorithm>
#include <limits>

namespace server::codeman {

namespace {

constexpr std::string_view CodeMarker = "[Code]";
constexpr std::string_view StopMarker = "[Stop]";
constexpr std::string_view DeclaresStart = "'Declares for ";
constexpr std::string_view DeclaresEnd = "'End of Declares";
constexpr int32_t FileAccessError = 75;

// The lines of a text: each ends at CR LF, a lone CR or a lone LF, as the file reader reads them.
std::vector<std::string> TextLines(std::string_view text)
{
    // Each line is copied, so the result outlives the text it was read from.
    std::vector<std::string> lines;
    for (std::string_view line : server::TextLines(text))
        lines.emplace_back(line);
    return lines;
}

// A header: "[" digits "]" and nothing else.
bool IsHeaderShaped(std::string_view line)
{
    // At least one digit is needed: "[]" fails, "[12]" passes, and "[1a]" and "[-1]" fail.
    return line.size() >= 3 && line.front() == '[' && line.back() == ']'
        && std::all_of(line.begin() + 1, line.end() - 1, [](char c) { return c >= '0' && c <= '9'; });
}

std::string Header(int number) { return "[" + std::to_string(number) + "]"; }

// The text with its lines ended by CR LF and without the CR and LF at its end.
std::string Normalised(std::string_view text)
{
    // E.g. "a\nb\r\n\r\n" gives "a\r\nb": every line end becomes CR LF, and all trailing line
    // ends, blank lines included, are dropped.
    std::string joined;
    for (const std::string& line : TextLines(text))
        joined.append(line).append("\r\n");
    while (!joined.empty() && (joined.back() == '\r' || joined.back() == '\n'))
        joined.pop_back();
    return joined;
}

bool EndsInLineEnd(std::string_view bytes) { return !bytes.empty() && (bytes.back() == '\r' || bytes.back() == '\n'); }

} // namespace

// ---- Routines ----

std::optional<std::string> MarkerLine(const Routine& routine)
{
    const std::string_view fields[] = {routine.title, routine.description, routine.declarations, routine.code};
    for (size_t field = 0; field < std::size(fields); ++field) {
        for (const std::string& line : TextLines(fields[field])) {
            // A "[Stop]" or header-shaped line in any field would end or split the record when
            // parsed. "[Code]" is refused only in the description, where ReadRecord takes the
            // first one as the start of the code.
            if (line == StopMarker || IsHeaderShaped(line) || (field == 1 && line == CodeMarker))
                return line;
        }
    }
    return std::nullopt;
}

std::string MarkerMessage(std::string_view line)
{
    return "The line \"" + std::string(line)
        + "\" cannot be stored in a routine: the library uses it as a marker. Please change that line.";
}

std::string RecordText(int16_t number, const Routine& routine)
{
    std::string title = vb::Trim(routine.title);
    std::string declarations = Normalised(vb::Trim(routine.declarations));
    // E.g. record 2 titled "T", with description "d", declarations "Dim x" and code "c", gives
    // "[2]\r\nT\r\nd\r\n[Code]\r\n'Declares for T\r\nDim x\r\n'End of
    // Declares\r\nc\r\n[Stop]\r\n".
    std::string text = Header(number) + "\r\n" + title + "\r\n" + Normalised(vb::Trim(routine.description)) + "\r\n"
        + std::string(CodeMarker) + "\r\n";
    // The declarations block is written only when there are declarations; it opens with the
    // trimmed title and closes with the line SplitForEdit looks for.
    if (!declarations.empty())
        text += std::string(DeclaresStart) + title + "\r\n" + declarations + "\r\n" + std::string(DeclaresEnd) + "\r\n";
    text += Normalised(vb::Trim(routine.code)) + "\r\n" + std::string(StopMarker) + "\r\n";
    return text;
}

EditTexts SplitForEdit(std::string_view code)
{
    // The opening is matched with case, the closing line without. E.g. "'Declares for T\r\nDim
    // x\r\n'End of Declares\r\nc" splits into "Dim x\r\n" and "c".
    if (code.starts_with("'Declares for")) {
        size_t first = code.find("\r\n");
        if (first != std::string_view::npos) {
            size_t start = first + 2;
            // The closing line, found without regard to case.
            std::string upperEnd = vb::UCase(DeclaresEnd);
            size_t at = start;
            while (at < code.size()) {
                size_t end = code.find("\r\n", at);
                std::string_view line = code.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
                if (vb::UCase(line) == upperEnd) {
                    size_t after = end == std::string_view::npos ? code.size() : end + 2;
                    return {std::string(code.substr(start, at - start)), std::string(code.substr(after))};
                }
                if (end == std::string_view::npos)
                    break;
                at = end + 2;
            }
        }
    }
    // Without both lines, the whole text counts as code.
    return {std::string(), std::string(code)};
}

// ---- The library file ----

CodeLibrary::CodeLibrary(fs::FileSystem& files, std::string programDir)
    : m_files(files)
    , m_dir(std::move(programDir))
{
}

CodeLibrary::Parsed CodeLibrary::Parse(std::string bytes)
{
    Parsed parsed;
    parsed.bytes = std::move(bytes);
    std::string_view text = parsed.bytes;
    std::vector<size_t> starts; // byte offset of each line
    size_t start = 0;
    // Lines end at CR LF, a lone CR or a lone LF; a text ending in a line end yields no empty last
    // line.
    while (start < text.size()) {
        starts.push_back(start);
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            parsed.lines.emplace_back(text.substr(start));
            start = text.size();
            break;
        }
        parsed.lines.emplace_back(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    // A line past the last one has the text's end as its offset, so the final record ends at the
    // file's size.
    auto offset = [&](size_t line) { return line < starts.size() ? starts[line] : text.size(); };
    const size_t count = parsed.lines.size();
    size_t i = 0;
    // Lines before the first header belong to no record; Rewrite copies them as they are.
    while (i < count && !IsHeaderShaped(parsed.lines[i]))
        ++i;
    // At most 32767 records are read, so every position fits the int16_t numbers used for entries.
    while (i < count && parsed.records.size() < static_cast<size_t>(std::numeric_limits<int16_t>::max())) {
        Record record;
        record.headerLine = i;
        record.start = offset(i);
        record.afterHeader = offset(i + 1);
        const std::string& header = parsed.lines[i];
        // A header of more than five digits is numbered 0 instead of converted, so std::stoi
        // cannot overflow: "[99999]" reads 99999 and "[123456]" reads 0.
        record.number = header.size() > 7 ? 0 : std::stoi(header.substr(1, header.size() - 2));
        size_t j = i + 1;
        // The title is the line after the header, whatever it looks like.
        if (j < count)
            ++j;
        for (; j < count; ++j) {
            const std::string& line = parsed.lines[j];
            // "[Stop]" closes the record and stopEnd marks the byte after that line. A header met
            // first leaves the record unclosed, and stopEnd is then set to its end.
            if (line == StopMarker) {
                record.closed = true;
                record.stopEnd = offset(j + 1);
                ++j;
                break;
            }
            if (IsHeaderShaped(line))
                break;
            if (line == CodeMarker)
                record.hasCode = true;
        }
        // Lines after "[Stop]" up to the next header stay with the record.
        while (j < count && !IsHeaderShaped(parsed.lines[j]))
            ++j;
        record.end = offset(j);
        if (!record.closed)
            record.stopEnd = record.end;
        // lineCount runs from the header to the next header, trailing lines included.
        record.lineCount = j - i;
        parsed.records.push_back(record);
        i = j;
    }
    if (i < count) // more records than a library lists: carried over as they are
        parsed.rest = offset(i);
    else
        parsed.rest = text.size();
    return parsed;
}

vb::Expected<CodeLibrary::Parsed> CodeLibrary::ReadParsed() const
{
    // A missing file reads as an empty library, not as an error.
    if (!m_files.FileExists(Path()))
        return Parse({});
    vb::Expected<std::string> bytes = m_files.ReadAllBytes(Path());
    if (!bytes)
        return std::unexpected(bytes.error());
    return Parse(std::move(*bytes));
}

bool CodeLibrary::Load()
{
    m_entries.clear();
    m_notice.reset();
    vb::Expected<Parsed> parsed = ReadParsed();
    if (!parsed)
        return false;
    std::optional<std::string> outOfOrder;
    std::optional<std::string> cut;
    // Entries are numbered by position from 1, whatever their headers say; a record holding only
    // its header gets an empty title.
    for (size_t k = 0; k < parsed->records.size(); ++k) {
        const Record& record = parsed->records[k];
        std::string title = record.lineCount > 1 ? parsed->lines[record.headerLine + 1] : "";
        m_entries.push_back({title, static_cast<int16_t>(k + 1)});
        // Only the first misnumbered record and the first unclosed one are described, with line
        // numbers counted from 1.
        if (!outOfOrder && record.number != static_cast<int>(k + 1))
            outOfOrder = "line " + std::to_string(record.headerLine + 1) + " holds the record " + parsed->lines[record.headerLine]
                + " where " + Header(static_cast<int>(k + 1)) + " was due";
        if (!cut && !record.closed)
            cut = "line " + std::to_string(record.headerLine + 1) + ": the record " + parsed->lines[record.headerLine] + " \"" + title
                + "\" ends without its [Stop] line, as a write cut short leaves it; it is kept as a routine of its own";
    }
    if (!outOfOrder && !cut)
        return true;
    std::string what = Path();
    if (cut)
        what += ", " + *cut;
    if (outOfOrder)
        what += std::string(cut ? ". " : ": ") + "The records are not numbered 1, 2, 3, ... in order (" + *outOfOrder + ")";
    std::string total = std::to_string(m_entries.size());
    // The repair rewrites every record, which renumbers them in file order and closes each one
    // lacking "[Stop]".
    if (auto rewritten = Rewrite(-1, nullptr); rewritten)
        m_notice = what + ". The library has been rewritten with all its " + total + " routines"
            + (outOfOrder ? ", numbered 1 to " + total + " in file order" : "") + "; the file as it was is kept as " + std::string(LibraryBackup) + ".";
    else
        m_notice = what + ". The library could not be rewritten (" + rewritten.error().description
            + "); it is left as it was, and the next change writes every routine again in order.";
    // Returns true even when the repair fails, since the entries were read.
    return true;
}

vb::Expected<ShownRecord> CodeLibrary::ReadRecord(int16_t number) const
{
    vb::Expected<Parsed> parsed = ReadParsed();
    if (!parsed)
        return std::unexpected(parsed.error());
    vb::Error pastEnd = fs::FileError(62, Path());
    // The number is a position from 1; anything outside 1 to the record count fails.
    if (number < 1 || static_cast<size_t>(number) > parsed->records.size())
        return std::unexpected(pastEnd);
    const Record& record = parsed->records[static_cast<size_t>(number) - 1];
    size_t at = record.headerLine + 2; // after the title
    size_t end = record.headerLine + record.lineCount;
    ShownRecord shown;
    // The description is the lines between the title and the first "[Code]", joined by CR LF, with
    // trailing line ends trimmed.
    for (; at < end && parsed->lines[at] != CodeMarker; ++at)
        shown.description += parsed->lines[at] + "\r\n";
    while (!shown.description.empty() && (shown.description.back() == '\r' || shown.description.back() == '\n'))
        shown.description.pop_back();
    if (at >= end) // no code at all (a record cut short): what it holds is its description
        return shown;
    // Each code line keeps a CR LF, up to "[Stop]" or, in an unclosed record, up to the record's
    // end.
    for (++at; at < end && parsed->lines[at] != StopMarker; ++at)
        shown.code += parsed->lines[at] + "\r\n";
    return shown;
}

vb::Error CodeLibrary::WriteError() const { return vb::Error {FileAccessError, "File error attempting to write TWKCODE.TDF.", Path()}; }

vb::Expected<void> CodeLibrary::WriteTemp(std::string_view bytes)
{
    // A leftover temp file is removed first, and a failed write removes whatever it left.
    if (m_files.FileExists(TempPath()))
        (void)m_files.Kill(TempPath());
    if (auto written = m_files.WriteAllBytes(TempPath(), bytes); !written) {
        if (m_files.FileExists(TempPath()))
            (void)m_files.Kill(TempPath());
        return std::unexpected(written.error());
    }
    return {};
}

vb::Expected<void> CodeLibrary::CleanUpFiles()
{
    // pendingEvents, when set, is called before each step of the rotation.
    auto events = [this] {
        if (pendingEvents)
            pendingEvents();
    };
    auto fail = [this](vb::Error error) -> vb::Expected<void> {
        if (m_files.FileExists(TempPath()))
            (void)m_files.Kill(TempPath());
        return std::unexpected(std::move(error));
    };
    events();
    // A library that does not exist yet leaves no backup.
    bool hadLibrary = m_files.FileExists(Path());
    // The old backup is removed, the library is renamed to the backup, then the temp file is
    // renamed to the library. If that last rename fails, the backup is renamed back, and every
    // failure deletes the temp file.
    if (hadLibrary) {
        if (m_files.FileExists(BackupPath()))
            if (auto killed = m_files.Kill(BackupPath()); !killed)
                return fail(killed.error());
        events();
        if (auto renamed = m_files.Name(Path(), BackupPath()); !renamed)
            return fail(renamed.error());
    }
    events();
    if (auto renamed = m_files.Name(TempPath(), Path()); !renamed) {
        if (hadLibrary)
            (void)m_files.Name(BackupPath(), Path());
        return fail(renamed.error());
    }
    return {};
}

vb::Expected<void> CodeLibrary::Rewrite(int skip, const Routine* append, int replace, std::string_view replaceBody)
{
    vb::Expected<Parsed> parsed = ReadParsed();
    if (!parsed)
        return std::unexpected(WriteError());
    const std::string& bytes = parsed->bytes;
    const std::vector<Record>& records = parsed->records;
    // An index past the last record fails before anything is written.
    if ((skip >= 0 && static_cast<size_t>(skip) >= records.size()) || (replace >= 0 && static_cast<size_t>(replace) >= records.size()))
        return std::unexpected(WriteError());
    // The bytes before the first record, or the whole file when it holds no record, are copied as
    // they are.
    std::string out = bytes.substr(0, records.empty() ? bytes.size() : records.front().start);
    int number = 0;
    for (size_t k = 0; k < records.size(); ++k) {
        const Record& record = records[k];
        if (static_cast<int>(k) == skip)
            continue;
        ++number;
        if (static_cast<int>(k) == replace) {
            // The new body, then what followed the old record's "[Stop]".
            out += Header(number) + "\r\n" + std::string(replaceBody) + bytes.substr(record.stopEnd, record.end - record.stopEnd);
            continue;
        }
        // Records are renumbered in order: with headers [1], [3] and [4] and skip 0, [3] is
        // written as [1] and [4] as [2]. A record whose header already has its number is copied
        // byte for byte.
        if (record.number == number)
            out += bytes.substr(record.start, record.end - record.start);
        else
            out += Header(number) + "\r\n" + bytes.substr(record.afterHeader, record.end - record.afterHeader);
        // An unclosed record is completed with "[Code]", if it had none, and "[Stop]", after a
        // line end when one is needed.
        if (!record.closed) {
            if (!EndsInLineEnd(out))
                out += "\r\n";
            if (!record.hasCode)
                out += std::string(CodeMarker) + "\r\n";
            out += std::string(StopMarker) + "\r\n";
        }
    }
    // Records beyond the parse limit follow unchanged.
    out += bytes.substr(parsed->rest);
    if (append) {
        if (!out.empty() && !EndsInLineEnd(out))
            out += "\r\n";
        // The appended routine is numbered one past the last record kept.
        out += RecordText(static_cast<int16_t>(number + 1), *append);
    }
    // The text is written to the temp file and only then rotated in, so the library is replaced
    // only after a complete write.
    if (auto written = WriteTemp(out); !written)
        return std::unexpected(WriteError());
    if (auto rotated = CleanUpFiles(); !rotated)
        return std::unexpected(WriteError());
    return {};
}

vb::Expected<void> CodeLibrary::Add(const Routine& routine) { return Rewrite(-1, &routine); }

// The number is a position from 1, turned into the 0-based index to skip.
vb::Expected<void> CodeLibrary::Delete(int16_t number) { return Rewrite(number - 1, nullptr); }

// Drops the record and appends the routine after all the rest, so the replaced routine becomes the
// library's last record.
vb::Expected<void> CodeLibrary::Replace(int16_t number, const Routine& routine) { return Rewrite(number - 1, &routine); }

vb::Expected<void> CodeLibrary::Save(int16_t number, std::string_view title, std::string_view description, std::string_view code)
{
    // Unlike Replace, Save keeps the record in its place. No declarations are passed, so any
    // declarations block the code holds is stored as code lines.
    std::string record = RecordText(number, Routine {std::string(title), std::string(description), {}, std::string(code)});
    // The record without its header, which the rewrite writes itself.
    return Rewrite(-1, nullptr, number - 1, std::string_view(record).substr(record.find("\r\n") + 2));
}

} // namespace server::codeman
