// Requests of the forms runtime turned into the shell's dialogs and help calls.
#include "platform/shell/FormsDialogs.h"

#include "platform/shell/CommonDialogs.h"
#include "platform/shell/Help.h"

namespace shell {

namespace {

// Copies the request field by field into the shell's structure. The runtime's initDir becomes
// initialDir, and fields not set here keep the defaults of OpenFileName.
OpenFileName ToOpenFileName(const forms::FileDialogRequest& request)
{
    OpenFileName ofn;
    ofn.owner = request.owner;
    ofn.title = request.title;
    ofn.fileName = request.fileName;
    ofn.filter = request.filter;
    ofn.filterIndex = request.filterIndex;
    ofn.initialDir = request.initDir;
    ofn.defaultExt = request.defaultExt;
    ofn.flags = request.flags;
    return ofn;
}

// Reads back what the dialog wrote into the structure: the chosen path, its file title, the filter
// index and the flags.
forms::FileDialogResult ToResult(const OpenFileName& ofn)
{
    return {ofn.fileName, ofn.fileTitle, ofn.filterIndex, ofn.flags};
}

} // namespace

std::optional<forms::FileDialogResult> FormsDialogService::GetOpenFileName(const forms::FileDialogRequest& request)
{
    OpenFileName ofn = ToOpenFileName(request);
    // A false from the shell call becomes nullopt, and the program then gets no file name at all.
    if (!shell::GetOpenFileName(m_desktop, ofn))
        return std::nullopt;
    return ToResult(ofn);
}

std::optional<forms::FileDialogResult> FormsDialogService::GetSaveFileName(const forms::FileDialogRequest& request)
{
    OpenFileName ofn = ToOpenFileName(request);
    if (!shell::GetSaveFileName(m_desktop, ofn))
        return std::nullopt;
    return ToResult(ofn);
}

std::optional<forms::ColorDialogRequest> FormsDialogService::ChooseColor(const forms::ColorDialogRequest& request)
{
    ChooseColorInfo info;
    info.owner = request.owner;
    // Only the low 24 bits, the red, green and blue bytes, go to the dialog; the top byte is
    // dropped. Example: 0x80FF0000 becomes 0xFF0000.
    info.color = request.color & 0xFFFFFF;
    info.flags = request.flags;
    // The program keeps no custom colours of its own: the dialog offers white ones.
    info.customColors.fill(gfx::RGB(255, 255, 255));
    if (!shell::ChooseColor(m_desktop, info))
        return std::nullopt;
    // The result is the request with only the colour replaced, so the flags come back as the
    // program gave them.
    forms::ColorDialogRequest result = request;
    result.color = info.color;
    return result;
}

std::optional<forms::FontDialogRequest> FormsDialogService::ChooseFont(const forms::FontDialogRequest& request)
{
    ChooseFontInfo info;
    info.owner = request.owner;
    info.flags = request.flags;
    // The dialog is told to start from a given font only when the program named one; otherwise the
    // flags stay as the program set them.
    if (!request.fontName.empty()) {
        info.flags |= CF_INITTOLOGFONTSTRUCT;
        info.font = gfx::FontSpec {request.fontName, request.fontSize, request.bold, request.italic, request.underline,
            request.strikeThrough};
    }
    info.color = request.color & 0xFFFFFF;
    if (!shell::ChooseFont(m_desktop, info))
        return std::nullopt;
    // The font fields and the colour are taken from the dialog; the flags are not copied back.
    forms::FontDialogRequest result = request;
    result.fontName = info.font.name;
    result.fontSize = info.font.size;
    result.bold = info.font.bold;
    result.italic = info.font.italic;
    result.underline = info.font.underline;
    result.strikeThrough = info.font.strikeThrough;
    result.color = info.color;
    return result;
}

std::optional<forms::PrinterDialogRequest> FormsDialogService::PrintDialog(const forms::PrinterDialogRequest& request)
{
    PrintDlgInfo info;
    info.owner = request.owner;
    info.flags = request.flags;
    info.fromPage = request.fromPage;
    info.toPage = request.toPage;
    info.minPage = request.min;
    info.maxPage = request.max;
    info.copies = request.copies;
    if (!PrintDlg(m_desktop, info))
        return std::nullopt;
    // The flags, page range and copies come back from the dialog, while the minimum and maximum
    // pages stay as requested.
    forms::PrinterDialogRequest result = request;
    result.flags = info.flags;
    result.fromPage = info.fromPage;
    result.toPage = info.toPage;
    result.copies = info.copies;
    return result;
}

bool FormsDialogService::WinHelp(const forms::HelpRequest& request)
{
    uint32_t command = static_cast<uint32_t>(request.command);
    // The keyword, partial-key and macro commands carry a string. Every other command passes the
    // context number as its data.
    if (command == HELP_KEY || command == HELP_PARTIALKEY || command == HELP_COMMAND)
        return shell::WinHelp(m_desktop, request.owner, request.helpFile, command, std::string_view(request.key));
    return shell::WinHelp(m_desktop, request.owner, request.helpFile, command, static_cast<uint32_t>(request.context));
}

} // namespace shell
