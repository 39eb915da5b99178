// The splash that covers the server's start-up, and the strip shown under the IDE's own splash.
#pragma once

#include "platform/forms/Form.h"

namespace bridge {

// Borderless and centred on the screen, topmost, with the version in its picture.
class Splash final : public forms::Form {
public:
    explicit Splash(forms::Program& program);
};

// A strip sized to its picture; the add-in places it under the IDE's splash.
class ComboSplash final : public forms::Form {
public:
    explicit ComboSplash(forms::Program& program);
};

} // namespace bridge
