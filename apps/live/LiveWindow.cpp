// The live window over SDL: the window surface, the copy of the changed rectangles, and the
// translation of SDL's mouse and keyboard events into the stand-in's raw input.
#include "apps/live/LiveWindow.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdio>

namespace apps::live {

namespace {

constexpr uint32_t VideoSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// Each window holds SDL's video for its lifetime (SDL counts the holders); the last one lets
// SDL go whole, its connection to the session's message bus included.
bool StartVideo(std::string& error)
{
    // Ctrl+C on the terminal ends twk-ide as it always has, instead of becoming a close request.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window's picture goes to the display as it is, the changed rectangles only; SDL would
    // otherwise put it in a texture of a renderer and draw the whole window each time.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // An IDE lets the screen saver come as any desktop program does.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(VideoSubsystems) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

win::MouseButton ButtonOf(uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_RIGHT:
        return win::MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return win::MouseButton::Middle;
    default:
        return win::MouseButton::Left;
    }
}

} // namespace

win::UINT VirtualKeyFor(int32_t sdlKeycode, int sdlScancode)
{
    SDL_Keycode key = sdlKeycode;
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<win::UINT>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<win::UINT>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return win::VK_F1 + static_cast<win::UINT>(key - SDLK_F1);
    if (key >= SDLK_F13 && key <= SDLK_F16)
        return win::VK_F13 + static_cast<win::UINT>(key - SDLK_F13);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return win::VK_NUMPAD0 + 1 + static_cast<win::UINT>(key - SDLK_KP_1);
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return win::VK_RETURN;
    case SDLK_ESCAPE: return win::VK_ESCAPE;
    case SDLK_BACKSPACE: return win::VK_BACK;
    case SDLK_TAB: return win::VK_TAB;
    case SDLK_SPACE: return win::VK_SPACE;
    case SDLK_LEFT: return win::VK_LEFT;
    case SDLK_RIGHT: return win::VK_RIGHT;
    case SDLK_UP: return win::VK_UP;
    case SDLK_DOWN: return win::VK_DOWN;
    case SDLK_HOME: return win::VK_HOME;
    case SDLK_END: return win::VK_END;
    case SDLK_PAGEUP: return win::VK_PRIOR;
    case SDLK_PAGEDOWN: return win::VK_NEXT;
    case SDLK_INSERT: return win::VK_INSERT;
    case SDLK_DELETE: return win::VK_DELETE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return win::VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return win::VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return win::VK_MENU;
    case SDLK_CAPSLOCK: return win::VK_CAPITAL;
    case SDLK_NUMLOCKCLEAR: return win::VK_NUMLOCK;
    case SDLK_SCROLLLOCK: return win::VK_SCROLL;
    case SDLK_PAUSE: return win::VK_PAUSE;
    case SDLK_PRINTSCREEN: return win::VK_SNAPSHOT;
    case SDLK_HELP: return win::VK_HELP;
    case SDLK_KP_0: return win::VK_NUMPAD0;
    case SDLK_KP_MULTIPLY: return win::VK_MULTIPLY;
    case SDLK_KP_PLUS: return win::VK_ADD;
    case SDLK_KP_MINUS: return win::VK_SUBTRACT;
    case SDLK_KP_PERIOD: return win::VK_DECIMAL;
    case SDLK_KP_DIVIDE: return win::VK_DIVIDE;
    default:
        break;
    }
    // The rest by the key's place on the keyboard: a layout whose letters are not Latin still
    // has them where they are, and the punctuation keys are named by where they are.
    auto place = static_cast<SDL_Scancode>(sdlScancode);
    if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z)
        return static_cast<win::UINT>('A' + (place - SDL_SCANCODE_A));
    if (place >= SDL_SCANCODE_1 && place <= SDL_SCANCODE_9)
        return static_cast<win::UINT>('1' + (place - SDL_SCANCODE_1));
    switch (place) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_SEMICOLON: return win::VK_OEM_1;
    case SDL_SCANCODE_EQUALS: return win::VK_OEM_PLUS;
    case SDL_SCANCODE_COMMA: return win::VK_OEM_COMMA;
    case SDL_SCANCODE_MINUS: return win::VK_OEM_MINUS;
    case SDL_SCANCODE_PERIOD: return win::VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH: return win::VK_OEM_2;
    case SDL_SCANCODE_GRAVE: return win::VK_OEM_3;
    case SDL_SCANCODE_LEFTBRACKET: return win::VK_OEM_4;
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSBACKSLASH:
        return win::VK_OEM_5;
    case SDL_SCANCODE_RIGHTBRACKET: return win::VK_OEM_6;
    case SDL_SCANCODE_APOSTROPHE: return win::VK_OEM_7;
    default:
        return 0;
    }
}

char CharacterFromText(const char* utf8)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
    if (!utf8 || !utf8[0])
        return 0;
    if (byte(0) < 0x80)
        return utf8[1] ? 0 : utf8[0];
    // Two bytes make the code points up to 0x7FF; the stand-in has those up to 0xFF.
    if ((byte(0) & 0xE0) == 0xC0 && (byte(1) & 0xC0) == 0x80 && !utf8[2]) {
        unsigned codePoint = ((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
        return codePoint >= 0xA0 && codePoint <= 0xFF ? static_cast<char>(codePoint) : 0;
    }
    return 0;
}

// ---- The window ----

std::expected<std::unique_ptr<LiveWindow>, std::string> LiveWindow::Open(
    win::Desktop& desktop, const LiveOptions& options, std::function<void()> onClose, std::ostream& report)
{
    std::string error;
    if (!StartVideo(error))
        return std::unexpected(error);
    std::unique_ptr<LiveWindow> window(new LiveWindow(desktop, options, std::move(onClose), report));
    int scale = window->m_scale;
    window->m_window = SDL_CreateWindow("twk-ide: the stand-in desktop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        win::ScreenWidth * scale, win::ScreenHeight * scale, SDL_WINDOW_SHOWN);
    if (!window->m_window)
        return std::unexpected(std::string(SDL_GetError()));
    if (!SDL_GetWindowSurface(window->m_window))
        return std::unexpected(std::string(SDL_GetError()));
    window->m_wakeEvent = SDL_RegisterEvents(1);
    SDL_StartTextInput();
    LiveWindow* self = window.get();
    desktop.SetIdleWait([self](uint64_t until) { self->WaitForInput(until); });
    desktop.SetIdleHandler([self] {
        self->WaitForInput(std::nullopt);
        return true;
    });
    window->Present();
    return window;
}

LiveWindow::LiveWindow(win::Desktop& desktop, const LiveOptions& options, std::function<void()> onClose, std::ostream& report)
    : m_desktop(desktop)
    , m_onClose(std::move(onClose))
    , m_report(report)
    , m_stats(options.stats)
    , m_scale(std::clamp(options.scale, 1, 4))
    , m_largeScale(options.scale > 1 ? std::clamp(options.scale, 2, 4) : 2)
{
}

LiveWindow::~LiveWindow()
{
    m_desktop.SetIdleWait({});
    m_desktop.SetIdleHandler({});
    if (m_stats)
        ReportStats();
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(VideoSubsystems);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

void LiveWindow::Wake()
{
    SDL_Event event {};
    event.type = m_wakeEvent;
    SDL_PushEvent(&event);
}

size_t LiveWindow::Present()
{
    std::vector<win::Rect> changes = m_desktop.TakeScreenChanges();
    if (m_wholeWindow) {
        changes = {win::Rect {0, 0, win::ScreenWidth, win::ScreenHeight}};
        m_wholeWindow = false;
    }
    if (changes.empty()) {
        // The move changed nothing on the screen: it has no time to the picture.
        m_moveArrived.reset();
        return 0;
    }
    const gfx::Bitmap& screen = m_desktop.Screen();
    SDL_Surface* target = SDL_GetWindowSurface(m_window);
    // The screen's pixels are 0x00BBGGRR words, which SDL calls BGR888; no copy is made here.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<gfx::Color*>(screen.Row(0)), screen.Width(),
        screen.Height(), 32, screen.Width() * static_cast<int>(sizeof(gfx::Color)), SDL_PIXELFORMAT_BGR888);
    if (!target || !source) {
        SDL_FreeSurface(source);
        m_wholeWindow = true; // the next time, once the window has a picture again
        return 0;
    }
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    std::vector<SDL_Rect> copied;
    copied.reserve(changes.size());
    for (const win::Rect& r : changes) {
        SDL_Rect from {r.left, r.top, r.Width(), r.Height()};
        SDL_Rect to {r.left * m_scale, r.top * m_scale, r.Width() * m_scale, r.Height() * m_scale};
        SDL_Rect shown = to;
        if (m_scale == 1)
            SDL_BlitSurface(source, &from, target, &shown);
        else
            SDL_BlitScaled(source, &from, target, &shown);
        copied.push_back(to);
        m_pixelsCopied += static_cast<uint64_t>(r.Width()) * static_cast<uint64_t>(r.Height());
    }
    SDL_FreeSurface(source);
    uint64_t ready = SDL_GetPerformanceCounter();
    SDL_UpdateWindowSurfaceRects(m_window, copied.data(), static_cast<int>(copied.size()));
    ++m_frames;
    if (m_moveArrived) {
        auto ms = [](uint64_t from, uint64_t to) {
            return static_cast<double>(to - from) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
        };
        uint64_t shown = SDL_GetPerformanceCounter();
        m_moveToPictureMs.push_back(ms(*m_moveArrived, shown));
        m_moveToReadyMs.push_back(ms(*m_moveArrived, ready));
        m_moveArrived.reset();
    }
    return copied.size();
}

void LiveWindow::WaitForInput(std::optional<uint64_t> until)
{
    Present();
    int timeout = -1;
    if (until) {
        uint64_t now = m_desktop.GetClock().Now();
        timeout = *until > now ? static_cast<int>(std::min<uint64_t>(*until - now, INT_MAX)) : 0;
    }
    // The taskbar's clock shows the next minute when it comes, with or without input.
    double msOfDay = std::fmod(m_desktop.NowAsDate(), 1.0) * 86400000.0;
    int toNextMinute = 60000 - static_cast<int>(std::fmod(msOfDay, 60000.0)) + 1;
    timeout = timeout < 0 ? toNextMinute : std::min(timeout, toNextMinute);
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, timeout))
        return;
    Handle(event);
    while (SDL_PollEvent(&event))
        Handle(event);
    SendMove();
    SendPendingKey(0);
}

void LiveWindow::SwitchScale()
{
    m_scale = m_scale == 1 ? m_largeScale : 1;
    SDL_SetWindowSize(m_window, win::ScreenWidth * m_scale, win::ScreenHeight * m_scale);
    m_wholeWindow = true;
}

win::Point LiveWindow::ToScreen(int x, int y) const
{
    return {std::clamp(x / m_scale, 0, win::ScreenWidth - 1), std::clamp(y / m_scale, 0, win::ScreenHeight - 1)};
}

// The input goes in as the scripted user's does: a user step of raw input each, run when the
// system is idle, each taken whole before the next.
void LiveWindow::SendMove()
{
    if (!m_pendingMove)
        return;
    win::Point p = *m_pendingMove;
    m_pendingMove.reset();
    if (p == m_lastMove)
        return;
    m_lastMove = p;
    win::Desktop* desktop = &m_desktop;
    desktop->EnqueueUserStep([desktop, p] { desktop->InjectMouseMove(p); });
}

void LiveWindow::SendKey(win::UINT vk, bool up, char translated)
{
    if (up)
        m_keysDown.erase(vk);
    else
        m_keysDown.insert(vk);
    win::Desktop* desktop = &m_desktop;
    desktop->EnqueueUserStep([desktop, vk, up, translated] { desktop->InjectKey(vk, up, translated); });
}

void LiveWindow::SendPendingKey(char translated)
{
    if (!m_pendingKey)
        return;
    win::UINT vk = m_pendingKey->vk;
    m_pendingKey.reset();
    SendKey(vk, false, translated);
}

void LiveWindow::ReleaseEverything()
{
    SendMove();
    SendPendingKey(0);
    for (int button : std::set<int>(m_buttonsDown)) {
        win::Desktop* desktop = &m_desktop;
        win::MouseButton which = ButtonOf(static_cast<uint8_t>(button));
        desktop->EnqueueUserStep([desktop, which] { desktop->InjectMouseButton(which, false); });
    }
    m_buttonsDown.clear();
    for (win::UINT vk : std::set<win::UINT>(m_keysDown))
        SendKey(vk, true, 0);
    SDL_CaptureMouse(SDL_FALSE);
}

void LiveWindow::Handle(const SDL_Event& event)
{
    // A key press waits for the text that may follow it; anything else sends it as it is.
    if (m_pendingKey && event.type != SDL_TEXTINPUT)
        SendPendingKey(0);
    if (event.type != SDL_MOUSEMOTION)
        SendMove();
    switch (event.type) {
    case SDL_QUIT:
        if (m_onClose)
            m_onClose();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            if (m_onClose)
                m_onClose();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            m_wholeWindow = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys and buttons let go elsewhere would stay down in the stand-in.
            ReleaseEverything();
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEMOTION: {
        if (!m_moveArrived) {
            uint64_t waited = SDL_GetTicks() - event.motion.timestamp;
            uint64_t now = SDL_GetPerformanceCounter();
            uint64_t back = waited * SDL_GetPerformanceFrequency() / 1000;
            m_moveArrived = now > back ? now - back : now;
        }
        m_pendingMove = ToScreen(event.motion.x, event.motion.y);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT
            && event.button.button != SDL_BUTTON_MIDDLE)
            break;
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // The press lands where it was made, even when no move came before it.
        m_pendingMove = ToScreen(event.button.x, event.button.y);
        SendMove();
        if (down) {
            m_buttonsDown.insert(event.button.button);
        } else if (!m_buttonsDown.erase(event.button.button)) {
            break; // a release of a press made outside the window
        }
        // While a button is held, the window keeps the mouse when it leaves, as the stand-in's
        // capture expects.
        SDL_CaptureMouse(m_buttonsDown.empty() ? SDL_FALSE : SDL_TRUE);
        win::Desktop* desktop = &m_desktop;
        win::MouseButton which = ButtonOf(event.button.button);
        desktop->EnqueueUserStep([desktop, which, down] { desktop->InjectMouseButton(which, down); });
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keysym& key = event.key.keysym;
        if (key.sym == SDLK_F11 && !(key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_SHIFT))) {
            if (event.type == SDL_KEYDOWN && !event.key.repeat)
                SwitchScale();
            break;
        }
        win::UINT vk = VirtualKeyFor(key.sym, key.scancode);
        if (vk == 0)
            break;
        if (event.type == SDL_KEYUP) {
            if (m_keysDown.contains(vk))
                SendKey(vk, true, 0);
            break;
        }
        m_pendingKey = PendingKey {vk};
        break;
    }
    case SDL_TEXTINPUT:
        SendPendingKey(CharacterFromText(event.text.text));
        break;
    default:
        break; // the wake-up, and what the stand-in has no use for (the wheel)
    }
}

void LiveWindow::ReportStats()
{
    // The median, the 90th percentile and the worst of a list of times.
    auto figures = [](std::vector<double> times) {
        std::sort(times.begin(), times.end());
        auto at = [&](double fraction) { return times[static_cast<size_t>(fraction * static_cast<double>(times.size() - 1) + 0.5)]; };
        char text[96];
        std::snprintf(text, sizeof text, "median %.1f ms, 90th percentile %.1f ms, worst %.1f ms", at(0.5), at(0.9), times.back());
        return std::string(text);
    };
    m_report << "live window: " << m_frames << " pictures, " << m_pixelsCopied << " pixels copied; " << m_moveToPictureMs.size()
             << " mouse moves changed the screen";
    if (!m_moveToPictureMs.empty())
        m_report << "; from the move to the picture in the window: " << figures(m_moveToPictureMs)
                 << "; to the picture ready for the X server: " << figures(m_moveToReadyMs);
    m_report << std::endl;
}

std::expected<std::unique_ptr<LiveFrontEnd>, std::string> OpenLiveWindow(
    win::Desktop& desktop, const LiveOptions& options, std::function<void()> onClose, std::ostream& report)
{
    auto window = LiveWindow::Open(desktop, options, std::move(onClose), report);
    if (!window)
        return std::unexpected(window.error());
    return std::unique_ptr<LiveFrontEnd>(std::move(*window));
}

} // namespace apps::live
