// The code editor's text, procedures and keys.
#include "ide/CodeEditor.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace ide {

namespace {

// Compares byte by byte after lowering each character, so "END sub" matches "End Sub"; the cast to
// unsigned char keeps bytes above 127 valid for tolower.
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

// Skips only spaces and tabs; other whitespace stays part of the text.
std::string_view TrimLeft(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    return s.substr(i);
}

// The next word of a line and the rest after it.
std::string_view TakeWord(std::string_view& rest)
{
    // A word is a run of letters, digits and underscores after leading blanks. At punctuation the
    // word is empty and rest stays at that character: "Sub Foo(x)" gives "Sub", then "Foo" with
    // rest "(x)".
    rest = TrimLeft(rest);
    size_t i = 0;
    while (i < rest.size() && (std::isalnum(static_cast<unsigned char>(rest[i])) || rest[i] == '_'))
        ++i;
    std::string_view word = rest.substr(0, i);
    rest = rest.substr(i);
    return word;
}

// The procedure a line opens, or an empty name.
std::string ProcedureNameOf(std::string_view line)
{
    std::string_view rest = line;
    std::string_view word = TakeWord(rest);
    // Any number of access or storage words, in any order, may come before the keyword, as in
    // "Private Static Function".
    while (EqualsNoCase(word, "Public") || EqualsNoCase(word, "Private") || EqualsNoCase(word, "Friend")
        || EqualsNoCase(word, "Static") || EqualsNoCase(word, "Global"))
        word = TakeWord(rest);
    // A Property line counts only as Get, Let or Set, so "Property Get Value" and "Property Let
    // Value" both give the name "Value".
    if (EqualsNoCase(word, "Property")) {
        std::string_view kind = TakeWord(rest);
        if (!EqualsNoCase(kind, "Get") && !EqualsNoCase(kind, "Let") && !EqualsNoCase(kind, "Set"))
            return {};
    } else if (!EqualsNoCase(word, "Sub") && !EqualsNoCase(word, "Function")) {
        return {};
    }
    // An empty name here, as in "Sub (x)", also reads as no procedure.
    std::string_view name = TakeWord(rest);
    return std::string(name);
}

bool IsProcedureEnd(std::string_view line)
{
    std::string_view rest = line;
    // "End If" or "End With" fail the second test, so only the end of a procedure closes one.
    if (!EqualsNoCase(TakeWord(rest), "End"))
        return false;
    std::string_view kind = TakeWord(rest);
    return EqualsNoCase(kind, "Sub") || EqualsNoCase(kind, "Function") || EqualsNoCase(kind, "Property");
}

bool IsComment(std::string_view line)
{
    std::string_view t = TrimLeft(line);
    if (t.starts_with('\''))
        return true;
    std::string_view rest = t;
    // Taking a whole word keeps "Remark = 1" from counting as a comment; blank lines are not
    // comments either.
    return EqualsNoCase(TakeWord(rest), "Rem");
}

std::vector<std::string> SplitLines(std::string_view text, bool* endsWithBreak)
{
    // Starts with one line so the result is never empty; an empty text gives one empty line.
    std::vector<std::string> lines(1);
    bool lastWasBreak = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
            lastWasBreak = true;
        } else {
            lines.back() += c;
            lastWasBreak = false;
        }
    }
    if (endsWithBreak)
        *endsWithBreak = lastWasBreak;
    // A trailing break would leave an empty last line; it is dropped and reported instead:
    // "a\r\nb\r\n" gives {"a", "b"} and true, and "\n" gives {""} and true.
    if (lastWasBreak && lines.size() > 1)
        lines.pop_back();
    return lines;
}

int IndentOf(const std::string& line)
{
    int n = 0;
    while (n < static_cast<int>(line.size()) && (line[n] == ' ' || line[n] == '\t'))
        ++n;
    return n;
}

} // namespace

CodeEditor::CodeEditor(std::string_view code, std::vector<std::string> objects)
    : m_objects(std::move(objects))
{
    m_lines = SplitLines(code, &m_endsWithLineBreak);
    if (code.empty())
        m_endsWithLineBreak = false;
    Parse();
}

std::string CodeEditor::Text() const
{
    std::string text;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        text += m_lines[i];
        if (i + 1 < m_lines.size() || m_endsWithLineBreak)
            text += "\r\n";
    }
    return text;
}

void CodeEditor::Parse()
{
    m_procedures.clear();
    int count = static_cast<int>(m_lines.size());
    for (int i = 0; i < count; ++i) {
        std::string name = ProcedureNameOf(m_lines[i]);
        if (name.empty())
            continue;
        Procedure p;
        p.firstLine = i;
        p.object = std::string(GeneralObject);
        p.name = name;
        if (size_t underscore = name.find('_'); underscore != std::string::npos) {
            std::string prefix = name.substr(0, underscore);
            for (const std::string& object : m_objects) {
                if (EqualsNoCase(object, prefix)) {
                    p.object = object;
                    p.name = name.substr(underscore + 1);
                    break;
                }
            }
        }
        int end = i;
        while (end + 1 < count && !IsProcedureEnd(m_lines[end]))
            ++end;
        p.endLine = end;
        int start = i;
        int floor = m_procedures.empty() ? 0 : m_procedures.back().endLine + 1;
        while (start - 1 >= floor && IsComment(m_lines[start - 1]))
            --start;
        p.regionStart = start;
        m_procedures.push_back(p);
        i = end;
    }
    for (size_t k = 0; k < m_procedures.size(); ++k)
        m_procedures[k].regionEnd = k + 1 < m_procedures.size() ? m_procedures[k + 1].regionStart - 1 : count - 1;
}

int CodeEditor::DeclarationsEnd() const
{
    // With no procedures every line is a declaration, so this is the line count.
    return m_procedures.empty() ? static_cast<int>(m_lines.size()) : m_procedures.front().regionStart;
}

int CodeEditor::RegionIndexOf(int line) const
{
    // Regions follow one another without gaps, so the last region starting at or before the line
    // holds it; lines above the first region give -1.
    for (int k = static_cast<int>(m_procedures.size()) - 1; k >= 0; --k) {
        if (line >= m_procedures[k].regionStart)
            return k;
    }
    return -1;
}

std::pair<int, int> CodeEditor::RegionOf(int line) const
{
    int k = RegionIndexOf(line);
    if (k < 0)
        return {0, std::max(0, DeclarationsEnd() - 1)};
    return {m_procedures[k].regionStart, m_procedures[k].regionEnd};
}

void CodeEditor::SetView(CodeView view) { m_view = view; }

std::pair<int, int> CodeEditor::VisibleRange() const
{
    if (m_view == CodeView::FullModule)
        return {0, static_cast<int>(m_lines.size())};
    auto [first, last] = RegionOf(m_caret.line);
    return {first, last + 1};
}

TextPos CodeEditor::Clamp(TextPos pos) const
{
    int last = static_cast<int>(m_lines.size()) - 1;
    // m_lines is never empty, so last is at least 0 and the line index stays in range.
    pos.line = std::clamp(pos.line, 0, last);
    pos.column = std::clamp(pos.column, 0, static_cast<int>(m_lines[pos.line].size()));
    return pos;
}

void CodeEditor::SetCaret(TextPos pos, bool extend)
{
    Move(pos, extend);
}

void CodeEditor::Move(TextPos to, bool extend, bool keepColumn)
{
    // Vertical moves reuse the column remembered from the last other move, so going Up from column
    // 30 across a short line and onto a long one lands at column 30 again; Clamp limits it on the
    // short line.
    if (keepColumn)
        to.column = m_wantedColumn;
    m_caret = Clamp(to);
    if (!keepColumn)
        m_wantedColumn = m_caret.column;
    // Without extend the anchor follows the caret, which collapses any selection.
    if (!extend)
        m_anchor = m_caret;
}

std::string CodeEditor::SelectedText() const
{
    // TextPos orders by line and then by column, so from is the earlier end whichever way the
    // selection was made.
    TextPos from = std::min(m_caret, m_anchor);
    TextPos to = std::max(m_caret, m_anchor);
    if (from.line == to.line)
        return m_lines[from.line].substr(from.column, to.column - from.column);
    std::string text = m_lines[from.line].substr(from.column);
    for (int line = from.line + 1; line < to.line; ++line)
        text += "\r\n" + m_lines[line];
    text += "\r\n" + m_lines[to.line].substr(0, to.column);
    return text;
}

void CodeEditor::DeleteSelection()
{
    if (!HasSelection())
        return;
    TextPos from = std::min(m_caret, m_anchor);
    TextPos to = std::max(m_caret, m_anchor);
    // The head of the first line and the tail of the last line are joined before the erase, which
    // removes the lines between them and the last line itself.
    std::string joined = m_lines[from.line].substr(0, from.column) + m_lines[to.line].substr(to.column);
    m_lines.erase(m_lines.begin() + from.line + 1, m_lines.begin() + to.line + 1);
    m_lines[from.line] = joined;
    m_caret = m_anchor = from;
    m_wantedColumn = from.column;
    Edited();
}

void CodeEditor::ReplaceSelection(std::string_view text)
{
    DeleteSelection();
    // SplitLines drops a trailing break, so it is added back as an empty last piece: "\n" becomes
    // {"", ""} and breaks the line; an empty text gives {""} and inserts nothing.
    std::vector<std::string> pieces = SplitLines(text, nullptr);
    if (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        pieces.emplace_back();
    std::string& line = m_lines[m_caret.line];
    std::string tail = line.substr(m_caret.column);
    line = line.substr(0, m_caret.column) + pieces.front();
    // line refers into m_lines and is used only before the inserts below, which can move the
    // vector's strings.
    int at = m_caret.line;
    for (size_t i = 1; i < pieces.size(); ++i)
        m_lines.insert(m_lines.begin() + (++at), pieces[i]);
    // The caret goes after the inserted text and before the old tail, which is joined back onto
    // the last piece.
    TextPos end {at, static_cast<int>(m_lines[at].size())};
    m_lines[at] += tail;
    m_caret = m_anchor = end;
    m_wantedColumn = end.column;
    Edited();
}

void CodeEditor::Edited()
{
    m_changed = true;
    // Every edit reparses the whole text, so procedures and regions always match the current
    // lines.
    Parse();
}

void CodeEditor::Type(char c)
{
    // Control characters such as tab, CR and LF are ignored here; Tab and Enter reach the text
    // through Press.
    if (static_cast<unsigned char>(c) < 32)
        return;
    ReplaceSelection(std::string(1, c));
}

void CodeEditor::Press(EditKey key, unsigned modifiers)
{
    bool extend = modifiers & Shift;
    bool ctrl = modifiers & Ctrl;
    int last = static_cast<int>(m_lines.size()) - 1;
    TextPos c = m_caret;
    // The region is taken from the caret before the key moves it.
    auto [regionFirst, regionLast] = RegionOf(c.line);
    switch (key) {
    case EditKey::Home:
        Move(ctrl ? TextPos {0, 0} : TextPos {c.line, 0}, extend);
        break;
    case EditKey::End:
        Move(ctrl ? TextPos {last, static_cast<int>(m_lines[last].size())} : TextPos {c.line, static_cast<int>(m_lines[c.line].size())}, extend);
        break;
    case EditKey::Left:
        if (c.column > 0)
            Move({c.line, c.column - 1}, extend);
        else if (c.line > 0)
            Move({c.line - 1, static_cast<int>(m_lines[c.line - 1].size())}, extend);
        else
            Move(c, extend);
        break;
    case EditKey::Right:
        if (c.column < static_cast<int>(m_lines[c.line].size()))
            Move({c.line, c.column + 1}, extend);
        else if (c.line < last)
            Move({c.line + 1, 0}, extend);
        else
            Move(c, extend);
        break;
    case EditKey::Up:
        // Column 0 is only a placeholder: keepColumn replaces it with the remembered column.
        Move({std::max(0, c.line - 1), 0}, extend, true);
        break;
    case EditKey::Down:
        Move({std::min(last, c.line + 1), 0}, extend, true);
        break;
    case EditKey::PageUp: {
        if (ctrl) {
            // To the first line of the procedure the caret is in; from that line (or the comments
            // above it) on to the previous procedure's first line.
            int k = RegionIndexOf(c.line);
            if (k >= 0 && c.line <= m_procedures[k].firstLine)
                --k;
            Move({k >= 0 ? m_procedures[k].firstLine : 0, 0}, extend);
            break;
        }
        int top = m_view == CodeView::Procedure ? regionFirst : 0;
        if (m_view == CodeView::Procedure && c.line == regionFirst && c.line > 0)
            Move({c.line - 1, 0}, extend, true);
        else if (c.line - m_pageLines <= top)
            Move({top, 0}, extend, c.line - m_pageLines == top);
        else
            Move({c.line - m_pageLines, 0}, extend, true);
        break;
    }
    case EditKey::PageDown: {
        if (ctrl) {
            // From the declarations k is -1, so this moves to the first procedure; after the last
            // procedure it moves to the end of the text.
            int k = RegionIndexOf(c.line);
            if (k + 1 < static_cast<int>(m_procedures.size()))
                Move({m_procedures[k + 1].firstLine, 0}, extend);
            else
                Move({last, static_cast<int>(m_lines[last].size())}, extend);
            break;
        }
        int bottom = m_view == CodeView::Procedure ? regionLast : last;
        if (m_view == CodeView::Procedure && c.line == regionLast && c.line < last)
            Move({c.line + 1, 0}, extend, true); // on to the next procedure
        else if (c.line + m_pageLines >= bottom)
            Move({bottom, static_cast<int>(m_lines[bottom].size())}, extend, c.line + m_pageLines == bottom);
        else
            Move({c.line + m_pageLines, 0}, extend, true);
        break;
    }
    case EditKey::Enter: {
        DeleteSelection();
        const std::string& line = m_lines[m_caret.line];
        int indent = IndentOf(line);
        // With the caret past the indent the line is split, and the new line gets the same indent
        // followed by the rest without its leading blanks: "    x = 1" split after "x" leaves "
        // x" and adds "    = 1", with the caret at column 4. At or before the indent a plain break
        // moves the whole line down.
        if (m_caret.column > indent) {
            std::string rest(TrimLeft(std::string_view(line).substr(m_caret.column)));
            m_lines[m_caret.line] = line.substr(0, m_caret.column);
            m_lines.insert(m_lines.begin() + m_caret.line + 1, line.substr(0, indent) + rest);
            m_caret = m_anchor = {m_caret.line + 1, indent};
            m_wantedColumn = indent;
            Edited();
        } else {
            ReplaceSelection("\n");
        }
        break;
    }
    case EditKey::Back:
        if (!HasSelection()) {
            if (c.column == 0 && c.line == 0)
                break;
            // Selects the one character, or the line break, before the caret so that
            // DeleteSelection removes it; at column 0 this joins the line to the previous one.
            Press(EditKey::Left, Shift);
        }
        DeleteSelection();
        break;
    case EditKey::Delete:
        if (!HasSelection()) {
            if (c.line == last && c.column == static_cast<int>(m_lines[last].size()))
                break;
            // Selects the next character, or the break at the end of the line, the same way as
            // Back does.
            Press(EditKey::Right, Shift);
        }
        DeleteSelection();
        break;
    case EditKey::Tab:
        ReplaceSelection("    ");
        break;
    }
}

std::string CodeEditor::CurrentObject() const
{
    int k = RegionIndexOf(m_caret.line);
    // Lines in the declarations belong to "(General)".
    return k < 0 ? std::string(GeneralObject) : m_procedures[k].object;
}

std::string CodeEditor::CurrentProcedure() const
{
    int k = RegionIndexOf(m_caret.line);
    return k < 0 ? std::string(DeclarationsEntry) : m_procedures[k].name;
}

std::vector<std::string> CodeEditor::ObjectEntries() const
{
    // std::set sorts the names in byte order and drops duplicates, since several procedures share
    // one object.
    std::set<std::string> objects;
    for (const Procedure& p : m_procedures) {
        if (p.object != GeneralObject)
            objects.insert(p.object);
    }
    std::vector<std::string> entries {std::string(GeneralObject)};
    entries.insert(entries.end(), objects.begin(), objects.end());
    return entries;
}

std::vector<std::string> CodeEditor::ProcedureEntries(std::string_view object) const
{
    std::vector<std::string> entries;
    // The object must match "(General)" exactly for the declarations entry, while procedures below
    // match their object without regard to case.
    if (object == GeneralObject)
        entries.emplace_back(DeclarationsEntry);
    std::vector<std::string> names;
    for (const Procedure& p : m_procedures) {
        if (EqualsNoCase(p.object, object))
            names.push_back(p.name);
    }
    // Names are sorted by byte order and duplicates stay, so a Property Get and Let of one name
    // both appear.
    std::sort(names.begin(), names.end());
    entries.insert(entries.end(), names.begin(), names.end());
    return entries;
}

bool CodeEditor::GoTo(std::string_view object, std::string_view procedure)
{
    // "(declarations)" must be spelled exactly; the object and procedure names are matched without
    // regard to case.
    if (EqualsNoCase(object, GeneralObject) && procedure == DeclarationsEntry) {
        Move({0, 0}, false);
        return true;
    }
    // The first procedure that matches is used; on no match the caret is left where it was.
    for (const Procedure& p : m_procedures) {
        if (EqualsNoCase(p.object, object) && EqualsNoCase(p.name, procedure)) {
            // The caret goes to the procedure's first line inside its body, as the IDE puts it.
            int line = p.firstLine + 1 <= p.endLine ? p.firstLine + 1 : p.firstLine;
            Move({line, 0}, false);
            return true;
        }
    }
    return false;
}

} // namespace ide
