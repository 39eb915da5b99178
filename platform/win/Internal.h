// Helpers shared by the window system's own source files.
#pragma once

#include "platform/win/Window.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace win {

class Desktop;

bool EqualsNoCase(std::string_view a, std::string_view b);
// A menu or control text without its "&" markers and without the accelerator after a tab.
std::string StripMnemonic(std::string_view text);
bool IsInputMessage(UINT message);
bool IsMouseMessage(UINT message);
bool IsKeyMessage(UINT message);

std::unique_ptr<Window> MakePopupMenuWindow();
std::unique_ptr<Window> MakeStaticWindow();

// The character a key makes with the shift and control states, 0 for none.
char CharFromKey(UINT vk, bool shift, bool ctrl);

// Why WM_SHOWWINDOW came, in its lParam: the owner was minimised or restored.
constexpr LPARAM SW_PARENTCLOSING = 1;
constexpr LPARAM SW_PARENTOPENING = 3;

// What the window system keeps for a desktop besides its windows and queues: the menu bar under
// the keyboard, the owned windows a minimised owner hid, the minute the taskbar's clock shows.
struct DesktopExtras {
    // The window whose menu bar the keyboard has, its entry marked (or open), the hidden window
    // that takes the keys while the bar is marked, and what those keys chose (an entry to open,
    // or -1 to leave).
    HWND barWindow = 0;
    int barMarked = -1;
    HWND barKeysWindow = 0;
    std::optional<int> barChoice;
    // The open pop-up came from the menu bar's keys, and which way Left or Right in it went.
    bool popupFromBar = false;
    int popupSwitch = 0;
    std::map<HWND, std::vector<HWND>> hiddenWithOwner;
    int64_t taskbarMinute = -1;
    // Keystrokes sent and not yet taken (the key, and whether it goes up): a menu or dialog that
    // a key of them opened takes the next ones from here while its loop waits.
    std::deque<std::pair<UINT, bool>> typeAhead;
};
DesktopExtras& ExtrasOf(const Desktop& desktop);
void ForgetExtras(const Desktop& desktop);

// The menu from the keyboard, what WM_SYSCOMMAND SC_KEYMENU does: `letter` ' ' opens the
// window's system menu (Alt+Space), another letter the menu-bar entry underlined with it
// (Alt+letter), 0 marks the bar (F10, Alt alone) for the arrows, Enter, Escape and the letters.
// In a menu opened this way, Left and Right go on to the bar's neighbouring menus. Returns false
// when the bar has no entry with that letter.
bool TrackMenuBar(Desktop& desktop, HWND hwnd, char letter);

// The taskbar's buttons: the visible top-level windows with a caption that are neither owned nor
// tool windows, each with its button's screen rectangle.
std::vector<std::pair<HWND, Rect>> TaskbarButtons(const Desktop& desktop);

} // namespace win
