// The runtime's Format: named formats and number and date patterns, US conventions throughout.
#include "platform/vb/DateTime.h"
#include "platform/vb/Math.h"
#include "platform/vb/Strings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vb {

namespace {

// Implements the runtime's Format for numbers, dates and text. Format first settles the named
// formats that are not patterns (General Date, General Number and the truth words), turns other
// names into patterns, and then picks FormatDatePattern or FormatNumberPattern from the value's
// type and IsDatePattern. Number patterns are split at ';' into sections for positive, negative
// and zero values, each parsed into a NumberPattern and filled by FormatNumberSection. Date
// patterns are read token by token over the parts from SplitDate, with one flag recording whether
// an hour came just before an 'm'.
constexpr const char* MonthNames[] = {"January", "February", "March", "April", "May", "June", "July",
    "August", "September", "October", "November", "December"};
constexpr const char* DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return StrComp(a, b, CompareMethod::Text) == 0;
}

bool StartsWithNoCase(std::string_view text, size_t pos, std::string_view prefix)
{
    // The size check keeps substr from running short near the end of the pattern.
    return text.size() - pos >= prefix.size() && EqualsNoCase(text.substr(pos, prefix.size()), prefix);
}

// Splits a pattern at the ";" that lie outside quotes and escapes.
std::vector<std::string> Sections(std::string_view pattern)
{
    // Starting with one empty section means a pattern without ';' yields one section;
    // "0.00;(0.00)" gives "0.00" and "(0.00)". A backslash pair is copied whole, so an escaped ';'
    // stays in its section, backslash included, for the section parser to read.
    std::vector<std::string> sections(1);
    bool quoted = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '"')
            quoted = !quoted;
        if (!quoted && c == '\\' && i + 1 < pattern.size()) {
            sections.back() += c;
            sections.back() += pattern[++i];
            continue;
        }
        if (!quoted && c == ';')
            sections.emplace_back();
        else
            sections.back() += c;
    }
    return sections;
}

// The named formats that are really patterns.
std::optional<std::string> NamedPattern(std::string_view name)
{
    struct Named {
        const char* name;
        const char* pattern;
    };
    // Matched case-insensitively; a name not found here is treated by Format as the pattern
    // itself.
    static constexpr Named Patterns[] = {
        {"Short Date", "m/d/yy"},
        {"Medium Date", "dd-mmm-yy"},
        {"Long Date", "dddd, mmmm dd, yyyy"},
        {"Long Time", "h:mm:ss AM/PM"},
        {"Medium Time", "hh:mm AM/PM"},
        {"Short Time", "hh:mm"},
        {"Currency", "$#,##0.00;($#,##0.00)"},
        {"Fixed", "0.00"},
        {"Standard", "#,##0.00"},
        {"Percent", "0.00%"},
        {"Scientific", "0.00E+00"},
    };
    for (const Named& named : Patterns)
        if (EqualsNoCase(name, named.name))
            return named.pattern;
    return std::nullopt;
}

// Decides by the first significant unquoted character: '0' or '#' makes a number pattern, a date
// letter a date pattern; quoted text and escaped characters are skipped, and a pattern with
// neither is not a date pattern. "$#,##0.00" stops at '#' (number), "mm/dd" at 'm' (date).
bool IsDatePattern(std::string_view pattern)
{
    bool quoted = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '\\') {
            ++i;
        } else if (!quoted) {
            if (c == '0' || c == '#')
                return false;
            char u = UpperChar(c);
            if (u == 'D' || u == 'M' || u == 'Y' || u == 'H' || u == 'N' || u == 'S' || u == 'W' || u == 'Q')
                return true;
        }
    }
    return false;
}

// A date pattern: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes right after an hour),
// y yy yyyy, h hh, n nn, s ss, w ww q, c, ttttt, AM/PM am/pm A/P a/p AMPM.
std::string FormatDatePattern(double date, std::string_view pattern)
{
    DateParts parts = SplitDate(date);
    bool twelveHour = false;
    // Any of these markers anywhere in the pattern switches every hour token to the 12-hour clock.
    for (std::string_view marker : {"AM/PM", "A/P", "AMPM"})
        if (UCase(pattern).find(marker) != std::string::npos)
            twelveHour = true;
    auto pad = [](int value) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "%02d", value);
        return std::string(buffer);
    };
    int hour = parts.hour;
    // Maps hour 0 to 12 and 13-23 to 1-11, so 00:30 shows hour 12 and 13:05 shows 1.
    if (twelveHour) {
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }

    std::string out;
    bool afterHour = false;
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        char u = UpperChar(c);
        // `run` counts how often the same letter repeats, ignoring case; each branch consumes that
        // many characters or clamps `run`, so extra letters start a new token (seven 'd's give the
        // long date followed by a day number).
        size_t run = 1;
        while (i + run < pattern.size() && UpperChar(pattern[i + run]) == u)
            ++run;
        // Quoted text is copied without its quotes; an unclosed quote takes the rest of the
        // pattern.
        if (c == '"') {
            size_t close = pattern.find('"', i + 1);
            if (close == std::string_view::npos)
                close = pattern.size();
            out.append(pattern.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        if (c == '\\') {
            if (i + 1 < pattern.size())
                out += pattern[i + 1];
            i += 2;
            continue;
        }
        // AM/PM and A/P follow the case of the marker's first letter; AMPM always gives upper
        // case.
        if (StartsWithNoCase(pattern, i, "AM/PM")) {
            std::string_view marker = pattern.substr(i, 5);
            bool lower = marker[0] == 'a';
            out += parts.hour < 12 ? (lower ? "am" : "AM") : (lower ? "pm" : "PM");
            i += 5;
            continue;
        }
        if (StartsWithNoCase(pattern, i, "AMPM")) {
            out += parts.hour < 12 ? "AM" : "PM";
            i += 4;
            continue;
        }
        if (StartsWithNoCase(pattern, i, "A/P")) {
            bool lower = c == 'a';
            out += parts.hour < 12 ? (lower ? "a" : "A") : (lower ? "p" : "P");
            i += 3;
            continue;
        }
        bool hourToken = false;
        switch (u) {
        case 'D':
            if (run >= 6) {
                // Six or more 'd's give the long date by formatting a fixed pattern recursively.
                out += FormatDatePattern(date, "mmmm dd, yyyy");
                run = 6;
            } else if (run == 5) {
                out += ShortDateText(date);
            } else if (run == 4) {
                out += DayNames[Weekday(date) - 1];
            } else if (run == 3) {
                out += std::string(DayNames[Weekday(date) - 1]).substr(0, 3);
            } else {
                out += run == 2 ? pad(parts.day) : std::to_string(parts.day);
            }
            break;
        case 'M':
            // Up to two 'm's after an hour are minutes: in "h:mm" the hour sets afterHour, ':'
            // leaves it set, and "mm" gives the padded minute.
            if (afterHour && run <= 2) {
                out += run == 2 ? pad(parts.minute) : std::to_string(parts.minute);
            } else if (run >= 4) {
                out += MonthNames[parts.month - 1];
                run = 4;
            } else if (run == 3) {
                out += std::string(MonthNames[parts.month - 1]).substr(0, 3);
            } else {
                out += run == 2 ? pad(parts.month) : std::to_string(parts.month);
            }
            break;
        case 'Y':
            // Three or four 'y's give the full year and consume only that many, so "yyyyy" is the
            // year followed by a day of the year.
            if (run >= 3) {
                out += std::to_string(parts.year);
                run = run >= 4 ? 4 : 3;
            } else if (run == 2) {
                out += pad(parts.year % 100);
            } else {
                // A single 'y' is the day of the year: 1 Feb lies 31 days after 1 Jan, plus one
                // gives 32.
                double dayOfYear = std::trunc(date) - *DateSerial(parts.year, 1, 1) + 1;
                out += std::to_string(static_cast<int>(dayOfYear));
            }
            break;
        case 'H':
            out += run >= 2 ? pad(hour) : std::to_string(hour);
            run = std::min<size_t>(run, 2);
            hourToken = true;
            break;
        case 'N':
            out += run >= 2 ? pad(parts.minute) : std::to_string(parts.minute);
            run = std::min<size_t>(run, 2);
            break;
        case 'S':
            out += run >= 2 ? pad(parts.second) : std::to_string(parts.second);
            run = std::min<size_t>(run, 2);
            break;
        case 'W':
            if (run >= 2) {
                double jan1 = *DateSerial(parts.year, 1, 1);
                // Weeks start on Sunday and the week holding 1 Jan is week 1: with 1 Jan a
                // Wednesday (Weekday 4), Saturday 4 Jan gives (3 + 3) / 7 + 1 = 1 and Sunday 5 Jan
                // gives (4 + 3) / 7 + 1 = 2.
                int week = static_cast<int>((std::trunc(date) - jan1 + Weekday(jan1) - 1) / 7) + 1;
                out += std::to_string(week);
                run = 2;
            } else {
                out += std::to_string(Weekday(date));
            }
            break;
        case 'Q':
            out += std::to_string((parts.month - 1) / 3 + 1);
            run = 1;
            break;
        case 'C':
            out += GeneralDateText(date);
            run = 1;
            break;
        case 'T':
            if (run >= 5) {
                out += LongTimeText(date);
                run = 5;
            } else {
                out.append(run, c);
            }
            break;
        default:
            // Any other character is copied as it stands; as a separator it leaves afterHour
            // unchanged.
            out += c;
            run = 1;
            break;
        }
        // "m" means minutes when an hour came just before it, with only separators between.
        if (hourToken)
            afterHour = true;
        else if (u == 'D' || u == 'M' || u == 'Y' || u == 'N' || u == 'S' || u == 'W' || u == 'Q')
            afterHour = false;
        i += run;
    }
    return out;
}

// One parsed number section: literals before the first placeholder form `prefix`, those after the
// last form `suffix`, and `scaleThousands` counts commas that divide the value by 1000 instead of
// grouping it.
struct NumberPattern {
    std::string prefix;
    std::vector<std::string> integerPart; // "0", "#" or a literal
    std::string fraction;                 // the placeholders after the point, "0" and "#"
    bool hasPoint = false;
    bool grouping = false;
    int scaleThousands = 0;
    bool percent = false;
    bool exponent = false;
    bool exponentPlus = false;
    // Counts only the '0's after E+ or E-; the exponent is zero-padded to this width.
    int exponentDigits = 0;
    std::string suffix;
};

NumberPattern ParseNumberPattern(std::string_view pattern)
{
    NumberPattern parsed;
    std::vector<std::string> items; // placeholders "0" "#" "." "," "E+" and literals "'text"
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '"') {
            size_t close = pattern.find('"', i + 1);
            if (close == std::string_view::npos)
                close = pattern.size();
            // Literals carry a leading apostrophe, so substr(1) yields their text and they never
            // equal a placeholder.
            items.push_back("'" + std::string(pattern.substr(i + 1, close - i - 1)));
            i = close;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            items.push_back("'" + std::string(1, pattern[++i]));
        } else if ((c == 'E' || c == 'e') && i + 1 < pattern.size() && (pattern[i + 1] == '+' || pattern[i + 1] == '-')) {
            items.push_back(std::string("E") + pattern[++i]);
        } else if (c == '0' || c == '#' || c == '.' || c == ',') {
            items.push_back(std::string(1, c));
        } else {
            // Only an unquoted, unescaped '%' marks the section as a percentage; its text stays as
            // a literal.
            if (c == '%')
                parsed.percent = true;
            items.push_back("'" + std::string(1, c));
        }
    }
    auto isPlaceholder = [](const std::string& item) {
        return item == "0" || item == "#" || item == "." || item == ",";
    };
    size_t first = 0;
    while (first < items.size() && !isPlaceholder(items[first]))
        parsed.prefix += items[first++].substr(1);
    size_t last = items.size();
    // An exponent item is kept inside the number so that the loop below reads it and the digits
    // after it.
    while (last > first && !isPlaceholder(items[last - 1]) && items[last - 1][0] != 'E')
        --last;
    for (size_t i = last; i < items.size(); ++i)
        parsed.suffix += items[i].substr(1);

    bool inFraction = false;
    // For "$#,##0.00" the prefix is "$", the comma between '#'s sets grouping, integerPart is "#",
    // "#", "#", "0" and fraction is "00".
    for (size_t i = first; i < last; ++i) {
        const std::string& item = items[i];
        if (item[0] == 'E') {
            parsed.exponent = true;
            parsed.exponentPlus = item[1] == '+';
            // The exponent ends the number: the placeholders after it set its width, and other
            // items before the suffix are dropped.
            while (i + 1 < last && (items[i + 1] == "0" || items[i + 1] == "#")) {
                if (items[i + 1] == "0")
                    ++parsed.exponentDigits;
                ++i;
            }
            break;
        }
        if (item == ".") {
            inFraction = true;
            parsed.hasPoint = true;
        } else if (item == ",") {
            // A comma between digit placeholders groups thousands; one just before the point
            // (or the end of the number) scales by a thousand.
            bool digitFollows = i + 1 < last && (items[i + 1] == "0" || items[i + 1] == "#");
            // So "#,##0," puts 1234567 at 1234.567, shown as 1,235.
            if (!inFraction && digitFollows)
                parsed.grouping = true;
            else if (!inFraction)
                ++parsed.scaleThousands;
        } else if (item == "0" || item == "#") {
            if (inFraction)
                parsed.fraction += item;
            else
                parsed.integerPart.push_back(item);
        } else if (!inFraction) {
            // A literal among the integer digits, as the '-' in "000-00", keeps its place between
            // them.
            parsed.integerPart.push_back(item);
        } else {
            // A literal among the fraction placeholders is moved in front of the suffix.
            parsed.suffix.insert(0, item.substr(1));
        }
    }
    return parsed;
}

// "1234567" becomes "1,234,567": a comma follows each digit that has a nonzero multiple of three
// digits after it.
std::string GroupThousands(const std::string& digits)
{
    std::string out;
    size_t count = digits.size();
    for (size_t i = 0; i < count; ++i) {
        out += digits[i];
        size_t remaining = count - i - 1;
        if (remaining > 0 && remaining % 3 == 0)
            out += ',';
    }
    return out;
}

// Formats the magnitude of `value` with one pattern section; the caller adds the sign.
std::string FormatNumberSection(double magnitude, const NumberPattern& pattern)
{
    if (pattern.percent)
        magnitude *= 100.0;
    for (int i = 0; i < pattern.scaleThousands; ++i)
        magnitude /= 1000.0;

    int exponent = 0;
    // Zero skips the exponent search, since log10(0) has no finite value, and is shown with
    // exponent 0.
    if (pattern.exponent && magnitude != 0.0) {
        // The mantissa gets as many integer digits as there are "0" placeholders before the point.
        size_t zeros = 0;
        for (const std::string& item : pattern.integerPart)
            zeros += item == "0";
        int places = static_cast<int>(std::max<size_t>(zeros, 1));
        // For 12345 with "0.00E+00", places is 1 and floor(log10) is 4, so the mantissa is 1.2345
        // and the text 1.23E+04.
        exponent = static_cast<int>(std::floor(std::log10(magnitude))) - (places - 1);
        double mantissa = magnitude / std::pow(10.0, exponent);
        char check[64];
        std::snprintf(check, sizeof check, "%.*f", static_cast<int>(pattern.fraction.size()), mantissa);
        // Rounding can carry the mantissa up a digit: 99960 gives 9.996, printed "10.00", so the
        // exponent becomes 5 and the text 1.00E+05.
        if (std::strtod(check, nullptr) >= std::pow(10.0, places))
            ++exponent;
        magnitude /= std::pow(10.0, exponent);
    }

    // printf rounds exact halves to even, as the system rounds everywhere.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(pattern.fraction.size()), magnitude);
    std::string digits = buffer;
    std::string integerDigits = digits.substr(0, digits.find('.'));
    std::string fractionDigits = digits.find('.') == std::string::npos ? "" : digits.substr(digits.find('.') + 1);
    // A lone zero is dropped so "#.##" shows 0.5 as ".5"; a "0" placeholder puts it back below.
    if (integerDigits == "0")
        integerDigits.clear();

    // Fill the integer placeholders from the right; digits beyond them go to the leftmost one.
    std::string integerText;
    bool literalsInside = false;
    size_t leftmostDigit = pattern.integerPart.size();
    for (size_t i = 0; i < pattern.integerPart.size(); ++i) {
        const std::string& item = pattern.integerPart[i];
        if (item == "0" || item == "#")
            leftmostDigit = std::min(leftmostDigit, i);
        else
            literalsInside = true;
    }
    // Without literals the digits are padded to the number of '0's and grouped as a whole: 0.5
    // with "0.00" regains its "0".
    if (!literalsInside) {
        size_t zeros = 0;
        for (const std::string& item : pattern.integerPart)
            zeros += item == "0";
        if (integerDigits.size() < zeros)
            integerDigits.insert(0, zeros - integerDigits.size(), '0');
        integerText = pattern.grouping ? GroupThousands(integerDigits) : integerDigits;
    } else {
        // With literals the digits go right to left into the placeholders and the leftmost one
        // takes all that remain: "000-00" shows 1234567 as "12345-67" and 12 as "000-12".
        size_t remaining = integerDigits.size();
        for (size_t i = pattern.integerPart.size(); i-- > 0;) {
            const std::string& item = pattern.integerPart[i];
            if (item != "0" && item != "#") {
                integerText.insert(0, item.substr(1));
                continue;
            }
            if (i == leftmostDigit) {
                integerText.insert(0, integerDigits.substr(0, remaining));
                if (remaining == 0 && item == "0")
                    integerText.insert(0, 1, '0');
                remaining = 0;
            } else if (remaining > 0) {
                integerText.insert(0, 1, integerDigits[--remaining]);
            } else if (item == "0") {
                integerText.insert(0, "0");
            }
        }
    }

    // Trailing zeros that fall on "#" placeholders are dropped.
    size_t keep = fractionDigits.size();
    // With "0.0#", 1.5 shows as "1.5" and 1 as "1.0": a trailing zero on '#' goes, one on '0'
    // stays.
    while (keep > 0 && pattern.fraction[keep - 1] == '#' && fractionDigits[keep - 1] == '0')
        --keep;
    fractionDigits.resize(keep);

    std::string out = pattern.prefix + integerText;
    // The point is written whenever the pattern has one, so "#.##" shows 2 as "2.".
    if (pattern.hasPoint)
        out += "." + fractionDigits;
    if (pattern.exponent) {
        out += 'E';
        if (exponent < 0)
            out += '-';
        else if (pattern.exponentPlus)
            out += '+';
        std::string exponentText = std::to_string(std::abs(exponent));
        while (exponentText.size() < static_cast<size_t>(pattern.exponentDigits))
            exponentText.insert(0, "0");
        out += exponentText;
    }
    return out + pattern.suffix;
}

std::string FormatNumberPattern(double value, std::string_view pattern)
{
    std::vector<std::string> sections = Sections(pattern);
    // A non-empty second section formats negatives from their magnitude with no minus sign added,
    // so "Currency" shows -5 as "($5.00)"; an empty or missing one falls back to the first section
    // with a leading '-'.
    if (value < 0.0 && sections.size() >= 2 && !sections[1].empty())
        return FormatNumberSection(-value, ParseNumberPattern(sections[1]));
    if (value == 0.0 && sections.size() >= 3 && !sections[2].empty())
        return FormatNumberSection(0.0, ParseNumberPattern(sections[2]));
    std::string text = FormatNumberSection(std::fabs(value), ParseNumberPattern(sections[0]));
    if (value < 0.0)
        text.insert(0, "-");
    return text;
}

} // namespace

Expected<std::string> Format(const Variant& value, std::string_view format)
{
    // Objects, arrays and error values cannot be formatted and give error 13.
    if (value.Type() == VarType::Object || value.Type() == VarType::Array || value.Type() == VarType::Error)
        return std::unexpected(MakeError(13));
    if (format.empty()) {
        if (value.Type() == VarType::Date)
            return GeneralDateText(value.RawDouble());
        return value.ToString();
    }

    // The general and truth formats fall back to the value's string when it does not convert,
    // instead of failing.
    if (EqualsNoCase(format, "General Date")) {
        auto date = value.ToDate();
        if (!date)
            return value.ToString();
        return GeneralDateText(*date);
    }
    if (EqualsNoCase(format, "General Number")) {
        auto number = value.ToDouble();
        if (!number)
            return value.ToString();
        return NumberText(*number, 15);
    }
    struct Truth {
        const char* name;
        const char* yes;
        const char* no;
    };
    static constexpr Truth Truths[] = {{"Yes/No", "Yes", "No"}, {"True/False", "True", "False"}, {"On/Off", "On", "Off"}};
    for (const Truth& truth : Truths) {
        if (EqualsNoCase(format, truth.name)) {
            auto number = value.ToDouble();
            if (!number)
                return value.ToString();
            // Any nonzero number gives the first word: -1 with "Yes/No" gives "Yes".
            return std::string(*number != 0.0 ? truth.yes : truth.no);
        }
    }

    std::string pattern = NamedPattern(format).value_or(std::string(format));
    bool datePattern = IsDatePattern(pattern);
    // A date value always takes this path, and so does any non-text value under a date pattern,
    // which is read through ToDate; a date under a number pattern shows its serial number.
    if (value.Type() == VarType::Date || (datePattern && value.Type() != VarType::String)) {
        auto date = value.ToDate();
        if (!date)
            return std::unexpected(date.error());
        return datePattern ? FormatDatePattern(*date, pattern) : FormatNumberPattern(*date, pattern);
    }
    if (value.Type() == VarType::String) {
        // FIXME: the text placeholders "@", "&", "<", ">" and "!" are not supported yet.
        // Text is formatted as the number or the date it holds; other text comes back unchanged.
        if (datePattern) {
            if (auto date = ParseDateText(value.RawString()))
                return FormatDatePattern(*date, pattern);
        } else if (auto number = ParseNumeric(value.RawString())) {
            return FormatNumberPattern(*number, pattern);
        }
        return value.RawString();
    }
    auto number = value.ToDouble();
    if (!number)
        return std::unexpected(number.error());
    // Empty under a pattern with no digit placeholders gives an empty string instead of the
    // pattern's literals.
    if (value.Type() == VarType::Empty && pattern.find_first_of("0#") == std::string::npos)
        return std::string();
    return FormatNumberPattern(*number, pattern);
}

} // namespace vb
