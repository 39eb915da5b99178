// The scenario runner: executes the commands of a twk-ide script as the scripted user, one at a
// time, each when the system has finished with the one before.
#pragma once

#include "apps/Expect.h"
#include "apps/Session.h"

#include <expected>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace forms {
class Control;
class Form;
}
namespace server::toolbar {
class TWKMain;
}
namespace server::layout {
class AlignPal;
}

namespace apps {

// Where the commands come from: a script's lines one by one, with their line numbers.
class CommandSource {
public:
    virtual ~CommandSource() = default;
    struct Line {
        int number = 0;
        std::string text;
    };
    // The next line, or nullopt at the end.
    virtual std::optional<Line> Next() = 0;
    // A source fed as a person types may have no line yet; the runner then lets the system run
    // (and a live window take input) until it has one, or until the IDE has closed.
    virtual bool Ready() { return true; }
};

// Lines of a stream; with a prompt, each is asked for on the output first (interactive use).
class StreamSource final : public CommandSource {
public:
    StreamSource(std::istream& in, std::ostream* prompt = nullptr)
        : m_in(in)
        , m_prompt(prompt)
    {
    }
    std::optional<Line> Next() override;

private:
    std::istream& m_in;
    std::ostream* m_prompt;
    int m_number = 0;
};

class LinesSource final : public CommandSource {
public:
    explicit LinesSource(std::vector<std::string> lines)
        : m_lines(std::move(lines))
    {
    }
    std::optional<Line> Next() override;

private:
    std::vector<std::string> m_lines;
    size_t m_next = 0;
};

enum class OnError {
    Stop,     // a script: the first failing command ends the run
    Continue, // interactive use: report it and read the next command
};

class Runner {
public:
    Runner(Session& session, std::ostream& out, std::ostream& err)
        : m_session(session)
        , m_out(out)
        , m_err(err)
    {
    }

    // Runs the commands of the source to its end, as the scripted user: each command is a
    // scripted step, run when the system is idle, so that a command can answer a modal loop the
    // one before it opened (a context menu, a dialog). Returns false when a command failed (with
    // OnError::Stop, the run ends there); failures are reported on the error stream as
    // "NAME line N: COMMAND: reason".
    bool Run(CommandSource& source, std::string_view sourceName, OnError onError);

    // One command's words, executed at once. Input it makes (clicks, keys) is queued as the
    // scripted user's steps, not yet processed (Run lets the system settle between commands);
    // `wait` lets the time pass right away.
    std::expected<void, std::string> Execute(const std::vector<std::string>& words);

    // True once `quit` closed the IDE.
    bool IdeClosed() const { return m_ideClosed; }

    // The person asks to end the session (closed the live window): the IDE is closed through its
    // Exit command, as by `quit`, and the run ends once it has closed. Its boxes (save changes?)
    // may call the exit off; the run then goes on.
    void EndSession();

private:
    void Step();
    void ScheduleStep(uint64_t delayMs);
    bool IdeHasStopped();
    // Closes what stands in the way of the command (an open message box takes its default
    // button, an open pop-up menu is dismissed); true when the command must wait for that.
    bool CloseModalStateFor(const std::string& command);

    std::expected<void, std::string> Print(const std::vector<std::string>& words);
    // `expect TOPIC ... LINE...` and `expect-not`: the topic printed silently, its lines checked.
    std::expected<void, std::string> Expect(const std::vector<std::string>& args, Expectation expectation);
    std::expected<ide::Ide*, std::string> RunningIde();
    std::expected<win::HWND, std::string> MainWindow();
    std::expected<win::HWND, std::string> ShowDesigner(const std::string& formName);
    std::expected<void, std::string> ClickControls(const std::string& form, const std::vector<std::string>& controls);
    std::expected<void, std::string> ClickEmpty(const std::string& form);
    std::expected<void, std::string> RightClick();
    std::expected<void, std::string> PickMenu(const std::vector<std::string>& path);
    std::expected<void, std::string> PickPopup(const std::vector<std::string>& path);
    // `set WINDOW CONTROL TEXT`, `press WINDOW CONTROL` and `print window WINDOW` on the
    // server's form whose caption is WINDOW.
    std::expected<void, std::string> ServerWindow(const std::vector<std::string>& words);
    // `press` on a control; a modal window it opens gets the script's next commands.
    std::expected<void, std::string> PressControl(forms::Control& control);
    // `drop WINDOW PATH...`: the files dropped on the middle of the server's window.
    std::expected<void, std::string> DropOnWindow(const std::vector<std::string>& args);
    // Whether the handler of a press runs now outside the modal window it opened (or before it
    // opens one): the script waits for it then.
    bool PressHandlerRuns() const;
    // The server's forms shown modally and on the screen now.
    std::vector<forms::Form*> ModalServerForms();
    std::expected<forms::Form*, std::string> ServerForm(const std::string& title);
    // `drag WINDOW CONTROL TOWINDOW TOCONTROL [X Y]`.
    std::expected<void, std::string> Drag(const std::vector<std::string>& args);
    void Click(win::Point screen, bool withShift);
    // The toolbar form of the server that runs now; null without the add-in.
    server::toolbar::TWKMain* ToolbarForm();
    // The alignment palette of the server that runs now; null until the server has loaded it.
    server::layout::AlignPal* PaletteForm();
    // `button ID`: a press and release at the centre of the button's image.
    std::expected<void, std::string> PressButton(const std::string& id);
    // `hover ID`: the cursor to the centre of the button's image, without a click.
    std::expected<void, std::string> Hover(const std::string& id);
    // `mouse move X Y`: the cursor to a screen pixel.
    std::expected<void, std::string> Mouse(const std::vector<std::string>& args);
    // `print tooltip`: `shown|TEXT` or `hidden`.
    std::expected<void, std::string> PrintTooltip();

    Session& m_session;
    std::ostream& m_out;
    std::ostream& m_err;

    CommandSource* m_source = nullptr;
    std::string m_sourceName;
    OnError m_onError = OnError::Stop;
    bool m_running = false;
    bool m_failed = false;
    std::optional<uint64_t> m_resumeAt; // a `wait` in progress
    std::optional<CommandSource::Line> m_retry; // a command waiting for a box or menu to close
    int m_retries = 0;
    bool m_ideClosed = false;
    bool m_allowUnanswered = false; // `allow unanswered`: boxes left to their default do not fail the script
    bool m_quitting = false; // `quit` was given and the IDE may still be closing
    // The presses whose handlers run now, innermost last: the pressed form's thread and its
    // modal depth before the press.
    struct PressInProgress {
        win::ThreadId thread = 0;
        int modalDepth = 0;
    };
    std::vector<PressInProgress> m_presses;
    bool m_wentOnInsidePress = false; // the last press's modal window took the script's next command
    bool m_endWhenClosed = false; // EndSession: the run ends when the IDE has closed
    uint64_t m_runNumber = 0;     // which Run a waiting step belongs to
};

// The commands the runner knows, by the words that name them: "select", "print", "print controls".
std::vector<std::string> CommandNames();

// Menu and pop-up lines in the `print menus` format, one per entry, two blanks per level.
std::vector<std::string> MenuLines(win::Desktop& desktop, win::HMENU menu);

} // namespace apps
