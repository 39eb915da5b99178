// twk-forms diff: what changed between two versions of a form, in the terms a reviewer thinks
// in (controls added, removed, moved, resized, re-parented, re-captioned, properties, access
// keys, the tab sequence), with the noise the IDE makes when it saves left out.
#pragma once

#include "apps/forms/Dump.h"

#include <expected>
#include <string>
#include <vector>

namespace apps::forms {

// One side of a diff as read: the bytes and the name to show for them.
struct Side {
    std::string sideText; // as given: a file, or REV:PATH
    std::string name; // how reports name it
    std::string bytes;
    bool fromGit = false;
    bool absent = false; // /dev/null, as git gives a side that does not exist
};

struct SideProblem {
    std::string sideText;
    int line = 0;
    std::string what;
    std::string Message() const;
};

// A file when one of that name exists, otherwise a git revision and path ("HEAD~1:Forms/a.frm")
// shown by git in the current folder. Git runs as a program of its own with the revision and
// path as one argument: no shell sees them.
std::expected<Side, SideProblem> ReadSide(const std::string& sideText);
// Runs git with the arguments, returning what it writes on its standard output, or what went
// wrong (its first line of error output). Exit status 1 counts as success where git uses it to
// say "there are differences".
enum class GitExit { ZeroOnly, OneMeansDifferences };
std::expected<std::string, std::string> RunGit(const std::vector<std::string>& args, GitExit exit = GitExit::ZeroOnly);

// A side read as a form; text under no font with a Charset in the fallback code page.
std::expected<FormDump, SideProblem> DumpSide(const Side& side, const std::string& fallbackCodePage = "1252");

struct Change {
    enum class Kind { Added, Removed, Moved, Resized, Reparented, Recaptioned, Property, AccessKey, TabSequence, Code };
    Kind kind;
    std::string control; // "frmEntry.cmdOK"; the form's name for form-wide changes
    int oldControl = -1; // positions in the two dumps' controls, -1 where it has none
    int newControl = -1;
    std::string detail; // for people
    std::string property; // a property change's name
    std::string oldValue; // as written, or the old caption, sequence, place...
    std::string newValue;
};

struct DiffOptions {
    int tolerance = 15; // twips a control may move or change size without it counting
};

std::vector<Change> DiffForms(const FormDump& before, const FormDump& after, const DiffOptions& options);

// "added", "moved", ...
const char* KindName(Change::Kind kind);
// One line per change: "frmEntry.cmdOK: moved from 1200,300 to 1500,300".
std::string DiffText(const std::vector<Change>& changes);
std::string DiffJson(const std::string& oldName, const std::string& newName, const std::vector<Change>& changes);

} // namespace apps::forms
