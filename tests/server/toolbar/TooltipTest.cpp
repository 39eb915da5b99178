// The toolbar's tips: the box as wide as its text, its place beside the cursor at the edges of the
// screen, its repaint, and when the tip shows and hides as the mouse rests on buttons and leaves.
#include "apps/RootSetup.h"
#include "apps/Session.h"
#include "ide/Ide.h"
#include "platform/forms/Program.h"
#include "platform/forms/Timer.h"
#include "platform/gfx/Font.h"
#include "platform/win/Desktop.h"
#include "platform/win/ScriptedUser.h"
#include "server/core/ServerState.h"
#include "server/core/SpyControls.h"
#include "server/toolbar/TWKMain.h"
#include "server/toolbar/TipScheduler.h"
#include "server/toolbar/TooltipWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;
using server::toolbar::TooltipWindow;
using server::toolbar::TWKMain;

// ---- The box on its own ----

TEST(TooltipBox, IsAsWideAsItsTextWithABlankOnEachSide)
{
    // The box is built on a desktop of its own with no session running, so only its own sizing and
    // placing are under test here.
    win::Desktop d;
    TooltipWindow tooltip(d);
    ASSERT_TRUE(d.IsWindow(tooltip.hwnd()));
    EXPECT_EQ(d.GetClassName(tooltip.hwnd()), "Static");
    EXPECT_EQ(d.GetWindowText(tooltip.hwnd()), "");
    // Before any tip is set, the window sits at left 10, top 100, 30 pixels wide and 10 high,
    // hidden. The later checks rely on that top-left corner staying put.
    EXPECT_EQ(d.WindowRect(tooltip.hwnd()), win::Rect::FromSize(10, 100, 30, 10));
    EXPECT_FALSE(d.IsWindowVisible(tooltip.hwnd()));

    int lineHeight = gfx::GetTextMetrics(server::toolbar::TooltipFont).height;
    // The texts range from one letter to several words with a slash and an ampersand. Each is
    // measured as written, so the ampersand counts as a character of the text.
    for (std::string tip : {"W", "Start", "Common Dialog Designer", "Comment/Decomment", "Salt & Pepper"}) {
        tooltip.SetTip(tip);
        win::Rect r = d.WindowRect(tooltip.hwnd());
        // The width is the pixel width, in TooltipFont, of the tip with one blank added before and
        // after it. The height is one line of that font whatever the text.
        EXPECT_EQ(r.Width(), gfx::TextWidth(server::toolbar::TooltipFont, " " + tip + " ")) << tip;
        EXPECT_EQ(r.Height(), lineHeight) << tip;
        EXPECT_EQ(r.left, 10) << tip << ": sizing keeps the top-left corner";
        EXPECT_EQ(r.top, 100) << tip;
        // Width() and Height() report the size in twips: the pixel size times TwipsPerPixelX or
        // TwipsPerPixelY.
        EXPECT_EQ(tooltip.Width(), r.Width() * win::TwipsPerPixelX) << tip;
        EXPECT_EQ(tooltip.Height(), r.Height() * win::TwipsPerPixelY) << tip;
        EXPECT_EQ(tooltip.tip(), tip);
    }
    // The stored tip is painted again when no text is given.
    tooltip.DrawText("");
    // An empty DrawText keeps the last tip set, "Salt & Pepper", so the width is still measured
    // from it.
    EXPECT_EQ(d.WindowRect(tooltip.hwnd()).Width(),
        gfx::TextWidth(server::toolbar::TooltipFont, " Salt & Pepper "));
    // Asking for 5000 twips each way changes nothing the test can see: the height stays one line
    // of text.
    tooltip.SetWidth(5000);
    tooltip.SetHeight(5000);
    EXPECT_EQ(d.WindowRect(tooltip.hwnd()).Height(), lineHeight) << "the size follows the text alone";
}

// Below and right of the cursor where the box fits; left of it and above it where the screen ends.
TEST(TooltipBox, OpensLeftOrAboveTheCursorAtTheEdgesOfTheScreen)
{
    win::Desktop d;
    TooltipWindow tooltip(d);
    tooltip.SetTip("Common Dialog Designer");
    win::Rect size = d.WindowRect(tooltip.hwnd());
    int w = size.Width();
    int h = size.Height();
    // The "30 pixels above" case needs h + 20 > 30, that is h > 10. Otherwise the box would fit
    // below the cursor and the case would not test the edge at all.
    ASSERT_GT(h, 10) << "a cursor 30 pixels above the bottom edge leaves no room for the box below it";
    const int width = win::ScreenWidth;
    const int height = win::ScreenHeight;
    // Each case pairs a cursor position with the box's expected top-left corner. The box goes 20
    // pixels below the cursor at the cursor's x. It moves left by its width w when x + w would
    // pass the right edge. It moves to h + 20 above the cursor when y + 20 + h would pass the
    // bottom edge.
    struct Case {
        const char* name;
        win::Point cursor;
        win::Point expected;
    };
    // Example: with the cursor at height - 5, the top below it would be height + 15, so the box
    // goes to height - 5 - h - 20. With the cursor at width - w, the right edge lands exactly on
    // width, which still fits.
    const Case cases[] = {
        {"open screen", {400, 300}, {400, 320}},
        {"near the right edge", {width - 10, 300}, {width - 10 - w, 320}},
        {"just fits on the right", {width - w, 300}, {width - w, 320}},
        {"near the bottom edge", {400, height - 5}, {400, height - 5 - h - 20}},
        {"30 pixels above the bottom edge", {400, height - 30}, {400, height - 30 - h - 20}},
        {"just fits below", {400, height - 20 - h}, {400, height - h}},
        {"bottom right corner", {width - 1, height - 1}, {width - 1 - w, height - 1 - h - 20}},
    };
    for (const Case& c : cases) {
        d.SetCursorPos(c.cursor.x, c.cursor.y);
        // PositionToCursor reads the cursor that SetCursorPos just moved on the desktop.
        tooltip.PositionToCursor();
        win::Rect r = d.WindowRect(tooltip.hwnd());
        EXPECT_EQ((win::Point {r.left, r.top}), c.expected) << c.name;
        // Placing the box moves it but never resizes it.
        EXPECT_EQ(r.Width(), w) << c.name;
        EXPECT_EQ(r.Height(), h) << c.name;
        EXPECT_LE(r.bottom, height) << c.name << ": the box is whole on the screen";
        EXPECT_LE(r.right, width) << c.name;
    }
}

TEST(TooltipBox, TopAndLeftReadBackWithinAPixelAndKeepTheSize)
{
    win::Desktop d;
    TooltipWindow tooltip(d);
    tooltip.SetTip("Start");
    win::Rect before = d.WindowRect(tooltip.hwnd());
    // The values include negatives and small non-multiples of a pixel, such as -7, 7 and 8. Since
    // the position is held in whole pixels, a read-back may differ from what was set by at most
    // half a pixel's twips.
    for (int32_t twips : {-1000, -7, 0, 7, 8, 1500, 4321, 11513}) {
        tooltip.SetLeft(twips);
        tooltip.SetTop(twips + 30);
        EXPECT_LE(std::abs(tooltip.Left() - twips), win::TwipsPerPixelX / 2) << twips;
        EXPECT_LE(std::abs(tooltip.Top() - (twips + 30)), win::TwipsPerPixelY / 2) << twips;
        win::Rect r = d.WindowRect(tooltip.hwnd());
        // Setting the position keeps the width and height measured before the loop.
        EXPECT_EQ(r.Width(), before.Width()) << twips;
        EXPECT_EQ(r.Height(), before.Height()) << twips;
    }
}

// ---- With the whole system running ----

class Tooltips : public ::testing::Test {
protected:
    // SetUp copies the Sample example into a per-process temp folder and prepares a root inside
    // it. It starts a session on Sample.vbp, then looks through the forms of every server process
    // for the TWKMain toolbar.
    void SetUp() override
    {
        // The process id in the name keeps parallel test processes apart. remove_all clears a
        // folder left behind by an earlier run.
        m_base = stdfs::temp_directory_path() / ("twk-tooltips-" + std::to_string(::getpid()));
        stdfs::remove_all(m_base);
        stdfs::create_directories(m_base);
        stdfs::copy(
            stdfs::path(TWK_EXAMPLES_DIR) / "Sample", m_base / "Sample", stdfs::copy_options::recursive);
        auto layout = apps::PrepareRoot(m_base / "root", std::nullopt);
        ASSERT_TRUE(layout.has_value()) << layout.error();
        m_session = std::make_unique<apps::Session>(*layout, m_err);
        apps::SessionOptions options;
        options.project = (m_base / "Sample" / "Sample.vbp").string();
        auto started = m_session->Start(options);
        ASSERT_TRUE(started.has_value()) << started.error();
        // If more than one TWKMain were found, the last one seen is kept.
        for (win::ProcessId pid : m_session->ServerProcesses())
            if (forms::Program* program = forms::Program::Of(Desktop(), pid))
                for (forms::Form* form : program->Forms())
                    if (auto* toolbar = dynamic_cast<TWKMain*>(form))
                        m_toolbar = toolbar;
        ASSERT_NE(m_toolbar, nullptr);
        ASSERT_NE(m_toolbar->Tooltip(), nullptr);
    }
    // The session ends first, and only then is the folder it ran from deleted.
    void TearDown() override
    {
        m_session.reset();
        stdfs::remove_all(m_base);
    }

    win::Desktop& Desktop() { return m_session->Desktop(); }
    win::ScriptedUser& User() { return Desktop().User(); }
    TooltipWindow& Tip() { return *m_toolbar->Tooltip(); }
    // Shown checks the window's visibility on the desktop. TipShowing, checked separately in some
    // tests, is the scheduler's own flag.
    bool Shown() { return Desktop().IsWindowVisible(Tip().hwnd()); }
    // Centre takes the midpoint of the button's screen rectangle; a rectangle from 100 to 124
    // across and 40 to 64 down gives (112, 52). For an unknown id the expectation fails and a
    // default Point comes back.
    win::Point Centre(std::string_view id)
    {
        std::optional<win::Rect> r = m_toolbar->ButtonScreenRect(id);
        EXPECT_TRUE(r.has_value()) << id;
        return r ? win::Point {(r->left + r->right) / 2, (r->top + r->bottom) / 2} : win::Point {};
    }

    stdfs::path m_base;
    std::ostringstream m_err;
    std::unique_ptr<apps::Session> m_session;
    // The pointer refers to a form owned by the session and is valid only while m_session lives.
    TWKMain* m_toolbar = nullptr;
};

TEST_F(Tooltips, ShowHalfASecondAfterTheMouseRestsOnAButton)
{
    win::Desktop& d = Desktop();
    // Until a tip is shown, the box is parked 67 pixels above the top of the screen, here read in
    // twips.
    EXPECT_EQ(Tip().Top(), -67 * win::TwipsPerPixelY) << "the box waits above the screen";
    win::Point start = Centre("ID_START");
    User().MoveTo(start);
    // Resting on a button stores the cursor's x and y and the tip text in the timer's Tag. The
    // format is a leading blank, then "x, y," with no blank before the text.
    EXPECT_EQ(m_toolbar->TmrToolTip()->Tag(),
        " " + std::to_string(start.x) + ", " + std::to_string(start.y) + ",Start");
    // The wait counts from the first move onto the button: 300 + 199 = 499 ms is too early and 501
    // ms shows the tip. So the one-pixel move at 300 ms did not restart the wait.
    d.RunFor(300);
    // Moving within the button does not start the wait again.
    User().MoveTo(win::Point {start.x + 1, start.y});
    d.RunFor(199);
    EXPECT_FALSE(Shown()) << "not before half a second";
    d.RunFor(2);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Tip().tip(), "Start");
    EXPECT_TRUE(m_toolbar->Tips().TipShowing());
    // The tip is topmost yet never becomes the active window.
    EXPECT_TRUE(d.IsTopmost(Tip().hwnd()));
    EXPECT_NE(d.GetActiveWindow(), Tip().hwnd()) << "the tip takes the activation from no one";
    win::Rect r = d.WindowRect(Tip().hwnd());
    // The corner is at the last cursor position moved 20 pixels down, so its x is start.x + 1.
    EXPECT_EQ((win::Point {r.left, r.top}), (win::Point {start.x + 1, start.y + 20})) << "below the cursor";

    // On to the next button: the tip goes at once and the next one shows half a second later.
    win::Point end = Centre("ID_END");
    User().MoveTo(end);
    EXPECT_FALSE(Shown());
    // Leaving for ID_END hid the tip at once and restarted the full 500 ms wait: nothing shows at
    // 499 ms, and the tip shows by 501 ms.
    d.RunFor(499);
    EXPECT_FALSE(Shown());
    d.RunFor(2);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Tip().tip(), "End");
    // The box was resized to the new, shorter text.
    EXPECT_EQ(d.WindowRect(Tip().hwnd()).Width(), gfx::TextWidth(server::toolbar::TooltipFont, " End "));
}

TEST_F(Tooltips, HideWhenTheMouseLeavesTheToolbar)
{
    win::Desktop& d = Desktop();
    // The code window gives a place off the toolbar to move the mouse to.
    auto code = m_session->Ide()->ShowCodeWindow("modAddress");
    ASSERT_TRUE(code.has_value());
    d.RunFor(50);
    User().MoveTo(Centre("ID_SAVEPROJECT"));
    // 600 ms is past the 500 ms wait, so the tip is up before the mouse leaves.
    d.RunFor(600);
    ASSERT_TRUE(Shown());
    User().MoveTo(*code);
    d.RunFor(1);
    EXPECT_FALSE(Shown()) << "within 1 ms of the mouse hook's notice";
    EXPECT_FALSE(m_toolbar->Tips().TipShowing());

    // A tip whose wait ends with the cursor away from the IDE main window does not show.
    m_toolbar->ScheduleTip("Form");
    d.RunFor(600);
    EXPECT_FALSE(Shown());
}

TEST_F(Tooltips, NeverShowWithTheSettingOff)
{
    // Clearing toolTips in the shared state turns the setting off. Each button then gets a full
    // second of rest, twice the wait.
    m_toolbar->State().Values().toolTips = 0;
    for (std::string_view id : {"ID_START", "ID_TOOLBOX", "ID_PROJECT"}) {
        User().MoveTo(Centre(id));
        Desktop().RunFor(1000);
        EXPECT_FALSE(Shown()) << id;
    }
    // ShowTip shows the tip directly, bypassing the setting, and HideTip takes it away.
    m_toolbar->ShowTip(0, 0, "Shown when asked");
    EXPECT_TRUE(Shown()) << "a tip asked for shows whatever the setting";
    m_toolbar->HideTip();
    EXPECT_FALSE(Shown());
}

// Shown, the tip paints itself: black text on pale yellow in a black frame.
TEST_F(Tooltips, LookLikeATip)
{
    win::Desktop& d = Desktop();
    m_toolbar->ShowTip(0, 0, "Start");
    d.RunFor(10);
    // UpdateScreen draws the windows into the Screen bitmap read below.
    d.UpdateScreen();
    const gfx::Bitmap& screen = d.Screen();
    win::Rect r = d.WindowRect(Tip().hwnd());
    int black = 0;
    int yellow = 0;
    int other = 0;
    // Pixels one in from every side are sorted into black text, TooltipBrush fill or anything
    // else. The frame row and column are checked on their own afterwards.
    for (int y = r.top + 1; y < r.bottom - 1; ++y)
        for (int x = r.left + 1; x < r.right - 1; ++x) {
            gfx::Color c = screen.GetPixel(x, y);
            ++(c == gfx::RGB(0, 0, 0) ? black : c == server::toolbar::TooltipBrush ? yellow : other);
        }
    // The rectangle's right and bottom are exclusive, so right - 1 and bottom - 1 are the frame's
    // last column and row.
    for (int x = r.left; x < r.right; ++x) {
        EXPECT_EQ(screen.GetPixel(x, r.top), gfx::RGB(0, 0, 0)) << "a black frame, x " << x;
        EXPECT_EQ(screen.GetPixel(x, r.bottom - 1), gfx::RGB(0, 0, 0)) << "a black frame, x " << x;
    }
    for (int y = r.top; y < r.bottom; ++y) {
        EXPECT_EQ(screen.GetPixel(r.left, y), gfx::RGB(0, 0, 0)) << "a black frame, y " << y;
        EXPECT_EQ(screen.GetPixel(r.right - 1, y), gfx::RGB(0, 0, 0)) << "a black frame, y " << y;
    }
    EXPECT_GT(black, 10) << "the text is drawn in black";
    EXPECT_GT(yellow, black) << "on pale yellow";
    // A count of zero for other colours means the fill holds only the two expected colours.
    EXPECT_EQ(other, 0) << "nothing but the text on the fill";
}

// The window is painted on its paint message only, and sized only when its text changes: the
// messages of sizing it never come back into the painting.
TEST_F(Tooltips, TheRepaintDoesNotRecurse)
{
    win::Desktop& d = Desktop();
    win::HWND hwnd = Tip().hwnd();
    m_toolbar->ShowTip(0, 0, "Start");
    d.RunFor(10);

    int paints = 0;
    int sizings = 0;
    server::SubClass watcher(d);
    // The handler only counts messages. It leaves the result and the handled flag alone, so the
    // tip still processes every message itself.
    watcher.OnMessage = [&](win::Message& msg, win::LRESULT&, bool&) {
        if (msg.message == win::WM_PAINT)
            ++paints;
        // The cast is applied to every message, but pos is read only for WM_WINDOWPOSCHANGED.
        // There, a clear SWP_NOSIZE flag means the size changed.
        auto* pos = reinterpret_cast<const win::WINDOWPOS*>(msg.lParam);
        if (msg.message == win::WM_WINDOWPOSCHANGED && pos && !(pos->flags & win::SWP_NOSIZE)) {
            ++sizings;
            // As a system that paints a window at once when it has sized it would: the paint
            // comes while the painting that sized the window still runs.
            d.UpdateWindow(hwnd);
        }
    };
    // Without the subclass in place the counts below would stay at zero and prove nothing.
    ASSERT_TRUE(watcher.AddHwnd(hwnd));

    // Invalidating and updating the whole window gives exactly one paint. With the text unchanged,
    // no resize happens.
    d.InvalidateRect(hwnd, nullptr, true);
    d.UpdateWindow(hwnd);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(sizings, 0) << "repainting the same tip does not size the window";
    // A mark drawn on the tip stays through other messages: they do not repaint it.
    constexpr gfx::Color mark = gfx::RGB(255, 0, 0);
    // A red pixel at (3, 3) shows whether any of the following messages repaint the window behind
    // the test's back.
    d.GetDC(hwnd).Painter().SetPixel({3, 3}, mark);
    for (win::UINT message :
        {win::WM_MOVE, win::WM_SIZE, win::WM_NCPAINT, win::WM_SETCURSOR, win::WM_MOUSEMOVE})
        d.SendMessage(hwnd, message, 0, 0);
    d.RunFor(100);
    EXPECT_EQ(paints, 1) << "a paint leaves nothing to paint";
    EXPECT_EQ(d.GetDC(hwnd).Painter().GetPixel({3, 3}), mark) << "other messages paint nothing";
    win::Rect update;
    // No update region is left after the run.
    EXPECT_FALSE(d.GetUpdateRect(hwnd, update));

    // The new text must size the window exactly once. Because the watcher paints inside each
    // sizing, a paint that sized the window again would recurse and push sizings past 1. Two
    // paints allow for the forced one plus the normal one.
    paints = 0;
    m_toolbar->ShowTip(0, 0, "Common Dialog Designer");
    d.RunFor(100);
    EXPECT_EQ(sizings, 1) << "a new text sizes the window once";
    EXPECT_LE(paints, 2);
    EXPECT_EQ(
        d.WindowRect(hwnd).Width(), gfx::TextWidth(server::toolbar::TooltipFont, " Common Dialog Designer "));
}

} // namespace
