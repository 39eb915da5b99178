// The common dialog control: its properties and actions, answered by the program's dialogs
// service (the shell's dialogs, registered at start-up).
#pragma once

#include "platform/forms/Control.h"

namespace forms {

// The error a cancelled dialog raises when CancelError is set.
constexpr int32_t cdlCancel = 32755;

class CommonDialog : public ControlOf<CommonDialog> {
public:
    CommonDialog();

    std::string Kind() const override { return "CommonDialog"; }
    bool HasTabIndex() const override { return false; }

    std::string FileName;
    std::string FileTitle;
    std::string Filter;
    int FilterIndex = 0;
    uint32_t Flags = 0;
    std::string DialogTitle;
    std::string InitDir;
    std::string DefaultExt; // with or without its leading "."
    // The longest path the file dialogs return; a longer one is error 20476.
    int MaxFileSize = 256;
    bool CancelError = false;
    uint32_t Color = 0;
    std::string FontName;
    double FontSize = 8.25;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;
    std::string HelpFile;
    int HelpCommand = 0;
    int HelpContext = 0;
    std::string HelpKey;
    int Copies = 1;
    int FromPage = 0;
    int ToPage = 0;
    int Min = 0;
    int Max = 0;
    bool PrinterDefault = true;

    // Action = 1 open, 2 save, 3 colour, 4 font, 5 printer, 6 help.
    vb::Expected<void> SetAction(int action);
    int Action() const { return m_action; }
    // Each returns error 32755 when the user cancels and CancelError is set.
    vb::Expected<void> ShowOpen();
    vb::Expected<void> ShowSave();
    vb::Expected<void> ShowColor();
    vb::Expected<void> ShowFont();
    vb::Expected<void> ShowPrinter();
    vb::Expected<void> ShowHelp();

    bool ApplyProperty(const Property& property) override;

protected:
    std::string WindowClassName() const override { return "TwkCommonDialog"; }

private:
    vb::Expected<void> Cancelled();
    win::HWND OwnerWindow() const;
    int m_action = 0;
};

} // namespace forms
