// The scripted user's actions, turned into steps of raw input.
#include "platform/win/ScriptedUser.h"

#include "platform/win/SendKeys.h"

namespace win {

// Queues the closure on the desktop's user-step queue without running it; Drive or a running
// message loop runs queued steps one at a time when the system is idle.
void ScriptedUser::Step(std::function<void()> step) { m_desktop.EnqueueUserStep(std::move(step)); }

void ScriptedUser::Drive()
{
    // Runs queued steps here only when no Batch is open and no pump is running. Inside a Batch the
    // steps wait for its destructor; inside a modal or other message loop they are left to that
    // loop, so an action called from a window procedure returns at once.
    if (m_held == 0 && m_desktop.PumpDepth() == 0)
        m_desktop.DoEvents();
}

Point ScriptedUser::CentreOf(HWND hwnd) const
{
    // Integer halving rounds toward the left and top. For example, left 100 and width 301 give x =
    // 100 + 150 = 250.
    Rect r = m_desktop.WindowRect(hwnd);
    return {r.left + r.Width() / 2, r.top + r.Height() / 2};
}

static Point ClientToScreenPoint(Desktop& d, HWND hwnd, Point client)
{
    // The point is converted in place on the local copy, so the caller's value is untouched.
    d.ClientToScreen(hwnd, client);
    return client;
}

void ScriptedUser::MoveTo(Point screen)
{
    // Each single-input action queues one step and then drives, so the move is processed before
    // the action returns when called outside any loop.
    Step([this, screen] { m_desktop.InjectMouseMove(screen); });
    Drive();
}

void ScriptedUser::MoveTo(HWND hwnd) { MoveTo(CentreOf(hwnd)); }
void ScriptedUser::MoveTo(HWND hwnd, Point client) { MoveTo(ClientToScreenPoint(m_desktop, hwnd, client)); }

void ScriptedUser::Press(MouseButton button)
{
    Step([this, button] { m_desktop.InjectMouseButton(button, true); });
    Drive();
}

void ScriptedUser::Release(MouseButton button)
{
    Step([this, button] { m_desktop.InjectMouseButton(button, false); });
    Drive();
}

void ScriptedUser::Click(Point screen, MouseButton button)
{
    // All three steps are queued before one Drive. The press is therefore handled only after the
    // move has reached its window, and the release only after the press.
    Step([this, screen] { m_desktop.InjectMouseMove(screen); });
    Step([this, button] { m_desktop.InjectMouseButton(button, true); });
    Step([this, button] { m_desktop.InjectMouseButton(button, false); });
    Drive();
}

void ScriptedUser::Click(HWND hwnd) { Click(CentreOf(hwnd)); }
void ScriptedUser::Click(HWND hwnd, Point client) { Click(ClientToScreenPoint(m_desktop, hwnd, client)); }

void ScriptedUser::DoubleClick(Point screen)
{
    Step([this, screen] { m_desktop.InjectMouseMove(screen); });
    // Two press and release pairs go out back to back, with no clock time added between them here.
    for (int i = 0; i < 2; ++i) {
        Step([this] { m_desktop.InjectMouseButton(MouseButton::Left, true); });
        Step([this] { m_desktop.InjectMouseButton(MouseButton::Left, false); });
    }
    Drive();
}

void ScriptedUser::DoubleClick(HWND hwnd) { DoubleClick(CentreOf(hwnd)); }
void ScriptedUser::DoubleClick(HWND hwnd, Point client) { DoubleClick(ClientToScreenPoint(m_desktop, hwnd, client)); }

void ScriptedUser::RightClick(Point screen) { Click(screen, MouseButton::Right); }
void ScriptedUser::RightClick(HWND hwnd) { RightClick(CentreOf(hwnd)); }
void ScriptedUser::RightClick(HWND hwnd, Point client) { RightClick(ClientToScreenPoint(m_desktop, hwnd, client)); }

void ScriptedUser::Drag(Point from, Point to, MouseButton button)
{
    Step([this, from] { m_desktop.InjectMouseMove(from); });
    Step([this, button] { m_desktop.InjectMouseButton(button, true); });
    constexpr int steps = 4;
    for (int i = 1; i <= steps; ++i) {
        // Integer interpolation moves a quarter of the way per step and ends exactly on `to`. From
        // x 0 to x 10 the moves land on 2, 5, 7 and 10.
        Point p {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        Step([this, p] { m_desktop.InjectMouseMove(p); });
    }
    Step([this, button] { m_desktop.InjectMouseButton(button, false); });
    Drive();
}

void ScriptedUser::KeyDown(UINT vk)
{
    Step([this, vk] { m_desktop.InjectKey(vk, false); });
    Drive();
}

void ScriptedUser::KeyUp(UINT vk)
{
    Step([this, vk] { m_desktop.InjectKey(vk, true); });
    Drive();
}

std::expected<void, std::string> ScriptedUser::TypeKeys(std::string_view keys)
{
    // The whole text is parsed before anything is queued, so a syntax error sends no keys at all.
    // The error goes both to the desktop's diagnostics and to the caller.
    auto strokes = ParseSendKeys(keys);
    if (!strokes) {
        m_desktop.Diagnose("scripted typing: " + strokes.error());
        return std::unexpected(strokes.error());
    }
    for (const KeyStroke& k : *strokes)
        Step([this, k] { m_desktop.InjectKey(k.vk, k.up); });
    Drive();
    return {};
}

void ScriptedUser::PickMenu(std::vector<std::string> path)
{
    Step([this, path = std::move(path)] {
        // The pop-up test happens when the step runs, not when PickMenu is called. A pop-up opened
        // by an earlier step in the same Batch is therefore the one answered.
        if (m_desktop.IsPopupOpen())
            m_desktop.AnswerPopup(path);
        else
            m_desktop.PickFromMenuBar(m_desktop.GetActiveWindow(), path);
    });
    Drive();
}

void ScriptedUser::PickMenu(HWND hwnd, std::vector<std::string> path)
{
    Step([this, hwnd, path = std::move(path)] { m_desktop.PickFromMenuBar(hwnd, path); });
    Drive();
}

void ScriptedUser::PickSystemMenu(HWND hwnd, std::string entry)
{
    Step([this, hwnd, entry = std::move(entry)] {
        if (m_desktop.IsPopupOpen())
            m_desktop.AnswerPopup({entry});
        else
            m_desktop.PickFromSystemMenu(hwnd, {entry});
    });
    Drive();
}

void ScriptedUser::DismissMenu()
{
    Step([this] { m_desktop.DismissPopup(); });
    Drive();
}

// These answers go straight into the desktop's queues rather than becoming steps, so they are in
// place before the dialog that consumes them opens.
void ScriptedUser::AnswerMessageBox(int buttonId) { m_desktop.QueueMessageBoxAnswer(buttonId); }
void ScriptedUser::ChooseFile(std::string path) { m_desktop.QueueFileDialogAnswer({false, std::move(path)}); }
void ScriptedUser::CancelFileDialog() { m_desktop.QueueFileDialogAnswer({true, {}}); }

void ScriptedUser::DropFiles(Point screen, std::vector<std::string> files)
{
    Step([this, screen, files = std::move(files)] {
        // A drop that no window takes is only diagnosed; the action itself does not fail.
        if (!m_desktop.DropFiles(screen, files))
            m_desktop.Diagnose("scripted drop: no window accepts files there");
    });
    Drive();
}

void ScriptedUser::After(uint64_t ms, std::function<void()> action)
{
    // The deadline is fixed from the clock at the time of this call, not when earlier queued steps
    // run.
    m_desktop.ScheduleAt(m_desktop.GetClock().Now() + ms, std::move(action));
}

void ScriptedUser::When(std::function<bool()> condition, std::function<void()> action)
{
    m_desktop.ScheduleWhen(std::move(condition), std::move(action));
}

std::function<bool()> ScriptedUser::WindowAppears(std::string caption) const
{
    // The lambda keeps a pointer to the desktop and its own copy of the caption, so it is valid
    // only while the desktop lives.
    Desktop* d = &m_desktop;
    return [d, caption = std::move(caption)] {
        // No class name is passed, so only the caption is used to find the window. A window that
        // exists but is hidden does not satisfy the condition.
        HWND h = d->FindWindow(nullptr, caption.c_str());
        return h && d->IsWindowVisible(h);
    };
}

} // namespace win
