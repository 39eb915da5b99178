// The Tip of the Day window: one tip of TWKTIP.TDF at a time, forward and back, and the switch
// that shows it at start-up.
#pragma once

#include "platform/forms/Form.h"
#include "server/utilities/Tips.h"

namespace forms {
class CheckBox;
class Label;
} // namespace forms

namespace server {
class ServerState;
}

namespace server::utilities {

class TipODay : public forms::Form {
public:
    explicit TipODay(ServerState& state);

    forms::Label* TxtTip() const;
    forms::CheckBox* ChkShowTips() const;

    // The tip after the one shown (the number in TipOfTheDay\CurrentTip), and the one before.
    void ShowNextTip();
    void ShowPreviousTip();

private:
    void LoadWindow();
    void ShowStep(const TipStep& step);
    std::vector<std::string> ReadTips() const;

    ServerState& m_state;
};

// The process's window, made on first use.
TipODay& TheTipODay(ServerState& state);
// Loads the window, hidden, when it is not loaded (the start-up's step with tips at start-up).
void LoadTipOfTheDay(ServerState& state);
// Shows the window modeless, loading it first when needed.
void ShowTipOfTheDay(ServerState& state);
// The start-up's load and the state timer's show.
void InstallTipOfTheDay(ServerState& state);

} // namespace server::utilities
