// The text the two code generators write: string literals, the runtime's number text, and the
// filter texts of the file dialogs.
#pragma once

#include <string>
#include <string_view>

namespace server::generators {

// A text put between the double quotes of a literal: each double quote closes the literal, adds
// the character with Chr$(34) and opens it again.
std::string QuotedText(std::string_view text);
// A message put between the double quotes of a literal: the quotes as QuotedText does, then every
// line break (CR LF, or a lone CR or LF) closes the literal, adds Chr$(10) and opens it again.
std::string MessageText(std::string_view text);
// The text in a literal: q, the quoted text, q.
std::string Literal(std::string_view text);

// The runtime's Str of a number: a blank before it when it is not negative.
std::string StrText(double value);
// The runtime's Val: the leading number of a text, 0 for none.
double ValOf(std::string_view text);
// Whether the whole text reads as a number, as IsNumeric tells.
bool IsNumericText(std::string_view text);

// Filters of a file dialog ("Text Files (*.TXT)|*.TXT|"): a caption stands in the filters text as
// a whole filter when it starts at the beginning or right after the "|" that closes a pair.
bool HasWholeFilter(std::string_view filters, std::string_view caption);
// The filters text with the caption added at its end, unless it stands there already.
std::string AddWholeFilter(std::string_view filters, std::string_view caption);
// The filters text without any of the caption's whole-filter occurrences.
std::string RemoveWholeFilter(std::string_view filters, std::string_view caption);

} // namespace server::generators
