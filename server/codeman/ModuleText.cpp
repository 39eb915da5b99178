// Placing the Code Manager's text in a module.
#include "server/codeman/ModuleText.h"

#include "platform/vb/Strings.h"
#include "server/core/Helpers.h"

#include <vector>

namespace server::codeman {

namespace {

std::string Upper(std::string_view text) { return vb::UCase(text); }

bool StartsWithWord(std::string_view upper, std::string_view word)
{
    // The word must be followed by the end of the line, a space or a tab, so "SUBTOTAL = 1" does
    // not start with SUB.
    return upper.starts_with(word) && (upper.size() == word.size() || upper[word.size()] == ' ' || upper[word.size()] == '\t');
}

// The line without its indent, in capitals.
std::string Head(std::string_view line)
{
    size_t start = line.find_first_not_of(" \t");
    // A line of only blanks gives an empty head.
    return start == std::string_view::npos ? std::string() : Upper(line.substr(start));
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

bool IsComment(std::string_view line)
{
    std::string head = Head(line);
    // A comment starts with an apostrophe or with the word REM; "REMARK" is not a comment.
    return head.starts_with("'") || StartsWithWord(head, "REM");
}

// The library's markers around a routine's declarations stay with them.
bool IsDeclaresMarker(std::string_view line)
{
    std::string head = Head(line);
    return head.starts_with("'DECLARES FOR ") || head == "'END OF DECLARES";
}

// The words that may stand before Sub, Function or Property.
std::string WithoutModifiers(std::string head)
{
    // The loop repeats until no modifier is left, so the order does not matter: "STATIC PUBLIC
    // FUNCTION F" becomes "FUNCTION F".
    for (bool again = true; again;) {
        again = false;
        for (std::string_view word : {"PUBLIC", "PRIVATE", "FRIEND", "STATIC"}) {
            if (StartsWithWord(head, word)) {
                size_t next = head.find_first_not_of(" \t", word.size());
                head = next == std::string::npos ? std::string() : head.substr(next);
                again = true;
            }
        }
    }
    return head;
}

bool IsProcedureStart(std::string_view line)
{
    std::string head = WithoutModifiers(Head(line));
    // Property counts only when followed by GET, LET or SET and a space.
    return StartsWithWord(head, "SUB") || StartsWithWord(head, "FUNCTION") || head.starts_with("PROPERTY GET ")
        || head.starts_with("PROPERTY LET ") || head.starts_with("PROPERTY SET ");
}

bool IsProcedureEnd(std::string_view line)
{
    std::string head = Head(line);
    // An End line with a comment directly after it, as in "End Sub'done", also counts.
    return StartsWithWord(head, "END SUB") || StartsWithWord(head, "END FUNCTION") || StartsWithWord(head, "END PROPERTY")
        || head.starts_with("END SUB'") || head.starts_with("END FUNCTION'") || head.starts_with("END PROPERTY'");
}

bool Continues(std::string_view line) { return line.ends_with(" _") || line == "_"; }

std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    for (std::string_view line : server::TextLines(text))
        lines.emplace_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines, size_t first, size_t last)
{
    // Blank lines are dropped at both ends and each kept line gets CR LF; an empty range gives an
    // empty string.
    while (first < last && IsBlank(lines[first]))
        ++first;
    while (last > first && IsBlank(lines[last - 1]))
        --last;
    std::string text;
    for (size_t i = first; i < last; ++i)
        text.append(lines[i]).append("\r\n");
    return text;
}

} // namespace

std::string PrivateDeclaration(std::string_view line)
{
    size_t indent = line.find_first_not_of(" \t");
    if (indent == std::string_view::npos)
        return std::string(line);
    std::string_view body = line.substr(indent);
    std::string upper = Upper(body);
    // rest(n) skips n words and the blanks after them, so for "Public  Const X = 1", rest(1) is
    // "Const X = 1".
    auto rest = [&](size_t words) {
        size_t at = 0;
        for (size_t k = 0; k < words; ++k) {
            at = upper.find_first_of(" \t", at);
            at = upper.find_first_not_of(" \t", at);
        }
        return body.substr(at);
    };
    // The indent is kept in front of whatever is returned.
    std::string prefix(line.substr(0, indent));
    for (std::string_view scope : {"PUBLIC", "GLOBAL"}) {
        if (!StartsWithWord(upper, scope))
            continue;
        // After Public or Global, a Declare, Const, Type or Enum line gets its scope word replaced
        // by Private: "Global Const X = 1" becomes "Private Const X = 1".
        std::string after = Upper(rest(1));
        for (std::string_view word : {"DECLARE", "CONST", "TYPE", "ENUM"})
            if (StartsWithWord(after, word))
                return prefix + "Private " + std::string(rest(1));
        if (scope == "GLOBAL") // a Global variable: the language has no Global in an object module
            return prefix + "Private " + std::string(rest(1));
        // Any other Public line, such as "Public X As Long", is returned unchanged.
        return std::string(line);
    }
    // A Declare, Const, Type or Enum without a scope word gets Private in front; "Dim X" is
    // unchanged.
    for (std::string_view word : {"DECLARE", "CONST", "TYPE", "ENUM"})
        if (StartsWithWord(upper, word))
            return prefix + "Private " + std::string(body);
    return std::string(line);
}

ModuleParts SplitForModule(std::string_view text, bool objectModule)
{
    std::vector<std::string> lines = Lines(text);
    std::vector<std::string> declarations;
    std::vector<std::string> code;
    std::vector<std::string> pending; // comments and blank lines outside procedures, not placed yet
    auto flushPending = [&] {
        declarations.insert(declarations.end(), pending.begin(), pending.end());
        pending.clear();
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (IsProcedureStart(line)) {
            // The comments right above a procedure open it; the rest stays with the declarations.
            size_t own = pending.size();
            while (own > 0 && IsComment(pending[own - 1]) && !IsDeclaresMarker(pending[own - 1]))
                --own;
            declarations.insert(declarations.end(), pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(own));
            // A blank line separates each procedure from the one before it.
            if (!code.empty())
                code.emplace_back();
            code.insert(code.end(), pending.begin() + static_cast<std::ptrdiff_t>(own), pending.end());
            pending.clear();
            // Lines are copied through the End line; a procedure without one takes the rest of the
            // text.
            for (; i < lines.size(); ++i) {
                code.push_back(lines[i]);
                if (IsProcedureEnd(lines[i]))
                    break;
            }
            continue;
        }
        // Declares markers are not held back as comments; they go straight to the declarations as
        // declaration lines, which PrivateDeclaration leaves unchanged.
        if (IsBlank(line) || (IsComment(line) && !IsDeclaresMarker(line))) {
            pending.push_back(line);
            continue;
        }
        // Comments held back before a declaration are written first, so they stay in their
        // original order.
        flushPending();
        // One declaration with its continuation lines.
        bool first = true;
        for (; i < lines.size(); ++i) {
            // Only the first line of a continued declaration can carry the scope word, so only
            // that line is rewritten.
            declarations.push_back(first && objectModule ? PrivateDeclaration(lines[i]) : lines[i]);
            first = false;
            if (!Continues(lines[i]))
                break;
        }
    }
    // Comments and blank lines after the last procedure end up with the declarations.
    flushPending();
    return {Joined(declarations, 0, declarations.size()), Joined(code, 0, code.size())};
}

bool IsObjectModuleFile(std::string_view fileName)
{
    size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    // The extension after the last dot is compared in capitals, so "Form1.frm" is an object
    // module; a name without a dot is not.
    std::string ext = Upper(fileName.substr(dot + 1));
    return ext == "FRM" || ext == "CLS" || ext == "CTL" || ext == "DOB" || ext == "PAG" || ext == "DSR";
}

std::string MergeIntoModule(std::string_view module, const ModuleParts& parts)
{
    std::vector<std::string> lines = Lines(module);
    // Whether the module ended in a line break decides, at the end, whether the last line gets CR
    // LF.
    bool endsWithBreak = module.ends_with("\r\n") || module.ends_with('\n') || module.ends_with('\r');
    // The declarations section: up to the first procedure, less the comments that open it.
    size_t firstProcedure = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (IsProcedureStart(lines[i])) {
            firstProcedure = i;
            break;
        }
        // The continuation lines are skipped, so a continued declaration's later lines are never
        // tested as a procedure start.
        if (Continues(lines[i])) // a continued line's next line is part of it
            while (i + 1 < lines.size() && Continues(lines[i]))
                ++i;
    }
    size_t sectionEnd = firstProcedure;
    // The comments right above the first procedure are left out of the section; if the module has
    // no procedure, the section runs to the end.
    if (firstProcedure < lines.size())
        while (sectionEnd > 0 && IsComment(lines[sectionEnd - 1]))
            --sectionEnd;
    size_t lastDeclaration = sectionEnd;
    while (lastDeclaration > 0 && IsBlank(lines[lastDeclaration - 1]))
        --lastDeclaration;

    std::vector<std::string> out(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(lastDeclaration));
    if (!parts.declarations.empty()) {
        for (std::string& line : Lines(parts.declarations))
            out.push_back(std::move(line));
    }
    // The blank lines that followed the declarations, at least one before a procedure.
    size_t blanks = sectionEnd - lastDeclaration;
    // If the module had no blank line between its declarations and its first procedure, one is
    // inserted after the new declarations.
    if (!parts.declarations.empty() && sectionEnd < lines.size() && blanks == 0)
        out.emplace_back();
    for (size_t i = lastDeclaration; i < lines.size(); ++i)
        out.push_back(lines[i]);
    if (!parts.code.empty()) {
        // Trailing blank lines are dropped, and then exactly one blank line separates the
        // procedures from the text before them, unless that text is empty.
        while (!out.empty() && IsBlank(out.back()))
            out.pop_back();
        if (!out.empty())
            out.emplace_back();
        for (std::string& line : Lines(parts.code))
            out.push_back(std::move(line));
    }
    std::string text;
    for (size_t i = 0; i < out.size(); ++i) {
        text += out[i];
        // The last line gets CR LF only if the module ended in a break or was empty, so merging
        // into "" gives text ending in CR LF.
        if (i + 1 < out.size() || endsWithBreak || module.empty())
            text += "\r\n";
    }
    return text;
}

} // namespace server::codeman
