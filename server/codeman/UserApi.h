// User API files: the registered declaration files of TWKUAPI.TDF (one "file|title|help" line
// each), and the reading of one such file into the calls, constants and types it declares.
#pragma once

#include "platform/vb/Variant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs {
class FileSystem;
}

namespace server::codeman {

inline constexpr std::string_view UserApiListFile = "TWKUAPI.TDF";

// One registered file: its full path, its title (unique without regard to case) and the full path
// of its help file, or empty.
struct UserApi {
    std::string file;
    std::string title;
    std::string help;
};

struct UserApiList {
    std::vector<UserApi> entries;
    // The first line that is no entry (no "|", an empty title, blank): "C:\...\TWKUAPI.TDF, line 3: ...".
    std::optional<std::string> notice;
};

// Reads programDir + TWKUAPI.TDF (programDir ends in "\"); a missing file is an empty list.
UserApiList ReadUserApiList(fs::FileSystem& files, std::string_view programDir);
// Writes every entry whose title is not empty, in order.
vb::Expected<void> WriteUserApiList(fs::FileSystem& files, std::string_view programDir, const std::vector<UserApi>& entries);

// One name a user API file declares, with the 1-based byte position of its line.
struct UserApiItem {
    std::string name;
    int32_t position = 0;
};

struct UserApiModule {
    bool readable = true; // false: the file could not be opened or read
    bool refused = false; // a line before any Global or Type line that is no declaration
    std::vector<UserApiItem> calls;
    std::vector<UserApiItem> constants;
    std::vector<UserApiItem> types;
};

// Reads the lines of a declaration module as the User APIs tab lists them.
UserApiModule ParseUserApi(std::string_view bytes);
UserApiModule ReadUserApi(fs::FileSystem& files, std::string_view path);

// What Select appends for the item at a byte position: the one line of a call or constant, or
// for a type CR LF and the lines up to the first "End Type" line (or the end of the file), joined
// with CR LF. Nothing when the file cannot be read or the position is outside it.
std::optional<std::string> UserApiLineAt(fs::FileSystem& files, std::string_view path, int32_t position);
std::optional<std::string> UserApiTypeAt(fs::FileSystem& files, std::string_view path, int32_t position);

// The Find rule over list entries: the text in upper case is contained in the entry, or, when it
// holds "?", "*" or "#", matches the whole entry as a wildcard pattern. A pattern that cannot be
// read (an unclosed "[") matches nothing.
bool UserApiFindMatches(std::string_view entry, std::string_view findText);

} // namespace server::codeman
