// The commands of the scenario language and the loop that runs them as the scripted user.
#include "apps/Runner.h"

#include "apps/CommandHelp.h"
#include "apps/Expect.h"
#include "apps/ScriptWords.h"
#include "ide/IdeWindows.h"
#include "platform/forms/Form.h"
#include "platform/forms/ScriptAccess.h"
#include "platform/forms/MouseCursor.h"
#include "platform/forms/Program.h"
#include "platform/gfx/ImageFile.h"
#include "platform/reg/Registry.h"
#include "platform/shell/CommonDialogs.h"
#include "platform/shell/MessageBox.h"
#include "platform/shell/Dialog.h"
#include "platform/shell/Shell.h"
#include "platform/win/ScriptedUser.h"
#include "server/core/Helpers.h"
#include "server/layout/AlignPal.h"
#include "server/toolbar/TWKMain.h"
#include "server/toolbar/TooltipWindow.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace apps {

namespace stdfs = std::filesystem;

namespace {

using Result = std::expected<void, std::string>;

// Wraps a reason as the error of any Result-like expected, so each command can write `return
// Fail(...)`.
std::unexpected<std::string> Fail(std::string why) { return std::unexpected(std::move(why)); }

constexpr const char* NoToolbar = "no toolbar: the add-in is not loaded";

// How many words a command takes after its name; -1 for any number.
struct Arity {
    // max below zero means any number of words from min upward. Execute and Print check the words
    // against this before they dispatch.
    int min = 0;
    int max = 0;
};

const std::map<std::string, Arity>& Commands()
{
    // Each entry gives the word counts after the command name. A name missing here is rejected as
    // unknown by Execute before any other check.
    static const std::map<std::string, Arity> commands = {
        {"project", {1, 1}}, {"wait", {1, 1}}, {"designer", {1, 1}}, {"code", {1, 1}},
        {"select", {2, -1}}, {"click", {2, 2}}, {"clickempty", {1, 1}}, {"rightclick", {0, 0}},
        {"button", {1, 1}}, {"menu", {1, -1}}, {"pick", {0, -1}}, {"command", {1, 1}},
        {"keys", {1, 1}}, {"answer", {1, 1}}, {"dialog-file", {1, 1}}, {"dialog-cancel", {0, 0}},
        {"set", {3, 3}}, {"press", {2, 2}}, {"expect-box", {1, 1}}, {"print", {1, 3}},
        {"shot", {1, 1}}, {"quit", {0, 0}}, {"minimize", {1, 1}},
        {"help", {0, 2}}, {"hover", {1, 1}}, {"mouse", {1, -1}}, {"drag", {4, 6}},
        {"drop", {2, -1}}, {"expect", {2, -1}}, {"expect-not", {2, -1}}, {"allow", {1, 1}},
        {"fault", {1, 3}},
        {"dialog-color", {3, 3}}, {"dialog-font", {2, 5}}, {"dialog-print", {0, 6}},
    };
    return commands;
}

const std::map<std::string, Arity>& PrintTopics()
{
    // The print and expect topics. Every topic here has min equal to max, and Expect relies on max
    // being the exact number of the topic's own words.
    static const std::map<std::string, Arity> topics = {
        {"controls", {1, 1}}, {"toolbar", {0, 0}}, {"palette", {0, 0}}, {"boxes", {0, 0}},
        {"clipboard", {0, 0}}, {"file", {1, 1}}, {"menus", {0, 0}}, {"popup", {0, 0}},
        {"tooltip", {0, 0}}, {"window", {1, 1}}, {"windows", {0, 0}}, {"registry", {1, 1}},
        {"processes", {0, 0}}, {"items", {2, 2}}, {"bitmap", {1, 1}}, {"code", {1, 1}},
    };
    return topics;
}

// What the mouse does, by the word after `mouse`, with the words each takes after it.
const std::map<std::string, Arity>& MouseActions()
{
    // `mouse down` allows up to three words: a window, a control and an optional `right`.
    static const std::map<std::string, Arity> actions = {{"move", {2, 2}}, {"down", {0, 3}}, {"up", {0, 1}}};
    return actions;
}

Result CheckArity(const std::string& what, const Arity& arity, size_t given)
{
    int n = static_cast<int>(given);
    // For example, {1,3} with 0 given fails with "takes 1 to 3 arguments, not 0", {2,-1} asks for
    // "at least 2", and {1,1} uses the singular "argument".
    if (n >= arity.min && (arity.max < 0 || n <= arity.max))
        return {};
    std::string expected = arity.max < 0 ? "at least " + std::to_string(arity.min)
        : arity.min == arity.max         ? std::to_string(arity.min)
                                         : std::to_string(arity.min) + " to " + std::to_string(arity.max);
    return Fail(what + " takes " + expected + " argument" + (arity.min == 1 && arity.max == 1 ? "" : "s") + ", not "
        + std::to_string(n));
}

std::expected<int64_t, std::string> ParseInteger(const std::string& text, std::string_view what)
{
    int64_t value = 0;
    // from_chars accepts no leading '+' or spaces. The end pointer check rejects trailing text, so
    // "12x" fails while "-5" parses. Range checks are left to each caller.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::unexpected(std::string(what) + " must be a whole number, not '" + text + "'");
    return value;
}

// `dialog-color R G B`: each a whole number from 0 to 255.
std::expected<shell::DialogAnswer, std::string> ColorAnswer(const std::vector<std::string>& args)
{
    // The parse and range checks stop at the first bad channel and name it in the error, for
    // example "the green must lie between 0 and 255, not 300".
    const char* names[] = {"red", "green", "blue"};
    int values[3] = {};
    for (int i = 0; i < 3; ++i) {
        std::expected<int64_t, std::string> value = ParseInteger(args[i], std::string("the ") + names[i]);
        if (!value)
            return std::unexpected(value.error());
        if (*value < 0 || *value > 255)
            return std::unexpected(std::string("the ") + names[i] + " must lie between 0 and 255, not " + args[i]);
        values[i] = static_cast<int>(*value);
    }
    shell::DialogAnswer answer;
    answer.color = gfx::RGB(static_cast<uint8_t>(values[0]), static_cast<uint8_t>(values[1]), static_cast<uint8_t>(values[2]));
    return answer;
}

// `dialog-font FACE SIZE [bold] [italic] [underline]`: a face the dialog lists, a size in points.
std::expected<shell::DialogAnswer, std::string> FontAnswer(const std::vector<std::string>& args)
{
    // The face is matched with no regard to case, and the stored name is the dialog's own
    // spelling, so "arial" becomes the listed face.
    const std::vector<std::string>& faces = shell::FontFaceNames();
    auto lower = [](std::string text) {
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    auto face = std::ranges::find_if(faces, [&](const std::string& f) { return lower(f) == lower(args[0]); });
    if (face == faces.end()) {
        std::string list;
        for (const std::string& f : faces)
            list += (list.empty() ? "" : ", ") + f;
        return std::unexpected("the font dialog has no face '" + args[0] + "' (it lists " + list + ")");
    }
    std::expected<int64_t, std::string> size = ParseInteger(args[1], "the font size");
    if (!size)
        return std::unexpected(size.error());
    // The size must be a whole number of points from 1 to 1638. The check runs after the face is
    // found, so an unknown face is reported first.
    if (*size < 1 || *size > 1638)
        return std::unexpected("the font size must lie between 1 and 1638, not " + args[1]);
    gfx::FontSpec font;
    font.name = *face;
    font.size = static_cast<double>(*size);
    // Style words are lower-cased before the duplicate check, so "Bold bold" fails as given twice.
    std::set<std::string> seen;
    for (size_t i = 2; i < args.size(); ++i) {
        std::string word = args[i];
        std::ranges::transform(word, word.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (!seen.insert(word).second)
            return std::unexpected("'" + args[i] + "' is given twice");
        if (word == "bold")
            font.bold = true;
        else if (word == "italic")
            font.italic = true;
        else if (word == "underline")
            font.underline = true;
        else
            return std::unexpected("the font style must be bold, italic or underline, not '" + args[i] + "'");
    }
    shell::DialogAnswer answer;
    answer.font = font;
    return answer;
}

// `dialog-print [copies N] [from A to B]`.
std::expected<shell::DialogAnswer, std::string> PrintAnswer(const std::vector<std::string>& args)
{
    shell::PrintChoice choice;
    bool copiesGiven = false;
    // The loop moves past the keyword and its numbers, 2 words for copies and 4 for a page range.
    // For example "copies 3 from 2 to 5" gives 3 copies and pages 2 to 5. A repeated keyword
    // fails, and so does any other word.
    for (size_t i = 0; i < args.size();) {
        // Reads the word at `at` as a number from 1 to `high`. It fails when the words run out, so
        // "copies" given alone reports that the number is missing.
        auto number = [&](size_t at, std::string_view what, int64_t high) -> std::expected<int, std::string> {
            if (at >= args.size())
                return std::unexpected(std::string(what) + " is missing");
            std::expected<int64_t, std::string> value = ParseInteger(args[at], what);
            if (!value)
                return std::unexpected(value.error());
            if (*value < 1 || *value > high)
                return std::unexpected(std::string(what) + " must lie between 1 and " + std::to_string(high) + ", not " + args[at]);
            return static_cast<int>(*value);
        };
        if (args[i] == "copies" && !copiesGiven) {
            std::expected<int, std::string> copies = number(i + 1, "the number of copies", 9999);
            if (!copies)
                return std::unexpected(copies.error());
            choice.copies = *copies;
            copiesGiven = true;
            i += 2;
        } else if (args[i] == "from" && !choice.selectedPages) {
            std::expected<int, std::string> from = number(i + 1, "the first page", 9999);
            if (!from)
                return std::unexpected(from.error());
            if (i + 2 >= args.size() || args[i + 2] != "to")
                return std::unexpected(std::string("from A must be followed by to B"));
            std::expected<int, std::string> to = number(i + 3, "the last page", 9999);
            if (!to)
                return std::unexpected(to.error());
            // An equal first and last page passes, which selects a single page.
            if (*to < *from)
                return std::unexpected("the last page " + std::to_string(*to) + " comes before the first " + std::to_string(*from));
            choice.selectedPages = true;
            choice.fromPage = *from;
            choice.toPage = *to;
            i += 4;
        } else {
            return std::unexpected("expected copies N or from A to B, not '" + args[i] + "'");
        }
    }
    shell::DialogAnswer answer;
    answer.print = choice;
    return answer;
}

std::string StripAmpersands(std::string_view text)
{
    std::string out;
    // A lone '&' is dropped and a doubled one stays as one '&'. So "&File" becomes "File", "A&&B"
    // becomes "A&B", and a '&' at the very end is kept.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&')
            continue;
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

bool SameLoosely(std::string_view a, std::string_view b)
{
    std::string x = StripAmpersands(a);
    std::string y = StripAmpersands(b);
    // An accelerator shown after a tab or a character 8 is not part of what the user names.
    x = x.substr(0, x.find_first_of("\t\b"));
    y = y.substr(0, y.find_first_of("\t\b"));
    // The comparison ignores case character by character and needs equal lengths. So
    // "&Open...\tCtrl+O" matches "open...".
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](char c, char d) {
        return std::tolower(static_cast<unsigned char>(c)) == std::tolower(static_cast<unsigned char>(d));
    });
}

// The entry of a menu named by text: exactly as written, else without ampersands and case.
std::optional<int> FindMenuEntry(win::Desktop& desktop, win::HMENU menu, std::string_view text)
{
    int count = desktop.GetMenuItemCount(menu);
    // The exact pass over all entries runs before the loose pass. An entry written exactly as
    // given therefore wins over an earlier one that only matches loosely.
    for (int loose = 0; loose < 2; ++loose)
        for (int i = 0; i < count; ++i) {
            std::string entry = desktop.GetMenuString(menu, static_cast<win::UINT>(i), win::MF_BYPOSITION);
            if (loose ? SameLoosely(entry, text) : entry == text)
                return i;
        }
    return std::nullopt;
}

std::string EntryList(win::Desktop& desktop, win::HMENU menu)
{
    std::string list;
    // Entries with empty text, such as separators, are left out. A menu with nothing else is
    // listed as "none".
    for (int i = 0; i < desktop.GetMenuItemCount(menu); ++i) {
        std::string entry = desktop.GetMenuString(menu, static_cast<win::UINT>(i), win::MF_BYPOSITION);
        if (entry.empty())
            continue;
        list += list.empty() ? "\"" : ", \"";
        list += entry + "\"";
    }
    return list.empty() ? "none" : list;
}

void AppendMenuLines(win::Desktop& desktop, win::HMENU menu, int level, std::vector<std::string>& lines)
{
    // Recursion ends below nesting level 8, so submenus deeper than that are not listed.
    if (level > 8)
        return;
    int count = desktop.GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        auto position = static_cast<win::UINT>(i);
        win::UINT state = desktop.GetMenuState(menu, position, win::MF_BYPOSITION);
        win::HMENU sub = desktop.GetSubMenu(menu, i);
        // Separators that open no submenu show as "-". Entries that open a submenu print the ID
        // -1, and others print their command ID read as signed 32-bit. Each line is indented two
        // spaces per level and reads text|id|state.
        std::string text = (state & win::MF_SEPARATOR) && !sub ? "-" : desktop.GetMenuString(menu, position, win::MF_BYPOSITION);
        int64_t id = sub ? -1 : static_cast<int32_t>(desktop.GetMenuItemID(menu, i));
        lines.push_back(std::string(static_cast<size_t>(level) * 2, ' ') + EscapeLineBreaks(text) + "|" + std::to_string(id) + "|"
            + std::to_string(state));
        if (sub)
            AppendMenuLines(desktop, sub, level + 1, lines);
    }
}

// `WIDTHxHEIGHT BITS` of a bitmap file's bytes, or why they are not a bitmap.
std::string DescribeBitmap(std::string bytes)
{
    // A form's companion file starting with a picture record: the bitmap inside the record.
    if (bytes.size() > 12 && bytes.compare(4, 4, std::string_view("lt\0\0", 4)) == 0)
        bytes.erase(0, 12);
    // The size comes from the decoded bitmap. The third figure is the 16-bit little-endian value
    // at byte 28 of the BMP data, which is the bits-per-pixel field of the standard header.
    std::expected<gfx::Bitmap, std::string> decoded = gfx::DecodeBmp(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    if (!decoded)
        return "not a bitmap: " + decoded.error();
    auto u16 = [&](size_t at) { return static_cast<unsigned>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8); };
    return std::to_string(decoded->Width()) + "x" + std::to_string(decoded->Height()) + " " + std::to_string(u16(28));
}

bool IsOrIsInside(win::Desktop& desktop, win::HWND hwnd, win::HWND window)
{
    // True when hwnd is the window itself or any window nested inside it. Clicks use this to make
    // sure a screen point lands on the intended window.
    return hwnd == window || desktop.IsChild(window, hwnd);
}

} // namespace

std::vector<std::string> CommandNames()
{
    // Lists every command name except the plain "mouse". That one is replaced by "mouse move",
    // "mouse down" and "mouse up", and every print topic is added as "print TOPIC". Map order
    // keeps each group sorted.
    std::vector<std::string> names;
    for (const auto& [name, arity] : Commands())
        if (name != "mouse")
            names.push_back(name);
    for (const auto& [action, arity] : MouseActions())
        names.push_back("mouse " + action);
    for (const auto& [topic, arity] : PrintTopics())
        names.push_back("print " + topic);
    return names;
}

// ---- Sources ----

std::optional<CommandSource::Line> StreamSource::Next()
{
    // The prompt goes out before each read only when a prompt stream is set, and it is flushed so
    // a terminal shows it before getline blocks.
    if (m_prompt)
        *m_prompt << "twk> " << std::flush;
    std::string text;
    if (!std::getline(m_in, text))
        return std::nullopt;
    // A trailing CR is dropped so that scripts saved with CRLF line ends parse as LF ones. Line
    // numbers count every line read, blank ones included.
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return Line {++m_number, std::move(text)};
}

std::optional<CommandSource::Line> LinesSource::Next()
{
    if (m_next >= m_lines.size())
        return std::nullopt;
    // Line numbers are 1-based positions in the vector, so an error report names the script line.
    int number = static_cast<int>(m_next) + 1;
    return Line {number, m_lines[m_next++]};
}

// ---- The run loop ----

bool Runner::Run(CommandSource& source, std::string_view sourceName, OnError onError)
{
    // Run owns the desktop's loop until the script ends: Step runs one command and schedules the
    // next. Raising m_runNumber makes callbacks left from an earlier Run skip their Step.
    win::Desktop& desktop = m_session.Desktop();
    m_source = &source;
    m_sourceName = sourceName;
    m_onError = onError;
    m_running = true;
    m_failed = false;
    m_resumeAt.reset();
    ++m_runNumber;
    desktop.EnqueueUserStep([this] { Step(); });
    while (m_running) {
        desktop.DoEvents();
        if (!m_running)
            break;
        // A delayed step (wait, or polling during quit) is reached by moving the simulated clock
        // to its time. A time already past runs the clock for 0.
        if (m_resumeAt) {
            uint64_t now = desktop.GetClock().Now();
            desktop.RunFor(*m_resumeAt > now ? *m_resumeAt - now : 0);
            continue;
        }
        // Nothing could run now: wait for what is scheduled (a timer, a line from the terminal).
        if (!desktop.HasPendingScript() || !desktop.WaitIdle()) {
            m_err << m_sourceName << ": the script cannot go on: the system is waiting for nothing" << std::endl;
            m_failed = true;
            break;
        }
    }
    // Unanswered boxes count as a failure only in Stop mode, only when the script has not already
    // failed, and only without `allow unanswered`. The reports come from CloseModalStateFor and
    // the shell's own default answers.
    if (onError == OnError::Stop && !m_failed && !m_allowUnanswered) {
        // A script that left a box or a dialog for its default answer did not say what the person
        // answers: that is a fault of the script, unless it says it means it.
        std::vector<std::string> unanswered;
        for (const std::string& report : shell::Shell::Of(desktop).Reports())
            if (report.starts_with("unanswered"))
                unanswered.push_back(report);
        if (!unanswered.empty()) {
            m_err << m_sourceName << ": " << unanswered.size() << " message box(es) or dialog(s) left unanswered"
                  << " (a script that means it says `allow unanswered`):";
            for (const std::string& report : unanswered)
                m_err << "\n  " << report;
            m_err << std::endl;
            m_failed = true;
        }
    }
    m_running = false;
    m_source = nullptr;
    return !m_failed;
}

void Runner::ScheduleStep(uint64_t delayMs)
{
    win::Desktop& desktop = m_session.Desktop();
    if (delayMs == 0) {
        desktop.EnqueueUserStep([this] { Step(); });
        return;
    }
    // m_resumeAt tells Run's loop to advance the clock to this time instead of waiting idle. Step
    // clears it when it runs.
    m_resumeAt = desktop.GetClock().Now() + delayMs;
    desktop.ScheduleAt(*m_resumeAt, [this] { Step(); });
}

void Runner::Step()
{
    // Each guard below can end this step early and arrange for Step to run again later. Their
    // order matters: handler, quit, closed IDE, input readiness, then the command itself.
    m_resumeAt.reset();
    if (!m_running || !m_source)
        return;
    if (PressHandlerRuns()) {
        // A pressed control's handler lets events run after its modal window closed: the next
        // command waits until the handler is done, as the person would.
        m_session.Desktop().ScheduleWhen([this] { return !PressHandlerRuns(); }, [this] { Step(); });
        return;
    }
    if (m_quitting && m_session.Ide() && m_session.Ide()->IsRunning()) {
        // The exit lets messages run while the add-in and its server shut down; the scripted
        // user waits for that to finish, unless a box of the exit asks something first.
        win::Desktop& desktop = m_session.Desktop();
        // A box with result 0 is still open. While the exit is under way and no box or pop-up
        // needs the user, Step polls again after 1 ms of simulated time.
        bool boxOpen = false;
        for (const shell::BoxRecord& box : shell::Shell::Of(desktop).Boxes())
            boxOpen = boxOpen || box.result == 0;
        win::ThreadId ideThread = desktop.GetWindowThreadProcessId(m_session.Ide()->MainWindow());
        // The IDE thread blocked in an outgoing call means the exit is still talking to the add-in
        // or server. When that ends with no box open, the quit is treated as finished or called
        // off.
        bool closing = ideThread != 0 && desktop.IsBlockedInOutgoingCall(ideThread);
        if (closing && !boxOpen && !desktop.IsPopupOpen()) {
            ScheduleStep(1);
            return;
        }
        if (!closing && !boxOpen)
            m_quitting = false; // the exit was called off, or is done
    } else {
        m_quitting = false;
    }
    // The IDE closing is handled once. In Continue mode, or after EndSession asked for the end,
    // the run stops. Otherwise the commands go on and those that need the IDE fail.
    if (!m_ideClosed && IdeHasStopped()) {
        m_ideClosed = true;
        if (m_onError == OnError::Continue || m_endWhenClosed) {
            m_running = false;
            return;
        }
    }
    // A source with no line ready, such as a terminal, is waited on without blocking. The
    // condition also wakes when a new Run starts, the run ends, or the IDE stops. The captured run
    // number keeps a stale wakeup from stepping a later run.
    if (!m_retry && !m_source->Ready()) {
        win::Desktop& desktop = m_session.Desktop();
        uint64_t run = m_runNumber;
        desktop.ScheduleWhen(
            [this, run] { return run != m_runNumber || !m_running || m_source->Ready() || (!m_ideClosed && IdeHasStopped()); },
            [this, run] {
                if (run == m_runNumber)
                    Step();
            });
        return;
    }
    std::optional<CommandSource::Line> line;
    // A retried line keeps its retry count. Only a fresh line from the source resets m_retries to
    // 0.
    if (m_retry) {
        line = std::move(m_retry);
        m_retry.reset();
    } else {
        line = m_source->Next();
        m_retries = 0;
    }
    if (!line) {
        // The input ended inside a window the server shows modally: the runner can hand back
        // only once that window's loop is over, so the window is closed, as its close box does.
        if (!m_presses.empty())
            for (forms::Form* form : ModalServerForms()) {
                m_err << "twk-ide: the input ended while \"" << form->Caption() << "\" was open; closed it" << std::endl;
                m_session.Desktop().PostMessage(form->hWnd(), win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
            }
        m_running = false;
        return;
    }
    auto report = [&](const std::string& why) {
        std::string command = line->text;
        size_t first = command.find_first_not_of(" \t");
        command = first == std::string::npos ? std::string() : command.substr(first);
        m_err << m_sourceName << " line " << line->number << ": " << command << ": " << why << std::endl;
        m_failed = true;
    };
    uint64_t delay = 0;
    std::expected<std::vector<std::string>, std::string> words = SplitWords(line->text);
    if (!words) {
        report("expected " + words.error());
    } else if (!words->empty()) {
        // The line that needed a box or pop-up closed is kept and run again on the next step,
        // after the close has taken effect. On the sixth attempt in a row it is reported instead
        // of retried.
        if (CloseModalStateFor((*words)[0])) {
            if (++m_retries > 5) {
                report("a message box or menu stays open");
            } else {
                m_retry = std::move(line);
                ScheduleStep(0);
                return;
            }
        } else if ((*words)[0] == "wait" && words->size() == 2) {
            std::expected<int64_t, std::string> ms = ParseInteger((*words)[1], "the time to wait");
            if (!ms || *ms < 0)
                report(ms ? "the time to wait cannot be negative" : ms.error());
            else
                delay = static_cast<uint64_t>(*ms);
        } else if (Result done = Execute(*words); !done) {
            report(done.error());
        }
    }
    // In Continue mode a failed command is reported and the script goes on with the next line.
    if (m_failed && m_onError == OnError::Stop) {
        m_running = false;
        return;
    }
    if (m_wentOnInsidePress) {
        // The script went on inside the modal window the command opened, and goes on from there.
        m_wentOnInsidePress = false;
        return;
    }
    ScheduleStep(delay);
}

bool Runner::PressHandlerRuns() const
{
    if (m_presses.empty())
        return false;
    // Only the innermost press counts. Its handler is still running once the modal depth of its
    // thread is back at or below the depth recorded when the press began.
    const PressInProgress& press = m_presses.back();
    return m_session.Desktop().ModalDepth(press.thread) <= press.modalDepth;
}

bool Runner::IdeHasStopped() { return m_session.Ide() && !m_session.Ide()->IsRunning(); }

void Runner::EndSession()
{
    // The work is queued as a user step so that it runs between commands, never in the middle of
    // one.
    win::Desktop& desktop = m_session.Desktop();
    desktop.EnqueueUserStep([this] {
        win::Desktop& desktop = m_session.Desktop();
        // With no IDE running, or a quit already under way, the session simply ends when the IDE
        // has closed.
        if (!m_session.Ide() || !m_session.Ide()->IsRunning() || m_quitting) {
            m_endWhenClosed = true;
            return;
        }
        if (desktop.IsPopupOpen()) {
            desktop.DismissPopup();
            // Dismissing the pop-up takes effect only after messages run. The close is therefore
            // queued again instead of going on now.
            EndSession(); // once the menu has closed
            return;
        }
        // Like any program with a message box up, the IDE does not close under it.
        for (const shell::BoxRecord& box : shell::Shell::Of(desktop).Boxes())
            if (box.result == 0) {
                m_err << "twk-ide: a message box is open; answer it, then close the window again" << std::endl;
                return;
            }
        m_endWhenClosed = true;
        // Quitting from here makes Step end the run once the IDE has stopped, because
        // m_endWhenClosed is set.
        if (Result done = Execute({"quit"}); !done)
            m_err << "twk-ide: " << done.error() << std::endl;
    });
}

bool Runner::CloseModalStateFor(const std::string& command)
{
    // What a person can do while a message box or a pop-up menu is open without closing it:
    // answer it, look at the screen, wait, type into it (a menu takes the arrows, Enter, Escape
    // and its letters), line up the answer to a dialog, ask for help.
    static const std::set<std::string> besideBox = {
        "answer", "print", "shot", "expect-box", "expect", "expect-not", "allow", "wait", "keys", "dialog-file",
        "dialog-cancel", "dialog-color", "dialog-font", "dialog-print", "help"};
    static const std::set<std::string> besidePopup = {"pick", "answer", "print", "shot", "expect-box", "expect", "expect-not",
        "allow", "wait", "keys", "dialog-file", "dialog-cancel", "dialog-color", "dialog-font", "dialog-print", "help"};
    win::Desktop& desktop = m_session.Desktop();
    // An open pop-up is dismissed for any command not in besidePopup, and the caller retries the
    // command. The box is dealt with only on a later attempt.
    if (desktop.IsPopupOpen() && !besidePopup.contains(command)) {
        desktop.DismissPopup();
        return true;
    }
    // The commands in besideBox run while a box stays open. This lets a script answer or inspect
    // the box.
    if (besideBox.contains(command))
        return false;
    shell::Shell& shell = shell::Shell::Of(desktop);
    for (const shell::BoxRecord& box : shell.Boxes()) {
        // Only shell dialog windows still showing and not yet carrying a result are closed. Any
        // other record is skipped.
        auto* dialog = box.result == 0 ? desktop.GetWindowAs<shell::DialogWindow>(box.hwnd) : nullptr;
        if (!dialog || dialog->Result())
            continue;
        // Any other command needs the box gone: it takes its default button, as one nobody
        // answers does.
        if (!dialog->PressPending()) {
            shell.Report("unanswered: " + shell::FormatBoxLine(box));
            dialog->PressButton(dialog->DefaultId());
        }
        // One box is closed per call. The caller retries the command, which closes any further
        // boxes one at a time.
        return true;
    }
    return false;
}

// ---- Commands ----

std::expected<ide::Ide*, std::string> Runner::RunningIde()
{
    // RunningIde separates "never started" from "closed" so that the messages tell the two apart.
    ide::Ide* ide = m_session.Ide();
    if (!ide)
        return Fail("the IDE is not running");
    if (!ide->IsRunning())
        return Fail("the IDE has been closed");
    return ide;
}

std::expected<win::HWND, std::string> Runner::MainWindow()
{
    auto ide = RunningIde();
    if (!ide)
        return std::unexpected(ide.error());
    win::HWND main = (*ide)->MainWindow();
    if (!main)
        return Fail("the IDE has no main window");
    return main;
}

Result Runner::Execute(const std::vector<std::string>& words)
{
    // An empty word list does nothing. Step never passes one, since it skips empty lines before
    // calling.
    if (words.empty())
        return {};
    const std::string& name = words[0];
    auto known = Commands().find(name);
    if (known == Commands().end())
        return Fail("unknown command '" + name + "'");
    std::vector<std::string> args(words.begin() + 1, words.end());
    // The command's word count is checked before dispatch. The branches below can therefore index
    // args up to the command's minimum without further checks.
    if (Result arity = CheckArity(name, known->second, args.size()); !arity)
        return arity;
    win::Desktop& desktop = m_session.Desktop();

    if (name == "print")
        return Print(args);
    if (name == "expect" || name == "expect-not")
        return Expect(args, name == "expect" ? Expectation::Present : Expectation::Absent);
    if (name == "allow") {
        if (args[0] != "unanswered")
            return Fail("allow takes the word unanswered, not '" + args[0] + "'");
        m_allowUnanswered = true;
        return {};
    }
    if (name == "help") {
        // `help` alone gives the index. With one or two words it looks up that command, so "help
        // print file" asks for "print file".
        std::string command = args.empty() ? std::string() : args.size() == 1 ? args[0] : args[0] + " " + args[1];
        std::optional<std::string> text = args.empty() ? HelpIndex() : HelpFor(command);
        if (!text)
            return Fail("no command '" + command + "'; type help for the list");
        m_out << *text << std::flush;
        return {};
    }
    if (name == "wait") {
        std::expected<int64_t, std::string> ms = ParseInteger(args[0], "the time to wait");
        if (!ms)
            return std::unexpected(ms.error());
        if (*ms < 0)
            return Fail("the time to wait cannot be negative");
        // Reached only when Execute is called with a `wait` directly. Step handles its own `wait`
        // lines by delaying the next step.
        desktop.RunFor(static_cast<uint64_t>(*ms));
        return {};
    }
    if (name == "project") {
        auto ide = RunningIde();
        if (!ide)
            return std::unexpected(ide.error());
        std::expected<std::string, std::string> path = m_session.ToDrivePath(args[0]);
        if (!path)
            return std::unexpected(path.error());
        // Cancel to the question about unsaved changes keeps the project open, as the person chose.
        if (ide::Expected<void> opened = (*ide)->OpenProject(*path); !opened && opened.error().code != ide::ErrorCode::Cancelled)
            return Fail(opened.error().message);
        return {};
    }
    if (name == "designer" || name == "code") {
        auto ide = RunningIde();
        if (!ide)
            return std::unexpected(ide.error());
        // Each command uses one name as the form or module to open.
        ide::Expected<win::HWND> shown = name == "designer" ? (*ide)->ShowDesigner(args[0]) : (*ide)->ShowCodeWindow(args[0]);
        if (!shown)
            return Fail(shown.error().message);
        return {};
    }
    if (name == "select")
        return ClickControls(args[0], std::vector<std::string>(args.begin() + 1, args.end()));
    if (name == "click")
        return ClickControls(args[0], {args[1]});
    if (name == "clickempty")
        return ClickEmpty(args[0]);
    if (name == "rightclick")
        return RightClick();
    if (name == "button")
        return PressButton(args[0]);
    if (name == "hover")
        return Hover(args[0]);
    if (name == "mouse")
        return Mouse(args);
    if (name == "drag")
        return Drag(args);
    if (name == "menu")
        return PickMenu(args);
    if (name == "pick")
        return PickPopup(args);
    if (name == "command") {
        std::expected<int64_t, std::string> id = ParseInteger(args[0], "the command");
        if (!id)
            return std::unexpected(id.error());
        // The command ID must fit the 16 bits that are posted as the WM_COMMAND parameter.
        if (*id < 0 || *id > 0xFFFF)
            return Fail("the command must lie between 0 and 65535");
        auto main = MainWindow();
        if (!main)
            return std::unexpected(main.error());
        // The command is posted, so it runs when the IDE's messages are next processed, after this
        // command returns.
        desktop.PostMessage(*main, win::WM_COMMAND, static_cast<win::WPARAM>(*id), 0);
        return {};
    }
    if (name == "keys") {
        if (auto ide = RunningIde(); !ide)
            return std::unexpected(ide.error());
        if (std::expected<void, std::string> typed = desktop.User().TypeKeys(args[0]); !typed)
            return Fail(typed.error());
        return {};
    }
    if (name == "answer") {
        // A ButtonId of 0 means the word names no message box button. A valid answer is queued for
        // the next box that asks.
        int button = shell::ButtonId(args[0]);
        if (button == 0)
            return Fail("the answer must be OK, Cancel, Abort, Retry, Ignore, Yes or No, not '" + args[0] + "'");
        desktop.QueueMessageBoxAnswer(button);
        return {};
    }
    if (name == "dialog-file") {
        std::expected<std::string, std::string> path = m_session.ToDrivePath(args[0]);
        if (!path)
            return std::unexpected(path.error());
        shell::DialogAnswer answer;
        answer.path = *path;
        // Dialog answers are queued in the order given and used by the dialogs that open later.
        shell::Shell::Of(desktop).QueueDialogAnswer(std::move(answer));
        return {};
    }
    if (name == "dialog-cancel") {
        shell::DialogAnswer cancel;
        cancel.cancelled = true;
        shell::Shell::Of(desktop).QueueDialogAnswer(std::move(cancel));
        return {};
    }
    if (name == "dialog-color" || name == "dialog-font" || name == "dialog-print") {
        std::expected<shell::DialogAnswer, std::string> answer = name == "dialog-color" ? ColorAnswer(args)
            : name == "dialog-font"                                                    ? FontAnswer(args)
                                                                                       : PrintAnswer(args);
        if (!answer)
            return std::unexpected(answer.error());
        shell::Shell::Of(desktop).QueueDialogAnswer(std::move(*answer));
        return {};
    }
    if (name == "set" || name == "press")
        return ServerWindow(words);
    if (name == "drop")
        return DropOnWindow(args);
    if (name == "expect-box") {
        const std::vector<shell::BoxRecord>& boxes = shell::Shell::Of(desktop).Boxes();
        if (boxes.empty())
            return Fail("no message box was shown");
        // Only the most recent box is compared, and its text must match exactly, line breaks
        // included.
        if (boxes.back().text != args[0])
            return Fail("the last message box said \"" + EscapeLineBreaks(boxes.back().text) + "\"");
        return {};
    }
    if (name == "shot") {
        stdfs::path file(args[0]);
        std::error_code ec;
        // Missing folders for the shot are created. A failure to create them shows up later as the
        // save failing.
        if (file.has_parent_path())
            stdfs::create_directories(file.parent_path(), ec);
        desktop.UpdateScreen();
        // A custom cursor is drawn on a copy of the screen, so a person sees it in the shot.
        if (gfx::Bitmap screen = desktop.Screen(); forms::DrawCursorShown(desktop, screen)) {
            std::expected<std::vector<uint8_t>, std::string> bytes = std::vector<uint8_t> {};
            // A .bmp extension gives a BMP file, and any other extension gives a PNG.
            if (file.extension() == ".bmp")
                bytes = gfx::EncodeBmp(screen);
            else
                bytes = gfx::EncodePng(screen);
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            if (bytes)
                out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
            if (!bytes || !out)
                return Fail("cannot save " + file.string());
            return {};
        }
        // Without a custom cursor on screen, the desktop saves its own screen image directly.
        if (std::expected<void, std::string> saved = desktop.SaveScreen(file.string()); !saved)
            return Fail("cannot save " + file.string() + ": " + saved.error());
        return {};
    }
    if (name == "fault") {
        // The saves that fail from now on, as on a full disk, in a read-only folder or against a
        // file another program holds open.
        if (args[0] == "clear" && args.size() == 1) {
            m_session.Faults().Clear();
            return {};
        }
        static const std::map<std::string, fs::SaveFault> faults = {
            {"disk-full", fs::SaveFault::DiskFull}, {"read-only", fs::SaveFault::ReadOnlyFolder}, {"locked", fs::SaveFault::LockedFile}};
        // The fault needs "save" followed by a known kind. Without a pattern it applies to every
        // file ("*"), and only the write step of a save is armed.
        auto fault = args.size() >= 2 && args[0] == "save" ? faults.find(args[1]) : faults.end();
        if (fault == faults.end())
            return Fail("expected `fault save disk-full|read-only|locked [PATTERN]` or `fault clear`");
        m_session.Faults().Arm(fs::SaveStep::Write, fault->second, args.size() == 3 ? args[2] : "*");
        return {};
    }
    if (name == "minimize") {
        if (auto ide = RunningIde(); !ide)
            return std::unexpected(ide.error());
        // The window is found by its exact title. It must also be visible, so a hidden window is
        // reported instead of minimized in silence.
        win::HWND window = desktop.FindWindow(nullptr, args[0].c_str());
        if (!window)
            return Fail("no window titled \"" + args[0] + "\"");
        if (!desktop.IsWindowVisible(window))
            return Fail("the window \"" + args[0] + "\" is not on the screen");
        // What its Minimize button does.
        desktop.PostMessage(window, win::WM_SYSCOMMAND, win::SC_MINIMIZE, 0);
        return {};
    }
    if (name == "quit") {
        auto main = MainWindow();
        if (!main)
            return std::unexpected(main.error());
        // A window the server shows modally (Add User Code, Find) holds the server: the add-in
        // could not let it go, so the window is closed first, as its close box does.
        for (forms::Form* form : ModalServerForms())
            desktop.PostMessage(form->hWnd(), win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
        desktop.PostMessage(*main, win::WM_COMMAND, static_cast<win::WPARAM>(ide::cmd::Exit), 0);
        // Setting m_quitting makes Step wait out the shutdown before running further commands.
        m_quitting = true;
        return {};
    }
    return Fail("the command '" + name + "' is not available");
}

Result Runner::Expect(const std::vector<std::string>& args, Expectation expectation)
{
    const std::string& topic = args[0];
    if (topic == "box") {
        // `expect box` compares the last box's text, so it has no absent form and takes exactly
        // one text.
        if (expectation == Expectation::Absent || args.size() != 2)
            return Fail("expect box takes the one text the last message box had");
        return Execute({"expect-box", args[1]});
    }
    auto known = PrintTopics().find(topic);
    if (known == PrintTopics().end())
        return Fail("unknown topic '" + topic + "'; expect takes a topic of print, or box");
    // A topic's own words come first, as print takes them; the lines to look for follow.
    size_t topicWords = static_cast<size_t>(known->second.max);
    if (args.size() < 2 + topicWords)
        return Fail("expect " + topic + " takes " + (topicWords ? std::to_string(topicWords) + " word(s) for the topic and " : std::string())
            + "at least one line");
    // For example, "expect controls Form1 Text1" passes {controls, Form1} to print and looks for
    // the line "Text1".
    std::vector<std::string> printArgs(args.begin(), args.begin() + 1 + static_cast<std::ptrdiff_t>(topicWords));
    // A line is compared as print writes it: its CR, LF and character 8 escaped.
    std::vector<std::string> lines;
    for (auto word = args.begin() + 1 + static_cast<std::ptrdiff_t>(topicWords); word != args.end(); ++word)
        lines.push_back(EscapeLineBreaks(*word));
    std::ostringstream captured;
    // print's output is redirected into a string for the check. The stream is restored before the
    // result is examined, so a failing print does not leave m_out captured.
    std::streambuf* shown = m_out.rdbuf(captured.rdbuf());
    Result printed = Print(printArgs);
    m_out.rdbuf(shown);
    if (!printed)
        return printed;
    std::string output = captured.str();
    if (topic == "file") {
        // print writes a file as one line; expect looks at the file's own lines.
        std::string fileLines;
        // The escaped sequences are the literal backslash pairs that print writes. So a file
        // printed as "a\r\nb" becomes the two lines "a" and "b". The four-character CRLF form is
        // matched before the lone "\n".
        for (size_t i = 0; i < output.size(); ++i) {
            if (output.compare(i, 4, "\\r\\n") == 0) {
                fileLines += '\n';
                i += 3;
            } else if (output.compare(i, 2, "\\n") == 0) {
                fileLines += '\n';
                i += 1;
            } else {
                fileLines += output[i];
            }
        }
        output = std::move(fileLines);
    }
    if (std::optional<std::string> why = CheckLines(output, lines, expectation))
        return Fail("print " + topic + ": " + *why);
    return {};
}

std::vector<forms::Form*> Runner::ModalServerForms()
{
    std::vector<forms::Form*> modal;
    win::Desktop& desktop = m_session.Desktop();
    // Only live server processes are searched, and only forms that are modal and visible on screen
    // are returned.
    for (win::ProcessId pid : m_session.ServerProcesses())
        if (forms::Program* program = desktop.IsProcessAlive(pid) ? forms::Program::Of(desktop, pid) : nullptr)
            for (forms::Form* form : program->Forms())
                if (form->IsModal() && form->hWnd() && desktop.IsWindowVisible(form->hWnd()))
                    modal.push_back(form);
    return modal;
}

Result Runner::Print(const std::vector<std::string>& args)
{
    const std::string& topic = args[0];
    auto known = PrintTopics().find(topic);
    if (known == PrintTopics().end())
        return Fail("cannot print '" + topic + "'");
    // The topic's own words are counted without the topic, so "print file X" checks 1 word against
    // file's {1,1}.
    if (Result arity = CheckArity("print " + topic, known->second, args.size() - 1); !arity)
        return arity;
    win::Desktop& desktop = m_session.Desktop();
    std::vector<std::string> lines;

    if (topic == "toolbar") {
        server::toolbar::TWKMain* toolbar = ToolbarForm();
        if (!toolbar)
            return Fail(NoToolbar);
        const server::toolbar::Buttons& buttons = toolbar->ToolbarButtons();
        // Buttons are listed by image position. A position with no ID or no button behind it
        // prints nothing. Each line reads: position, ID, row, enabled, value.
        for (int16_t p = 0; p < buttons.Count(); ++p) {
            std::optional<std::string> id = buttons.IDByImageIndex(p);
            const server::toolbar::Button* b = id ? buttons.Item(*id) : nullptr;
            if (b)
                m_out << p << ' ' << b->id << ' ' << b->row << ' ' << b->enabled << ' ' << b->Value << '\n';
        }
        m_out << std::flush;
        return {};
    }
    if (topic == "palette") {
        if (!ToolbarForm())
            return Fail(NoToolbar);
        server::layout::AlignPal* palette = PaletteForm();
        if (!palette)
            return Fail("the alignment palette is not loaded");
        for (const server::toolbar::Button& b : palette->PaletteButtons())
            m_out << b.id << ' ' << b.enabled << ' ' << b.Value << '\n';
        m_out << std::flush;
        return {};
    }
    if (topic == "tooltip")
        return PrintTooltip();
    // The window topic reuses ServerWindow's print form, which lists the form's controls.
    if (topic == "window")
        return ServerWindow({"print", args[1]});
    if (topic == "items") {
        std::expected<forms::Form*, std::string> form = ServerForm(args[1]);
        if (!form)
            return std::unexpected(form.error());
        forms::Control* control = forms::inspect::FindControl(**form, args[2]);
        if (!control)
            return Fail("no control " + args[2] + " on \"" + args[1] + "\"");
        std::expected<std::vector<std::string>, std::string> items = forms::inspect::Items(*control);
        if (!items)
            return std::unexpected(items.error());
        for (const std::string& item : *items)
            m_out << item << '\n';
        m_out << std::flush;
        return {};
    }
    if (topic == "code") {
        auto ide = RunningIde();
        if (!ide)
            return std::unexpected(ide.error());
        ide::Project* project = (*ide)->ActiveProject();
        if (!project)
            return Fail("no project is open");
        ide::Expected<ide::Component*> component = project->FindComponent(args[1]);
        if (!component)
            return Fail(component.error().message);
        // The module's code as the IDE holds it now, saved or not: one line per line.
        for (std::string_view line : server::TextLines((*component)->Code()))
            m_out << line << '\n';
        m_out << std::flush;
        return {};
    }
    if (topic == "controls") {
        auto ide = RunningIde();
        if (!ide)
            return std::unexpected(ide.error());
        ide::Project* project = (*ide)->ActiveProject();
        if (!project)
            return Fail("no project is open");
        ide::Expected<ide::Component*> component = project->FindComponent(args[1]);
        if (!component)
            return Fail(component.error().message);
        const ide::FormModel* form = (*component)->Form();
        if (!form)
            return Fail("'" + args[1] + "' is not a form");
        m_out << ide::PrintControls(*form) << std::flush;
        return {};
    }
    // Topics from here on collect lines and print them together at the end. The topics above write
    // their own output and return.
    if (topic == "boxes") {
        for (const shell::BoxRecord& box : shell::Shell::Of(desktop).Boxes())
            lines.push_back(shell::FormatBoxLine(box));
    } else if (topic == "clipboard") {
        lines.push_back(EscapeLineBreaks(desktop.GetClipboardText().value_or("")));
    } else if (topic == "file" || topic == "bitmap") {
        // A drive path is read on the stand-in's drives, any other path on the host.
        std::string bytes;
        // A path for the simulated drives is read through the session's file system. The whole
        // file prints as one escaped line, or, for bitmap, as its description.
        if (IsDrivePath(args[1])) {
            vb::Expected<std::string> read = m_session.Files().ReadAllBytes(args[1]);
            if (!read)
                return Fail("cannot read " + args[1] + ": " + read.error().description);
            bytes = std::move(*read);
        } else {
            std::ifstream in(args[1], std::ios::binary);
            if (!in)
                return Fail("cannot read " + args[1]);
            std::ostringstream text;
            text << in.rdbuf();
            bytes = text.str();
        }
        lines.push_back(topic == "file" ? EscapeLineBreaks(bytes) : DescribeBitmap(bytes));
    } else if (topic == "menus") {
        auto main = MainWindow();
        if (!main)
            return std::unexpected(main.error());
        win::HMENU bar = desktop.GetMenu(*main);
        if (!bar)
            return Fail("the IDE's main window has no menu bar");
        lines = MenuLines(desktop, bar);
    } else if (topic == "popup") {
        const win::PopupRecord& popup = desktop.LastPopup();
        // A pop-up still alive as a menu is listed from the menu itself. Otherwise the items
        // recorded when it was shown are used, in the same text|id|flags form.
        if (popup.menu && desktop.IsMenu(popup.menu)) {
            lines = MenuLines(desktop, popup.menu);
        } else {
            if (popup.items.empty() && !popup.menu)
                return Fail("no pop-up menu has been shown");
            for (const win::MenuItemInfo& item : popup.items) {
                std::string text = (item.flags & win::MF_SEPARATOR) ? "-" : EscapeLineBreaks(item.text);
                int64_t id = (item.flags & win::MF_POPUP) ? -1 : static_cast<int64_t>(item.id);
                lines.push_back(text + "|" + std::to_string(id) + "|" + std::to_string(item.flags));
            }
        }
    } else if (topic == "windows") {
        desktop.EnumWindows([&](win::HWND hwnd) {
            win::ProcessId pid = 0;
            desktop.GetWindowThreadProcessId(hwnd, &pid);
            std::optional<win::ProcessInfo> process = desktop.GetProcessInfo(pid);
            win::Rect r = desktop.WindowRect(hwnd);
            lines.push_back(desktop.GetClassName(hwnd) + "|" + EscapeLineBreaks(desktop.GetWindowText(hwnd)) + "|"
                + (process ? process->name : std::string()) + "|" + (desktop.IsWindowVisible(hwnd) ? "True" : "False") + "|"
                + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
                + std::to_string(r.bottom));
            // Returning true keeps the enumeration going, so every window is listed as
            // class|title|process|visible|rectangle.
            return true;
        });
    } else if (topic == "processes") {
        // Each server process of the session is listed, with "?" for a process whose information
        // is gone.
        for (win::ProcessId pid : m_session.ServerProcesses()) {
            std::optional<win::ProcessInfo> process = desktop.GetProcessInfo(pid);
            lines.push_back((process ? process->name : std::string("?")) + "|" + (desktop.IsProcessAlive(pid) ? "running" : "ended"));
        }
    } else if (topic == "registry") {
        // The key must start with a root name that SplitKeyPath recognises. The rest is the subkey
        // to dump.
        std::optional<std::pair<reg::HKEY, std::string>> key = reg::SplitKeyPath(args[1]);
        if (!key)
            return Fail("a registry key begins with a root such as HKEY_CURRENT_USER, not '" + args[1] + "'");
        for (const std::string& line : m_session.Registry().Dump(key->first, key->second))
            lines.push_back(EscapeLineBreaks(line));
    }
    for (const std::string& line : lines)
        m_out << line << '\n';
    m_out << std::flush;
    return {};
}

std::vector<std::string> MenuLines(win::Desktop& desktop, win::HMENU menu)
{
    std::vector<std::string> lines;
    // Top-level entries start at level 0 with no indent.
    AppendMenuLines(desktop, menu, 0, lines);
    return lines;
}

void Runner::Click(win::Point screen, bool withShift)
{
    win::ScriptedUser& user = m_session.Desktop().User();
    // Shift is held around the click and released again, so the designer adds the control to the
    // selection.
    if (withShift)
        user.KeyDown(win::VK_SHIFT);
    user.Click(screen);
    if (withShift)
        user.KeyUp(win::VK_SHIFT);
}

Result Runner::ClickControls(const std::string& formName, const std::vector<std::string>& controls)
{
    // ShowDesigner brings the form's designer up before its controls are located in it.
    auto designer = ShowDesigner(formName);
    if (!designer)
        return std::unexpected(designer.error());
    win::Desktop& desktop = m_session.Desktop();
    auto* window = desktop.GetWindowAs<ide::DesignerWindow>(*designer);
    if (!window)
        return Fail("the designer of " + formName + " is not a form designer");
    const ide::FormModel& form = window->Form();

    // Find every control before clicking any, so that a misspelt name clicks nothing.
    std::vector<win::Point> points;
    for (const std::string& text : controls) {
        std::expected<ControlName, std::string> name = ParseControlName(text);
        if (!name)
            return Fail("expected " + name.error());
        ide::Expected<ide::ControlModel*> control
            = form.FindControl(name->name, name->index < 0 ? std::nullopt : std::optional<int>(name->index));
        if (!control)
            return Fail(control.error().message);
        win::Rect rect = window->ControlRect(**control);
        if (rect.IsEmpty())
            return Fail(text + " has no place on " + formName + " to click");
        win::Point p {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        // The centre is tried first. If another control sits there, the rectangle is scanned row
        // by row from the top left for the first pixel that hits this control.
        if (window->HitTest(p) != *control) {
            // Covered by a control in front of it: any visible part of it will do.
            bool found = false;
            for (int y = rect.top; y < rect.bottom && !found; ++y)
                for (int x = rect.left; x < rect.right && !found; ++x)
                    if (window->HitTest({x, y}) == *control) {
                        p = {x, y};
                        found = true;
                    }
            if (!found)
                return Fail(text + " of " + formName + " is hidden behind other controls");
        }
        desktop.ClientToScreen(*designer, p);
        // After hit-testing inside the designer, the screen point must also reach the designer and
        // not another top-level window covering it.
        if (!IsOrIsInside(desktop, desktop.WindowFromPoint(p), *designer))
            return Fail(text + " of " + formName + " cannot be clicked: it is outside the designer or covered by another window");
        points.push_back(p);
    }
    // The first control is clicked alone and the rest with Shift, so the selection ends up holding
    // exactly the named controls.
    for (size_t i = 0; i < points.size(); ++i)
        Click(points[i], i > 0);
    return {};
}

Result Runner::ClickEmpty(const std::string& formName)
{
    auto designer = ShowDesigner(formName);
    if (!designer)
        return std::unexpected(designer.error());
    win::Desktop& desktop = m_session.Desktop();
    auto* window = desktop.GetWindowAs<ide::DesignerWindow>(*designer);
    if (!window)
        return Fail("the designer of " + formName + " is not a form designer");
    win::Rect client;
    desktop.GetClientRect(*designer, client);
    // From the bottom-right corner inwards: forms are laid out from the top left.
    for (int y = client.bottom - 4; y >= client.top + 2; y -= 4)
        for (int x = client.right - 4; x >= client.left + 2; x -= 4) {
            win::Point p {x, y};
            if (window->HitTest(p))
                continue;
            desktop.ClientToScreen(*designer, p);
            if (!IsOrIsInside(desktop, desktop.WindowFromPoint(p), *designer))
                continue;
            Click(p, false);
            return {};
        }
    return Fail("no place on " + formName + "'s designer is free of controls");
}

std::expected<win::HWND, std::string> Runner::ShowDesigner(const std::string& formName)
{
    auto ide = RunningIde();
    if (!ide)
        return std::unexpected(ide.error());
    ide::Expected<win::HWND> designer = (*ide)->ShowDesigner(formName);
    if (!designer)
        return Fail(designer.error().message);
    return *designer;
}

Result Runner::RightClick()
{
    win::Desktop& desktop = m_session.Desktop();
    win::HWND active = desktop.GetActiveWindow();
    if (!active)
        return Fail("no window is active");
    win::Rect rect = desktop.WindowRect(active);
    win::Point cursor = desktop.CursorPos();
    // The right click goes where the cursor is if it lies inside the active window. Otherwise it
    // goes to the window's centre.
    win::Point at = rect.Contains(cursor) ? cursor : win::Point {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    desktop.User().RightClick(at);
    return {};
}

Result Runner::PickMenu(const std::vector<std::string>& path)
{
    auto main = MainWindow();
    if (!main)
        return std::unexpected(main.error());
    win::Desktop& desktop = m_session.Desktop();
    win::HMENU menu = desktop.GetMenu(*main);
    if (!menu)
        return Fail("the IDE's main window has no menu bar");
    // A click on the menu bar activates the main window before its menu opens.
    if (desktop.GetActiveWindow() != *main)
        desktop.SetForegroundWindow(*main);
    // The menus open one after the other, as they do under the mouse, so that their owner can
    // bring each entry's state up to date first.
    desktop.SendMessage(*main, win::WM_INITMENU, static_cast<win::WPARAM>(menu), 0);
    std::string where = "the menu bar";
    for (size_t level = 0; level < path.size(); ++level) {
        // Each level searches the current menu, exact text first. On a miss the error lists the
        // entries the menu has.
        std::optional<int> position = FindMenuEntry(desktop, menu, path[level]);
        if (!position)
            return Fail("no entry \"" + path[level] + "\" in " + where + " (it has " + EntryList(desktop, menu) + ")");
        auto pos = static_cast<win::UINT>(*position);
        win::HMENU sub = desktop.GetSubMenu(menu, *position);
        bool last = level + 1 == path.size();
        if (!last) {
            if (!sub)
                return Fail("\"" + path[level] + "\" in " + where + " opens no menu");
            // Stepping into a submenu sends WM_INITMENUPOPUP with that submenu and its position.
            // The owner can then grey or check its entries before the next level is searched.
            desktop.SendMessage(*main, win::WM_INITMENUPOPUP, static_cast<win::WPARAM>(sub), win::MAKELPARAM(*position, 0));
            menu = sub;
            where = "\"" + path[level] + "\"";
            continue;
        }
        // A bar entry named alone is clicked open for real instead of picked. For example, `menu
        // File` opens the File menu and leaves it showing.
        if (sub && level == 0) {
            // A menu of the bar named alone is clicked open, as a person opens it; it stays
            // open for `pick` or `shot` until the next command.
            win::Rect item;
            if (!desktop.GetMenuItemRect(*main, menu, pos, item))
                return Fail("\"" + path[level] + "\" has no place on the menu bar");
            Click({(item.left + item.right) / 2, (item.top + item.bottom) / 2}, false);
            return {};
        }
        if (sub)
            return Fail("\"" + path[level] + "\" opens a menu: name one of its entries (" + EntryList(desktop, sub) + ")");
        // An entry that is a separator, greyed or disabled fails. An entry that passes is chosen
        // by posting its command ID, which runs after this command returns.
        win::UINT state = desktop.GetMenuState(menu, pos, win::MF_BYPOSITION);
        if (state & win::MF_SEPARATOR)
            return Fail("\"" + path[level] + "\" is a separator");
        if (state & (win::MF_GRAYED | win::MF_DISABLED))
            return Fail("\"" + path[level] + "\" in " + where + " is greyed");
        win::UINT id = desktop.GetMenuItemID(menu, *position);
        desktop.PostMessage(*main, win::WM_COMMAND, static_cast<win::WPARAM>(id), 0);
    }
    return {};
}

Result Runner::PickPopup(const std::vector<std::string>& path)
{
    win::Desktop& desktop = m_session.Desktop();
    if (!desktop.IsPopupOpen())
        return Fail("no pop-up menu is open");
    // `pick` with no words closes the open pop-up without choosing anything.
    if (path.empty()) {
        desktop.DismissPopup();
        return {};
    }
    const win::PopupRecord& popup = desktop.LastPopup();
    std::vector<std::string> entries;
    win::HMENU menu = popup.menu;
    std::string where = "the pop-up menu";
    for (size_t level = 0; level < path.size(); ++level) {
        if (!desktop.IsMenu(menu))
            return Fail("the pop-up menu is gone");
        std::optional<int> position = FindMenuEntry(desktop, menu, path[level]);
        if (!position)
            return Fail("no entry \"" + path[level] + "\" in " + where + " (it has " + EntryList(desktop, menu) + ")");
        auto pos = static_cast<win::UINT>(*position);
        // The texts stored are the menu's own texts, not the words typed, so the loose match still
        // hands the pop-up its exact entries.
        entries.push_back(desktop.GetMenuString(menu, pos, win::MF_BYPOSITION));
        win::HMENU sub = desktop.GetSubMenu(menu, *position);
        bool last = level + 1 == path.size();
        if (last && sub)
            return Fail("\"" + path[level] + "\" opens a menu: name one of its entries (" + EntryList(desktop, sub) + ")");
        if (last && (desktop.GetMenuState(menu, pos, win::MF_BYPOSITION) & (win::MF_GRAYED | win::MF_DISABLED)))
            return Fail("\"" + path[level] + "\" in " + where + " is greyed");
        if (!last && !sub)
            return Fail("\"" + path[level] + "\" in " + where + " opens no menu");
        where = "\"" + path[level] + "\"";
        menu = sub;
    }
    // The whole path is checked before the pop-up is answered, so a bad level answers nothing.
    desktop.AnswerPopup(std::move(entries));
    return {};
}

std::expected<forms::Form*, std::string> Runner::ServerForm(const std::string& title)
{
    win::Desktop& desktop = m_session.Desktop();
    bool seen = false;
    forms::Form* found = nullptr;
    // Enumeration stops at the first titled window that belongs to a program with a form for it.
    // Another window with the same title that is not a form does not stop the search.
    desktop.EnumWindows([&](win::HWND hwnd) {
        if (desktop.GetWindowText(hwnd) != title)
            return true;
        seen = true;
        win::ProcessId pid = 0;
        desktop.GetWindowThreadProcessId(hwnd, &pid);
        if (forms::Program* program = forms::Program::Of(desktop, pid))
            found = program->FormFromWindow(hwnd);
        return found == nullptr;
    });
    if (found)
        return found;
    // A window with the title that no program claims as a form fails here, and the form-name
    // fallback is not tried.
    if (seen)
        return Fail("the window \"" + title + "\" is not one of the server's forms");
    // A window without a caption (the customisation's drop windows) is named by its form name.
    for (win::ProcessId pid : m_session.ServerProcesses()) {
        forms::Program* program = desktop.IsProcessAlive(pid) ? forms::Program::Of(desktop, pid) : nullptr;
        for (forms::Form* form : program ? program->Forms() : std::vector<forms::Form*> {})
            if (form->IsLoaded() && SameLoosely(form->Name(), title))
                return form;
    }
    return Fail("no window titled \"" + title + "\"");
}

server::toolbar::TWKMain* Runner::ToolbarForm()
{
    win::Desktop& desktop = m_session.Desktop();
    const std::vector<win::ProcessId>& servers = m_session.ServerProcesses();
    // The server processes are searched from the end of the list backwards, skipping ended ones.
    // The first toolbar form found is returned.
    for (auto pid = servers.rbegin(); pid != servers.rend(); ++pid) {
        forms::Program* program = desktop.IsProcessAlive(*pid) ? forms::Program::Of(desktop, *pid) : nullptr;
        if (!program)
            continue;
        for (forms::Form* form : program->Forms()) {
            if (auto* toolbar = dynamic_cast<server::toolbar::TWKMain*>(form))
                return toolbar;
        }
    }
    return nullptr;
}

server::layout::AlignPal* Runner::PaletteForm()
{
    win::Desktop& desktop = m_session.Desktop();
    const std::vector<win::ProcessId>& servers = m_session.ServerProcesses();
    // The search runs the same way as ToolbarForm, for the alignment palette form.
    for (auto pid = servers.rbegin(); pid != servers.rend(); ++pid) {
        forms::Program* program = desktop.IsProcessAlive(*pid) ? forms::Program::Of(desktop, *pid) : nullptr;
        if (!program)
            continue;
        for (forms::Form* form : program->Forms()) {
            if (auto* palette = dynamic_cast<server::layout::AlignPal*>(form))
                return palette;
        }
    }
    return nullptr;
}

Result Runner::PressButton(const std::string& id)
{
    server::toolbar::TWKMain* toolbar = ToolbarForm();
    if (!toolbar)
        return Fail(NoToolbar);
    // A toolbar button first, else one of the alignment palette's.
    win::Desktop& desktop = m_session.Desktop();
    std::optional<win::Rect> rect = toolbar->ButtonScreenRect(id);
    // The palette is used only when the toolbar has no place for this ID and the palette has a
    // button with it.
    if (server::layout::AlignPal* palette = PaletteForm(); !rect && palette && palette->PaletteButtons().Item(id)) {
        rect = palette->ButtonScreenRect(id);
        if (!rect || !palette->Visible())
            return Fail("the button " + id + " cannot be clicked: the alignment palette is not shown");
        // A palette behind another window is brought up first, as a person does, by a click on
        // a part of it that shows and holds no button.
        win::Point centre {(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2};
        if (!IsOrIsInside(desktop, desktop.WindowFromPoint(centre), palette->hWnd())) {
            win::Rect frame = desktop.WindowRect(palette->hWnd());
            std::optional<win::Point> free;
            // The palette frame is scanned in 2-pixel steps for a point where the palette window
            // itself, and not a child or another window, is hit. A click there brings the palette
            // forward.
            for (int y = frame.top + 2; y < frame.bottom && !free; y += 2)
                for (int x = frame.left + 2; x < frame.right && !free; x += 2)
                    if (desktop.WindowFromPoint({x, y}) == palette->hWnd())
                        free = win::Point {x, y};
            if (!free)
                return Fail("the button " + id + " cannot be clicked: other windows cover the alignment palette");
            Click(*free, false);
        }
        Click(centre, false);
        return {};
    }
    if (!rect)
        return Fail("no button " + id + " on the toolbar or the alignment palette");
    win::Point centre {(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2};
    // A toolbar button is clicked only when the window at its centre is visible.
    if (!desktop.IsWindowVisible(desktop.WindowFromPoint(centre)))
        return Fail("the button " + id + " cannot be clicked: it is not on the screen");
    Click(centre, false);
    return {};
}

Result Runner::Hover(const std::string& id)
{
    server::toolbar::TWKMain* toolbar = ToolbarForm();
    if (!toolbar)
        return Fail(NoToolbar);
    std::optional<win::Rect> rect = toolbar->ButtonScreenRect(id);
    if (!rect)
        return Fail("no button " + id + " on the toolbar");
    win::Point centre {(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2};
    win::Desktop& desktop = m_session.Desktop();
    if (!desktop.IsWindowVisible(desktop.WindowFromPoint(centre)))
        return Fail("the button " + id + " cannot be reached: it is not on the screen");
    // Only the mouse moves. A tooltip shows or hides as later commands let time pass.
    desktop.User().MoveTo(centre);
    return {};
}

Result Runner::Mouse(const std::vector<std::string>& args)
{
    const std::string& action = args[0];
    auto known = MouseActions().find(action);
    if (known == MouseActions().end())
        return Fail("the command 'mouse " + action + "' is not available");
    if (Result arity = CheckArity("mouse " + action, known->second, args.size() - 1); !arity)
        return arity;
    win::ScriptedUser& user = m_session.Desktop().User();
    if (action == "down" || action == "up") {
        std::vector<std::string> words(args.begin() + 1, args.end());
        win::MouseButton button = win::MouseButton::Left;
        // A trailing `right` picks the right button and is removed before the words are counted.
        // So "mouse down Tools cmdGo right" moves to cmdGo and presses the right button.
        if (!words.empty() && words.back() == "right") {
            button = win::MouseButton::Right;
            words.pop_back();
        }
        if (action == "up" && !words.empty())
            return Fail("mouse up takes only `right`, not '" + words[0] + "'");
        if (words.size() == 1)
            return Fail("mouse down names a window and a control, or neither");
        // A window and control first move the mouse onto the control's window. With neither, the
        // button acts at the current position.
        if (words.size() == 2) {
            std::expected<forms::Form*, std::string> form = ServerForm(words[0]);
            if (!form)
                return std::unexpected(form.error());
            forms::Control* control = forms::inspect::FindControl(**form, words[1]);
            if (!control)
                return Fail("no control " + words[1] + " on \"" + words[0] + "\"");
            if (!control->HasWindow() || !m_session.Desktop().IsWindowVisible(control->hWnd()))
                return Fail(words[1] + " of \"" + words[0] + "\" is not on the screen");
            user.MoveTo(control->hWnd());
        }
        if (action == "down")
            user.Press(button);
        else
            user.Release(button);
        return {};
    }
    std::expected<int64_t, std::string> x = ParseInteger(args[1], "X");
    if (!x)
        return std::unexpected(x.error());
    std::expected<int64_t, std::string> y = ParseInteger(args[2], "Y");
    if (!y)
        return std::unexpected(y.error());
    // The coordinates must lie on the simulated screen. The upper bounds are exclusive, so the
    // last pixel is ScreenWidth − 1.
    if (*x < 0 || *x >= win::ScreenWidth || *y < 0 || *y >= win::ScreenHeight)
        return Fail("(" + args[1] + ", " + args[2] + ") is not on the screen of " + std::to_string(win::ScreenWidth) + " x "
            + std::to_string(win::ScreenHeight) + " pixels");
    user.MoveTo(win::Point {static_cast<int>(*x), static_cast<int>(*y)});
    return {};
}

Result Runner::PrintTooltip()
{
    server::toolbar::TWKMain* toolbar = ToolbarForm();
    if (!toolbar)
        return Fail(NoToolbar);
    const server::toolbar::TooltipWindow* tooltip = toolbar->Tooltip();
    win::Desktop& desktop = m_session.Desktop();
    if (tooltip && desktop.IsWindowVisible(tooltip->hwnd()))
        m_out << "shown|" << EscapeLineBreaks(tooltip->tip()) << '\n';
    else
        m_out << "hidden\n";
    m_out << std::flush;
    return {};
}

Result Runner::ServerWindow(const std::vector<std::string>& words)
{
    // words[0] selects the action. ServerWindow is called with set, press or print, and the window
    // title is always words[1].
    const std::string& command = words[0];
    std::expected<forms::Form*, std::string> form = ServerForm(words[1]);
    if (!form)
        return std::unexpected(form.error());
    if (command == "print") {
        for (const forms::inspect::ControlInfo& info : forms::inspect::DescribeForm(**form))
            m_out << forms::inspect::FormatLine(info) << '\n';
        m_out << std::flush;
        return {};
    }
    forms::Control* control = forms::inspect::FindControl(**form, words[2]);
    if (!control)
        return Fail("no control " + words[2] + " on \"" + words[1] + "\"");
    if (command == "press" && (control->Kind() == "PictureBox" || control->Kind() == "Image")) {
        // Pictures take a real press and release at their centre, as their mouse events need.
        win::Desktop& desktop = m_session.Desktop();
        // The picture is pressed with a real click only when it has a window, is visible and is
        // enabled. Other kinds are pressed through the inspector.
        if (!control->HasWindow() || !desktop.IsWindowVisible(control->hWnd()) || !desktop.IsWindowEnabled(control->hWnd()))
            return Fail(control->FullName() + " cannot be pressed: it is hidden, disabled or not loaded");
        win::Rect rect = desktop.WindowRect(control->hWnd());
        Click(win::Point {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, false);
        return {};
    }
    // `set` writes words[3] as the control's text.
    return command == "set" ? forms::inspect::SetText(*control, words[3]) : PressControl(*control);
}

Result Runner::Drag(const std::vector<std::string>& args)
{
    // The arity allows 4 to 6 words. Five means an X without its Y, which is rejected here.
    if (args.size() == 5)
        return Fail("drag takes X and Y together, or neither");
    win::Desktop& desktop = m_session.Desktop();
    auto control = [&](const std::string& window, const std::string& name) -> std::expected<forms::Control*, std::string> {
        std::expected<forms::Form*, std::string> form = ServerForm(window);
        if (!form)
            return std::unexpected(form.error());
        forms::Control* found = forms::inspect::FindControl(**form, name);
        if (!found)
            return std::unexpected("no control " + name + " on \"" + window + "\"");
        if (!found->HasWindow() || !desktop.IsWindowVisible(found->hWnd()))
            return std::unexpected(found->FullName() + " on \"" + window + "\" is not shown");
        return found;
    };
    std::expected<forms::Control*, std::string> from = control(args[0], args[1]);
    if (!from)
        return std::unexpected(from.error());
    std::expected<forms::Control*, std::string> to = control(args[2], args[3]);
    if (!to)
        return std::unexpected(to.error());
    win::Rect fromRect = desktop.WindowRect((*from)->hWnd());
    win::Rect toRect = desktop.WindowRect((*to)->hWnd());
    win::Point start {(fromRect.left + fromRect.right) / 2, (fromRect.top + fromRect.bottom) / 2};
    win::Point end {(toRect.left + toRect.right) / 2, (toRect.top + toRect.bottom) / 2};
    if (args.size() == 6) {
        std::expected<int64_t, std::string> x = ParseInteger(args[4], "X");
        if (!x)
            return std::unexpected(x.error());
        std::expected<int64_t, std::string> y = ParseInteger(args[5], "Y");
        if (!y)
            return std::unexpected(y.error());
        // X and Y are pixels from the target's top-left corner and must lie inside it. For
        // example, with a 100 x 40 target, "… 10 5" drops at left+10, top+5, and "… 100 5" fails.
        if (*x < 0 || *y < 0 || *x >= toRect.Width() || *y >= toRect.Height())
            return Fail("(" + args[4] + ", " + args[5] + ") lies outside " + args[3] + ", which is " + std::to_string(toRect.Width())
                + " x " + std::to_string(toRect.Height()) + " pixels");
        end = win::Point {toRect.left + static_cast<int>(*x), toRect.top + static_cast<int>(*y)};
    }
    // The drag runs from the centre of the source control to the target point.
    desktop.User().Drag(start, end);
    return {};
}

Result Runner::DropOnWindow(const std::vector<std::string>& args)
{
    std::expected<forms::Form*, std::string> form = ServerForm(args[0]);
    if (!form)
        return std::unexpected(form.error());
    std::vector<std::string> files;
    // Every path is converted to a drive path before anything is dropped. One bad path therefore
    // drops no files.
    for (size_t i = 1; i < args.size(); ++i) {
        std::expected<std::string, std::string> path = m_session.ToDrivePath(args[i]);
        if (!path)
            return std::unexpected(path.error());
        files.push_back(*path);
    }
    // The files land on the middle of the window, as a person drops them there.
    win::Desktop& desktop = m_session.Desktop();
    win::HWND hwnd = (*form)->hWnd();
    win::Rect r = desktop.WindowRect(hwnd);
    win::Point centre {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // The window must be visible, and the top-level window at its centre must be this window
    // itself.
    if (!desktop.IsWindowVisible(hwnd) || desktop.GetTopLevel(desktop.WindowFromPoint(centre)) != hwnd)
        return Fail("the middle of \"" + args[0] + "\" is hidden or covered by another window");
    if (!desktop.DropFiles(centre, files))
        return Fail("\"" + args[0] + "\" takes no dropped files");
    return {};
}

Result Runner::PressControl(forms::Control& control)
{
    // A press that opens a modal window (the Find dialog) returns only when the window closes.
    // Meanwhile the next commands run inside the window's modal loop, as the person in front of
    // it would go on; the press's own command is then over.
    win::Desktop& desktop = m_session.Desktop();
    // The press records the thread of the form's program and that thread's current modal depth. A
    // greater depth later means the press has opened a modal window.
    PressInProgress press {control.Parent().GetProgram().Thread(), 0};
    press.modalDepth = desktop.ModalDepth(press.thread);
    // The flags are shared so that the scheduled check, which can outlive this call, still reads
    // them safely after the press has returned.
    auto over = std::make_shared<bool>(false);
    auto wentOn = std::make_shared<bool>(false);
    // The check fires once the press has opened a modal loop. The next command then runs inside
    // that loop. If the press returns first, `over` turns the callback into a no-op.
    desktop.ScheduleWhen([this, over] { return *over || (!m_presses.empty() && !PressHandlerRuns()); },
        [this, over, wentOn] {
            if (*over)
                return;
            *wentOn = true;
            ScheduleStep(0);
        });
    m_presses.push_back(press);
    Result pressed = forms::inspect::Press(control);
    m_presses.pop_back();
    *over = true;
    // When the script already went on inside the modal window, Step must not schedule another step
    // for this line, because one is already running.
    m_wentOnInsidePress = *wentOn;
    return pressed;
}

} // namespace apps
