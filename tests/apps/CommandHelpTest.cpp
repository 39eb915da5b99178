// The help table of the scenario language: it covers what the runner knows, finds a command by its
// name, and docs/scenario.md carries it as generated.
#include "apps/CommandHelp.h"
#include "apps/Runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

// The line that begins an entry's explanation.
std::string HeadingOf(const apps::CommandHelp& entry)
{
    // The test expects an entry's heading in help text in this form: the synopsis, plus two spaces
    // and ComingNote for an entry still to come.
    std::string heading(entry.synopsis);
    if (entry.availability == apps::Availability::Coming)
        heading += "  " + std::string(apps::ComingNote);
    return heading;
}

TEST(CommandHelp, TheTableCoversTheRunnersCommandsAndPromisesNoOther)
{
    std::vector<std::string> known = apps::CommandNames();
    std::set<std::string_view> names;
    for (const apps::CommandHelp& entry : apps::CommandTable()) {
        EXPECT_TRUE(names.insert(entry.name).second) << "twice in the table: " << entry.name;
        // Name click passes with synopsis "click FORM CTRL" and would not pass with "clicks FORM",
        // since the name must be followed by a space or end the synopsis.
        EXPECT_TRUE(entry.synopsis == entry.name || entry.synopsis.starts_with(std::string(entry.name) + " "))
            << "the synopsis of " << entry.name << " does not begin with its name: " << entry.synopsis;
        // Summaries are non-empty and end without a full stop.
        EXPECT_FALSE(entry.summary.empty() || entry.summary.ends_with(".")) << entry.name;
        bool carriedOut = std::find(known.begin(), known.end(), entry.name) != known.end();
        // Only entries marked Now must be known to the runner; Coming ones may be unknown to it.
        if (entry.availability == apps::Availability::Now) {
            EXPECT_TRUE(carriedOut) << entry.name << " is not marked " << apps::ComingNote
                                    << " but the runner does not know it";
        }

        // A line shown as it stands must follow a blank line, or Markdown runs it into the
        // paragraph before it.
        std::istringstream lines {std::string(entry.details)};
        std::string previous;
        // previous starts empty and is updated after each line, so an indented first line passes.
        // An indented line after "Example:" does not pass, but after a blank line or another
        // indented line it does.
        for (std::string line; std::getline(lines, line); previous = line)
            EXPECT_FALSE(line.starts_with("    ") && !previous.empty() && !previous.starts_with("    "))
                << entry.name << ": " << line;
    }
    // The other direction: each command the runner knows has an entry in the table and its own
    // help.
    for (const std::string& command : known) {
        EXPECT_TRUE(names.contains(command)) << "the runner knows " << command << " but the help does not";
        EXPECT_TRUE(apps::HelpFor(command).has_value()) << command;
    }
}

TEST(CommandHelp, FindsACommandByItsNameOrItsFirstWord)
{
    struct Case {
        const char* asked;
        std::vector<std::string> synopses; // of the entries explained, in order
    };
    // Case and runs of blanks do not matter ("  Print   TOOLBAR "), and a first word gives every
    // entry that begins with it ("mouse"). A prefix of a word ("sel"), a word that is not first
    // ("toolbar"), an unknown topic or an empty text gives none.
    const Case cases[] = {
        {"select", {"select FORM CTRL..."}},
        {"  Print   TOOLBAR ", {"print toolbar"}},
        {"mouse", {"mouse move X Y", "mouse down [WINDOW CONTROL] [right]", "mouse up [right]"}},
        {"dialog-cancel", {"dialog-cancel"}},
        {"click", {"click FORM CTRL"}},
        {"sel", {}},
        {"print nothing", {}},
        {"toolbar", {}},
        {"", {}},
    };
    // Maps each heading line to its synopsis, so the lines of a help text that are headings can be
    // picked out and listed in order.
    std::map<std::string, std::string> synopsisOfHeading;
    for (const apps::CommandHelp& entry : apps::CommandTable())
        synopsisOfHeading[HeadingOf(entry)] = entry.synopsis;
    for (const Case& c : cases) {
        std::optional<std::string> text = apps::HelpFor(c.asked);
        EXPECT_EQ(text.has_value(), !c.synopses.empty()) << "help " << c.asked;
        // Nothing more to compare when the presence check already differs or when no entry is
        // expected.
        if (!text || c.synopses.empty())
            continue;
        std::vector<std::string> explained;
        std::istringstream lines(*text);
        for (std::string line; std::getline(lines, line);)
            if (auto heading = synopsisOfHeading.find(line); heading != synopsisOfHeading.end())
                explained.push_back(heading->second);
        EXPECT_EQ(explained, c.synopses) << "help " << c.asked << ":\n" << *text;
    }

    // The print command explains every topic, each with its output format.
    std::string print = *apps::HelpFor("print");
    for (const apps::CommandHelp& entry : apps::CommandTable()) {
        if (entry.name.starts_with("print ")) {
            // Each print topic's heading must appear as a whole line with a newline before it, so
            // never as the first line.
            EXPECT_NE(print.find("\n" + HeadingOf(entry) + "\n"), std::string::npos) << entry.name;
        }
    }
    EXPECT_NE(print.find("NAME INDEX CLASS CONTAINER LEFT TOP WIDTH HEIGHT TABINDEX"), std::string::npos);
    // A command still to come says so in its own help.
    for (const apps::CommandHelp& entry : apps::CommandTable()) {
        if (entry.availability == apps::Availability::Coming) {
            EXPECT_NE(apps::HelpFor(entry.name)->find(apps::ComingNote), std::string::npos) << entry.name;
        }
    }
}

TEST(CommandHelp, TheDocumentationCarriesTheTableAsGenerated)
{
    // Read in binary mode so line ends are compared as stored.
    std::ifstream in(std::filesystem::path(TWK_DOCS_DIR) / "scenario.md", std::ios::binary);
    ASSERT_TRUE(in) << "docs/scenario.md cannot be read";
    std::string doc((std::istreambuf_iterator<char>(in)), {});
    const std::string begin = "<!-- begin commands:";
    const std::string end = "<!-- end commands -->";
    size_t from = doc.find(begin);
    size_t to = doc.find(end);
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to)
        << "the markers of the command section are missing";
    // The section begins on the line after the begin marker, which carries more text, and ends
    // just before the end marker; it must be the generated Markdown with one newline before and
    // after it.
    from = doc.find('\n', from) + 1;
    std::string section = doc.substr(from, to - from);
    std::string expected = "\n" + apps::HelpMarkdown() + "\n";
    if (section == expected)
        return;
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        // Both lists end with the same marker line, so a side that runs out shows that line where
        // the other still has text.
        out.push_back("(end of the section)");
        return out;
    };
    std::vector<std::string> docLines = lines(section);
    std::vector<std::string> tableLines = lines(expected);
    size_t n = static_cast<size_t>(
        std::mismatch(docLines.begin(), docLines.end(), tableLines.begin(), tableLines.end()).first
        - docLines.begin());
    FAIL()
        << "docs/scenario.md is out of step with apps/CommandHelp.cpp; run scripts/update-scenario-doc.sh.\n"
        << "line " << n + 1 << " of the command section:\n"
        << "  docs:  " << docLines[std::min(n, docLines.size() - 1)]
        << "\n  table: " << tableLines[std::min(n, tableLines.size() - 1)];
}

} // namespace
