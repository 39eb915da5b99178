// The system's message box: a modal "#32770" window with an icon, a word-wrapped text and a row
// of buttons, answered by a person, by the scripted user's queued answer, or by its default.
#pragma once

#include "platform/win/Constants.h"
#include "platform/win/Types.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace win {
class Desktop;
}

namespace shell {

// Style bits beside the ones the window system already names (MB_OK and the icons).
constexpr uint32_t MB_OKCANCEL = 0x0001;
constexpr uint32_t MB_ABORTRETRYIGNORE = 0x0002;
constexpr uint32_t MB_YESNOCANCEL = 0x0003;
constexpr uint32_t MB_YESNO = 0x0004;
constexpr uint32_t MB_RETRYCANCEL = 0x0005;
constexpr uint32_t MB_TYPEMASK = 0x000F;
constexpr uint32_t MB_ICONSTOP = 0x0010;
constexpr uint32_t MB_ICONERROR = 0x0010;
constexpr uint32_t MB_ICONWARNING = 0x0030;
constexpr uint32_t MB_ICONINFORMATION = 0x0040;
constexpr uint32_t MB_ICONMASK = 0x00F0;
constexpr uint32_t MB_DEFBUTTON1 = 0x0000;
constexpr uint32_t MB_DEFBUTTON2 = 0x0100;
constexpr uint32_t MB_DEFBUTTON3 = 0x0200;
constexpr uint32_t MB_DEFBUTTON4 = 0x0300;
constexpr uint32_t MB_DEFMASK = 0x0F00;
constexpr uint32_t MB_APPLMODAL = 0x0000;
constexpr uint32_t MB_SYSTEMMODAL = 0x1000;
constexpr uint32_t MB_TASKMODAL = 0x2000;
constexpr uint32_t MB_HELP = 0x4000;
constexpr uint32_t MB_SETFOREGROUND = 0x10000;
constexpr uint32_t MB_TOPMOST = 0x40000;

struct MessageBoxParams {
    win::HWND owner = 0;
    std::string text;
    std::string caption;
    uint32_t style = win::MB_OK;
    // With a help file the box gets a Help button that opens it at the context number.
    std::string helpFile;
    uint32_t helpContext = 0;
};

// Shows the box modally (its owner disabled, the calling thread in a modal loop) and returns the
// id of the button pressed: IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES or IDNO.
//
// The answer is the scripted user's queued one (Desktop::QueueMessageBoxAnswer), or a click,
// Enter or Esc by a scripted action that is pending when the box appears. When neither comes,
// the box takes its default button and reports "unanswered: caption|style|text". A queued answer
// the box has no button for also takes the default, and says so.
int MessageBox(win::Desktop& desktop, win::HWND owner, std::string_view text, std::string_view caption, uint32_t style);
int MessageBox(win::Desktop& desktop, const MessageBoxParams& params);

// The name of a button id as scripts write it ("OK", "Cancel", "Yes"...), "" for another id;
// and back, without regard to case, 0 for an unknown name.
std::string ButtonName(int id);
int ButtonId(std::string_view name);

} // namespace shell
