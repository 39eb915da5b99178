// A window: the C++ object behind a handle, its one dispatch point and the system's default
// handling of messages.
#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/win/Constants.h"
#include "platform/win/Types.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace win {

class Desktop;
class Window;

// A registered window class: CreateWindowEx by this name makes the object the factory returns.
struct WindowClass {
    std::string name;
    uint32_t style = 0; // CS_ values; CS_DBLCLKS turns second clicks into double-click messages
    // The colour WM_ERASEBKGND fills the client area with; nullopt leaves it unpainted.
    std::optional<gfx::Color> background = gfx::RGB(255, 255, 255);
    // Empty: a plain window whose procedure is DefWindowProc.
    std::function<std::unique_ptr<Window>()> factory;
};

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window() = default;

    HWND Handle() const { return m_hwnd; }
    Desktop& Desk() const { return *m_desktop; }

    // The one entry for every message: system-command hooks first, then the subclassers (the
    // last attached first; one may answer and suppress the rest), then input is dropped when the
    // window is disabled, and finally the window procedure runs.
    LRESULT Dispatch(Message& msg);

    // The system's default processing: hit-testing, the Windows 95 frame and caption, the menu
    // bar, system commands, moving and sizing with the mouse, closing, text and erasing.
    LRESULT DefWindowProc(Message& msg);

    const std::string& ClassName() const { return m_className; }
    const std::string& Text() const { return m_text; }
    uint32_t Style() const { return m_style; }
    uint32_t ExStyle() const { return m_exStyle; }
    ThreadId Thread() const { return m_thread; }
    bool IsDestroyed() const { return m_destroyed; }

protected:
    virtual LRESULT WndProc(Message& msg) { return DefWindowProc(msg); }

private:
    friend class Desktop;
    friend class DC;
    friend class PaintContext;

    LRESULT OnNcHitTest(Point screen);
    void OnNcPaint();
    LRESULT OnSysCommand(Message& msg);
    void OnNcButtonDown(Message& msg);
    void RunMoveSizeLoop(int hit);

    Desktop* m_desktop = nullptr;
    HWND m_hwnd = 0;
    std::shared_ptr<const WindowClass> m_class;
    std::string m_className;
    std::string m_text;
    uint32_t m_style = 0;
    uint32_t m_exStyle = 0;
    HWND m_parent = 0;
    HWND m_owner = 0;
    std::vector<HWND> m_children; // z-order, top first
    ThreadId m_thread = 0;
    Rect m_rect;        // in the parent's client coordinates; screen coordinates for a top-level window
    Rect m_restoreRect; // where a minimised or maximised window returns to
    bool m_destroyed = false;
    bool m_destroying = false;
    uintptr_t m_id = 0;
    intptr_t m_userData = 0;
    std::map<std::string, intptr_t, CaseInsensitiveLess> m_props;
    HMENU m_menu = 0;
    HMENU m_sysMenu = 0;
    std::vector<SubclasserId> m_subclassers; // in attach order
    Rect m_update; // invalid part of the client area, client coordinates
    bool m_erase = false;
    bool m_ncDirty = true;
    std::shared_ptr<gfx::Bitmap> m_surface; // the window's own picture, window coordinates
    // Double-click tracking of the last button press inside this window.
    UINT m_lastDownMessage = 0;
    uint64_t m_lastDownTime = 0;
    Point m_lastDownPoint;
};

// A window whose procedure is a function, for simple windows that need no class of their own.
class FunctionWindow : public Window {
public:
    using Proc = std::function<LRESULT(Window& self, Message& msg)>;
    explicit FunctionWindow(Proc proc) : m_proc(std::move(proc)) { }

protected:
    LRESULT WndProc(Message& msg) override { return m_proc ? m_proc(*this, msg) : DefWindowProc(msg); }

private:
    Proc m_proc;
};

} // namespace win
