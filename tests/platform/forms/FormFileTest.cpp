// The form-file reader and writer: real files of the era read, typed and written back unchanged;
// edits touch only their own lines; damaged files are reported with their line.
#include "platform/forms/FormFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using forms::Block;
using forms::FormFile;

// Turns "\n" into "\r\n", as the IDE writes its files.
std::string Crlf(std::string_view text)
{
    // Each '\n' gets a '\r' in front of it, so "a\nb" becomes "a\r\nb"; text that already holds
    // "\r\n" would gain a second '\r', so callers pass LF-only text.
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Splits text into lines that keep their own line ends, so two texts that differ only in a line
// end or a missing final line end still compare as different.
std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Using <= lets the loop run once more after a final '\n' and add the empty remainder: "a\n"
    // gives {"a\n", ""}, while "a" gives {"a"}.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        // The length nl + 1 - start takes in the '\n' and any '\r' before it, so "x\r\n" and "x\n"
        // count as different lines.
        lines.emplace_back(text.substr(start, nl + 1 - start));
        start = nl + 1;
    }
    return lines;
}

// How many lines differ between two texts of the same line count; -1 when the counts differ.
int ChangedLines(std::string_view a, std::string_view b)
{
    std::vector<std::string> la = Lines(a);
    std::vector<std::string> lb = Lines(b);
    // Texts with different line counts are not compared line by line, so an added or lost line
    // shows as -1 rather than as some count of changed lines.
    if (la.size() != lb.size())
        return -1;
    int changed = 0;
    for (size_t i = 0; i < la.size(); ++i)
        changed += la[i] != lb[i];
    return changed;
}

// One sample file for the round-trip test: a label for the trace, the exact text, and the typed
// checks to run on its parsed form.
struct Fact {
    const char* name;
    std::string text;
    std::function<void(FormFile&)> check;
};

TEST(FormFile, RealFilesReadTypedAndWrittenBackByteForByte)
{
    // Each sample mixes features that a writer could easily lose, such as the blank after a form's
    // name, aligned '=' columns, comments after values and odd casing; all of them must come back
    // unchanged.
    const std::vector<Fact> facts = {
        {"4.00 form, trailing blank after the name, three attributes, code",
            Crlf("VERSION 4.00\nBegin VB.Form Form1 \n   Caption         =   \"Form1\"\n   ClientWidth     =   4680\nEnd\n"
                 "Attribute VB_Name = \"Form1\"\nAttribute VB_Creatable = False\nAttribute VB_Exposed = False\n"
                 "Option Explicit\n\nPrivate Sub Form_Load()\nEnd Sub\n"),
            [](FormFile& f) {
                EXPECT_EQ(f.Version(), "4.00");
                EXPECT_EQ(f.Root()->ClassName(), "VB.Form");
                EXPECT_EQ(f.Root()->Name(), "Form1");
                EXPECT_EQ(f.Attributes().size(), 3u);
                // Attribute and property names are looked up without regard to case, so "vb_name"
                // finds VB_Name and "caption" finds Caption.
                EXPECT_EQ(f.AttributeValue("vb_name"), "Form1");
                // The code is everything after the last attribute line, with its CRLF line ends
                // kept as they are.
                EXPECT_EQ(f.Code(), Crlf("Option Explicit\n\nPrivate Sub Form_Load()\nEnd Sub\n"));
                EXPECT_EQ(f.Root()->FindProperty("caption")->String(), "Form1");
            }},
        {"5.00 form with Object lines and an MDI form block",
            "VERSION 5.00\nObject = \"{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0\"; \"MSCOMCTL.OCX\"\n"
            "Object={F9043C88-F6F2-101A-A3C9-08002B2F49FB}#1.2#0; \"comdlg32.ocx\"\n"
            "Begin VB.MDIForm MDIForm1 \n   Caption = \"M\"\nEnd\nAttribute VB_Name = \"MDIForm1\"\n",
            [](FormFile& f) {
                // Both ways of writing an Object line are counted, with spaces around '=' and a
                // quoted GUID, or with neither.
                ASSERT_EQ(f.ObjectReferences().size(), 2u);
                // The reference keeps the text after '=' as written, including the quotes around
                // the file name.
                EXPECT_EQ(f.ObjectReferences()[1], "{F9043C88-F6F2-101A-A3C9-08002B2F49FB}#1.2#0; \"comdlg32.ocx\"");
                EXPECT_EQ(f.Root()->ClassName(), "VB.MDIForm");
                EXPECT_EQ(f.Code(), "");
            }},
        {"value forms: comments, truth values, colours, decimals, quotes, binary references",
            Crlf("VERSION 5.00\nBegin VB.Form F \n"
                 "   BackColor       =   &H8000000F&\n   ScaleMode       =   3  'Pixel\n"
                 "   Enabled         =   0   'False\n   Visible         =   -1  'True\n"
                 "   Caption         =   \"Say \"\"hi\"\" 'now'\"\n   Picture         =   \"Form1.frx\":0442\n"
                 "   Tip             =   $\"Form1.frx\":13E92\n   Short           =   &HFFFF\n"
                 "   BeginProperty Font \n      Size            =   8.25\n   EndProperty\nEnd\n"),
            [](FormFile& f) {
                Block& root = *f.Root();
                // A value ending in '&' is a 32-bit Long, so &H8000000F reads as the negative
                // number 2147483663 - 2^32 = -2147483633.
                EXPECT_EQ(root.FindProperty("BackColor")->Number(), static_cast<double>(static_cast<int32_t>(0x8000000F)));
                EXPECT_EQ(root.FindProperty("ScaleMode")->Number(), 3);
                // The comment after the value is kept together with its leading blanks, which lets
                // the line be written back exactly.
                EXPECT_EQ(root.FindProperty("ScaleMode")->Comment(), "  'Pixel");
                EXPECT_TRUE(root.FindProperty("Enabled")->IsTruthValue());
                EXPECT_EQ(root.FindProperty("Visible")->Number(), -1);
                // A doubled quote inside a string stands for one quote, and an apostrophe inside
                // quotes does not start a comment.
                EXPECT_EQ(root.FindProperty("Caption")->String(), "Say \"hi\" 'now'");
                EXPECT_TRUE(root.FindProperty("Picture")->IsBinaryReference());
                // A reference into the binary file keeps its raw text, both the quoted file name
                // and the offset.
                EXPECT_EQ(root.FindProperty("Picture")->ValueText(), "\"Form1.frx\":0442");
                EXPECT_TRUE(root.FindProperty("Tip")->IsBinaryReference());
                // Without a trailing '&', a hex value is 16 bits wide, so &HFFFF sign-extends to
                // -1.
                EXPECT_EQ(root.FindProperty("Short")->Number(), -1);
                EXPECT_EQ(root.FindGroup("FONT")->FindProperty("size")->Number(), 8.25);
            }},
        {"third-party classes with odd property names, groups in any case with GUIDs, nested groups",
            "VERSION 5.00\nBegin VB.Form F \n   Begin TabDlg.SSTab SSTab1 \n      _ExtentX        =   9975\n"
            "      Tab(0).Control(3)=   \"Label1\"\n      TX              =   \"x\"\n"
            "      BEGINPROPERTY FONT {0BE35203-8F91-11CE-9DE3-00AA004BB851} \n         Name = \"Arial\"\n      ENDPROPERTY\n"
            "      BeginProperty Panels {8E3867A5-8586-11D1-B16A-00C0F0283628} \n"
            "         BeginProperty Panel1 {8E3867AB-8586-11D1-B16A-00C0F0283628} \n         EndProperty\n"
            "      EndProperty\n   End\nEnd\n",
            [](FormFile& f) {
                // at(0) stops the check with an exception if the control block was not read as a
                // child.
                Block* tab = f.Root()->Children().at(0);
                EXPECT_EQ(tab->ClassName(), "TabDlg.SSTab");
                EXPECT_EQ(tab->FindProperty("_ExtentX")->Number(), 9975);
                EXPECT_EQ(tab->FindProperty("Tab(0).Control(3)")->String(), "Label1");
                // A group's GUID is kept even when BEGINPROPERTY is written in capitals.
                EXPECT_EQ(tab->FindGroup("Font")->Guid(), "{0BE35203-8F91-11CE-9DE3-00AA004BB851}");
                EXPECT_EQ(tab->FindGroup("Panels")->Groups().size(), 1u);
            }},
        {"blocks four deep, lines, menus with separators, sparse control arrays out of order, far-off positions",
            "VERSION 4.00\nBegin VB.Form F \n   Begin VB.PictureBox P \n      Begin VB.Frame A \n"
            "         Begin VB.Frame B \n            Begin VB.CommandButton C \n               Index = 7\n"
            "               Left = -75000\n            End\n            Begin VB.CommandButton C \n               Index = 2\n"
            "            End\n         End\n      End\n   End\n   Begin VB.Line L \n      X1 = 10\n      Y2 = 20\n   End\n"
            "   Begin VB.Menu mnuFile \n      Caption = \"&File\"\n      Begin VB.Menu mnuSep \n         Caption = \"-\"\n"
            "      End\n      Begin VB.Menu mnuHidden \n         Visible = 0 'False\n      End\n   End\nEnd\n",
            [](FormFile& f) {
                // This is frame B: the root form is depth 0, P is 1, A is 2 and B is 3.
                Block* b = f.Root()->Children()[0]->Children()[0]->Children()[0];
                EXPECT_EQ(b->Depth(), 3);
                ASSERT_EQ(b->Children().size(), 2u);
                // Children stay in file order and are not sorted by Index, so 7 comes before 2.
                EXPECT_EQ(b->Children()[0]->Index(), 7);
                EXPECT_EQ(b->Children()[1]->Index(), 2);
                EXPECT_EQ(b->Children()[0]->FindProperty("Left")->Number(), -75000);
                // The line control sets only X1 and Y2, so it has no Left property and the lookup
                // returns null.
                EXPECT_EQ(f.Root()->Children()[1]->FindProperty("Left"), nullptr);
                EXPECT_EQ(f.Root()->Children()[2]->Children()[0]->FindProperty("Caption")->String(), "-");
                // A control without an Index property reports -1.
                EXPECT_EQ(f.Root()->Children()[0]->Index(), -1);
            }},
        {"LF-only line ends, code page and UTF-8 bytes, a byte-order mark, no final line end",
            "\xEF\xBB\xBFVERSION 5.00\nBegin VB.Form Fr\xC3\xBC\x63k \n   Caption = \"Gr\xFC\xDF\x65\"\nEnd\n"
            "Attribute VB_Name = \"Fr\xC3\xBC\x63k\"\nPrivate Sub X()\n' \xE4\xF6\xFC\nEnd Sub",
            [](FormFile& f) {
                // The line end is taken from the file, here LF only, and is used when the file is
                // written back.
                EXPECT_EQ(f.LineEnd(), "\n");
                // Bytes are kept as they are in the file and are not decoded: the UTF-8 name and
                // the code-page caption both come back as the same bytes.
                EXPECT_EQ(f.Root()->Name(), "Fr\xC3\xBC\x63k");
                EXPECT_EQ(f.Root()->FindProperty("Caption")->String(), "Gr\xFC\xDF\x65");
            }},
        {"a class file's bare BEGIN block",
            Crlf("VERSION 1.0 CLASS\nBEGIN\n  MultiUse = -1  'True\nEND\nAttribute VB_Name = \"Class1\"\n"
                 "Attribute VB_Creatable = True\nPublic Value As Long\n"),
            [](FormFile& f) {
                // Version keeps everything after VERSION, including the word CLASS.
                EXPECT_EQ(f.Version(), "1.0 CLASS");
                EXPECT_EQ(f.Root()->FindProperty("MultiUse")->Number(), -1);
                EXPECT_EQ(f.AttributeValue("VB_Name"), "Class1");
                EXPECT_EQ(f.Code(), Crlf("Public Value As Long\n"));
            }},
    };
    for (const Fact& fact : facts) {
        SCOPED_TRACE(fact.name);
        forms::Result<FormFile> file = FormFile::Parse(fact.text, "Form1.frm");
        ASSERT_TRUE(file.has_value()) << file.error().Message();
        fact.check(*file);
        // Each sample must be written back byte for byte, even after its checks have run.
        EXPECT_EQ(file->Write(), fact.text);
    }
}

TEST(FormFile, ModuleKeepsAttributesAndCode)
{
    std::string text = Crlf("Attribute VB_Name = \"modMain\"\nOption Explicit\nSub Main()\nEnd Sub\n");
    // A module has no VERSION line and no Begin block, only attributes followed by code.
    forms::Result<FormFile> file = FormFile::ParseModule(text, "Main.bas");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Root(), nullptr);
    EXPECT_EQ(file->AttributeValue("VB_Name"), "modMain");
    EXPECT_EQ(file->Write(), text);
}

TEST(FormFile, LinesAddedAfterALastLineWithoutItsEndStartALineOfTheirOwn)
{
    forms::Result<FormFile> module = FormFile::ParseModule("Attribute VB_Name = \"modMain\"", "Main.bas");
    ASSERT_TRUE(module);
    // The text ends without a line end, so the writer has to add one before the new code, or the
    // code would run on into the attribute line.
    module->SetCode("Sub Main()\r\nEnd Sub\r\n");
    EXPECT_EQ(module->Write(), "Attribute VB_Name = \"modMain\"\r\nSub Main()\r\nEnd Sub\r\n");

    forms::Result<FormFile> form = FormFile::Parse("VERSION 5.00\nBegin VB.Form F \nEnd", "F.frm");
    ASSERT_TRUE(form);
    // The value is given with its quotes, because it is written out exactly as passed.
    form->SetAttribute("VB_Name", "\"F\"");
    EXPECT_EQ(form->Write(), "VERSION 5.00\nBegin VB.Form F \nEnd\nAttribute VB_Name = \"F\"\n");
}

TEST(FormFile, NestingBeyondAnyRealFormIsRefusedAtItsLine)
{
    // Deeper than the stack could follow: the reader refuses it instead of running out of stack.
    auto nested = [](int levels) {
        // Builds a file with levels frames nested inside the form, followed by levels + 1 End
        // lines.
        std::string text = "VERSION 5.00\nBegin VB.Form F \n";
        for (int i = 0; i < levels; ++i)
            text += "Begin VB.Frame Frame" + std::to_string(i) + " \n";
        for (int i = 0; i <= levels; ++i)
            text += "End\n";
        return text;
    };
    // 255 nested frames are accepted; the deepest of them has depth 255.
    EXPECT_TRUE(FormFile::Parse(nested(255), "F.frm").has_value());
    forms::Result<FormFile> deep = FormFile::Parse(nested(100000), "F.frm");
    ASSERT_FALSE(deep.has_value());
    EXPECT_EQ(deep.error().line, 258);
}

const std::string kEditable = Crlf(
    "VERSION 4.00\nBegin VB.Form Form1 \n   Caption         =   \"Form1\"\n   ClientWidth     =   4680\n"
    "   Enabled         =   0   'False\n   Width           =   4800\n"
    "   Begin VB.CommandButton Command1 \n      Caption         =   \"OK\"\n      Left            =   120\n   End\nEnd\n"
    "Attribute VB_Name = \"Form1\"\n");

TEST(FormFile, EditsTouchOnlyTheirOwnLine)
{
    forms::Result<FormFile> file = FormFile::Parse(kEditable, "Form1.frm");
    ASSERT_TRUE(file);

    // SetValue replaces only the value text and keeps the name's padding and column, so exactly
    // one line differs from the original.
    file->Root()->FindProperty("ClientWidth")->SetValue("5000");
    std::string changed = file->Write();
    EXPECT_EQ(ChangedLines(kEditable, changed), 1);
    EXPECT_NE(changed.find("   ClientWidth     =   5000\r\n"), std::string::npos);

    // A new property goes in alphabetical place, before the controls, in the IDE's layout.
    file->Root()->SetProperty("Height", "3600");
    // Height sorts between Enabled and Width and is padded to the same '=' column as the lines
    // around it.
    std::string added = file->Write();
    EXPECT_NE(added.find("   Enabled         =   0   'False\r\n   Height          =   3600\r\n   Width"), std::string::npos);
    // In a child block, a new property goes after the existing ones that sort before it and before
    // that block's End, indented one level deeper.
    file->Root()->Children()[0]->SetProperty("Top", "240");
    EXPECT_NE(file->Write().find("      Left            =   120\r\n      Top             =   240\r\n   End"), std::string::npos);

    // Removing both again gives back the edited file.
    EXPECT_TRUE(file->Root()->RemoveProperty("height"));
    EXPECT_TRUE(file->Root()->Children()[0]->RemoveProperty("Top"));
    EXPECT_FALSE(file->Root()->RemoveProperty("Height"));
    EXPECT_EQ(file->Write(), changed);
}

TEST(FormFile, DamagedFilesNameFileLineAndWhatWasExpected)
{
    struct Case {
        const char* text;
        int line;
        const char* expected;
    };
    const Case cases[] = {
        {"VERSION 4.00\nBegin VB.Form Form1 \n   Caption = \"x\"\n   Begin VB.Label L \n   End\n", 5, "'End' before end of file"},
        {"Begin VB.Form Form1 \nEnd\n", 1, "'VERSION' on the first line"},
        {"VERSION 4.00\nAttribute VB_Name = \"X\"\n", 2, "'Begin'"},
        {"VERSION 4.00\n", 1, "'Begin' before end of file"},
        {"VERSION 4.00\nBegin VB.Form F \n   Caption = \"unclosed\nEnd\n", 3, "a closing '\"'"},
        {"VERSION 4.00\nBegin VB.Form F \n   this is not a property\nEnd\n", 3, "a property, 'Begin' or 'End'"},
        {"VERSION 4.00\nBegin VB.Form F \n   BeginProperty Font \n      Size = 8\n   End\nEnd\n", 5, "'EndProperty'"},
        {"VERSION 4.00\nBegin VB.Form F \n   EndProperty\nEnd\n", 3, "'End'"},
        {"VERSION 4.00\nBegin VB.Form F \n   Begin VB.Label \n   End\nEnd\n", 3, "a class and a name after 'Begin'"},
        {"VERSION 4.00\nBegin VB.Form F \n      = 5\nEnd\n", 3, "a property name before '='"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        forms::Result<FormFile> file = FormFile::Parse(c.text, "Form1.frm");
        ASSERT_FALSE(file.has_value());
        EXPECT_EQ(file.error().file, "Form1.frm");
        EXPECT_EQ(file.error().line, c.line);
        EXPECT_EQ(file.error().expected, c.expected);
    }
    // Message joins these parts as file(line): expected ....
    EXPECT_EQ(FormFile::Parse("VERSION 4.00\nBegin VB.Form F \n", "Form1.frm").error().Message(),
        "Form1.frm(2): expected 'End' before end of file");
}

TEST(FormFile, NumbersAreWrittenAsTheShortestSingle)
{
    // Numbers are written as the shortest decimal that reads back as the same 32-bit float: 1/3
    // gives 0.33333334 and 158/15 gives 10.533334, while -0.0 is written as plain "0".
    const std::pair<double, const char*> cases[] = {
        {8.25, "8.25"}, {-75000, "-75000"}, {1.0 / 3.0, "0.33333334"}, {-0.0, "0"}, {1125000, "1125000"}, {158.0 / 15.0, "10.533334"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(forms::FormatNumber(value), text) << value;
    // Quotes inside the string are doubled, and the whole string is put in quotes.
    EXPECT_EQ(forms::QuoteString("a \"b\""), "\"a \"\"b\"\"\"");
}

} // namespace
