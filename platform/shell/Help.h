// The help system: every call is recorded, and the topic asked for is shown in a help window
// titled with the file's name and the topic.
#pragma once

#include "platform/win/Types.h"

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {
class Desktop;
}

namespace shell {

constexpr uint32_t HELP_CONTEXT = 0x0001;
constexpr uint32_t HELP_QUIT = 0x0002;
constexpr uint32_t HELP_INDEX = 0x0003;
constexpr uint32_t HELP_CONTENTS = 0x0003;
constexpr uint32_t HELP_HELPONHELP = 0x0004;
constexpr uint32_t HELP_SETINDEX = 0x0005;
constexpr uint32_t HELP_SETCONTENTS = 0x0005;
constexpr uint32_t HELP_CONTEXTPOPUP = 0x0008;
constexpr uint32_t HELP_FORCEFILE = 0x0009;
constexpr uint32_t HELP_KEY = 0x0101;
constexpr uint32_t HELP_COMMAND = 0x0102;
constexpr uint32_t HELP_PARTIALKEY = 0x0105;
constexpr uint32_t HELP_SETWINPOS = 0x0203;

constexpr const char* HelpWindowClassName = "TwkHelpWindow";

// A help file the help program reads: a text file that starts with the line "TWKHELP 1", then
// "Title: ..." and "Contents: N", then its topics, each from a line "#N Title" (N its context
// number) to the next such line; every other line is a paragraph of the topic, where
// "[[text|N]]" is a link to topic N. Blank lines and lines that start with ";" are skipped.
struct HelpTopic {
    uint32_t context = 0;
    std::string title;
    std::vector<std::string> paragraphs;
};
struct HelpBook {
    std::string title;
    uint32_t contents = 0;
    std::map<uint32_t, HelpTopic> topics;
};
// The book in a file's bytes; an error names the line when the file starts as a help file but
// is not one, nullopt when it is not a help file of this kind at all.
std::optional<std::expected<HelpBook, std::string>> ReadHelpBook(std::string_view bytes);

// A paragraph's runs of text: plain text (link 0 and not a link) or a link's text and target.
struct HelpRun {
    std::string text;
    std::optional<uint32_t> link;
};
std::vector<HelpRun> HelpRuns(std::string_view paragraph);

// Opens, moves to, or closes help. Returns false when the help file cannot be found (nothing is
// shown then) or the command is unknown; HELP_QUIT always succeeds. The keyword form serves
// HELP_KEY, HELP_PARTIALKEY and HELP_COMMAND.
bool WinHelp(win::Desktop& desktop, win::HWND owner, std::string_view file, uint32_t command, uint32_t data = 0);
bool WinHelp(win::Desktop& desktop, win::HWND owner, std::string_view file, uint32_t command, std::string_view keyword);

// The help window showing a file now (matched by its name without the folder), or 0.
win::HWND FindHelpWindow(win::Desktop& desktop, std::string_view file);

// The context number of the topic a help window shows, when its file is a help book.
std::optional<uint32_t> HelpWindowTopic(win::Desktop& desktop, win::HWND help);
// Follows a link of the topic shown, by its text; false when the topic has no such link.
bool FollowHelpLink(win::Desktop& desktop, win::HWND help, std::string_view text);

} // namespace shell
