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
    std::vector<std::string> lines;
    for (std::string_view line : server::TextLines(text))
        lines.emplace_back(line);
    return lines;
}

// A header: "[" digits "]" and nothing else.
bool IsHeaderShaped(std::string_view line)
{
    return line.size() >= 3 && line.front() == '[' && line.back() == ']'
        && std::all_of(line.begin() + 1, line.end() - 1, [](char c) { return c >= '0' && c <= '9'; });
}

std::string Header(int number) { return "[" + std::to_string(number) + "]"; }

// The text with its lines ended by CR LF and without the CR and LF at its end.
std::string Normalised(std::string_view text)
{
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
    std::string text = Header(number) + "\r\n" + title + "\r\n" + Normalised(vb::Trim(routine.description)) + "\r\n"
        + std::string(CodeMarker) + "\r\n";
    if (!declarations.empty())
        text += std::string(DeclaresStart) + title + "\r\n" + declarations + "\r\n" + std::string(DeclaresEnd) + "\r\n";
    text += Normalised(vb::Trim(routine.code)) + "\r\n" + std::string(StopMarker) + "\r\n";
    return text;
}

EditTexts SplitForEdit(std::string_view code)
{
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
    return {std::string(), std::string(code)};
}

// ---- The library file ----

CodeLibrary::CodeLibrary(fs::FileSystem& files, std::string programDir)
    : m_files(files)
    , m_dir(std::move(programDir))
{
}

vb::Expected<std::vector<CodeLibrary::Line>> CodeLibrary::ReadLines(std::string* bytesOut) const
{
    std::vector<Line> lines;
    if (!m_files.FileExists(Path())) {
        if (bytesOut)
            bytesOut->clear();
        return lines;
    }
    vb::Expected<std::string> bytes = m_files.ReadAllBytes(Path());
    if (!bytes)
        return std::unexpected(bytes.error());
    std::string_view text = *bytes;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back({std::string(text.substr(start)), start});
            break;
        }
        lines.push_back({std::string(text.substr(start, end - start)), start});
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    if (bytesOut)
        *bytesOut = std::move(*bytes);
    return lines;
}

bool CodeLibrary::Load()
{
    m_entries.clear();
    m_notice.reset();
    vb::Expected<std::vector<Line>> lines = ReadLines();
    if (!lines)
        return false;
    size_t cursor = 0;
    for (int number = 1; number <= std::numeric_limits<int16_t>::max(); ++number) {
        std::string header = Header(number);
        auto found = std::find_if(lines->begin() + static_cast<std::ptrdiff_t>(cursor), lines->end(),
            [&](const Line& line) { return line.text == header; });
        // A header on the last line has no title after it.
        if (found == lines->end() || found + 1 == lines->end())
            break;
        m_entries.push_back({(found + 1)->text, static_cast<int16_t>(number)});
        cursor = static_cast<size_t>(found - lines->begin()) + 2;
    }
    for (size_t i = cursor; i < lines->size(); ++i) {
        if (IsHeaderShaped((*lines)[i].text)) {
            m_notice = Path() + ", line " + std::to_string(i + 1) + ": the routines from the record " + (*lines)[i].text
                + " on are not listed, since the record " + Header(RecordCount() + 1) + " is missing.";
            break;
        }
    }
    return true;
}

vb::Expected<ShownRecord> CodeLibrary::ReadRecord(int16_t number) const
{
    vb::Expected<std::vector<Line>> lines = ReadLines();
    if (!lines)
        return std::unexpected(lines.error());
    vb::Error pastEnd = fs::FileError(62, Path());
    std::string header = Header(number);
    auto at = std::find_if(lines->begin(), lines->end(), [&](const Line& line) { return line.text == header; });
    if (at == lines->end() || ++at == lines->end())
        return std::unexpected(pastEnd);
    ++at; // the title
    ShownRecord shown;
    for (;; ++at) {
        if (at == lines->end())
            return std::unexpected(pastEnd);
        if (at->text == CodeMarker)
            break;
        shown.description += at->text + "\r\n";
    }
    while (!shown.description.empty() && (shown.description.back() == '\r' || shown.description.back() == '\n'))
        shown.description.pop_back();
    for (++at;; ++at) {
        if (at == lines->end())
            return std::unexpected(pastEnd);
        if (at->text == StopMarker)
            break;
        shown.code += at->text + "\r\n";
    }
    return shown;
}

bool CodeLibrary::CopyOldRec(std::string* out, size_t& cursor) const
{
    std::string header = Header(recordCounter);
    size_t at = cursor;
    while (at < m_lines.size() && m_lines[at].text != header)
        ++at;
    if (at == m_lines.size())
        return false;
    for (++at; at < m_lines.size() && m_lines[at].text != StopMarker; ++at)
        if (out)
            out->append(m_lines[at].text).append("\r\n");
    if (out)
        out->append(StopMarker).append("\r\n");
    cursor = std::min(at + 1, m_lines.size());
    return true;
}

vb::Error CodeLibrary::WriteError() const { return vb::Error {FileAccessError, "File error attempting to write TWKCODE.TDF.", Path()}; }

vb::Expected<void> CodeLibrary::WriteTemp(std::string_view bytes)
{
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

vb::Expected<void> CodeLibrary::Rewrite(int16_t skip, std::string_view tail, int16_t replaceNumber, std::string_view replaceBody)
{
    std::string bytes;
    vb::Expected<std::vector<Line>> lines = ReadLines(&bytes);
    if (!lines)
        return std::unexpected(WriteError());
    m_lines = std::move(*lines);
    std::string out;
    size_t cursor = 0;
    int number = 0;
    bool ok = true;
    for (recordCounter = 1; ok && recordCounter <= RecordCount(); ++recordCounter) {
        if (recordCounter == skip) {
            ok = CopyOldRec(nullptr, cursor);
            continue;
        }
        out += Header(++number) + "\r\n";
        if (recordCounter == replaceNumber) {
            ok = CopyOldRec(nullptr, cursor);
            out += replaceBody;
        } else {
            ok = CopyOldRec(&out, cursor);
        }
    }
    if (ok && cursor < m_lines.size())
        out += bytes.substr(m_lines[cursor].start); // records not listed, carried over unchanged
    m_lines.clear();
    if (!ok)
        return std::unexpected(WriteError());
    if (!tail.empty() && !out.empty() && !EndsInLineEnd(out))
        out += "\r\n";
    out += tail;
    if (auto written = WriteTemp(out); !written)
        return std::unexpected(WriteError());
    if (auto rotated = CleanUpFiles(); !rotated)
        return std::unexpected(WriteError());
    return {};
}

vb::Expected<void> CodeLibrary::Add(const Routine& routine)
{
    std::string bytes;
    if (m_files.FileExists(Path())) {
        vb::Expected<std::string> read = m_files.ReadAllBytes(Path());
        if (!read)
            return std::unexpected(WriteError());
        bytes = std::move(*read);
    }
    if (!bytes.empty() && !EndsInLineEnd(bytes))
        bytes += "\r\n";
    bytes += RecordText(static_cast<int16_t>(RecordCount() + 1), routine);
    if (auto written = WriteTemp(bytes); !written)
        return std::unexpected(WriteError());
    if (auto rotated = CleanUpFiles(); !rotated)
        return std::unexpected(WriteError());
    return {};
}

vb::Expected<void> CodeLibrary::Delete(int16_t number) { return Rewrite(number, {}); }

vb::Expected<void> CodeLibrary::Replace(int16_t number, const Routine& routine)
{
    return Rewrite(number, RecordText(RecordCount(), routine));
}

vb::Expected<void> CodeLibrary::Save(int16_t number, std::string_view title, std::string_view description, std::string_view code)
{
    std::string record = RecordText(number, Routine {std::string(title), std::string(description), {}, std::string(code)});
    // The record without its header, which the rewrite writes itself.
    return Rewrite(0, {}, number, std::string_view(record).substr(record.find("\r\n") + 2));
}

} // namespace server::codeman
