// The Picture Capture window on the test pattern: dragged, fixed and window areas are taken at
// their real size from the screen, the clipboard's picture is taken as it is, the fixed sizes are
// checked in order, the picture reaches a bitmap file, and a capture always ends cleanly.
#include "platform/forms/Button.h"
#include "platform/forms/CheckOption.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TextBox.h"
#include "platform/fs/FileSystem.h"
#include "platform/gfx/ImageFile.h"
#include "platform/shell/Shell.h"
#include "ide/Component.h"
#include "server/picture/PictureFile.h"
#include "tests/server/picture/PictureFixture.h"

namespace {

using picturetest::Pattern;
using server::picture::CaptureSource;
using server::picture::frmScreenCapture;

// The values must match the indexes of the capture window's source list, because Open passes them
// straight to SetListIndex.
enum Source { SelectedArea = 0, FixedArea = 1, WindowSource = 2, Clipboard = 3 };

class CaptureTest : public picturetest::PictureFixture {
protected:
    // The pattern is shown before the capture window opens, so the window stays in front of it.
    // Every screen copy the tests check can then be traced back to its screen point through
    // Pattern.
    frmScreenCapture& Open(Source source)
    {
        ShowPattern();
        frmScreenCapture& capture = OpenCapture();
        capture.CboSelect()->SetListIndex(source);
        return capture;
    }
    // Settle lets the messages from the press run before the caller checks state such as Armed.
    void GetImage(frmScreenCapture& capture)
    {
        capture.cmdGetImage()->Press();
        Settle();
    }
    // Whether the picture shows the pattern from screen point `at` onward.
    static int WrongPixels(const gfx::Bitmap& picture, win::Point at)
    {
        // This is a mismatch count, so zero means every pixel at (x, y) equals the pattern at
        // (at.x + x, at.y + y), with no offset, flip or size error.
        int wrong = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                wrong += picture.GetPixel(x, y) != Pattern(at.x + x, at.y + y);
        return wrong;
    }
    // Gives nullptr when the shell has recorded no message box, and otherwise the most recent one.
    const shell::BoxRecord* LastBox() { return shell::Shell::Of(Desktop()).Boxes().empty() ? nullptr : &shell::Shell::Of(Desktop()).Boxes().back(); }
};

TEST_F(CaptureTest, ASelectedAreaIsTheSameWhicheverWayItIsDragged)
{
    struct Case {
        const char* name;
        win::Point from, to;
    };
    // All four drags span the same corners. For example, from (700, 480) to (620, 430) normalises
    // to {620, 430, 700, 480}, which is 80 by 50 pixels.
    const Case cases[] = {
        {"down and right", {620, 430}, {700, 480}},
        {"up and left", {700, 480}, {620, 430}},
        {"down and left", {700, 430}, {620, 480}},
        {"up and right", {620, 480}, {700, 430}},
    };
    // One window serves every case, so each pass also checks that the previous capture disarmed it
    // and reset the zoom slider to 1.
    frmScreenCapture& capture = Open(SelectedArea);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(server::picture::NormalisedRect(c.from, c.to), (win::Rect {620, 430, 700, 480}));
        GetImage(capture);
        ASSERT_TRUE(capture.Armed());
        User().MoveTo(c.from);
        User().Press();
        User().MoveTo(c.to);
        // While the button is held, the frame and the size boxes already show the normalised
        // rectangle, before any picture is taken.
        EXPECT_EQ(capture.FrameRect(), (win::Rect {620, 430, 700, 480}));
        EXPECT_EQ(capture.txtWidth()->Text(), "80");
        EXPECT_EQ(capture.txtHeight()->Text(), "50");
        User().Release();
        Settle();
        EXPECT_FALSE(capture.Armed());
        EXPECT_FALSE(capture.FrameRect().has_value());
        forms::Picture picture = capture.StoredPicture();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Width(), 80);
        EXPECT_EQ(picture->Height(), 50);
        EXPECT_EQ(WrongPixels(*picture, {620, 430}), 0);
        EXPECT_TRUE(capture.cmdSaveImage()->Enabled());
        EXPECT_EQ(capture.scrZoomPercent()->Value(), 1);
    }
}

TEST_F(CaptureTest, FixedSizesAreCheckedInOrder)
{
    struct Case {
        int width, height;
        std::string problem;
    };
    // The order of the cases checks the order of the checks. {0, 0} reports the width, not the
    // height. {1025, 0} reports the too-wide width before the zero height. The height bounds are
    // reported only once the width is within 1 to 1024.
    const Case cases[] = {
        {32, 32, ""},
        {0, 32, "Width must be greater than or equal to one (1)!"},
        {0, 0, "Width must be greater than or equal to one (1)!"},
        {1025, 0, "Width can be no wider than 1024 pixels!"},
        {1024, 769, "Height can be no taller than 768 pixels!"},
        {1024, -1, "Height must be greater than or equal to one (1)!"},
    };
    // The limits 1024 and 768 are passed in, so the same function tests other screen sizes.
    for (const Case& c : cases)
        EXPECT_EQ(server::picture::FixedAreaProblem(c.width, c.height, 1024, 768), c.problem) << c.width << " x " << c.height;

    // The window asks with its own caption and arms nothing.
    frmScreenCapture& capture = Open(FixedArea);
    // 1025 is one over the width limit above, so pressing Get Image must raise that message
    // instead of arming.
    capture.txtWidth()->SetText("1025");
    GetImage(capture);
    const shell::BoxRecord* box = LastBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "Width can be no wider than 1024 pixels!");
    EXPECT_EQ(box->caption, "Picture Capture");
    EXPECT_EQ(box->style, 48u);
    EXPECT_FALSE(capture.Armed());
}

TEST_F(CaptureTest, AFixedAreaIsTakenAtTheCursorAndSavedAsABitmap)
{
    // The text is placed first so that the test can prove arming neither empties nor replaces the
    // clipboard.
    Desktop().SetClipboardText("left alone");
    frmScreenCapture& capture = Open(FixedArea);
    GetImage(capture);
    ASSERT_TRUE(capture.Armed());
    // Arming leaves the clipboard alone.
    EXPECT_EQ(Desktop().GetClipboardText(), "left alone");
    User().MoveTo({650, 450});
    User().Press();
    // For a 32 by 32 area at the cursor (650, 450), the frame sits one pixel outside it: 649 to
    // 683 across and 449 to 483 down.
    EXPECT_EQ(capture.FrameRect(), (win::Rect {649, 449, 683, 483}));
    User().Release();
    Settle();
    forms::Picture picture = capture.StoredPicture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 32);
    EXPECT_EQ(picture->Height(), 32);
    EXPECT_EQ(WrongPixels(*picture, {650, 450}), 0);

    // The save goes through the file dialog, and its queued answer names the file that is then
    // read back and decoded.
    capture.CboSave()->SetListIndex(2);
    Desktop().QueueFileDialogAnswer({false, "C:\\SHOT.BMP"});
    capture.cmdSaveImage()->Press();
    Settle();
    auto bytes = m_session->Files().ReadAllBytes("C:\\SHOT.BMP");
    ASSERT_TRUE(bytes);
    // ReadAllBytes' buffer is copied into a byte vector for DecodeBmp. On failure, error() carries
    // the reason into the assertion message.
    auto decoded = gfx::DecodeBmp(std::vector<uint8_t>(bytes->begin(), bytes->end()));
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(*decoded, *picture);
}

TEST_F(CaptureTest, TheEnlargedFixedPreviewNeverAllocatesItsNominalSize)
{
    // A 1024 by 768 area at a zoom of 15 has a nominal size of 15360 by 11520 pixels. The checks
    // below show that the preview records that size in its properties, while its window stays
    // within the zoom view.
    frmScreenCapture& capture = Open(FixedArea);
    capture.txtWidth()->SetText("1024");
    capture.txtHeight()->SetText("768");
    capture.scrZoomPercent()->SetValue(15);
    GetImage(capture);
    User().MoveTo({0, 0});
    User().Press();
    User().MoveTo({1, 1});
    forms::BRPict& pict = *capture.brPict();
    EXPECT_EQ(pict.NumberedProperty(14), 1024 * 15);
    EXPECT_EQ(pict.NumberedProperty(13), 768 * 15);
    win::Rect shown = Desktop().WindowRect(pict.hWnd());
    win::Rect view = Desktop().WindowRect(capture.picZoom()->hWnd());
    EXPECT_LE(shown.Width(), view.Width());
    EXPECT_LE(shown.Height(), view.Height());
    // The drag is left without a left-button release, and the window is not unloaded at the end.
    User().Release(win::MouseButton::Right);
    Settle();
}

TEST_F(CaptureTest, AWindowIsBroughtForwardTakenWholeAndPutBack)
{
    frmScreenCapture& capture = Open(WindowSource);
    win::Desktop& desktop = Desktop();
    // The target is drawn by the pattern class, so a correct capture matches Pattern at the
    // target's own screen position.
    win::HWND target = desktop.CreateWindowEx(0, "TwkTestPattern", "Target", win::WS_POPUP | win::WS_VISIBLE, 600, 400, 200, 150);
    desktop.RegisterClass("TwkCover", nullptr);
    // The cover overlaps the target, which the assertion below confirms at (700, 500). Only a
    // capture that brings the target forward can match the pattern there.
    win::HWND cover = desktop.CreateWindowEx(0, "TwkCover", "Cover", win::WS_POPUP | win::WS_VISIBLE, 650, 450, 100, 80);
    Settle();
    ASSERT_EQ(desktop.WindowFromPoint({700, 500}), cover);

    // Right comes first, so the aborted run is checked before any picture exists and Save must
    // still be disabled. The left run then takes the picture.
    for (win::MouseButton button : {win::MouseButton::Right, win::MouseButton::Left}) {
        bool left = button == win::MouseButton::Left;
        SCOPED_TRACE(left ? "left button" : "right button");
        User().MoveTo(CentreOf(*capture.Control<forms::PictureBox>("picTargetWind")));
        User().Press();
        ASSERT_TRUE(capture.TargetDragging());
        User().MoveTo({610, 410});
        // Hovering over the target frames it one pixel outside its 200 by 150 rectangle.
        EXPECT_EQ(capture.FrameRect(), (win::Rect {599, 399, 801, 551}));
        User().Release(button);
        // After a right-button release the left button is still down from the press, so it is
        // released as well before the next pass.
        if (!left)
            User().Release();
        Settle();
        EXPECT_FALSE(capture.TargetDragging());
        EXPECT_FALSE(capture.FrameRect().has_value());
        EXPECT_FALSE(desktop.IsTopmost(target));
        EXPECT_EQ(capture.cmdSaveImage()->Enabled(), left);
        if (!left) {
            // Nothing was taken and no window moved.
            EXPECT_EQ(desktop.WindowFromPoint({700, 500}), cover);
            continue;
        }
        forms::Picture picture = capture.StoredPicture();
        ASSERT_TRUE(picture);
        // The picture taken is 201 by 151, starting at the target's corner (600, 400).
        EXPECT_EQ(picture->Width(), 201);
        EXPECT_EQ(picture->Height(), 151);
        EXPECT_EQ(WrongPixels(*picture, {600, 400}), 0);
    }
}

TEST_F(CaptureTest, ThePictureOnTheClipboardIsTakenAsItIs)
{
    frmScreenCapture& capture = Open(Clipboard);
    // Text only: nothing to take, and the clipboard keeps it.
    Desktop().SetClipboardText("just text");
    GetImage(capture);
    EXPECT_FALSE(capture.cmdSaveImage()->Enabled());
    EXPECT_EQ(Desktop().GetClipboardText(), "just text");

    gfx::Bitmap wide(40, 20, gfx::RGB(10, 20, 30));
    // A single red corner pixel on a uniform bitmap makes a copy that is shifted, cropped or
    // flipped compare unequal.
    wide.SetPixel(39, 19, gfx::RGB(200, 0, 0));
    ASSERT_TRUE(Desktop().OpenClipboard(0));
    Desktop().EmptyClipboard();
    Desktop().SetClipboardData(win::CF_BITMAP, wide);
    Desktop().CloseClipboard();
    GetImage(capture);
    EXPECT_TRUE(capture.cmdSaveImage()->Enabled());
    ASSERT_TRUE(capture.StoredPicture());
    EXPECT_EQ(*capture.StoredPicture(), wide);
    // Properties 14 and 13 take the picture's width and height, here 40 by 20.
    EXPECT_EQ(capture.brPict()->NumberedProperty(14), 40);
    EXPECT_EQ(capture.brPict()->NumberedProperty(13), 20);
}

TEST_F(CaptureTest, AnEmptyAreaTakesNothing)
{
    frmScreenCapture& capture = Open(SelectedArea);
    GetImage(capture);
    // A press and release at the same point spans no area, so nothing is stored and Save stays
    // disabled.
    User().MoveTo({640, 440});
    User().Press();
    User().Release();
    Settle();
    EXPECT_FALSE(capture.Armed());
    EXPECT_FALSE(capture.cmdSaveImage()->Enabled());
    EXPECT_FALSE(capture.StoredPicture());
}

TEST_F(CaptureTest, AnArmedCaptureEndsCleanlyWithoutARelease)
{
    struct Case {
        const char* name;
        std::function<void(frmScreenCapture&)> end;
        bool closes;
    };
    // Each case ends the armed drag in another way before the mouse is released. Only Close
    // unloads the window, so the visibility and source-list checks are skipped for it.
    const Case cases[] = {
        {"Escape", [this](frmScreenCapture&) { User().KeyDown(win::VK_ESCAPE); User().KeyUp(win::VK_ESCAPE); }, false},
        {"the capture taken away", [this](frmScreenCapture&) { Desktop().SetCapture(Main()); }, false},
        {"Close", [](frmScreenCapture& c) { c.Unload(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmScreenCapture& capture = Open(SelectedArea);
        // With this option checked, arming hides the capture window and disables the toolbar's
        // ID_START button. Both must be undone however the capture ends.
        capture.Control<forms::CheckBox>("chkHideMe")->SetValue(forms::vbChecked);
        GetImage(capture);
        ASSERT_TRUE(capture.Armed());
        EXPECT_FALSE(capture.Visible());
        EXPECT_EQ(m_toolbar->GetButtonEnable("ID_START"), 0);
        User().MoveTo({620, 430});
        User().Press();
        User().MoveTo({700, 480});
        ASSERT_TRUE(capture.FrameRect().has_value());
        // The view's handle is saved before the ending runs, because Close unloads the window that
        // owns it.
        win::HWND view = capture.picZoom()->hWnd();
        c.end(capture);
        Settle();
        EXPECT_FALSE(capture.Armed());
        EXPECT_FALSE(capture.FrameRect().has_value());
        EXPECT_NE(Desktop().GetCapture(), view);
        EXPECT_NE(m_toolbar->GetButtonEnable("ID_START"), 0);
        if (!c.closes) {
            EXPECT_TRUE(capture.Visible());
            EXPECT_EQ(capture.CboSelect()->ListIndex(), 0);
        }
        // The late release must find nothing armed, so no picture is stored.
        User().Release();
        Settle();
        EXPECT_FALSE(capture.StoredPicture());
        // Each pass unloads the window so the next Open starts from a fresh one.
        capture.Unload();
        Settle();
    }
}

TEST_F(CaptureTest, APicturePastedIntoAPictureBoxSurvivesSavingAndReopening)
{
    ide::Ide& ide = *m_session->Ide();
    ASSERT_TRUE(ide.ShowDesigner("frmEntry"));
    ide::Component* entry = *ide.ActiveProject()->FindComponent("frmEntry");
    ide::ControlModel* photo = entry->Form()->FindTemplate("picPhoto");
    ASSERT_NE(photo, nullptr);
    // Selecting picPhoto in the designer before capturing is what makes the Save pop-up offer that
    // picture box.
    entry->Form()->ClearSelection();
    entry->Form()->Select(*photo);
    Settle();
    frmScreenCapture& capture = Open(SelectedArea);
    GetImage(capture);
    User().MoveTo({620, 430});
    User().Press();
    User().MoveTo({660, 470});
    User().Release();
    Settle();
    forms::Picture picture = capture.StoredPicture();
    ASSERT_TRUE(picture);
    // Control/Form: the pop-up offers the form with its selected picture box.
    Desktop().ScheduleWhen([this] { return Desktop().IsPopupOpen(); }, [this] { Desktop().AnswerPopup({"&A - Contact - picPhoto"}); });
    capture.cmdSaveImage()->Press();
    Settle();
    ASSERT_NE(entry->Picture("picPhoto"), nullptr);
    EXPECT_EQ(*entry->Picture("picPhoto"), *picture);

    // After saving, the project is reopened from its file, which proves the picture was written
    // with the project and not only held in memory.
    Desktop().PostMessage(Main(), win::WM_COMMAND, ide::cmd::SaveProject, 0);
    Settle();
    EXPECT_FALSE(entry->IsDirty());
    std::string project = ide.ActiveProject()->FileName();
    ASSERT_TRUE(ide.OpenProject(project));
    Settle();
    ide::Component* reopened = *ide.ActiveProject()->FindComponent("frmEntry");
    ASSERT_NE(reopened->Picture("picPhoto"), nullptr);
    EXPECT_EQ(*reopened->Picture("picPhoto"), *picture);
}

TEST(PictureFile, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    // The process id in the folder name keeps concurrent runs from sharing files.
    auto root = std::filesystem::temp_directory_path() / ("twk-picture-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    fs::FaultInjector faults;
    fs::FileSystem files(&faults);
    ASSERT_TRUE(files.Mount('C', root));
    gfx::Bitmap first(3, 2, gfx::RGB(1, 2, 3));
    ASSERT_TRUE(server::picture::SaveBitmapFile(files, "C:\\PIC.BMP", first));
    auto before = files.ReadAllBytes("C:\\PIC.BMP");
    ASSERT_TRUE(before);
    // The fault is armed only after the first save succeeds, so the second save fails at its write
    // step. That save must return a non-empty error and leave the first file's bytes untouched.
    faults.Arm(fs::SaveStep::Write, fs::SaveFault::DiskFull);
    auto failed = server::picture::SaveBitmapFile(files, "C:\\PIC.BMP", gfx::Bitmap(5, 5, gfx::RGB(9, 9, 9)));
    ASSERT_FALSE(failed);
    EXPECT_FALSE(failed.error().empty());
    auto after = files.ReadAllBytes("C:\\PIC.BMP");
    ASSERT_TRUE(after);
    EXPECT_EQ(*after, *before);
    std::filesystem::remove_all(root);
}

} // namespace
