// The scripted user: a person at the desktop, for tests and the scenario runner. Every action goes
// through the same input path as real input (hooks, hit-testing, capture, focus). Actions are
// steps that run one at a time whenever the system is idle, so a modal loop opened by one step is
// driven by the next; called outside any message loop, an action runs to its end before returning.
#pragma once

#include "platform/win/Desktop.h"

#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

class ScriptedUser {
public:
    explicit ScriptedUser(Desktop& desktop) : m_desktop(desktop) { }

    // Holds the actions given while it lives and runs them all when it ends, so that a later
    // action can answer what an earlier one opens (a right-click, then the pick in its pop-up).
    class Batch {
    public:
        explicit Batch(ScriptedUser& user) : m_user(user) { ++m_user.m_held; }
        ~Batch()
        {
            --m_user.m_held;
            m_user.Drive();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ScriptedUser& m_user;
    };

    void MoveTo(Point screen);
    void MoveTo(HWND hwnd);               // the window's centre
    void MoveTo(HWND hwnd, Point client); // a point of its client area
    void Press(MouseButton button = MouseButton::Left);
    void Release(MouseButton button = MouseButton::Left);
    void Click(Point screen, MouseButton button = MouseButton::Left);
    void Click(HWND hwnd);
    void Click(HWND hwnd, Point client);
    void DoubleClick(Point screen);
    void DoubleClick(HWND hwnd);
    void DoubleClick(HWND hwnd, Point client);
    void RightClick(Point screen);
    void RightClick(HWND hwnd);
    void RightClick(HWND hwnd, Point client);
    // Presses at `from`, moves in a few steps to `to`, releases.
    void Drag(Point from, Point to, MouseButton button = MouseButton::Left);
    void KeyDown(UINT vk);
    void KeyUp(UINT vk);
    // Keystrokes in the send-keys notation, each processed before the next.
    std::expected<void, std::string> TypeKeys(std::string_view keys);

    // Picks an entry by its path of texts ("&" and accelerators ignored, case ignored): in the
    // pop-up open at that moment, or else in the menu bar of the active window.
    void PickMenu(std::vector<std::string> path);
    void PickMenu(HWND hwnd, std::vector<std::string> path); // that window's menu bar
    void PickSystemMenu(HWND hwnd, std::string entry);
    void DismissMenu();

    // Answers for the next message box and the next file dialog.
    void AnswerMessageBox(int buttonId);
    void ChooseFile(std::string path);
    void CancelFileDialog();
    void DropFiles(Point screen, std::vector<std::string> files);

    // Runs an action once the clock has moved ms further, or once a condition holds.
    void After(uint64_t ms, std::function<void()> action);
    void When(std::function<bool()> condition, std::function<void()> action);
    // Lets ms of clock time pass with the system running.
    void Wait(uint64_t ms) { m_desktop.RunFor(ms); }

    // A condition: a visible top-level window with this caption exists.
    std::function<bool()> WindowAppears(std::string caption) const;
    Point CentreOf(HWND hwnd) const;

private:
    void Step(std::function<void()> step);
    void Drive();

    Desktop& m_desktop;
    int m_held = 0;
};

} // namespace win
