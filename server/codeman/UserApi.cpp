// The user API list file and the reading of user API files.
#include "server/codeman/UserApi.h"

#include "platform/fs/FileSystem.h"
#include "platform/vb/Strings.h"

#include <algorithm>
#include <array>

namespace server::codeman {

namespace {

// One line of a buffer, without its terminator: text is a view into the buffer, start is the
// line's offset and next is the offset just past its terminator, so each caller moves on by
// assigning next.
struct RawLine {
    std::string_view text;
    size_t start = 0;
    size_t next = 0; // where the line after it begins
};

// The line that starts at `start`: it ends at CR LF, a lone CR or a lone LF.
RawLine LineFrom(std::string_view bytes, size_t start)
{
    // Scans to the first CR or LF. With neither, the rest of the buffer is the line and next
    // equals the size, which ends every caller's loop.
    size_t end = start;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
        ++end;
    if (end == bytes.size())
        return {bytes.substr(start), start, bytes.size()};
    // CR LF counts as one two-byte terminator, while a lone CR, a lone LF or a CR as the last byte
    // takes one byte. For "A\r\nB" from 0, end is 1, next is 3 and the text is "A". A line
    // starting on a terminator gives empty text.
    size_t next = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
    return {bytes.substr(start, end - start), start, next};
}

// Whether the text begins with the upper-case ASCII prefix, without regard to case.
bool StartsWithNoCase(std::string_view text, std::string_view upperPrefix)
{
    // Only the text's letters are upper-cased, so the prefix must already be upper case; every
    // other byte must match exactly.
    if (text.size() < upperPrefix.size())
        return false;
    for (size_t i = 0; i < upperPrefix.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != upperPrefix[i])
            return false;
    }
    return true;
}

// The length of "ATTRIBUTE", the longest skipped keyword. A first word longer than this gets an
// empty keyword and so reaches the branch of ParseUserApi that can refuse the file.
constexpr size_t MaxKeyword = 9;

// A line whose first word, after any Public, Private or Global, is one of these is passed over: it
// is neither listed nor refused.
constexpr std::array<std::string_view, 17> SkippedKeywords {"ATTRIBUTE", "OPTION", "#IF", "#ELSEIF", "#ELSE", "#END", "DEFBOOL",
    "DEFBYTE", "DEFINT", "DEFLNG", "DEFCUR", "DEFSNG", "DEFDBL", "DEFDATE", "DEFSTR", "DEFOBJ", "DEFVAR"};

// Gives nothing for a blank path, a path holding "?" or "*", a missing file or a failed read, and
// callers cannot tell these cases apart.
std::optional<std::string> ReadBytes(fs::FileSystem& files, std::string_view path)
{
    if (vb::Trim(path).empty() || path.find_first_of("?*") != std::string_view::npos || !files.FileExists(path))
        return std::nullopt;
    vb::Expected<std::string> bytes = files.ReadAllBytes(path);
    if (!bytes)
        return std::nullopt;
    return std::move(*bytes);
}

} // namespace

// ---- TWKUAPI.TDF ----

UserApiList ReadUserApiList(fs::FileSystem& files, std::string_view programDir)
{
    UserApiList list;
    // programDir is joined without a separator, so it must already end in one.
    std::string path = std::string(programDir) + std::string(UserApiListFile);
    // A missing list file gives an empty list with no notice, while a file that exists but cannot
    // be read gives the read error as the notice.
    if (!files.FileExists(path))
        return list;
    vb::Expected<std::string> bytes = files.ReadAllBytes(path);
    if (!bytes) {
        list.notice = path + ": " + bytes.error().description;
        return list;
    }
    std::string_view text = *bytes;
    int lineNumber = 0;
    // A final CR LF leaves at equal to the size and ends the loop, so a file written by
    // WriteUserApiList yields no trailing empty line and no notice.
    for (size_t at = 0; at < text.size();) {
        RawLine line = LineFrom(text, at);
        at = line.next;
        ++lineNumber;
        // The fields split at the first two bars. "a|b" gives the title "b" and an empty help, and
        // any third bar stays inside help. A line without a bar keeps an empty title.
        size_t bar = line.text.find('|');
        UserApi entry;
        if (bar != std::string_view::npos) {
            entry.file = std::string(line.text.substr(0, bar));
            std::string_view rest = line.text.substr(bar + 1);
            size_t second = rest.find('|');
            entry.title = std::string(rest.substr(0, second));
            if (second != std::string_view::npos)
                entry.help = std::string(rest.substr(second + 1));
        }
        // Blank lines and lines without a title both land here. Only the first such line is
        // reported; later ones are skipped silently.
        if (entry.title.empty()) {
            if (!list.notice)
                list.notice = path + ", line " + std::to_string(lineNumber)
                    + ": not a user API entry (file|title|help file); such lines are skipped.";
            continue;
        }
        list.entries.push_back(std::move(entry));
    }
    return list;
}

vb::Expected<void> WriteUserApiList(fs::FileSystem& files, std::string_view programDir, const std::vector<UserApi>& entries)
{
    // Each line ends in CR LF. Entries with an empty title are not written, so blanking an entry's
    // title removes it from the file.
    std::string text;
    for (const UserApi& entry : entries)
        if (!entry.title.empty())
            text += entry.file + "|" + entry.title + "|" + entry.help + "\r\n";
    return files.WriteAllBytes(std::string(programDir) + std::string(UserApiListFile), text);
}

// ---- A user API file ----

UserApiModule ParseUserApi(std::string_view bytes)
{
    // Both flags last for the rest of the file: after the first Global or Type line, no later line
    // can refuse the module.
    UserApiModule module;
    bool globalSeen = false;
    bool typeSeen = false;
    for (size_t at = 0; at < bytes.size();) {
        RawLine line = LineFrom(bytes, at);
        at = line.next;
        // A 1-based byte offset of the line's start. UserApiLineAt and UserApiTypeAt subtract one
        // to reread the line from the file.
        int32_t position = static_cast<int32_t>(line.start + 1);
        // Only the words before the keyword are looked at in upper case; the keyword itself is
        // at most 9 characters long, so a longer first word is no keyword.
        std::string_view rest = line.text;
        // A module of the era starts with its private declarations as often as its public ones.
        if (StartsWithNoCase(rest, "PUBLIC "))
            rest.remove_prefix(7);
        else if (StartsWithNoCase(rest, "PRIVATE "))
            rest.remove_prefix(8);
        // Global is checked after Public or Private has been stripped, so "Public Global ..." is
        // accepted too.
        if (StartsWithNoCase(rest, "GLOBAL ")) {
            rest.remove_prefix(7);
            globalSeen = true;
        }
        // A line with no blank, such as a lone "End", and a line that starts with a blank are
        // skipped. Neither kind is listed or refused.
        size_t blank = rest.find(' ');
        if (blank == std::string_view::npos || blank == 0)
            continue;
        std::string keyword = blank <= MaxKeyword ? vb::UCase(rest.substr(0, blank)) : std::string();
        std::string_view after = rest.substr(blank + 1); // the text after the keyword's blank
        if (std::find(SkippedKeywords.begin(), SkippedKeywords.end(), keyword) != SkippedKeywords.end())
            continue;
        if (keyword == "TYPE") {
            // The type name runs to the first blank, capped at 1000 bytes. "Type RECT" gives
            // "RECT".
            std::string_view name = after.substr(0, std::min(after.find(' '), size_t {1000}));
            module.types.push_back({std::string(name), position});
            typeSeen = true;
        } else if (keyword == "DECLARE") {
            // The name is the word after Function or Sub. For "Declare Function GetTickCount Lib
            // ...", after starts with "Function " and the name is "GetTickCount". With only one
            // word after Declare, an empty name is still listed.
            size_t word = after.find(' ');
            std::string_view name = word == std::string_view::npos ? std::string_view() : after.substr(word + 1);
            module.calls.push_back({std::string(name.substr(0, name.find(' '))), position});
        } else if (keyword == "CONST") {
            // For "Const MAX_PATH = 260" the name is "MAX_PATH", cut at the first blank or tab.
            // "Const X As Long = 1" gives "X".
            size_t equals = after.find('=');
            if (equals != std::string_view::npos) { // a constant without a value is not listed
                // The name alone: without the blank before "=" or an "As" clause.
                std::string_view name = after.substr(0, equals);
                name = name.substr(0, std::min(name.find_first_of(" \t"), name.size()));
                module.constants.push_back({std::string(name), position});
            }
        } else {
            // Any other line refuses the file unless it begins with an apostrophe or a Global or
            // Type line came earlier. Items found before the refusal stay in the module.
            size_t first = line.text.find_first_not_of(' ');
            if (first != std::string_view::npos && line.text[first] != '\'' && !globalSeen && !typeSeen) {
                module.refused = true;
                return module;
            }
        }
    }
    return module;
}

UserApiModule ReadUserApi(fs::FileSystem& files, std::string_view path)
{
    // An unreadable file gives a module with readable false, refused false and empty lists.
    std::optional<std::string> bytes = ReadBytes(files, path);
    if (!bytes) {
        UserApiModule module;
        module.readable = false;
        return module;
    }
    return ParseUserApi(*bytes);
}

std::optional<std::string> UserApiLineAt(fs::FileSystem& files, std::string_view path, int32_t position)
{
    std::optional<std::string> bytes = ReadBytes(files, path);
    // The position must lie in 1..size. The line is read from that offset, so a position that
    // ParseUserApi recorded yields the whole declaration line.
    if (!bytes || position < 1 || static_cast<size_t>(position) > bytes->size())
        return std::nullopt;
    return std::string(LineFrom(*bytes, static_cast<size_t>(position - 1)).text);
}

std::optional<std::string> UserApiTypeAt(fs::FileSystem& files, std::string_view path, int32_t position)
{
    std::optional<std::string> bytes = ReadBytes(files, path);
    if (!bytes || position < 1 || static_cast<size_t>(position) > bytes->size())
        return std::nullopt;
    std::string block;
    // Every line is prefixed with CR LF, so the block begins with CR LF. The "End Type" line, in
    // any case and after leading blanks, is included before the loop stops; without one, the block
    // runs to the end of the file.
    for (size_t at = static_cast<size_t>(position - 1); at < bytes->size();) {
        RawLine line = LineFrom(*bytes, at);
        at = line.next;
        block += "\r\n";
        block += line.text;
        if (vb::UCase(vb::LTrim(line.text)).substr(0, 8) == "END TYPE")
            break;
    }
    return block;
}

bool UserApiFindMatches(std::string_view entry, std::string_view findText)
{
    // Both sides are upper-cased. Without "?", "*" or "#", "tick" matches "GetTickCount" as a
    // substring. With one of them, Like must match the whole entry, so "GET*" matches but "TICK*"
    // does not. A Like error gives false.
    std::string text = vb::UCase(findText);
    std::string upper = vb::UCase(entry);
    if (text.find_first_of("?*#") == std::string::npos)
        return upper.find(text) != std::string::npos;
    vb::Expected<bool> like = vb::Like(upper, text);
    return like && *like;
}

} // namespace server::codeman
