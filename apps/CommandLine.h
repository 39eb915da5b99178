// The command line of twk-ide and where its root folder lies by default.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace apps {

struct Options {
    std::optional<std::filesystem::path> root;
    std::optional<std::string> project;     // a host path or a drive path
    std::optional<std::string> script;      // a file, or "-" for standard input
    std::optional<std::string> dumpProject; // --dump-project FILE
    bool noAddIn = false;
    bool realTime = false;
    // --clock host|fixed: the date and time the session starts at. A live session (a window, or
    // commands from the terminal) starts at the host's; a script at a fixed moment, so that what
    // it prints stays the same.
    std::optional<std::string> clock;
    bool window = false;      // --window: the live window, with the terminal beside it
    int scale = 1;            // --scale N: the live window's pixels per stand-in pixel
    bool windowStats = false; // --window-stats: figures of the live window when it closes
    bool help = false;
    bool helpMarkdown = false; // --help-markdown: the command section of docs/scenario.md
};

// The arguments after the program name. Options take their value as the next argument or after
// "=" ("--root=DIR"). Fails with a one-line reason for an unknown option, a missing value, an
// option given twice, --dump-project mixed with the options of a session, or --scale and
// --window-stats without --window.
std::expected<Options, std::string> ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();

// Whether the session's clock starts at the host's date and time.
bool StartsAtHostTime(const Options& options);

// $XDG_DATA_HOME/tarnwick when that is set to an absolute path, else ~/.local/share/tarnwick.
std::expected<std::filesystem::path, std::string> DefaultRoot();

} // namespace apps
