// The timer control on the desktop's timers.
#include "platform/forms/Timer.h"

#include "platform/forms/FormFile.h"
#include "platform/win/Desktop.h"

namespace forms {

using namespace win;

namespace {
// The one timer each Timer window owns; Restart kills and sets it by this id, and OnMessage
// ignores WM_TIMER with any other id.
constexpr UINT_PTR TimerId = 1;
}

Timer::Timer()
    : ControlOf("VB.Timer")
{
    // Starts hidden, and ApplyProperty ignores a Visible setting from the form file.
    m_visible = false;
}

void Timer::SetInterval(int ms)
{
    m_interval = std::max(0, ms);
    Restart();
}

void Timer::OnEnabledChanged() { Restart(); }
void Timer::OnWindowCreated() { Restart(); }

// A desktop timer needs a window, so before the window exists this does nothing and
// OnWindowCreated starts the timer later.
void Timer::Restart()
{
    if (!HasWindow())
        return;
    // Killing first means a new interval restarts the count, and a disabled timer or an interval
    // of 0 stays stopped.
    Desk().KillTimer(hWnd(), TimerId);
    if (Enabled() && m_interval > 0)
        Desk().SetTimer(hWnd(), TimerId, static_cast<UINT>(m_interval));
}

LRESULT Timer::OnMessage(Message& msg)
{
    if (msg.message == WM_TIMER && msg.wParam == TimerId) {
        // Checked again because a tick may still arrive after the timer was disabled or set to 0.
        if (Enabled() && m_interval > 0 && OnTimer)
            OnTimer();
        return 0;
    }
    return Control::OnMessage(msg);
}

bool Timer::ApplyProperty(const Property& p)
{
    if (NamesEqual(p.Name(), "Interval"))
        m_interval = std::max(0, static_cast<int>(p.Number().value_or(0)));
    else if (NamesEqual(p.Name(), "Visible"))
        ;
    else
        return Control::ApplyProperty(p);
    return true;
}

} // namespace forms
