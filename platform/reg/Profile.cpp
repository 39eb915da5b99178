// Reading and rewriting profile files line by line, keeping what the calls do not touch.
#include "platform/reg/Profile.h"

#include <algorithm>
#include <system_error>

namespace reg {

namespace {

// Only a–z are folded, so names differing in the case of other letters never match.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// One matching pair of single or double quotes around at least two characters; a value opening
// with one kind and closing with the other is not quoted.
bool IsQuoted(std::string_view s) { return s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front(); }

// Called only on Entry lines, which hold an '='. Takes the text after the first '=', trims it and
// strips one pair of quotes, so `k = " a "` gives " a " with its blanks.
std::string ValueOf(std::string_view lineText)
{
    std::string_view value = Trim(lineText.substr(lineText.find('=') + 1));
    if (IsQuoted(value))
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

// Quotes a value that ValueOf would otherwise alter: leading or trailing blanks would be trimmed,
// and an already quoted `'x'` would lose its quotes, so it is written as `"'x'"`.
std::string EncodeValue(std::string_view value)
{
    bool needsQuotes = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || IsQuoted(value));
    return needsQuotes ? "\"" + std::string(value) + "\"" : std::string(value);
}

// Keeps at most bufferSize − 1 characters, one short of the buffer as for a C string and its null:
// "hello" in a buffer of 4 gives "hel". A zero buffer gives nothing.
std::string CutToBuffer(std::string text, size_t bufferSize)
{
    if (bufferSize == 0)
        return {};
    if (text.size() > bufferSize - 1)
        text.resize(bufferSize - 1);
    return text;
}

// A null-separated list is kept whole when it and one more byte fit; otherwise it is cut to
// bufferSize − 2 bytes, so "ab\0cd\0" (6 bytes) in a buffer of 5 becomes "ab\0".
std::string CutListToBuffer(std::string list, size_t bufferSize)
{
    if (list.size() + 1 <= bufferSize)
        return list;
    list.resize(bufferSize >= 2 ? bufferSize - 2 : 0);
    return list;
}

// The line numbers [header, end) of the first section with the name; header is npos when absent.
template<typename Lines>
std::pair<size_t, size_t> FindSection(const Lines& lines, std::string_view section)
{
    using Kind = std::decay_t<decltype(lines[0].kind)>;
    // Names match without case and only the first matching header counts; entries under a later
    // header of the same name are never reached here.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == Kind::Section && EqualNoCase(lines[i].name, section)) {
            size_t end = i + 1;
            // The section runs to the next header, so comments, blank lines and other lines before
            // it belong to it.
            while (end < lines.size() && lines[end].kind != Kind::Section)
                ++end;
            return { i, end };
        }
    }
    return { std::string::npos, lines.size() };
}

} // namespace

Profile::Profile(fs::FileSystem& files, std::string windowsFolder) : m_files(files), m_windowsFolder(std::move(windowsFolder))
{
    while (m_windowsFolder.ends_with('\\'))
        m_windowsFolder.pop_back();
}

std::string Profile::FilePath(std::string_view file) const
{
    // A name holding a backslash, slash or colon is used as the path given; a bare name like
    // "WIN.INI" goes into the Windows folder.
    if (file.find_first_of("\\/:") != std::string_view::npos)
        return std::string(file);
    return m_windowsFolder + "\\" + std::string(file);
}

// The reference points into m_cache or at m_empty and stays valid only until the cache is next
// changed.
const Profile::Document& Profile::Read(std::string_view file) const
{
    auto resolved = m_files.Resolve(FilePath(file));
    std::error_code ec;
    // A missing file reads as an empty document, so getters give their defaults and writers create
    // the file.
    if (!resolved || !resolved->exists || !std::filesystem::is_regular_file(resolved->host, ec))
        return m_empty;
    auto modified = std::filesystem::last_write_time(resolved->host, ec);
    auto size = std::filesystem::file_size(resolved->host, ec);
    std::string key = resolved->host.string();
    // A cached parse is reused only while the host file keeps both its write time and its size.
    if (auto it = m_cache.find(key); it != m_cache.end() && it->second.modified == modified && it->second.size == size)
        return it->second.document;

    auto bytes = m_files.ReadAllBytes(FilePath(file));
    if (!bytes)
        return m_empty;
    Document document;
    std::string_view text = *bytes;
    bool inSection = false;
    while (!text.empty()) {
        size_t end = text.find_first_of("\r\n");
        Line line;
        line.text = std::string(text.substr(0, end));
        if (end == std::string_view::npos) {
            text = {};
        } else {
            // CRLF counts as one break and a lone CR or LF as one each; the last line needs no
            // break.
            bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
            text.remove_prefix(end + (crlf ? 2 : 1));
        }
        std::string_view trimmed = Trim(line.text);
        if (trimmed.starts_with('[')) {
            line.kind = Line::Kind::Section;
            std::string_view inner = trimmed.substr(1);
            line.name = std::string(Trim(inner.substr(0, inner.find(']'))));
            inSection = true;
        } else if (inSection && !trimmed.starts_with(';') && trimmed.find('=') != std::string_view::npos) {
            line.kind = Line::Kind::Entry;
            line.name = std::string(Trim(trimmed.substr(0, trimmed.find('='))));
        }
        document.lines.push_back(std::move(line));
    }
    auto& entry = m_cache[key];
    entry = CacheEntry { modified, size, std::move(document) };
    return entry.document;
}

// Every line is written back with CRLF, so a file with lone LF breaks comes back with CRLF;
// dropping the cache entry makes the next Read parse the file anew.
bool Profile::Save(std::string_view file, const Document& document)
{
    std::string bytes;
    for (const Line& line : document.lines) {
        bytes += line.text;
        bytes += "\r\n";
    }
    auto resolved = m_files.Resolve(FilePath(file));
    if (resolved)
        m_cache.erase(resolved->host.string());
    return m_files.WriteAllBytes(FilePath(file), bytes).has_value();
}

std::string Profile::GetPrivateProfileString(OptionalText section, OptionalText key, std::string_view defaultText, size_t bufferSize, std::string_view file) const
{
    const Document& document = Read(file);
    std::string list;
    // No section: the names of all sections, each once however its case varies and in its first
    // spelling, each followed by a null.
    if (!section) {
        std::vector<std::string> seen;
        for (const Line& line : document.lines) {
            if (line.kind != Line::Kind::Section)
                continue;
            if (std::any_of(seen.begin(), seen.end(), [&](const std::string& name) { return EqualNoCase(name, line.name); }))
                continue;
            seen.push_back(line.name);
            list += line.name;
            list += '\0';
        }
        return CutListToBuffer(std::move(list), bufferSize);
    }
    auto [header, end] = FindSection(document.lines, *section);
    // No key: the names of every entry in the section, duplicates included, each null-terminated;
    // a missing section gives an empty list.
    if (!key) {
        if (header != std::string::npos)
            for (size_t i = header + 1; i < end; ++i)
                if (document.lines[i].kind == Line::Kind::Entry) {
                    list += document.lines[i].name;
                    list += '\0';
                }
        return CutListToBuffer(std::move(list), bufferSize);
    }
    // The key is trimmed and the first matching entry wins.
    if (header != std::string::npos)
        for (size_t i = header + 1; i < end; ++i)
            if (document.lines[i].kind == Line::Kind::Entry && EqualNoCase(document.lines[i].name, Trim(*key)))
                return CutToBuffer(ValueOf(document.lines[i].text), bufferSize);
    // The system drops trailing blanks from the default.
    while (!defaultText.empty() && IsBlank(defaultText.back()))
        defaultText.remove_suffix(1);
    return CutToBuffer(std::string(defaultText), bufferSize);
}

// Parsed by hand after ValueOf: an optional '-', then digits up to the first other character, so
// "42abc" gives 42, "-7" gives −7, and "+7" or "x" give 0.
int32_t Profile::GetPrivateProfileInt(std::string_view section, std::string_view key, int32_t defaultValue, std::string_view file) const
{
    const Document& document = Read(file);
    auto [header, end] = FindSection(document.lines, section);
    if (header == std::string::npos)
        return defaultValue;
    for (size_t i = header + 1; i < end; ++i) {
        if (document.lines[i].kind != Line::Kind::Entry || !EqualNoCase(document.lines[i].name, Trim(key)))
            continue;
        std::string value = ValueOf(document.lines[i].text);
        size_t at = 0;
        bool negative = !value.empty() && value[0] == '-';
        at += negative ? 1 : 0;
        int64_t number = 0;
        // The loop stops once the number reaches INT32_MAX and the clamp pins it there, so a huge
        // value gives INT32_MAX and a huge negative one −INT32_MAX.
        for (; at < value.size() && value[at] >= '0' && value[at] <= '9' && number < INT32_MAX; ++at)
            number = number * 10 + (value[at] - '0');
        number = std::min<int64_t>(number, INT32_MAX);
        return static_cast<int32_t>(negative ? -number : number);
    }
    return defaultValue;
}

std::string Profile::GetPrivateProfileSectionNames(size_t bufferSize, std::string_view file) const
{
    return GetPrivateProfileString(std::nullopt, std::nullopt, {}, bufferSize, file);
}

// Each entry comes back as its trimmed name, '=' and its unquoted value, so "a = 1" reads "a=1",
// in file order.
std::string Profile::GetPrivateProfileSection(std::string_view section, size_t bufferSize, std::string_view file) const
{
    const Document& document = Read(file);
    auto [header, end] = FindSection(document.lines, section);
    std::string list;
    if (header != std::string::npos)
        for (size_t i = header + 1; i < end; ++i)
            if (document.lines[i].kind == Line::Kind::Entry) {
                list += document.lines[i].name + "=" + ValueOf(document.lines[i].text);
                list += '\0';
            }
    return CutListToBuffer(std::move(list), bufferSize);
}

bool Profile::WritePrivateProfileString(OptionalText section, OptionalText key, OptionalText value, std::string_view file)
{
    // All three null only empties the cache, so later reads go back to disk; nothing is written.
    if (!section && !key && !value) {
        m_cache.clear();
        return true;
    }
    if (!section)
        return false;
    // A copy, not a reference: Save erases the cache entry that Read's reference points into.
    Document document = Read(file);
    auto& lines = document.lines;
    auto [header, end] = FindSection(lines, *section);
    // No key deletes the whole section from its header up to the next one, blank lines included.
    if (!key) {
        if (header == std::string::npos)
            return true;
        lines.erase(lines.begin() + static_cast<ptrdiff_t>(header), lines.begin() + static_cast<ptrdiff_t>(end));
        return Save(file, document);
    }
    std::string_view keyName = Trim(*key);
    size_t existing = std::string::npos;
    if (header != std::string::npos)
        for (size_t i = header + 1; i < end && existing == std::string::npos; ++i)
            if (lines[i].kind == Line::Kind::Entry && EqualNoCase(lines[i].name, keyName))
                existing = i;
    if (!value) {
        if (existing == std::string::npos)
            return true;
        lines.erase(lines.begin() + static_cast<ptrdiff_t>(existing));
        return Save(file, document);
    }
    // The entry keeps its stored name spelling, but the spacing around '=' is lost: "Key = 1" set
    // to 2 becomes "Key=2".
    if (existing != std::string::npos) {
        lines[existing].text = lines[existing].name + "=" + EncodeValue(*value);
        return Save(file, document);
    }
    Line entry { Line::Kind::Entry, std::string(keyName) + "=" + EncodeValue(*value), std::string(keyName) };
    if (header == std::string::npos) {
        // A new section goes at the end, after one blank line unless the file already ends blank.
        if (!lines.empty() && !Trim(lines.back().text).empty())
            lines.push_back(Line {});
        lines.push_back(Line { Line::Kind::Section, "[" + std::string(*section) + "]", std::string(*section) });
        lines.push_back(std::move(entry));
    } else {
        // After the section's last non-blank line, so blank lines between sections stay put.
        size_t at = end;
        // With the header at 3, "a=1" at 4 and a blank line at 5, end is 6 and the new entry goes
        // in at 5.
        while (at > header + 1 && Trim(lines[at - 1].text).empty())
            --at;
        lines.insert(lines.begin() + static_cast<ptrdiff_t>(at), std::move(entry));
    }
    return Save(file, document);
}

// `contents` holds null-terminated lines ending at an empty one or at its end; lines with '='
// become entries and the others are kept as they are.
bool Profile::WritePrivateProfileSection(std::string_view section, std::string_view contents, std::string_view file)
{
    Document document = Read(file);
    auto& lines = document.lines;
    std::vector<Line> entries;
    while (!contents.empty() && contents.front() != '\0') {
        size_t cut = contents.find('\0');
        std::string_view text = contents.substr(0, cut);
        contents = cut == std::string_view::npos ? std::string_view {} : contents.substr(cut + 1);
        Line line { Line::Kind::Other, std::string(text), {} };
        if (size_t equals = text.find('='); equals != std::string_view::npos) {
            line.kind = Line::Kind::Entry;
            line.name = std::string(Trim(text.substr(0, equals)));
        }
        entries.push_back(std::move(line));
    }
    auto [header, end] = FindSection(lines, section);
    if (header == std::string::npos) {
        if (!lines.empty() && !Trim(lines.back().text).empty())
            lines.push_back(Line {});
        lines.push_back(Line { Line::Kind::Section, "[" + std::string(section) + "]", std::string(section) });
        lines.insert(lines.end(), entries.begin(), entries.end());
    } else {
        // The old body is replaced, but the blank lines at its end stay, keeping the gap before
        // the next section.
        size_t keepFrom = end;
        while (keepFrom > header + 1 && Trim(lines[keepFrom - 1].text).empty())
            --keepFrom;
        lines.erase(lines.begin() + static_cast<ptrdiff_t>(header + 1), lines.begin() + static_cast<ptrdiff_t>(keepFrom));
        lines.insert(lines.begin() + static_cast<ptrdiff_t>(header + 1), entries.begin(), entries.end());
    }
    return Save(file, document);
}

std::string Profile::GetProfileString(OptionalText section, OptionalText key, std::string_view defaultText, size_t bufferSize) const
{
    return GetPrivateProfileString(section, key, defaultText, bufferSize, "WIN.INI");
}

bool Profile::WriteProfileString(OptionalText section, OptionalText key, OptionalText value)
{
    return WritePrivateProfileString(section, key, value, "WIN.INI");
}

} // namespace reg
