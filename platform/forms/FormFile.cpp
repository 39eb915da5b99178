// Reader and writer of the form-file text format.
#include "platform/forms/FormFile.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

namespace forms {

namespace {

// ASCII-only lowercasing: bytes outside A–Z pass through unchanged, so every name comparison in
// this file ignores case only for Latin letters.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only space and tab count as blanks. A carriage return is not a blank, so a stray '\r' stays part
// of a word or value.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view TrimRight(std::string_view s)
{
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

// The first blank-separated word of `s`, and `s` advanced past it.
std::string_view NextWord(std::string_view& s)
{
    // Leading blanks are skipped first, so the returned word is empty only when nothing but blanks
    // remains, and then `s` is left empty too.
    s = TrimLeft(s);
    size_t end = 0;
    while (end < s.size() && !IsBlank(s[end]))
        ++end;
    std::string_view word = s.substr(0, end);
    s.remove_prefix(end);
    return word;
}

bool StartsWithWord(std::string_view text, std::string_view word)
{
    // Matches case-insensitively and also requires a blank or the end of text right after the
    // word, so "BEGIN x" matches "Begin" but "Beginning" does not.
    if (text.size() < word.size() || !NamesEqual(text.substr(0, word.size()), word))
        return false;
    return text.size() == word.size() || IsBlank(text[word.size()]);
}

std::vector<Line> SplitLines(std::string_view bytes)
{
    std::vector<Line> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t nl = bytes.find('\n', start);
        if (nl == std::string_view::npos) {
            lines.push_back({std::string(bytes.substr(start)), ""});
            break;
        }
        size_t textEnd = nl;
        std::string eol = "\n";
        // The `textEnd > start` test keeps an empty line from looking at the previous line's LF,
        // or before the buffer at offset 0. A CR not followed by LF stays in the text.
        if (textEnd > start && bytes[textEnd - 1] == '\r') {
            --textEnd;
            eol = "\r\n";
        }
        lines.push_back({std::string(bytes.substr(start, textEnd - start)), eol});
        start = nl + 1;
    }
    return lines;
}

std::string DominantLineEnd(const std::vector<Line>& lines)
{
    size_t crlf = 0;
    size_t lf = 0;
    for (const Line& line : lines) {
        if (line.eol == "\r\n")
            ++crlf;
        else if (line.eol == "\n")
            ++lf;
    }
    return lf > crlf ? "\n" : "\r\n";
}

std::string IndentOf(std::string_view text)
{
    size_t n = 0;
    while (n < text.size() && IsBlank(text[n]))
        ++n;
    return std::string(text.substr(0, n));
}

void WriteLine(std::string& out, const Line& line)
{
    out += line.text;
    out += line.eol;
}

void WriteBlock(std::string& out, const Block& block)
{
    WriteLine(out, block.BeginLine());
    for (const Entry& entry : block.Entries()) {
        if (entry.property)
            WriteLine(out, entry.property->RawLine());
        else if (entry.block)
            WriteBlock(out, *entry.block);
        else
            WriteLine(out, entry.other);
    }
    WriteLine(out, block.EndLine());
}

// The standard layout of a property line: the name padded to 16 columns, "=", three blanks.
std::string PropertyLayout(std::string_view name)
{
    std::string text(name);
    if (text.size() < 16)
        text.append(16 - text.size(), ' ');
    else
        text += ' ';
    text += "=   ";
    return text;
}

} // namespace

bool NamesEqual(std::string_view a, std::string_view b)
{
    // Differing lengths fail at once; otherwise the bytes are compared after ASCII lowercasing.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

bool NameLess(std::string_view a, std::string_view b)
{
    // Bytes are compared as unsigned after lowercasing, so non-ASCII names sort after ASCII ones,
    // and a prefix sorts first: "abc" comes before "ABCD". InsertPosition relies on this order.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return static_cast<unsigned char>(Lower(x)) < static_cast<unsigned char>(Lower(y)); });
}

std::string ParseError::Message() const
{
    // The line number is already 1-based (see Parser::Fail), giving text such as "Form1.frm(12):
    // expected 'End'".
    return file + "(" + std::to_string(line) + "): expected " + expected;
}

std::string QuoteString(std::string_view text)
{
    std::string out = "\"";
    // Each quote is doubled, and the result is wrapped in quotes. For example, say "hi" becomes
    // "say ""hi""", and empty text becomes "".
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string FormatNumber(double value)
{
    // The value is narrowed to float first, so the text is the shortest form that reads back as
    // that float, not as the double. For example, 0.1 prints as "0.1". A negative zero compares
    // equal to 0.0f, so the assignment replaces it with positive zero.
    float single = static_cast<float>(value);
    if (single == 0.0f)
        single = 0.0f; // no "-0"
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, single);
    assert(ec == std::errc() && "a float always fits in 64 characters");
    return std::string(buffer, end);
}

// ---- Property ----

namespace {

// `ok` is false only when a quoted value never closes; the other fields are then empty.
struct SplitValue {
    std::string valueText;
    std::string comment;
    bool ok = true;
};

// Splits the text after the "=" into the value and the trailing comment. Quoted strings may
// contain apostrophes and "" for a quote; a binary reference adds ":offset" after the quotes.
SplitValue SplitValueText(std::string_view rest)
{
    // Trace for `"a""b" 'x`: the doubled quote at positions 2–3 is skipped, the quote at 5 closes,
    // pos is 6, the value is `"a""b"` and the comment is ` 'x`. The comment keeps its leading
    // blanks so the line can be rebuilt unchanged.
    SplitValue split;
    size_t pos = 0;
    if (rest.starts_with("\"") || rest.starts_with("$\"")) {
        pos = rest.front() == '$' ? 2 : 1;
        bool closed = false;
        while (pos < rest.size()) {
            if (rest[pos] == '"') {
                if (pos + 1 < rest.size() && rest[pos + 1] == '"') {
                    pos += 2;
                    continue;
                }
                ++pos;
                closed = true;
                break;
            }
            ++pos;
        }
        if (!closed) {
            split.ok = false;
            return split;
        }
        // The offset after a binary reference runs up to the first blank or apostrophe. For
        // example, `$"x.bin":0012` stays whole as the value.
        if (pos < rest.size() && rest[pos] == ':') {
            ++pos;
            while (pos < rest.size() && !IsBlank(rest[pos]) && rest[pos] != '\'')
                ++pos;
        }
    } else {
        // An unquoted value ends at the first apostrophe, with its trailing blanks moved into the
        // comment. For example, `-1  'True` gives the value "-1" and the comment "  'True".
        size_t quote = rest.find('\'');
        pos = TrimRight(rest.substr(0, quote == std::string_view::npos ? rest.size() : quote)).size();
    }
    split.valueText = std::string(rest.substr(0, pos));
    split.comment = std::string(rest.substr(pos));
    return split;
}

} // namespace

std::optional<double> Property::Number() const
{
    std::string_view text = m_valueText;
    if (text.size() > 2 && text[0] == '&' && Lower(text[1]) == 'h') {
        std::string_view digits = text.substr(2);
        bool isLong = false;
        if (!digits.empty() && digits.back() == '&') {
            digits.remove_suffix(1);
            isLong = true;
        }
        uint64_t value = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty() || digits.size() > 8)
            return std::nullopt;
        if (!isLong && digits.size() <= 4)
            return static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(value)));
        return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(value)));
    }
    // Anything else must be a whole decimal as std::from_chars reads it: no leading '+' or blanks,
    // and the entire text consumed. Empty text fails here.
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<std::string> Property::String() const
{
    std::string_view text = m_valueText;
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return std::nullopt;
    std::string out;
    text = text.substr(1, text.size() - 2);
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"')
            ++i;
    }
    return out;
}

bool Property::IsBinaryReference() const
{
    std::string_view text = m_valueText;
    return (text.starts_with("\"") || text.starts_with("$\"")) && !text.ends_with("\"");
}

bool Property::IsTruthValue() const
{
    std::string_view comment = Trim(m_comment);
    return NamesEqual(comment, "'True") || NamesEqual(comment, "'False");
}

void Property::SetValue(std::string valueText, std::string comment)
{
    m_valueText = std::move(valueText);
    m_comment = std::move(comment);
    m_line.text = m_line.text.substr(0, m_valueColumn) + m_valueText + m_comment;
}

// ---- Block ----

int Block::Index() const
{
    // -1 stands for "no index": the property is missing or its value is not a number.
    const Property* index = FindProperty("Index");
    if (!index)
        return -1;
    std::optional<double> value = index->Number();
    // A value no int holds (huge, infinite, not a number) is no index a control array can have.
    if (!value || !(*value > INT_MIN - 1.0 && *value < INT_MAX + 1.0))
        return -1;
    // A fractional value truncates toward zero, so 2.7 gives 2.
    return static_cast<int>(*value);
}

int Block::Depth() const
{
    int depth = 0;
    for (const Block* b = m_parent; b; b = b->m_parent)
        ++depth;
    return depth;
}

Property* Block::FindProperty(std::string_view name)
{
    for (Entry& entry : m_entries) {
        if (entry.property && NamesEqual(entry.property->Name(), name))
            return entry.property.get();
    }
    return nullptr;
}

const Property* Block::FindProperty(std::string_view name) const
{
    // The const overload shares the same search through the non-const one.
    return const_cast<Block*>(this)->FindProperty(name);
}

Block* Block::FindGroup(std::string_view name)
{
    for (Entry& entry : m_entries) {
        if (entry.block && entry.block->m_kind == Kind::PropertyGroup && NamesEqual(entry.block->m_name, name))
            return entry.block.get();
    }
    return nullptr;
}

const Block* Block::FindGroup(std::string_view name) const
{
    return const_cast<Block*>(this)->FindGroup(name);
}

std::vector<Property*> Block::Properties() const
{
    std::vector<Property*> out;
    for (const Entry& entry : m_entries) {
        if (entry.property)
            out.push_back(entry.property.get());
    }
    return out;
}

std::vector<Block*> Block::Groups() const
{
    std::vector<Block*> out;
    for (const Entry& entry : m_entries) {
        if (entry.block && entry.block->m_kind == Kind::PropertyGroup)
            out.push_back(entry.block.get());
    }
    return out;
}

std::vector<Block*> Block::Children() const
{
    std::vector<Block*> out;
    for (const Entry& entry : m_entries) {
        if (entry.block && entry.block->m_kind == Kind::Object)
            out.push_back(entry.block.get());
    }
    return out;
}

std::string Block::ChildIndent() const
{
    for (const Entry& entry : m_entries) {
        if (entry.property)
            return IndentOf(entry.property->m_line.text);
        if (entry.block)
            return IndentOf(entry.block->m_begin.text);
    }
    return IndentOf(m_begin.text) + "   ";
}

// A begin line with no line end (the file's last line) falls back to CR LF.
std::string Block::LineEnd() const { return m_begin.eol.empty() ? "\r\n" : m_begin.eol; }

size_t Block::InsertPosition(std::string_view name) const
{
    size_t position = 0;
    bool seenNamed = false;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        if (entry.block && entry.block->m_kind == Kind::Object)
            return seenNamed ? position : i;
        std::string_view entryName;
        if (entry.property)
            entryName = entry.property->Name();
        else if (entry.block)
            entryName = entry.block->Name();
        else
            continue;
        if (NameLess(name, entryName))
            return seenNamed ? position : i;
        seenNamed = true;
        position = i + 1;
    }
    return seenNamed ? position : m_entries.size();
}

Property& Block::InsertProperty(size_t position, std::string_view name, std::string valueText, std::string comment)
{
    auto property = std::make_unique<Property>();
    property->m_name = std::string(name);
    std::string prefix = ChildIndent() + PropertyLayout(name);
    property->m_valueColumn = prefix.size();
    property->m_line.text = prefix;
    property->m_line.eol = LineEnd();
    property->SetValue(std::move(valueText), std::move(comment));
    Property& added = *property;
    Entry entry;
    entry.property = std::move(property);
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(position), std::move(entry));
    return added;
}

Property& Block::SetProperty(std::string_view name, std::string valueText, std::string comment)
{
    if (Property* existing = FindProperty(name)) {
        existing->SetValue(std::move(valueText), std::move(comment));
        return *existing;
    }
    return InsertProperty(InsertPosition(name), name, std::move(valueText), std::move(comment));
}

Property& Block::AppendProperty(std::string_view name, std::string valueText, std::string comment)
{
    size_t position = m_entries.size();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].block && m_entries[i].block->m_kind == Kind::Object) {
            position = i;
            break;
        }
    }
    return InsertProperty(position, name, std::move(valueText), std::move(comment));
}

bool Block::RemoveProperty(std::string_view name)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
        [&](const Entry& entry) { return entry.property && NamesEqual(entry.property->Name(), name); });
    if (it == m_entries.end())
        return false;
    m_entries.erase(it);
    return true;
}

Block& Block::AddGroup(std::string_view name, std::string_view guid)
{
    auto group = std::make_unique<Block>();
    group->m_kind = Kind::PropertyGroup;
    group->m_name = std::string(name);
    group->m_guid = std::string(guid);
    group->m_parent = this;
    std::string indent = ChildIndent();
    group->m_begin.text = indent + "BeginProperty " + std::string(name) + " " + std::string(guid);
    group->m_begin.eol = LineEnd();
    group->m_end.text = indent + "EndProperty";
    group->m_end.eol = LineEnd();
    Block& added = *group;
    Entry entry;
    entry.block = std::move(group);
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(InsertPosition(name)), std::move(entry));
    return added;
}

Block& Block::AddObject(std::string_view className, std::string_view name)
{
    auto object = std::make_unique<Block>();
    object->m_kind = Kind::Object;
    object->m_className = std::string(className);
    object->m_name = std::string(name);
    object->m_parent = this;
    // A nested block begins where its parent's properties do.
    std::string indent = ChildIndent();
    object->m_begin.text = indent + "Begin " + std::string(className) + " " + std::string(name) + " ";
    object->m_begin.eol = LineEnd();
    object->m_end.text = indent + "End";
    object->m_end.eol = LineEnd();
    Block& added = *object;
    Entry entry;
    entry.block = std::move(object);
    m_entries.push_back(std::move(entry));
    return added;
}

void Block::SetName(std::string name)
{
    m_name = std::move(name);
    std::string text = IndentOf(m_begin.text) + "Begin";
    if (!m_className.empty())
        text += " " + m_className;
    text += " " + m_name + " ";
    m_begin.text = text;
}

// ---- FormFile ----

namespace {

// Real forms nest a handful of blocks; a file nesting thousands is damaged, and reading it would
// exhaust the stack.
constexpr int MaxNesting = 256;

class Parser {
public:
    Parser(std::vector<Line> lines, std::string fileName)
        : m_lines(std::move(lines))
        , m_fileName(std::move(fileName))
    {
    }

    std::unexpected<ParseError> Fail(size_t lineIndex, std::string expected) const
    {
        // Converts the 0-based line index into the 1-based number shown in messages.
        return std::unexpected(ParseError {m_fileName, static_cast<int>(lineIndex + 1), std::move(expected)});
    }

    // Parses the block whose Begin line is at `index`; leaves `index` after its End line.
    Result<std::unique_ptr<Block>> ParseBlock(size_t& index, Block* parent, Block::Kind kind)
    {
        auto block = std::make_unique<Block>();
        Result<void> header = ReadBeginLine(index, *block, parent, kind);
        if (!header)
            return std::unexpected(header.error());
        // Step past the Begin line that ReadBeginLine just read.
        ++index;
        while (true) {
            if (index >= m_lines.size()) {
                const char* what = kind == Block::Kind::Object ? "'End' before end of file" : "'EndProperty' before end of file";
                // Running off the end reports the last line; the empty test guards the index when
                // there are no lines.
                return Fail(m_lines.empty() ? 0 : m_lines.size() - 1, what);
            }
            const Line& line = m_lines[index];
            std::string_view text = TrimLeft(line.text);
            // Blank lines are kept as plain entries so Write reproduces them.
            if (TrimRight(text).empty()) {
                Entry entry;
                entry.other = line;
                block->Entries().push_back(std::move(entry));
                ++index;
                continue;
            }
            // Any line containing '=' is read as a property before keywords are checked, so a line
            // such as "Begin X = 1" is a property, not a block.
            if (text.find('=') != std::string_view::npos) {
                Result<std::unique_ptr<Property>> property = ReadProperty(index);
                if (!property)
                    return std::unexpected(property.error());
                Entry entry;
                entry.property = std::move(*property);
                block->Entries().push_back(std::move(entry));
                ++index;
                continue;
            }
            std::string_view rest = text;
            std::string_view keyword = NextWord(rest);
            if (NamesEqual(keyword, "End")) {
                // End and EndProperty must match the kind of block being read; a mismatch is an
                // error, not an implicit close.
                if (kind != Block::Kind::Object)
                    return Fail(index, "'EndProperty'");
                SetEnd(*block, line);
                ++index;
                return block;
            }
            if (NamesEqual(keyword, "EndProperty")) {
                if (kind != Block::Kind::PropertyGroup)
                    return Fail(index, "'End'");
                SetEnd(*block, line);
                ++index;
                return block;
            }
            bool isGroup = NamesEqual(keyword, "BeginProperty");
            if (isGroup || NamesEqual(keyword, "Begin")) {
                // Groups may nest inside groups, but an object may not appear inside a group.
                if (!isGroup && kind == Block::Kind::PropertyGroup)
                    return Fail(index, "a property or 'EndProperty'");
                // The child would sit at Depth()+1, so the deepest block allowed has 255
                // ancestors.
                if (block->Depth() + 1 >= MaxNesting)
                    return Fail(index, "'End' before more than " + std::to_string(MaxNesting) + " nested blocks");
                Result<std::unique_ptr<Block>> child =
                    ParseBlock(index, block.get(), isGroup ? Block::Kind::PropertyGroup : Block::Kind::Object);
                if (!child)
                    return std::unexpected(child.error());
                Entry entry;
                entry.block = std::move(*child);
                block->Entries().push_back(std::move(entry));
                continue;
            }
            return Fail(index, kind == Block::Kind::Object ? "a property, 'Begin' or 'End'" : "a property or 'EndProperty'");
        }
    }

    const std::vector<Line>& Lines() const { return m_lines; }

private:
    Result<void> ReadBeginLine(size_t index, Block& block, Block* parent, Block::Kind kind);
    Result<std::unique_ptr<Property>> ReadProperty(size_t index);
    void SetEnd(Block& block, const Line& line);

    std::vector<Line> m_lines;
    std::string m_fileName;
};

} // namespace

// The parser fills a Block's private fields; this small friend keeps that in one place.
struct BlockBuilder {
    // Fills everything but the end line, which End sets once the closing line is reached.
    static void Begin(Block& block, const Line& line, Block* parent, Block::Kind kind, std::string className,
        std::string name, std::string guid)
    {
        block.m_begin = line;
        block.m_parent = parent;
        block.m_kind = kind;
        block.m_className = std::move(className);
        block.m_name = std::move(name);
        block.m_guid = std::move(guid);
    }
    static void End(Block& block, const Line& line) { block.m_end = line; }
    // Gives FormFile write access to the top block's end line, so EndLastLine can add a missing
    // line end.
    static Line& EndOf(Block& block) { return block.m_end; }
    // `valueColumn` is the offset in the line text where the value starts; SetValue later cuts the
    // line there.
    static std::unique_ptr<Property> MakeProperty(const Line& line, std::string name, size_t valueColumn,
        std::string valueText, std::string comment)
    {
        auto property = std::make_unique<Property>();
        property->m_line = line;
        property->m_name = std::move(name);
        property->m_valueColumn = valueColumn;
        property->m_valueText = std::move(valueText);
        property->m_comment = std::move(comment);
        return property;
    }
};

namespace {

Result<void> Parser::ReadBeginLine(size_t index, Block& block, Block* parent, Block::Kind kind)
{
    const Line& line = m_lines[index];
    std::string_view rest = line.text;
    // The keyword was already matched by the caller, so it is skipped unchecked.
    NextWord(rest); // Begin or BeginProperty
    std::string first(NextWord(rest));
    std::string second(NextWord(rest));
    // A group line gives the group's name and then its guid, which may be empty.
    if (kind == Block::Kind::PropertyGroup) {
        if (first.empty())
            return Fail(index, "a property name after 'BeginProperty'");
        BlockBuilder::Begin(block, line, parent, kind, {}, first, second);
        return {};
    }
    // The top block of a class file is a bare `BEGIN`; every control names its class and itself.
    if (parent && second.empty())
        return Fail(index, "a class and a name after 'Begin'");
    // For example, "Begin Label Label1" gives class "Label" and name "Label1". A top block needs
    // neither, so a bare "BEGIN" leaves both empty.
    BlockBuilder::Begin(block, line, parent, kind, first, second, {});
    return {};
}

Result<std::unique_ptr<Property>> Parser::ReadProperty(size_t index)
{
    const Line& line = m_lines[index];
    // The caller only gets here for lines containing '=', so `equals` is a real position. The name
    // is the trimmed text before the first '=', so "a=b=c" has the name "a".
    size_t equals = line.text.find('=');
    std::string name(Trim(std::string_view(line.text).substr(0, equals)));
    if (name.empty())
        return Fail(index, "a property name before '='");
    // The value column skips the blanks after '=', so "   Caption   =   x" puts it at the x, and
    // the original spacing survives SetValue.
    size_t valueColumn = equals + 1;
    while (valueColumn < line.text.size() && IsBlank(line.text[valueColumn]))
        ++valueColumn;
    SplitValue split = SplitValueText(std::string_view(line.text).substr(valueColumn));
    if (!split.ok)
        return Fail(index, "a closing '\"'");
    return BlockBuilder::MakeProperty(line, std::move(name), valueColumn, std::move(split.valueText), std::move(split.comment));
}

void Parser::SetEnd(Block& block, const Line& line) { BlockBuilder::End(block, line); }

std::string StripBom(std::string_view& bytes)
{
    // A UTF-8 byte order mark is cut from the view and returned, so Write can put it back
    // unchanged.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
        return "\xEF\xBB\xBF";
    }
    return {};
}

Attribute MakeAttribute(const Line& line)
{
    Attribute attribute;
    attribute.line = line;
    std::string_view rest = line.text;
    NextWord(rest); // Attribute
    size_t equals = rest.find('=');
    attribute.name = std::string(Trim(rest.substr(0, equals)));
    if (equals != std::string_view::npos)
        attribute.valueText = std::string(Trim(rest.substr(equals + 1)));
    return attribute;
}

// Takes the Attribute lines from `index` on, then everything after them as the code.
void ReadTail(const std::vector<Line>& lines, size_t index, std::vector<Attribute>& attributes, std::string& code)
{
    // Only the unbroken run of Attribute lines counts; the first other line starts the code, and
    // any later Attribute lines stay inside the code text.
    while (index < lines.size() && StartsWithWord(TrimLeft(lines[index].text), "Attribute"))
        attributes.push_back(MakeAttribute(lines[index++]));
    // Code is kept as raw text with each line's original end.
    for (; index < lines.size(); ++index)
        WriteLine(code, lines[index]);
}

} // namespace

Result<FormFile> FormFile::Parse(std::string_view bytes, std::string fileName)
{
    FormFile file;
    // Copied rather than moved, since the parser below takes ownership of `fileName`.
    file.m_fileName = fileName;
    file.m_bom = StripBom(bytes);
    Parser parser(SplitLines(bytes), std::move(fileName));
    const std::vector<Line>& lines = parser.Lines();
    // Chosen once from the whole file; lines added later use it.
    file.m_lineEnd = DominantLineEnd(lines);
    if (lines.empty() || !StartsWithWord(TrimLeft(lines[0].text), "VERSION"))
        return parser.Fail(0, "'VERSION' on the first line");
    size_t index = 0;
    while (true) {
        // The empty case returned above, so `lines.size() - 1` is a valid index here.
        if (index >= lines.size())
            return parser.Fail(lines.size() - 1, "'Begin' before end of file");
        std::string_view text = TrimLeft(lines[index].text);
        if (StartsWithWord(text, "Begin"))
            break;
        // Before Begin, only the VERSION line, blank lines, and lines whose first six characters
        // are "Object" (in any case) are allowed. A line such as "ObjectX" also passes.
        bool known = index == 0 || Trim(text).empty() || NamesEqual(text.substr(0, std::min<size_t>(6, text.size())), "Object");
        if (!known)
            return parser.Fail(index, "'Begin'");
        file.m_header.push_back(lines[index++]);
    }
    Result<std::unique_ptr<Block>> root = parser.ParseBlock(index, nullptr, Block::Kind::Object);
    if (!root)
        return std::unexpected(root.error());
    file.m_root = std::move(*root);
    // `index` now points just past the top block's End line, so everything after it is read as
    // attributes and code.
    ReadTail(lines, index, file.m_attributes, file.m_code);
    return file;
}

Result<FormFile> FormFile::ParseModule(std::string_view bytes, std::string fileName)
{
    FormFile file;
    file.m_fileName = std::move(fileName);
    file.m_bom = StripBom(bytes);
    std::vector<Line> lines = SplitLines(bytes);
    file.m_lineEnd = DominantLineEnd(lines);
    ReadTail(lines, 0, file.m_attributes, file.m_code);
    return file;
}

std::string FormFile::Write() const
{
    std::string out = m_bom;
    for (const Line& line : m_header)
        WriteLine(out, line);
    if (m_root)
        WriteBlock(out, *m_root);
    for (const Attribute& attribute : m_attributes)
        WriteLine(out, attribute.line);
    out += m_code;
    return out;
}

std::string FormFile::Version() const
{
    if (m_header.empty())
        return {};
    std::string_view rest = m_header.front().text;
    NextWord(rest);
    return std::string(Trim(rest));
}

std::vector<std::string> FormFile::ObjectReferences() const
{
    std::vector<std::string> out;
    for (const Line& line : m_header) {
        std::string_view text = TrimLeft(line.text);
        size_t equals = text.find('=');
        if (equals != std::string_view::npos && NamesEqual(Trim(text.substr(0, equals)), "Object"))
            out.emplace_back(Trim(text.substr(equals + 1)));
    }
    return out;
}

std::optional<std::string> FormFile::AttributeValue(std::string_view name) const
{
    for (const Attribute& attribute : m_attributes) {
        if (!NamesEqual(attribute.name, name))
            continue;
        std::string_view text = attribute.valueText;
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
            return std::string(text.substr(1, text.size() - 2));
        return attribute.valueText;
    }
    return std::nullopt;
}

void FormFile::SetAttribute(std::string_view name, std::string valueText)
{
    for (Attribute& attribute : m_attributes) {
        if (NamesEqual(attribute.name, name)) {
            attribute.valueText = std::move(valueText);
            attribute.line.text = "Attribute " + attribute.name + " = " + attribute.valueText;
            return;
        }
    }
    // The current last line must end before a new line is appended after it; the new line uses the
    // file's dominant line end.
    EndLastLine();
    Attribute attribute;
    attribute.name = std::string(name);
    attribute.valueText = std::move(valueText);
    attribute.line = {"Attribute " + attribute.name + " = " + attribute.valueText, m_lineEnd};
    m_attributes.push_back(std::move(attribute));
}

void FormFile::SetCode(std::string code)
{
    // EndLastLine tests the old code, so it must run before the assignment. Empty code needs no
    // line end before it.
    if (!code.empty())
        EndLastLine();
    m_code = std::move(code);
}

void FormFile::EndLastLine()
{
    Line* last = nullptr;
    if (!m_attributes.empty())
        last = &m_attributes.back().line;
    else if (m_root)
        last = &BlockBuilder::EndOf(*m_root);
    else if (!m_header.empty())
        last = &m_header.back();
    // Code after the line means it already ends; only a last line can be without its end. One
    // whose text ends in a CR gets CR LF, as a lone LF after it would read back as a CR LF taking
    // the CR from its text.
    if (last && last->eol.empty() && m_code.empty())
        last->eol = last->text.ends_with('\r') ? "\r\n" : m_lineEnd;
}

} // namespace forms
