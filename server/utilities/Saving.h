// The notice that shows while AutoSave saves the project.
#pragma once

#include "platform/forms/Form.h"

namespace server {
class ServerState;
}

namespace server::utilities {

class Saving : public forms::Form {
public:
    explicit Saving(forms::Program& program);
};

// Shows the notice, topmost and painted at once, or hides it.
void ShowSaving(ServerState& state, bool show);

} // namespace server::utilities
