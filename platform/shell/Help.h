// The help system: every call is recorded, and the topic asked for is shown in a help window
// titled with the file's name and the topic.
#pragma once

#include "platform/win/Types.h"

#include <cstdint>
#include <string>
#include <string_view>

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

// Opens, moves to, or closes help. Returns false when the help file cannot be found (nothing is
// shown then) or the command is unknown; HELP_QUIT always succeeds. The keyword form serves
// HELP_KEY, HELP_PARTIALKEY and HELP_COMMAND.
bool WinHelp(win::Desktop& desktop, win::HWND owner, std::string_view file, uint32_t command, uint32_t data = 0);
bool WinHelp(win::Desktop& desktop, win::HWND owner, std::string_view file, uint32_t command, std::string_view keyword);

// The help window showing a file now (matched by its name without the folder), or 0.
win::HWND FindHelpWindow(win::Desktop& desktop, std::string_view file);

} // namespace shell
