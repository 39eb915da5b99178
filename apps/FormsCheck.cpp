// twk-forms: reading forms into the IDE's model and through the add-in, the report, the fix, the
// picture and the command line.
#include "apps/FormsCheck.h"

#include "bridge/AddIn.h"
#include "ide/FormPainter.h"
#include "ide/IdeWindows.h"
#include "ide/ObjectModel.h"
#include "ide/Project.h"
#include "ide/ProjectFile.h"
#include "ide/ProjectFiles.h"
#include "platform/com/FakeGate.h"
#include "platform/com/Runtime.h"
#include "platform/fs/FileSystem.h"
#include "platform/gfx/ImageFile.h"
#include "platform/reg/Registry.h"
#include "platform/win/Desktop.h"
#include "server/layout/TabOrderEngine.h"
#include "server/layout/TabOrderPaint.h"
#include "server/layout/TabOrderTable.h"
#include "apps/forms/FormFacts.h"
#include "apps/forms/FormSources.h"
#include "apps/forms/JsonText.h"
#include "apps/forms/Lint.h"
#include "apps/forms/TabReview.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

namespace apps::forms_check {

namespace {

using server::layout::TabTable;

// The IDE's side of the object model, with one project open and nothing else.
class FormsHost final : public ide::ModelHost {
public:
    // Set by Model's constructor to its project; the host hands out no other project.
    ide::Project* project = nullptr;
    // Raised by Model::Close each time a form is removed, so Generation reports a new value after
    // every close.
    uint64_t generation = 1;

    ide::Project* CurrentProject() override { return project; }
    uint64_t Generation() const override { return generation; }
    // Always fails: the host only ever holds the project its Model created.
    ide::Expected<void> LoadProjectFile(const std::string&) override
    {
        return ide::Fail(ide::ErrorCode::NoProject, "twk-forms opens no project in the IDE");
    }
    // No sink is kept: connecting yields 0 and disconnecting reports nothing removed.
    int32_t ConnectSink(std::shared_ptr<vb::Object>) override { return 0; }
    bool DisconnectSink(int32_t) override { return false; }
    void ModelChanged() override { }
};

// Where each control of a form file begins and where its TabIndex line is, by walking the blocks
// as the file lays them out: one line per property and per kept line, a Begin and an End line per
// block. Controls come in collection order: the file's order, each container before what it holds.
struct BlockLines {
    forms::Block* block = nullptr;
    // The 1-based line of the control's Begin line.
    int begin = 0;
    int tabIndex = 0; // 0 when the block lists none
};

void WalkLines(forms::Block& block, int& line, std::vector<BlockLines>& out, bool isForm)
{
    // The slot is taken before the nested blocks push their own entries, so out[slot] still names
    // this block after its children are appended.
    size_t slot = out.size();
    // The form block itself and blocks of other kinds are not listed, but their lines still count.
    bool control = !isForm && block.GetKind() == forms::Block::Kind::Object;
    if (control)
        out.push_back({&block, line, 0});
    ++line;
    for (forms::Entry& entry : block.Entries()) {
        if (entry.property) {
            // A second TabIndex line in the same block would overwrite the first.
            if (control && forms::NamesEqual(entry.property->Name(), "TabIndex"))
                out[slot].tabIndex = line;
            ++line;
        } else if (entry.block) {
            WalkLines(*entry.block, line, out, false);
        } else {
            // Neither a property nor a block: a kept line, which takes one line.
            ++line;
        }
    }
    ++line;
}

// Splits on '\n' and drops a trailing '\r', so CRLF files give the same lines as LF files. A final
// line break starts no empty line, and empty input gives no lines.
std::vector<std::string> TextLines(std::string_view bytes)
{
    // The three-byte prefix is dropped so that the first line compares equal to its parsed text.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        std::string_view line
            = bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// The controls of a parsed form file with their lines; empty when the form block is not found.
std::vector<BlockLines> ControlLines(forms::FormFile& file, std::string_view bytes)
{
    std::vector<BlockLines> out;
    forms::Block* root = file.Root();
    if (!root)
        return out;
    std::vector<std::string> lines = TextLines(bytes);
    // The walk starts at the first raw line whose text equals the form's Begin line exactly.
    auto first = std::find(lines.begin(), lines.end(), root->BeginLine().text);
    if (first == lines.end())
        return out;
    int line = static_cast<int>(first - lines.begin()) + 1;
    WalkLines(*root, line, out, true);
    return out;
}

std::string JsonString(std::string_view text) { return apps::formfacts::JsonString(text); }

FileProblem Problem(const std::string& file, int line, std::string what)
{
    return FileProblem {file, line, std::move(what)};
}

FileProblem FromIde(const std::string& file, const ide::Error& error)
{
    // A parse error's text begins with the file and line, which the problem gives already.
    std::string what = error.message;
    // Only a parse error is trimmed, up to and including the first "): ". For example, "F.frm(4):
    // bad line" becomes "bad line", and error.line carries the 4.
    if (size_t at = what.find("): "); error.code == ide::ErrorCode::ParseFailed && at != std::string::npos)
        what = what.substr(at + 3);
    return Problem(file, error.line, what);
}

} // namespace

// A control-array element shows its index: "cmd" with index 2 gives "cmd(2)". A negative index
// gives the bare name.
std::string ControlCheck::DisplayName() const
{
    return index >= 0 ? name + "(" + std::to_string(index) + ")" : name;
}

// True for a form with no controls.
bool FormCheck::InOrder() const
{
    return std::all_of(controls.begin(), controls.end(), [](const ControlCheck& c) { return c.InOrder(); });
}

std::string FileProblem::Message() const
{
    // A line of 0 marks a whole-file problem. For example, "a.frm:7: not a form" versus "a.frm:
    // cannot be read".
    return line > 0 ? file + ":" + std::to_string(line) + ": " + what : file + ": " + what;
}

// ---- Reading forms ----

struct FormReader::Model {
    // Members are built in declaration order, so files must come before project, and gate and
    // registry before automation, which all use them.
    ide::HostProjectFiles files;
    std::unique_ptr<ide::Project> project = ide::Project::New(files, nullptr);
    FormsHost host;
    com::FakeGate gate;
    reg::Registry registry;
    com::Runtime automation {gate, registry};
    std::shared_ptr<bridge::AddIn> addIn;

    // The add-in sees the project through the application object built on host, so host.project
    // must be set before that object is made.
    Model()
    {
        host.project = project.get();
        vb::Variant vbInst = vb::Variant::Object(ide::MakeApplicationObject(host));
        addIn = std::make_shared<bridge::AddIn>(
            std::make_shared<bridge::Module>(bridge::Module {automation, nullptr, vbInst}));
    }

    // Adds the form to the project and makes it the active form, as its designer would.
    std::expected<ide::Component*, FileProblem> Open(const std::string& path)
    {
        ide::Expected<ide::Component*> added = project->AddFile(path);
        if (!added)
            return std::unexpected(FromIde(path, added.error()));
        // A file that is not a form, or cannot be made active, is removed again so the project
        // does not keep it.
        if (!(*added)->Form() || !project->SetActiveForm(**added)) {
            Close(**added);
            return std::unexpected(Problem(path, 0, "not a form"));
        }
        return *added;
    }
    // RemoveComponent's result is ignored; the generation is raised either way.
    void Close(ide::Component& component)
    {
        (void)project->RemoveComponent(component);
        ++host.generation;
    }
};

// One model serves every ReadForm and Draw. Each call opens its form and closes it again, so the
// project holds at most one form between calls.
FormReader::FormReader()
    : m_model(std::make_unique<Model>())
{
}

FormReader::~FormReader() = default;

// Reads the raw bytes to number the lines, opens the form, takes the controls from the file in
// collection order, then asks the add-in for each control's tab index and place. Both lists are
// paired by position.
std::expected<FormCheck, FileProblem> FormReader::ReadForm(const std::string& path)
{
    ide::Expected<std::string> bytes = m_model->files.ReadFile(path);
    if (!bytes)
        return std::unexpected(Problem(path, 0, "cannot be read"));
    std::expected<ide::Component*, FileProblem> component = m_model->Open(path);
    if (!component)
        return std::unexpected(component.error());
    // The lines are told before the walk, which switches scales to twips and back.
    std::vector<BlockLines> lines = ControlLines((*component)->File(), *bytes);
    std::vector<ControlCheck> controls;
    for (const BlockLines& block : lines) {
        ControlCheck control;
        control.name = block.block->Name();
        control.index = block.block->Index();
        control.tabIndexLine = block.tabIndex > 0;
        // Points at the TabIndex line when the control has one, else at its Begin line.
        control.line = control.tabIndexLine ? block.tabIndex : block.begin;
        controls.push_back(std::move(control));
    }

    bridge::AddIn& addIn = *m_model->addIn;
    // A negative count from the add-in is treated as no controls.
    int32_t count = std::max(0, server::layout::ControlCount(addIn));
    bool positionsFailed = false;
    TabTable table = server::layout::ReadTabTable(addIn, count, &positionsFailed);
    std::string formName = (*component)->Name();
    // Closed before either failure check, so no early return leaves the form open.
    m_model->Close(**component);
    if (positionsFailed)
        return std::unexpected(Problem(path, 0, "the positions of the controls could not be read"));
    // The pairing by position holds only when the file walk and the add-in list the same number of
    // controls.
    if (controls.size() != table.places.size())
        return std::unexpected(Problem(path, 0, "the controls of the form could not be told apart"));

    // One reading-order index per place, in the same order as table.places.
    std::vector<int32_t> expected = server::layout::ReadingOrderIndexes(table.places);
    for (size_t i = 0; i < controls.size(); ++i) {
        controls[i].current = table.places[i].tabIndex;
        controls[i].expected = expected[i];
        controls[i].left = table.places[i].left;
        controls[i].top = table.places[i].top;
    }
    return FormCheck {path, formName, std::move(controls)};
}

// Paths ending in ".vbp", in any case, are read as projects listing forms; any other path is read
// as one form. Problems are appended to the caller's list instead of stopping the read.
std::vector<FormCheck> FormReader::Read(const std::string& path, std::vector<FileProblem>& problems)
{
    std::vector<FormCheck> forms;
    std::string lower = path;
    // Lower-cased only for the suffix test; the path as given is used for reading.
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!lower.ends_with(".vbp")) {
        if (std::expected<FormCheck, FileProblem> form = ReadForm(path))
            forms.push_back(std::move(*form));
        else
            problems.push_back(form.error());
        return forms;
    }
    ide::Expected<std::string> bytes = m_model->files.ReadFile(path);
    if (!bytes) {
        problems.push_back(Problem(path, 0, "cannot be read"));
        return forms;
    }
    ide::ProjectFile project = ide::ProjectFile::Parse(*bytes);
    std::string folder = m_model->files.FolderOf(path);
    // Counts every parsed entry, not just forms, so a problem's line is the entry's 1-based
    // position.
    int line = 0;
    for (const std::unique_ptr<ide::ProjectFile::Entry>& entry : project.Entries()) {
        ++line;
        if (!forms::NamesEqual(entry->key, "Form"))
            continue;
        // The listed path is looked up relative to the project's folder; a missing form is
        // reported and the rest still read.
        std::optional<std::string> found = m_model->files.FindListedFile(folder, entry->ListedPath());
        if (!found) {
            problems.push_back(
                Problem(path, line, "the form file " + entry->ListedPath() + " it lists is not there"));
            continue;
        }
        if (std::expected<FormCheck, FileProblem> form = ReadForm(*found))
            forms.push_back(std::move(*form));
        else
            problems.push_back(form.error());
    }
    return forms;
}

// ---- The report and the fix ----

std::string ReportLine(const FormCheck& form, const ControlCheck& control)
{
    const ControlCheck& c = control;
    return form.file + ":" + std::to_string(c.line) + ": " + form.form + "." + c.DisplayName() + " tab index "
        + std::to_string(c.current) + ", reading order " + std::to_string(c.expected);
}

// With no forms the result is "[\n]\n".
std::string JsonReport(const std::vector<FormCheck>& forms)
{
    std::string out = "[";
    for (size_t f = 0; f < forms.size(); ++f) {
        const FormCheck& form = forms[f];
        out += f ? ",\n " : "\n ";
        out += "{\"file\": " + JsonString(form.file) + ", \"form\": " + JsonString(form.form)
            + ", \"inOrder\": " + (form.InOrder() ? "true" : "false") + ", \"controls\": [";
        bool first = true;
        for (const ControlCheck& c : form.controls) {
            // Controls with neither a current nor an expected tab index are left out.
            if (c.current < 0 && c.expected < 0)
                continue;
            out += first ? "\n  " : ",\n  ";
            first = false;
            out += "{\"name\": " + JsonString(c.name) + ", \"index\": " + std::to_string(c.index)
                + ", \"current\": " + std::to_string(c.current) + ", \"expected\": "
                + std::to_string(c.expected) + ", \"line\": " + std::to_string(c.line) + "}";
        }
        out += "]}";
    }
    return out + "\n]\n";
}

// Parses the bytes afresh rather than trusting the earlier read, and pairs the blocks with
// form.controls by position. Only controls with an expected index that are out of order get a new
// TabIndex; everything else is written back as parsed.
std::expected<std::string, FileProblem> RenumberedText(std::string_view bytes, const FormCheck& form)
{
    forms::Result<forms::FormFile> parsed = forms::FormFile::Parse(bytes, form.file);
    if (!parsed)
        return std::unexpected(
            Problem(form.file, parsed.error().line, "expected " + parsed.error().expected));
    std::vector<BlockLines> lines = ControlLines(*parsed, bytes);
    // A different control count means the file no longer matches the check it is being renumbered
    // from.
    if (lines.size() != form.controls.size())
        return std::unexpected(Problem(form.file, 0, "changed since it was read"));
    for (size_t i = 0; i < lines.size(); ++i) {
        const ControlCheck& control = form.controls[i];
        if (control.expected >= 0 && !control.InOrder())
            lines[i].block->SetProperty("TabIndex", std::to_string(control.expected));
    }
    return parsed->Write();
}

// ---- The picture ----

namespace {

// The picture with a numbered red tag on each marker's place and a legend of the numbers below.
gfx::Bitmap WithMarkers(const gfx::Bitmap& form, gfx::Point clientAt, const std::vector<PictureMarker>& markers)
{
    constexpr int LineHeight = 14;
    // The legend is as wide as its longest line (about 6 pixels a character), within reason.
    size_t longest = 0;
    for (const PictureMarker& marker : markers)
        longest = std::max(longest, marker.legend.size());
    // The lower bound max(width, 480) never exceeds the upper bound max(width, 1600), as
    // std::clamp requires. For example, a 300-pixel form with a 50-character legend gives 334,
    // which is raised to 480; a 300-character legend gives 1834, which is cut to 1600.
    int width = std::clamp(34 + 6 * static_cast<int>(longest), std::max(form.Width(), 480), std::max(form.Width(), 1600));
    // The form, an 8-pixel gap, and one LineHeight row per marker.
    int height = form.Height() + 8 + LineHeight * static_cast<int>(markers.size());
    gfx::Bitmap out(width, height);
    gfx::Painter painter(out);
    painter.FillRect(out.Bounds(), gfx::RGB(255, 255, 255));
    painter.BitBlt({0, 0, form.Width(), form.Height()}, form, {0, 0});
    painter.SetFont(gfx::FontSpec {"MS Sans Serif", 8.25, true});
    painter.SetBkMode(gfx::BkMode::Opaque);
    painter.SetTextColor(gfx::RGB(255, 255, 255));
    painter.SetBkColor(gfx::RGB(200, 0, 0));
    for (size_t k = 0; k < markers.size(); ++k) {
        // Tag numbers start at 1 and match the legend rows below. The clamps keep each tag within
        // the form's own area.
        int x = clientAt.x + static_cast<int>(markers[k].left / 15);
        int y = clientAt.y + static_cast<int>(markers[k].top / 15);
        x = std::clamp(x, 0, std::max(0, form.Width() - 16));
        y = std::clamp(y, 0, std::max(0, form.Height() - 12));
        painter.TextOut({x, y}, " " + std::to_string(k + 1) + " ");
    }
    // The legend uses the default font; only the tags on the form are bold.
    painter.SetFont(gfx::FontSpec {});
    // Each row repeats the tag's colours for its number, then switches to black on white for the
    // text.
    for (size_t k = 0; k < markers.size(); ++k) {
        int y = form.Height() + 4 + LineHeight * static_cast<int>(k);
        painter.SetTextColor(gfx::RGB(255, 255, 255));
        painter.SetBkColor(gfx::RGB(200, 0, 0));
        painter.TextOut({4, y}, " " + std::to_string(k + 1) + " ");
        painter.SetTextColor(gfx::RGB(0, 0, 0));
        painter.SetBkColor(gfx::RGB(255, 255, 255));
        painter.TextOut({30, y}, markers[k].legend);
    }
    return out;
}

} // namespace

// Checks the form first to get each control's tab index and place, then opens it again, because
// ReadForm closes it. The result is the screen image of the designer-style window plus the client
// area's offset within it.
std::expected<FormReader::Picture, FileProblem> FormReader::Draw(const std::string& formPath, bool tabOrder)
{
    std::expected<FormCheck, FileProblem> checked = ReadForm(formPath);
    if (!checked)
        return std::unexpected(checked.error());
    std::expected<ide::Component*, FileProblem> component = m_model->Open(formPath);
    if (!component)
        return std::unexpected(component.error());
    const ide::FormModel& form = *(*component)->Form();

    gfx::Bitmap picture;
    win::Point clientAt {0, 0};
    {
        // The form is drawn on a desktop of its own, in a window with the designer's frame, caption
        // and menu bar, so that the picture is the one the designer shows.
        win::Desktop desktop;
        // The desktop and its scope end at the block's closing brace, before the form is closed
        // below.
        win::Desktop::Scope scope(desktop);
        desktop.SetShowTaskbar(false);
        const ide::Component& pictures = **component;
        // Only WM_PAINT is handled, by painting the form's client area; every other message gets
        // the default handling.
        desktop.RegisterClass("ThunderForm", [&form, &pictures](win::Window& self, win::Message& msg) -> win::LRESULT {
            if (msg.message != win::WM_PAINT)
                return self.DefWindowProc(msg);
            win::PaintContext paint(self);
            win::Rect client;
            self.Desk().GetClientRect(self.Handle(), client);
            ide::PaintFormClient(paint.Painter(), form, client, true,
                [&pictures](const ide::DesignObject& object) { return pictures.Picture(object); });
            return 0;
        });
        // Falls back when the property is missing or not a number.
        auto number = [&](const char* name, double fallback) {
            ide::Expected<ide::Value> value = form.GetProperty(name);
            return value && value->GetType() == ide::Value::Type::Number ? value->AsNumber() : fallback;
        };
        ide::Expected<ide::Value> caption = form.GetProperty("Caption");
        // Size in pixels, kept between 40 by 30 and the screen's size.
        int width = std::clamp(ide::TwipsToPixels(number("Width", 4800)), 40, win::ScreenWidth);
        int height = std::clamp(ide::TwipsToPixels(number("Height", 3600)), 30, win::ScreenHeight);
        ide::FormFrameStyle frame = ide::FormWindowStyle(form);
        // The caption is shown when it is a string; otherwise the form's name is shown.
        win::HWND hwnd = desktop.CreateWindowEx(frame.exStyle, "ThunderForm",
            ide::ShownText(form, caption && caption->GetType() == ide::Value::Type::String ? caption->Text() : form.Name()),
            frame.style, 0, 0, width, height);
        if (win::HMENU bar = ide::BuildFormMenuBar(desktop, form))
            desktop.SetMenu(hwnd, bar);
        desktop.ShowWindow(hwnd, win::SW_SHOW);
        desktop.SetActiveWindow(hwnd);
        // The screen is brought up to date before its pixels are copied below.
        desktop.UpdateScreen();

        win::Rect window = desktop.WindowRect(hwnd);
        win::Point clientScreen {0, 0};
        desktop.ClientToScreen(hwnd, clientScreen);
        // The client area's top-left relative to the window's top-left, which is where the picture
        // starts.
        clientAt = {clientScreen.x - window.left, clientScreen.y - window.top};
        // The picture covers the whole window, frame included, copied from the desktop's screen at
        // the window's place.
        picture = gfx::Bitmap(window.Width(), window.Height());
        gfx::Painter painter(picture);
        painter.BitBlt(picture.Bounds(), desktop.Screen(), {window.left, window.top});
        win::Point clientOrigin {0, 0};
        desktop.ClientToScreen(hwnd, clientOrigin);
        clientAt = {clientOrigin.x - window.left, clientOrigin.y - window.top};
        if (tabOrder) {
            win::Point origin {0, 0};
            desktop.ClientToScreen(hwnd, origin);
            win::Rect client;
            desktop.GetClientRect(hwnd, client);
            gfx::Point clientOrigin {origin.x - window.left, origin.y - window.top};
            // Clipped to the client area so the numbers cannot spill onto the frame or menu bar.
            painter.IntersectClip(client.Offset(clientOrigin.x, clientOrigin.y));
            // Parallel lists in ReadForm's control order.
            std::vector<int32_t> indexes, lefts, tops;
            for (const ControlCheck& control : checked->controls) {
                indexes.push_back(control.current);
                lefts.push_back(control.left);
                tops.push_back(control.top);
            }
            // As the run paints them when it starts: every number black on yellow.
            server::layout::DrawTabNumbers(painter, clientOrigin, 0, indexes, lefts, tops);
        }
    }
    // Closed only after the desktop is gone, so its window procedure no longer refers to the form.
    m_model->Close(**component);
    return Picture {std::move(picture), clientAt.x, clientAt.y};
}

std::expected<void, FileProblem> FormReader::Render(const std::string& formPath, const std::string& pngPath,
    bool tabOrder, const std::vector<PictureMarker>& markers)
{
    std::expected<Picture, FileProblem> drawn = Draw(formPath, tabOrder);
    if (!drawn)
        return std::unexpected(drawn.error());
    gfx::Bitmap picture = std::move(drawn->bitmap);
    if (!markers.empty())
        picture = WithMarkers(picture, {drawn->clientLeft, drawn->clientTop}, markers);
    std::expected<std::vector<uint8_t>, std::string> png = gfx::EncodePng(picture);
    if (!png)
        return std::unexpected(Problem(pngPath, 0, png.error()));
    std::string_view data(reinterpret_cast<const char*>(png->data()), png->size());
    // The PNG is written atomically, so a failed write does not leave a partial PNG at that path.
    if (vb::Expected<void> written = fs::WriteFileAtomically(pngPath, data); !written)
        return std::unexpected(Problem(pngPath, 0, "cannot be written: " + written.error().description));
    return {};
}

// ---- The command line ----

namespace {

constexpr std::string_view Usage = R"(Usage:
  twk-forms taborder [--fix] [--order=flow|strict] [--quiet] [--format=text|json] FILE...
  twk-forms lint [OPTIONS] FILE...          (twk-forms lint --help tells its options)
  twk-forms render FORM.frm -o FILE.png [--tab-order] [--lint]
  twk-forms --help

taborder   For every form (a .vbp stands for all the forms it lists), compares the tab order
           with the order a person reads the form in and reports what a reviewer would care
           about, one line each as FILE:LINE: FORM.CONTROL: what, LINE being the control's
           TabIndex line (its Begin line where it has none):
             Alt+U reaches txtPassword, not txtUser it captions
             out of its container fraAddress / out of its row / out of order in its row
           The reading order: controls whose tops lie above the middle of a row's first
           control share its row (a label set a little lower than its box to line up the text
           is on the box's row), a row reads left to right (right to left on a form with
           RightToLeft), a frame or picture box is followed by its own controls, a label with
           an access key comes just before the control it captions (to its right on the row,
           or just below it), neighbouring elements of a control array keep index order.
  --order=strict  the IDE's AutoTab order instead: by Top, then by Left, exactly; every
               control whose tab index differs is reported as
               FILE:LINE: FORM.CONTROL tab index N, reading order M
  --fix        renumbers the reported forms in the proposed order and saves them: only TabIndex
               lines change; an access key that reaches a plausible control keeps reaching it; a
               form not reported is not written; a read-only form is not changed
  --quiet      prints nothing; the exit code tells
  --format=json  one object per form: the current and proposed tab sequences, each access
               key's target before and after, the findings and every control's tab indexes

lint       Checks the keyboard and layout faults of forms; see twk-forms lint --help.

render     Draws the form as the IDE's designer shows it and saves the picture as a PNG.
  --tab-order  paints each control's tab index on it, as the manual tab-order run does
  --lint       draws a numbered marker on each lint finding and a legend below the form

Exit codes of taborder: 0 no form reported (with --fix: every reported form fixed), 1 changes
proposed, 2 a file could not be read or written (file, line and what was expected; a read-only
form is told as FILE: read-only, not changed), or a wrong command line.
)";

// Returns 2, the exit code the usage gives for a wrong command line.
int UsageError(std::ostream& err, const std::string& why)
{
    err << "twk-forms: " << why << "\n" << Usage;
    return 2;
}

// The sequence holds indexes into facts.controls. For example, {2, 0} lists the display names of
// the third control and then the first.
std::string SequenceJson(const apps::formfacts::FormFacts& facts, const std::vector<int>& sequence)
{
    std::string out = "[";
    for (size_t k = 0; k < sequence.size(); ++k)
        out += (k ? ", " : "") + apps::formfacts::JsonString(facts.controls[static_cast<size_t>(sequence[k])].DisplayName());
    return out + "]";
}

std::string NameOrNull(const apps::formfacts::FormFacts& facts, int control)
{
    // A negative control, meaning no target, becomes JSON null.
    return control >= 0 ? apps::formfacts::JsonString(facts.controls[static_cast<size_t>(control)].DisplayName()) : "null";
}

// "reported" is true exactly when the review has findings. In the controls list, a control is left
// out only when it has neither a current nor a proposed tab index.
std::string ReviewJson(const apps::formfacts::FormFacts& facts, const apps::formfacts::TabReview& review)
{
    using apps::formfacts::JsonString;
    std::string out = "{\"file\": " + JsonString(facts.file) + ", \"form\": " + JsonString(facts.name)
        + ", \"order\": \"" + (review.rule == apps::formfacts::OrderRule::Strict ? "strict" : "flow")
        + "\", \"rightToLeft\": " + (facts.rightToLeft ? "true" : "false")
        + ", \"reported\": " + (review.findings.empty() ? "false" : "true")
        + ",\n  \"current\": " + SequenceJson(facts, review.currentSequence)
        + ",\n  \"proposed\": " + SequenceJson(facts, review.proposedSequence) + ",\n  \"accessKeys\": [";
    for (size_t k = 0; k < review.keys.size(); ++k) {
        const apps::formfacts::KeyTarget& key = review.keys[k];
        const apps::formfacts::FormControl& c = facts.controls[static_cast<size_t>(key.control)];
        out += std::string(k ? "," : "") + "\n   {\"control\": " + JsonString(c.DisplayName()) + ", \"key\": "
            + JsonString(key.key) + ", \"line\": " + std::to_string(c.Line()) + ", \"before\": "
            + NameOrNull(facts, key.before) + ", \"after\": " + NameOrNull(facts, key.after)
            + ", \"plausibleBefore\": " + (key.plausibleBefore ? "true" : "false")
            + ", \"plausibleAfter\": " + (key.plausibleAfter ? "true" : "false") + "}";
    }
    out += "],\n  \"findings\": [";
    for (size_t k = 0; k < review.findings.size(); ++k) {
        const apps::formfacts::OrderFinding& f = review.findings[k];
        out += std::string(k ? "," : "") + "\n   {\"line\": " + std::to_string(f.line) + ", \"control\": "
            + NameOrNull(facts, f.control) + ", \"message\": " + JsonString(f.message) + "}";
    }
    out += "],\n  \"controls\": [";
    bool first = true;
    for (size_t i = 0; i < facts.controls.size(); ++i) {
        const apps::formfacts::FormControl& c = facts.controls[i];
        if (c.tabIndex < 0 && review.proposed[i] < 0)
            continue;
        out += std::string(first ? "" : ",") + "\n   {\"name\": " + JsonString(c.name) + ", \"index\": "
            + std::to_string(c.index) + ", \"current\": " + std::to_string(c.tabIndex) + ", \"proposed\": "
            + std::to_string(review.proposed[i]) + ", \"line\": " + std::to_string(c.Line()) + "}";
        first = false;
    }
    return out + "]}";
}

// Options may come in any order, and a later --format or --order overrides an earlier one. Each
// readable form is reviewed. Without --fix its findings make the exit code 1; with --fix they are
// written away instead. Any read or write problem makes the exit code 2.
int TabOrderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    using namespace apps::formfacts;
    bool fix = false;
    bool quiet = false;
    bool json = false;
    OrderRule rule = OrderRule::Flow;
    std::vector<std::string> paths;
    for (const std::string& arg : args) {
        if (arg == "--fix")
            fix = true;
        else if (arg == "--quiet")
            quiet = true;
        else if (arg == "--format=json")
            json = true;
        else if (arg == "--format=text")
            json = false;
        else if (arg == "--order=strict")
            rule = OrderRule::Strict;
        else if (arg == "--order=flow")
            rule = OrderRule::Flow;
        else if (arg.starts_with("--"))
            return UsageError(err, "unknown option " + arg);
        else
            paths.push_back(arg);
    }
    if (paths.empty())
        return UsageError(err, "taborder needs at least one .vbp or .frm file");

    std::vector<FactsProblem> problems;
    std::vector<FormSource> sources = ReadFormSources(paths, problems);
    bool reported = false;
    std::vector<std::string> jsonForms;
    for (const FormSource& source : sources) {
        std::expected<FormFacts, FactsProblem> facts = ReadFormFacts(source.bytes, source.file);
        if (!facts) {
            problems.push_back(facts.error());
            continue;
        }
        TabReview review = ReviewTabOrder(*facts, rule);
        if (json)
            jsonForms.push_back(ReviewJson(*facts, review));
        // A form without findings is neither printed nor written, though its JSON was kept above.
        if (review.findings.empty())
            continue;
        if (!fix) {
            // Only reporting without --fix sets the exit code 1; a fixed form leaves it at 0.
            reported = true;
            if (!quiet && !json) {
                for (const OrderFinding& finding : review.findings)
                    out << facts->file << ":" << finding.line << ": " << finding.message << "\n";
            }
            continue;
        }
        std::expected<std::string, FactsProblem> fixed = RenumberedBytes(source.bytes, *facts, review.proposed);
        if (!fixed) {
            problems.push_back(fixed.error());
            continue;
        }
        // The file is rewritten only when renumbering changed its bytes.
        if (*fixed != source.bytes) {
            if (std::expected<void, FactsProblem> written = WriteFormFile(facts->file, *fixed); !written) {
                problems.push_back(written.error());
                continue;
            }
        }
        if (quiet || json)
            continue;
        int changed = 0;
        // Counts the controls whose proposed index differs from their current one.
        for (size_t i = 0; i < facts->controls.size(); ++i)
            changed += review.proposed[i] != facts->controls[i].tabIndex ? 1 : 0;
        // For example, "a.frm: Main: 1 tab index renumbered", or "3 tab indexes" for three.
        out << facts->file << ": " << facts->name << ": " << changed << " tab index" << (changed == 1 ? "" : "es")
            << " renumbered\n";
        for (const KeyTarget& key : review.keys) {
            // Only access keys whose target changed are told.
            if (key.before == key.after)
                continue;
            const FormControl& c = facts->controls[static_cast<size_t>(key.control)];
            out << facts->file << ":" << c.Line() << ": " << QualifiedName(*facts, key.control) << ": Alt+" << key.key
                << " now reaches " << (key.after >= 0 ? facts->controls[static_cast<size_t>(key.after)].DisplayName() : "nothing")
                << (key.before >= 0 ? ", not " + facts->controls[static_cast<size_t>(key.before)].DisplayName() : "") << "\n";
        }
    }
    // The JSON array comes after every form is handled; --quiet suppresses it too.
    if (json && !quiet) {
        out << "[";
        for (size_t k = 0; k < jsonForms.size(); ++k)
            out << (k ? ",\n " : "\n ") << jsonForms[k];
        out << "\n]\n";
    }
    for (const FactsProblem& problem : problems)
        err << problem.Message() << "\n";
    // A problem's 2 outranks a report's 1.
    return !problems.empty() ? 2 : reported ? 1 : 0;
}

int RenderCommand(const std::vector<std::string>& args, std::ostream& err)
{
    std::string form;
    std::string png;
    bool tabOrder = false;
    bool lint = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // A trailing "-o" with no value falls through to the unknown-option error.
        if (args[i] == "-o" && i + 1 < args.size())
            png = args[++i];
        else if (args[i] == "--tab-order")
            tabOrder = true;
        else if (args[i] == "--lint")
            lint = true;
        else if (args[i].starts_with("-"))
            return UsageError(err, "unknown option " + args[i]);
        else if (form.empty())
            form = args[i];
        else
            return UsageError(err, "render draws one form");
    }
    if (form.empty() || png.empty())
        return UsageError(err, "render needs a form file and -o FILE.png");
    std::vector<PictureMarker> markers;
    // The lint findings are read from the form's own facts, separately from the FormReader that
    // draws it.
    if (lint) {
        std::vector<apps::formfacts::FactsProblem> problems;
        std::vector<apps::formfacts::FormSource> sources = apps::formfacts::ReadFormSources({form}, problems);
        if (sources.empty()) {
            // If reading failed without a recorded problem, a generic message is printed instead.
            err << (problems.empty() ? form + ": cannot be read" : problems.front().Message()) << "\n";
            return 2;
        }
        std::expected<apps::formfacts::FormFacts, apps::formfacts::FactsProblem> facts
            = apps::formfacts::ReadFormFacts(sources.front().bytes, form);
        if (!facts) {
            err << facts.error().Message() << "\n";
            return 2;
        }
        for (const apps::formfacts::LintFinding& finding :
            apps::formfacts::LintForm(*facts, apps::formfacts::DefaultLintRules())) {
            PictureMarker marker;
            // A finding tied to no control keeps the marker's default place.
            if (finding.control >= 0) {
                const apps::formfacts::FormControl& c = facts->controls[static_cast<size_t>(finding.control)];
                marker.left = c.place.left;
                marker.top = c.place.top;
            }
            // Each legend reads "RULE (line N): SUBJECT: MESSAGE".
            marker.legend = std::string(finding.rule->id) + " (line " + std::to_string(finding.line) + "): "
                + finding.subject + ": " + finding.message;
            markers.push_back(std::move(marker));
        }
    }
    FormReader reader;
    if (std::expected<void, FileProblem> drawn = reader.Render(form, png, tabOrder, markers); !drawn) {
        err << drawn.error().Message() << "\n";
        return 2;
    }
    return 0;
}

} // namespace

// Dispatches on the first argument and hands the remaining arguments to that command. The help
// words print the usage to out and return 0; anything else unknown returns 2.
int RunTwkForms(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty())
        return UsageError(err, "no command");
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << Usage;
        return 0;
    }
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "taborder")
        return TabOrderCommand(rest, out, err);
    if (args[0] == "render")
        return RenderCommand(rest, err);
    if (args[0] == "lint")
        return apps::formfacts::RunLint(rest, out, err);
    return UsageError(err, "unknown command " + args[0]);
}

} // namespace apps::forms_check
