// The system's dialog window (class "#32770") with push buttons and static texts, and the modal
// loop that message boxes and common dialogs run in: the owner disabled, the scripted user's
// answer pressed, the default taken when nobody answers.
#pragma once

#include "platform/gfx/Painter.h"
#include "platform/win/Window.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace win {
class Desktop;
}

namespace shell {

using win::HWND;
using win::LPARAM;
using win::LRESULT;
using win::Message;
using win::UINT;
using win::WPARAM;

constexpr const char* DialogClassName = "#32770";
constexpr const char* ButtonClassName = "Button";
constexpr const char* StaticClassName = "Static";

constexpr uint32_t DS_MODALFRAME = 0x80;
constexpr UINT BM_CLICK = 0x00F5;
constexpr UINT BN_CLICKED = 0;
constexpr int IDHELP = 9;

// Registers "#32770" and "Button" on the desktop unless something registered them already.
void RegisterDialogClasses(win::Desktop& desktop);

// A push button: pressed by a click, by the space bar, or by BM_CLICK; it tells its dialog with
// WM_COMMAND (its id, BN_CLICKED). Enter, Esc and Tab go on to the dialog.
class PushButton : public win::Window {
public:
    void SetDefault(bool isDefault) { m_default = isDefault; }
    bool IsDefault() const { return m_default; }

protected:
    LRESULT WndProc(Message& msg) override;

private:
    void Click();
    void Paint();

    bool m_default = false;
    bool m_pressed = false;
    bool m_tracking = false;
};

// A static text drawn with the DrawText flags it was made with.
class StaticText : public win::Window {
public:
    explicit StaticText(uint32_t drawFlags) : m_drawFlags(drawFlags) { }

protected:
    LRESULT WndProc(Message& msg) override;

private:
    uint32_t m_drawFlags;
};

// A modal dialog of the system. Subclasses lay out their children after creation and paint what
// is not a child window (icons, boxes) in PaintDialog.
class DialogWindow : public win::Window {
public:
    HWND AddButton(const std::string& text, int id, gfx::Rect clientRect, bool isDefault = false);
    HWND AddText(const std::string& text, gfx::Rect clientRect, uint32_t drawFlags, int id = 0xFFFF);
    // Tab and the arrow keys move between buttons and fields in the order they were added.
    void AddToTabOrder(HWND child) { m_tabOrder.push_back(child); }
    std::vector<int> ButtonIds() const { return m_buttonIds; }
    bool HasButton(int id) const;

    int DefaultId() const { return m_defaultId; }
    // The button Esc and the close box press; 0 when the dialog has none.
    int CancelId() const { return m_cancelId; }
    void SetCancelId(int id) { m_cancelId = id; }

    // Presses a button the way the scripted user's answer does: through the message queue.
    void PressButton(int id);
    bool PressPending() const { return m_pressPending; }

    void EndDialog(int result) { m_result = result; }
    // The window that has the focus when the dialog shows: the default button unless a subclass
    // says otherwise.
    virtual HWND InitialFocus();
    std::optional<int> Result() const { return m_result; }

protected:
    // A button was pressed. The default ends the dialog with the button's id.
    virtual void OnButton(int id) { EndDialog(id); }
    // A field changed (EN_CHANGE, LBN_SELCHANGE, LBN_DBLCLK) or a check box was clicked.
    virtual void OnField(int /*id*/, UINT /*code*/) { }
    virtual void PaintDialog(gfx::Painter&, gfx::Rect /*client*/) { }
    LRESULT WndProc(Message& msg) override;

private:
    void MoveFocus(int step);

    std::vector<int> m_buttonIds;
    std::vector<HWND> m_tabOrder;
    int m_defaultId = 0;
    int m_cancelId = 0;
    bool m_pressPending = false;
    std::optional<int> m_result;
};

// Creates a dialog window (hidden) with a client area of the given size, centred on the owner
// when it is visible and not minimised, else on the screen. Returns 0 when creation failed.
HWND CreateDialogWindow(win::Desktop& desktop, std::unique_ptr<DialogWindow> dialog, const std::string& caption,
    gfx::Size clientSize, HWND owner, uint32_t exStyle = 0);

// How a modal dialog gets its answer.
struct ModalAnswering {
    // Takes the scripted user's queued answer, if there is one, and presses for it; returns
    // whether it pressed.
    std::function<bool(DialogWindow&)> takeAnswer;
    // Nobody answered: reports it and returns the button to press.
    std::function<int(DialogWindow&)> unanswered;
};

// Shows the dialog modally: the windows in `disable` are disabled until it ends, the thread runs
// the modal loop, and the dialog is destroyed before this returns its result.
int RunModalDialog(win::Desktop& desktop, HWND dialog, const std::vector<HWND>& disable, const ModalAnswering& answering);

// The windows a modal dialog of `owner` disables: the owner's top-level window, or, without an
// owner and when `allOfThread` is set, every enabled top-level window of the current thread.
std::vector<HWND> WindowsToDisable(win::Desktop& desktop, HWND owner, bool allOfThread);

// A white, sunken field with a line of text, the way edit and list boxes look.
void DrawField(gfx::Painter& painter, gfx::Rect r, const std::string& text);

} // namespace shell
