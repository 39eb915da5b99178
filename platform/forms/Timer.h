// The timer control: raises its event every Interval milliseconds of the desktop's clock while
// enabled.
#pragma once

#include "platform/forms/Control.h"

namespace forms {

class Timer : public ControlOf<Timer> {
public:
    Timer();

    std::string Kind() const override { return "Timer"; }
    bool HasTabIndex() const override { return false; }

    int Interval() const { return m_interval; }
    // 0 stops the timer.
    void SetInterval(int ms);

    // The Timer event.
    std::function<void()> OnTimer;

    bool ApplyProperty(const Property& property) override;

protected:
    std::string WindowClassName() const override { return "TwkTimer"; }
    win::LRESULT OnMessage(win::Message& msg) override;
    void OnWindowCreated() override;
    void OnEnabledChanged() override;

private:
    void Restart();
    int m_interval = 0;
};

} // namespace forms
