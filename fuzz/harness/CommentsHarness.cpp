// The comment templates reader: the three templates read from a file, and read back the same from
// the file the writer makes of them.
#include "fuzz/Harness.h"
#include "server/core/Settings.h"

namespace {

bool IsMarker(std::string_view line)
{
    std::string upper;
    for (char c : line)
        upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return upper == "%PREREVISION%" || upper == "%POSTREVISION%";
}

// Templates hold lines separated by CR LF; none of them is a marker, or it could not be written.
bool HoldsOnlyTemplateLines(const std::string& text)
{
    size_t start = 0;
    while (true) {
        size_t end = text.find("\r\n", start);
        std::string_view line = std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (IsMarker(line) || line.find_first_of("\r\n") != std::string_view::npos)
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 2;
    }
}

void Check(std::string_view bytes)
{
    server::CommentTemplates read = server::ParseCommentTemplates(bytes);
    for (const std::string* text : { &read.subHeader, &read.preRevision, &read.postRevision })
        TWK_FUZZ_REQUIRE(HoldsOnlyTemplateLines(*text));

    server::CommentTemplates again = server::ParseCommentTemplates(server::FormatCommentTemplates(read));
    TWK_FUZZ_REQUIRE(again.subHeader == read.subHeader);
    TWK_FUZZ_REQUIRE(again.preRevision == read.preRevision);
    TWK_FUZZ_REQUIRE(again.postRevision == read.postRevision);
}

} // namespace

TWK_FUZZ_HARNESS(comments, Check)
