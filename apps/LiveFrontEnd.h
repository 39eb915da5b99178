// The live window as twk-ide sees it: a front end that shows the stand-in screen on a real one
// and puts a person's mouse and keyboard into the stand-in's input. The program that has one
// (twk-ide built with apps/live) hands twk-ide the way to open it; the library and its tests
// need none.
#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace win {
class Desktop;
}

namespace apps {

struct LiveOptions {
    int scale = 1;      // each pixel of the stand-in screen shows as scale x scale
    bool stats = false; // when the window closes, report how fast it followed the mouse
};

class LiveFrontEnd {
public:
    virtual ~LiveFrontEnd() = default;
    // Safe from any thread: the window's loop, waiting for input, returns to the system so that
    // the runner looks again (a line came from the terminal).
    virtual void Wake() = 0;
};

// Opens the window over the desktop, whose clock must run in real time; `onClose` is called on
// the desktop's thread when the person closes the window, `report` takes the figures of
// LiveOptions::stats. The error says why no window could be opened.
using OpenLiveFrontEnd = std::function<std::expected<std::unique_ptr<LiveFrontEnd>, std::string>(
    win::Desktop& desktop, const LiveOptions& options, std::function<void()> onClose, std::ostream& report)>;

} // namespace apps
