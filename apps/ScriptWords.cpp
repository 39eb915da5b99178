// Word splitting, control names and line-break escapes of the scenario language.
#include "apps/ScriptWords.h"

#include <charconv>

namespace apps {

// Walks the line once with two flags: inWord marks that a word has begun, which is what lets an
// empty quoted word count, and inQuotes switches to the escape rules. For example `a "b c" ""`
// gives three words: a, `b c` and an empty word.
std::expected<std::vector<std::string>, std::string> SplitWords(std::string_view line)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool inQuotes = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inQuotes) {
            if (c == '"') {
                inQuotes = false;
            } else if (c == '\\' && i + 1 < line.size()) {
                char next = line[i + 1];
                switch (next) {
                case 'r': word += '\r'; ++i; break;
                case 'n': word += '\n'; ++i; break;
                case 't': word += '\t'; ++i; break;
                case '"': word += '"'; ++i; break;
                case '\\': word += '\\'; ++i; break;
                // An unknown escape keeps only the backslash and does not advance i, so the next
                // character is read normally and \W stays \W.
                default: word += c; break;
                }
            } else {
                word += c;
            }
            continue;
        }
        // Only blanks end a word, never a quote, so `ab"c d"e` is the single word `abc de`.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else if (c == '#' && !inWord) {
            break;
        } else if (c == '"') {
            inQuotes = true;
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    // A quote left open fails the whole line, even when the words before it were complete.
    if (inQuotes)
        return std::unexpected(std::string("a closing double quote"));
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

std::string ControlName::ToString() const
{
    return index < 0 ? name : name + "(" + std::to_string(index) + ")";
}

// Accepted forms are a name before the first "(" that holds no blank or ")", optionally followed
// by decimal digits and a ")" that ends the text. "Text1" gives {Text1, -1} and "Label1(2)" gives
// {Label1, 2}, while "Label1()", "Label1(x)" and "Label1(2" are refused.
std::expected<ControlName, std::string> ParseControlName(std::string_view text)
{
    auto bad = [&] {
        return std::unexpected("a control name like Name or Name(Index), not '" + std::string(text) + "'");
    };
    size_t open = text.find('(');
    std::string_view name = text.substr(0, open);
    if (name.empty() || name.find_first_of(" )") != std::string_view::npos)
        return bad();
    if (open == std::string_view::npos)
        return ControlName {std::string(name), -1};
    if (text.back() != ')')
        return bad();
    // The digits lie between the "(" and the final ")". For "Label1(12)", open is 6 and the size
    // is 10, so substr(7, 2) is "12".
    std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    int index = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // from_chars reports a value too large for int as an error and stops at the first character it
    // cannot use, so the end test refuses "1a" and "1 ".
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || index < 0)
        return bad();
    return ControlName {std::string(name), index};
}

// Each CR, LF or backspace becomes two characters, so a four-character "a", CR, LF, "b" comes out
// as six. Tabs and backslashes pass through unchanged.
std::string EscapeLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\b')
            out += "\\b";
        else
            out += c;
    }
    return out;
}

} // namespace apps
