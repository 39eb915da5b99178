// String literals, numbers and filter texts of the generated code.
#include "server/generators/CodeText.h"

#include "platform/vb/Strings.h"

#include <algorithm>

namespace server::generators {

namespace {

constexpr std::string_view QuoteJoin = "\" + Chr$(34) + \"";
constexpr std::string_view LineJoin = "\" + Chr$(10) + \"";

// Positions where a whole filter may start: 0 and after every second "|".
bool FilterBoundary(std::string_view filters, size_t at)
{
    if (at == 0)
        return true;
    if (at > filters.size() || filters[at - 1] != '|')
        return false;
    return std::count(filters.begin(), filters.begin() + static_cast<std::ptrdiff_t>(at), '|') % 2 == 0;
}

// The first whole-filter occurrence of the caption from `from` on; npos when none.
size_t FindWholeFilter(std::string_view filters, std::string_view caption, size_t from)
{
    if (caption.empty())
        return std::string_view::npos;
    for (size_t at = filters.find(caption, from); at != std::string_view::npos;
         at = filters.find(caption, at + 1))
        if (FilterBoundary(filters, at))
            return at;
    return std::string_view::npos;
}

} // namespace

std::string QuotedText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '"')
            out += QuoteJoin;
        else
            out += c;
    }
    return out;
}

std::string MessageText(std::string_view text)
{
    std::string quoted = QuotedText(text);
    std::string out;
    out.reserve(quoted.size());
    for (size_t i = 0; i < quoted.size(); ++i) {
        char c = quoted[i];
        if (c == '\r') {
            if (i + 1 < quoted.size() && quoted[i + 1] == '\n')
                ++i;
            out += LineJoin;
        } else if (c == '\n') {
            out += LineJoin;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Literal(std::string_view text)
{
    return "\"" + QuotedText(text) + "\"";
}

std::string StrText(double value)
{
    return vb::Str(vb::Variant(value)).value_or(std::string());
}

double ValOf(std::string_view text)
{
    return vb::Val(text);
}

bool IsNumericText(std::string_view text)
{
    return vb::ParseNumeric(text).has_value();
}

bool HasWholeFilter(std::string_view filters, std::string_view caption)
{
    return FindWholeFilter(filters, caption, 0) != std::string_view::npos;
}

std::string AddWholeFilter(std::string_view filters, std::string_view caption)
{
    std::string out(filters);
    if (!HasWholeFilter(filters, caption))
        out += caption;
    return out;
}

std::string RemoveWholeFilter(std::string_view filters, std::string_view caption)
{
    std::string out(filters);
    // The search goes on where the removed text stood: the text after it has moved up.
    for (size_t at = FindWholeFilter(out, caption, 0); at != std::string::npos;
         at = FindWholeFilter(out, caption, at))
        out.erase(at, caption.size());
    return out;
}

} // namespace server::generators
