// The server's own small forms: the hidden start-up form, the wait window and the hint box, and
// the centring every window of the server does when it loads.
#pragma once

#include "platform/forms/Form.h"

#include <string_view>

namespace forms {
class Label;
class Timer;
} // namespace forms

namespace server {

// Where a window of `size` lands when centred on a screen of `screen` (both in twips).
inline double CenteredPosition(double screen, double size) { return (screen - size) / 2; }

// Puts the form in the middle of the screen, in twips.
void CenterForm(forms::Form& form);

// Enables the controls of one tab of a tabbed form: every control whose Tag is not empty is
// enabled exactly when the tag's numeric value is `tab`, so that the access keys of the other
// tabs never reach their controls.
void EnableTabControls(forms::Form& form, int tab);

// "Form2": never shown. Its Timer1 (1 ms, off until the IDE main window is known) runs the
// start-up once the add-in shows its splash.
class StartupForm : public forms::Form {
public:
    explicit StartupForm(forms::Program& program);
    forms::Timer* Timer1() const;
};

// "Working...": a small topmost box in the middle of the screen while a long operation runs.
// The caller sets the bold line `Message` before showing it.
class WaitForm : public forms::Form {
public:
    explicit WaitForm(forms::Program& program);
    forms::Label* Message() const;
    void SetMessage(std::string_view text);
};

// A one-line yellow hint at a point of the screen.
class HintBox : public forms::Form {
public:
    explicit HintBox(forms::Program& program);
    forms::Label* Tip() const;
    // Shows `text` with the box's top-left corner 29 pixels right of (x, y), in screen pixels,
    // without taking the activation from anyone.
    void ShowHint(int x, int y, std::string_view text);
    void HideHint();
};

} // namespace server
