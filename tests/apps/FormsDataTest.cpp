// twk-forms dump and diff: the form as data on a fixture of our own, the noise the IDE makes that
// the diff must not show, single edits that it must show as exactly one change, git revisions as
// sides, and the pictures of many forms and of a change.
#include "apps/FormsCheck.h"
#include "apps/forms/CodePage.h"
#include "apps/forms/Commands.h"
#include "apps/forms/Diff.h"
#include "apps/forms/Dump.h"
#include "platform/gfx/ImageFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;
using namespace apps::forms;

// The fixture form that the dump and diff tests edit: a frame holding a label, a text box and an
// option array, plus buttons, a line, a timer and an OCX control.
const stdfs::path kFixture = stdfs::path(TWK_FORMS_DATA_DIR) / "frmOrder.frm";

std::string ReadText(const stdfs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const stdfs::path& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Parses the bytes as a form file and dumps it. The raw bytes are passed as well as the parsed
// file. A parse error is recorded as a test failure carrying the parser's message.
FormDump Dump(const std::string& bytes, const std::string& name = "frmOrder.frm")
{
    ::forms::Result<::forms::FormFile> file = ::forms::FormFile::Parse(bytes, name);
    EXPECT_TRUE(file.has_value()) << (file ? "" : file.error().Message());
    return DumpForm(*file, bytes);
}

// Matches on DisplayName, which includes an array index, such as "optKind(0)".
const DumpControl& Named(const FormDump& dump, const std::string& name)
{
    auto found = std::find_if(dump.controls.begin(), dump.controls.end(),
        [&](const DumpControl& c) { return c.DisplayName() == name; });
    EXPECT_NE(found, dump.controls.end()) << name;
    return *found;
}

// Turns positions in dump.controls, as used by tabSequence, into display names.
std::vector<std::string> Names(const FormDump& dump, const std::vector<int>& positions)
{
    std::vector<std::string> out;
    for (int position : positions)
        out.push_back(dump.controls[static_cast<size_t>(position)].DisplayName());
    return out;
}

// Replaces the first occurrence of a text, failing the test when it is not there.
std::string Edit(std::string text, const std::string& from, const std::string& to)
{
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// What the IDE does to a form it saves on another screen, or what another tool does to it: each
// block's properties in reverse order, names and keywords in other letter case, every control
// one pixel further right and down, and the form's client origin elsewhere.
std::string Noisy(const std::string& bytes)
{
    // getline keeps each line's CR; it is removed and restored further down.
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The first word after the indent, ending at a space, '=' or CR. For example, "      Left =
    // 960" gives "Left".
    auto word = [](const std::string& line) {
        std::string trimmed = line.substr(std::min(line.find_first_not_of(' '), line.size()));
        return trimmed.substr(0, trimmed.find_first_of(" =\r"));
    };
    // An indented line with '=' counts as a property unless it opens a block or is an Attribute or
    // Object line. Begin, End and EndProperty lines therefore break the runs.
    auto isProperty = [&](const std::string& line) {
        std::string w = word(line);
        return line.find('=') != std::string::npos && w != "Begin" && w != "BeginProperty" && w != "Attribute"
            && w != "Object" && line.starts_with(" ");
    };
    // Reverses each maximal run of consecutive property lines in place, so every block's own
    // properties flip order without crossing into child blocks. A line that is not a property just
    // moves the scan on by one.
    for (size_t i = 0; i < lines.size();) {
        size_t j = i;
        while (j < lines.size() && isProperty(lines[j]))
            ++j;
        std::reverse(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.begin() + static_cast<std::ptrdiff_t>(j));
        i = j == i ? i + 1 : j;
    }
    std::regex coordinate(R"(^(\s*)(Left|Top|X1|X2|Y1|Y2)(\s*=\s*)(-?\d+)(.*)$)");
    std::regex client(R"(^(\s*)(ClientLeft|ClientTop)(\s*=\s*)(-?\d+)(.*)$)");
    std::string out;
    for (std::string line : lines) {
        // The patterns see the line without its CR, which "." does not match.
        bool cr = line.ends_with('\r');
        if (cr)
            line.pop_back();
        std::smatch m;
        // Form properties sit at exactly three spaces. Their Left and Top place the form's window
        // and are left alone, while every control coordinate moves by 15 twips, one pixel. For
        // example, cmdOK's Left goes from 3240 to 3255, and ClientLeft and ClientTop move by 45,
        // so 60 becomes 105.
        bool formLevel = line.starts_with("   ") && !line.starts_with("    ");
        if (std::regex_match(line, m, coordinate) && !(formLevel && (m[2] == "Left" || m[2] == "Top")))
            line = m[1].str() + m[2].str() + m[3].str() + std::to_string(std::stoi(m[4]) + 15) + m[5].str();
        else if (std::regex_match(line, m, client))
            line = m[1].str() + m[2].str() + m[3].str() + std::to_string(std::stoi(m[4]) + 45) + m[5].str();
        line = std::regex_replace(line, std::regex(R"(^(\s*)Begin VB\.(\w+) (\w+))"), "$1BEGIN vb.$2 \\U$3");
        line = std::regex_replace(line, std::regex(R"(^(\s*)End$)"), "$1END");
        line = std::regex_replace(line, std::regex(R"(^(\s*)BeginProperty Font)"), "$1BeginProperty FONT");
        // Only these five property names are marked for upper case; other property names keep
        // their letters.
        line = std::regex_replace(line, std::regex(R"(^(\s*)(BackColor|BorderColor|Caption|Height|Width)\b)"), "$1\\U$2");
        line = std::regex_replace(line, std::regex("&H80000005&"), "&h80000005&");
        line = std::regex_replace(line, std::regex("'True"), "'TRUE");
        out += line + (cr ? "\r\n" : "\n");
    }
    // The loop always appends a line end, so one is dropped again when the input had none at the
    // end.
    if (!bytes.ends_with("\n"))
        out.pop_back();
    // std::regex has no \U: names go to upper case by hand.
    for (size_t at; (at = out.find("\\U")) != std::string::npos;) {
        size_t end = out.find_first_of(" \r\n=", at + 2);
        std::string name = out.substr(at + 2, end - at - 2);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
        out.replace(at, end - at, name);
    }
    return out;
}

// Puts each change's kind and control into one string, so a single comparison checks the count,
// order and content of a diff. An empty diff gives "".
std::string Kinds(const std::vector<Change>& changes)
{
    std::string out;
    for (const Change& change : changes)
        out += std::string(KindName(change.kind)) + " " + change.control + "; ";
    return out;
}

// Checks the dump of the fixture: the header and object line, positions in several units,
// captions, which controls are windowed, the tab sequence, access keys and raw properties.
TEST(FormsDump, ReadsTheFormAsData)
{
    FormDump dump = Dump(ReadText(kFixture));
    ASSERT_FALSE(dump.controls.empty());
    EXPECT_EQ(dump.controls[0].name, "frmOrder");
    EXPECT_EQ(dump.version, "5.00");
    ASSERT_EQ(dump.objects.size(), 1u);
    EXPECT_EQ(dump.objects[0].library, "COMCTL32.OCX");
    EXPECT_EQ(dump.objects[0].guid, "{6B7E6392-850A-101B-AFC0-4210102A8DA7}");
    EXPECT_EQ(dump.objects[0].version, "1.3");

    // Inside the frame, places add up to the form's; pixels are twips over 15.
    const DumpControl& name = Named(dump, "txtName");
    // parent is a position in dump.controls.
    EXPECT_EQ(dump.controls[static_cast<size_t>(name.parent)].name, "fraCustomer");
    EXPECT_EQ(name.twips.left, 960);
    // txtName sits at 960 inside the frame and at 1080 on the form, so the frame's own Left adds
    // 120. In pixels, 1080, 480 and the width 1815 divide by 15 into 72, 32 and 121.
    EXPECT_EQ(name.formTwips.left, 1080);
    EXPECT_EQ(name.formTwips.top, 480);
    EXPECT_EQ(name.formPixels.left, 72);
    EXPECT_EQ(name.formPixels.top, 32);
    EXPECT_EQ(name.formPixels.width, 121);
    const DumpControl& line = Named(dump, "linSplit");
    // A line control also gets a rectangle, taken from its end points.
    EXPECT_TRUE(line.hasRect);
    EXPECT_EQ(line.twips.width, 5760);

    const DumpControl& label = Named(dump, "lblName");
    // The caption is given in UTF-8, with the code page it was decoded from alongside.
    EXPECT_EQ(label.caption, "Caf\xC3\xA9 &name:");
    EXPECT_EQ(label.captionCodePage, "1252");
    // Labels, lines and timers are not windowed, while barDone, a control from the object library,
    // is.
    EXPECT_FALSE(label.windowed);
    EXPECT_FALSE(line.windowed);
    EXPECT_FALSE(Named(dump, "tmrSave").windowed);
    EXPECT_TRUE(Named(dump, "barDone").windowed);

    // tabSequence holds positions in dump.controls. It includes the frame and the label but not
    // the timer or the line.
    EXPECT_EQ(Names(dump, dump.tabSequence),
        (std::vector<std::string> {"fraCustomer", "lblName", "txtName", "optKind(0)", "optKind(1)", "cmdOK",
            "cmdCancel", "barDone"}));
    // Maps each access key to "owner -> target". The frame and the label hand their keys to
    // txtName, and the options and cmdOK keep theirs. A negative target shows nothing after the
    // arrow.
    std::map<std::string, std::string> keys;
    for (const AccessKey& key : dump.accessKeys)
        keys[key.key] = dump.controls[static_cast<size_t>(key.control)].DisplayName() + " -> "
            + (key.target < 0 ? "" : dump.controls[static_cast<size_t>(key.target)].DisplayName());
    EXPECT_EQ(keys,
        (std::map<std::string, std::string> {{"C", "fraCustomer -> txtName"}, {"N", "lblName -> txtName"},
            {"D", "optKind(0) -> optKind(0)"}, {"P", "optKind(1) -> optKind(1)"}, {"O", "cmdOK -> cmdOK"}}))
        << "menus keep their keys to the menu bar";

    // barDone's properties stay as raw name=value pairs, in the order the dump keeps them.
    std::vector<std::string> raw;
    for (const RawProperty& p : Named(dump, "barDone").properties)
        raw.push_back(p.name + "=" + p.value);
    EXPECT_EQ(raw, (std::vector<std::string> {"_ExtentX=10186", "_ExtentY=450", "_Version=327682", "Appearance=1"}));
    // Properties in a font block are flattened to "Font.Name" and similar names, and their values
    // keep the file's quotes.
    const std::vector<RawProperty>& form = dump.controls[0].properties;
    EXPECT_TRUE(std::any_of(form.begin(), form.end(),
        [](const RawProperty& p) { return p.name == "Font.Name" && p.value == "\"MS Sans Serif\""; }));
}

// Builds a minimal form for each case, giving the form a Font block with the case's charset when
// there is one. It then checks which code page the label's caption was read in and what UTF-8 text
// that gave. In the last case the incomplete final character is replaced rather than dropped.
TEST(FormsDump, CaptionsInTheCodePageOfTheirFont)
{
    struct Case {
        const char* what;
        std::string charset; // "" for no font block
        std::string caption; // as the file has it
        const char* codePage;
        const char* utf8;
    };
    const Case cases[] = {
        {"Cyrillic", "204", "\xCF\xF0\xE8", "1251", "\xD0\x9F\xD1\x80\xD0\xB8"},
        {"Shift-JIS", "128", "\x93\xFA\x96\x7B", "932", "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"Big5", "136", "\xA4\xA4", "950", "\xE4\xB8\xAD"},
        {"no font: western", "", "\xE9", "1252", "\xC3\xA9"},
        {"a cut-off double byte", "128", "A\x93", "932", "A\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        // With no charset there is no Font block at all, and the caption is read in the default
        // code page 1252.
        std::string font = c.charset.empty() ? ""
                                             : "   BeginProperty Font \r\n      Name = \"X\"\r\n      Charset = "
                + c.charset + "\r\n   EndProperty\r\n";
        std::string text = "VERSION 5.00\r\nBegin VB.Form F \r\n" + font + "   Begin VB.Label L \r\n      Caption = \""
            + c.caption + "\"\r\n   End\r\nEnd\r\n";
        FormDump dump = Dump(text, "F.frm");
        ASSERT_EQ(dump.controls.size(), 2u) << c.what;
        EXPECT_EQ(dump.controls[1].captionCodePage, c.codePage) << c.what;
        EXPECT_EQ(dump.controls[1].caption, c.utf8) << c.what;
    }
    // A file re-saved as UTF-8 by another tool is read as UTF-8 whatever its fonts say.
    FormDump utf8 = Dump("VERSION 5.00\nBegin VB.Form F\n   Begin VB.Label L\n      Caption = \"\xD0\x9F\"\n   End\nEnd\n");
    EXPECT_EQ(utf8.controls[1].captionCodePage, "utf-8");
    EXPECT_EQ(utf8.controls[1].caption, "\xD0\x9F");
}

// Compares the dump's tab sequence with the tab-order check's view of every form available. That
// view is the controls with a current TabIndex of 0 or more, sorted by that index. stable_sort
// keeps file order among equal indices.
TEST(FormsDump, TabSequenceIsTheOneTheTabOrderCheckReads)
{
    std::vector<stdfs::path> forms {kFixture};
    for (const auto& entry : stdfs::recursive_directory_iterator(TWK_TAB_FIXTURES_DIR))
        if (entry.path().extension() == ".frm")
            forms.push_back(entry.path());
    for (const auto& entry : stdfs::directory_iterator(stdfs::path(TWK_EXAMPLES_DIR) / "Sample"))
        if (entry.path().extension() == ".frm")
            forms.push_back(entry.path());
    // With TWK_PUBLIC_CORPUS set, every form of the public projects as well.
    if (const char* corpus = std::getenv("TWK_PUBLIC_CORPUS")) {
        for (const auto& entry : stdfs::recursive_directory_iterator(corpus)) {
            std::string extension = entry.path().extension().string();
            // Extensions are lowered because a corpus may hold ".FRM" files.
            std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
            if (extension == ".frm")
                forms.push_back(entry.path());
        }
    }
    apps::forms_check::FormReader reader;
    for (const stdfs::path& path : forms) {
        std::expected<apps::forms_check::FormCheck, apps::forms_check::FileProblem> check = reader.ReadForm(path.string());
        // Only with a corpus is an unreadable form skipped with a note. Without one, any read
        // failure fails the test.
        if (!check && std::getenv("TWK_PUBLIC_CORPUS")) {
            // A form the check cannot read has no tab sequence to compare.
            std::cout << "not read by the tab-order check: " << check.error().Message() << "\n";
            continue;
        }
        ASSERT_TRUE(check.has_value()) << path;
        std::vector<const apps::forms_check::ControlCheck*> taking;
        for (const apps::forms_check::ControlCheck& c : check->controls)
            if (c.current >= 0)
                taking.push_back(&c);
        std::stable_sort(taking.begin(), taking.end(), [](auto* a, auto* b) { return a->current < b->current; });
        FormDump dump = Dump(ReadText(path), path.string());
        // The dump gives names in UTF-8; the check keeps them in the file's code page.
        std::vector<std::string> expected;
        for (const auto* c : taking)
            expected.push_back(DecodeToUtf8(c->DisplayName(), dump.codePage));
        EXPECT_EQ(Names(dump, dump.tabSequence), expected) << path;
    }
}

// The noisy text must really differ, showing reversed properties, upper-case names and shifted
// coordinates. DiffForms with default options must still find no change.
TEST(FormsDiff, TheIdesNoiseIsNoChange)
{
    std::string base = ReadText(kFixture);
    std::string noisy = Noisy(base);
    ASSERT_NE(noisy, base);
    ASSERT_NE(noisy.find("BEGIN vb.CommandButton CMDOK"), std::string::npos) << noisy;
    ASSERT_NE(noisy.find("Left            =   3255"), std::string::npos) << "cmdOK one pixel right";
    ASSERT_NE(noisy.find("ClientLeft      =   105"), std::string::npos);
    std::vector<Change> none = DiffForms(Dump(base), Dump(noisy), {});
    EXPECT_TRUE(none.empty()) << DiffText(none);

    // On the noise, one button moved and one caption changed are exactly those two.
    std::string edited = Edit(Edit(noisy, "Left            =   3255", "Left            =   3600"),
        "\"Cancel\"", "\"Close\"");
    std::vector<Change> two = DiffForms(Dump(base), Dump(edited), {});
    // Names are shown as the new version writes them.
    EXPECT_EQ(Kinds(two), "re-captioned FRMORDER.CMDCANCEL; moved FRMORDER.CMDOK; ")
        << DiffText(two);
}

// Each case makes one edit to the fixture and lists the changes the diff must report. The default
// tolerance is 15 twips.
TEST(FormsDiff, EachEditIsOneChange)
{
    std::string base = ReadText(kFixture);
    struct Case {
        const char* what;
        std::string edited;
        std::string kinds;
        int tolerance = 15;
    };
    // A new button with TabIndex 8, inserted before the line control. It is reported as added, and
    // also as a tab-sequence change because it takes a turn.
    const std::string button = "   Begin VB.CommandButton cmdHelp \r\n      Caption         =   \"Help\"\r\n"
                               "      Left            =   120\r\n      TabIndex        =   8\r\n      Top             =   2640\r\n"
                               "   End\r\n";
    // The placeholder X is needed because Edit replaces only the first match. Changing 5 to 6
    // first and then 6 to 5 would turn the first edit back.
    std::string swapped = Edit(Edit(Edit(base, "TabIndex        =   5", "TabIndex        =   X"),
                                   "TabIndex        =   6", "TabIndex        =   5"),
        "TabIndex        =   X", "TabIndex        =   6");
    // Removes txtName from the frame and re-creates it at form level at 1080/480, which is the
    // same place on the form, with its properties in another order. Only the change of parent
    // should be reported.
    std::string outOfFrame = Edit(Edit(base,
                                      "      Begin VB.TextBox txtName \r\n         BackColor       =   &H80000005&\r\n"
                                      "         Height          =   285\r\n         Left            =   960\r\n"
                                      "         TabIndex        =   2\r\n         Top             =   360\r\n"
                                      "         Width           =   1815\r\n      End\r\n",
                                      ""),
        "   Begin VB.Line linSplit", "   Begin VB.TextBox txtName \r\n      Left = 1080\r\n      Top = 480\r\n"
                                     "      Width = 1815\r\n      Height = 285\r\n      TabIndex = 2\r\n"
                                     "      BackColor = &H80000005&\r\n   End\r\n   Begin VB.Line linSplit");
    // Traced tolerances: a width of 1815 to 1900 is 85 twips over 15, so it is reported. A Left of
    // 4560 to 4600 is 40 twips, under 45, so it is not. A ClientWidth of 6000 to 6015 is one pixel
    // and also gives nothing.
    const Case cases[] = {
        {"a button added", Edit(base, "   Begin VB.Line linSplit", button + "   Begin VB.Line linSplit"),
            "added frmOrder.cmdHelp; tab-sequence frmOrder; "},
        {"a timer removed", Edit(base, "   Begin VB.Timer tmrSave \r\n      Interval        =   1000\r\n"
                                       "      Left            =   5400\r\n      Top             =   120\r\n   End\r\n", ""),
            "removed frmOrder.tmrSave; "},
        {"resized beyond the tolerance", Edit(base, "Width           =   1815", "Width           =   1900"),
            "resized frmOrder.txtName; "},
        {"moved within a wider tolerance", Edit(base, "Left            =   4560", "Left            =   4600"),
            "", 45},
        {"a line's end moved", Edit(base, "X2              =   5880", "X2              =   4000"),
            "resized frmOrder.linSplit; "},
        {"out of the frame, same place on the form", outOfFrame, "re-parented frmOrder.txtName; "},
        {"a colour", Edit(base, "&H80000005&", "&H8000000F&"), "property frmOrder.txtName; "},
        {"two buttons swap their turn", swapped, "tab-sequence frmOrder; "},
        {"the label hands its key elsewhere", Edit(base, "TabIndex        =   1\r\n         Top", "TabIndex        =   6\r\n         Top"),
            "access-key frmOrder; tab-sequence frmOrder; "},
        {"an attribute", Edit(base, "VB_Exposed = False", "VB_Exposed = True"), "property frmOrder; "},
        {"the code", Edit(base, "Unload Me", "Me.Hide"), "code frmOrder; "},
        {"the form's client width by a pixel", Edit(base, "ClientWidth     =   6000", "ClientWidth     =   6015"), ""},
    };
    for (const Case& c : cases) {
        DiffOptions options;
        options.tolerance = c.tolerance;
        std::vector<Change> changes = DiffForms(Dump(base), Dump(c.edited), options);
        EXPECT_EQ(Kinds(changes), c.kinds) << c.what << "\n" << DiffText(changes);
    }

    // The swap is reported as a single tab-sequence change. The text shows the turn cmdOK moved
    // from and to.
    std::vector<Change> turn = DiffForms(Dump(base), Dump(swapped), {});
    ASSERT_EQ(turn.size(), 1u);
    EXPECT_EQ(DiffText(turn), "frmOrder: tab sequence: cmdOK 5->6\n");
}

// ---- The command line ----

class FormsDataCommand : public ::testing::Test {
protected:
    // Each test works in its own scratch folder and changes the current directory to it, so
    // relative names and the git repository stay inside. TearDown restores the old directory
    // before deleting the folder.
    void SetUp() override
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        m_base = stdfs::temp_directory_path() / ("twk-forms-data-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        stdfs::remove_all(m_base);
        stdfs::create_directories(m_base);
        m_previous = stdfs::current_path();
        stdfs::current_path(m_base);
    }
    void TearDown() override
    {
        stdfs::current_path(m_previous);
        stdfs::remove_all(m_base);
    }
    // DiffCommand returns 0 when the forms are the same, 1 when there are changes, and 2 for
    // errors. The streams are emptied first so each call's output stands alone.
    int Diff(std::vector<std::string> args)
    {
        m_out.str({});
        m_err.str({});
        return DiffCommand(args, m_out, m_err);
    }
    // Runs git through the shell with a name and email given per command, and discards its output.
    // The ASSERT returns only from this helper, not from the test.
    void Git(const std::string& args)
    {
        ASSERT_EQ(std::system(("git -c user.name=t -c user.email=t@t " + args + " >/dev/null 2>&1").c_str()), 0) << args;
    }

    stdfs::path m_base;
    stdfs::path m_previous;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

// Exit codes on files: the noise gives 0, the caption edit gives 1 and a one-line report, and a
// missing file or a form cut off after its header gives 2 with the file named first.
TEST_F(FormsDataCommand, DiffExitCodesAndGitRevisions)
{
    std::string base = ReadText(kFixture);
    WriteText("a.frm", base);
    WriteText("b.frm", Noisy(base));
    WriteText("c.frm", Edit(base, "\"Cancel\"", "\"Close\""));
    EXPECT_EQ(Diff({"a.frm", "b.frm"}), 0) << m_out.str() << m_err.str();
    EXPECT_EQ(Diff({"a.frm", "c.frm"}), 1);
    EXPECT_EQ(m_out.str(), "frmOrder.cmdCancel: caption \"Cancel\" -> \"Close\"\n");
    EXPECT_EQ(Diff({"--format=json", "a.frm", "c.frm"}), 1);
    EXPECT_NE(m_out.str().find("\"kind\": \"re-captioned\""), std::string::npos) << m_out.str();
    EXPECT_EQ(Diff({"a.frm", "missing.frm"}), 2);
    EXPECT_EQ(m_err.str(), "missing.frm: no such file\n");
    WriteText("broken.frm", "VERSION 5.00\r\nBegin VB.Form F\r\n");
    EXPECT_EQ(Diff({"a.frm", "broken.frm"}), 2);
    EXPECT_TRUE(m_err.str().starts_with("broken.frm:")) << m_err.str();

    // Revisions: a form committed twice, and names that a shell would take for commands.
    Git("init -q .");
    stdfs::create_directories("Forms");
    WriteText("Forms/o.frm", base);
    Git("add Forms/o.frm");
    Git("commit -q -m one");
    WriteText("Forms/o.frm", Edit(base, "\"Cancel\"", "\"Close\""));
    Git("commit -q -a -m two");
    EXPECT_EQ(Diff({"HEAD~1:Forms/o.frm", "HEAD:Forms/o.frm"}), 1) << m_err.str();
    EXPECT_EQ(m_out.str(), "frmOrder.cmdCancel: caption \"Cancel\" -> \"Close\"\n");
    EXPECT_EQ(Diff({"HEAD~1:Forms/o.frm", "Forms/o.frm"}), 1) << "a revision against the work tree";
    // Names with shell syntax, or starting with "--" or "-- ", must give exit code 2. No file
    // named pwned or x may appear, which shows they were neither run by a shell nor handed to git
    // as options.
    EXPECT_EQ(Diff({"HEAD:Forms/o.frm", "HEAD:Forms/o.frm;touch pwned"}), 2);
    EXPECT_EQ(Diff({"HEAD:Forms/o.frm", "HEAD:$(touch pwned)"}), 2);
    EXPECT_EQ(Diff({"HEAD:Forms/o.frm", "--output=pwned:x"}), 2) << "taken for an option";
    EXPECT_EQ(Diff({"HEAD:Forms/o.frm", "-- ", "x"}), 2);
    EXPECT_FALSE(stdfs::exists("pwned"));
    EXPECT_FALSE(stdfs::exists("x"));

    // As git's diff driver: seven arguments, a change is not a failure.
    EXPECT_EQ(Diff({"--git", "Forms/o.frm", "a.frm", "0", "100644", "c.frm", "0", "100644"}), 0);
    EXPECT_EQ(m_out.str(), "twk-forms diff a/Forms/o.frm b/Forms/o.frm\nfrmOrder.cmdCancel: caption \"Cancel\" -> \"Close\"\n");
    // An old side of /dev/null means the form is new, so the whole form is reported as added.
    EXPECT_EQ(Diff({"--git", "Forms/n.frm", "/dev/null", ".", ".", "c.frm", "0", "100644"}), 0);
    EXPECT_NE(m_out.str().find("frmOrder: added"), std::string::npos) << m_out.str();
}

// two.frm moves cmdOK from 3240 to 1800 and adds a check box. The project lists both forms plus
// one that is missing.
TEST_F(FormsDataCommand, PicturesOfManyFormsAndOfAChange)
{
    std::string base = ReadText(kFixture);
    stdfs::create_directories("p");
    WriteText("p/one.frm", base);
    WriteText("p/two.frm", Edit(Edit(base, "Left            =   3240\r\n      TabIndex        =   5",
                                         "Left            =   1800\r\n      TabIndex        =   5"),
                               "   Begin VB.Line linSplit", "   Begin VB.CheckBox chkGift \r\n      Caption = \"Gift\"\r\n"
                                                            "      Left = 3240\r\n      Top = 1600\r\n      Width = 1500\r\n"
                                                            "      Height = 255\r\n      TabIndex = 8\r\n   End\r\n   Begin VB.Line linSplit"));
    WriteText("p/P.vbp", "Type=Exe\r\nForm=one.frm\r\nForm=two.frm\r\nForm=gone.frm\r\n");
    std::ostringstream out, err;
    // IsRenderOfMany picks the many-picture path for a project. A single form with -o stays with
    // the plain render.
    EXPECT_TRUE(IsRenderOfMany({"p/P.vbp", "-o", "pics"}));
    EXPECT_FALSE(IsRenderOfMany({"p/one.frm", "-o", "one.png"}));
    // The missing form makes the exit code 2, but the two forms that can be read are still saved,
    // and the count is printed.
    EXPECT_EQ(RenderManyCommand({"p/P.vbp", "-o", "pics"}, out, err), 2) << "a listed form is missing";
    EXPECT_EQ(out.str(), "2 pictures saved in pics\n");
    EXPECT_NE(err.str().find("gone.frm it lists is not there"), std::string::npos) << err.str();
    for (const char* name : {"pics/one.png", "pics/two.png"}) {
        std::string png = ReadText(name);
        std::expected<gfx::Bitmap, std::string> picture = gfx::DecodePng(std::vector<uint8_t>(png.begin(), png.end()));
        ASSERT_TRUE(picture.has_value()) << name;
        EXPECT_GT(picture->Width(), 400) << name;
    }

    out.str({});
    err.str({});
    // A diff picture returns 1 when the forms differ. It places both versions side by side, so it
    // is more than twice as wide as one form's picture.
    EXPECT_EQ(RenderManyCommand({"--diff", "p/one.frm", "p/two.frm", "-o", "change.png"}, out, err), 1) << err.str();
    std::string png = ReadText("change.png");
    std::expected<gfx::Bitmap, std::string> picture = gfx::DecodePng(std::vector<uint8_t>(png.begin(), png.end()));
    ASSERT_TRUE(picture.has_value());
    std::string one = ReadText("pics/one.png");
    std::expected<gfx::Bitmap, std::string> single = gfx::DecodePng(std::vector<uint8_t>(one.begin(), one.end()));
    ASSERT_TRUE(single.has_value());
    EXPECT_GT(picture->Width(), 2 * single->Width()) << "both versions side by side";
    auto count = [&](gfx::Color color) {
        int n = 0;
        for (int y = 0; y < picture->Height(); ++y)
            for (int x = 0; x < picture->Width(); ++x)
                n += picture->GetPixel(x, y) == color;
        return n;
    };
    // The added control is outlined in green, and the moved one in orange at both its old and its
    // new place.
    EXPECT_GT(count(gfx::RGB(0, 160, 0)), 100) << "the added check box outlined in green";
    EXPECT_GT(count(gfx::RGB(255, 140, 0)), 200) << "the moved button outlined where it was and where it is";
    // A diff render that fails on a missing side writes no picture.
    EXPECT_EQ(RenderManyCommand({"--diff", "p/one.frm", "nothere.frm", "-o", "x.png"}, out, err), 2);
    EXPECT_FALSE(stdfs::exists("x.png"));
}

} // namespace
