// The scenario language's own help: one table of every command, read by `help` in twk-ide and
// written out as the command section of docs/scenario.md.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace apps {

enum class Availability {
    Now,
    Coming, // part of the language; the runner carries it out once the tool that needs it is built
};

struct CommandHelp {
    std::string_view name; // the words that name it: "select", "print toolbar", "mouse move"
    std::string_view synopsis; // "select FORM CTRL...": capitals are filled in, [ ] may be left out
    std::string_view summary; // what it does in one line without a full stop, for the lists
    // The whole explanation, read on its own: paragraphs separated by blank lines; a line indented
    // four blanks is shown as it stands (an output format, an example). Lines are broken by hand,
    // as they are to be read.
    std::string_view details;
    Availability availability = Availability::Now;
};

// Every command of the language, print topics included, in the order the documentation gives
// them: what a person does first, then what the scripted user looks at, then the commands the
// tools add, then `help`.
std::span<const CommandHelp> CommandTable();

// One line per command: its synopsis and its summary; the commands still to come listed last,
// under a heading of their own.
std::string HelpIndex();

// The explanation of a command by its name, one or two words, in any case: "select", "print
// toolbar". A first word that several entries share gives all of them ("print" every print
// topic, "mouse" the three mouse commands). Nullopt when no command has that name.
std::optional<std::string> HelpFor(std::string_view command);

// The table in Markdown: the command section of docs/scenario.md, as it stands there.
std::string HelpMarkdown();

// What marks a command the runner does not carry out yet.
inline constexpr std::string_view ComingNote = "(coming with the tool that needs it)";

} // namespace apps
