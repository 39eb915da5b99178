// twk-forms dump, diff and render of many forms or of a change: command lines, exit codes and the
// picture that puts two versions of a form side by side.
#include "apps/forms/Commands.h"

#include "apps/FormsCheck.h"
#include "apps/forms/CodePage.h"
#include "apps/forms/Diff.h"
#include "apps/forms/Dump.h"
#include "ide/ProjectFile.h"
#include "ide/ProjectFiles.h"
#include "platform/fs/FileSystem.h"
#include "platform/gfx/ImageFile.h"
#include "platform/gfx/Painter.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace apps::forms {

namespace stdfs = std::filesystem;

// The text printed after "Usage:" for every refused command line; it opens with a newline, so the
// first command starts on a line of its own.
const char* const CommandsUsage = R"(
  twk-forms dump [--format=json|text] [--code-page=N] FILE.frm|PROJECT.vbp...
  twk-forms diff [--format=json|text] [--tolerance N] [--code-page=N] OLD NEW
  twk-forms render FILE.frm|PROJECT.vbp... -o DIR [--tab-order]
  twk-forms render --diff OLD NEW -o FILE.png [--tolerance N]

dump       Prints each form as data: its controls as a tree with their places in twips and
           pixels relative to the form, captions in UTF-8 with the code page they came from,
           lightweight or windowed, the tab sequence, each access key and the control it
           reaches, the libraries of its Object= lines and every other property as written.
           --format=json follows docs/forms-dump.schema.json.
  --code-page=N  the code page of text under no font that names one (default 1252): the
               system code page of the machine that saved the file, which it does not say
diff       Tells what changed between two versions of a form: controls added, removed, moved,
           resized, re-parented, re-captioned, other properties, access keys, the tab sequence
           as one edit, and the code. OLD and NEW are files, or REV:PATH read with git show
           (HEAD~1:Forms/a.frm). Property order, the letter case of names and keywords,
           ClientLeft and ClientTop, and moves or size changes within the tolerance are not
           changes.
  --tolerance N  twips a control may move or change size unnoticed (default 15)
  --git        as git's diff driver: PATH OLD-FILE OLD-HEX OLD-MODE NEW-FILE NEW-HEX NEW-MODE
           Exit codes: 0 no change beyond the tolerance, 1 changes, 2 a side cannot be read.
render     Several forms or a project's forms with -o DIR: one picture per form, DIR/FORM.png.
  --diff OLD NEW  both versions on one picture, the changed controls outlined: red removed,
               green added, orange moved or resized, blue otherwise changed
)";

namespace {

int Usage(std::ostream& err, const std::string& why)
{
    // Every refusal of a command line goes through here, whatever the command, so a bad option
    // exits with 2, the same code as a side that cannot be read.
    err << "twk-forms: " << why << "\n" << "Usage:" << CommandsUsage;
    return 2;
}

bool EndsWithNoCase(std::string_view text, std::string_view tail)
{
    // Only the last tail.size() characters are compared, with the same comparison names get, so
    // "MAIN.VBP" ends with ".vbp"; a text shorter than the tail is false before any substr is
    // taken.
    return text.size() >= tail.size() && ::forms::NamesEqual(text.substr(text.size() - tail.size()), tail);
}

// The form files a command line names: each form file, and every form a project lists.
std::vector<std::string> FormFiles(const std::vector<std::string>& files, std::vector<std::string>& problems)
{
    std::vector<std::string> forms;
    ide::HostProjectFiles host;
    for (const std::string& file : files) {
        // Anything not ending in .vbp is kept as a form file exactly as written; whether it exists
        // is found out only when it is read later.
        if (!EndsWithNoCase(file, ".vbp")) {
            forms.push_back(file);
            continue;
        }
        ide::Expected<std::string> bytes = host.ReadFile(file);
        // A project that cannot be read adds a problem and contributes no forms, but the remaining
        // names on the command line are still handled.
        if (!bytes) {
            problems.push_back(file + ": cannot be read");
            continue;
        }
        ide::ProjectFile project = ide::ProjectFile::Parse(*bytes);
        std::string folder = host.FolderOf(file);
        int line = 0;
        for (const std::unique_ptr<ide::ProjectFile::Entry>& entry : project.Entries()) {
            // line counts the project's entries in order, forms or not, and that count is what
            // follows the project's name in a problem.
            ++line;
            // Only entries keyed Form, in any letter case, name forms; every other kind of entry
            // is passed over.
            if (!::forms::NamesEqual(entry->key, "Form"))
                continue;
            // The listed path is looked up from the project's own folder, not from the working
            // directory.
            if (std::optional<std::string> found = host.FindListedFile(folder, entry->ListedPath()))
                forms.push_back(*found);
            else
                problems.push_back(file + ":" + std::to_string(line) + ": the form file " + entry->ListedPath()
                    + " it lists is not there");
        }
    }
    // Forms come back in the order they were named, a project's forms in the order it lists them;
    // a form named twice appears twice.
    return forms;
}

bool ParseTolerance(const std::string& text, int& tolerance)
{
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // An empty text would leave end on its terminator and pass as 0, hence the separate check.
    // "15" gives 15, while "15px", "-3" and "2000000" are refused and tolerance is left as it was.
    if (text.empty() || *end != '\0' || value < 0 || value > 1000000)
        return false;
    tolerance = static_cast<int>(value);
    return true;
}

// "--code-page=936": true when the argument is that option, with a problem when its value is no
// code page this system decodes.
bool CodePageOption(const std::string& arg, std::string& codePage, std::string& problem)
{
    if (!arg.starts_with("--code-page="))
        return false;
    // 12 is the length of "--code-page=", so "--code-page=936" leaves "936".
    codePage = arg.substr(12);
    // Both spellings become "utf-8" before the check; any other spelling goes to KnownCodePage
    // exactly as written.
    if (codePage == "UTF-8" || codePage == "65001")
        codePage = "utf-8";
    if (!KnownCodePage(codePage))
        problem = "--code-page takes a code page such as 1252, 936 or utf-8, not '" + arg.substr(12) + "'";
    // True even when there is a problem, so the caller stops trying other options for this
    // argument and reports it.
    return true;
}

} // namespace

// ---- dump ----

int DumpCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    bool json = false;
    std::string codePage = "1252";
    std::string problem;
    std::vector<std::string> files;
    // Each option only assigns, so when --format or --code-page is given twice, the later one
    // wins.
    for (const std::string& arg : args) {
        if (CodePageOption(arg, codePage, problem)) {
            if (!problem.empty())
                return Usage(err, problem);
        } else if (arg == "--format=json")
            json = true;
        else if (arg == "--format=text")
            json = false;
        else if (arg.starts_with("--"))
            return Usage(err, "unknown option " + arg);
        else
            files.push_back(arg);
    }
    if (files.empty())
        return Usage(err, "dump needs at least one .frm or .vbp file");
    std::vector<std::string> problems;
    std::vector<FormDump> dumps;
    // Problems from FormFiles, such as an unreadable project or a listed form that is not there,
    // are collected first, then those from reading each form.
    for (const std::string& path : FormFiles(files, problems)) {
        std::expected<Side, SideProblem> side = ReadSide(path);
        // ReadSide would fetch a REV:PATH text through git; dump works on files only, so such a
        // side is reported as missing instead of being dumped.
        if (side && side->fromGit)
            side = std::unexpected(SideProblem {path, 0, "no such file"});
        std::expected<FormDump, SideProblem> dump = side ? DumpSide(*side, codePage) : std::unexpected(side.error());
        if (!dump) {
            problems.push_back(dump.error().Message());
            continue;
        }
        dumps.push_back(std::move(*dump));
    }
    // The forms that could be read are printed even when others failed; JSON puts all of them in
    // one document, while text prints them one after another.
    if (json) {
        out << DumpJson(dumps);
    } else {
        for (const FormDump& dump : dumps)
            out << DumpText(dump);
    }
    for (const std::string& problem : problems)
        err << problem << "\n";
    // Any problem makes the exit code 2, even though the readable forms were already printed.
    return problems.empty() ? 0 : 2;
}

// ---- diff ----

int DiffCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    bool json = false;
    bool git = false;
    DiffOptions options;
    std::string codePage = "1252";
    std::string problem;
    std::vector<std::string> sides;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (CodePageOption(arg, codePage, problem)) {
            if (!problem.empty())
                return Usage(err, problem);
        } else if (arg == "--format=json")
            json = true;
        else if (arg == "--format=text")
            json = false;
        else if (arg == "--git")
            git = true;
        else if (arg == "--tolerance" || arg.starts_with("--tolerance=")) {
            // "--tolerance 30" takes the next argument and skips past it; "--tolerance=30" takes
            // what follows the 12 characters of "--tolerance="; a final "--tolerance" with nothing
            // after gives "" and is refused.
            std::string value = arg == "--tolerance" ? (i + 1 < args.size() ? args[++i] : "") : arg.substr(12);
            if (!ParseTolerance(value, options.tolerance))
                return Usage(err, "--tolerance takes a number of twips, not '" + value + "'");
        } else if (arg == "--") {
            // After "--" every argument is a side, even one that starts with "--", so a file named
            // like an option can still be compared.
            sides.insert(sides.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        } else if (arg.starts_with("--"))
            return Usage(err, "unknown option " + arg);
        else
            sides.push_back(arg);
    }
    std::string shownPath;
    if (git) {
        // git gives the path, then the old file, hex and mode, then the new ones.
        if (sides.size() != 7)
            return Usage(err, "diff --git takes the seven arguments git gives a diff driver");
        shownPath = sides[0];
        // Of git's seven arguments, only the two temporary files, at positions 1 and 4, are read;
        // the hashes and modes are dropped.
        sides = {sides[1], sides[4]};
    }
    if (sides.size() != 2)
        return Usage(err, "diff needs two sides: OLD NEW");

    std::vector<FormDump> dumps;
    // Both sides are read before any comparing; the first one that fails ends the command with 2
    // and nothing written to out.
    for (const std::string& sideText : sides) {
        std::expected<Side, SideProblem> side = ReadSide(sideText);
        std::expected<FormDump, SideProblem> dump = side ? DumpSide(*side, codePage) : std::unexpected(side.error());
        if (!dump) {
            err << dump.error().Message() << "\n";
            return 2;
        }
        dumps.push_back(std::move(*dump));
    }
    std::vector<Change> changes = DiffForms(dumps[0], dumps[1], options);
    if (git) {
        // The header names the path git gave, as a/ and b/ for the two sides, so the output reads
        // like git's own diff header.
        out << "twk-forms diff a/" << shownPath << " b/" << shownPath << "\n";
        if (changes.empty())
            out << "no change beyond " << options.tolerance << " twips\n";
    }
    // The JSON names are the side texts as given; in git mode they are the two temporary files git
    // passed.
    out << (json ? DiffJson(sides[0], sides[1], changes) : DiffText(changes));
    // git takes a driver's failure for its own: as a driver, a change is no failure.
    return git || changes.empty() ? 0 : 1;
}

// ---- render ----

bool IsRenderOfMany(const std::vector<std::string>& args)
{
    int files = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        // --diff anywhere on the line claims the command, whatever else is given.
        if (args[i] == "--diff")
            return true;
        // The argument after -o is consumed here, so an output name is never counted as a form; an
        // output that already exists as a folder claims the command.
        if (args[i] == "-o" && i + 1 < args.size()) {
            std::error_code error;
            if (stdfs::is_directory(args[++i], error))
                return true;
        } else if (!args[i].starts_with("-")) {
            ++files;
            // A project claims the command even on its own, since it can list several forms.
            if (EndsWithNoCase(args[i], ".vbp"))
                return true;
        }
    }
    // Otherwise only two or more names that do not start with "-" claim it.
    return files > 1;
}

namespace {

// A side as a form file on disk for the designer's picture: a file stays where it is, a git
// side is written to a temporary folder with its companion file from the same revision.
class SideOnDisk {
public:
    // The folder made here lives until the object is destroyed, so the returned path can be used
    // only while the object lives.
    std::expected<std::string, SideProblem> Place(const Side& side)
    {
        // A side read from disk is drawn from where it is, with any companion file beside it.
        if (!side.fromGit)
            return side.sideText;
        std::error_code error;
        // mkdtemp fills in the XXXXXX in place, which is why pattern is a writable string that
        // then names the new folder.
        std::string pattern = (stdfs::temp_directory_path(error) / "twk-forms-render-XXXXXX").string();
        if (error || !::mkdtemp(pattern.data()))
            return std::unexpected(SideProblem {side.sideText, 0, "no temporary folder for it"});
        m_folder = pattern;
        // A git side always holds a colon, since ReadSide only goes to git when it finds one.
        // "HEAD~1:Forms/a.frm" splits into revision "HEAD~1" and path "Forms/a.frm", and is placed
        // as a.frm.
        size_t colon = side.sideText.find(':');
        std::string revision = side.sideText.substr(0, colon);
        std::string path = side.sideText.substr(colon + 1);
        stdfs::path name = stdfs::path(path).filename();
        // A path with no file name part, such as one that ends in a slash, gets a fixed name so
        // there is still a file to write.
        if (name.empty())
            name = "form.frm";
        stdfs::path form = m_folder / name;
        if (vb::Expected<void> written = fs::WriteFileAtomically(form.string(), side.bytes); !written)
            return std::unexpected(SideProblem {side.sideText, 0, "cannot be placed: " + written.error().description});
        // The .frx of the same name, from the same revision, is written beside the form; when git
        // cannot show it, the form is drawn without it and no error is reported.
        std::string frx = stdfs::path(path).replace_extension(".frx").string();
        if (std::expected<std::string, std::string> bytes = RunGit({"show", "--no-textconv", revision + ":" + frx}))
            (void)fs::WriteFileAtomically((m_folder / stdfs::path(frx).filename()).string(), *bytes);
        return form.string();
    }
    ~SideOnDisk()
    {
        // Removal errors go into error, so the destructor never throws; a side from disk made no
        // folder, so nothing is removed.
        std::error_code error;
        if (!m_folder.empty())
            stdfs::remove_all(m_folder, error);
    }

private:
    stdfs::path m_folder;
};

} // namespace

int SaveChangePicture(const std::string& oldSpec, const std::string& newSpec, const std::string& png,
    int tolerance, std::ostream& err, fs::FaultInjector* faults)
{
    DiffOptions options;
    options.tolerance = tolerance;
    std::vector<Side> sides;
    std::vector<FormDump> dumps;
    for (const std::string& sideText : {oldSpec, newSpec}) {
        std::expected<Side, SideProblem> side = ReadSide(sideText);
        // No code page is passed, so DumpSide's default applies; these dumps serve to match
        // controls and to find their pixel boxes.
        std::expected<FormDump, SideProblem> dump = side ? DumpSide(*side) : std::unexpected(side.error());
        // A /dev/null side dumps as an empty form but has nothing to draw, so a form that was
        // added or deleted is refused with 2.
        if (!dump || side->absent) {
            err << (dump ? SideProblem {sideText, 0, "no form to draw"} : dump.error()).Message() << "\n";
            return 2;
        }
        sides.push_back(std::move(*side));
        dumps.push_back(std::move(*dump));
    }
    // The tolerance is the only option that differs from DiffOptions' defaults here.
    std::vector<Change> changes = DiffForms(dumps[0], dumps[1], options);

    forms_check::FormReader reader;
    std::vector<forms_check::FormReader::Picture> pictures;
    for (const Side& side : sides) {
        // disk lives for one iteration only, so each temporary folder is removed as soon as its
        // side has been drawn into memory.
        SideOnDisk disk;
        std::expected<std::string, SideProblem> path = disk.Place(side);
        if (!path) {
            err << path.error().Message() << "\n";
            return 2;
        }
        std::expected<forms_check::FormReader::Picture, forms_check::FileProblem> drawn = reader.Draw(*path, false);
        if (!drawn) {
            forms_check::FileProblem problem = drawn.error();
            // The problem is reported under the side's own name, not under the temporary path it
            // was drawn from.
            problem.file = side.name;
            err << problem.Message() << "\n";
            return 2;
        }
        pictures.push_back(std::move(*drawn));
    }

    constexpr int Margin = 8;
    constexpr int Label = 20;
    constexpr int Legend = 22;
    const gfx::Bitmap& a = pictures[0].bitmap;
    const gfx::Bitmap& b = pictures[1].bitmap;
    // For example, pictures of 300x200 and 320x240 give a canvas 8*3+620 = 644 wide and
    // 8*2+20+240+22 = 298 high.
    int width = Margin * 3 + a.Width() + b.Width();
    int height = Margin * 2 + Label + std::max(a.Height(), b.Height()) + Legend;
    gfx::Bitmap canvas(width, height, gfx::RGB(255, 255, 255));
    gfx::Painter painter(canvas);
    // The new picture starts at x = 16 plus the old picture's width, 316 in the example above;
    // both pictures sit below the label band, and the labels go in the margin above them.
    gfx::Point at[2] = {{Margin, Margin + Label}, {Margin * 2 + a.Width(), Margin + Label}};
    painter.BitBlt(gfx::Rect::FromSize(at[0].x, at[0].y, a.Width(), a.Height()), a, {0, 0});
    painter.BitBlt(gfx::Rect::FromSize(at[1].x, at[1].y, b.Width(), b.Height()), b, {0, 0});
    // Text is drawn without filling behind it, so the labels leave the white canvas around them
    // untouched.
    painter.SetBkMode(gfx::BkMode::Transparent);
    painter.TextOut({at[0].x, Margin}, "before: " + sides[0].name);
    painter.TextOut({at[1].x, Margin}, "after: " + sides[1].name);

    const gfx::Color Red = gfx::RGB(220, 0, 0), Green = gfx::RGB(0, 160, 0), Orange = gfx::RGB(255, 140, 0),
                     Blue = gfx::RGB(0, 90, 230);
    auto outline = [&](int sideIndex, int position, gfx::Color color) {
        // Position 0 is the form itself and -1 means the control is not on that side, so neither
        // gets a box.
        if (position <= 0)
            return;
        const DumpControl& c = dumps[static_cast<size_t>(sideIndex)].controls[static_cast<size_t>(position)];
        if (!c.hasRect)
            return;
        const forms_check::FormReader::Picture& picture = pictures[static_cast<size_t>(sideIndex)];
        // A control with a place and no size (a timer) shows as the designer's icon for it.
        bool icon = c.formPixels.width == 0 && c.formPixels.height == 0;
        // A control at form pixels (10,20), 80x25, on the old side with clientLeft 4 and clientTop
        // 30 is boxed at (8+4+10, 28+30+20) = (22,78), 80x25, then inflated by 2 each way.
        gfx::Rect box = gfx::Rect::FromSize(at[sideIndex].x + picture.clientLeft + c.formPixels.left,
            at[sideIndex].y + picture.clientTop + c.formPixels.top, icon ? 28 : std::max(c.formPixels.width, 1),
            icon ? 28 : std::max(c.formPixels.height, 1))
                            .Inflate(2, 2);
        // With no brush the rectangle is an outline only, so the control underneath stays visible.
        painter.SetBrush(std::nullopt);
        painter.SetPen({color, 2, gfx::PenStyle::Solid});
        painter.Rectangle(box);
    };
    std::set<std::pair<int, int>> drawn;
    for (const Change& change : changes) {
        // Moved, Resized and Reparented all share orange; Property, Recaptioned, AccessKey,
        // TabSequence and Code fall to blue. Changes carrying -1 positions outline nothing.
        gfx::Color color = change.kind == Change::Kind::Added ? Green
            : change.kind == Change::Kind::Removed            ? Red
            : change.kind == Change::Kind::Moved || change.kind == Change::Kind::Resized
                || change.kind == Change::Kind::Reparented
            ? Orange
            : Blue;
        // A control moved and changed otherwise is outlined as moved.
        if (color == Blue && drawn.count({change.oldControl, change.newControl}))
            continue;
        // Every pair that is outlined is recorded, so a later blue change for the same pair is
        // skipped; changes of the other colours still draw, over any earlier box.
        drawn.insert({change.oldControl, change.newControl});
        outline(0, change.oldControl, color);
        outline(1, change.newControl, color);
    }

    int x = Margin;
    // The legend sits in the bottom band, 4 pixels below its top edge.
    int y = height - Legend + 4;
    for (auto [color, text] : {std::pair {Red, "removed"}, {Green, "added"}, {Orange, "moved or resized"},
             {Blue, "changed"}}) {
        painter.FillRect(gfx::Rect::FromSize(x, y + 2, 10, 10), color);
        painter.TextOut({x + 14, y}, text);
        // Each legend entry's width is estimated at 7 pixels a character: "removed" advances x by
        // 14+49+16 = 79, and the summary follows the last entry.
        x += 14 + static_cast<int>(std::string_view(text).size()) * 7 + 16;
    }
    // Code changes are left out of the count and noted only by the added phrase: two moves and a
    // code change read "2 changes to the form, and to its code".
    size_t count = static_cast<size_t>(std::count_if(
        changes.begin(), changes.end(), [](const Change& c) { return c.kind != Change::Kind::Code; }));
    std::string summary = std::to_string(count) + " change" + (count == 1 ? "" : "s") + " to the form";
    if (count < changes.size())
        summary += ", and to its code";
    painter.TextOut({x, y}, summary);

    // The PNG is encoded in full before anything is written, so a failed encoding leaves the file
    // at png untouched.
    std::expected<std::vector<uint8_t>, std::string> encoded = gfx::EncodePng(canvas);
    if (!encoded) {
        err << png << ": " << encoded.error() << "\n";
        return 2;
    }
    std::string_view data(reinterpret_cast<const char*>(encoded->data()), encoded->size());
    if (vb::Expected<void> written = fs::WriteFileAtomically(png, data, faults); !written) {
        err << png << ": cannot be written: " << written.error().description << "\n";
        return 2;
    }
    // A change to the code alone still gives 1.
    return changes.empty() ? 0 : 1;
}

int RenderManyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    bool diff = false;
    bool tabOrder = false;
    DiffOptions options;
    std::string output;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        // Options can come anywhere among the files; a later -o replaces an earlier one.
        const std::string& arg = args[i];
        if (arg == "--diff")
            diff = true;
        else if (arg == "--tab-order")
            tabOrder = true;
        else if (arg == "-o") {
            if (i + 1 >= args.size())
                return Usage(err, "-o needs a file or folder");
            output = args[++i];
        } else if (arg == "--tolerance" || arg.starts_with("--tolerance=")) {
            std::string value = arg == "--tolerance" ? (i + 1 < args.size() ? args[++i] : "") : arg.substr(12);
            if (!ParseTolerance(value, options.tolerance))
                return Usage(err, "--tolerance takes a number of twips, not '" + value + "'");
        } else if (arg.starts_with("-"))
            return Usage(err, "unknown option " + arg);
        else
            files.push_back(arg);
    }
    if (output.empty())
        return Usage(err, "render needs -o");
    // With --diff, -o names the PNG itself and --tab-order has no effect.
    if (diff) {
        if (files.size() != 2)
            return Usage(err, "render --diff needs two sides: OLD NEW");
        return SaveChangePicture(files[0], files[1], output, options.tolerance, err);
    }
    if (files.empty())
        return Usage(err, "render needs at least one .frm or .vbp file");
    std::error_code error;
    // create_directories reports into error, for instance when output is an existing file; the
    // is_directory check that follows catches that and any other failure.
    stdfs::create_directories(output, error);
    if (!stdfs::is_directory(output, error)) {
        err << output << ": not a folder the pictures can go in\n";
        return 2;
    }
    std::vector<std::string> problems;
    std::vector<std::string> forms = FormFiles(files, problems);
    forms_check::FormReader reader;
    std::map<std::string, int> used;
    int saved = 0;
    for (const std::string& form : forms) {
        std::string stem = stdfs::path(form).stem().string();
        // Two forms of one name from different folders both keep their picture.
        std::string key = stem;
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // "Forms/Main.frm" and "Old/MAIN.frm" share the key "main" and are saved as Main.png and
        // MAIN-2.png.
        int count = ++used[key];
        std::string png = (stdfs::path(output) / (count == 1 ? stem : stem + "-" + std::to_string(count))).string() + ".png";
        if (std::expected<void, forms_check::FileProblem> drawn = reader.Render(form, png, tabOrder); !drawn)
            problems.push_back(drawn.error().Message());
        else
            ++saved;
    }
    // The count of saved pictures is printed even when some forms failed, and those failures then
    // make the exit code 2.
    out << saved << " picture" << (saved == 1 ? "" : "s") << " saved in " << output << "\n";
    for (const std::string& problem : problems)
        err << problem << "\n";
    return problems.empty() ? 0 : 2;
}

} // namespace apps::forms
