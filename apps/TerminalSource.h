// Commands typed on the terminal while a live window runs: a thread reads the lines, so that the
// window's loop never waits on the terminal, and the runner takes them one at a time.
#pragma once

#include "apps/Runner.h"

#include <deque>
#include <functional>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

namespace apps {

class TerminalSource final : public CommandSource {
public:
    // `wake` is called on the reading thread after each line and at the end of the input: it
    // must be safe to call from there (it wakes the window's loop). The prompt and the notes go
    // to `out`, written on the runner's thread.
    TerminalSource(std::istream& in, std::ostream& out, std::function<void()> wake);
    // A reader still waiting for input is left to end with the program: the stream it reads
    // (standard input) lives as long as the program does.
    ~TerminalSource() override;
    TerminalSource(const TerminalSource&) = delete;
    TerminalSource& operator=(const TerminalSource&) = delete;

    // A line has been typed. After the end of the input none ever is again: the end of the
    // terminal's input does not end the session, which goes on in the window until it closes.
    bool Ready() override;
    std::optional<Line> Next() override;

private:
    struct Shared {
        std::mutex mutex;
        std::deque<std::string> lines;
        bool ended = false;
        std::function<void()> wake;
    };

    std::shared_ptr<Shared> m_shared;
    std::thread m_reader;
    std::ostream& m_out;
    bool m_prompted = false;
    bool m_endNoted = false;
    int m_number = 0;
};

} // namespace apps
