// The open, save, colour, font and print dialogs.
#include "platform/shell/CommonDialogs.h"

#include "platform/fs/FileSystem.h"
#include "platform/gfx/SystemColors.h"
#include "platform/shell/Dialog.h"
#include "platform/shell/MessageBox.h"
#include "platform/shell/Shell.h"
#include "platform/win/Desktop.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace shell {

using namespace win;

namespace {

constexpr uint32_t LineFlags = gfx::DT_LEFT | gfx::DT_VCENTER | gfx::DT_SINGLELINE;

std::string Upper(std::string_view s)
{
    std::string out;
    for (char c : s)
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string FileNamePart(std::string_view path)
{
    size_t slash = path.find_last_of("\\/:");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string FolderPart(std::string_view path)
{
    size_t slash = path.find_last_of("\\/");
    if (slash == std::string_view::npos)
        return {};
    return std::string(path.substr(0, slash == 2 && path[1] == ':' ? 3 : slash));
}

bool IsAbsolute(std::string_view path)
{
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

std::string Join(std::string_view folder, std::string_view name)
{
    std::string out(folder);
    if (!out.empty() && out.back() != '\\')
        out += '\\';
    return out + std::string(name);
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

struct FilterEntry {
    std::string description;
    std::string patterns; // "*.TXT;*.WRI"
};

std::vector<FilterEntry> ParseFilter(std::string_view filter)
{
    std::vector<std::string> parts = Split(filter, '|');
    std::vector<FilterEntry> entries;
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].empty() || !parts[i + 1].empty())
            entries.push_back({parts[i], parts[i + 1]});
    return entries;
}

void DrawLabel(gfx::Painter& p, Rect r, const std::string& text)
{
    p.SetBkMode(gfx::BkMode::Transparent);
    p.SetTextColor(gfx::SystemColor(gfx::COLOR_BTNTEXT));
    p.DrawText(r, text, LineFlags);
}

void DrawCheck(gfx::Painter& p, Point at, bool checked, const std::string& text)
{
    Rect box = Rect::FromSize(at.x, at.y, 13, 13);
    p.FillRect(box, gfx::SystemColor(gfx::COLOR_WINDOW));
    p.DrawEdge(box, gfx::Edge::Sunken);
    if (checked)
        for (int i = 0; i < 7; ++i) {
            int y = at.y + (i < 3 ? 5 + i : 10 - i + 2);
            p.FillRect(Rect::FromSize(at.x + 3 + i, y, 1, 3), gfx::RGB(0, 0, 0));
        }
    DrawLabel(p, Rect::FromSize(at.x + 18, at.y - 2, 200, 17), text);
}

void DrawOption(gfx::Painter& p, Point at, bool selected, const std::string& text)
{
    Rect box = Rect::FromSize(at.x, at.y, 12, 12);
    p.SetPen({gfx::SystemColor(gfx::COLOR_BTNSHADOW)});
    p.SetBrush(gfx::SystemColor(gfx::COLOR_WINDOW));
    p.Rectangle(box);
    if (selected)
        p.FillRect(Rect::FromSize(at.x + 4, at.y + 4, 4, 4), gfx::RGB(0, 0, 0));
    DrawLabel(p, Rect::FromSize(at.x + 18, at.y - 2, 200, 17), text);
}

void DrawGroup(gfx::Painter& p, Rect r, const std::string& title)
{
    p.DrawEdge(r, gfx::Edge::Etched);
    int width = gfx::TextWidth(gfx::FontSpec {}, title) + 6;
    Rect label = Rect::FromSize(r.left + 8, r.top - 7, width, 14);
    p.FillRect(label, gfx::SystemColor(gfx::COLOR_BTNFACE));
    DrawLabel(p, label.Offset(3, 0), title);
}

// A list box's look: a sunken white field with one line per item, the selected one highlighted.
void DrawList(gfx::Painter& p, Rect r, const std::vector<std::string>& items, int selected)
{
    p.FillRect(r, gfx::SystemColor(gfx::COLOR_WINDOW));
    p.DrawEdge(r, gfx::Edge::Sunken);
    int lineHeight = 16;
    Rect inner = r.Inflate(-2, -2);
    p.SetBkMode(gfx::BkMode::Transparent);
    for (size_t i = 0; i < items.size(); ++i) {
        Rect line = Rect::FromSize(inner.left, inner.top + static_cast<int>(i) * lineHeight, inner.Width(), lineHeight);
        if (line.bottom > inner.bottom)
            break;
        bool isSelected = static_cast<int>(i) == selected;
        if (isSelected)
            p.FillRect(line, gfx::SystemColor(gfx::COLOR_HIGHLIGHT));
        p.SetTextColor(gfx::SystemColor(isSelected ? gfx::COLOR_HIGHLIGHTTEXT : gfx::COLOR_WINDOWTEXT));
        Rect text = line.Inflate(-2, 0);
        p.DrawText(text, items[i], LineFlags | gfx::DT_NOPREFIX);
    }
}

// Runs a dialog answered from the shell's queue of DialogAnswers: a cancel presses Cancel, any
// other answer is applied and presses OK.
bool RunAnsweredDialog(Desktop& desktop, HWND dialog, HWND owner, const std::string& title,
    const std::function<void(const DialogAnswer&)>& apply)
{
    Shell& shell = Shell::Of(desktop);
    ModalAnswering answering;
    answering.takeAnswer = [&](DialogWindow& d) {
        std::optional<DialogAnswer> answer = shell.TakeDialogAnswer();
        if (!answer)
            return false;
        if (answer->cancelled) {
            d.PressButton(IDCANCEL);
        } else {
            apply(*answer);
            desktop.InvalidateRect(d.Handle(), nullptr, true);
            d.PressButton(IDOK);
        }
        return true;
    };
    answering.unanswered = [&](DialogWindow&) {
        shell.Report("unanswered dialog: " + title);
        return IDCANCEL;
    };
    return RunModalDialog(desktop, dialog, WindowsToDisable(desktop, owner, false), answering) == IDOK;
}

// ---- Open and Save ----

class FileDialog : public DialogWindow {
public:
    FileDialog(Desktop& desktop, OpenFileName& ofn, bool save, std::string title, std::string folder)
        : m_desktop(desktop), m_ofn(ofn), m_save(save), m_title(std::move(title)), m_folder(std::move(folder))
    {
        m_filters = ParseFilter(ofn.filter);
        m_name = FileNamePart(ofn.fileName);
        ListFolder();
    }

    void SetFileName(std::string name)
    {
        m_name = std::move(name);
        m_desktop.InvalidateRect(Handle(), nullptr, true);
    }
    bool Accepted() const { return m_accepted; }

protected:
    void OnButton(int id) override
    {
        if (id == IDOK) {
            if (Validate())
                EndDialog(IDOK);
            return;
        }
        if (id == IDCANCEL)
            EndDialog(IDCANCEL);
    }

    void PaintDialog(gfx::Painter& p, Rect) override
    {
        DrawLabel(p, Rect::FromSize(8, 8, 70, 22), m_save ? "Save &in:" : "Look &in:");
        DrawField(p, Rect::FromSize(80, 8, 240, 22), m_folder);
        DrawList(p, Rect::FromSize(8, 38, 404, 118), m_entries, -1);
        DrawLabel(p, Rect::FromSize(8, 166, 80, 22), "File &name:");
        DrawField(p, Rect::FromSize(92, 166, 224, 22), m_name);
        DrawLabel(p, Rect::FromSize(8, 196, 80, 22), m_save ? "Save as &type:" : "Files of &type:");
        DrawField(p, Rect::FromSize(92, 196, 224, 22), CurrentFilter() ? CurrentFilter()->description : "");
        if (!m_save && !(m_ofn.flags & OFN_HIDEREADONLY))
            DrawCheck(p, {92, 226}, (m_ofn.flags & OFN_READONLY) != 0, "Open as &read-only");
    }

private:
    const FilterEntry* CurrentFilter() const
    {
        if (m_filters.empty())
            return nullptr;
        size_t index = m_ofn.filterIndex >= 1 ? static_cast<size_t>(m_ofn.filterIndex - 1) : 0;
        return &m_filters[std::min(index, m_filters.size() - 1)];
    }

    // The folders and the files of the current filter in the folder the dialog looks at.
    void ListFolder()
    {
        fs::FileSystem* files = Shell::Of(m_desktop).Files();
        if (!files)
            return;
        auto resolved = files->Resolve(m_folder);
        if (!resolved || !resolved->exists)
            return;
        std::vector<std::string> patterns = Split(CurrentFilter() ? CurrentFilter()->patterns : "*.*", ';');
        std::vector<std::string> folders;
        std::vector<std::string> names;
        std::error_code ec;
        for (auto& entry : std::filesystem::directory_iterator(resolved->host, ec)) {
            std::string name = entry.path().filename().string();
            if (entry.is_directory(ec))
                folders.push_back("[" + name + "]");
            else if (std::ranges::any_of(patterns, [&](const std::string& pat) { return fs::MatchesWildcard(name, pat); }))
                names.push_back(name);
        }
        auto byName = [](const std::string& a, const std::string& b) { return Upper(a) < Upper(b); };
        std::ranges::sort(folders, byName);
        std::ranges::sort(names, byName);
        m_entries = std::move(folders);
        m_entries.insert(m_entries.end(), names.begin(), names.end());
    }

    std::string DefaultExtension() const
    {
        std::string ext = m_ofn.defaultExt;
        if (ext.starts_with("*."))
            ext.erase(0, 2);
        else if (ext.starts_with("."))
            ext.erase(0, 1);
        if (ext.find_first_of("*?") != std::string::npos)
            return {};
        return ext;
    }

    // Checks the typed name as the dialog does when OK is pressed; false keeps the dialog open.
    bool Validate()
    {
        std::string name = m_name;
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        if (name.empty())
            return false;
        std::string path = IsAbsolute(name) ? name : Join(m_folder, name);
        std::string ext = DefaultExtension();
        if (FileNamePart(path).find('.') == std::string::npos && !ext.empty())
            path += "." + ext;

        fs::FileSystem* files = Shell::Of(m_desktop).Files();
        bool exists = files && files->FileExists(path);
        std::string folder = FolderPart(path);
        bool folderExists = files && (folder.empty() || files->FolderExists(folder) || (folder.size() == 3 && folder[1] == ':'));
        uint32_t flags = m_ofn.flags;
        if (!(flags & OFN_NOVALIDATE)) {
            if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !folderExists) {
                MessageBox(m_desktop, Handle(), path + "\r\nPath does not exist.\r\nCheck the path, and then try again.", m_title,
                    MB_ICONEXCLAMATION);
                return false;
            }
            if (!m_save && (flags & OFN_FILEMUSTEXIST) && !exists) {
                MessageBox(m_desktop, Handle(), FileNamePart(path) + "\r\nFile not found.\r\nCheck the file name, and then try again.",
                    m_title, MB_ICONEXCLAMATION);
                return false;
            }
            if (m_save && (flags & OFN_OVERWRITEPROMPT) && exists
                && MessageBox(m_desktop, Handle(), path + " already exists.\r\nDo you want to replace it?", m_title,
                       MB_ICONEXCLAMATION | MB_YESNO)
                    != IDYES)
                return false;
            if ((flags & OFN_CREATEPROMPT) && !exists
                && MessageBox(m_desktop, Handle(), path + "\r\nThis file does not exist.\r\nDo you want to create it?", m_title,
                       MB_ICONQUESTION | MB_YESNO)
                    != IDYES)
                return false;
        }
        m_ofn.fileName = path;
        m_ofn.fileTitle = FileNamePart(path);
        m_ofn.flags &= ~OFN_EXTENSIONDIFFERENT;
        size_t dot = m_ofn.fileTitle.find_last_of('.');
        std::string chosenExt = dot == std::string::npos ? std::string() : m_ofn.fileTitle.substr(dot + 1);
        if (!ext.empty() && Upper(chosenExt) != Upper(ext))
            m_ofn.flags |= OFN_EXTENSIONDIFFERENT;
        m_accepted = true;
        return true;
    }

    Desktop& m_desktop;
    OpenFileName& m_ofn;
    bool m_save;
    std::string m_title;
    std::string m_folder;
    std::string m_name;
    std::vector<FilterEntry> m_filters;
    std::vector<std::string> m_entries;
    bool m_accepted = false;
};

bool RunFileDialog(Desktop& desktop, OpenFileName& ofn, bool save)
{
    Shell& shell = Shell::Of(desktop);
    std::string title = !ofn.title.empty() ? ofn.title : save ? "Save As" : "Open";
    std::string folder = ofn.initialDir;
    if (folder.empty() && IsAbsolute(ofn.fileName))
        folder = FolderPart(ofn.fileName);
    if (folder.empty())
        folder = shell.Files() ? shell.Files()->CurDir() : "C:\\";

    // The dialog works on a copy, so that a cancel leaves the caller's settings as they were.
    OpenFileName working = ofn;
    HWND owner = desktop.IsWindow(ofn.owner) ? ofn.owner : 0;
    auto object = std::make_unique<FileDialog>(desktop, working, save, title, folder);
    FileDialog* dialog = object.get();
    HWND hwnd = CreateDialogWindow(desktop, std::move(object), title, {420, 250}, owner);
    if (!hwnd)
        return false;
    dialog->AddButton(save ? "&Save" : "&Open", IDOK, Rect::FromSize(332, 166, 80, 23), true);
    dialog->AddButton("Cancel", IDCANCEL, Rect::FromSize(332, 196, 80, 23));
    if (ofn.flags & OFN_SHOWHELP)
        dialog->AddButton("&Help", IDHELP, Rect::FromSize(332, 222, 80, 23));
    dialog->SetCancelId(IDCANCEL);

    ModalAnswering answering;
    answering.takeAnswer = [&](DialogWindow& d) {
        std::optional<FileDialogAnswer> answer = desktop.TakeFileDialogAnswer();
        if (!answer)
            return false;
        if (answer->cancelled) {
            d.PressButton(IDCANCEL);
        } else {
            static_cast<FileDialog&>(d).SetFileName(answer->path);
            d.PressButton(IDOK);
        }
        return true;
    };
    answering.unanswered = [&](DialogWindow&) {
        shell.Report("unanswered dialog: " + title);
        return IDCANCEL;
    };
    bool accepted = RunModalDialog(desktop, hwnd, WindowsToDisable(desktop, owner, false), answering) == IDOK;
    if (accepted)
        ofn = working;
    return accepted;
}

// ---- Colour ----

constexpr std::array<gfx::Color, 48> BasicColors = {
    gfx::RGB(255, 128, 128), gfx::RGB(255, 255, 128), gfx::RGB(128, 255, 128), gfx::RGB(0, 255, 128),
    gfx::RGB(128, 255, 255), gfx::RGB(0, 128, 255), gfx::RGB(255, 128, 192), gfx::RGB(255, 128, 255),
    gfx::RGB(255, 0, 0), gfx::RGB(255, 255, 0), gfx::RGB(128, 255, 0), gfx::RGB(0, 255, 64),
    gfx::RGB(0, 255, 255), gfx::RGB(0, 128, 192), gfx::RGB(128, 128, 192), gfx::RGB(255, 0, 255),
    gfx::RGB(128, 64, 64), gfx::RGB(255, 128, 64), gfx::RGB(0, 255, 0), gfx::RGB(0, 128, 128),
    gfx::RGB(0, 64, 128), gfx::RGB(128, 128, 255), gfx::RGB(128, 0, 64), gfx::RGB(255, 0, 128),
    gfx::RGB(128, 0, 0), gfx::RGB(255, 128, 0), gfx::RGB(0, 128, 0), gfx::RGB(0, 128, 64),
    gfx::RGB(0, 0, 255), gfx::RGB(0, 0, 160), gfx::RGB(128, 0, 128), gfx::RGB(128, 0, 255),
    gfx::RGB(64, 0, 0), gfx::RGB(128, 64, 0), gfx::RGB(0, 64, 0), gfx::RGB(0, 64, 64),
    gfx::RGB(0, 0, 128), gfx::RGB(0, 0, 64), gfx::RGB(64, 0, 64), gfx::RGB(64, 0, 128),
    gfx::RGB(0, 0, 0), gfx::RGB(128, 128, 0), gfx::RGB(128, 128, 64), gfx::RGB(128, 128, 128),
    gfx::RGB(64, 128, 128), gfx::RGB(192, 192, 192), gfx::RGB(64, 0, 64), gfx::RGB(255, 255, 255),
};

class ColorDialog : public DialogWindow {
public:
    explicit ColorDialog(ChooseColorInfo& info) : m_info(info) { }

protected:
    void PaintDialog(gfx::Painter& p, Rect) override
    {
        DrawLabel(p, Rect::FromSize(8, 6, 200, 16), "&Basic colors:");
        for (int i = 0; i < 48; ++i)
            DrawSwatch(p, Rect::FromSize(8 + (i % 8) * 26, 24 + (i / 8) * 22, 22, 18), BasicColors[i]);
        DrawLabel(p, Rect::FromSize(8, 160, 200, 16), "&Custom colors:");
        for (int i = 0; i < 16; ++i)
            DrawSwatch(p, Rect::FromSize(8 + (i % 8) * 26, 178 + (i / 8) * 22, 22, 18), m_info.customColors[i]);
    }

private:
    void DrawSwatch(gfx::Painter& p, Rect r, gfx::Color color)
    {
        if (color == m_info.color) {
            p.SetPen({gfx::RGB(0, 0, 0)});
            p.SetBrush(std::nullopt);
            p.Rectangle(r.Inflate(2, 2));
        }
        p.DrawEdge(r, gfx::Edge::Sunken);
        p.FillRect(r.Inflate(-2, -2), color);
    }

    ChooseColorInfo& m_info;
};

// ---- Font ----

constexpr std::array<const char*, 6> FontFaces = {"Arial", "Courier New", "MS Sans Serif", "Small Fonts", "System", "Times New Roman"};
constexpr std::array<int, 16> FontSizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

std::string StyleName(const gfx::FontSpec& font)
{
    if (font.bold && font.italic)
        return "Bold Italic";
    if (font.bold)
        return "Bold";
    if (font.italic)
        return "Italic";
    return "Regular";
}

std::string SizeText(double size)
{
    int whole = static_cast<int>(size);
    return whole == size ? std::to_string(whole) : std::to_string(whole) + "." + std::to_string(static_cast<int>((size - whole) * 100 + 0.5));
}

class FontDialog : public DialogWindow {
public:
    explicit FontDialog(ChooseFontInfo& info) : m_info(info) { }

protected:
    void PaintDialog(gfx::Painter& p, Rect) override
    {
        const gfx::FontSpec& font = m_info.font;
        DrawLabel(p, Rect::FromSize(8, 4, 150, 16), "&Font:");
        DrawField(p, Rect::FromSize(8, 22, 150, 22), font.name);
        std::vector<std::string> faces(FontFaces.begin(), FontFaces.end());
        auto face = std::ranges::find_if(faces, [&](const std::string& f) { return Upper(f) == Upper(font.name); });
        DrawList(p, Rect::FromSize(8, 46, 150, 100), faces, face == faces.end() ? -1 : static_cast<int>(face - faces.begin()));

        DrawLabel(p, Rect::FromSize(166, 4, 100, 16), "Font st&yle:");
        DrawField(p, Rect::FromSize(166, 22, 100, 22), StyleName(font));
        std::vector<std::string> styles {"Regular", "Italic", "Bold", "Bold Italic"};
        DrawList(p, Rect::FromSize(166, 46, 100, 100), styles,
            static_cast<int>(std::ranges::find(styles, StyleName(font)) - styles.begin()));

        DrawLabel(p, Rect::FromSize(274, 4, 60, 16), "&Size:");
        DrawField(p, Rect::FromSize(274, 22, 60, 22), SizeText(font.size));
        std::vector<std::string> sizes;
        int selectedSize = -1;
        for (int s : FontSizes) {
            if ((m_info.flags & CF_LIMITSIZE) && (s < m_info.sizeMin || (m_info.sizeMax > 0 && s > m_info.sizeMax)))
                continue;
            if (s == static_cast<int>(font.size + 0.5))
                selectedSize = static_cast<int>(sizes.size());
            sizes.push_back(std::to_string(s));
        }
        DrawList(p, Rect::FromSize(274, 46, 60, 100), sizes, selectedSize);

        if (m_info.flags & CF_EFFECTS) {
            DrawGroup(p, Rect::FromSize(8, 162, 150, 90), "Effects");
            DrawCheck(p, {16, 178}, font.strikeThrough, "Stri&keout");
            DrawCheck(p, {16, 198}, font.underline, "&Underline");
            DrawLabel(p, Rect::FromSize(16, 216, 60, 16), "&Color:");
            p.FillRect(Rect::FromSize(16, 232, 20, 14), m_info.color);
        }
        DrawGroup(p, Rect::FromSize(166, 162, 168, 90), "Sample");
        Rect sample = Rect::FromSize(174, 176, 152, 68);
        p.FillRect(sample, gfx::SystemColor(gfx::COLOR_BTNFACE));
        p.DrawEdge(sample, gfx::Edge::Sunken);
        p.SetFont(font);
        p.SetTextColor(m_info.color);
        p.SetBkMode(gfx::BkMode::Transparent);
        p.DrawText(sample, "AaBbYyZz", gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
        p.SetFont(gfx::FontSpec {});
    }

private:
    ChooseFontInfo& m_info;
};

// ---- Print ----

class PrintDialog : public DialogWindow {
public:
    explicit PrintDialog(PrintDlgInfo& info) : m_info(info) { }

protected:
    void PaintDialog(gfx::Painter& p, Rect) override
    {
        DrawGroup(p, Rect::FromSize(8, 12, 344, 48), "Printer");
        DrawLabel(p, Rect::FromSize(18, 26, 50, 22), "&Name:");
        DrawField(p, Rect::FromSize(70, 26, 270, 22), m_info.printerName);
        if (m_info.flags & PD_PRINTSETUP) {
            DrawGroup(p, Rect::FromSize(8, 76, 344, 60), "Orientation");
            DrawOption(p, {18, 94}, true, "P&ortrait");
            DrawOption(p, {18, 114}, false, "L&andscape");
            return;
        }
        DrawGroup(p, Rect::FromSize(8, 76, 200, 84), "Print range");
        bool pages = (m_info.flags & PD_PAGENUMS) != 0;
        bool selection = (m_info.flags & PD_SELECTION) != 0;
        DrawOption(p, {18, 92}, !pages && !selection, "&All");
        DrawOption(p, {18, 112}, pages, "Pa&ges  from:");
        DrawField(p, Rect::FromSize(112, 108, 32, 20), m_info.fromPage > 0 ? std::to_string(m_info.fromPage) : "");
        DrawLabel(p, Rect::FromSize(148, 108, 20, 20), "&to:");
        DrawField(p, Rect::FromSize(168, 108, 32, 20), m_info.toPage > 0 ? std::to_string(m_info.toPage) : "");
        DrawOption(p, {18, 136}, selection, "&Selection");
        DrawGroup(p, Rect::FromSize(216, 76, 136, 84), "Copies");
        DrawLabel(p, Rect::FromSize(226, 92, 80, 20), "Number of &copies:");
        DrawField(p, Rect::FromSize(310, 92, 34, 20), std::to_string(m_info.copies));
        DrawCheck(p, {226, 124}, (m_info.flags & PD_COLLATE) != 0, "C&ollate");
        if (!(m_info.flags & PD_HIDEPRINTTOFILE))
            DrawCheck(p, {18, 172}, (m_info.flags & PD_PRINTTOFILE) != 0, "Print to fi&le");
    }

private:
    PrintDlgInfo& m_info;
};

void AddOkCancel(DialogWindow& dialog, Point at, bool withHelp, bool vertical)
{
    dialog.AddButton("OK", IDOK, Rect::FromSize(at.x, at.y, 75, 23), true);
    Point next = vertical ? Point {at.x, at.y + 29} : Point {at.x + 81, at.y};
    dialog.AddButton("Cancel", IDCANCEL, Rect::FromSize(next.x, next.y, 75, 23));
    if (withHelp) {
        Point help = vertical ? Point {next.x, next.y + 29} : Point {next.x + 81, next.y};
        dialog.AddButton("&Help", IDHELP, Rect::FromSize(help.x, help.y, 75, 23));
    }
    dialog.SetCancelId(IDCANCEL);
}

} // namespace

bool GetOpenFileName(Desktop& desktop, OpenFileName& ofn) { return RunFileDialog(desktop, ofn, false); }

bool GetSaveFileName(Desktop& desktop, OpenFileName& ofn) { return RunFileDialog(desktop, ofn, true); }

bool ChooseColor(Desktop& desktop, ChooseColorInfo& info)
{
    ChooseColorInfo working = info;
    if (!(working.flags & CC_RGBINIT))
        working.color = 0;
    HWND owner = desktop.IsWindow(info.owner) ? info.owner : 0;
    auto object = std::make_unique<ColorDialog>(working);
    ColorDialog* dialog = object.get();
    HWND hwnd = CreateDialogWindow(desktop, std::move(object), "Color", {224, 300}, owner);
    if (!hwnd)
        return false;
    HWND define = dialog->AddButton("&Define Custom Colors >>", 0x2C8, Rect::FromSize(8, 228, 208, 23));
    desktop.EnableWindow(define, false);
    AddOkCancel(*dialog, {8, 266}, (info.flags & CC_SHOWHELP) != 0, false);
    bool ok = RunAnsweredDialog(desktop, hwnd, owner, "Color", [&](const DialogAnswer& answer) {
        if (answer.color)
            working.color = *answer.color & 0xFFFFFF;
    });
    if (ok)
        info = working;
    return ok;
}

bool ChooseFont(Desktop& desktop, ChooseFontInfo& info)
{
    ChooseFontInfo working = info;
    if (!(working.flags & CF_INITTOLOGFONTSTRUCT))
        working.font = gfx::FontSpec {};
    auto limit = [&] {
        if (!(working.flags & CF_LIMITSIZE))
            return;
        if (working.sizeMin > 0 && working.font.size < working.sizeMin)
            working.font.size = working.sizeMin;
        if (working.sizeMax > 0 && working.font.size > working.sizeMax)
            working.font.size = working.sizeMax;
    };
    limit();
    HWND owner = desktop.IsWindow(info.owner) ? info.owner : 0;
    auto object = std::make_unique<FontDialog>(working);
    FontDialog* dialog = object.get();
    HWND hwnd = CreateDialogWindow(desktop, std::move(object), "Font", {430, 262}, owner);
    if (!hwnd)
        return false;
    AddOkCancel(*dialog, {346, 22}, (info.flags & CF_SHOWHELP) != 0, true);
    bool ok = RunAnsweredDialog(desktop, hwnd, owner, "Font", [&](const DialogAnswer& answer) {
        if (answer.font)
            working.font = *answer.font;
        if (answer.color && (working.flags & CF_EFFECTS))
            working.color = *answer.color & 0xFFFFFF;
        if (!(working.flags & CF_EFFECTS)) {
            working.font.underline = false;
            working.font.strikeThrough = false;
        }
        limit();
    });
    if (ok)
        info = working;
    return ok;
}

bool PrintDlg(Desktop& desktop, PrintDlgInfo& info)
{
    if (info.flags & PD_RETURNDEFAULT) {
        info.printerName = DefaultPrinterName;
        return true;
    }
    PrintDlgInfo working = info;
    if (working.copies < 1)
        working.copies = 1;
    std::string title = (info.flags & PD_PRINTSETUP) ? "Print Setup" : "Print";
    HWND owner = desktop.IsWindow(info.owner) ? info.owner : 0;
    auto object = std::make_unique<PrintDialog>(working);
    PrintDialog* dialog = object.get();
    HWND hwnd = CreateDialogWindow(desktop, std::move(object), title, {446, 200}, owner);
    if (!hwnd)
        return false;
    AddOkCancel(*dialog, {362, 12}, (info.flags & PD_SHOWHELP) != 0, true);
    bool ok = RunAnsweredDialog(desktop, hwnd, owner, title, [&](const DialogAnswer& answer) {
        if (!answer.print)
            return;
        const PrintChoice& choice = *answer.print;
        working.copies = std::max(1, choice.copies);
        working.flags &= ~(PD_PAGENUMS | PD_SELECTION);
        if (choice.selectedPages) {
            working.flags |= PD_PAGENUMS;
            working.fromPage = choice.fromPage;
            working.toPage = choice.toPage;
            if (working.minPage || working.maxPage) {
                working.fromPage = std::clamp(working.fromPage, working.minPage, std::max(working.minPage, working.maxPage));
                working.toPage = std::clamp(working.toPage, working.minPage, std::max(working.minPage, working.maxPage));
            }
        }
    });
    if (ok)
        info = working;
    return ok;
}

} // namespace shell
