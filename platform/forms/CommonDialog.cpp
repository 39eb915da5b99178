// The common dialog control: each action asks the dialogs service and copies the answer back.
#include "platform/forms/CommonDialog.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormFile.h"
#include "platform/forms/Program.h"
#include "platform/win/Desktop.h"

namespace forms {

using namespace win;

namespace {

// The error of a path longer than MaxFileSize.
constexpr int32_t BufferTooSmall = 20476;

// Keeps what follows the last backslash, slash or colon. "C:\dir\a.txt" and "C:a.txt" both give
// "a.txt", a name with no separator is returned whole, and a trailing separator gives an empty
// title.
std::string FileTitleOf(const std::string& path)
{
    size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Without a registered service, file dialogs take the scripted user's queued answers directly.
class QueuedAnswers : public DialogService {
public:
    // Holds the desktop by reference, so the desktop must outlive this object. ShowOpen and
    // ShowSave each build one on the stack for a single call.
    explicit QueuedAnswers(Desktop& desktop) : m_desktop(desktop) { }
    std::optional<FileDialogResult> GetOpenFileName(const FileDialogRequest& request) override { return Take(request); }
    std::optional<FileDialogResult> GetSaveFileName(const FileDialogRequest& request) override { return Take(request); }
    // Colour, font and printer requests always come back empty, which callers treat as Cancel.
    // WinHelp reports success.
    std::optional<ColorDialogRequest> ChooseColor(const ColorDialogRequest&) override { return std::nullopt; }
    std::optional<FontDialogRequest> ChooseFont(const FontDialogRequest&) override { return std::nullopt; }
    std::optional<PrinterDialogRequest> PrintDialog(const PrinterDialogRequest&) override { return std::nullopt; }
    bool WinHelp(const HelpRequest&) override { return true; }

private:
    std::optional<FileDialogResult> Take(const FileDialogRequest& request)
    {
        // Each dialog consumes one queued answer, and an empty queue or a cancelled answer means
        // Cancel. The filter index and flags are passed back from the request unchanged.
        std::optional<FileDialogAnswer> answer = m_desktop.TakeFileDialogAnswer();
        if (!answer || answer->cancelled)
            return std::nullopt;
        FileDialogResult result;
        result.fileName = answer->path;
        result.fileTitle = FileTitleOf(answer->path);
        result.filterIndex = request.filterIndex;
        result.flags = request.flags;
        return result;
    }
    Desktop& m_desktop;
};

} // namespace

CommonDialog::CommonDialog()
    : ControlOf("MSComDlg.CommonDialog")
{
    // Hidden from the start. ApplyProperty drops Visible from the form file, so the control stays
    // hidden on load.
    m_visible = false;
}

HWND CommonDialog::OwnerWindow() const { return Parent().hWnd(); }

// With CancelError off, a cancelled dialog is a plain success that leaves every property as it
// was, so the caller can tell it apart only by unchanged values.
vb::Expected<void> CommonDialog::Cancelled()
{
    if (CancelError)
        return std::unexpected(vb::MakeError(cdlCancel, "Cancel was selected."));
    return {};
}

vb::Expected<void> CommonDialog::SetAction(int action)
{
    // Action is stored before dispatch, so an invalid number is kept even though error 380 is
    // returned. Each Show method stores its own number again.
    m_action = action;
    switch (action) {
    case 1:
        return ShowOpen();
    case 2:
        return ShowSave();
    case 3:
        return ShowColor();
    case 4:
        return ShowFont();
    case 5:
        return ShowPrinter();
    case 6:
        return ShowHelp();
    default:
        return std::unexpected(vb::MakeError(380, "Invalid property value"));
    }
}

vb::Expected<void> CommonDialog::ShowOpen()
{
    m_action = 1;
    std::shared_ptr<DialogService> service = Parent().GetProgram().Dialogs();
    QueuedAnswers fallback(Desk());
    // The registered service wins; otherwise the queued answers stand in. File dialogs therefore
    // work without a service, while colour, font and printer dialogs do not.
    DialogService& dialogs = service ? *service : fallback;
    FileDialogRequest request {OwnerWindow(), DialogTitle, FileName, Filter, FilterIndex, InitDir, DefaultExt, Flags};
    std::optional<FileDialogResult> result = dialogs.GetOpenFileName(request);
    if (!result)
        return Cancelled();
    // The length is checked before any property is assigned, so a path longer than MaxFileSize
    // leaves FileName and the rest unchanged.
    if (static_cast<int>(result->fileName.size()) > MaxFileSize)
        return std::unexpected(vb::Error {BufferTooSmall, "Buffer too small", {}});
    FileName = result->fileName;
    FileTitle = result->fileTitle;
    FilterIndex = result->filterIndex;
    Flags = result->flags;
    return {};
}

vb::Expected<void> CommonDialog::ShowSave()
{
    m_action = 2;
    std::shared_ptr<DialogService> service = Parent().GetProgram().Dialogs();
    QueuedAnswers fallback(Desk());
    DialogService& dialogs = service ? *service : fallback;
    FileDialogRequest request {OwnerWindow(), DialogTitle, FileName, Filter, FilterIndex, InitDir, DefaultExt, Flags};
    std::optional<FileDialogResult> result = dialogs.GetSaveFileName(request);
    if (!result)
        return Cancelled();
    FileName = result->fileName;
    // A name without an extension takes the default one, whether it was given with its "." or not.
    std::string_view ext = DefaultExt;
    // Leading dots are stripped, so a DefaultExt of ".txt" or "txt" turns "report" into
    // "report.txt", while "report.old" keeps its name. Only the title is checked, so "v2.d\report"
    // still gets the extension, and the length check below counts the added extension.
    while (!ext.empty() && ext.front() == '.')
        ext.remove_prefix(1);
    if (!ext.empty() && FileTitleOf(FileName).find('.') == std::string::npos)
        FileName += "." + std::string(ext);
    if (static_cast<int>(FileName.size()) > MaxFileSize)
        return std::unexpected(vb::Error {BufferTooSmall, "Buffer too small", {}});
    FileTitle = FileTitleOf(FileName);
    FilterIndex = result->filterIndex;
    Flags = result->flags;
    return {};
}

vb::Expected<void> CommonDialog::ShowColor()
{
    m_action = 3;
    std::shared_ptr<DialogService> service = Parent().GetProgram().Dialogs();
    // Without a service, the colour, font and printer dialogs act as if cancelled and raise
    // cdlCancel when CancelError is set.
    if (!service)
        return Cancelled();
    std::optional<ColorDialogRequest> result = service->ChooseColor({OwnerWindow(), Color, Flags});
    if (!result)
        return Cancelled();
    Color = result->color;
    Flags = result->flags;
    return {};
}

vb::Expected<void> CommonDialog::ShowFont()
{
    m_action = 4;
    std::shared_ptr<DialogService> service = Parent().GetProgram().Dialogs();
    if (!service)
        return Cancelled();
    FontDialogRequest request {OwnerWindow(), FontName, FontSize, FontBold, FontItalic, FontUnderline, FontStrikethru, Color, Flags};
    std::optional<FontDialogRequest> result = service->ChooseFont(request);
    if (!result)
        return Cancelled();
    FontName = result->fontName;
    FontSize = result->fontSize;
    FontBold = result->bold;
    FontItalic = result->italic;
    FontUnderline = result->underline;
    FontStrikethru = result->strikeThrough;
    Color = result->color;
    Flags = result->flags;
    return {};
}

vb::Expected<void> CommonDialog::ShowPrinter()
{
    m_action = 5;
    std::shared_ptr<DialogService> service = Parent().GetProgram().Dialogs();
    if (!service)
        return Cancelled();
    PrinterDialogRequest request {OwnerWindow(), Copies, FromPage, ToPage, Min, Max, PrinterDefault, Flags};
    std::optional<PrinterDialogRequest> result = service->PrintDialog(request);
    if (!result)
        return Cancelled();
    // Only Copies, FromPage, ToPage and Flags come back; Min, Max and PrinterDefault are sent but
    // not updated.
    Copies = result->copies;
    FromPage = result->fromPage;
    ToPage = result->toPage;
    Flags = result->flags;
    return {};
}

vb::Expected<void> CommonDialog::ShowHelp()
{
    m_action = 6;
    std::shared_ptr<DialogService> service = Parent().GetProgram().Dialogs();
    // Without a service nothing is shown, and the service's result is ignored, so ShowHelp
    // succeeds either way.
    if (service)
        service->WinHelp({OwnerWindow(), HelpFile, HelpCommand, HelpContext, HelpKey});
    return {};
}

bool CommonDialog::ApplyProperty(const Property& p)
{
    const std::string& n = p.Name();
    auto text = [&] { return p.String().value_or(""); };
    auto number = [&] { return p.Number().value_or(0); };
    // Flags passes through int64_t, so a negative number wraps into the unsigned field, with -1
    // giving all 32 bits set. Names starting with "_", Visible, Color and PrinterDefault are
    // accepted and dropped, and anything else falls to Control.
    if (NamesEqual(n, "FileName"))
        FileName = text();
    else if (NamesEqual(n, "Filter"))
        Filter = text();
    else if (NamesEqual(n, "FilterIndex"))
        FilterIndex = static_cast<int>(number());
    else if (NamesEqual(n, "Flags"))
        Flags = static_cast<uint32_t>(static_cast<int64_t>(number()));
    else if (NamesEqual(n, "DialogTitle"))
        DialogTitle = text();
    else if (NamesEqual(n, "InitDir"))
        InitDir = text();
    else if (NamesEqual(n, "DefaultExt"))
        DefaultExt = text();
    else if (NamesEqual(n, "MaxFileSize"))
        MaxFileSize = static_cast<int>(number());
    else if (NamesEqual(n, "CancelError"))
        CancelError = number() != 0;
    else if (NamesEqual(n, "HelpFile"))
        HelpFile = text();
    else if (NamesEqual(n, "HelpCommand"))
        HelpCommand = static_cast<int>(number());
    else if (NamesEqual(n, "HelpContext"))
        HelpContext = static_cast<int>(number());
    else if (n.starts_with("_") || NamesEqual(n, "Visible") || NamesEqual(n, "Color") || NamesEqual(n, "PrinterDefault"))
        ;
    else
        return Control::ApplyProperty(p);
    return true;
}

} // namespace forms
