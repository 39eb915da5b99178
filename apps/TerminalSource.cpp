// The terminal's lines, read on a thread of their own and handed to the runner's thread.
#include "apps/TerminalSource.h"

namespace apps {

TerminalSource::TerminalSource(std::istream& in, std::ostream& out, std::function<void()> wake)
    : m_shared(std::make_shared<Shared>())
    , m_out(out)
{
    m_shared->wake = std::move(wake);
    // The thread holds its own copy of the shared_ptr, so the shared state outlives this object if
    // the thread is detached.
    m_reader = std::thread([shared = m_shared, &in] {
        std::string text;
        while (std::getline(in, text)) {
            // A trailing CR from CRLF input is dropped, so a line reads the same from either kind
            // of terminal.
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            std::lock_guard lock(shared->mutex);
            shared->lines.push_back(std::move(text));
            shared->wake();
        }
        // The end of input, or a read error, sets ended once, after the last line has been queued.
        std::lock_guard lock(shared->mutex);
        shared->ended = true;
        shared->wake();
    });
}

TerminalSource::~TerminalSource()
{
    bool ended = false;
    {
        std::lock_guard lock(m_shared->mutex);
        ended = m_shared->ended;
        // Swapping wake for a no-op under the lock means a reader still running never calls into
        // the window after this object is gone.
        m_shared->wake = [] { };
    }
    // Only a reader that has already ended can be joined without blocking on the terminal.
    if (ended)
        m_reader.join();
    else
        m_reader.detach();
}

bool TerminalSource::Ready()
{
    bool ready = false;
    bool ended = false;
    {
        std::lock_guard lock(m_shared->mutex);
        ready = !m_shared->lines.empty();
        ended = m_shared->ended;
    }
    // The prompt comes once for each command the runner asks for, as it does without a window.
    if (!ready && ended) {
        // The note is written once. When a prompt is showing, a newline first ends the "twk> "
        // line.
        if (!m_endNoted)
            m_out << (m_prompted ? "\n" : "") << "twk-ide: the terminal's input has ended; the session goes on until the window is closed"
                  << std::endl;
        m_endNoted = true;
    } else if (!m_prompted) {
        m_prompted = true;
        m_out << "twk> " << std::flush;
    }
    return ready;
}

std::optional<CommandSource::Line> TerminalSource::Next()
{
    std::lock_guard lock(m_shared->mutex);
    if (m_shared->lines.empty())
        return std::nullopt;
    std::string text = std::move(m_shared->lines.front());
    m_shared->lines.pop_front();
    // Clearing the flag makes the next Ready call prompt again. Line numbers start at 1.
    m_prompted = false;
    return Line {++m_number, std::move(text)};
}

} // namespace apps
