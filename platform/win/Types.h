// The handle, parameter and structure types of the window system.
#pragma once

#include "platform/gfx/Geometry.h"

#include <cstdint>
#include <string>

namespace win {

using HWND = uint32_t; // 0 is no window
using HMENU = uint32_t;
using HHOOK = uint32_t;
using HDROP = uint32_t;
using UINT = uint32_t;
using DWORD = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using UINT_PTR = uintptr_t;
using ProcessId = uint32_t;
using ThreadId = uint32_t;
using SubclasserId = uint32_t;

using gfx::Point;
using gfx::Rect;
using gfx::Size;

// Insert-after values of SetWindowPos; ordinary handles never take these values.
constexpr HWND HWND_TOP = 0;
constexpr HWND HWND_BOTTOM = 1;
constexpr HWND HWND_TOPMOST = 0xFFFFFFFFu;   // (HWND)-1
constexpr HWND HWND_NOTOPMOST = 0xFFFFFFFEu; // (HWND)-2

constexpr uint16_t LOWORD(uintptr_t v) { return static_cast<uint16_t>(v & 0xFFFF); }
constexpr uint16_t HIWORD(uintptr_t v) { return static_cast<uint16_t>((v >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(int lo, int hi) { return static_cast<LPARAM>(static_cast<uint32_t>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16))); }
constexpr WPARAM MAKEWPARAM(int lo, int hi) { return static_cast<WPARAM>(static_cast<uint32_t>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16))); }
// Signed coordinates packed in a long parameter, as the mouse messages carry them.
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<int16_t>(lp & 0xFFFF); }
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<int16_t>((lp >> 16) & 0xFFFF); }
constexpr LPARAM PointToLParam(Point p) { return MAKELPARAM(p.x, p.y); }
constexpr Point LParamToPoint(LPARAM lp) { return {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}; }

// One message as a window procedure receives it and as the queues hold it.
struct Message {
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    Point pt; // cursor position on the screen when the message was made
};
using MSG = Message;

// Pointed to by WM_CREATE's and WM_NCCREATE's long parameter.
struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HMENU hMenu = 0;
    HWND hwndParent = 0;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    uint32_t style = 0;
    const char* lpszName = "";
    const char* lpszClass = "";
    uint32_t dwExStyle = 0;
};

// Pointed to by WM_WINDOWPOSCHANGING's and WM_WINDOWPOSCHANGED's long parameter.
struct WINDOWPOS {
    HWND hwnd = 0;
    HWND hwndInsertAfter = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

// Pointed to by WM_GETMINMAXINFO's long parameter.
struct MINMAXINFO {
    Point ptReserved;
    Point ptMaxSize;
    Point ptMaxPosition;
    Point ptMinTrackSize;
    Point ptMaxTrackSize;
};

struct OSVERSIONINFO {
    DWORD dwOSVersionInfoSize = 148;
    DWORD dwMajorVersion = 4;
    DWORD dwMinorVersion = 0;
    DWORD dwBuildNumber = 950;
    DWORD dwPlatformId = 1;
    std::string szCSDVersion;
};

struct VersionNumbers {
    int major = 1;
    int minor = 0;
    int revision = 0;
};

} // namespace win
