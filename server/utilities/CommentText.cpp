// Comment lines, lines over CR LF, the marker toggle and the template placeholders.
#include "server/utilities/CommentText.h"

#include "platform/vb/Strings.h"

#include <vector>

namespace server::utilities {

namespace {

constexpr std::string_view CrLf = "\r\n";

// The pieces of the text between CR LF pairs, the last one included even when empty.
std::vector<std::string_view> PiecesByCrLf(std::string_view text)
{
    // Example: "a\r\nb\r\n" gives "a", "b" and "". A lone CR or LF stays inside its piece.
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(CrLf, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + CrLf.size();
    }
}

// Only spaces and tabs count as the leading blanks that the toggle looks past.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

std::string MakeCommentLines(std::string_view text)
{
    std::string result = "'";
    // A CR LF pair counts as one break and a lone CR or LF as one each: "a\r\n\nb" gives
    // "'a\r\n'\r\n'b".
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            result += "\r\n'";
            continue;
        }
        result += c;
    }
    return result;
}

int CountLines(std::string_view text)
{
    if (text.empty())
        return 0;
    std::vector<std::string_view> pieces = PiecesByCrLf(text);
    int count = static_cast<int>(pieces.size());
    // The empty piece behind a final CR LF is not counted: "a\r\nb\r\n" has 3 pieces and 2 lines,
    // "a\r\nb" has 2 lines.
    if (text.ends_with(CrLf))
        --count;
    return count;
}

std::optional<std::string> PickLine(std::string_view text, int n)
{
    // Checking against CountLines keeps the empty piece after a final CR LF out of reach; an empty
    // text gives nullopt for every n.
    if (n < 1 || n > CountLines(text))
        return std::nullopt;
    return std::string(PiecesByCrLf(text)[static_cast<size_t>(n - 1)]);
}

std::string ToggleCommentLines(std::string_view text, std::string_view marker)
{
    std::vector<std::string_view> pieces = PiecesByCrLf(text);
    int n = CountLines(text);
    bool endsWithLineBreak = text.ends_with(CrLf);
    std::string result;
    for (int i = 1; i <= n; ++i) {
        std::string_view line = pieces[static_cast<size_t>(i - 1)];
        size_t blanks = 0;
        while (blanks < line.size() && IsBlank(line[blanks]))
            ++blanks;
        std::string_view rest = line.substr(blanks);
        // With the marker "':", "  ':x" becomes "  x", while "  y" becomes "':  y", keeping its
        // blanks behind the marker.
        if (rest.starts_with(marker)) {
            result += line.substr(0, blanks);
            result += rest.substr(marker.size());
        } else {
            result += marker;
            result += line;
        }
        // CR LF goes after every line but the last, and after the last one too when the text ended
        // with CR LF.
        if (i < n || endsWithLineBreak)
            result += CrLf;
    }
    return result;
}

std::string FillPlaceholders(std::string_view text, const PlaceholderValues& values)
{
    const std::pair<std::string_view, const std::string*> placeholders[] = {
        {"%DATE%", &values.date}, {"%TIME%", &values.time}, {"%PROJECT%", &values.project}};
    std::string result(text);
    for (const auto& [placeholder, value] : placeholders) {
        size_t from = 0;
        for (;;) {
            // Upper-casing keeps every character in its place, so positions carry over.
            size_t at = vb::UCase(std::string_view(result).substr(from)).find(placeholder);
            if (at == std::string::npos)
                break;
            at += from;
            result.replace(at, placeholder.size(), *value);
            // Searching on behind the value keeps "%DATE%" inside the date from being replaced
            // again, but a later pass still replaces, for instance, "%TIME%" inside the date.
            from = at + value->size();
        }
    }
    return result;
}

std::string RevisionText(
    std::string_view before, std::string_view selection, std::string_view after, std::string_view head, std::string_view tail)
{
    auto holdsCode = [](std::string_view text) { return text.find_first_not_of(" \t") != std::string_view::npos; };
    std::string result(head);
    // A head of only blanks stays on the line of the first before comment; a head with code is put
    // on a line of its own.
    if (holdsCode(head))
        result += CrLf;
    result += before;
    result += CrLf;
    result += selection;
    bool wholeLines = selection.ends_with(CrLf);
    // A selection without a final CR LF gets one so that the after text starts its own line; an
    // empty selection gets none, leaving before, CR LF, after.
    if (!selection.empty() && !wholeLines)
        result += CrLf;
    result += after;
    if (wholeLines || holdsCode(tail))
        result += CrLf;
    result += tail;
    return result;
}

} // namespace server::utilities
