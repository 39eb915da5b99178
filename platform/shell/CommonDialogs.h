// The common dialogs: open, save, colour, font and print. Each is a modal "#32770" window with
// fields that take the mouse and the keyboard. The scripted user answers one through its window:
// a queued answer (the desktop's file answers, the shell's DialogAnswers) is typed and clicked
// into the fields and OK pressed, or Cancel for a cancel. In a script a dialog that nothing
// answers cancels and reports "unanswered dialog: TITLE".
#pragma once

#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/win/Types.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace win {
class Desktop;
}

namespace shell {

constexpr uint32_t OFN_READONLY = 0x00000001;
constexpr uint32_t OFN_OVERWRITEPROMPT = 0x00000002;
constexpr uint32_t OFN_HIDEREADONLY = 0x00000004;
constexpr uint32_t OFN_NOCHANGEDIR = 0x00000008;
constexpr uint32_t OFN_SHOWHELP = 0x00000010;
constexpr uint32_t OFN_NOVALIDATE = 0x00000100;
constexpr uint32_t OFN_ALLOWMULTISELECT = 0x00000200;
constexpr uint32_t OFN_EXTENSIONDIFFERENT = 0x00000400;
constexpr uint32_t OFN_PATHMUSTEXIST = 0x00000800;
constexpr uint32_t OFN_FILEMUSTEXIST = 0x00001000;
constexpr uint32_t OFN_CREATEPROMPT = 0x00002000;
constexpr uint32_t OFN_SHAREAWARE = 0x00004000;
constexpr uint32_t OFN_NOREADONLYRETURN = 0x00008000;
constexpr uint32_t OFN_NOTESTFILECREATE = 0x00010000;
constexpr uint32_t OFN_EXPLORER = 0x00080000;

// The open and save dialogs' settings and, after OK, their result.
struct OpenFileName {
    win::HWND owner = 0;
    std::string title;      // empty: "Open" or "Save As"
    // Pairs of description and pattern separated by "|": "Text (*.txt)|*.txt|All Files (*.*)|*.*";
    // a pattern may list several, separated by ";".
    std::string filter;
    int filterIndex = 1;    // 1-based
    std::string fileName;   // in: the name the dialog starts with; out: the full path chosen
    std::string fileTitle;  // out: the chosen file's name without its folder
    std::string initialDir; // empty: the current folder
    std::string defaultExt; // added to a name typed without an extension ("txt", "*.txt")
    uint32_t flags = 0;     // OFN_ values; OFN_EXTENSIONDIFFERENT is set on return
};

// Returns true when a file was chosen; false on cancel.
bool GetOpenFileName(win::Desktop& desktop, OpenFileName& ofn);
bool GetSaveFileName(win::Desktop& desktop, OpenFileName& ofn);

constexpr uint32_t CC_RGBINIT = 0x01;
constexpr uint32_t CC_FULLOPEN = 0x02;
constexpr uint32_t CC_PREVENTFULLOPEN = 0x04;
constexpr uint32_t CC_SHOWHELP = 0x08;
constexpr uint32_t CC_SOLIDCOLOR = 0x80;
constexpr uint32_t CC_ANYCOLOR = 0x100;

struct ChooseColorInfo {
    win::HWND owner = 0;
    gfx::Color color = 0; // in with CC_RGBINIT; out
    uint32_t flags = 0;
    std::array<gfx::Color, 16> customColors {};
};
bool ChooseColor(win::Desktop& desktop, ChooseColorInfo& info);

constexpr uint32_t CF_SCREENFONTS = 0x01;
constexpr uint32_t CF_PRINTERFONTS = 0x02;
constexpr uint32_t CF_BOTH = 0x03;
constexpr uint32_t CF_SHOWHELP = 0x04;
constexpr uint32_t CF_INITTOLOGFONTSTRUCT = 0x40;
constexpr uint32_t CF_EFFECTS = 0x100;
constexpr uint32_t CF_ANSIONLY = 0x400;
constexpr uint32_t CF_NOVECTORFONTS = 0x800;
constexpr uint32_t CF_NOSIMULATIONS = 0x1000;
constexpr uint32_t CF_LIMITSIZE = 0x2000;
constexpr uint32_t CF_FIXEDPITCHONLY = 0x4000;
constexpr uint32_t CF_WYSIWYG = 0x8000;
constexpr uint32_t CF_FORCEFONTEXIST = 0x10000;
constexpr uint32_t CF_SCALABLEONLY = 0x20000;
constexpr uint32_t CF_TTONLY = 0x40000;

struct ChooseFontInfo {
    win::HWND owner = 0;
    gfx::FontSpec font;      // in with CF_INITTOLOGFONTSTRUCT; out
    gfx::Color color = 0;    // the text colour, with CF_EFFECTS
    uint32_t flags = CF_SCREENFONTS;
    int sizeMin = 0;         // with CF_LIMITSIZE, in points
    int sizeMax = 0;
};
// With CF_LIMITSIZE only sizes inside the limits are offered and accepted.
bool ChooseFont(win::Desktop& desktop, ChooseFontInfo& info);
// The faces the font dialog offers.
const std::vector<std::string>& FontFaceNames();

constexpr uint32_t PD_ALLPAGES = 0x0;
constexpr uint32_t PD_SELECTION = 0x1;
constexpr uint32_t PD_PAGENUMS = 0x2;
constexpr uint32_t PD_NOSELECTION = 0x4;
constexpr uint32_t PD_NOPAGENUMS = 0x8;
constexpr uint32_t PD_COLLATE = 0x10;
constexpr uint32_t PD_PRINTTOFILE = 0x20;
constexpr uint32_t PD_PRINTSETUP = 0x40;
constexpr uint32_t PD_NOWARNING = 0x80;
constexpr uint32_t PD_RETURNDC = 0x100;
constexpr uint32_t PD_RETURNIC = 0x200;
constexpr uint32_t PD_RETURNDEFAULT = 0x400;
constexpr uint32_t PD_SHOWHELP = 0x800;
constexpr uint32_t PD_USEDEVMODECOPIES = 0x40000;
constexpr uint32_t PD_DISABLEPRINTTOFILE = 0x80000;
constexpr uint32_t PD_HIDEPRINTTOFILE = 0x100000;

constexpr const char* DefaultPrinterName = "Generic / Text Only on LPT1:";

struct PrintDlgInfo {
    win::HWND owner = 0;
    uint32_t flags = 0; // PD_ values; the range chosen comes back in PD_PAGENUMS and PD_SELECTION
    int fromPage = 0;
    int toPage = 0;
    int minPage = 0;
    int maxPage = 0;
    int copies = 1;
    std::string printerName = DefaultPrinterName; // out
};
// With PD_RETURNDEFAULT no dialog shows: the default printer is returned at once.
bool PrintDlg(win::Desktop& desktop, PrintDlgInfo& info);

} // namespace shell
