// The bookmark file reader: every bookmark read has a project and numbers in 0..32767, and the
// file written from them reads back as the same bookmarks.
#include "fuzz/Harness.h"
#include "fuzz/harness/TempFolder.h"
#include "platform/fs/FileSystem.h"
#include "platform/reg/Profile.h"
#include "server/utilities/BookmarkFile.h"

namespace {

using server::utilities::clsBookMark;

bool InRange(int16_t n) { return n >= 0; }

// A text the writer keeps as it is: the reader takes a pair of enclosing quotes away, and the
// profile's own reading drops tabs at a value's end, where the writer's padding puts them.
bool Plain(const std::string& text)
{
    return text.empty() || (text.front() != '"' && text.front() != '\'' && text.find('\t') == std::string::npos);
}

bool AllPlain(const clsBookMark& b)
{
    for (const std::string* text : {&b.Container(), &b.ContainerFile(), &b.Object(), &b.Event(), &b.LineChar(),
             &b.LineAboveChar(), &b.LineBelowChar()})
        if (!Plain(*text))
            return false;
    return true;
}

void Check(std::string_view bytes)
{
    const std::filesystem::path root = fuzz::TempFolder() / "bookmarks";
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    TWK_FUZZ_REQUIRE(fs::WriteFileAtomically(root / "P.TWK", bytes).has_value());
    fs::FileSystem files;
    TWK_FUZZ_REQUIRE(files.Mount('C', root).has_value());
    reg::Profile profile(files);

    std::vector<clsBookMark> read = server::utilities::ReadBookmarkFile(profile, "C:\\P.TWK");
    bool plain = true;
    for (const clsBookMark& b : read) {
        TWK_FUZZ_REQUIRE(!b.Project().empty());
        TWK_FUZZ_REQUIRE(InRange(b.Line()) && InRange(b.Col()) && InRange(b.BMType()));
        plain = plain && AllPlain(b);
    }

    // Written back under the first bookmark's project, the file gives the same list.
    std::string project = read.empty() ? std::string("C:\\P.VBP") : read.front().Project();
    if (!Plain(project))
        return;
    TWK_FUZZ_REQUIRE(server::utilities::WriteBookmarkFile(files, "C:\\P.TWK", read, project).has_value());
    std::vector<clsBookMark> again = server::utilities::ReadBookmarkFile(profile, "C:\\P.TWK");
    TWK_FUZZ_REQUIRE(again.size() == read.size());
    if (!plain)
        return;
    for (size_t i = 0; i < read.size(); ++i) {
        clsBookMark expected = read[i];
        expected.SetProject(project);
        TWK_FUZZ_REQUIRE(again[i] == expected);
    }
}

} // namespace

TWK_FUZZ_HARNESS(bookmarks, Check)
