// The shell's state on one desktop: what it has shown and started (message boxes, help calls,
// launches), the file associations, the answers queued for the colour, font and print dialogs,
// and where it reports what a person would have had to decide.
#pragma once

#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/win/Types.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs {
class FileSystem;
}
namespace win {
class Desktop;
}

namespace shell {

// One message box as it was shown.
struct BoxRecord {
    std::string caption;
    uint32_t style = 0;
    std::string text;
    win::HWND hwnd = 0;
    win::HWND owner = 0;
    int result = 0; // the button pressed; 0 while the box shows
};

// One call of the help system.
struct HelpCall {
    win::HWND owner = 0;
    std::string file;
    uint32_t command = 0;
    uint32_t data = 0;   // the context number, or 0
    std::string keyword; // for the keyword commands
    bool succeeded = false;
};

// One program or document started through the shell.
struct Launch {
    std::string operation;  // "open" when the caller gave none
    std::string program;    // the program's path
    std::string document;   // the document's path, empty when a program was started directly
    std::string parameters;
    std::string directory;
    int showCmd = 0;
    win::ProcessId process = 0;
    win::HWND window = 0;
};

// The scripted user's answer to the next common dialog, given through its window: cancelled, or
// OK with the values given here typed and clicked in; a value left empty keeps what the dialog
// started with.
struct PrintChoice {
    int fromPage = 0;
    int toPage = 0;
    int copies = 1;
    bool selectedPages = false; // the "Pages" range instead of "All"
};

struct DialogAnswer {
    bool cancelled = false;
    std::optional<std::string> path;      // open and save dialogs: the name typed
    std::optional<gfx::Color> color;      // colour dialog; the font dialog's text colour
    std::optional<gfx::FontSpec> font;    // font dialog
    std::optional<PrintChoice> print;     // print dialog
};

// What a box or dialog does when nothing is queued for it and no scripted action is pending:
// take its default button (scripts and tests), or wait for a person (interactive use).
enum class WhenUnanswered { TakeDefault, Wait };

class Shell {
public:
    // The shell of a desktop, made on first use. It lives as long as the process; a new desktop
    // gets a new shell even where an old one stood at the same address.
    static Shell& Of(win::Desktop& desktop);

    // The drives that launches, help files and file dialogs look at. Without one, every file
    // counts as missing.
    void SetFileSystem(fs::FileSystem* files) { m_files = files; }
    fs::FileSystem* Files() const { return m_files; }

    void SetWhenUnanswered(WhenUnanswered policy) { m_whenUnanswered = policy; }
    WhenUnanswered GetWhenUnanswered() const { return m_whenUnanswered; }

    // Lines for the person watching: unanswered boxes, cancelled dialogs, answers that did not
    // fit. They go to standard error unless a sink is set, and are kept in Reports().
    void Report(std::string line);
    void SetReportSink(std::function<void(const std::string&)> sink) { m_reportSink = std::move(sink); }
    const std::vector<std::string>& Reports() const { return m_reports; }

    const std::vector<BoxRecord>& Boxes() const { return m_boxes; }
    const std::vector<HelpCall>& HelpCalls() const { return m_helpCalls; }
    const std::vector<Launch>& Launches() const { return m_launches; }

    void QueueDialogAnswer(DialogAnswer answer) { m_dialogAnswers.push_back(std::move(answer)); }
    std::optional<DialogAnswer> TakeDialogAnswer();

    // File associations by extension ("txt" or ".TXT"), without regard to case.
    void SetAssociation(std::string_view extension, std::string program);
    void RemoveAssociation(std::string_view extension);
    std::optional<std::string> Association(std::string_view extension) const;

    // Used by the shell's own calls.
    size_t AddBox(BoxRecord record);
    void SetBoxResult(size_t index, int result);
    void AddHelpCall(HelpCall call) { m_helpCalls.push_back(std::move(call)); }
    void AddLaunch(Launch launch) { m_launches.push_back(std::move(launch)); }
    win::ProcessId HelpProcess() const { return m_helpProcess; }
    void SetHelpProcess(win::ProcessId pid) { m_helpProcess = pid; }

    Shell();

private:
    static std::string ExtensionKey(std::string_view extension);

    fs::FileSystem* m_files = nullptr;
    WhenUnanswered m_whenUnanswered = WhenUnanswered::TakeDefault;
    std::function<void(const std::string&)> m_reportSink;
    std::vector<std::string> m_reports;
    std::vector<BoxRecord> m_boxes;
    std::vector<HelpCall> m_helpCalls;
    std::vector<Launch> m_launches;
    std::deque<DialogAnswer> m_dialogAnswers;
    std::map<std::string, std::string> m_associations; // upper-case extension without the dot
    win::ProcessId m_helpProcess = 0;
};

// A box as `print boxes` and the unanswered report write it: caption|style|text, with CR and LF
// written as \r and \n.
std::string FormatBoxLine(const BoxRecord& box);

} // namespace shell
