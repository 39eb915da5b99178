// Parsing twk-ide's arguments.
#include "apps/CommandLine.h"

#include <cstdlib>

namespace apps {

std::string UsageText()
{
    return "usage: twk-ide [--root DIR] [--project FILE] [--script FILE|-] [--no-addin] [--realtime]\n"
           "               [--clock host|fixed]\n"
           "               [--window [--scale N] [--window-stats]]\n"
           "       twk-ide --dump-project FILE\n"
           "       twk-ide --help | --help-markdown\n"
           "Without --script, twk-ide reads the commands from the terminal: there, help lists them\n"
           "and help COMMAND explains one. docs/scenario.md describes the options, the scenario\n"
           "language and every output; --help-markdown prints its command section.\n";
}

// Walks the arguments once, left to right; each option either consumes the next argument as its
// value or takes it after "=". The first failure returns at once with its one-line reason. The two
// combination rules are checked only after the whole list is read, so they hold whatever order the
// options come in.
std::expected<Options, std::string> ParseCommandLine(const std::vector<std::string>& args)
{
    Options options;
    // Set by every option that belongs to a session, so that --dump-project can be refused when
    // any of them appears.
    bool sessionOption = false;
    // Kept as text until the end, because the check that --scale needs --window must know whether
    // --scale was given at all.
    std::optional<std::string> scaleText;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        // Only options starting with "--" are split at "=": "--root=/data" becomes the option
        // "--root" with the inline value "/data". A single-dash argument is never split.
        if (arg.starts_with("--")) {
            if (size_t eq = arg.find('='); eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        }
        // An inline value wins; otherwise the next argument is the value and i is advanced past
        // it, so the loop does not read it again as an option. For example, "--script -" takes "-"
        // as the script.
        auto takeValue = [&]() -> std::expected<std::string, std::string> {
            if (inlineValue)
                return *inlineValue;
            if (i + 1 >= args.size())
                return std::unexpected(arg + " needs a value");
            return args[++i];
        };
        // Refuses an option whose slot is already filled and an empty value. For example,
        // "--project=" fails with "--project needs a value".
        auto setOnce = [&](auto& slot) -> std::expected<void, std::string> {
            if (slot)
                return std::unexpected(arg + " given twice");
            auto value = takeValue();
            if (!value)
                return std::unexpected(value.error());
            if (value->empty())
                return std::unexpected(arg + " needs a value");
            slot = *value;
            return {};
        };
        // A flag given as "--realtime=1" is refused. Repeating a flag without "=" just sets it
        // again.
        auto flag = [&](bool& slot) -> std::expected<void, std::string> {
            if (inlineValue)
                return std::unexpected(arg + " takes no value");
            slot = true;
            return {};
        };

        std::expected<void, std::string> done;
        if (arg == "--root") {
            // Read into a local optional and converted to a path afterwards, because options.root
            // holds a path, not a string.
            std::optional<std::string> root;
            done = setOnce(root);
            if (root)
                options.root = std::filesystem::path(*root);
        } else if (arg == "--project") {
            done = setOnce(options.project);
            sessionOption = true;
        } else if (arg == "--script") {
            done = setOnce(options.script);
            sessionOption = true;
        } else if (arg == "--dump-project") {
            done = setOnce(options.dumpProject);
        } else if (arg == "--no-addin") {
            done = flag(options.noAddIn);
            sessionOption = true;
        } else if (arg == "--realtime") {
            done = flag(options.realTime);
            sessionOption = true;
        } else if (arg == "--clock") {
            done = setOnce(options.clock);
            // Checked only once a value was stored; otherwise done already carries the error.
            if (done && *options.clock != "host" && *options.clock != "fixed")
                return std::unexpected("--clock takes host or fixed, not '" + *options.clock + "'");
            sessionOption = true;
        } else if (arg == "--window") {
            done = flag(options.window);
            sessionOption = true;
        } else if (arg == "--window-stats") {
            done = flag(options.windowStats);
            sessionOption = true;
        } else if (arg == "--scale") {
            done = setOnce(scaleText);
            if (done) {
                // Accepts exactly one character from '1' to '4'. For example, "2" gives scale 2,
                // while "10" and "0" are refused.
                if (scaleText->size() != 1 || (*scaleText)[0] < '1' || (*scaleText)[0] > '4')
                    return std::unexpected("--scale takes 1, 2, 3 or 4, not '" + *scaleText + "'");
                options.scale = (*scaleText)[0] - '0';
            }
            sessionOption = true;
        } else if (arg == "--help" || arg == "-h") {
            done = flag(options.help);
        } else if (arg == "--help-markdown") {
            done = flag(options.helpMarkdown);
        } else if (arg.starts_with("-") && arg != "-") {
            return std::unexpected("unknown option " + arg);
        } else {
            return std::unexpected("unexpected argument '" + arg + "'");
        }
        if (!done)
            return std::unexpected(done.error());
    }
    if (options.dumpProject && sessionOption)
        return std::unexpected(std::string("--dump-project cannot be combined with a session's options"));
    // When both --scale and --window-stats lack --window, the message names --scale.
    if ((scaleText || options.windowStats) && !options.window)
        return std::unexpected(std::string(scaleText ? "--scale" : "--window-stats") + " needs --window");
    return options;
}

// An explicit --clock decides. Otherwise a window or terminal input starts at host time. For
// example, "--script s.txt" alone starts at the fixed moment, and adding --window switches it to
// host time.
bool StartsAtHostTime(const Options& options)
{
    if (options.clock)
        return *options.clock == "host";
    return options.window || !options.script;
}

std::expected<std::filesystem::path, std::string> DefaultRoot()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An empty or relative XDG_DATA_HOME is ignored and falls through to HOME.
    if (dataHome && *dataHome && std::filesystem::path(dataHome).is_absolute())
        return std::filesystem::path(dataHome) / "tarnwick";
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tarnwick";
    return std::unexpected(std::string("no root folder: neither XDG_DATA_HOME nor HOME is set; give --root DIR"));
}

} // namespace apps
