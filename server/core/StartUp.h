// The server's start-up and shut-down orders, its IDE menus, and the Connector's other actions.
#pragma once

#include "platform/win/Types.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace server {

class Connector;
class ServerState;

// How long StartMeUp waits for the IDE main window before it gives up, in clock time.
inline constexpr uint32_t MainWindowWaitMs = 30000;
inline constexpr std::string_view NoMainWindowText =
    "Tarnwick could not find the main window of the development environment and has not started. "
    "Please restart the development environment to use Tarnwick.";

// One entry of the server's IDE menus. A separator has the text "-".
struct IdeMenuEntry {
    std::string_view text;
    uint32_t id = 0;
};
inline constexpr uint32_t SeparatorId = 10003;
inline constexpr std::string_view TarnwickMenuText = "Tarn&wick";
inline constexpr std::string_view WindowsMenuText = "&Windows";
inline constexpr int TarnwickMenuPosition = 7;

// The "Tarn&wick" pop-up; the entry with id 0 is the "&Windows" pop-up.
inline constexpr std::array<IdeMenuEntry, 17> TarnwickMenu {{
    {"&Goto Bookmark...", 10021},
    {"-", SeparatorId},
    {"&Message Box Designer...", 10023},
    {"Common &Dialog Designer...", 10024},
    {"&Code Manager...", 10026},
    {"-", SeparatorId},
    {"A&lignment Palette", 10123},
    {"&Tab Order...", 10124},
    {"&Picture Capture...", 10126},
    {"-", SeparatorId},
    {"&Run Programs...", 10127},
    {"-", SeparatorId},
    {WindowsMenuText, 0},
    {"-", SeparatorId},
    {"&Options...", 10040},
    {"Cu&stomize Toolbar...", 10041},
    {"&AutoSave", 10130},
}};
inline constexpr std::array<IdeMenuEntry, 4> WindowsMenu {{
    {"&Cascade Code Windows", 10033},
    {"&Tile Code Windows", 10031},
    {"Close &All Windows", 10032},
    {"-", SeparatorId},
}};
inline constexpr std::array<IdeMenuEntry, 4> HelpMenuAdditions {{
    {"-", SeparatorId},
    {"&Tarnwick Help", 10042},
    {"Tip Of The &Day...", 10043},
    {"Abo&ut Tarnwick...", 10044},
}};

// Registers the Connector, waits for the IDE main window and arms the one-shot timer that runs
// the start-up; returns before the start-up runs.
void StartMeUp(ServerState& state, Connector& connector);
// The 24 steps, run from the timer once the add-in shows its splash.
void RunStartUp(ServerState& state);
// The 14 steps of the shut-down.
void ShutMeDown(ServerState& state);
// The Connector's end: the tooltip window is let go and pending messages run.
void TerminateConnector(ServerState& state);
// The IDE opened or created a project.
void NewProjectEvent(ServerState& state);
// Shows the Code Manager modally inside the modal bracket.
void ShowCodeManagerModal(ServerState& state);

// Adds the server's menus to the IDE main window's menu bar and Help menu, and takes them away.
void BuildIdeMenus(ServerState& state);
void RemoveIdeMenus(ServerState& state);

} // namespace server
