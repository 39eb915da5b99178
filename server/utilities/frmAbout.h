// The about box: the product's picture and version.
#pragma once

#include "platform/forms/Form.h"

namespace server {
class ServerState;
}

namespace server::utilities {

class frmAbout : public forms::Form {
public:
    explicit frmAbout(ServerState& state);

private:
    ServerState& m_state;
};

// Shows the about box modally; the caller holds the modal bracket around it.
void ShowAbout(ServerState& state);

} // namespace server::utilities
