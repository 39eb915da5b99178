// The comment templates reader: the three templates read from a file, and read back the same from
// the file that holds them in the documented layout.
#include "fuzz/Harness.h"
#include "server/core/Settings.h"

namespace {

// The file as the Options dialog is to write it: the header, CR, the marker line, the
// before-revision text, CR, the marker line, the after-revision text.
// FIXME: the real writer comes with the Options dialog; this harness then uses it instead.
std::string TemplatesFile(const server::CommentTemplates& templates)
{
    return templates.subHeader + "\r%PreRevision%\r\n" + templates.preRevision + "\r%PostRevision%\r\n" + templates.postRevision;
}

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

    server::CommentTemplates again = server::ParseCommentTemplates(TemplatesFile(read));
    TWK_FUZZ_REQUIRE(again.subHeader == read.subHeader);
    TWK_FUZZ_REQUIRE(again.preRevision == read.preRevision);
    // The after-revision text ends the file, so a line break at its end reads back as the end of
    // the file's last line: the layout cannot keep it.
    TWK_FUZZ_REQUIRE(again.postRevision == read.postRevision || again.postRevision + "\r\n" == read.postRevision);
}

} // namespace

TWK_FUZZ_HARNESS(comments, Check)
