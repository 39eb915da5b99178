// Help calls: recorded, and shown in one help window per help file, owned by a help process of
// its own as the system's help program would be.
#include "platform/shell/Help.h"

#include "platform/fs/FileSystem.h"
#include "platform/gfx/SystemColors.h"
#include "platform/shell/Shell.h"
#include "platform/win/Desktop.h"

#include <cctype>
#include <memory>

namespace shell {

using namespace win;

namespace {

// Returns the part after the last backslash, slash or colon: "C:\WINDOWS\APP.HLP" and "C:APP.HLP"
// both give "APP.HLP". A name with none of these is returned whole.
std::string FileNamePart(std::string_view path)
{
    size_t slash = path.find_last_of("\\/:");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Converts to ASCII upper case, casting each char to unsigned char first, as toupper requires.
std::string Upper(std::string_view s)
{
    std::string out;
    for (char c : s)
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The window's parts, in client coordinates.
constexpr Rect ContentsButton {8, 6, 88, 28};
// Clicks are tested against the same rectangles the buttons are painted in.
constexpr Rect BackButton {96, 6, 176, 28};
constexpr int TextLeft = 12;
constexpr int TitleTop = 38;
constexpr int BodyTop = 68;
constexpr int LineHeight = 16;

class HelpWindow : public Window {
public:
    // m_fileKey is the upper-cased file name without its folder, fixed at creation. FindHelpWindow
    // matches on it, so one window serves a help file whatever folder or case it was asked for
    // with.
    explicit HelpWindow(std::string fileKey) : m_fileKey(std::move(fileKey)) { }
    const std::string& FileKey() const { return m_fileKey; }
    // A file that is no help book: its name and what was asked for.
    void SetTopic(std::string file, std::string topic)
    {
        m_file = std::move(file);
        m_topic = std::move(topic);
        m_book.reset();
        m_history.clear();
    }
    // A topic of a help book; the one shown before it is remembered for Back.
    void ShowBookTopic(std::string file, std::shared_ptr<const HelpBook> book, uint32_t context)
    {
        // The Back history grows only when the window moves to another topic of the same book.
        // Showing a different file, or a book after a plain page, starts it empty. Example: topic
        // 10, then 20, then 20 again leaves the history as [10].
        if (m_book && m_file == file && m_current != context)
            m_history.push_back(m_current);
        if (!m_book || m_file != file)
            m_history.clear();
        m_file = std::move(file);
        m_book = std::move(book);
        m_current = context;
        m_topic = TitleOf(context);
    }
    // nullopt while a plain page without a book is shown.
    std::optional<uint32_t> Current() const { return m_book ? std::optional<uint32_t>(m_current) : std::nullopt; }
    const std::string& Topic() const { return m_topic; }
    // Follows the first link of the current topic whose text equals `text` exactly. Returns false
    // when there is no book, no such topic or no such link.
    bool Follow(std::string_view text)
    {
        if (!m_book)
            return false;
        auto topic = m_book->topics.find(m_current);
        if (topic == m_book->topics.end())
            return false;
        for (const std::string& paragraph : topic->second.paragraphs)
            for (const HelpRun& run : HelpRuns(paragraph))
                if (run.link && run.text == text) {
                    Go(*run.link);
                    return true;
                }
        return false;
    }

protected:
    LRESULT WndProc(Message& msg) override
    {
        switch (msg.message) {
        case WM_PAINT: {
            PaintContext pc(*this);
            Paint(pc.Painter());
            return 0;
        }
        case WM_LBUTTONDOWN: {
            Point at = LParamToPoint(msg.lParam);
            // Contents and Back work only while a book is shown, and Back does nothing with an
            // empty history.
            if (m_book && ContentsButton.Contains(at)) {
                Go(m_book->contents);
            } else if (m_book && BackButton.Contains(at) && !m_history.empty()) {
                // Back restores the previous topic directly rather than through Go, which would
                // push the current topic onto the history again.
                uint32_t back = m_history.back();
                m_history.pop_back();
                m_current = back;
                m_topic = TitleOf(back);
                Refresh();
            } else {
                // Links are hit-tested against the word rectangles of the last paint.
                for (const auto& [rect, target] : m_links)
                    if (rect.Contains(at)) {
                        Go(target);
                        break;
                    }
            }
            return 0;
        }
        // Closing destroys the window; HELP_QUIT sends this message to close help windows.
        case WM_CLOSE:
            Desk().DestroyWindow(Handle());
            return 0;
        default:
            return DefWindowProc(msg);
        }
    }

private:
    std::string TitleOf(uint32_t context) const
    {
        auto topic = m_book->topics.find(context);
        // A number the book lacks is titled "Topic N", e.g. "Topic 42". This needs m_book to be
        // set.
        return topic != m_book->topics.end() ? topic->second.title : "Topic " + std::to_string(context);
    }

    // Every move to a topic goes through ShowBookTopic so that the history is kept, then the
    // caption is updated and the window repainted.
    void Go(uint32_t context)
    {
        ShowBookTopic(m_file, m_book, context);
        Refresh();
    }

    void Refresh()
    {
        Desk().SetWindowText(Handle(), FileNamePart(m_file) + " - " + m_topic);
        Desk().InvalidateRect(Handle(), nullptr, true);
    }

    void Button(gfx::Painter& p, Rect r, std::string_view text, bool enabled)
    {
        p.FillRect(r, gfx::SystemColor(gfx::COLOR_BTNFACE));
        p.DrawEdge(r, gfx::Edge::Raised);
        p.SetTextColor(gfx::SystemColor(enabled ? gfx::COLOR_BTNTEXT : gfx::COLOR_GRAYTEXT));
        Rect inside = r;
        p.DrawText(inside, text, gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE);
    }

    void Paint(gfx::Painter& p)
    {
        Rect client;
        Desk().GetClientRect(Handle(), client);
        p.SetBkMode(gfx::BkMode::Transparent);
        // m_links is rebuilt on every paint, so it always matches what is on screen.
        m_links.clear();
        gfx::FontSpec heading;
        heading.size = 12;
        heading.bold = true;
        // A file that is no book shows its topic as a green heading, with the path as given below
        // it.
        if (!m_book) {
            p.SetTextColor(gfx::RGB(0, 128, 0));
            p.SetFont(heading);
            Rect line = Rect::FromSize(12, 10, client.Width() - 24, 24);
            p.DrawText(line, m_topic, gfx::DT_LEFT | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
            p.SetFont(gfx::FontSpec {});
            p.SetTextColor(gfx::SystemColor(gfx::COLOR_WINDOWTEXT));
            line = Rect::FromSize(12, 42, client.Width() - 24, 16);
            p.DrawText(line, "Help file: " + m_file, gfx::DT_LEFT | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
            return;
        }
        // The button bar of the help program.
        p.FillRect(Rect::FromSize(0, 0, client.Width(), 34), gfx::SystemColor(gfx::COLOR_BTNFACE));
        Button(p, ContentsButton, "&Contents", true);
        Button(p, BackButton, "&Back", !m_history.empty());
        p.SetPen(gfx::Pen {gfx::SystemColor(gfx::COLOR_BTNSHADOW)});
        p.Line({0, 34}, {client.Width(), 34});

        p.SetTextColor(gfx::RGB(0, 0, 128));
        p.SetFont(heading);
        Rect title = Rect::FromSize(TextLeft, TitleTop, client.Width() - 2 * TextLeft, 24);
        p.DrawText(title, m_topic, gfx::DT_LEFT | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);

        gfx::FontSpec body;
        gfx::FontSpec link;
        link.underline = true;
        auto topic = m_book->topics.find(m_current);
        // A context the book lacks shows one paragraph that says so, in place of the topic's text.
        std::vector<std::string> missing {"This help file has no topic with the context number " + std::to_string(m_current) + "."};
        const std::vector<std::string>& paragraphs = topic != m_book->topics.end() ? topic->second.paragraphs : missing;
        int right = client.Width() - TextLeft;
        int y = BodyTop;
        for (const std::string& paragraph : paragraphs) {
            int x = TextLeft;
            for (const HelpRun& run : HelpRuns(paragraph)) {
                const gfx::FontSpec& font = run.link ? link : body;
                p.SetFont(font);
                p.SetTextColor(run.link ? gfx::RGB(0, 128, 0) : gfx::SystemColor(gfx::COLOR_WINDOWTEXT));
                // Word by word, breaking the line where the next word would pass the right edge.
                size_t at = 0;
                while (at < run.text.size()) {
                    size_t end = run.text.find(' ', at);
                    end = end == std::string::npos ? run.text.size() : end + 1;
                    std::string word = run.text.substr(at, end - at);
                    int width = gfx::TextWidth(font, word);
                    // Each word keeps its trailing space, so its width includes the gap. A word
                    // that would pass the right edge moves to the next line unless it already
                    // starts a line; a word wider than the window is drawn there anyway, so the
                    // loop always moves on.
                    if (x + width > right && x > TextLeft) {
                        x = TextLeft;
                        y += LineHeight;
                    }
                    p.TextOut({x, y}, word);
                    // Each word of a link gets its own clickable rectangle, so a link broken over
                    // two lines can be clicked on both.
                    if (run.link)
                        m_links.emplace_back(Rect::FromSize(x, y, width, LineHeight), *run.link);
                    x += width;
                    at = end;
                }
            }
            // Paragraphs are one and a half lines apart: 16 + 8 = 24 pixels.
            y += LineHeight + LineHeight / 2;
        }
    }

    std::string m_fileKey;
    std::string m_file;
    std::string m_topic;
    std::shared_ptr<const HelpBook> m_book;
    uint32_t m_current = 0;
    std::vector<uint32_t> m_history;
    std::vector<std::pair<Rect, uint32_t>> m_links;
};

// The help file as the help program finds it: as given, else in the Windows and help folders.
std::optional<std::string> LocateHelpFile(Shell& shell, std::string_view file)
{
    // Nothing is found without a file system or without a name. Only bare names, with no folder or
    // drive, are also looked for in the two folders, so "APP.HLP" may become
    // "C:\WINDOWS\HELP\APP.HLP".
    fs::FileSystem* files = shell.Files();
    if (!files || file.empty())
        return std::nullopt;
    std::string name(file);
    if (files->FileExists(name))
        return name;
    if (name.find_first_of("\\/:") == std::string::npos)
        for (const char* folder : {"C:\\WINDOWS\\", "C:\\WINDOWS\\HELP\\"})
            if (files->FileExists(folder + name))
                return folder + name;
    return std::nullopt;
}

ThreadId HelpThread(Desktop& desktop, Shell& shell)
{
    // A help process is started when none is recorded or the recorded one has ended. The help
    // windows are made on its thread.
    if (!shell.HelpProcess() || !desktop.IsProcessAlive(shell.HelpProcess()))
        shell.SetHelpProcess(desktop.CreateProcess("WINHELP", "C:\\WINDOWS"));
    return desktop.GetProcessThread(shell.HelpProcess());
}

// The help book of a file, when it is one; an error is told to the user as the help program
// would, and the file is then shown as no book.
std::shared_ptr<const HelpBook> BookOf(Shell& shell, const std::string& located)
{
    // Returns nullptr when there is no file system, the file cannot be read, the bytes are not a
    // help book or they fail to parse. The caller then shows the file as no book.
    fs::FileSystem* files = shell.Files();
    if (!files)
        return nullptr;
    vb::Expected<std::string> bytes = files->ReadAllBytes(located);
    if (!bytes)
        return nullptr;
    std::optional<std::expected<HelpBook, std::string>> book = ReadHelpBook(*bytes);
    if (!book || !*book)
        return nullptr;
    return std::make_shared<const HelpBook>(std::move(**book));
}

void ShowTopic(Desktop& desktop, Shell& shell, const std::string& file, const std::string& topic,
    std::shared_ptr<const HelpBook> book = nullptr, uint32_t context = 0)
{
    ThreadId thread = HelpThread(desktop, shell);
    // The scope puts the help process's thread in effect for the rest of this function, so the
    // window created below belongs to that process.
    Desktop::ThreadScope scope(desktop, thread);
    // The help window class is registered on first use only.
    if (!desktop.GetClassInfo(HelpWindowClassName))
        desktop.RegisterClass(WindowClass {HelpWindowClassName, 0, gfx::RGB(255, 255, 255), {}});
    std::string caption = FileNamePart(file) + " - " + topic;
    // An existing window for the same file name is reused, so repeated calls update one window.
    HWND hwnd = FindHelpWindow(desktop, file);
    if (!hwnd) {
        hwnd = desktop.CreateWindowEx(std::make_unique<HelpWindow>(Upper(FileNamePart(file))), 0, HelpWindowClassName, caption,
            WS_OVERLAPPEDWINDOW, 120, 80, 520, 380, 0);
        if (!hwnd)
            return;
    }
    // With a book, the window's own title for the context replaces the given topic in the caption.
    // Without one, the page shows the given file and topic.
    if (auto* w = desktop.GetWindowAs<HelpWindow>(hwnd)) {
        if (book) {
            w->ShowBookTopic(file, std::move(book), context);
            caption = FileNamePart(file) + " - " + w->Topic();
        } else {
            w->SetTopic(file, topic);
        }
    }
    desktop.SetWindowText(hwnd, caption);
    desktop.InvalidateRect(hwnd, nullptr, true);
    desktop.ShowWindow(hwnd, SW_SHOWNORMAL);
}

bool Help(Desktop& desktop, HWND owner, std::string_view file, uint32_t command, uint32_t data, std::string_view keyword)
{
    Shell& shell = Shell::Of(desktop);
    // Every call is recorded through AddHelpCall, and `succeeded` is set only on the paths that
    // return true.
    HelpCall call {owner, std::string(file), command, data, std::string(keyword), false};

    // HELP_QUIT with a file closes that file's window; without a file it closes every window of
    // the help thread. The handles are gathered first and closed once enumeration has ended, since
    // WM_CLOSE destroys them. This command always succeeds.
    if (command == HELP_QUIT) {
        std::vector<HWND> closing;
        if (!file.empty()) {
            if (HWND h = FindHelpWindow(desktop, file))
                closing.push_back(h);
        } else if (shell.HelpProcess()) {
            desktop.EnumThreadWindows(desktop.GetProcessThread(shell.HelpProcess()), [&](HWND h) {
                closing.push_back(h);
                return true;
            });
        }
        for (HWND h : closing)
            desktop.SendMessage(h, WM_CLOSE);
        call.succeeded = true;
        shell.AddHelpCall(std::move(call));
        return true;
    }

    std::string topic;
    bool shows = true;
    // Each command that shows something gets a topic text for a page without a book. The two
    // settings commands show nothing, and any other command fails.
    switch (command) {
    case HELP_CONTEXT:
    case HELP_CONTEXTPOPUP:
        topic = "Topic " + std::to_string(data);
        break;
    case HELP_CONTENTS:
    case HELP_FORCEFILE:
        topic = "Contents";
        break;
    case HELP_HELPONHELP:
        topic = "How to Use Help";
        break;
    case HELP_KEY:
        topic = "Keyword: " + std::string(keyword);
        break;
    case HELP_PARTIALKEY:
        topic = "Search: " + std::string(keyword);
        break;
    case HELP_COMMAND:
        topic = "Macro: " + std::string(keyword);
        break;
    case HELP_SETCONTENTS:
    case HELP_SETWINPOS:
        shows = false;
        break;
    default:
        shell.AddHelpCall(std::move(call));
        return false;
    }

    // Help on help uses a fixed path that is not looked up. For every other command, settings
    // commands included, the call fails when the file cannot be located.
    std::optional<std::string> located = command == HELP_HELPONHELP ? std::optional<std::string>("C:\\WINDOWS\\WINHELP.HLP")
                                                                     : LocateHelpFile(shell, file);
    if (!located) {
        shell.AddHelpCall(std::move(call));
        return false;
    }
    if (shows) {
        // Help on help never reads a book, so it is shown as a plain page named by its path.
        std::shared_ptr<const HelpBook> book = command == HELP_HELPONHELP ? nullptr : BookOf(shell, *located);
        std::optional<uint32_t> context;
        if (book) {
            switch (command) {
            case HELP_CONTEXT:
            case HELP_CONTEXTPOPUP:
                // The context number is used as given, even if the book lacks it; the window then
                // says so.
                context = data;
                break;
            case HELP_CONTENTS:
            case HELP_FORCEFILE:
                context = book->contents;
                break;
            case HELP_KEY:
            case HELP_PARTIALKEY: {
                // The first topic whose title holds the keyword, in any case.
                std::string key = Upper(keyword);
                // An empty keyword matches nothing. No match leaves context empty, and a plain
                // "Keyword:" or "Search:" page is shown.
                for (const auto& [number, entry] : book->topics)
                    if (!key.empty() && Upper(entry.title).find(key) != std::string::npos) {
                        context = number;
                        break;
                    }
                break;
            }
            default:
                break;
            }
        }
        // Without a context, which includes macros and help on help, the window shows a plain page
        // with the topic text.
        if (context)
            ShowTopic(desktop, shell, std::string(file), topic, std::move(book), *context);
        else
            ShowTopic(desktop, shell, command == HELP_HELPONHELP ? *located : std::string(file), topic);
    }
    call.succeeded = true;
    shell.AddHelpCall(std::move(call));
    return true;
}

} // namespace

bool WinHelp(Desktop& desktop, HWND owner, std::string_view file, uint32_t command, uint32_t data)
{
    return Help(desktop, owner, file, command, data, {});
}

bool WinHelp(Desktop& desktop, HWND owner, std::string_view file, uint32_t command, std::string_view keyword)
{
    return Help(desktop, owner, file, command, 0, keyword);
}

std::optional<std::expected<HelpBook, std::string>> ReadHelpBook(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    // Splits the bytes on CR, LF or CRLF, with a CRLF counting as one break. A break at the very
    // end adds no empty line.
    for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
            end = bytes.size();
        lines.push_back(bytes.substr(at, end - at));
        at = end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? end + 2 : end + 1;
    }
    // A first line other than "TWKHELP 1" means the bytes are no help book: the result is nullopt,
    // not an error.
    if (lines.empty() || lines.front() != "TWKHELP 1")
        return std::nullopt;
    auto fault = [](size_t line, std::string what) {
        return std::optional<std::expected<HelpBook, std::string>>(std::unexpected("line " + std::to_string(line + 1) + ": " + std::move(what)));
    };
    // At most nine digits are taken, so the value always fits in uint32_t and stoul cannot throw.
    auto number = [](std::string_view text) -> std::optional<uint32_t> {
        if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        return static_cast<uint32_t>(std::stoul(std::string(text)));
    };
    HelpBook book;
    HelpTopic* topic = nullptr;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (line.empty() || line.front() == ';')
            continue;
        // "#12 Printing" starts topic 12 titled "Printing". A missing number, a missing blank or a
        // repeated number is an error.
        if (line.front() == '#') {
            size_t blank = line.find(' ');
            std::optional<uint32_t> context = number(line.substr(1, blank == std::string_view::npos ? std::string_view::npos : blank - 1));
            if (!context || blank == std::string_view::npos)
                return fault(i, "a topic line \"#N Title\" expected");
            if (book.topics.count(*context))
                return fault(i, "a second topic " + std::to_string(*context));
            topic = &book.topics[*context];
            topic->context = *context;
            topic->title = std::string(line.substr(blank + 1));
            continue;
        }
        // Before the first topic, only "Title: " and "Contents: " lines may appear, besides blank
        // lines and ';' comments.
        if (!topic) {
            if (line.starts_with("Title: ")) {
                book.title = std::string(line.substr(7));
            } else if (line.starts_with("Contents: ")) {
                std::optional<uint32_t> contents = number(line.substr(10));
                if (!contents)
                    return fault(i, "the contents topic's number expected");
                book.contents = *contents;
            } else {
                return fault(i, "\"Title: \", \"Contents: \" or a topic line expected");
            }
            continue;
        }
        // Inside a topic, every other line is one paragraph.
        topic->paragraphs.emplace_back(line);
    }
    // The contents topic must exist, and every link must lead to a topic of the book. Contents and
    // links in a book read here therefore never lead to a missing topic.
    if (!book.topics.count(book.contents))
        return fault(0, "no contents topic " + std::to_string(book.contents));
    for (const auto& [context, entry] : book.topics)
        for (const std::string& paragraph : entry.paragraphs)
            for (const HelpRun& run : HelpRuns(paragraph))
                if (run.link && !book.topics.count(*run.link))
                    return fault(0, "topic " + std::to_string(context) + " links to a topic " + std::to_string(*run.link) + " the file lacks");
    return std::optional<std::expected<HelpBook, std::string>>(std::move(book));
}

std::vector<HelpRun> HelpRuns(std::string_view paragraph)
{
    std::vector<HelpRun> runs;
    size_t at = 0;
    while (at < paragraph.size()) {
        // Splits a paragraph into "[[text|N]]" links and the plain text around them: "See
        // [[Printing|12]] now" gives "See ", then a link "Printing" to 12, then " now". When no
        // well-formed link with a number of 1 to 9 digits follows, the rest becomes one plain run,
        // brackets and all.
        size_t open = paragraph.find("[[", at);
        size_t bar = open == std::string_view::npos ? open : paragraph.find('|', open);
        size_t close = bar == std::string_view::npos ? bar : paragraph.find("]]", bar);
        std::string_view target = close == std::string_view::npos ? std::string_view() : paragraph.substr(bar + 1, close - bar - 1);
        bool digits = !target.empty() && target.size() <= 9 && target.find_first_not_of("0123456789") == std::string_view::npos;
        if (!digits) {
            runs.push_back({std::string(paragraph.substr(at)), std::nullopt});
            break;
        }
        // The text before a link becomes its own plain run only when it is not empty.
        if (open > at)
            runs.push_back({std::string(paragraph.substr(at, open - at)), std::nullopt});
        runs.push_back({std::string(paragraph.substr(open + 2, bar - open - 2)), static_cast<uint32_t>(std::stoul(std::string(target)))});
        at = close + 2;
    }
    return runs;
}

std::optional<uint32_t> HelpWindowTopic(Desktop& desktop, HWND help)
{
    // nullopt for a handle that is not a help window, or for one showing no book.
    auto* w = desktop.GetWindowAs<HelpWindow>(help);
    return w ? w->Current() : std::nullopt;
}

bool FollowHelpLink(Desktop& desktop, HWND help, std::string_view text)
{
    // false for a handle that is not a help window.
    auto* w = desktop.GetWindowAs<HelpWindow>(help);
    return w && w->Follow(text);
}

HWND FindHelpWindow(Desktop& desktop, std::string_view file)
{
    Shell& shell = Shell::Of(desktop);
    // Without a live help process there can be no help window.
    if (!shell.HelpProcess() || !desktop.IsProcessAlive(shell.HelpProcess()))
        return 0;
    std::string key = Upper(FileNamePart(file));
    HWND found = 0;
    // Stops at the first window of the help thread whose key matches; the result stays 0 when none
    // does.
    desktop.EnumThreadWindows(desktop.GetProcessThread(shell.HelpProcess()), [&](HWND h) {
        if (auto* w = desktop.GetWindowAs<HelpWindow>(h); w && w->FileKey() == key) {
            found = h;
            return false;
        }
        return true;
    });
    return found;
}

} // namespace shell
