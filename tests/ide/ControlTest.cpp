// The designer's model of a form: geometry in the container's scale, scale modes, tab order,
// control arrays, typed properties, fonts and the selection.
#include "ide/Control.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using namespace ide;

// A form file and its model, kept together because the model points into the file.
struct LoadedForm {
    // Owns the parsed file at a fixed heap address; the model built from it keeps pointing into it
    // even after a LoadedForm is moved, as when Load returns it.
    std::unique_ptr<forms::FormFile> file;
    // Declared after the file, so it is destroyed first and never outlives what it points into.
    std::unique_ptr<FormModel> form;

    // Dereferences the lookup without a check, so only names present in the form may be used.
    ControlModel& operator[](std::string_view name) const { return **form->FindControl(name); }
    // Writes the file out, so edits made through the model show in the text.
    std::string Text() const { return file->Write(); }
};

LoadedForm Load(std::string_view text)
{
    // The name passed along is only what parse errors would report.
    forms::Result<forms::FormFile> parsed = forms::FormFile::Parse(text, "Test.frm");
    EXPECT_TRUE(parsed) << parsed.error().Message();
    LoadedForm loaded;
    // Moves the parse result onto the heap before building the model, so the model is built
    // against the address the file will keep.
    loaded.file = std::make_unique<forms::FormFile>(std::move(*parsed));
    loaded.form = std::make_unique<FormModel>(*loaded.file);
    return loaded;
}

LoadedForm LoadSample(const char* name)
{
    // Read in binary mode, so the sample's CRLF line ends survive into the expectations below.
    std::ifstream in(std::string(TWK_EXAMPLES_DIR "/Sample/") + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return Load(text.str());
}

double Number(const DesignObject& object, std::string_view property)
{
    Expected<Value> value = object.GetProperty(property);
    EXPECT_TRUE(value) << property;
    // Returns NaN on failure, so any comparison against it fails instead of reading an empty
    // result.
    return value ? value->AsNumber() : NAN;
}

TEST(Scale, TheFileKeepsTwipsAndControlsReportInTheirContainersScale)
{
    struct Case {
        const char* scale; // properties of a borderless 3000 x 2400 twips picture box
        double left;       // what the Properties window shows for Left = 720, Top = 480
        double top;
    };
    // Left 720 and Top 480 twips give 36 and 24 points at 20 twips each, 48 and 32 pixels at 15
    // each, and 6 characters across at 120 twips but 2 down at 240. For the user scale, -50 + 720
    // * 100 / 3000 = -26 and 50 + 480 * (-100) / 2400 = 30.
    const Case cases[] = {
        {"", 720, 480},
        {"ScaleMode = 1", 720, 480},
        {"ScaleMode = 2 'Point", 36, 24},
        {"ScaleMode = 3 'Pixel", 48, 32},
        {"ScaleMode = 4 'Character", 6, 2},
        {"ScaleMode = 5 'Inch", 0.5, 1.0 / 3},
        {"ScaleMode = 6 'Millimeter", 12.7, 480 / 1440.0 * 25.4},
        {"ScaleMode = 7 'Centimeter", 1.27, 480 / 1440.0 * 2.54},
        // User scale: coordinate = ScaleLeft + twips * ScaleWidth / inner width.
        {"ScaleMode = 0 'User\n   ScaleWidth = 100\n   ScaleHeight = -100\n   ScaleLeft = -50\n   ScaleTop = 50", -26, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // The scale lines go inside the picture box; BorderStyle 0 makes its inner size its full
        // 3000 x 2400, and the empty case writes no ScaleMode at all.
        std::string text = std::string("VERSION 4.00\nBegin VB.Form F \n   Begin VB.PictureBox P \n      BorderStyle = 0\n")
            + "      Width = 3000\n      Height = 2400\n   " + c.scale
            + "\n      Begin VB.CommandButton C \n         Left = 720\n         Top = 480\n      End\n   End\nEnd\n";
        LoadedForm f = Load(text);
        ControlModel& button = f["C"];
        // Whatever the scale, the twips read straight from the file are unchanged.
        EXPECT_EQ(*button.GetTwips("Left"), 720);
        EXPECT_EQ(*button.GetTwips("Top"), 480);
        EXPECT_NEAR(Number(button, "Left"), c.left, 1e-4);
        EXPECT_NEAR(Number(button, "Top"), c.top, 1e-4);
        // Setting a value in the container's scale keeps the control where it is and its line
        // as it was; another value is written in twips.
        ASSERT_TRUE(button.SetProperty("Left", Value::Number(Number(button, "Left"))));
        // Writing back the values just read must not rewrite or reformat their lines, so the text
        // is compared whole.
        ASSERT_TRUE(button.SetTwips("Top", 480));
        EXPECT_EQ(f.Text(), text);
        ASSERT_TRUE(button.SetProperty("Top", Value::Number(c.top * 2)));
        EXPECT_NEAR(Number(button, "Top"), c.top * 2, 0.02);
        // A value set in the container's scale lands on a whole number of twips, not a fraction.
        EXPECT_EQ(*button.GetTwips("Top"), std::nearbyint(*button.GetTwips("Top"))) << "whole twips";
        EXPECT_THAT(f.Text(), testing::HasSubstr("Top = " + forms::FormatNumber(*button.GetTwips("Top")) + "\n"));
    }
}

TEST(Scale, PixelsAreWholeAndTheFileWholeTwips)
{
    // The Properties window of a pixel-scale container shows whole pixels, the nearest to the
    // twips the file holds (halves to even); a value set in pixels lands on a whole pixel, 15
    // twips each. In any other scale a value set lands on the nearest whole twip.
    LoadedForm f = Load("VERSION 4.00\nBegin VB.Form F \n   ScaleMode = 3 'Pixel\n"
                        "   Begin VB.Label A \n      Left = 1837\n      Top = 1838\n      Width = 7\n      Height = 8\n   End\n"
                        "   Begin VB.PictureBox P \n      ScaleMode = 2 'Point\n"
                        "      Begin VB.Label B \n         Left = 100\n      End\n   End\nEnd\n");
    ControlModel& a = f["A"];
    // The file holds Left 1837 and Top 1838: 1837 / 15 is about 122.47, giving 122, and 1838 / 15
    // about 122.53, giving 123. Height 8 / 15 is about 0.53, giving 1.
    EXPECT_EQ(Number(a, "Left"), 122);
    EXPECT_EQ(Number(a, "Top"), 123);
    EXPECT_EQ(Number(a, "Width"), 0) << "7.5 twips is half a pixel: to even";
    EXPECT_EQ(Number(a, "Height"), 1);
    struct Case {
        double pixels;
        double twips;
    };
    // Pixels round to whole ones first: 10.4 becomes 10 and 150 twips, 10.6 becomes 11 and 165, -3
    // gives -45, and 5000 gives 75000.
    for (Case c : {Case {10.4, 150}, Case {10.6, 165}, Case {-3, -45}, Case {5000, 75000}}) {
        ASSERT_TRUE(a.SetProperty("Left", Value::Number(c.pixels)));
        EXPECT_EQ(*a.GetTwips("Left"), c.twips) << c.pixels;
        EXPECT_EQ(Number(a, "Left"), c.twips / 15);
    }
    EXPECT_THAT(f.Text(), testing::HasSubstr("      Left = 75000\n"));
    ControlModel& b = f["B"];
    // B sits in a point-scale picture box: 10.33 points at 20 twips each is 206.6, stored as 207
    // twips, which reads back as 10.35.
    ASSERT_TRUE(b.SetProperty("Left", Value::Number(10.33)));
    EXPECT_EQ(*b.GetTwips("Left"), 207);
    EXPECT_NEAR(Number(b, "Left"), 10.35, 1e-5);
}

TEST(Scale, NestedPixelPictureBoxFrameAndControl)
{
    LoadedForm f = LoadSample("frmEntry.frm");
    ControlModel& picture = f["picPhoto"];
    ControlModel& frame = f["fraPhoto"];
    ControlModel& check = f["chkPhoto"];
    // The frame's container is the picture box and the check box's container is the frame, so each
    // reports in a different scale.
    EXPECT_EQ(frame.Container(), &picture);
    EXPECT_EQ(check.Container(), &frame);
    // 141 pixels wide is 2115 twips at 15 each, the ScaleWidth the twips test below reads.
    EXPECT_EQ(Number(picture, "ScaleWidth"), 141);
    EXPECT_EQ(Number(picture, "ScaleHeight"), 173);
    EXPECT_EQ(*frame.GetTwips("Left"), 120);
    // 120 twips read as 8 pixels, and Width 1875 twips as 125.
    EXPECT_EQ(Number(frame, "Left"), 8);
    EXPECT_EQ(Number(frame, "Width"), 125);
    EXPECT_EQ(*frame.GetTwips("Width"), 1875);
    EXPECT_EQ(Number(check, "Top"), 1920) << "frames are always in twips";

    // 11 pixels become 165 twips, written with the sample's column padding and CRLF.
    ASSERT_TRUE(frame.SetProperty("Left", Value::Number(11)));
    EXPECT_EQ(*frame.GetTwips("Left"), 165);
    EXPECT_THAT(f.Text(), testing::HasSubstr("         Left            =   165\r\n"));
    ASSERT_TRUE(frame.SetTwips("Left", 120));
    EXPECT_EQ(Number(frame, "Left"), 8);
}

TEST(Scale, ChangingTheScaleMovesNoControl)
{
    LoadedForm f = LoadSample("frmEntry.frm");
    const std::string original = f.Text();
    ControlModel& picture = f["picPhoto"];
    ControlModel& frame = f["fraPhoto"];

    ASSERT_TRUE(picture.SetProperty("ScaleMode", Value::Number(1)));
    // In twips the frame reads its raw values, 120 and 2355, and the picture box's width becomes
    // 141 * 15 = 2115.
    EXPECT_EQ(Number(picture, "ScaleWidth"), 2115);
    EXPECT_EQ(Number(frame, "Left"), 120);
    EXPECT_EQ(Number(frame, "Height"), 2355);
    EXPECT_THAT(f.Text(), testing::HasSubstr("      ScaleMode       =   1  'Twip\r\n      ScaleWidth      =   2115\r\n"));
    EXPECT_THAT(f.Text(), testing::HasSubstr("         Height          =   2355\r\n         Left            =   120\r\n"));

    // Switching to the user scale keeps the current values; setting one of them switches too.
    ASSERT_TRUE(picture.SetProperty("ScaleMode", Value::Number(0)));
    EXPECT_EQ(Number(picture, "ScaleWidth"), 2115);
    EXPECT_EQ(Number(frame, "Left"), 120);
    ASSERT_TRUE(picture.SetProperty("ScaleMode", Value::Number(3)));
    // Setting ScaleLeft moves the mode to user while keeping the pixel width of 141, so the
    // frame's 120 twips read as -8 + 120 / 15 = 0.
    ASSERT_TRUE(picture.SetProperty("ScaleLeft", Value::Number(-8)));
    EXPECT_EQ(Number(picture, "ScaleMode"), 0);
    EXPECT_EQ(Number(picture, "ScaleWidth"), 141);
    EXPECT_EQ(Number(frame, "Left"), 0);
    // Doubling ScaleWidth to 282 makes the frame read -8 + 120 * 282 / 2115 = 8 and its width 1875
    // * 282 / 2115 = 250, while its twips stay put.
    ASSERT_TRUE(picture.SetProperty("ScaleWidth", Value::Number(282)));
    EXPECT_EQ(Number(frame, "Left"), 8);
    EXPECT_EQ(Number(frame, "Width"), 250);
    EXPECT_EQ(Number(picture, "ScaleHeight"), 173);
    EXPECT_EQ(*frame.GetTwips("Left"), 120) << "the frame did not move";
    EXPECT_EQ(*frame.GetTwips("Width"), 1875);

    // Back to pixels: the file reads as it did, but for the mode's own lines.
    ASSERT_TRUE(picture.SetProperty("ScaleMode", Value::Number(3)));
    // The ScaleLeft line was added by the user-scale switch, so it is removed by hand before the
    // text is compared with the original.
    ASSERT_TRUE(picture.Block().RemoveProperty("ScaleLeft"));
    EXPECT_EQ(f.Text(), original);

    // The form's own scale reaches the controls on it, not those inside frames.
    ASSERT_TRUE(f.form->SetProperty("ScaleMode", Value::Number(3)));
    // cmdOK sits on the form and now reads in pixels, while txtFirst is inside a frame and still
    // reads its 1080 twips.
    EXPECT_EQ(Number(f["cmdOK"], "Left"), 264);
    EXPECT_EQ(Number(f["txtFirst"], "Left"), 1080);
    EXPECT_EQ(Number(*f.form, "ScaleWidth"), 446);
    EXPECT_EQ(f.Text().find("Left            =   264"), std::string::npos) << "the file keeps twips";
}

TEST(Scale, ASwitchToTwipsAndBackKeepsTheScaleLinesAsWritten)
{
    // The add-in measures in twips by switching a container's scale and back; the lines, with a
    // comment in the language of the system that saved them, come back as they were.
    const std::string text = "VERSION 5.00\r\nBegin VB.Form F \r\n   ClientHeight    =   3600\r\n   ClientWidth     =   5715\r\n"
                             "   ScaleHeight     =   240\r\n   ScaleMode       =   3  'Pixels here\r\n"
                             "   ScaleWidth      =   381\r\n   Begin VB.PictureBox P \r\n      ScaleHeight     =   100\r\n"
                             "      ScaleMode       =   0  'User\r\n      ScaleWidth      =   100\r\n   End\r\nEnd\r\n";
    LoadedForm f = Load(text);
    // Covers both the form and a picture box; each is switched to twips and back to the mode it
    // had.
    for (DesignObject* object : {static_cast<DesignObject*>(f.form.get()), static_cast<DesignObject*>(&f["P"])}) {
        int mode = object->ScaleMode();
        double width = Number(*object, "ScaleWidth"), height = Number(*object, "ScaleHeight");
        ASSERT_TRUE(object->SetProperty("ScaleMode", Value::Number(1)));
        ASSERT_TRUE(object->SetProperty("ScaleMode", Value::Number(mode)));
        // Going back to the user scale keeps the values twips had left, so the original ScaleWidth
        // and ScaleHeight are set again to restore their lines.
        if (mode == 0) {
            ASSERT_TRUE(object->SetProperty("ScaleWidth", Value::Number(width)));
            ASSERT_TRUE(object->SetProperty("ScaleHeight", Value::Number(height)));
        }
    }
    // The whole text, including each mode line's comment, must come back unchanged.
    EXPECT_EQ(f.Text(), text);
}

TEST(TabOrder, SettingOneIndexRenumbersTheOthers)
{
    const std::string text = "VERSION 4.00\nBegin VB.Form F \n"
                             "   Begin VB.Label A \n      TabIndex = 0\n   End\n"
                             "   Begin VB.TextBox B \n      TabIndex = 1\n   End\n"
                             "   Begin VB.Timer T \n   End\n"
                             "   Begin VB.Frame Fr \n      TabIndex = 2\n"
                             "      Begin VB.OptionButton O \n         TabIndex = 3\n      End\n   End\n"
                             "   Begin VB.CommandButton C \n      TabIndex = 4\n   End\nEnd\n";
    struct Case {
        const char* control;
        double index;
        const char* order; // the controls in tab order afterwards
    };
    // At the start A, B, Fr, O and C hold 0 to 4, with the option button inside the frame numbered
    // alongside the rest and the timer left out. Moving one control shifts those between its old
    // and new index by one; 99 lands on the last index, 4; setting Fr to its own 2 changes
    // nothing.
    const Case cases[] = {
        {"C", 0, "C A B Fr O"},
        {"A", 4, "B Fr O C A"},
        {"B", 3, "A Fr O B C"},
        {"O", 99, "A B Fr C O"},
        {"Fr", 2, "A B Fr O C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " to " + std::to_string(c.index));
        // Each case loads a fresh form, so the cases do not build on one another.
        LoadedForm f = Load(text);
        ASSERT_TRUE(f[c.control].SetProperty("TabIndex", Value::Number(c.index)));
        // Five slots, one for each control with a tab index; an index out of range makes at()
        // throw and fails the case.
        std::vector<std::string> order(5);
        for (ControlModel* control : f.form->ControlTemplates()) {
            if (control->Class().hasTabIndex)
                order.at(static_cast<size_t>(Number(*control, "TabIndex"))) = control->Name();
        }
        std::string joined;
        for (const std::string& name : order)
            joined += (joined.empty() ? "" : " ") + name;
        EXPECT_EQ(joined, c.order);
    }

    // Indexes left with duplicates by hand editing come out distinct and gap-free.
    LoadedForm f = Load("VERSION 4.00\nBegin VB.Form F \n   Begin VB.Label A \n      TabIndex = 3\n   End\n"
                        "   Begin VB.Label B \n      TabIndex = 3\n   End\n   Begin VB.Label C \n      TabIndex = 7\n   End\nEnd\n");
    // A and B both hold 3 and C holds 7; with C moved to 0, the others follow in their old order,
    // ties in file order, as 1 and 2.
    ASSERT_TRUE(f["C"].SetProperty("TabIndex", Value::Number(0)));
    EXPECT_EQ(Number(f["C"], "TabIndex"), 0);
    EXPECT_EQ(Number(f["A"], "TabIndex"), 1);
    EXPECT_EQ(Number(f["B"], "TabIndex"), 2);

    LoadedForm errors = Load(text);
    // Each failure names its own cause: the timer has no tab index, -1 is out of range, and a
    // string has the wrong type.
    EXPECT_EQ(errors["T"].SetProperty("TabIndex", Value::Number(0)).error().code, ErrorCode::NoSuchProperty);
    EXPECT_EQ(errors["A"].SetProperty("TabIndex", Value::Number(-1)).error().code, ErrorCode::InvalidValue);
    EXPECT_EQ(errors["A"].SetProperty("TabIndex", Value::String("first")).error().code, ErrorCode::WrongType);
    // The failed settings left the file text as loaded.
    EXPECT_EQ(errors.Text(), text);
}

// A control of another library has a tab index only when its block lists one: a common dialog,
// invisible at run time, has none and takes no part in the renumbering.
TEST(TabOrder, AnotherLibrarysControlHasATabIndexOnlyWhenItsFileListsOne)
{
    LoadedForm f = Load("VERSION 5.00\nBegin VB.Form F \n   Begin ComctlLib.Toolbar Bar \n      Left = 0\n      TabIndex = 1\n"
                        "   End\n   Begin MSComDlg.CommonDialog Dlg \n      Left = 60\n   End\n"
                        "   Begin VB.TextBox T \n      TabIndex = 0\n   End\nEnd\n");
    // The toolbar's TabIndex comes from its block, since the form's own text lists one for it.
    EXPECT_EQ(Number(f["Bar"], "TabIndex"), 1);
    EXPECT_EQ(f["Dlg"].GetProperty("TabIndex").error().code, ErrorCode::NoSuchProperty);
    EXPECT_EQ(f["Dlg"].ListedPropertyName("TabIndex"), "");
    EXPECT_EQ(f["Dlg"].SetProperty("TabIndex", Value::Number(0)).error().code, ErrorCode::NoSuchProperty);
    // Moving the toolbar to 0 moves the text box to 1, and the dialog gets no TabIndex line.
    ASSERT_TRUE(f["Bar"].SetProperty("TabIndex", Value::Number(0)));
    EXPECT_EQ(Number(f["T"], "TabIndex"), 1);
    EXPECT_EQ(f["Dlg"].Block().FindProperty("TabIndex"), nullptr);
}

TEST(Controls, ArraysLookupsAndMissingProperties)
{
    LoadedForm f = LoadSample("frmEntry.frm");
    FormModel& form = *f.form;
    // The second argument picks an element of a control array by its Index.
    EXPECT_EQ(Number(**form.FindControl("optKind", 1), "Left"), 1320);
    // Names match whatever the case, and the name alone finds the element with index 0 here.
    EXPECT_EQ((*form.FindControl("OPTKIND"))->Index(), 0);
    EXPECT_EQ(form.FindControl("optKind", 5).error().code, ErrorCode::NoSuchControl);
    EXPECT_EQ(form.FindControl("nothing").error().code, ErrorCode::NoSuchControl);
    // A control outside an array reports Index -1.
    EXPECT_EQ(Number(f["txtNotes"], "Index"), -1);
    EXPECT_EQ((*form.ControlAt(0))->Name(), "fraName");
    // Positions run from 0 to ControlCount() - 1; ControlCount() itself is past the end.
    EXPECT_EQ(form.ControlAt(form.ControlCount()).error().code, ErrorCode::NoSuchControl);
    // PositionOf gives the control's place in the form's collection, here 8 for the third element
    // of the array.
    EXPECT_EQ(form.PositionOf(**form.FindControl("optKind", 2)), 8);

    // What each kind of control lacks.
    struct Case {
        const char* control;
        const char* property;
        bool present;
    };
    const Case cases[] = {
        {"tmrClock", "Left", true}, {"tmrClock", "Width", false}, {"tmrClock", "TabIndex", false},
        {"linSeparator", "X2", true}, {"linSeparator", "Left", false}, {"linSeparator", "Height", false},
        {"lblNotes", "TabIndex", true}, {"lblNotes", "ScaleMode", false}, {"picPhoto", "ScaleMode", true},
        {"fraName", "ScaleWidth", false}, {"cmdOK", "Interval", false}, {"tmrClock", "Interval", true},
    };
    // Each case checks one property on one kind of control, whether present or lacking.
    for (const Case& c : cases)
        EXPECT_EQ(f[c.control].HasProperty(c.property), c.present) << c.control << "." << c.property;
    EXPECT_EQ(Number(f["linSeparator"], "X2"), 6480);

    LoadedForm main = LoadSample("frmMain.frm");
    ControlModel& menu = main["mnuFileExit"];
    // A menu's container is the form, yet it has no Left or Top.
    EXPECT_EQ(menu.Container(), main.form.get());
    EXPECT_FALSE(menu.HasProperty("Left"));
    EXPECT_EQ(menu.GetProperty("Top").error().code, ErrorCode::NoSuchProperty);
}

TEST(Controls, LookupsFollowRenamesAndIndexChanges)
{
    LoadedForm f = LoadSample("frmEntry.frm");
    FormModel& form = *f.form;
    ControlModel& first = **form.FindControl("optKind", 0);
    ControlModel& third = **form.FindControl("optKind", 2);
    ControlModel& phone = f["txtPhone"];

    // An element leaves the array under another name; the old name still finds the others.
    ASSERT_TRUE(first.SetProperty("Name", Value::String("optAlone")));
    // The renamed element is found under its new name, whatever the case.
    EXPECT_EQ(*form.FindControl("OPTALONE"), &first);
    EXPECT_EQ(form.FindControl("optKind", 0).error().code, ErrorCode::NoSuchControl);
    // The name alone now answers with the element of index 1, the lowest left in the array.
    EXPECT_EQ((*form.FindControl("optKind"))->Index(), 1);

    // An element takes a new index: found by the new one only.
    ASSERT_TRUE(third.SetProperty("Index", Value::Number(7)));
    // Looking up by the new index works with the name in any case.
    EXPECT_EQ(*form.FindControl("optkind", 7), &third);
    EXPECT_EQ(form.FindControl("optKind", 2).error().code, ErrorCode::NoSuchControl);

    // Two controls of one name: the first in collection order answers the name alone.
    ASSERT_TRUE(phone.SetProperty("Name", Value::String("optKind")));
    ASSERT_TRUE(first.SetProperty("Name", Value::String("OptKind")));
    EXPECT_EQ(*form.FindControl("optKind"), &first);
    EXPECT_EQ(*form.FindControl("optKind", -1), &phone);
    EXPECT_EQ(form.FindControl("txtPhone").error().code, ErrorCode::NoSuchControl);
    // With its index set to -1, first is no longer an array element, and as the earlier of the two
    // it answers -1.
    ASSERT_TRUE(first.SetProperty("Index", Value::Number(-1)));
    EXPECT_EQ(*form.FindControl("optKind", -1), &first);
}

// The spelling a property object carries is the one the Properties collection lists, and a name
// is accepted exactly when GetProperty answers it.
TEST(Controls, PropertySpellingAgreesWithTheListAndGetProperty)
{
    for (const char* file : {"frmEntry.frm", "frmMain.frm"}) {
        LoadedForm f = LoadSample(file);
        // The form and each of its controls are checked the same way.
        std::vector<DesignObject*> objects {f.form.get()};
        for (ControlModel* control : f.form->ControlTemplates())
            objects.push_back(control);
        for (DesignObject* object : objects) {
            std::vector<std::string> names = object->PropertyNames();
            // Flat font names, names that only some objects have, and names that none have are
            // added to the listed ones.
            for (const char* extra : {"FontBold", "fontsize", "FontStrikethru", "Index", "Left", "X1", "Nothing", "Fontx"})
                names.push_back(extra);
            for (const std::string& listed : names) {
                // Each name is tried as listed, in upper case and in lower case.
                std::string upper = listed, lower = listed;
                for (char& c : upper)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                for (char& c : lower)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                for (const std::string& name : {listed, upper, lower}) {
                    // Stays empty when HasProperty says no; otherwise it is the listed spelling,
                    // or the name as given when the list has no spelling for it.
                    std::optional<std::string> expected;
                    if (object->HasProperty(name)) {
                        std::string spelling = object->ListedPropertyName(name);
                        expected = spelling.empty() ? name : spelling;
                    }
                    std::optional<std::string_view> spelling = object->PropertySpelling(name);
                    EXPECT_EQ(spelling ? std::optional<std::string>(*spelling) : std::nullopt, expected)
                        << file << ": " << object->Name() << "." << name;
                }
            }
        }
    }
}

TEST(Controls, TypedPropertiesReadAndWriteTheirLines)
{
    LoadedForm f = LoadSample("frmEntry.frm");
    ControlModel& ok = f["cmdOK"];
    EXPECT_EQ(*ok.GetProperty("Default"), Value::Bool(true));
    EXPECT_EQ(*ok.GetProperty("Cancel"), Value::Bool(false)) << "a default the file leaves out";
    EXPECT_EQ(*ok.GetProperty("caption"), Value::String("OK"));
    EXPECT_EQ(*f.form->GetProperty("Name"), Value::String("frmEntry"));

    struct Case {
        const char* control;
        const char* property;
        Value value;
        const char* line; // the line afterwards; empty when the change must fail
        ErrorCode error;
    };
    // The expected lines show how values are written: quotes in a caption doubled, a number set on
    // a caption written as a string, booleans as 0 with 'False, and a color in hexadecimal.
    // Failing cases keep an empty line and name the error expected.
    const Case cases[] = {
        {"cmdOK", "Caption", Value::String("\"Go\""), "      Caption         =   \"\"\"Go\"\"\"\r\n", {}},
        {"cmdOK", "Caption", Value::Number(5), "      Caption         =   \"5\"\r\n", {}},
        {"cmdOK", "Default", Value::Bool(false), "      Default         =   0   'False\r\n", {}},
        {"cmdOK", "Enabled", Value::Bool(false), "      Enabled         =   0   'False\r\n", {}},
        {"txtNotes", "ScrollBars", Value::Number(3), "      ScrollBars      =   3\r\n", {}},
        {"lblNotes", "BackColor", Value::Number(255), "      BackColor       =   &H000000FF&\r\n", {}},
        {"cmdOK", "Left", Value::String("abc"), "", ErrorCode::WrongType},
        {"cmdOK", "Default", Value::String("maybe"), "", ErrorCode::WrongType},
        {"cmdOK", "Tooltip", Value::String("x"), "", ErrorCode::NoSuchProperty},
        {"picPhoto", "ScaleMode", Value::Number(9), "", ErrorCode::InvalidValue},
        {"picPhoto", "ScaleWidth", Value::Number(0), "", ErrorCode::InvalidValue},
        {"cmdOK", "Name", Value::String("bad name"), "", ErrorCode::InvalidValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + "." + c.property);
        // Each case loads a fresh form and compares the whole text, so a failed setting must leave
        // the file as it was.
        LoadedForm fresh = LoadSample("frmEntry.frm");
        std::string before = fresh.Text();
        Expected<void> set = fresh[c.control].SetProperty(c.property, c.value);
        // An empty expected line marks a case that must fail.
        if (*c.line == '\0') {
            ASSERT_FALSE(set);
            EXPECT_EQ(set.error().code, c.error);
            EXPECT_EQ(fresh.Text(), before);
            continue;
        }
        ASSERT_TRUE(set) << set.error().message;
        EXPECT_THAT(fresh.Text(), testing::HasSubstr(c.line));
    }

    // Properties by position agree with properties by name.
    std::vector<std::string> names = ok.PropertyNames();
    // Names are sorted by forms::NameLess, and PropertyAt(i) must return the same value
    // GetProperty returns for that name.
    ASSERT_EQ(ok.PropertyCount(), static_cast<int>(names.size()));
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](auto& a, auto& b) { return forms::NameLess(a, b); }));
    for (int i = 0; i < ok.PropertyCount(); ++i) {
        Expected<NamedValue> item = ok.PropertyAt(i);
        ASSERT_TRUE(item) << i;
        EXPECT_EQ(item->value, *ok.GetProperty(item->name)) << item->name;
    }
    int left = static_cast<int>(std::find(names.begin(), names.end(), "Left") - names.begin());
    // The position found for "Left" in the sorted names is used to set it by position.
    ASSERT_TRUE(ok.SetPropertyAt(left, Value::Number(4000)));
    EXPECT_EQ(Number(ok, "Left"), 4000);
    // PropertyCount() itself is one past the last position.
    EXPECT_EQ(ok.PropertyAt(ok.PropertyCount()).error().code, ErrorCode::NoSuchProperty);

    // Renaming a form renames its block and its VB_Name attribute.
    ASSERT_TRUE(f.form->SetProperty("Name", Value::String("frmContact")));
    // The block's Begin line and the VB_Name attribute both take the new name.
    EXPECT_THAT(f.Text(), testing::HasSubstr("Begin VB.Form frmContact \r\n"));
    EXPECT_EQ(f.file->AttributeValue("VB_Name"), "frmContact");
}

TEST(Controls, FontIsAnObjectAndControlsWithoutOneShowTheirContainers)
{
    LoadedForm f = LoadSample("frmAbout.frm");
    ControlModel& title = f["lblTitle"];
    ControlModel& ok = f["cmdOK"];
    // The Font property reads only as a font object; its members come through FontModel.
    EXPECT_EQ(*title.GetProperty("Font"), Value::FontObject());
    FontModel titleFont = *title.Font();
    EXPECT_TRUE(titleFont.Bold());
    EXPECT_EQ(titleFont.Size(), 12);
    EXPECT_EQ(titleFont.Name(), "MS Sans Serif");
    EXPECT_FALSE(titleFont.Italic());
    // A line control has no font, and asking for one fails.
    EXPECT_EQ(f["linRule"].Font().error().code, ErrorCode::NoSuchProperty);

    const std::string before = f.Text();
    ASSERT_TRUE(titleFont.SetSize(14));
    // The size changes from 12 to 14, both two characters, so the file keeps its length while the
    // line changes.
    EXPECT_EQ(f.Text().size(), before.size());
    EXPECT_THAT(f.Text(), testing::HasSubstr("         size            =   14\r\n"));

    // The button shows the form's font until it gets one of its own.
    FontModel okFont = *ok.Font();
    EXPECT_TRUE(okFont.Bold());
    // Setting italic gives the button a font of its own, copied from the form's and written after
    // its Default line, while the form's font stays as it was.
    ASSERT_TRUE(okFont.SetItalic(true));
    EXPECT_TRUE(okFont.Italic());
    EXPECT_FALSE(f.form->Font()->Italic());
    EXPECT_THAT(f.Text(), testing::HasSubstr("      Default         =   -1  'True\r\n      BeginProperty Font \r\n"
                                             "         name            =   \"MS Sans Serif\"\r\n"));
    EXPECT_THAT(f.Text(), testing::HasSubstr("         italic          =   -1  'True\r\n"));
    // The rewritten text must still parse.
    EXPECT_TRUE(forms::FormFile::Parse(f.Text(), "x.frm"));

    // The older flat names reach the same members.
    EXPECT_EQ(*ok.GetProperty("FontItalic"), Value::Bool(true));
    // FontBold reaches the same font object okFont reads.
    ASSERT_TRUE(ok.SetProperty("FontBold", Value::Bool(false)));
    EXPECT_FALSE(okFont.Bold());
    // A string for the size is refused as the wrong type, and an unknown member is reported as
    // missing.
    EXPECT_EQ(okFont.Set("Size", Value::String("big")).error().code, ErrorCode::WrongType);
    EXPECT_EQ(okFont.Get("Colour").error().code, ErrorCode::NoSuchProperty);
}

TEST(Controls, SelectionKeepsTheOrderTheUserMadeIt)
{
    LoadedForm f = LoadSample("frmEntry.frm");
    FormModel& form = *f.form;
    form.Select(f["cmdOK"]);
    form.Select(f["txtFirst"]);
    form.Select(**form.FindControl("optKind", 2));
    // Selecting cmdOK again keeps its first place rather than moving it to the end.
    form.Select(f["cmdOK"]);
    // Deselecting closes the gap, leaving cmdOK and then the third array element.
    form.Deselect(f["txtFirst"]);
    ASSERT_EQ(form.SelectedControlTemplates().size(), 2u);
    EXPECT_EQ(form.SelectedControlTemplates()[0]->Name(), "cmdOK");
    EXPECT_EQ(form.SelectedControlTemplates()[1]->Index(), 2);
    EXPECT_FALSE(form.IsSelected(f["txtFirst"]));
    // ClearSelection empties the list.
    form.ClearSelection();
    EXPECT_TRUE(form.SelectedControlTemplates().empty());
}

} // namespace
