// The live window without a screen: SDL's offscreen video driver gives it a window surface to
// copy into, and events pushed into SDL's queue stand in for the person's mouse and keyboard.
#include "apps/live/LiveWindow.h"
#include "platform/win/ScriptedUser.h"
#include "tests/platform/win/Recorder.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>

namespace apps::live {
namespace {

using win::test::Seen;

struct LiveWindowTest : ::testing::Test {
    win::Desktop d;
    std::vector<Seen> log;
    std::unique_ptr<LiveWindow> live;
    int closes = 0;
    std::ostringstream report;

    // Set once for the suite, before any window is made, so SDL draws into memory and needs no
    // display.
    static void SetUpTestSuite() { SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen"); }

    void SetUp() override
    {
        // Registers the "Recorder" window class; messages to windows of that class are added to
        // log.
        win::test::RegisterRecorder(d, log);
        d.GetClock().SetRealTime(true);
    }
    void Open(int scale)
    {
        // The callback counts close requests in closes; text the window writes goes into report.
        auto opened = LiveWindow::Open(d, LiveOptions {scale, false}, [this] { ++closes; }, report);
        ASSERT_TRUE(opened.has_value()) << opened.error();
        live = std::move(*opened);
    }
    // The events as the person makes them: the window takes them when the system waits, and the
    // system runs the input they became.
    void Feed(std::initializer_list<SDL_Event> events)
    {
        // SDL_PushEvent copies the event, so pushing the loop's local copy is enough.
        for (SDL_Event e : events)
            SDL_PushEvent(&e);
        live->WaitForInput(d.GetClock().Now());
        d.DoEvents();
    }
    gfx::Color WindowPixel(int x, int y)
    {
        SDL_Surface* surface = SDL_GetWindowSurface(live->Window());
        // The row starts pitch bytes times y into the pixels, and each pixel is read as 4 bytes;
        // SDL_GetRGB takes the channels apart by the surface's own format.
        auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        uint32_t value = *reinterpret_cast<const uint32_t*>(row + x * 4);
        uint8_t r = 0, g = 0, b = 0;
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        return gfx::RGB(r, g, b);
    }
    // Every pixel of the window against the screen's pixel it shows; the first that differs.
    std::string Mismatch()
    {
        // Window pixel (x, y) shows screen pixel (x / scale, y / scale): at scale 2, window (301,
        // 241) shows screen (150, 120).
        const gfx::Bitmap& screen = d.Screen();
        int scale = live->Scale();
        for (int y = 0; y < win::ScreenHeight * scale; ++y)
            for (int x = 0; x < win::ScreenWidth * scale; ++x)
                if (WindowPixel(x, y) != (screen.GetPixel(x / scale, y / scale) & 0xFFFFFF))
                    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
        return {};
    }
    static SDL_Event Motion(int x, int y)
    {
        // Each builder starts from a zeroed event, so every field it does not set is 0.
        SDL_Event e {};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    static SDL_Event Button(uint8_t button, bool down, int x, int y)
    {
        SDL_Event e {};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Key(SDL_Keycode key, SDL_Scancode place, bool down)
    {
        SDL_Event e {};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = place;
        return e;
    }
    static SDL_Event Text(const char* utf8)
    {
        SDL_Event e {};
        e.type = SDL_TEXTINPUT;
        // snprintf cuts text longer than the event's buffer and always ends it with a NUL.
        std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
        return e;
    }
    static SDL_Event WindowEvent(uint8_t what)
    {
        SDL_Event e {};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
};

TEST_F(LiveWindowTest, TheWindowShowsTheScreenCopyingOnlyWhatChanged)
{
    // Paints the whole window in the colour stored in its "colour" property and leaves every other
    // message to the default procedure.
    d.RegisterClass("Solid", [](win::Window& self, win::Message& msg) -> win::LRESULT {
        if (msg.message != win::WM_PAINT)
            return self.DefWindowProc(msg);
        win::PaintContext pc(self);
        pc.Painter().FillRect(pc.Dc().Bounds(), static_cast<gfx::Color>(self.Desk().GetProp(self.Handle(), "colour")));
        return 0;
    });
    win::HWND red = d.CreateWindowEx(0, "Solid", "Red", win::WS_OVERLAPPEDWINDOW, 100, 100, 300, 200);
    d.SetProp(red, "colour", static_cast<intptr_t>(gfx::RGB(255, 0, 0)));
    d.ShowWindow(red, win::SW_SHOW);
    // The red window is painted before the live window opens, so the first copy already has it.
    d.DoEvents();
    Open(1);
    EXPECT_EQ(Mismatch(), "");
    // Present returns how much it copied, and 0 when the screen is unchanged since the last copy.
    EXPECT_EQ(live->Present(), 0u) << "nothing changed";

    win::HWND blue = d.CreateWindowEx(0, "Solid", "", win::WS_POPUP, 600, 400, 50, 40);
    d.SetProp(blue, "colour", static_cast<intptr_t>(gfx::RGB(0, 0, 255)));
    // SW_SHOWNA shows the popup without activating it; the copy that follows needs at least one
    // change.
    d.ShowWindow(blue, win::SW_SHOWNA);
    d.DoEvents();
    EXPECT_GE(live->Present(), 1u);
    EXPECT_EQ(Mismatch(), "");

    // SwitchScale takes effect on the next Present, which copies the whole screen at the new size.
    live->SwitchScale();
    live->Present();
    EXPECT_EQ(live->Scale(), 2);
    EXPECT_EQ(Mismatch(), "") << "each pixel shows as two by two";
}

TEST_F(LiveWindowTest, TheMouseAndTheKeyboardGoWhereTheScriptedUsersInputGoes)
{
    // Focus goes to this window so the keys fed below reach it.
    win::HWND form = d.CreateWindowEx(0, "Recorder", "", win::WS_POPUP | win::WS_VISIBLE, 100, 100, 200, 150);
    d.SetFocus(form);
    int hooked = 0;
    // The hook counts left presses and returns false; the form below still gets the press.
    d.SetWindowsHookEx(win::WH_MOUSE, [&](const win::HookEvent& e) {
        hooked += e.message == win::WM_LBUTTONDOWN;
        return false;
    });
    // log is cleared after opening, so only the fed input is counted.
    Open(2);
    log.clear();

    // At twice the size, the window's (300, 240) is the screen's (150, 120).
    Feed({Motion(280, 230), Motion(300, 240)});
    EXPECT_EQ(d.CursorPos(), (win::Point {150, 120}));
    // The left button at (300, 240) lands on (150, 120), where the cursor already is; the right
    // button at 302 is screen x 151, which costs one more WM_MOUSEMOVE before the right press.
    Feed({Button(SDL_BUTTON_LEFT, true, 300, 240), Button(SDL_BUTTON_LEFT, false, 300, 240), Button(SDL_BUTTON_RIGHT, true, 302, 240),
        Button(SDL_BUTTON_RIGHT, false, 302, 240)});
    EXPECT_EQ(win::test::MessagesOf(log, form, {win::WM_MOUSEMOVE, win::WM_LBUTTONDOWN, win::WM_LBUTTONUP, win::WM_RBUTTONDOWN, win::WM_RBUTTONUP}),
        (std::vector<win::UINT> {win::WM_MOUSEMOVE, win::WM_LBUTTONDOWN, win::WM_LBUTTONUP, win::WM_MOUSEMOVE, win::WM_RBUTTONDOWN,
            win::WM_RBUTTONUP}))
        << "one move for the run of moves, one where the right button was pressed";
    EXPECT_EQ(hooked, 1) << "the hooks see the real input";

    // The character is the one the keyboard layout typed; the key is the one by its meaning.
    log.clear();
    // The key events give the virtual key 'A', and the text event between them gives the character
    // that WM_CHAR carries.
    Feed({Key(SDLK_a, SDL_SCANCODE_A, true), Text("\xC3\xA4"), Key(SDLK_a, SDL_SCANCODE_A, false)});
    std::vector<std::pair<win::UINT, win::WPARAM>> keys;
    for (const Seen& s : log)
        if (s.hwnd == form && (s.message == win::WM_KEYDOWN || s.message == win::WM_CHAR || s.message == win::WM_KEYUP))
            keys.emplace_back(s.message, s.wParam);
    EXPECT_EQ(keys, (std::vector<std::pair<win::UINT, win::WPARAM>> {{win::WM_KEYDOWN, 'A'}, {win::WM_CHAR, 0xE4}, {win::WM_KEYUP, 'A'}}));

    // A key held when the window loses the keyboard is let go in the stand-in too.
    Feed({Key(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, true)});
    // A negative value means the key is held down.
    EXPECT_LT(d.GetAsyncKeyState(win::VK_SHIFT), 0);
    Feed({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_GE(d.GetAsyncKeyState(win::VK_SHIFT), 0);

    // F11 switches the scale and is no key of the stand-in's.
    log.clear();
    // F11 flips the scale from 2 back to 1 and reaches no window as a key.
    Feed({Key(SDLK_F11, SDL_SCANCODE_F11, true), Key(SDLK_F11, SDL_SCANCODE_F11, false)});
    EXPECT_EQ(live->Scale(), 1);
    EXPECT_EQ(win::test::Count(log, form, win::WM_KEYDOWN), 0);

    EXPECT_EQ(closes, 0);
    Feed({WindowEvent(SDL_WINDOWEVENT_CLOSE)});
    EXPECT_EQ(closes, 1);
}

TEST(LiveKeys, KeysByMeaningOrByPlaceAndCharactersFromText)
{
    struct Case {
        SDL_Keycode key;
        SDL_Scancode place;
        win::UINT vk;
    };
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 'A'},
        {SDLK_q, SDL_SCANCODE_A, 'Q'},          // a layout with Q where others have A
        {0x444, SDL_SCANCODE_A, 'A'},           // a letter of another alphabet, at A's place
        {SDLK_7, SDL_SCANCODE_7, '7'},
        {0xF6, SDL_SCANCODE_SEMICOLON, win::VK_OEM_1}, // a letter of the layout on the key right of L
        {SDLK_SLASH, SDL_SCANCODE_SLASH, win::VK_OEM_2},
        {SDLK_F5, SDL_SCANCODE_F5, win::VK_F5},
        {SDLK_KP_7, SDL_SCANCODE_KP_7, win::VK_NUMPAD0 + 7},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, win::VK_NUMPAD0},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, win::VK_NEXT},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, win::VK_SHIFT},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, win::VK_CONTROL},
        {SDLK_LALT, SDL_SCANCODE_LALT, win::VK_MENU},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, win::VK_RETURN},
        {SDLK_AUDIOMUTE, SDL_SCANCODE_AUDIOMUTE, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFor(c.key, c.place), c.vk) << "key " << c.key << " at " << c.place;

    EXPECT_EQ(CharacterFromText("a"), 'a');
    EXPECT_EQ(CharacterFromText("\xC3\xB6"), '\xF6') << "one byte of the stand-in's character set";
    EXPECT_EQ(CharacterFromText("\xE2\x82\xAC"), 0) << "a character the stand-in does not have";
    EXPECT_EQ(CharacterFromText("ab"), 0);
    EXPECT_EQ(CharacterFromText(""), 0);
}

} // namespace
} // namespace apps::live
