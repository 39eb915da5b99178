// The scenario script reader: each line split into words, and each word read as a control name;
// words written back with quotes split into the same words, names print as they read.
#include "apps/ScriptWords.h"
#include "fuzz/Harness.h"

namespace {

// A word as a script writes it: quoted, with the characters that need it escaped.
std::string Quoted(const std::string& word)
{
    std::string out = "\"";
    for (char c : word) {
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

void CheckLine(std::string_view line)
{
    auto words = apps::SplitWords(line);
    if (!words)
        return;
    std::string written;
    for (const std::string& word : *words)
        written += Quoted(word) + " ";
    auto again = apps::SplitWords(written);
    TWK_FUZZ_REQUIRE(again.has_value());
    TWK_FUZZ_REQUIRE(*again == *words);

    for (const std::string& word : *words) {
        auto name = apps::ParseControlName(word);
        if (!name)
            continue;
        auto reread = apps::ParseControlName(name->ToString());
        TWK_FUZZ_REQUIRE(reread.has_value());
        TWK_FUZZ_REQUIRE(*reread == *name);
        TWK_FUZZ_REQUIRE(apps::EscapeLineBreaks(word).find_first_of("\r\n") == std::string::npos);
    }
}

void Check(std::string_view bytes)
{
    // A script is read a line at a time.
    size_t start = 0;
    while (start <= bytes.size()) {
        size_t end = bytes.find('\n', start);
        CheckLine(bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
}

} // namespace

TWK_FUZZ_HARNESS(script, Check)
