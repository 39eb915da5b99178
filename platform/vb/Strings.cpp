// The runtime's string functions on byte strings.
#include "platform/vb/Strings.h"

#include "platform/vb/DateTime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace vb {

namespace {

// Only the ASCII bytes '0' to '9' count. Number parsing, Val and the '#' token of Like all use
// this test.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Gives the digit's value in the given radix, or -1 when the byte is not a digit of that radix. So
// '8' in radix 8 is -1 and 'f' or 'F' in radix 16 is 15.
int RadixDigit(char c, int radix)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value >= 0 && value < radix ? value : -1;
}

// The value of a "&H" / "&O" literal: four hex digits (or an octal value up to 177777) or fewer
// make a 16-bit integer, so "&HFFFF" is -1; longer ones a 32-bit integer. `longSuffix` ("&HFFFF&")
// keeps the value 32-bit.
std::optional<double> RadixValue(uint64_t value, bool longSuffix)
{
    // Without the suffix, any value up to 0xFFFF is reinterpreted as a signed 16-bit integer. So
    // 0xFFFF becomes -1 and 0x7FFF stays 32767.
    if (!longSuffix && value <= 0xFFFF)
        return static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(value)));
    // With the suffix, or above 16 bits, the value is reinterpreted as signed 32-bit. So
    // "&HFFFFFFFF" is -1 and "&HFFFF&" is 65535.
    if (value <= 0xFFFFFFFFull)
        return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(value)));
    return std::nullopt;
}

// Reads "&H..." or "&O..." (or "&" followed by octal digits) at text[pos]; pos is moved past it.
std::optional<double> ReadRadixLiteral(std::string_view text, size_t& pos)
{
    // pos points at the '&' itself. The radix defaults to 8, so a bare "&17" is read as octal with
    // no letter consumed.
    size_t i = pos + 1;
    int radix = 8;
    if (i < text.size() && (text[i] == 'H' || text[i] == 'h')) {
        radix = 16;
        ++i;
    } else if (i < text.size() && (text[i] == 'O' || text[i] == 'o')) {
        ++i;
    }
    uint64_t value = 0;
    size_t digits = 0;
    // Each digit is folded in and checked at once. A long run of digits therefore fails as soon as
    // it passes 32 bits, instead of wrapping the 64-bit accumulator.
    while (i < text.size() && RadixDigit(text[i], radix) >= 0) {
        value = value * static_cast<uint64_t>(radix) + static_cast<uint64_t>(RadixDigit(text[i], radix));
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
        ++digits;
        ++i;
    }
    // "&H" with no digit after it is not a literal. On every failure pos is left where it was.
    if (digits == 0)
        return std::nullopt;
    // A '&' right after the digits is consumed as the long suffix.
    bool longSuffix = i < text.size() && text[i] == '&';
    if (longSuffix)
        ++i;
    pos = i;
    return RadixValue(value, longSuffix);
}

// from_chars must consume the whole string, so any leftover byte makes the text not a number.
// Callers pass only a sign, digits, a point and an 'e' exponent.
std::optional<double> ParseDecimal(const std::string& clean)
{
    double value = 0.0;
    auto [end, error] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (error != std::errc() || end != clean.data() + clean.size())
        return std::nullopt;
    return value;
}

// For Text comparisons both sides go through UCase, so a later byte search ignores case. The
// folded copy keeps the original length, so positions found in it hold for the original too.
std::string FoldCase(std::string_view text, CompareMethod compare)
{
    return compare == CompareMethod::Text ? UCase(text) : std::string(text);
}

} // namespace

std::optional<double> ParseNumeric(std::string_view text)
{
    // Only blanks and tabs are trimmed. An empty or all-blank text is not a number.
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return std::nullopt;
    size_t end = text.find_last_not_of(" \t") + 1;
    text = text.substr(begin, end - begin);

    // A radix literal must take the whole trimmed text: "&H10" is accepted and "&H10x" is
    // rejected.
    if (text[0] == '&') {
        size_t pos = 0;
        auto value = ReadRadixLiteral(text, pos);
        if (!value || pos != text.size())
            return std::nullopt;
        return value;
    }

    // clean is rebuilt in the form from_chars accepts: an optional '-', digits without commas,
    // '.', and 'e' with an exponent. A '+' sign is dropped.
    std::string clean;
    size_t i = 0;
    if (text[i] == '+' || text[i] == '-') {
        if (text[i] == '-')
            clean += '-';
        ++i;
        // Blanks between the sign and the digits are allowed, so "- 5" reads as -5.
        while (i < text.size() && text[i] == ' ')
            ++i;
    }
    size_t mantissaDigits = 0;
    // A comma is skipped only after at least one digit. So "1,000" is 1000 and "1,,2" is 12, but
    // ",5" fails.
    while (i < text.size() && (IsDigit(text[i]) || (text[i] == ',' && mantissaDigits > 0))) {
        if (text[i] != ',') {
            clean += text[i];
            ++mantissaDigits;
        }
        ++i;
    }
    // Fraction digits count as mantissa digits, so ".5" is accepted while "." and "-" are not.
    if (i < text.size() && text[i] == '.') {
        clean += '.';
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            clean += text[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    // A D exponent is written as 'e'. The marker needs at least one digit after it, so "1E" and
    // "1E+" fail.
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        clean += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            clean += text[i++];
        size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) {
            clean += text[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    // A leading point gets a zero: ".5" becomes "0.5" and "-.25" becomes "-0.25". clean[1] exists
    // here because mantissaDigits > 0 means a digit follows any '-'.
    if (clean[0] == '.' || (clean[0] == '-' && clean[1] == '.'))
        clean.insert(clean[0] == '-' ? 1 : 0, "0");
    return ParseDecimal(clean);
}

// Zero is returned directly as "0". %G prints at most significantDigits digits and drops trailing
// zeros. It switches to exponent form when the exponent is below -4 or at least the precision, so
// 1e15 at 15 digits is "1E+15".
std::string NumberText(double value, int significantDigits)
{
    if (value == 0.0)
        return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*G", significantDigits, value);
    return buffer;
}

Expected<std::string> Str(const Variant& value)
{
    std::string text;
    switch (value.Type()) {
    // Boolean and Date return ToString's text as it is, with no leading blank added.
    case VarType::Boolean:
    case VarType::Date:
        return value.ToString();
    case VarType::Empty:
        text = "0";
        break;
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
        // ToString cannot fail for these four types, so the result is dereferenced directly.
        text = *value.ToString();
        break;
    case VarType::String: {
        auto number = value.ToDouble();
        if (!number)
            return std::unexpected(number.error());
        text = NumberText(*number, 15);
        break;
    }
    default:
        return std::unexpected(MakeError(13));
    }
    // Str drops the zero before the decimal point: " .5", "-.25".
    bool negative = !text.empty() && text[0] == '-';
    // digits indexes the first byte after any '-'. Traces: "0.5" becomes " .5", "-0.25" becomes
    // "-.25", and "0" stays " 0" because no '.' follows the zero.
    size_t digits = negative ? 1 : 0;
    if (text.size() > digits + 1 && text[digits] == '0' && text[digits + 1] == '.')
        text.erase(digits, 1);
    return negative ? text : " " + text;
}

double Val(std::string_view text)
{
    // Every blank, tab and line feed is dropped wherever it appears, so "1 2 3" reads as 123.
    // Other control bytes are kept.
    std::string packed;
    packed.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n')
            packed += c;
    }
    if (packed.empty())
        return 0.0;
    // Unlike ParseNumeric, trailing bytes after the literal are ignored, and a failed literal
    // gives 0.
    if (packed[0] == '&') {
        size_t pos = 0;
        return ReadRadixLiteral(packed, pos).value_or(0.0);
    }
    std::string clean;
    size_t i = 0;
    // No thousands commas here and no blank after the sign is special: "1,000" reads as 1.
    if (packed[i] == '+' || packed[i] == '-') {
        if (packed[i] == '-')
            clean += '-';
        ++i;
    }
    size_t mantissaDigits = 0;
    while (i < packed.size() && IsDigit(packed[i])) {
        clean += packed[i++];
        ++mantissaDigits;
    }
    if (i < packed.size() && packed[i] == '.') {
        clean += '.';
        ++i;
        while (i < packed.size() && IsDigit(packed[i])) {
            clean += packed[i++];
            ++mantissaDigits;
        }
    }
    // No digit before the first byte that cannot continue a number gives 0, as for "abc" or ".".
    if (mantissaDigits == 0)
        return 0.0;
    if (i < packed.size() && (packed[i] == 'E' || packed[i] == 'e' || packed[i] == 'D' || packed[i] == 'd')) {
        // The exponent is collected separately with j, so an incomplete one is dropped and the
        // mantissa alone is read. So "5E" and "5E+x" both give 5.
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < packed.size() && (packed[j] == '+' || packed[j] == '-'))
            exponent += packed[j++];
        size_t exponentDigits = 0;
        while (j < packed.size() && IsDigit(packed[j])) {
            exponent += packed[j++];
            ++exponentDigits;
        }
        if (exponentDigits > 0)
            clean += exponent;
    }
    // A trailing point is removed ("5." becomes "5") and a leading one gets a zero ("-.5" becomes
    // "-0.5"). clean[digitsStart] exists because at least one digit was collected.
    if (clean.back() == '.')
        clean.pop_back();
    size_t digitsStart = clean[0] == '-' ? 1 : 0;
    if (clean[digitsStart] == '.')
        clean.insert(digitsStart, "0");
    return ParseDecimal(clean).value_or(0.0);
}

// Only the blank byte is removed; tabs stay. An all-blank text gives "".
std::string Trim(std::string_view text)
{
    return RTrim(LTrim(text));
}

std::string LTrim(std::string_view text)
{
    size_t begin = text.find_first_not_of(' ');
    return begin == std::string_view::npos ? std::string() : std::string(text.substr(begin));
}

std::string RTrim(std::string_view text)
{
    size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

// ASCII a..z and the bytes 0xE0..0xFE, except 0xF7, move down by 32. The switch pairs four more
// bytes whose upper forms lie elsewhere. Every other byte is returned unchanged.
char UpperChar(char c)
{
    auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z')
        return static_cast<char>(u - 32);
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7)
        return static_cast<char>(u - 32);
    switch (u) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return c;
    }
}

// Mirrors UpperChar: 0xC0..0xDE except 0xD7 move up by 32, and the same four pairs are reversed.
// So LowerChar undoes every change UpperChar makes.
char LowerChar(char c)
{
    auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z')
        return static_cast<char>(u + 32);
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7)
        return static_cast<char>(u + 32);
    switch (u) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return c;
    }
}

// Works byte by byte, so the length never changes.
std::string UCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = UpperChar(c);
    return result;
}

std::string LCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = LowerChar(c);
    return result;
}

// In Text mode the bytes are compared after UpperChar. Differing bytes are ordered as unsigned
// values, so bytes above 0x7F sort after ASCII. When one string is a prefix of the other, the
// shorter is less: ("ab", "abc") gives -1.
int StrComp(std::string_view a, std::string_view b, CompareMethod compare)
{
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        char x = compare == CompareMethod::Text ? UpperChar(a[i]) : a[i];
        char y = compare == CompareMethod::Text ? UpperChar(b[i]) : b[i];
        if (x != y)
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

Expected<int32_t> InStr(int32_t start, std::string_view haystack, std::string_view needle, CompareMethod compare)
{
    // The start check comes before the empty-needle case. So InStr(4, "abc", "") is 0 while
    // InStr(3, "abc", "") is 3.
    if (start < 1)
        return std::unexpected(MakeError(5));
    if (static_cast<size_t>(start) > haystack.size())
        return 0;
    if (needle.empty())
        return start;
    // The search begins at the 0-based offset start - 1 in the folded copies, and the hit is
    // turned back into a 1-based position.
    size_t found = FoldCase(haystack, compare).find(FoldCase(needle, compare), static_cast<size_t>(start - 1));
    return found == std::string::npos ? 0 : static_cast<int32_t>(found + 1);
}

// Start 1 never takes the error branch, so the Expected is dereferenced directly. An empty
// haystack gives 0.
int32_t InStr(std::string_view haystack, std::string_view needle, CompareMethod compare)
{
    return *InStr(1, haystack, needle, compare);
}

Expected<int32_t> InStrRev(std::string_view haystack, std::string_view needle, int32_t start, CompareMethod compare)
{
    // Only -1 and positive starts are valid. Zero and other negatives are error 5.
    if (start == 0 || start < -1)
        return std::unexpected(MakeError(5));
    int32_t length = static_cast<int32_t>(haystack.size());
    if (start == -1)
        start = length;
    // A start past the end gives 0 rather than being clamped.
    if (start > length)
        return 0;
    if (needle.empty())
        return start;
    // start is the last 1-based position a match may end at, so the match must begin at 0-based
    // start - needle.size() or earlier. Trace: InStrRev("abcabc", "bc", 5) searches back from 3,
    // finds index 1 and returns 2.
    if (static_cast<size_t>(start) < needle.size())
        return 0;
    size_t found = FoldCase(haystack, compare).rfind(FoldCase(needle, compare), static_cast<size_t>(start) - needle.size());
    return found == std::string::npos ? 0 : static_cast<int32_t>(found + 1);
}

// substr clamps, so a length past the end gives the whole text.
Expected<std::string> Left(std::string_view text, int32_t length)
{
    if (length < 0)
        return std::unexpected(MakeError(5));
    return std::string(text.substr(0, static_cast<size_t>(length)));
}

Expected<std::string> Right(std::string_view text, int32_t length)
{
    if (length < 0)
        return std::unexpected(MakeError(5));
    // count is clamped to the text size, so Right("abc", 10) is "abc".
    size_t count = std::min(text.size(), static_cast<size_t>(length));
    return std::string(text.substr(text.size() - count));
}

Expected<std::string> Mid(std::string_view text, int32_t start, std::optional<int32_t> length)
{
    // A start past the end gives "". Without a length Mid reads to the end, and a length past the
    // end is clamped: Mid("abcdef", 3, 2) is "cd".
    if (start < 1 || (length && *length < 0))
        return std::unexpected(MakeError(5));
    if (static_cast<size_t>(start) > text.size())
        return std::string();
    return std::string(text.substr(static_cast<size_t>(start - 1), length ? static_cast<size_t>(*length) : std::string_view::npos));
}

namespace {

// One compiled element of a Like pattern. Literal uses literal; CharSet uses ranges and negated.
// AnyRun is handled by Like itself, never by Matches.
struct PatternToken {
    enum class Kind { Literal, AnyChar, Digit, AnyRun, CharSet };
    Kind kind = Kind::Literal;
    char literal = 0;
    bool negated = false;
    // Inclusive byte ranges compared as unsigned. A single member is stored as (c, c).
    std::vector<std::pair<unsigned char, unsigned char>> ranges;

    bool Matches(char c) const
    {
        switch (kind) {
        case Kind::Literal:
            return c == literal;
        case Kind::AnyChar:
            return true;
        case Kind::Digit:
            return IsDigit(c);
        case Kind::CharSet: {
            auto u = static_cast<unsigned char>(c);
            bool inSet = std::any_of(ranges.begin(), ranges.end(),
                [u](const auto& range) { return u >= range.first && u <= range.second; });
            // The comparison with negated flips the result for a [!list].
            return inSet != negated;
        }
        // AnyRun consumes no single character here and falls through to false.
        case Kind::AnyRun:
            break;
        }
        return false;
    }
};

// In Text mode the pattern arrives already upper-cased, so literals and ranges match the folded
// text. A run of '*' collapses to one AnyRun token.
Expected<std::vector<PatternToken>> CompilePattern(std::string_view pattern)
{
    using Kind = PatternToken::Kind;
    std::vector<PatternToken> tokens;
    for (size_t i = 0; i < pattern.size(); ++i) {
        PatternToken token;
        char c = pattern[i];
        if (c == '*') {
            if (!tokens.empty() && tokens.back().kind == Kind::AnyRun)
                continue;
            token.kind = Kind::AnyRun;
        } else if (c == '?') {
            token.kind = Kind::AnyChar;
        } else if (c == '#') {
            token.kind = Kind::Digit;
        } else if (c == '[') {
            // The first ']' after '[' closes the list, so ']' cannot be a member, while '[' inside
            // a list is an ordinary member.
            size_t close = pattern.find(']', i + 1);
            if (close == std::string_view::npos)
                return std::unexpected(MakeError(93));
            std::string_view list = pattern.substr(i + 1, close - i - 1);
            i = close;
            // "[]" matches the empty string: nothing to compile.
            if (list.empty())
                continue;
            token.kind = Kind::CharSet;
            size_t j = 0;
            // A lone '!' is a member, not negation: "[!]" matches only '!'.
            if (list[0] == '!' && list.size() > 1) {
                token.negated = true;
                j = 1;
            }
            for (; j < list.size(); ++j) {
                auto low = static_cast<unsigned char>(list[j]);
                auto high = low;
                // A '-' makes a range only with a byte on each side; a leading or trailing '-' is
                // a plain member, so "[a-]" holds 'a' and '-'. A reversed range such as "[z-a]" is
                // error 93.
                if (j + 2 < list.size() && list[j + 1] == '-') {
                    high = static_cast<unsigned char>(list[j + 2]);
                    if (high < low)
                        return std::unexpected(MakeError(93));
                    j += 2;
                }
                token.ranges.emplace_back(low, high);
            }
        } else {
            // Every other byte is a literal, including ']' and '-' outside a list.
            token.literal = c;
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

} // namespace

Expected<bool> Like(std::string_view text, std::string_view pattern, CompareMethod compare)
{
    // Folding text and pattern before compiling makes a Text comparison ignore case in ranges too:
    // "[a-z]" becomes "[A-Z]".
    std::string foldedText = FoldCase(text, compare);
    std::string foldedPattern = FoldCase(pattern, compare);
    auto compiled = CompilePattern(foldedPattern);
    if (!compiled)
        return std::unexpected(compiled.error());
    const std::vector<PatternToken>& tokens = *compiled;

    // Every token but "*" takes exactly one character, so the classic greedy match with a return
    // to the last "*" finds a match whenever there is one.
    size_t t = 0;
    size_t p = 0;
    // starToken is the last '*' seen and starText the text position where its run ends so far. On
    // a mismatch the star takes one more byte and matching resumes after it. Trace: "abc" Like
    // "a*c": 'b' fails against 'c', the star takes 'b', then 'c' matches.
    size_t starToken = std::string::npos;
    size_t starText = 0;
    while (t < foldedText.size()) {
        if (p < tokens.size() && tokens[p].kind == PatternToken::Kind::AnyRun) {
            starToken = p++;
            starText = t;
        } else if (p < tokens.size() && tokens[p].Matches(foldedText[t])) {
            ++p;
            ++t;
        } else if (starToken != std::string::npos) {
            p = starToken + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    // Once the text is used up, only trailing '*' tokens may remain: "ab" Like "ab*" is true and
    // "ab" Like "abc" is false.
    while (p < tokens.size() && tokens[p].kind == PatternToken::Kind::AnyRun)
        ++p;
    return p == tokens.size();
}

// Each code becomes one byte; code 0 gives a one-byte string holding NUL.
Expected<std::string> Chr(int32_t code)
{
    if (code < 0 || code > 255)
        return std::unexpected(MakeError(5));
    return std::string(1, static_cast<char>(code));
}

Expected<int32_t> Asc(std::string_view text)
{
    if (text.empty())
        return std::unexpected(MakeError(5));
    // The unsigned cast makes bytes above 0x7F give 128..255 rather than negative numbers.
    return static_cast<int32_t>(static_cast<unsigned char>(text[0]));
}

// A negative count reaches String and is error 5 there.
Expected<std::string> Space(int32_t count)
{
    return String(count, ' ');
}

Expected<std::string> String(int32_t count, char character)
{
    if (count < 0)
        return std::unexpected(MakeError(5));
    return std::string(static_cast<size_t>(count), character);
}

Expected<std::string> String(int32_t count, std::string_view character)
{
    // Only the first byte is used: String(3, "xy") is "xxx".
    if (character.empty())
        return std::unexpected(MakeError(5));
    return String(count, character[0]);
}

Expected<std::string> Replace(std::string_view text, std::string_view find, std::string_view with, int32_t start,
    int32_t count, CompareMethod compare)
{
    // count -1 means all; any other negative count is error 5.
    if (start < 1 || count < -1)
        return std::unexpected(MakeError(5));
    // The text before start is dropped from the result. So Replace("abcabc", "a", "x", 3) is
    // "cxbc". An empty find or a count of 0 returns that remainder unchanged.
    if (static_cast<size_t>(start) > text.size())
        return std::string();
    std::string_view rest = text.substr(static_cast<size_t>(start - 1));
    if (find.empty() || count == 0)
        return std::string(rest);
    std::string foldedRest = FoldCase(rest, compare);
    std::string foldedFind = FoldCase(find, compare);
    std::string result;
    size_t pos = 0;
    int32_t replaced = 0;
    while (count == -1 || replaced < count) {
        // Matches are found in the folded copy but text is copied from the original, so unmatched
        // text keeps its case. Searching resumes after each match, so matches never overlap and
        // inserted text is never searched again.
        size_t found = foldedRest.find(foldedFind, pos);
        if (found == std::string::npos)
            break;
        result.append(rest.substr(pos, found - pos));
        result.append(with);
        pos = found + find.size();
        ++replaced;
    }
    result.append(rest.substr(pos));
    return result;
}

std::vector<std::string> Split(std::string_view text, std::string_view delimiter, int32_t limit, CompareMethod compare)
{
    std::vector<std::string> pieces;
    // An empty text, or limit 0, gives no pieces at all rather than one empty piece. An empty
    // delimiter returns the whole text as one piece.
    if (text.empty() || limit == 0)
        return pieces;
    if (delimiter.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    std::string foldedText = FoldCase(text, compare);
    std::string foldedDelimiter = FoldCase(delimiter, compare);
    size_t pos = 0;
    // A positive limit n makes at most n - 1 cuts, and the last piece keeps the rest with its
    // delimiters. So Split("a,b,c", ",", 2) gives "a" and "b,c". Adjacent delimiters give empty
    // pieces.
    while (limit < 0 || static_cast<int32_t>(pieces.size()) < limit - 1) {
        size_t found = foldedText.find(foldedDelimiter, pos);
        if (found == std::string::npos)
            break;
        pieces.emplace_back(text.substr(pos, found - pos));
        pos = found + delimiter.size();
    }
    pieces.emplace_back(text.substr(pos));
    return pieces;
}

// The delimiter goes only between pieces; an empty vector gives "".
std::string Join(const std::vector<std::string>& pieces, std::string_view delimiter)
{
    std::string result;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            result.append(delimiter);
        result.append(pieces[i]);
    }
    return result;
}

} // namespace vb
