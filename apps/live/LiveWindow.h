// The live window: the stand-in desktop on a real screen (an SDL window), with a real mouse and
// keyboard. It copies the parts of the stand-in screen that changed into the window whenever
// the system waits, and puts the person's input where the scripted user's goes (as user steps of
// raw mouse and key input), so hooks, subclassers and capture see the same messages. The
// stand-in stays single-threaded: everything here runs on the desktop's thread, inside its idle
// wait.
#pragma once

#include "apps/LiveFrontEnd.h"
#include "platform/win/Desktop.h"

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace apps::live {

// The stand-in's virtual-key code for a key of the real keyboard: by the key's meaning for
// letters, digits and named keys (so a letter follows the keyboard layout), by its place for the
// punctuation keys, whose characters come from the layout's text; 0 for a key it does not have.
win::UINT VirtualKeyFor(int32_t sdlKeycode, int sdlScancode);

// The character a key press typed, from the text the keyboard layout made of it: one byte in
// the stand-in's character set (Latin-1), 0 when there is none.
char CharacterFromText(const char* utf8);

class LiveWindow final : public LiveFrontEnd {
public:
    // Opens the window (the size of the stand-in screen times the scale) and takes over the
    // desktop's idle wait; the clock must run in real time.
    static std::expected<std::unique_ptr<LiveWindow>, std::string> Open(
        win::Desktop& desktop, const LiveOptions& options, std::function<void()> onClose, std::ostream& report);
    ~LiveWindow() override;
    LiveWindow(const LiveWindow&) = delete;
    LiveWindow& operator=(const LiveWindow&) = delete;

    void Wake() override;

    // Brings the window up to date with the stand-in screen: copies what changed since the last
    // time. Returns how many rectangles were copied.
    size_t Present();
    // Takes what the person did since the last time, waiting for it until the clock reaches
    // `until` (or without end), and returns after the first batch of events.
    void WaitForInput(std::optional<uint64_t> until);
    // Between 1x and the scale given (2x when it was 1): the F11 key, which the stand-in does
    // not see.
    void SwitchScale();
    int Scale() const { return m_scale; }
    SDL_Window* Window() const { return m_window; }

private:
    LiveWindow(win::Desktop& desktop, const LiveOptions& options, std::function<void()> onClose, std::ostream& report);

    void Handle(const SDL_Event& event);
    void SendMove();
    void SendKey(win::UINT vk, bool up, char translated);
    void SendPendingKey(char translated);
    void ReleaseEverything();
    win::Point ToScreen(int x, int y) const;
    void ReportStats();

    win::Desktop& m_desktop;
    std::function<void()> m_onClose;
    std::ostream& m_report;
    bool m_stats = false;
    SDL_Window* m_window = nullptr;
    uint32_t m_wakeEvent = 0;
    int m_scale = 1;
    int m_largeScale = 2;
    bool m_wholeWindow = true; // the window's picture must be copied whole (new, resized, exposed)

    std::optional<win::Point> m_pendingMove; // the last of a run of mouse moves, sent as one
    win::Point m_lastMove {-1, -1};
    struct PendingKey {
        win::UINT vk = 0;
    };
    std::optional<PendingKey> m_pendingKey; // a key press waiting for the text it may type
    std::set<win::UINT> m_keysDown;
    std::set<int> m_buttonsDown;

    // From a mouse move arriving to its change being in the window, for --window-stats.
    std::optional<uint64_t> m_moveArrived; // performance-counter ticks
    std::vector<double> m_moveToPictureMs;
    std::vector<double> m_moveToReadyMs; // the same up to the copy to the window system
    uint64_t m_frames = 0;
    uint64_t m_pixelsCopied = 0;
};

// twk-ide's way to open the live window.
std::expected<std::unique_ptr<LiveFrontEnd>, std::string> OpenLiveWindow(
    win::Desktop& desktop, const LiveOptions& options, std::function<void()> onClose, std::ostream& report);

} // namespace apps::live
