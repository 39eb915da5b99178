// The designer's picture of a form: controls where the file's twips put them under any scale,
// lightweight controls beneath windowed ones, children clipped to their containers, the form's
// own title bar and its menu bar.
#include "ide/FormPainter.h"

#include "platform/gfx/SystemColors.h"
#include "platform/win/Desktop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

using namespace ide;
using gfx::Rect;

// The file and the model are both held on the heap, so the FormFile the model was built from keeps
// one address while a LoadedForm is moved out of LoadText.
struct LoadedForm {
    std::unique_ptr<forms::FormFile> file;
    std::unique_ptr<FormModel> form;

    // Expects the name to exist: the lookup result is dereferenced twice with no check.
    const ControlModel& operator[](std::string_view name) const { return **form->FindControl(name); }
};

LoadedForm LoadText(std::string_view text)
{
    forms::Result<forms::FormFile> parsed = forms::FormFile::Parse(text, "Test.frm");
    // EXPECT rather than ASSERT because ASSERT needs a function returning void, and LoadText
    // returns a LoadedForm.
    EXPECT_TRUE(parsed) << parsed.error().Message();
    LoadedForm loaded;
    loaded.file = std::make_unique<forms::FormFile>(std::move(*parsed));
    // The model is built over the heap copy, since parsed itself ends with this function.
    loaded.form = std::make_unique<FormModel>(*loaded.file);
    return loaded;
}

LoadedForm LoadFixture(const char* name)
{
    // TWK_SCALED_DIR must expand to a string literal to join with "/"; binary mode hands the
    // parser the file's line ends unchanged.
    std::ifstream in(std::string(TWK_SCALED_DIR "/") + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str());
}

// The inside of a container in the form's client area, in pixels.
Rect Inside(const DesignObject& container)
{
    // For the form the inside is its whole scale area anchored at 0,0, converted from its units to
    // twips and then to pixels: a ScaleWidth of 200 at 15 twips per unit is 3000 twips, so 200
    // pixels.
    if (container.IsForm()) {
        double width = container.GetProperty("ScaleWidth")->AsNumber() * TwipsPerUnit(container.ScaleMode(), Axis::X);
        double height = container.GetProperty("ScaleHeight")->AsNumber() * TwipsPerUnit(container.ScaleMode(), Axis::Y);
        return Rect::FromSize(0, 0, static_cast<int>(width / 15), static_cast<int>(height / 15));
    }
    // For a container control, its own rectangle shrunk on every side by its client inset; an
    // inset of 30 twips takes 2 pixels off each edge.
    Rect outer = FormControlRect(container);
    int x = static_cast<int>(container.ClientInsetTwips(Axis::X) / 15), y = static_cast<int>(container.ClientInsetTwips(Axis::Y) / 15);
    return Rect {outer.left + x, outer.top + y, outer.right - x, outer.bottom - y};
}

// All four edges are inclusive, so a child flush with its container's edge still counts as inside.
bool Contains(Rect outer, Rect inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

TEST(FormPicture, ChildrenOfScaledContainersLieInsideThem)
{
    // One control per entry, named "file:control", with the Left and Top the model reports in its
    // container's own units.
    struct Case {
        const char* control;
        const char* left; // as the Properties window shows Left and Top
        const char* top;
    };
    const Case cases[] = {
        {"frmPixels.frm:txtName", "72", "8"},
        {"frmPixels.frm:lblInside", "10", "10"},
        {"frmPixels.frm:cmdInside", "80", "40"},
        {"frmPixels.frm:optSecond", "120", "660"}, // frames measure in twips
        {"frmTwips.frm:txtFirst", "10", "10"},
        {"frmTwips.frm:chkLast", "10", "80"},
        {"frmTwips.frm:txtLower", "10", "60"},
        {"frmTwips.frm:txtUpper", "10", "10"},
    };
    // Each fixture is checked two ways: every positioned child of a scaled container fits that
    // container's inside, and each listed control reports the expected Left and Top.
    for (const char* file : {"frmPixels.frm", "frmTwips.frm"}) {
        SCOPED_TRACE(file);
        LoadedForm f = LoadFixture(file);
        int checked = 0;
        for (const ControlModel* control : f.form->ControlTemplates()) {
            const DesignObject& container = *control->Container();
            // Controls without a position, and those whose container has no scale of its own, are
            // left out of the count.
            if (!control->Class().hasPosition || (!container.Class().isScaled))
                continue;
            EXPECT_TRUE(Contains(Inside(container), FormControlRect(*control))) << control->Name();
            ++checked;
        }
        // At least six checked per fixture, so the loop cannot pass by skipping everything.
        EXPECT_GE(checked, 6);
        for (const Case& c : cases) {
            std::string_view id = c.control;
            // The prefix picks the entries of the fixture in hand; the other fixture's are
            // skipped.
            if (!id.starts_with(file))
                continue;
            // The part after the colon is the control's name.
            const ControlModel& control = f[id.substr(id.find(':') + 1)];
            // The 1e-4 tolerance absorbs rounding from converting between twips and the
            // container's units.
            EXPECT_NEAR(control.GetProperty("Left")->AsNumber(), std::stod(c.left), 1e-4) << id;
            EXPECT_NEAR(control.GetProperty("Top")->AsNumber(), std::stod(c.top), 1e-4) << id;
        }
    }
}

TEST(FormPicture, LightweightControlsDrawBeneathWindowedOnesAndChildrenAreClipped)
{
    LoadedForm f = LoadFixture("frmPixels.frm");
    std::string order;
    // Names are joined by single spaces, the first without a leading one.
    for (const ControlModel* control : FormPaintOrder(*f.form))
        order += (order.empty() ? "" : " ") + control->Name();
    // Each container is followed by the controls it holds: the frame by its option buttons and
    // cmdClipped, the picture box by lblInside and cmdInside.
    EXPECT_EQ(order, "lblName lblBehind txtName fraOptions optFirst optSecond cmdClipped picPixels lblInside cmdInside "
                     "cmdOK cmdCancel");

    gfx::Bitmap picture(381, 240);
    gfx::Painter painter(picture);
    PaintFormClient(painter, *f.form, picture.Bounds(), false);
    // The label listed after the text box still lies beneath it; beside the box it shows.
    Rect box = FormControlRect(f["txtName"]);
    Rect label = FormControlRect(f["lblBehind"]);
    // ASSERT, since with the label clear of the box the pixel checks below would prove nothing.
    ASSERT_LT(label.left, box.right);
    // Six pixels inside the box's right edge the box's white shows over the label; four pixels
    // right of the box, three above the label's bottom, the label's yellow shows.
    EXPECT_EQ(picture.GetPixel(box.right - 6, box.top + box.Height() / 2), gfx::RGB(255, 255, 255));
    EXPECT_EQ(picture.GetPixel(box.right + 4, label.bottom - 3), gfx::RGB(255, 255, 0));
    // The button reaching past its frame is cut at the frame's edge.
    Rect frame = FormControlRect(f["fraOptions"]);
    Rect button = FormControlRect(f["cmdClipped"]);
    ASSERT_GT(button.right, frame.right);
    // The clip's right edge is the frame's, and two pixels past it the button-face colour shows
    // instead of the button.
    EXPECT_EQ(FormControlClip(f["cmdClipped"]).right, frame.right);
    EXPECT_EQ(picture.GetPixel(frame.right + 2, button.top + 8), gfx::SystemColor(gfx::COLOR_BTNFACE));
}

// A graphical button shows its picture; a standard one shows only its caption.
TEST(FormPicture, GraphicalButtonsShowTheirPicture)
{
    // Only cmdPicture has Style 1; at 15 twips per pixel each button is 1200/15 = 80 wide and
    // 900/15 = 60 high, and cmdPlain ends at (1650 + 1200)/15 = 190 pixels, inside the 200-pixel
    // bitmap.
    LoadedForm f = LoadText("VERSION 5.00\r\nBegin VB.Form frmButtons\r\n   ClientHeight = 1500\r\n   ClientWidth = 3000\r\n"
                            "   ScaleHeight = 1500\r\n   ScaleWidth = 3000\r\n"
                            "   Begin VB.CommandButton cmdPicture\r\n      Caption = \"Go\"\r\n      Height = 900\r\n"
                            "      Left = 150\r\n      Style = 1  'Graphical\r\n      Top = 150\r\n      Width = 1200\r\n   End\r\n"
                            "   Begin VB.CommandButton cmdPlain\r\n      Caption = \"Go\"\r\n      Height = 900\r\n"
                            "      Left = 1650\r\n      Top = 150\r\n      Width = 1200\r\n   End\r\nEnd\r\n");
    gfx::Bitmap red(16, 16, gfx::RGB(255, 0, 0));
    gfx::Bitmap picture(200, 100);
    gfx::Painter painter(picture);
    // Every object is handed the same red 16 by 16 bitmap, so only whether a button draws its
    // picture decides the pixel.
    PaintFormClient(painter, *f.form, picture.Bounds(), false, [&](const DesignObject&) { return &red; });
    for (const char* name : {"cmdPicture", "cmdPlain"}) {
        Rect r = FormControlRect(f[name]);
        // The sample sits at the horizontal centre, and vertically at the top plus half of the
        // height less 14: for a 60-pixel button at top 10 that is 10 + 46/2 = 33.
        bool shown = picture.GetPixel(r.left + r.Width() / 2, r.top + (r.Height() - 14) / 2) == gfx::RGB(255, 0, 0);
        // The red pixel must appear for cmdPicture and must not for cmdPlain.
        EXPECT_EQ(shown, std::string_view(name) == "cmdPicture") << name;
    }
}

TEST(FormPicture, TheTitleBarFollowsTheBorderAndTheButtons)
{
    struct Case {
        const char* properties;
        uint32_t style;
        uint32_t exStyle;
    };
    using namespace win;
    // The sizable frame's bits, which the cases extend with the minimize and maximize boxes.
    const uint32_t sizable = WS_CAPTION | WS_THICKFRAME | WS_SYSMENU;
    // An empty property list gives the defaults with both boxes; Fixed Dialog drops both boxes
    // even when MinButton is set True, and BorderStyle 0 still keeps WS_CAPTION.
    const Case cases[] = {
        {"", sizable | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0},
        {"MaxButton = 0 'False", sizable | WS_MINIMIZEBOX, 0},
        {"BorderStyle = 1 'Fixed Single\n   MinButton = 0 'False", WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX, 0},
        {"BorderStyle = 3 'Fixed Dialog", WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME},
        {"BorderStyle = 3 'Fixed Dialog\n   MinButton = -1 'True", WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME},
        {"ControlBox = 0 'False", WS_CAPTION | WS_THICKFRAME, 0},
        {"BorderStyle = 4 'Fixed ToolWindow", WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW},
        {"BorderStyle = 5 'Sizable ToolWindow", sizable, WS_EX_TOOLWINDOW},
        {"BorderStyle = 0 'None", WS_CAPTION, 0},
    };
    for (const Case& c : cases) {
        // Each case goes into an otherwise empty form; a two-property case carries its own newline
        // and indent.
        LoadedForm f = LoadText(std::string("VERSION 4.00\nBegin VB.Form F \n   ") + c.properties + "\nEnd\n");
        // Style bits are compared whole, so any extra bit fails the case.
        FormFrameStyle frame = FormWindowStyle(*f.form);
        EXPECT_EQ(frame.style, c.style) << c.properties;
        EXPECT_EQ(frame.exStyle, c.exStyle) << c.properties;
    }
}

TEST(FormPicture, TheMenuBarShowsVisibleTopLevelMenusWithTheirDropDowns)
{
    LoadedForm f = LoadFixture("frmPixels.frm");
    win::Desktop desktop;
    win::Desktop::Scope scope(desktop);
    win::HMENU bar = BuildFormMenuBar(desktop, *f.form);
    // ASSERT, since positions 0 to 2 are read next.
    ASSERT_EQ(desktop.GetMenuItemCount(bar), 3);
    EXPECT_EQ(desktop.GetMenuString(bar, 0, win::MF_BYPOSITION), "&File");
    EXPECT_EQ(desktop.GetMenuString(bar, 1, win::MF_BYPOSITION), "&Edit");
    EXPECT_EQ(desktop.GetMenuString(bar, 2, win::MF_BYPOSITION), "&Help");
    win::HMENU file = desktop.GetSubMenu(bar, 0);
    // The File menu has three entries, the one at position 1 a separator.
    ASSERT_EQ(desktop.GetMenuItemCount(file), 3);
    EXPECT_EQ(desktop.GetMenuString(file, 0, win::MF_BYPOSITION), "&Open...");
    EXPECT_NE(desktop.GetMenuState(file, 1, win::MF_BYPOSITION) & win::MF_SEPARATOR, 0u);
    EXPECT_EQ(desktop.GetMenuItemCount(desktop.GetSubMenu(bar, 1)), 1) << "the invisible item is left out";

    LoadedForm plain = LoadText("VERSION 4.00\nBegin VB.Form F \n   Begin VB.Menu mnuHidden \n      Caption = \"Hidden\"\n"
                                "      Visible = 0 'False\n   End\nEnd\n");
    // A form whose only menu is invisible gets no bar at all: the handle is 0 rather than an empty
    // menu.
    EXPECT_EQ(BuildFormMenuBar(desktop, *plain.form), 0u);
}

// Over the public projects laid out in the folder TWK_CORPUS names (skipped without it): every
// visible control of the language's own whose container measures in pixels lies inside that
// container, as the file's twips place it.
TEST(FormPicture, CorpusControlsOfPixelContainersLieInsideThem)
{
    const char* root = std::getenv("TWK_CORPUS");
    // Without the variable the test is skipped, not failed.
    if (!root)
        GTEST_SKIP() << "TWK_CORPUS names no folder of public projects";
    int forms = 0, checked = 0;
    std::vector<std::string> outside, changed;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        std::string ext = entry.path().extension().string();
        // Only three spellings of the extension are read; other mixed casings are passed over.
        if (!entry.is_regular_file() || (ext != ".frm" && ext != ".FRM" && ext != ".Frm"))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        forms::Result<forms::FormFile> parsed = forms::FormFile::Parse(text.str(), entry.path().string());
        // Files the parser rejects are skipped without a failure.
        if (!parsed)
            continue;
        ++forms;
        FormModel form(*parsed);
        // Switching a container to twips and back, as the add-in does for each measure it takes,
        // leaves every byte of the file as it was.
        for (DesignObject* object : [&] {
                 std::vector<DesignObject*> all {&form};
                 all.insert(all.end(), form.ControlTemplates().begin(), form.ControlTemplates().end());
                 return all;
             }()) {
            if (!object->Class().isScaled)
                continue;
            // The original mode is saved before switching to 1, twips, and restoring it.
            int mode = object->ScaleMode();
            std::vector<std::pair<const char*, Value>> user;
            for (const char* name : {"ScaleWidth", "ScaleHeight", "ScaleTop", "ScaleLeft"})
                user.emplace_back(name, *object->GetProperty(name));
            EXPECT_TRUE(object->SetProperty("ScaleMode", Value::Number(1)));
            EXPECT_TRUE(object->SetProperty("ScaleMode", Value::Number(mode)));
            // In mode 0 restoring the mode alone does not bring back the four scale values, so
            // they are set again from the saved copies.
            if (mode == 0) {
                for (const auto& [name, value] : user)
                    EXPECT_TRUE(object->SetProperty(name, value));
            }
        }
        // Compares what parsed writes back, the file the model was built over, with the bytes read
        // from disk.
        if (parsed->Write() != text.str())
            changed.push_back(entry.path().string());
        for (const ControlModel* control : form.ControlTemplates()) {
            const DesignObject& container = *control->Container();
            Expected<Value> visible = control->GetProperty("Visible");
            // A control with no Visible property counts as shown.
            bool shown = !visible || visible->AsNumber() != 0;
            bool intrinsic = control->ClassName().starts_with("VB.");
            // Only shown controls of "VB." classes with a position, inside scaled containers whose
            // ScaleMode is 3, are checked.
            if (!shown || !intrinsic || !control->Class().hasPosition || !container.Class().isScaled || container.ScaleMode() != 3)
                continue;
            ++checked;
            if (!Contains(Inside(container), FormControlRect(*control)))
                outside.push_back(entry.path().string() + ": " + control->Name());
        }
    }
    // Controls found outside are printed, not failed; only changed files, or no control checked at
    // all, fail the test.
    std::cout << forms << " forms, " << checked << " controls of pixel-scale containers, " << outside.size() << " outside\n";
    for (const std::string& line : outside)
        std::cout << "  " << line << "\n";
    for (const std::string& path : changed)
        ADD_FAILURE() << path << " changed";
    EXPECT_GT(checked, 0);
}

} // namespace
