// The project file's lines.
#include "ide/ProjectFile.h"

#include <algorithm>

namespace ide {

namespace {

// Only spaces and tabs are trimmed from either end; a CR or any other whitespace stays in the
// result.
std::string Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return std::string(s);
}

// The keys that mark a component line; IsComponent compares them without regard to letter case, so
// "form=" counts as well.
constexpr std::string_view kComponentKeys[] = {"Form", "Module", "Class", "UserControl"};

} // namespace

bool ProjectFile::Entry::IsComponent() const
{
    return std::any_of(std::begin(kComponentKeys), std::end(kComponentKeys),
        [&](std::string_view k) { return forms::NamesEqual(k, key); });
}

std::string ProjectFile::Entry::ListedName() const
{
    // `Module=Mod1; Mod1.bas` gives "Mod1"; a value with no semicolon, such as `Form=Form1.frm`,
    // has no name and gives an empty string.
    size_t semicolon = value.find(';');
    return semicolon == std::string::npos ? std::string() : Trimmed(std::string_view(value).substr(0, semicolon));
}

std::string ProjectFile::Entry::ListedPath() const
{
    size_t semicolon = value.find(';');
    // Everything after the first semicolon, trimmed; with no semicolon the whole trimmed value is
    // the path.
    return Trimmed(semicolon == std::string::npos ? std::string_view(value) : std::string_view(value).substr(semicolon + 1));
}

ProjectFile ProjectFile::Parse(std::string_view bytes)
{
    ProjectFile file;
    // A UTF-8 byte order mark is set aside so that Write can put it back in front.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        file.m_bom = "\xEF\xBB\xBF";
        bytes.remove_prefix(3);
    }
    size_t crlf = 0;
    size_t lf = 0;
    size_t start = 0;
    // Every line becomes an Entry, blank ones included. A last line without "\n" keeps an empty
    // eol, so Write gives back the bytes as read. Input ending in "\n" adds no empty entry, since
    // start then equals the size.
    while (start < bytes.size()) {
        auto entry = std::make_unique<Entry>();
        size_t nl = bytes.find('\n', start);
        size_t end = nl == std::string_view::npos ? bytes.size() : nl;
        size_t textEnd = end;
        if (nl != std::string_view::npos) {
            // A CR just before the LF belongs to the line end; a CR anywhere else stays in the
            // text.
            if (textEnd > start && bytes[textEnd - 1] == '\r') {
                --textEnd;
                entry->line.eol = "\r\n";
                ++crlf;
            } else {
                entry->line.eol = "\n";
                ++lf;
            }
        }
        entry->line.text = std::string(bytes.substr(start, textEnd - start));
        // The key is split at the first "=" and trimmed, while the value keeps its spaces. Lines
        // without "=" keep an empty key.
        size_t equals = entry->line.text.find('=');
        if (equals != std::string::npos) {
            entry->key = Trimmed(std::string_view(entry->line.text).substr(0, equals));
            entry->value = std::string(std::string_view(entry->line.text).substr(equals + 1));
        }
        file.m_entries.push_back(std::move(entry));
        start = end + 1;
    }
    // New lines take the line end most lines use. A tie, including a file with no line ends at
    // all, gives CR LF; for example 3 LF against 2 CR LF gives "\n".
    file.m_lineEnd = lf > crlf ? "\n" : "\r\n";
    return file;
}

std::string ProjectFile::Write() const
{
    std::string out = m_bom;
    for (const auto& entry : m_entries)
        out += entry->line.text + entry->line.eol;
    return out;
}

std::optional<std::string> ProjectFile::Value(std::string_view key) const
{
    for (const auto& entry : m_entries) {
        // Keyless lines are skipped, so a blank line never matches.
        if (!entry->key.empty() && forms::NamesEqual(entry->key, key)) {
            std::string value = Trimmed(entry->value);
            // Only a pair of enclosing quotes is removed: `"My App"` gives My App, and a lone `"`
            // stays.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return value;
        }
    }
    return std::nullopt;
}

ProjectFile::Entry& ProjectFile::AddComponent(std::string key, std::string value)
{
    size_t position = 0;
    bool sameKey = false;
    // Entries Form, Module, Form, Reference, adding a Module: index 0 is a component, so the
    // position is 1; index 1 has the same key, so the position is 2 and other components are no
    // longer counted. The new line goes after that Module. With no component line at all it goes
    // first.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (forms::NamesEqual(m_entries[i]->key, key)) {
            position = i + 1;
            sameKey = true;
        } else if (!sameKey && m_entries[i]->IsComponent()) {
            position = i + 1;
        }
    }
    auto entry = std::make_unique<Entry>();
    entry->key = std::move(key);
    entry->value = std::move(value);
    entry->line = {entry->key + "=" + entry->value, m_lineEnd};
    // The line before may be the file's last line without a line end. One whose text ends in a
    // CR gets CR LF, as a lone LF after it would read back as a CR LF taking the CR from its text.
    if (position > 0 && m_entries[position - 1]->line.eol.empty()) {
        forms::Line& before = m_entries[position - 1]->line;
        before.eol = before.text.ends_with('\r') ? "\r\n" : m_lineEnd;
    }
    Entry& added = *entry;
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(position), std::move(entry));
    return added;
}

void ProjectFile::Remove(const Entry& entry)
{
    // Removal is by identity, so another line with the same text stays.
    std::erase_if(m_entries, [&](const std::unique_ptr<Entry>& e) { return e.get() == &entry; });
}

void ProjectFile::SetValue(Entry& entry, std::string value)
{
    entry.value = std::move(value);
    // The text is rebuilt from the trimmed key, so spaces around the original "=" are lost; the
    // line end is kept.
    entry.line.text = entry.key + "=" + entry.value;
}

} // namespace ide
