// Writing the bookmark file whole and reading it back through the profile calls.
#include "server/utilities/BookmarkFile.h"

#include "platform/fs/FileSystem.h"
#include "platform/reg/Profile.h"
#include "platform/vb/Strings.h"
#include "server/core/Helpers.h"

#include <limits>

namespace server::utilities {

namespace {

// A value as the file holds it: line breaks as blanks, padded or cut to the full width.
std::string FileValue(std::string_view value)
{
    // The value is cut first and then padded. A 300-character value keeps its first 255; "abc"
    // becomes "abc" followed by 252 blanks. Line breaks would split the key line in two, and a NUL
    // would end the value early when ReadBookmarkFile strips at the first NUL.
    std::string text(value.substr(0, BookmarkValueWidth));
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    text.resize(BookmarkValueWidth, ' ');
    return text;
}

// Empty pieces are skipped, so the list's trailing NULs add no name. "A\0B\0\0" gives {"A", "B"}.
std::vector<std::string> SplitNulList(std::string_view list)
{
    std::vector<std::string> names;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find('\0', start);
        if (end == std::string_view::npos)
            end = list.size();
        if (end > start)
            names.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

} // namespace

std::string BookmarkFileName(std::string_view projectFile)
{
    if (projectFile.empty())
        return {};
    // Backslash, slash and colon all end a folder or drive part. "C:\dir.v1\proj.vbp" gives
    // "C:\dir.v1\proj.TWK".
    size_t nameStart = projectFile.find_last_of("\\/:");
    nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
    // A path ending in a separator, such as "C:\dir\", has no file name, so no bookmark file.
    if (nameStart >= projectFile.size())
        return {};
    // The last dot of the whole path is used only once a dot is known to lie in the name. It then
    // lies in the name too, so "a.b.vbp" gives "a.b.TWK" and "C:\proj" gives "C:\proj.TWK".
    size_t dot = projectFile.find('.', nameStart) == std::string_view::npos ? std::string_view::npos : projectFile.rfind('.');
    if (dot == std::string_view::npos)
        return std::string(projectFile) + ".TWK";
    return std::string(projectFile.substr(0, dot + 1)) + "TWK";
}

std::string BookmarkFileText(const std::vector<clsBookMark>& bookmarks, std::string_view projectFile)
{
    std::string text;
    int position = 0;
    for (const clsBookMark& b : bookmarks) {
        // Sections are numbered from 1 in list order on every write. After a removal, the later
        // bookmarks take new numbers.
        text += "[Bookmark " + std::to_string(++position) + "]\r\n";
        const std::pair<const char*, std::string> entries[] = {
            {"Type", std::to_string(b.BMType())}, {"Project", std::string(projectFile)}, {"Container", b.Container()},
            {"ContainerFile", b.ContainerFile()}, {"Object", b.Object()}, {"Event", b.Event()},
            {"Line", std::to_string(b.Line())}, {"Column", std::to_string(b.Col())}, {"LineChar", b.LineChar()},
            {"LineAboveChar", b.LineAboveChar()}, {"LineBelowChar", b.LineBelowChar()}};
        for (const auto& [key, value] : entries)
            text += std::string(key) + "=" + FileValue(value) + "\r\n";
    }
    return text;
}

vb::Expected<void> WriteBookmarkFile(fs::FileSystem& files, std::string_view path,
    const std::vector<clsBookMark>& bookmarks, std::string_view projectFile)
{
    return files.WriteAllBytes(path, BookmarkFileText(bookmarks, projectFile));
}

// Leading blanks and tabs are skipped, then one optional sign, then digits up to the first
// non-digit. "  12abc" gives 12, "-0" gives 0, and "-5" gives 0. "40000" gives 0 as soon as the
// running value passes 32767, which also keeps the int32_t from overflowing.
int16_t BookmarkNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int32_t value = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        digits = true;
        value = value * 10 + (text[i] - '0');
        if (value > std::numeric_limits<int16_t>::max())
            return 0;
    }
    if (!digits || (negative && value != 0))
        return 0;
    return static_cast<int16_t>(value);
}

std::vector<clsBookMark> ReadBookmarkFile(reg::Profile& profile, std::string_view path)
{
    std::vector<clsBookMark> bookmarks;
    // The file may have changed on disk since the profile calls last parsed it.
    profile.WritePrivateProfileString(std::nullopt, std::nullopt, std::nullopt, path);
    // Every section name, however many: the buffer is never the limit.
    std::string names = profile.GetPrivateProfileSectionNames(std::numeric_limits<size_t>::max() / 2, path);
    for (const std::string& section : SplitNulList(names)) {
        // The buffer of 256 holds a full 255-character value plus its terminator. A missing key
        // yields its default, and the default " " trims to empty.
        auto read = [&](const char* key, std::string_view defaultText) {
            // The value as the caller's buffer holds it: up to its first NUL.
            return vb::Trim(StripNul(profile.GetPrivateProfileString(section, key, defaultText, BookmarkValueWidth + 1, path)));
        };
        // Project is read first. A section whose Project is missing or blank is skipped before any
        // other key is read.
        std::string project = read("Project", " ");
        if (project.empty())
            continue;
        clsBookMark b;
        // A missing Type reads as "0", so such a bookmark is neither a code nor a designer
        // bookmark.
        b.SetBMType(BookmarkNumber(read("Type", "0")));
        b.SetProject(project);
        b.SetContainer(read("Container", " "));
        b.SetContainerFile(read("ContainerFile", " "));
        b.SetObject(read("Object", " "));
        b.SetEvent(read("Event", " "));
        b.SetLine(BookmarkNumber(read("Line", " ")));
        b.SetCol(BookmarkNumber(read("Column", " ")));
        b.SetLineChar(read("LineChar", " "));
        b.SetLineAboveChar(read("LineAboveChar", " "));
        b.SetLineBelowChar(read("LineBelowChar", " "));
        bookmarks.push_back(std::move(b));
    }
    return bookmarks;
}

} // namespace server::utilities
