// The open, save, colour, font and print dialogs.
#include "platform/shell/CommonDialogs.h"

#include "platform/fs/FileSystem.h"
#include "platform/gfx/SystemColors.h"
#include "platform/shell/Dialog.h"
#include "platform/shell/DialogControls.h"
#include "platform/shell/MessageBox.h"
#include "platform/shell/Shell.h"
#include "platform/win/Desktop.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace shell {

using namespace win;

namespace {

// Single-line text, left-aligned and centred vertically; DrawLabel draws every label with it.
constexpr uint32_t LineFlags = gfx::DT_LEFT | gfx::DT_VCENTER | gfx::DT_SINGLELINE;

// Converts byte by byte to upper case for comparisons that ignore case, such as "readme.txt"
// matching "README.TXT". Each char is cast to unsigned char before std::toupper because a negative
// char value is undefined behaviour there.
std::string Upper(std::string_view s)
{
    std::string out;
    for (char c : s)
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Returns the text after the last backslash, slash or drive colon, or the whole path when there is
// none: "C:\DOCS\A.TXT" and "C:A.TXT" both give "A.TXT", and "DOCS\" gives "".
std::string FileNamePart(std::string_view path)
{
    size_t slash = path.find_last_of("\\/:");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Returns the text before the last backslash or slash, or "" when there is none. A separator right
// after a drive letter is kept, so a root keeps its backslash: "C:\A.TXT" gives "C:\" (slash at 2,
// path[1] is ':'), while "C:\DOCS\A.TXT" gives "C:\DOCS". Unlike FileNamePart, a colon alone is
// not a separator here.
std::string FolderPart(std::string_view path)
{
    size_t slash = path.find_last_of("\\/");
    if (slash == std::string_view::npos)
        return {};
    return std::string(path.substr(0, slash == 2 && path[1] == ':' ? 3 : slash));
}

// True for a drive form, including a drive-relative "C:A.TXT", or for a leading slash or
// backslash; "DOCS\A.TXT" and "" are relative.
bool IsAbsolute(std::string_view path)
{
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

// Adds a backslash only when the folder is non-empty and does not already end in one: "C:\" + "A"
// gives "C:\A", "C:\DOCS" + "A" gives "C:\DOCS\A", and "" + "A" gives "A".
std::string Join(std::string_view folder, std::string_view name)
{
    std::string out(folder);
    if (!out.empty() && out.back() != '\\')
        out += '\\';
    return out + std::string(name);
}

// Keeps empty pieces: because the loop runs while start <= size, a trailing separator yields a
// final empty piece. "a||b|" gives {"a", "", "b", ""}, and "" gives {""}.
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

// One description and pattern pair taken from a filter string.
struct FilterEntry {
    std::string description;
    std::string patterns; // "*.TXT;*.WRI"
};

// Reads the pieces two at a time as description, then patterns: "Text|*.TXT|All|*.*" gives two
// entries. A final unpaired piece is dropped, and a pair with both halves empty is skipped, as
// happens with "Text|*.TXT||".
std::vector<FilterEntry> ParseFilter(std::string_view filter)
{
    std::vector<std::string> parts = Split(filter, '|');
    std::vector<FilterEntry> entries;
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].empty() || !parts[i + 1].empty())
            entries.push_back({parts[i], parts[i + 1]});
    return entries;
}

// Draws transparently, so the label takes the background painted under it, in the system
// button-text colour.
void DrawLabel(gfx::Painter& p, Rect r, const std::string& text)
{
    p.SetBkMode(gfx::BkMode::Transparent);
    p.SetTextColor(gfx::SystemColor(gfx::COLOR_BTNTEXT));
    p.DrawText(r, text, LineFlags);
}

// Draws the etched frame, then covers part of its top edge with a button-face strip 8 right of the
// left edge and 7 above the top. The strip is 14 high and 6 wider than the title. The title sits 3
// inside the strip, so the frame appears to pass behind it.
void DrawGroup(gfx::Painter& p, Rect r, const std::string& title)
{
    p.DrawEdge(r, gfx::Edge::Etched);
    int width = gfx::TextWidth(gfx::FontSpec {}, title) + 6;
    Rect label = Rect::FromSize(r.left + 8, r.top - 7, width, 14);
    p.FillRect(label, gfx::SystemColor(gfx::COLOR_BTNFACE));
    DrawLabel(p, label.Offset(3, 0), title);
}

// What the scripted user does to a dialog's fields: a click on a point of a window, text typed
// into an edit field after the field took the focus (which selects its text, so the typing
// replaces it).
void ClickAt(Desktop& desktop, HWND window, Point client)
{
    // A press and then a release at the same client point; MAKELPARAM packs x into the low word
    // and y into the high word.
    desktop.SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    desktop.SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
}

// A null field is skipped, for example when the name edit could not be made. The backspace removes
// the text the focus selected, so an empty `text` still leaves the field empty. The characters are
// then sent one WM_CHAR at a time, as keys.
void TypeInto(Desktop& desktop, HWND field, const std::string& text)
{
    if (!field)
        return;
    desktop.SetFocus(field);
    desktop.SendMessage(field, WM_KEYDOWN, VK_BACK, 0);
    for (char c : text)
        desktop.SendMessage(field, WM_CHAR, static_cast<unsigned char>(c), 0);
}

// Clicks the line of a list that reads `item`, the way a person picks it; false when no line does.
bool PickInList(Desktop& desktop, ListField* list, std::string_view item)
{
    if (!list)
        return false;
    const std::vector<std::string>& items = list->Items();
    // Matches regardless of case and takes the first matching line.
    auto it = std::ranges::find_if(items, [&](const std::string& line) { return Upper(line) == Upper(item); });
    if (it == items.end())
        return false;
    // Scroll it into view first, as a person would with the arrow keys.
    int index = static_cast<int>(it - items.begin());
    // Home goes to the first line, then one Down per line: a match at index 3 takes Home plus
    // three Downs.
    desktop.SetFocus(list->Handle());
    desktop.SendMessage(list->Handle(), WM_KEYDOWN, VK_HOME, 0);
    for (int i = 0; i < index; ++i)
        desktop.SendMessage(list->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    // The result is the list's own selection after the keys, not the index found.
    return list->Selected() == index;
}

void SetCheck(Desktop& desktop, CheckField* check, bool on)
{
    // Clicks only when the state differs, so setting a check twice does not toggle it back. A null
    // check, such as effects that were never created, is ignored. The point (4, 4) is in the
    // check's client area.
    if (check && check->Checked() != on)
        ClickAt(desktop, check->Handle(), {4, 4});
}

// Accepts only 1 to 9 decimal digits, so value * 10 cannot overflow an int (999999999 is the
// largest). An empty field, a sign, spaces or any other character give nullopt; "007" gives 7.
std::optional<int> NumberIn(Desktop& desktop, HWND field)
{
    std::string text = desktop.GetWindowText(field);
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Which dialog an answer was written for, to tell an answer that does not fit.
std::string AnswerKind(const DialogAnswer& answer)
{
    // The tests run in order, path first, so an answer is named by the first part it carries; one
    // with no path, font or print counts as a colour answer.
    if (answer.path)
        return "dialog-file";
    if (answer.font)
        return "dialog-font";
    if (answer.print)
        return "dialog-print";
    return "dialog-color";
}

// Runs a dialog answered through its window from the shell's queue of DialogAnswers (and, for
// file dialogs, the desktop's queue of file answers): a cancel presses Cancel; any other answer
// is typed and clicked into the dialog's fields by `apply`, which returns false when the answer
// was written for another kind of dialog. Then OK is pressed, as a person would.
bool RunAnsweredDialog(Desktop& desktop, HWND dialog, HWND owner, const std::string& title,
    const std::function<bool(DialogWindow&, const DialogAnswer&)>& apply, bool fileDialog = false)
{
    Shell& shell = Shell::Of(desktop);
    ModalAnswering answering;
    // Prefers the desktop's file answer for file dialogs and falls back to the shell's queue. It
    // returns false when neither queue holds an answer.
    answering.takeAnswer = [&](DialogWindow& d) {
        std::optional<DialogAnswer> answer;
        if (fileDialog)
            if (std::optional<FileDialogAnswer> file = desktop.TakeFileDialogAnswer()) {
                answer = DialogAnswer {};
                answer->cancelled = file->cancelled;
                if (!file->cancelled)
                    answer->path = file->path;
            }
        if (!answer)
            answer = shell.TakeDialogAnswer();
        if (!answer)
            return false;
        // A cancel never reaches `apply`, so it cannot be refused as the wrong kind.
        if (answer->cancelled) {
            d.PressButton(IDCANCEL);
        } else if (!apply(d, *answer)) {
            shell.Report("unanswered dialog: " + title + " (" + AnswerKind(*answer) + " does not answer it; cancelled)");
            d.PressButton(IDCANCEL);
        } else {
            d.PressButton(IDOK);
        }
        // True whenever an answer was taken and acted on, whichever button it pressed.
        return true;
    };
    // Used when no answer is waiting: the dialog is reported by title and ends as if cancelled.
    answering.unanswered = [&](DialogWindow&) {
        shell.Report("unanswered dialog: " + title);
        return IDCANCEL;
    };
    // The lambdas hold references to this function's locals and to `apply`, all of which outlive
    // RunModalDialog. The result is true only when the dialog ended with IDOK.
    return RunModalDialog(desktop, dialog, WindowsToDisable(desktop, owner, false), answering) == IDOK;
}

// Control ids are only unique within one dialog, as 1152 and 1040 are reused below. Each lookup
// goes through GetDlgItem on its own dialog's handle.
constexpr int IdFileList = 1120;
constexpr int IdFileName = 1152;
constexpr int IdReadOnly = 1040;

// ---- Open and Save ----

class FileDialog : public DialogWindow {
public:
    // `ofn` is the working copy made by RunFileDialog; Validate writes the choice into it. The
    // filters are parsed once here, but the fields wait for AddFields because they need the
    // window.
    FileDialog(Desktop& desktop, OpenFileName& ofn, bool save, std::string title, std::string folder)
        : m_desktop(desktop), m_ofn(ofn), m_save(save), m_title(std::move(title)), m_folder(std::move(folder))
    {
        m_filters = ParseFilter(ofn.filter);
    }

    // Makes the fields once the window exists.
    void AddFields()
    {
        // The list starts with the starting folder's entries and no selection (-1).
        m_list = AddList(*this, IdFileList, Rect::FromSize(8, 38, 404, 118), ListFolder(), -1);
        // The edit starts with the file-name part of ofn.fileName. When AddEdit fails the handle
        // stays 0, and TypeInto and the name reads then see a null window.
        m_nameField = AddEdit(*this, IdFileName, Rect::FromSize(92, 166, 224, 22), FileNamePart(m_ofn.fileName))
            ? m_desktop.GetDlgItem(Handle(), IdFileName)
            : 0;
        // Only Open shows the read-only check, and only without OFN_HIDEREADONLY; it starts
        // checked when OFN_READONLY is set.
        if (!m_save && !(m_ofn.flags & OFN_HIDEREADONLY))
            m_readOnly = AddCheck(*this, IdReadOnly, Rect::FromSize(92, 224, 200, 17), "Open as &read-only", (m_ofn.flags & OFN_READONLY) != 0);
    }

    // Types the answer's name into the name field.
    void TypeName(const std::string& name) { TypeInto(m_desktop, m_nameField, name); }

    // The name field takes the focus first, so typed answers land there.
    HWND InitialFocus() override { return m_nameField; }

protected:

    void OnButton(int id) override
    {
        // A failed Validate leaves the dialog open. Any other button, Help among them, is ignored
        // unless it is Cancel.
        if (id == IDOK) {
            if (Validate())
                EndDialog(IDOK);
            else if (auto* name = m_desktop.GetWindowAs<EditField>(m_nameField)) {
                // The name to mend, selected, so that the next one typed replaces it.
                m_desktop.SetFocus(m_nameField);
                name->SelectAll();
            }
            return;
        }
        if (id == IDCANCEL)
            EndDialog(IDCANCEL);
    }

    void OnField(int id, UINT code) override
    {
        // Acts only on list notifications while a line is selected, since Items()[Selected()]
        // needs a valid index.
        if (id != IdFileList || !m_list || m_list->Selected() < 0)
            return;
        std::string entry = m_list->Items()[m_list->Selected()];
        // Folders are listed in brackets, as in "[DOCS]" or "[..]"; any other line is a file.
        bool folder = entry.size() >= 2 && entry.front() == '[' && entry.back() == ']';
        // A single selection of a file copies its name into the name field; folders leave the
        // field alone.
        if (code == LBN_SELCHANGE && !folder)
            m_desktop.SetWindowText(m_nameField, entry);
        if (code != LBN_DBLCLK)
            return;
        // A double-click on a file behaves like typing its name and pressing OK, including every
        // check in Validate.
        if (!folder) {
            m_desktop.SetWindowText(m_nameField, entry);
            OnButton(IDOK);
            return;
        }
        std::string name = entry.substr(1, entry.size() - 2);
        // "[..]" moves up: from "C:\DOCS" FolderPart gives "C:\". Any other folder is joined on,
        // so "[TEMP]" in "C:\" gives "C:\TEMP".
        EnterFolder(name == ".." ? FolderPart(m_folder) : Join(m_folder, name));
    }

    void PaintDialog(gfx::Painter& p, Rect) override
    {
        // The folder and the filter description are painted as fields, not edited, so they change
        // only through EnterFolder and filterIndex.
        DrawLabel(p, Rect::FromSize(8, 8, 70, 22), m_save ? "Save &in:" : "Look &in:");
        DrawField(p, Rect::FromSize(80, 8, 240, 22), m_folder);
        DrawLabel(p, Rect::FromSize(8, 166, 80, 22), "File &name:");
        DrawLabel(p, Rect::FromSize(8, 196, 80, 22), m_save ? "Save as &type:" : "Files of &type:");
        DrawField(p, Rect::FromSize(92, 196, 224, 22), CurrentFilter() ? CurrentFilter()->description : "");
    }

private:
    // filterIndex is 1-based: 0 or less picks the first entry, and a value past the end picks the
    // last, so with three filters an index of 5 gives m_filters[2]. Null only when the filter
    // string held no entries.
    const FilterEntry* CurrentFilter() const
    {
        if (m_filters.empty())
            return nullptr;
        size_t index = m_ofn.filterIndex >= 1 ? static_cast<size_t>(m_ofn.filterIndex - 1) : 0;
        return &m_filters[std::min(index, m_filters.size() - 1)];
    }

    void EnterFolder(std::string folder)
    {
        // A bare drive "C:" becomes "C:\", the same form FolderPart gives for a root, so the
        // "[..]" test and Join treat it as a root.
        if (folder.size() == 2 && folder[1] == ':')
            folder += '\\';
        m_folder = std::move(folder);
        // The list is refilled with no selection. The whole dialog is repainted so "Look in" shows
        // the new folder. m_pattern is kept, so a typed pattern still applies in the new folder.
        if (m_list)
            m_list->SetItems(ListFolder(), -1);
        m_desktop.InvalidateRect(Handle(), nullptr, true);
    }

    // The folders (the one above first) and the files of the current filter in the folder the
    // dialog looks at.
    std::vector<std::string> ListFolder() const
    {
        fs::FileSystem* files = Shell::Of(m_desktop).Files();
        // Without a file system, or when the folder does not resolve to an existing one, the list
        // is empty.
        if (!files)
            return {};
        auto resolved = files->Resolve(m_folder);
        if (!resolved || !resolved->exists)
            return {};
        // A pattern typed into the name field wins over the filter, and "*.*" is used when there
        // is neither. Several patterns are separated by ';', as in "*.TXT;*.WRI".
        std::vector<std::string> patterns = Split(!m_pattern.empty() ? m_pattern : CurrentFilter() ? CurrentFilter()->patterns : "*.*", ';');
        std::vector<std::string> folders;
        std::vector<std::string> names;
        std::error_code ec;
        // With an error_code the iterator ends quietly instead of throwing when the host folder
        // cannot be read. Folders are listed whatever the patterns; only files must match one.
        for (auto& entry : std::filesystem::directory_iterator(resolved->host, ec)) {
            std::string name = entry.path().filename().string();
            if (entry.is_directory(ec))
                folders.push_back("[" + name + "]");
            else if (std::ranges::any_of(patterns, [&](const std::string& pat) { return fs::MatchesWildcard(name, pat); }))
                names.push_back(name);
        }
        // Folders and files are each sorted ignoring case, so "b.txt" comes before "C.TXT".
        auto byName = [](const std::string& a, const std::string& b) { return Upper(a) < Upper(b); };
        std::ranges::sort(folders, byName);
        std::ranges::sort(names, byName);
        std::vector<std::string> entries;
        // "[..]" appears only when the folder has a parent different from itself. "C:\DOCS" has
        // the parent "C:\", but FolderPart("C:\") is "C:\" again, so a root gets no "[..]".
        if (!FolderPart(m_folder).empty() && FolderPart(m_folder) != m_folder)
            entries.push_back("[..]");
        entries.insert(entries.end(), folders.begin(), folders.end());
        entries.insert(entries.end(), names.begin(), names.end());
        return entries;
    }

    std::string DefaultExtension() const
    {
        // Strips a leading "*." or "." and gives "" when a wildcard remains: "*.TXT" gives "TXT",
        // ".bmp" gives "bmp", and "*.*" leaves "*", so it gives "".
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
        // Trailing spaces are dropped. A name that is then empty keeps the dialog open without a
        // message.
        std::string name = m_desktop.GetWindowText(m_nameField);
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        if (name.empty())
            return false;
        // A pattern ("*.BMP") lists the files that match it instead of choosing one.
        if (name.find_first_of("*?") != std::string::npos) {
            // Only the file-name part is kept, so "C:\PICS\*.BMP" filters the current folder by
            // "*.BMP" rather than moving to PICS.
            m_pattern = FileNamePart(name);
            if (m_list)
                m_list->SetItems(ListFolder(), -1);
            return false;
        }
        // A relative name is taken inside the folder being shown.
        std::string path = IsAbsolute(name) ? name : Join(m_folder, name);
        fs::FileSystem* files = Shell::Of(m_desktop).Files();
        // A folder's name opens the folder, as in the list.
        if (files && files->FolderExists(path)) {
            // The name field is cleared after entering the folder, so the next OK needs a new
            // name.
            EnterFolder(path);
            m_desktop.SetWindowText(m_nameField, {});
            return false;
        }
        std::string ext = DefaultExtension();
        // The default extension is added only when the name part has no dot: with "TXT", "REPORT"
        // becomes "REPORT.TXT", while "REPORT.DOC" and "V1.0" stay as typed.
        if (FileNamePart(path).find('.') == std::string::npos && !ext.empty())
            path += "." + ext;

        // Without a file system, nothing exists and no folder exists. A drive root such as "C:\"
        // (3 characters) always counts as an existing folder.
        bool exists = files && files->FileExists(path);
        std::string folder = FolderPart(path);
        bool folderExists = files && (folder.empty() || files->FolderExists(folder) || (folder.size() == 3 && folder[1] == ':'));
        uint32_t flags = m_ofn.flags;
        // OFN_NOVALIDATE skips every check and prompt below and accepts the path as built.
        if (!(flags & OFN_NOVALIDATE)) {
            // The folder is checked first, so a bad folder gives the path message even when the
            // file is also missing.
            if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !folderExists) {
                MessageBox(m_desktop, Handle(), path + "\r\nPath does not exist.\r\nCheck the path, and then try again.", m_title,
                    MB_ICONEXCLAMATION);
                return false;
            }
            // File-must-exist applies only to Open; Save checks only the folder here.
            if (!m_save && (flags & OFN_FILEMUSTEXIST) && !exists) {
                MessageBox(m_desktop, Handle(), FileNamePart(path) + "\r\nFile not found.\r\nCheck the file name, and then try again.",
                    m_title, MB_ICONEXCLAMATION);
                return false;
            }
            // Only a Yes answer to the replace prompt goes on; any other answer keeps the dialog
            // open.
            if (m_save && (flags & OFN_OVERWRITEPROMPT) && exists
                && MessageBox(m_desktop, Handle(), path + " already exists.\r\nDo you want to replace it?", m_title,
                       MB_ICONEXCLAMATION | MB_YESNO)
                    != IDYES)
                return false;
            // The create prompt applies to Open and Save alike, whenever the file is missing.
            if ((flags & OFN_CREATEPROMPT) && !exists
                && MessageBox(m_desktop, Handle(), path + "\r\nThis file does not exist.\r\nDo you want to create it?", m_title,
                       MB_ICONQUESTION | MB_YESNO)
                    != IDYES)
                return false;
        }
        // Only here is the choice written to the working copy. The full path goes in fileName and
        // the name part in fileTitle.
        m_ofn.fileName = path;
        m_ofn.fileTitle = FileNamePart(path);
        // The extension flag is cleared and worked out again, so a value passed in by the caller
        // does not survive.
        m_ofn.flags &= ~OFN_EXTENSIONDIFFERENT;
        if (m_readOnly)
            m_ofn.flags = m_readOnly->Checked() ? (m_ofn.flags | OFN_READONLY) : (m_ofn.flags & ~OFN_READONLY);
        size_t dot = m_ofn.fileTitle.find_last_of('.');
        std::string chosenExt = dot == std::string::npos ? std::string() : m_ofn.fileTitle.substr(dot + 1);
        // Compares the title's last extension with the default, ignoring case. With default "TXT",
        // "A.B.TXT" gives "TXT" and leaves the flag clear, while "REPORT.DOC" sets it. With no
        // default extension the flag is never set.
        if (!ext.empty() && Upper(chosenExt) != Upper(ext))
            m_ofn.flags |= OFN_EXTENSIONDIFFERENT;
        return true;
    }

    // m_ofn refers to the working copy, not the caller's OpenFileName.
    Desktop& m_desktop;
    OpenFileName& m_ofn;
    bool m_save;
    std::string m_title;
    // The folder the list shows, changed only by EnterFolder.
    std::string m_folder;
    std::vector<FilterEntry> m_filters;
    std::string m_pattern; // typed into the name field; empty: the filter's
    // Null until AddFields.
    ListField* m_list = nullptr;
    // 0 until AddFields, and still 0 when the edit could not be made.
    HWND m_nameField = 0;
    // Null for Save and when OFN_HIDEREADONLY hides the check.
    CheckField* m_readOnly = nullptr;
};

bool RunFileDialog(Desktop& desktop, OpenFileName& ofn, bool save)
{
    Shell& shell = Shell::Of(desktop);
    // The title falls back to "Save As" or "Open" when the caller gives none.
    std::string title = !ofn.title.empty() ? ofn.title : save ? "Save As" : "Open";
    std::string folder = ofn.initialDir;
    // The starting folder is initialDir, else the folder of an absolute fileName, else the file
    // system's current folder, else "C:\".
    if (folder.empty() && IsAbsolute(ofn.fileName))
        folder = FolderPart(ofn.fileName);
    if (folder.empty())
        folder = shell.Files() ? shell.Files()->CurDir() : "C:\\";

    // The dialog works on a copy, so that a cancel leaves the caller's settings as they were.
    OpenFileName working = ofn;
    // An owner that is not a live window is dropped, so the dialog is made without one.
    HWND owner = desktop.IsWindow(ofn.owner) ? ofn.owner : 0;
    // Ownership of the object passes to CreateDialogWindow; the raw pointer is kept to add fields
    // afterwards. When creation fails the caller's ofn is untouched.
    auto object = std::make_unique<FileDialog>(desktop, working, save, title, folder);
    FileDialog* dialog = object.get();
    HWND hwnd = CreateDialogWindow(desktop, std::move(object), title, {420, 250}, owner);
    if (!hwnd)
        return false;
    dialog->AddFields();
    dialog->AddButton(save ? "&Save" : "&Open", IDOK, Rect::FromSize(332, 166, 80, 23), true);
    dialog->AddButton("Cancel", IDCANCEL, Rect::FromSize(332, 196, 80, 23));
    // The Help button is made only with OFN_SHOWHELP, and OnButton takes no action for it.
    if (ofn.flags & OFN_SHOWHELP)
        dialog->AddButton("&Help", IDHELP, Rect::FromSize(332, 222, 80, 23));
    dialog->SetCancelId(IDCANCEL);

    // Colour, font and print answers are refused. A path is typed into the name field. An answer
    // that carries no path presses OK on the name already there.
    bool accepted = RunAnsweredDialog(desktop, hwnd, owner, title, [&](DialogWindow& d, const DialogAnswer& answer) {
        if (answer.color || answer.font || answer.print)
            return false;
        if (answer.path)
            static_cast<FileDialog&>(d).TypeName(*answer.path);
        return true;
    }, true);
    // The working copy replaces the caller's only when the dialog ended with OK.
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

// The ids of the Red, Green and Blue edits.
constexpr int IdRed = 706;
constexpr int IdGreen = 707;
constexpr int IdBlue = 708;

// The basic and custom colours to click, and the Red, Green and Blue fields to type into; the
// box under "Color|Solid" shows the colour chosen.
class ColorDialog : public DialogWindow {
public:
    // `info` is the working copy made by ChooseColor, and the dialog writes the colour into it.
    ColorDialog(Desktop& desktop, ChooseColorInfo& info) : m_desktop(desktop), m_info(info) { }

    // The three edits stand 30 apart from y 130 and are filled from the starting colour by
    // ShowValues.
    void AddFields()
    {
        const int fields[] = {IdRed, IdGreen, IdBlue};
        for (int i = 0; i < 3; ++i)
            AddEdit(*this, fields[i], Rect::FromSize(300, 130 + i * 30, 40, 22), {}, true);
        ShowValues();
    }

    // Picks the colour as a person does: a click on its swatch, or else its values typed.
    void Choose(gfx::Color color)
    {
        // Only the low 24 bits count, so stray high bits cannot stop a swatch from matching.
        color &= 0xFFFFFF;
        // A basic colour is clicked 5 inside the swatch's corner, and WndProc then sets it. The
        // first matching swatch wins, and custom swatches are never clicked.
        for (int i = 0; i < 48; ++i)
            if (BasicColors[i] == color) {
                ClickAt(m_desktop, Handle(), {BasicSwatch(i).left + 5, BasicSwatch(i).top + 5});
                return;
            }
        // Other colours are typed as decimals into the three fields. OnField rebuilds the colour
        // from all three whenever one of them reports EN_CHANGE.
        TypeInto(m_desktop, m_desktop.GetDlgItem(Handle(), IdRed), std::to_string(gfx::GetRValue(color)));
        TypeInto(m_desktop, m_desktop.GetDlgItem(Handle(), IdGreen), std::to_string(gfx::GetGValue(color)));
        TypeInto(m_desktop, m_desktop.GetDlgItem(Handle(), IdBlue), std::to_string(gfx::GetBValue(color)));
    }

    // Both grids have 8 swatches of 22 by 18 to a row, 26 apart across and 22 down. Basic swatch 9
    // is at column 1, row 1, so (34, 46). The 16 custom swatches make two rows from y 178.
    static Rect BasicSwatch(int i) { return Rect::FromSize(8 + (i % 8) * 26, 24 + (i / 8) * 22, 22, 18); }
    static Rect CustomSwatch(int i) { return Rect::FromSize(8 + (i % 8) * 26, 178 + (i / 8) * 22, 22, 18); }

protected:
    LRESULT WndProc(Message& msg) override
    {
        // A click or double-click on the dialog's own client area sets the colour of every swatch
        // under the point. Either way the message is consumed and returns 0, even off the
        // swatches.
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK) {
            Point at = LParamToPoint(msg.lParam);
            for (int i = 0; i < 48; ++i)
                if (BasicSwatch(i).Contains(at))
                    SetColor(BasicColors[i]);
            for (int i = 0; i < 16; ++i)
                if (CustomSwatch(i).Contains(at))
                    SetColor(m_info.customColors[i]);
            return 0;
        }
        return DialogWindow::WndProc(msg);
    }

    void OnField(int id, UINT code) override
    {
        // Only edits to the three value fields count.
        if (code != EN_CHANGE || (id != IdRed && id != IdGreen && id != IdBlue))
            return;
        auto value = [&](int field) {
            // A field that is not a number counts as 0 and anything above 255 as 255: "abc" gives
            // 0 and "300" gives 255. The field's text itself is left as typed.
            return std::min(255, NumberIn(m_desktop, m_desktop.GetDlgItem(Handle(), field)).value_or(0));
        };
        m_info.color = gfx::RGB(static_cast<uint8_t>(value(IdRed)), static_cast<uint8_t>(value(IdGreen)),
            static_cast<uint8_t>(value(IdBlue)));
        // Repaints without erasing, so the sample and the swatch frames follow the new colour.
        m_desktop.InvalidateRect(Handle(), nullptr, false);
    }

    void PaintDialog(gfx::Painter& p, Rect) override
    {
        DrawLabel(p, Rect::FromSize(8, 6, 200, 16), "&Basic colors:");
        for (int i = 0; i < 48; ++i)
            DrawSwatch(p, BasicSwatch(i), BasicColors[i]);
        DrawLabel(p, Rect::FromSize(8, 160, 200, 16), "&Custom colors:");
        for (int i = 0; i < 16; ++i)
            DrawSwatch(p, CustomSwatch(i), m_info.customColors[i]);
        // The sample is 110 by 80 with a sunken edge, filled 2 inside with the current colour.
        Rect sample = Rect::FromSize(232, 24, 110, 80);
        p.DrawEdge(sample, gfx::Edge::Sunken);
        p.FillRect(sample.Inflate(-2, -2), m_info.color);
        DrawLabel(p, Rect::FromSize(232, 106, 110, 16), "Color|Solid");
        DrawLabel(p, Rect::FromSize(250, 130, 48, 22), "&Red:");
        DrawLabel(p, Rect::FromSize(250, 160, 48, 22), "&Green:");
        DrawLabel(p, Rect::FromSize(250, 190, 48, 22), "Bl&ue:");
    }

private:
    // A swatch click masks the colour to 24 bits and writes it back into the three fields before
    // repainting.
    void SetColor(gfx::Color color)
    {
        m_info.color = color & 0xFFFFFF;
        ShowValues();
        m_desktop.InvalidateRect(Handle(), nullptr, false);
    }

    void ShowValues()
    {
        // Shows each component as a decimal, 0 to 255.
        m_desktop.SetWindowText(m_desktop.GetDlgItem(Handle(), IdRed), std::to_string(gfx::GetRValue(m_info.color)));
        m_desktop.SetWindowText(m_desktop.GetDlgItem(Handle(), IdGreen), std::to_string(gfx::GetGValue(m_info.color)));
        m_desktop.SetWindowText(m_desktop.GetDlgItem(Handle(), IdBlue), std::to_string(gfx::GetBValue(m_info.color)));
    }

    void DrawSwatch(gfx::Painter& p, Rect r, gfx::Color color)
    {
        // Every swatch equal to the current colour, basic or custom, gets a black outline 2
        // outside its edge. With no brush only the outline is drawn.
        if (color == m_info.color) {
            p.SetPen({gfx::RGB(0, 0, 0)});
            p.SetBrush(std::nullopt);
            p.Rectangle(r.Inflate(2, 2));
        }
        p.DrawEdge(r, gfx::Edge::Sunken);
        p.FillRect(r.Inflate(-2, -2), color);
    }

    Desktop& m_desktop;
    ChooseColorInfo& m_info;
};

// ---- Font ----

constexpr std::array<const char*, 6> FontFaces = {"Arial", "Courier New", "MS Sans Serif", "Small Fonts", "System", "Times New Roman"};
// The sizes offered in the list; AddFields drops those outside CF_LIMITSIZE.
constexpr std::array<int, 16> FontSizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// Gives one of the four StyleNames, so the name can be found in the style list.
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
    // Whole sizes print plainly, as in 12 giving "12". Otherwise the fraction is scaled by 100 and
    // rounded: 10.5 gives 50.5, truncated to 50, so the text is "10.50".
    int whole = static_cast<int>(size);
    return whole == size ? std::to_string(whole) : std::to_string(whole) + "." + std::to_string(static_cast<int>((size - whole) * 100 + 0.5));
}

constexpr int IdFaceName = 1152;
constexpr int IdFaceList = 1136;
constexpr int IdStyleList = 1137;
constexpr int IdSizeList = 1138;
constexpr int IdSizeText = 1154;
constexpr int IdStrikeout = 1040;
constexpr int IdUnderline = 1041;

// The style list's order; OnField reads the selected line back from this vector by index.
const std::vector<std::string> StyleNames {"Regular", "Italic", "Bold", "Bold Italic"};

// The face typed or picked from its list, the style and size picked or typed, the effects
// checked; the sample shows the font as it stands.
std::optional<double> SizeIn(const std::string& text)
{
    // The whole text must parse as a double, so "12pt", "", "0", negative numbers and NaN (which
    // fails size > 0) give nullopt, and "10.5" gives 10.5.
    double size = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !(size > 0))
        return std::nullopt;
    return size;
}

// OnField keeps m_info.font in step with each field as it changes. OnButton checks the face and
// the size text before the dialog may end with OK. m_info is the working copy made by ChooseFont.
class FontDialog : public DialogWindow {
public:
    FontDialog(Desktop& desktop, ChooseFontInfo& info) : m_desktop(desktop), m_info(info) { }

    void AddFields()
    {
        const gfx::FontSpec& font = m_info.font;
        AddEdit(*this, IdFaceName, Rect::FromSize(8, 22, 150, 22), font.name);
        std::vector<std::string> faces(FontFaces.begin(), FontFaces.end());
        // The face list selects the line that matches the starting name, ignoring case, or none
        // (-1).
        m_faces = AddList(*this, IdFaceList, Rect::FromSize(8, 46, 150, 100), faces, FaceIndex(font.name));
        m_styles = AddList(*this, IdStyleList, Rect::FromSize(166, 46, 100, 100), StyleNames,
            static_cast<int>(std::ranges::find(StyleNames, StyleName(font)) - StyleNames.begin()));
        AddEdit(*this, IdSizeText, Rect::FromSize(274, 22, 60, 22), SizeText(font.size));
        std::vector<std::string> sizes;
        int selectedSize = -1;
        for (int size : FontSizes) {
            // With CF_LIMITSIZE, sizes below sizeMin, or above sizeMax when sizeMax is positive,
            // are left out: min 8 and max 12 give 8, 9, 10, 11, 12.
            if ((m_info.flags & CF_LIMITSIZE) && (size < m_info.sizeMin || (m_info.sizeMax > 0 && size > m_info.sizeMax)))
                continue;
            // The size selected is the font size rounded to the nearest whole, so 10.5 selects
            // "11". Its index counts only the sizes kept.
            if (size == static_cast<int>(font.size + 0.5))
                selectedSize = static_cast<int>(sizes.size());
            sizes.push_back(std::to_string(size));
        }
        m_sizes = AddList(*this, IdSizeList, Rect::FromSize(274, 46, 60, 100), sizes, selectedSize);
        // The effect checks exist only with CF_EFFECTS; otherwise both pointers stay null.
        if (m_info.flags & CF_EFFECTS) {
            m_strikeout = AddCheck(*this, IdStrikeout, Rect::FromSize(16, 176, 130, 17), "Stri&keout", font.strikeThrough);
            m_underline = AddCheck(*this, IdUnderline, Rect::FromSize(16, 196, 130, 17), "&Underline", font.underline);
        }
    }

    // The answer's font typed and picked into the fields.
    void Choose(const gfx::FontSpec& font)
    {
        // The face and size are typed while the style is picked from its list. The checks are set
        // only when they exist.
        TypeInto(m_desktop, m_desktop.GetDlgItem(Handle(), IdFaceName), font.name);
        PickInList(m_desktop, m_styles, StyleName(font));
        TypeInto(m_desktop, m_desktop.GetDlgItem(Handle(), IdSizeText), SizeText(font.size));
        SetCheck(m_desktop, m_underline, font.underline);
        SetCheck(m_desktop, m_strikeout, font.strikeThrough);
    }

    // The face-name edit takes the focus first.
    HWND InitialFocus() override { return m_desktop.GetDlgItem(Handle(), IdFaceName); }

protected:

    void OnButton(int id) override
    {
        // Any button other than OK ends the dialog with its own id, so RunAnsweredDialog reports
        // it as not accepted.
        if (id != IDOK) {
            EndDialog(id);
            return;
        }
        // A face or a size nobody can have keeps the dialog open, with the field to mend.
        if (FaceIndex(m_info.font.name) < 0) {
            MessageBox(m_desktop, Handle(), "There is no font with that name.\r\nChoose a font from the list of fonts.", "Font",
                MB_ICONEXCLAMATION);
            m_desktop.SetFocus(m_desktop.GetDlgItem(Handle(), IdFaceName));
            return;
        }
        // The size is read from the text field, not from m_info.font.size, so text that never
        // parsed is still refused here.
        std::optional<double> size = SizeIn(m_desktop.GetWindowText(m_desktop.GetDlgItem(Handle(), IdSizeText)));
        // The limits apply only with CF_LIMITSIZE and a positive bound; otherwise 1 and 1638 are
        // used. With sizeMin 8, typing "6" gives "Size must be between 8 and 1638 points."
        int low = (m_info.flags & CF_LIMITSIZE) && m_info.sizeMin > 0 ? m_info.sizeMin : 1;
        int high = (m_info.flags & CF_LIMITSIZE) && m_info.sizeMax > 0 ? m_info.sizeMax : 1638;
        if (!size || *size < low || *size > high) {
            MessageBox(m_desktop, Handle(), "Size must be between " + std::to_string(low) + " and " + std::to_string(high) + " points.",
                "Font", MB_ICONEXCLAMATION);
            m_desktop.SetFocus(m_desktop.GetDlgItem(Handle(), IdSizeText));
            return;
        }
        // The face is stored in its listed spelling, so "arial" becomes "Arial".
        m_info.font.name = FontFaces[FaceIndex(m_info.font.name)];
        EndDialog(IDOK);
    }

    void OnField(int id, UINT code) override
    {
        gfx::FontSpec& font = m_info.font;
        HWND faceField = m_desktop.GetDlgItem(Handle(), IdFaceName);
        HWND sizeField = m_desktop.GetDlgItem(Handle(), IdSizeText);
        // Typing a face that matches a list line selects that line; text that matches none is
        // still stored and is refused by OnButton.
        if (id == IdFaceName && code == EN_CHANGE) {
            font.name = m_desktop.GetWindowText(faceField);
            if (int index = FaceIndex(font.name); index >= 0 && m_faces)
                m_faces->Select(index, false);
        } else if (id == IdFaceList && code == LBN_SELCHANGE && m_faces && m_faces->Selected() >= 0) {
            font.name = m_faces->Items()[m_faces->Selected()];
            m_desktop.SetWindowText(faceField, font.name);
        } else if (id == IdStyleList && code == LBN_SELCHANGE && m_styles && m_styles->Selected() >= 0) {
            const std::string& style = StyleNames[m_styles->Selected()];
            // "Bold Italic" sets both flags, since it starts with "Bold" and ends with "Italic".
            font.bold = style.starts_with("Bold");
            font.italic = style.ends_with("Italic");
        } else if (id == IdSizeText && code == EN_CHANGE) {
            // Text that does not parse leaves the last valid size in place.
            if (std::optional<double> size = SizeIn(m_desktop.GetWindowText(sizeField)); size && *size > 0)
                font.size = *size;
        } else if (id == IdSizeList && code == LBN_SELCHANGE && m_sizes && m_sizes->Selected() >= 0) {
            // List lines are whole numbers, and the edit is rewritten from them, so picking "14"
            // shows "14".
            font.size = std::stoi(m_sizes->Items()[m_sizes->Selected()]);
            m_desktop.SetWindowText(sizeField, SizeText(font.size));
        } else if (id == IdUnderline && m_underline) {
            font.underline = m_underline->Checked();
        } else if (id == IdStrikeout && m_strikeout) {
            font.strikeThrough = m_strikeout->Checked();
        } else if (code == LBN_DBLCLK) {
            OnButton(IDOK);
            return;
        }
        // Every other change repaints the style field and the sample.
        m_desktop.InvalidateRect(Handle(), nullptr, false);
    }

    void PaintDialog(gfx::Painter& p, Rect) override
    {
        const gfx::FontSpec& font = m_info.font;
        DrawLabel(p, Rect::FromSize(8, 4, 150, 16), "&Font:");
        DrawLabel(p, Rect::FromSize(166, 4, 100, 16), "Font st&yle:");
        // The style is painted as a field and changes only through the style list.
        DrawField(p, Rect::FromSize(166, 22, 100, 22), StyleName(font));
        DrawLabel(p, Rect::FromSize(274, 4, 60, 16), "&Size:");
        if (m_info.flags & CF_EFFECTS) {
            DrawGroup(p, Rect::FromSize(8, 162, 150, 90), "Effects");
            DrawLabel(p, Rect::FromSize(16, 216, 60, 16), "&Color:");
            // The effects colour is shown but cannot be changed here.
            p.FillRect(Rect::FromSize(16, 232, 20, 14), m_info.color);
        }
        DrawGroup(p, Rect::FromSize(166, 162, 168, 90), "Sample");
        Rect sample = Rect::FromSize(174, 176, 152, 68);
        p.FillRect(sample, gfx::SystemColor(gfx::COLOR_BTNFACE));
        p.DrawEdge(sample, gfx::Edge::Sunken);
        // The sample is drawn in the chosen font and colour. The default font is set back
        // afterwards so the rest of the painting is not drawn in it.
        p.SetFont(font);
        p.SetTextColor(m_info.color);
        p.SetBkMode(gfx::BkMode::Transparent);
        p.DrawText(sample, "AaBbYyZz", gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
        p.SetFont(gfx::FontSpec {});
    }

private:
    // Index in FontFaces ignoring case, or -1 when the name is not there.
    static int FaceIndex(const std::string& name)
    {
        for (size_t i = 0; i < FontFaces.size(); ++i)
            if (Upper(FontFaces[i]) == Upper(name))
                return static_cast<int>(i);
        return -1;
    }

    Desktop& m_desktop;
    ChooseFontInfo& m_info;
    // The list and check pointers stay null until AddFields, and the checks stay null without
    // CF_EFFECTS.
    ListField* m_faces = nullptr;
    ListField* m_styles = nullptr;
    ListField* m_sizes = nullptr;
    CheckField* m_strikeout = nullptr;
    CheckField* m_underline = nullptr;
};

// ---- Print ----

constexpr int IdRangeAll = 1056;
constexpr int IdRangeSelection = 1057;
constexpr int IdRangePages = 1058;
constexpr int IdFromPage = 1152;
constexpr int IdToPage = 1153;
constexpr int IdCopies = 1154;
constexpr int IdPrintToFile = 1040;
constexpr int IdCollate = 1041;
// Portrait and Landscape share ids with the range choices, but AddFields makes only one set per
// dialog.
constexpr int IdPortrait = 1056;
constexpr int IdLandscape = 1057;

// The range (all, pages from and to, or the selection), the number of copies and collation;
// Print Setup has the orientation.
class PrintDialog : public DialogWindow {
public:
    // `info` is the working copy made by PrintDlg.
    PrintDialog(Desktop& desktop, PrintDlgInfo& info) : m_desktop(desktop), m_info(info) { }

    void AddFields()
    {
        // For Print Setup the orientation checks are kept in m_all and m_pages, so OnField makes
        // them exclude each other as it does the range. Nothing of the orientation is written
        // back.
        if (m_info.flags & PD_PRINTSETUP) {
            m_all = AddCheck(*this, IdPortrait, Rect::FromSize(18, 92, 120, 17), "P&ortrait", true, true);
            m_pages = AddCheck(*this, IdLandscape, Rect::FromSize(18, 112, 120, 17), "L&andscape", false, true);
            return;
        }
        bool pages = (m_info.flags & PD_PAGENUMS) != 0;
        bool selection = (m_info.flags & PD_SELECTION) != 0;
        // All starts checked only when neither PD_PAGENUMS nor PD_SELECTION is set.
        m_all = AddCheck(*this, IdRangeAll, Rect::FromSize(18, 90, 80, 17), "&All", !pages && !selection, true);
        m_pages = AddCheck(*this, IdRangePages, Rect::FromSize(18, 110, 92, 17), "Pa&ges  from:", pages, true);
        // A page of 0 or less leaves its field empty.
        AddEdit(*this, IdFromPage, Rect::FromSize(112, 108, 32, 20), m_info.fromPage > 0 ? std::to_string(m_info.fromPage) : "", true);
        AddEdit(*this, IdToPage, Rect::FromSize(168, 108, 32, 20), m_info.toPage > 0 ? std::to_string(m_info.toPage) : "", true);
        // PD_NOSELECTION leaves out Selection, and m_selection stays null.
        if (!(m_info.flags & PD_NOSELECTION))
            m_selection = AddCheck(*this, IdRangeSelection, Rect::FromSize(18, 134, 92, 17), "&Selection", selection, true);
        AddEdit(*this, IdCopies, Rect::FromSize(310, 92, 34, 20), std::to_string(m_info.copies), true);
        m_collate = AddCheck(*this, IdCollate, Rect::FromSize(226, 122, 100, 17), "C&ollate", (m_info.flags & PD_COLLATE) != 0);
        if (!(m_info.flags & PD_HIDEPRINTTOFILE)) {
            m_toFile = AddCheck(*this, IdPrintToFile, Rect::FromSize(18, 170, 120, 17), "Print to fi&le", (m_info.flags & PD_PRINTTOFILE) != 0);
            // PD_DISABLEPRINTTOFILE shows the check but disabled; PD_HIDEPRINTTOFILE leaves it
            // out.
            if (m_info.flags & PD_DISABLEPRINTTOFILE)
                m_desktop.EnableWindow(m_toFile->Handle(), false);
        }
    }

    // The answer's copies and range typed and clicked in.
    void Choose(const PrintChoice& choice)
    {
        // Print Setup takes nothing from an answer.
        if (m_info.flags & PD_PRINTSETUP)
            return;
        TypeInto(m_desktop, m_desktop.GetDlgItem(Handle(), IdCopies), std::to_string(choice.copies));
        // The pages choice is clicked before the numbers are typed. Selection is never chosen by
        // an answer.
        if (choice.selectedPages) {
            ClickAt(m_desktop, m_pages->Handle(), {4, 4});
            TypeInto(m_desktop, m_desktop.GetDlgItem(Handle(), IdFromPage), std::to_string(choice.fromPage));
            TypeInto(m_desktop, m_desktop.GetDlgItem(Handle(), IdToPage), std::to_string(choice.toPage));
        } else {
            ClickAt(m_desktop, m_all->Handle(), {4, 4});
        }
    }

protected:
    void OnButton(int id) override
    {
        // Cancel, Help and any OK in Print Setup end the dialog with the button's id, without
        // checks.
        if (id != IDOK || (m_info.flags & PD_PRINTSETUP)) {
            EndDialog(id);
            return;
        }
        std::optional<int> copies = NumberIn(m_desktop, m_desktop.GetDlgItem(Handle(), IdCopies));
        // Copies must be a plain number from 1 to 9999.
        if (!copies || *copies < 1 || *copies > 9999) {
            Refuse("The number of copies must be between 1 and 9999.", IdCopies);
            return;
        }
        // The four choice flags are cleared so that only what is checked now is set again.
        uint32_t flags = m_info.flags & ~(PD_PAGENUMS | PD_SELECTION | PD_COLLATE | PD_PRINTTOFILE);
        int fromPage = m_info.fromPage;
        int toPage = m_info.toPage;
        if (m_pages->Checked()) {
            std::optional<int> from = NumberIn(m_desktop, m_desktop.GetDlgItem(Handle(), IdFromPage));
            std::optional<int> to = NumberIn(m_desktop, m_desktop.GetDlgItem(Handle(), IdToPage));
            // When minPage and maxPage are both 0 the range is 1 to 9999. Otherwise it runs from
            // minPage to the larger of the two bounds.
            int low = m_info.minPage || m_info.maxPage ? m_info.minPage : 1;
            int high = m_info.minPage || m_info.maxPage ? std::max(m_info.minPage, m_info.maxPage) : 9999;
            if (!from || !to || *from < low || *to > high || *from > *to) {
                Refuse("This value is not within the page range.\r\nEnter a number between " + std::to_string(low) + " and "
                        + std::to_string(high) + ".",
                    from && *from >= low ? IdToPage : IdFromPage);
                return;
            }
            flags |= PD_PAGENUMS;
            fromPage = *from;
            toPage = *to;
        } else if (m_selection && m_selection->Checked()) {
            flags |= PD_SELECTION;
        }
        if (m_collate && m_collate->Checked())
            flags |= PD_COLLATE;
        if (m_toFile && m_toFile->Checked())
            flags |= PD_PRINTTOFILE;
        // m_info changes only here, after every check passed, so a refusal leaves it as it was.
        m_info.flags = flags;
        m_info.fromPage = fromPage;
        m_info.toPage = toPage;
        m_info.copies = *copies;
        EndDialog(IDOK);
    }

    void OnField(int id, UINT code) override
    {
        CheckField* radios[] = {m_all, m_pages, m_selection};
        // On a click the checks act as one group: the check whose handle belongs to `id` stays,
        // and the other two are cleared.
        if (code == BN_CLICKED)
            for (CheckField* radio : radios)
                if (radio && radio->Handle() == m_desktop.GetDlgItem(Handle(), id))
                    for (CheckField* other : radios)
                        if (other && other != radio)
                            other->SetChecked(false);
        // Typing a page number chooses the page range.
        if (code == EN_CHANGE && (id == IdFromPage || id == IdToPage) && m_pages && !m_pages->Checked()) {
            // Checking Pages and then acting as if it were clicked clears All and Selection.
            m_pages->SetChecked(true);
            OnField(IdRangePages, BN_CLICKED);
        }
    }

    void PaintDialog(gfx::Painter& p, Rect) override
    {
        DrawGroup(p, Rect::FromSize(8, 12, 344, 48), "Printer");
        DrawLabel(p, Rect::FromSize(18, 26, 50, 22), "&Name:");
        // The printer name is painted as a field; it cannot be changed here.
        DrawField(p, Rect::FromSize(70, 26, 270, 22), m_info.printerName);
        if (m_info.flags & PD_PRINTSETUP) {
            DrawGroup(p, Rect::FromSize(8, 76, 344, 60), "Orientation");
            return;
        }
        DrawGroup(p, Rect::FromSize(8, 76, 200, 84), "Print range");
        DrawLabel(p, Rect::FromSize(148, 108, 20, 20), "&to:");
        DrawGroup(p, Rect::FromSize(216, 76, 136, 84), "Copies");
        DrawLabel(p, Rect::FromSize(226, 92, 80, 20), "Number of &copies:");
    }

private:
    // Shows the message and then puts the focus on the field to mend.
    void Refuse(const std::string& text, int field)
    {
        MessageBox(m_desktop, Handle(), text, "Print", MB_ICONEXCLAMATION);
        m_desktop.SetFocus(m_desktop.GetDlgItem(Handle(), field));
    }

    Desktop& m_desktop;
    PrintDlgInfo& m_info;
    // m_all and m_pages hold Portrait and Landscape in Print Setup and the range choices
    // otherwise. Any pointer stays null when its check was not made.
    CheckField* m_all = nullptr;
    CheckField* m_pages = nullptr;
    CheckField* m_selection = nullptr;
    CheckField* m_collate = nullptr;
    CheckField* m_toFile = nullptr;
};

// Buttons are 75 by 23, spaced 81 across or 29 down. At {346, 22} going down, Cancel sits at y 51
// and Help at y 80.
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

// The Open form of RunFileDialog.
bool GetOpenFileName(Desktop& desktop, OpenFileName& ofn) { return RunFileDialog(desktop, ofn, false); }

// The Save form of RunFileDialog.
bool GetSaveFileName(Desktop& desktop, OpenFileName& ofn) { return RunFileDialog(desktop, ofn, true); }

bool ChooseColor(Desktop& desktop, ChooseColorInfo& info)
{
    ChooseColorInfo working = info;
    // Without CC_RGBINIT the dialog starts from colour value 0, whatever the caller passed.
    if (!(working.flags & CC_RGBINIT))
        working.color = 0;
    working.color &= 0xFFFFFF;
    HWND owner = desktop.IsWindow(info.owner) ? info.owner : 0;
    auto object = std::make_unique<ColorDialog>(desktop, working);
    ColorDialog* dialog = object.get();
    HWND hwnd = CreateDialogWindow(desktop, std::move(object), "Color", {352, 300}, owner);
    if (!hwnd)
        return false;
    dialog->AddFields();
    // The custom-colour button is made disabled.
    HWND define = dialog->AddButton("&Define Custom Colors >>", 0x2C8, Rect::FromSize(8, 228, 208, 23));
    desktop.EnableWindow(define, false);
    AddOkCancel(*dialog, {8, 266}, (info.flags & CC_SHOWHELP) != 0, false);
    // Font, print and path answers are refused. A colour is chosen. An answer without one presses
    // OK on the colour as it stands.
    bool ok = RunAnsweredDialog(desktop, hwnd, owner, "Color", [&](DialogWindow& d, const DialogAnswer& answer) {
        if (answer.font || answer.print || answer.path)
            return false;
        if (answer.color)
            static_cast<ColorDialog&>(d).Choose(*answer.color);
        return true;
    });
    // The caller's info changes only on OK, custom colours included.
    if (ok)
        info = working;
    return ok;
}

bool ChooseFont(Desktop& desktop, ChooseFontInfo& info)
{
    ChooseFontInfo working = info;
    // Without CF_INITTOLOGFONTSTRUCT the dialog starts from a default FontSpec.
    if (!(working.flags & CF_INITTOLOGFONTSTRUCT))
        working.font = gfx::FontSpec {};
    if (!(working.flags & CF_EFFECTS)) {
        working.font.underline = false;
        working.font.strikeThrough = false;
    }
    if (working.flags & CF_LIMITSIZE) {
        // The starting size is clamped to the limits: with sizeMin 8, a size of 6 starts as 8.
        if (working.sizeMin > 0 && working.font.size < working.sizeMin)
            working.font.size = working.sizeMin;
        if (working.sizeMax > 0 && working.font.size > working.sizeMax)
            working.font.size = working.sizeMax;
    }
    HWND owner = desktop.IsWindow(info.owner) ? info.owner : 0;
    auto object = std::make_unique<FontDialog>(desktop, working);
    FontDialog* dialog = object.get();
    HWND hwnd = CreateDialogWindow(desktop, std::move(object), "Font", {430, 262}, owner);
    if (!hwnd)
        return false;
    dialog->AddFields();
    AddOkCancel(*dialog, {346, 22}, (info.flags & CF_SHOWHELP) != 0, true);
    // Only print and path answers are refused; an answer carrying a font has it chosen before OK.
    bool ok = RunAnsweredDialog(desktop, hwnd, owner, "Font", [&](DialogWindow& d, const DialogAnswer& answer) {
        if (answer.print || answer.path)
            return false;
        if (answer.font)
            static_cast<FontDialog&>(d).Choose(*answer.font);
        return true;
    });
    if (ok)
        info = working;
    return ok;
}

bool PrintDlg(Desktop& desktop, PrintDlgInfo& info)
{
    // PD_RETURNDEFAULT shows no dialog: it only sets the printer name and reports success.
    if (info.flags & PD_RETURNDEFAULT) {
        info.printerName = DefaultPrinterName;
        return true;
    }
    PrintDlgInfo working = info;
    // Copies start at 1 at least, so the copies field starts valid.
    if (working.copies < 1)
        working.copies = 1;
    std::string title = (info.flags & PD_PRINTSETUP) ? "Print Setup" : "Print";
    HWND owner = desktop.IsWindow(info.owner) ? info.owner : 0;
    auto object = std::make_unique<PrintDialog>(desktop, working);
    PrintDialog* dialog = object.get();
    HWND hwnd = CreateDialogWindow(desktop, std::move(object), title, {446, 200}, owner);
    if (!hwnd)
        return false;
    dialog->AddFields();
    AddOkCancel(*dialog, {362, 12}, (info.flags & PD_SHOWHELP) != 0, true);
    bool ok = RunAnsweredDialog(desktop, hwnd, owner, title, [&](DialogWindow& d, const DialogAnswer& answer) {
        // An answer with a colour but no print is refused, as are font and path answers.
        if (answer.font || answer.path || (answer.color && !answer.print))
            return false;
        if (answer.print)
            static_cast<PrintDialog&>(d).Choose(*answer.print);
        return true;
    });
    if (ok)
        info = working;
    return ok;
}

const std::vector<std::string>& FontFaceNames()
{
    // The same six faces as the font list, built once on first use.
    static const std::vector<std::string> names(FontFaces.begin(), FontFaces.end());
    return names;
}

} // namespace shell
