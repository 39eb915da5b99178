// The runtime's string functions on byte strings (Windows-1252 text).
#pragma once

#include "platform/vb/Variant.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

enum class CompareMethod {
    Binary, // byte by byte
    Text,   // without regard to case
};

// Number <-> text as the runtime converts them.
// ParseNumeric accepts what CDbl accepts: blanks around the number, a sign, thousands commas,
// a fraction, an exponent (E or D), and the "&H" / "&O" prefixes (four digits or fewer make a
// 16-bit value, so "&HFFFF" is -1). Anything else gives nullopt.
std::optional<double> ParseNumeric(std::string_view text);
// The shortest text with at most `significantDigits` digits: 15 for Double, 7 for Single.
// Very large or very small magnitudes use the exponent form "1E+15", "1E-05".
std::string NumberText(double value, int significantDigits = 15);

// Str: the number's text with a leading blank when it is not negative (" 5", "-3", " .5").
Expected<std::string> Str(const Variant& value);
// Val: the number at the start of the text. Blanks, tabs and line feeds are skipped wherever they
// are; reading stops at the first character that cannot continue a number. "&H" / "&O" prefixes.
double Val(std::string_view text);

std::string Trim(std::string_view text);  // blanks only, not tabs
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);
std::string UCase(std::string_view text); // ASCII and the Windows-1252 accented letters
std::string LCase(std::string_view text);
char UpperChar(char c);
char LowerChar(char c);
// Compares as the runtime's StrComp: -1, 0 or 1.
int StrComp(std::string_view a, std::string_view b, CompareMethod compare = CompareMethod::Binary);

// 1-based position of `needle` in `haystack` from `start`, 0 when not found or when start lies
// past the end. An empty needle is found at `start`. A start below 1 is error 5.
Expected<int32_t> InStr(int32_t start, std::string_view haystack, std::string_view needle,
    CompareMethod compare = CompareMethod::Binary);
int32_t InStr(std::string_view haystack, std::string_view needle, CompareMethod compare = CompareMethod::Binary);
// Searches backwards from `start` (-1: the end); 0 when not found.
Expected<int32_t> InStrRev(std::string_view haystack, std::string_view needle, int32_t start = -1,
    CompareMethod compare = CompareMethod::Binary);

// A negative length, or a Mid start below 1, is error 5.
Expected<std::string> Left(std::string_view text, int32_t length);
Expected<std::string> Right(std::string_view text, int32_t length);
Expected<std::string> Mid(std::string_view text, int32_t start, std::optional<int32_t> length = std::nullopt);

// The Like operator: * any run, ? any one character, # one digit, [list] / [!list] with ranges
// such as [a-z]. An unclosed "[" is error 93.
Expected<bool> Like(std::string_view text, std::string_view pattern, CompareMethod compare = CompareMethod::Binary);

// Format with a named format ("Short Date" M/d/yy, "Long Time" h:mm:ss AM/PM, "General Date",
// "Short Time", "Long Date", "General Number", "Fixed", "Standard", "Percent", "Yes/No",
// "True/False", "On/Off") or a pattern of 0 # . , % and literal text, in up to four sections
// (positive;negative;zero;null), or a date pattern of d m y h n s and AM/PM.
// An empty format gives the value's plain text.
Expected<std::string> Format(const Variant& value, std::string_view format = {});

Expected<std::string> Chr(int32_t code); // 0..255, else error 5
Expected<int32_t> Asc(std::string_view text); // error 5 on an empty string
Expected<std::string> Space(int32_t count);
Expected<std::string> String(int32_t count, char character);
Expected<std::string> String(int32_t count, std::string_view character); // the first character; empty is error 5

// Replaces up to `count` (-1: all) occurrences; the result starts at `start` as the runtime's does.
Expected<std::string> Replace(std::string_view text, std::string_view find, std::string_view with,
    int32_t start = 1, int32_t count = -1, CompareMethod compare = CompareMethod::Binary);
// An empty text gives no pieces; `limit` -1 means all.
std::vector<std::string> Split(std::string_view text, std::string_view delimiter = " ", int32_t limit = -1,
    CompareMethod compare = CompareMethod::Binary);
std::string Join(const std::vector<std::string>& pieces, std::string_view delimiter = " ");

} // namespace vb
