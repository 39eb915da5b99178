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
    ide::Project* project = nullptr;
    uint64_t generation = 1;

    ide::Project* CurrentProject() override { return project; }
    uint64_t Generation() const override { return generation; }
    ide::Expected<void> LoadProjectFile(const std::string&) override
    {
        return ide::Fail(ide::ErrorCode::NoProject, "twk-forms opens no project in the IDE");
    }
    int32_t ConnectSink(std::shared_ptr<vb::Object>) override { return 0; }
    bool DisconnectSink(int32_t) override { return false; }
    void ModelChanged() override { }
};

// Where each control of a form file begins and where its TabIndex line is, by walking the blocks
// as the file lays them out: one line per property and per kept line, a Begin and an End line per
// block. Controls come in collection order: the file's order, each container before what it holds.
struct BlockLines {
    forms::Block* block = nullptr;
    int begin = 0;
    int tabIndex = 0; // 0 when the block lists none
};

void WalkLines(forms::Block& block, int& line, std::vector<BlockLines>& out, bool isForm)
{
    size_t slot = out.size();
    bool control = !isForm && block.GetKind() == forms::Block::Kind::Object;
    if (control)
        out.push_back({&block, line, 0});
    ++line;
    for (forms::Entry& entry : block.Entries()) {
        if (entry.property) {
            if (control && forms::NamesEqual(entry.property->Name(), "TabIndex"))
                out[slot].tabIndex = line;
            ++line;
        } else if (entry.block) {
            WalkLines(*entry.block, line, out, false);
        } else {
            ++line;
        }
    }
    ++line;
}

std::vector<std::string> TextLines(std::string_view bytes)
{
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
    auto first = std::find(lines.begin(), lines.end(), root->BeginLine().text);
    if (first == lines.end())
        return out;
    int line = static_cast<int>(first - lines.begin()) + 1;
    WalkLines(*root, line, out, true);
    return out;
}

std::string JsonString(std::string_view text)
{
    // Texts of the era's files may be in a code page rather than UTF-8: such bytes are given as
    // the characters of the same number.
    bool utf8 = true;
    for (size_t i = 0; i < text.size() && utf8;) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            utf8 = false;
        for (size_t k = 1; utf8 && k < length; ++k)
            utf8 = (static_cast<unsigned char>(text[i + k]) >> 6) == 2;
        i += length ? length : 1;
    }
    std::string out = "\"";
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        char escape[8];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || (c >= 0x80 && !utf8)) {
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

FileProblem Problem(const std::string& file, int line, std::string what)
{
    return FileProblem {file, line, std::move(what)};
}

FileProblem FromIde(const std::string& file, const ide::Error& error)
{
    // A parse error's text begins with the file and line, which the problem gives already.
    std::string what = error.message;
    if (size_t at = what.find("): "); error.code == ide::ErrorCode::ParseFailed && at != std::string::npos)
        what = what.substr(at + 3);
    return Problem(file, error.line, what);
}

} // namespace

std::string ControlCheck::DisplayName() const
{
    return index >= 0 ? name + "(" + std::to_string(index) + ")" : name;
}

bool FormCheck::InOrder() const
{
    return std::all_of(controls.begin(), controls.end(), [](const ControlCheck& c) { return c.InOrder(); });
}

std::string FileProblem::Message() const
{
    return line > 0 ? file + ":" + std::to_string(line) + ": " + what : file + ": " + what;
}

// ---- Reading forms ----

struct FormReader::Model {
    ide::HostProjectFiles files;
    std::unique_ptr<ide::Project> project = ide::Project::New(files, nullptr);
    FormsHost host;
    com::FakeGate gate;
    reg::Registry registry;
    com::Runtime automation {gate, registry};
    std::shared_ptr<bridge::AddIn> addIn;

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
        if (!(*added)->Form() || !project->SetActiveForm(**added)) {
            Close(**added);
            return std::unexpected(Problem(path, 0, "not a form"));
        }
        return *added;
    }
    void Close(ide::Component& component)
    {
        (void)project->RemoveComponent(component);
        ++host.generation;
    }
};

FormReader::FormReader()
    : m_model(std::make_unique<Model>())
{
}

FormReader::~FormReader() = default;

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
        control.line = control.tabIndexLine ? block.tabIndex : block.begin;
        controls.push_back(std::move(control));
    }

    bridge::AddIn& addIn = *m_model->addIn;
    int32_t count = std::max(0, server::layout::ControlCount(addIn));
    bool positionsFailed = false;
    TabTable table = server::layout::ReadTabTable(addIn, count, &positionsFailed);
    std::string formName = (*component)->Name();
    m_model->Close(**component);
    if (positionsFailed)
        return std::unexpected(Problem(path, 0, "the positions of the controls could not be read"));
    if (controls.size() != table.places.size())
        return std::unexpected(Problem(path, 0, "the controls of the form could not be told apart"));

    std::vector<int32_t> expected = server::layout::ReadingOrderIndexes(table.places);
    for (size_t i = 0; i < controls.size(); ++i) {
        controls[i].current = table.places[i].tabIndex;
        controls[i].expected = expected[i];
        controls[i].left = table.places[i].left;
        controls[i].top = table.places[i].top;
    }
    return FormCheck {path, formName, std::move(controls)};
}

std::vector<FormCheck> FormReader::Read(const std::string& path, std::vector<FileProblem>& problems)
{
    std::vector<FormCheck> forms;
    std::string lower = path;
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
    int line = 0;
    for (const std::unique_ptr<ide::ProjectFile::Entry>& entry : project.Entries()) {
        ++line;
        if (!forms::NamesEqual(entry->key, "Form"))
            continue;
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

std::expected<std::string, FileProblem> RenumberedText(std::string_view bytes, const FormCheck& form)
{
    forms::Result<forms::FormFile> parsed = forms::FormFile::Parse(bytes, form.file);
    if (!parsed)
        return std::unexpected(
            Problem(form.file, parsed.error().line, "expected " + parsed.error().expected));
    std::vector<BlockLines> lines = ControlLines(*parsed, bytes);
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

std::expected<void, FileProblem> FormReader::Render(
    const std::string& formPath, const std::string& pngPath, bool tabOrder)
{
    std::expected<FormCheck, FileProblem> checked = ReadForm(formPath);
    if (!checked)
        return std::unexpected(checked.error());
    std::expected<ide::Component*, FileProblem> component = m_model->Open(formPath);
    if (!component)
        return std::unexpected(component.error());
    const ide::FormModel& form = *(*component)->Form();

    gfx::Bitmap picture;
    {
        // The form is drawn on a desktop of its own, in a window with the designer's frame, caption
        // and menu bar, so that the picture is the one the designer shows.
        win::Desktop desktop;
        win::Desktop::Scope scope(desktop);
        desktop.SetShowTaskbar(false);
        const ide::Component& pictures = **component;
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
        auto number = [&](const char* name, double fallback) {
            ide::Expected<ide::Value> value = form.GetProperty(name);
            return value && value->GetType() == ide::Value::Type::Number ? value->AsNumber() : fallback;
        };
        ide::Expected<ide::Value> caption = form.GetProperty("Caption");
        int width = std::clamp(ide::TwipsToPixels(number("Width", 4800)), 40, win::ScreenWidth);
        int height = std::clamp(ide::TwipsToPixels(number("Height", 3600)), 30, win::ScreenHeight);
        win::HWND hwnd = desktop.CreateWindowEx(0, "ThunderForm",
            ide::ShownText(form, caption && caption->GetType() == ide::Value::Type::String ? caption->Text() : form.Name()),
            win::WS_OVERLAPPEDWINDOW, 0, 0, width, height);
        win::HMENU bar = 0;
        for (const ide::ControlModel* control : form.ControlTemplates()) {
            if (control->Class().name == "Menu" && control->Container() == &form) {
                if (!bar)
                    bar = desktop.CreateMenu();
                ide::Expected<ide::Value> text = control->GetProperty("Caption");
                desktop.AppendMenu(bar, win::MF_STRING, 0, text ? text->Text() : control->Name());
            }
        }
        if (bar)
            desktop.SetMenu(hwnd, bar);
        desktop.ShowWindow(hwnd, win::SW_SHOW);
        desktop.SetActiveWindow(hwnd);
        desktop.UpdateScreen();

        win::Rect window = desktop.WindowRect(hwnd);
        picture = gfx::Bitmap(window.Width(), window.Height());
        gfx::Painter painter(picture);
        painter.BitBlt(picture.Bounds(), desktop.Screen(), {window.left, window.top});
        if (tabOrder) {
            win::Point origin {0, 0};
            desktop.ClientToScreen(hwnd, origin);
            win::Rect client;
            desktop.GetClientRect(hwnd, client);
            gfx::Point clientOrigin {origin.x - window.left, origin.y - window.top};
            painter.IntersectClip(client.Offset(clientOrigin.x, clientOrigin.y));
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
    m_model->Close(**component);

    std::expected<std::vector<uint8_t>, std::string> png = gfx::EncodePng(picture);
    if (!png)
        return std::unexpected(Problem(pngPath, 0, png.error()));
    std::string_view data(reinterpret_cast<const char*>(png->data()), png->size());
    if (vb::Expected<void> written = fs::WriteFileAtomically(pngPath, data); !written)
        return std::unexpected(Problem(pngPath, 0, "cannot be written: " + written.error().description));
    return {};
}

// ---- The command line ----

namespace {

constexpr std::string_view Usage = R"(Usage:
  twk-forms taborder [--fix] [--quiet] [--format=json] FILE...
  twk-forms render FORM.frm -o FILE.png [--tab-order]
  twk-forms --help

taborder   For every form (a .vbp stands for all the forms it lists), compares each control's
           tab index with the reading order (top to bottom, then left to right, through frames
           and picture boxes of any scale) and prints the controls out of order as
             FILE:LINE: FORM.CONTROL tab index N, reading order M
           LINE is the control's TabIndex line, or its Begin line where it has none. Controls
           without a tab index (lines, shapes, timers, menus, invisible controls of other
           libraries) take no part.
  --fix        renumbers the forms out of order in reading order and saves them: only TabIndex
               lines change; a form already in order is not written at all
  --quiet      prints nothing; the exit code tells
  --format=json  one object per form: file, form and its controls with name, index, current
               and expected tab index, and line

render     Draws the form as the IDE's designer shows it and saves the picture as a PNG.
  --tab-order  paints each control's tab index on it, as the manual tab-order run does

Exit codes: 0 every form in order (or a picture saved), 1 some form out of order, 2 a file
could not be read or written (file, line and what was expected), or a wrong command line.
)";

int UsageError(std::ostream& err, const std::string& why)
{
    err << "twk-forms: " << why << "\n" << Usage;
    return 2;
}

int TabOrderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    bool fix = false;
    bool quiet = false;
    bool json = false;
    std::vector<std::string> files;
    for (const std::string& arg : args) {
        if (arg == "--fix")
            fix = true;
        else if (arg == "--quiet")
            quiet = true;
        else if (arg == "--format=json")
            json = true;
        else if (arg == "--format=text")
            json = false;
        else if (arg.starts_with("--"))
            return UsageError(err, "unknown option " + arg);
        else
            files.push_back(arg);
    }
    if (files.empty())
        return UsageError(err, "taborder needs at least one .vbp or .frm file");

    FormReader reader;
    std::vector<FileProblem> problems;
    std::vector<FormCheck> forms;
    std::set<std::string> seen;
    for (const std::string& file : files) {
        for (FormCheck& form : reader.Read(file, problems)) {
            if (seen.insert(form.file).second)
                forms.push_back(std::move(form));
        }
    }

    bool outOfOrder = false;
    if (fix) {
        for (FormCheck& form : forms) {
            if (form.InOrder())
                continue;
            ide::HostProjectFiles files;
            ide::Expected<std::string> bytes = files.ReadFile(form.file);
            if (!bytes) {
                problems.push_back(Problem(form.file, 0, "cannot be read"));
                continue;
            }
            std::expected<std::string, FileProblem> fixed = RenumberedText(*bytes, form);
            if (!fixed) {
                problems.push_back(fixed.error());
                continue;
            }
            if (*fixed != *bytes) {
                if (vb::Expected<void> written = fs::WriteFileAtomically(form.file, *fixed); !written) {
                    problems.push_back(
                        Problem(form.file, 0, "cannot be written: " + written.error().description));
                    outOfOrder = true;
                    continue;
                }
            }
            int changed = 0;
            for (ControlCheck& control : form.controls) {
                if (!control.InOrder()) {
                    control.current = control.expected;
                    ++changed;
                }
            }
            if (!quiet && !json)
                out << form.file << ": " << form.form << ": " << changed << " tab index"
                    << (changed == 1 ? "" : "es") << " set in reading order\n";
        }
    } else {
        for (const FormCheck& form : forms) {
            outOfOrder = outOfOrder || !form.InOrder();
            if (quiet || json)
                continue;
            for (const ControlCheck& control : form.controls) {
                if (!control.InOrder())
                    out << ReportLine(form, control) << "\n";
            }
        }
    }
    if (json && !quiet)
        out << JsonReport(forms);
    for (const FileProblem& problem : problems)
        err << problem.Message() << "\n";
    return !problems.empty() ? 2 : outOfOrder ? 1 : 0;
}

int RenderCommand(const std::vector<std::string>& args, std::ostream& err)
{
    std::string form;
    std::string png;
    bool tabOrder = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size())
            png = args[++i];
        else if (args[i] == "--tab-order")
            tabOrder = true;
        else if (args[i].starts_with("-"))
            return UsageError(err, "unknown option " + args[i]);
        else if (form.empty())
            form = args[i];
        else
            return UsageError(err, "render draws one form");
    }
    if (form.empty() || png.empty())
        return UsageError(err, "render needs a form file and -o FILE.png");
    FormReader reader;
    if (std::expected<void, FileProblem> drawn = reader.Render(form, png, tabOrder); !drawn) {
        err << drawn.error().Message() << "\n";
        return 2;
    }
    return 0;
}

} // namespace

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
    return UsageError(err, "unknown command " + args[0]);
}

} // namespace apps::forms_check
