// Hooks and subclassers: what they are told about a message and how they answer.
#pragma once

#include "platform/win/Constants.h"
#include "platform/win/Types.h"

#include <functional>

namespace win {

// One message seen by a hook. Mouse hooks get the window the message is for, the cursor and the
// hit-test code; keyboard hooks the virtual key, whether the key goes up and the repeat count;
// the system-command hook (WH_CBT with HCBT_SYSCOMMAND) the command in wParam, before the window
// sees it; call-window-proc hooks see sent messages and get-message hooks posted ones.
struct HookEvent {
    int kind = 0; // WH_MOUSE, WH_KEYBOARD, WH_CBT, WH_CALLWNDPROC, WH_GETMESSAGE
    int code = 0; // HCBT_SYSCOMMAND for WH_CBT
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    Point pt;
    int hitTest = HTNOWHERE;
    UINT vk = 0;
    bool keyUp = false;
    int repeat = 1;
};

// Returns true to discard the message: it is not processed and later hooks do not see it.
using HookProc = std::function<bool(const HookEvent&)>;

// Sees a message of a watched window before its procedure. Setting suppressDefault answers the
// message with result and keeps the window procedure (and older subclassers) from seeing it.
using SubclassProc = std::function<void(Message& msg, LRESULT& result, bool& suppressDefault)>;
// Receives the value posted with PostSubclasserEvent, later, from the message loop.
using DeferredProc = std::function<void(uint32_t value)>;

} // namespace win
