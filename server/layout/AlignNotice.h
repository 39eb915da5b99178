// The small notice that a reference wait was cancelled: topmost in the middle of the screen, it
// takes the activation from nobody and goes away after two seconds.
#pragma once

#include "platform/forms/Form.h"

namespace server {
class ServerState;
}

namespace server::layout {

inline constexpr int NoticeMs = 2000;

class AlignNotice : public forms::Form {
public:
    explicit AlignNotice(ServerState& state);
    // Shows the notice (again, from the start of its two seconds when it already shows).
    void ShowNotice();

private:
    ServerState& m_state;
};

} // namespace server::layout
