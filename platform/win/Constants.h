// The window system's numeric constants: messages, styles, commands, hit-test codes, keys and
// metrics, with the values the system gives them.
#pragma once

#include <cstdint>

namespace win {

// Window messages.
constexpr uint32_t WM_NULL = 0x0000;
// Each value must match the system's, since messages travel as bare numbers and only the number
// tells them apart.
constexpr uint32_t WM_CREATE = 0x0001;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_MOVE = 0x0003;
// WM_SIZE carries one of the SIZE_ kinds below in its word parameter, and the new client width and
// height in the low and high 16 bits of its long parameter.
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_ACTIVATE = 0x0006;
constexpr uint32_t WM_SETFOCUS = 0x0007;
constexpr uint32_t WM_KILLFOCUS = 0x0008;
constexpr uint32_t WM_ENABLE = 0x000A;
constexpr uint32_t WM_SETREDRAW = 0x000B;
constexpr uint32_t WM_SETTEXT = 0x000C;
constexpr uint32_t WM_GETTEXT = 0x000D;
constexpr uint32_t WM_GETTEXTLENGTH = 0x000E;
constexpr uint32_t WM_PAINT = 0x000F;
// WM_CLOSE only asks a window to close; destroying it is what brings WM_DESTROY and then
// WM_NCDESTROY.
constexpr uint32_t WM_CLOSE = 0x0010;
// WM_QUIT goes to the thread's queue rather than to a window procedure; GetMessage returns zero
// when it retrieves it, which ends a message loop.
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_ERASEBKGND = 0x0014;
constexpr uint32_t WM_SYSCOLORCHANGE = 0x0015;
constexpr uint32_t WM_SHOWWINDOW = 0x0018;
constexpr uint32_t WM_ACTIVATEAPP = 0x001C;
constexpr uint32_t WM_CANCELMODE = 0x001F;
constexpr uint32_t WM_SETCURSOR = 0x0020;
constexpr uint32_t WM_MOUSEACTIVATE = 0x0021;
constexpr uint32_t WM_GETMINMAXINFO = 0x0024;
constexpr uint32_t WM_SETFONT = 0x0030;
constexpr uint32_t WM_GETFONT = 0x0031;
constexpr uint32_t WM_WINDOWPOSCHANGING = 0x0046;
constexpr uint32_t WM_WINDOWPOSCHANGED = 0x0047;
constexpr uint32_t WM_NOTIFY = 0x004E;
constexpr uint32_t WM_CONTEXTMENU = 0x007B;
constexpr uint32_t WM_STYLECHANGING = 0x007C;
constexpr uint32_t WM_STYLECHANGED = 0x007D;
constexpr uint32_t WM_GETICON = 0x007F;
constexpr uint32_t WM_SETICON = 0x0080;
// WM_NCCREATE comes before WM_CREATE and WM_NCDESTROY after WM_DESTROY, so the non-client pair
// brackets a window's whole life.
constexpr uint32_t WM_NCCREATE = 0x0081;
constexpr uint32_t WM_NCDESTROY = 0x0082;
constexpr uint32_t WM_NCCALCSIZE = 0x0083;
// The result of WM_NCHITTEST is one of the HT codes below, and that code then travels as the word
// parameter of the WM_NC mouse messages and of WM_SETCURSOR.
constexpr uint32_t WM_NCHITTEST = 0x0084;
constexpr uint32_t WM_NCPAINT = 0x0085;
constexpr uint32_t WM_NCACTIVATE = 0x0086;
constexpr uint32_t WM_GETDLGCODE = 0x0087;
// Each non-client mouse message is its client counterpart minus 0x160: 0x00A1 plus 0x160 is
// 0x0201, WM_LBUTTONDOWN, and 0x00A9 maps to 0x0209, WM_MBUTTONDBLCLK.
constexpr uint32_t WM_NCMOUSEMOVE = 0x00A0;
constexpr uint32_t WM_NCLBUTTONDOWN = 0x00A1;
constexpr uint32_t WM_NCLBUTTONUP = 0x00A2;
constexpr uint32_t WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr uint32_t WM_NCRBUTTONDOWN = 0x00A4;
constexpr uint32_t WM_NCRBUTTONUP = 0x00A5;
constexpr uint32_t WM_NCRBUTTONDBLCLK = 0x00A6;
constexpr uint32_t WM_NCMBUTTONDOWN = 0x00A7;
constexpr uint32_t WM_NCMBUTTONUP = 0x00A8;
constexpr uint32_t WM_NCMBUTTONDBLCLK = 0x00A9;
// WM_KEYFIRST and WM_KEYLAST bound the keyboard messages inclusively, 0x0100 through 0x0108, for
// range filters. Each WM_SYS variant is its plain counterpart plus 4, e.g. WM_SYSKEYDOWN 0x0104
// from WM_KEYDOWN 0x0100.
constexpr uint32_t WM_KEYFIRST = 0x0100;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_DEADCHAR = 0x0103;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_SYSCHAR = 0x0106;
constexpr uint32_t WM_SYSDEADCHAR = 0x0107;
constexpr uint32_t WM_KEYLAST = 0x0108;
constexpr uint32_t WM_INITDIALOG = 0x0110;
// WM_COMMAND packs the command or control id in the low word of its word parameter and the
// notification code in the high word; WM_SYSCOMMAND carries an SC_ value instead.
constexpr uint32_t WM_COMMAND = 0x0111;
constexpr uint32_t WM_SYSCOMMAND = 0x0112;
// The word parameter of WM_TIMER is the timer id.
constexpr uint32_t WM_TIMER = 0x0113;
constexpr uint32_t WM_HSCROLL = 0x0114;
constexpr uint32_t WM_VSCROLL = 0x0115;
constexpr uint32_t WM_INITMENU = 0x0116;
constexpr uint32_t WM_INITMENUPOPUP = 0x0117;
constexpr uint32_t WM_MENUSELECT = 0x011F;
constexpr uint32_t WM_MENUCHAR = 0x0120;
constexpr uint32_t WM_ENTERIDLE = 0x0121;
// The WM_CTLCOLOR messages run without a gap from 0x0132 to 0x0138, one per control kind, so a
// single range test catches all seven.
constexpr uint32_t WM_CTLCOLORMSGBOX = 0x0132;
constexpr uint32_t WM_CTLCOLOREDIT = 0x0133;
constexpr uint32_t WM_CTLCOLORLISTBOX = 0x0134;
constexpr uint32_t WM_CTLCOLORBTN = 0x0135;
constexpr uint32_t WM_CTLCOLORDLG = 0x0136;
constexpr uint32_t WM_CTLCOLORSCROLLBAR = 0x0137;
constexpr uint32_t WM_CTLCOLORSTATIC = 0x0138;
// WM_MOUSEFIRST through WM_MOUSELAST, 0x0200 to 0x0209, bound the client mouse messages
// inclusively; the double-click messages reach only windows whose class has CS_DBLCLKS.
constexpr uint32_t WM_MOUSEFIRST = 0x0200;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
constexpr uint32_t WM_MOUSELAST = 0x0209;
constexpr uint32_t WM_PARENTNOTIFY = 0x0210;
constexpr uint32_t WM_ENTERMENULOOP = 0x0211;
constexpr uint32_t WM_EXITMENULOOP = 0x0212;
constexpr uint32_t WM_SIZING = 0x0214;
constexpr uint32_t WM_CAPTURECHANGED = 0x0215;
constexpr uint32_t WM_MOVING = 0x0216;
constexpr uint32_t WM_MDIACTIVATE = 0x0222;
constexpr uint32_t WM_ENTERSIZEMOVE = 0x0231;
constexpr uint32_t WM_EXITSIZEMOVE = 0x0232;
constexpr uint32_t WM_DROPFILES = 0x0233;
constexpr uint32_t WM_CUT = 0x0300;
constexpr uint32_t WM_COPY = 0x0301;
constexpr uint32_t WM_PASTE = 0x0302;
constexpr uint32_t WM_CLEAR = 0x0303;
constexpr uint32_t WM_UNDO = 0x0304;
// Ids from WM_USER up are free for a window class's private messages, and ids from WM_APP up are
// free for an application's own; ids below WM_USER belong to the system.
constexpr uint32_t WM_USER = 0x0400;
constexpr uint32_t WM_APP = 0x8000;

// System commands (WM_SYSCOMMAND's word parameter; the low four bits are the system's own).
constexpr uint32_t SC_SIZE = 0xF000;
// Because the system owns the low four bits, compare against these after masking with 0xFFF0:
// 0xF012 masks to 0xF010, SC_MOVE.
constexpr uint32_t SC_MOVE = 0xF010;
constexpr uint32_t SC_MINIMIZE = 0xF020;
constexpr uint32_t SC_MAXIMIZE = 0xF030;
constexpr uint32_t SC_NEXTWINDOW = 0xF040;
constexpr uint32_t SC_PREVWINDOW = 0xF050;
constexpr uint32_t SC_CLOSE = 0xF060;
constexpr uint32_t SC_VSCROLL = 0xF070;
constexpr uint32_t SC_HSCROLL = 0xF080;
constexpr uint32_t SC_MOUSEMENU = 0xF090;
constexpr uint32_t SC_KEYMENU = 0xF100;
constexpr uint32_t SC_ARRANGE = 0xF110;
constexpr uint32_t SC_RESTORE = 0xF120;
constexpr uint32_t SC_TASKLIST = 0xF130;
constexpr uint32_t SC_SCREENSAVE = 0xF140;
constexpr uint32_t SC_HOTKEY = 0xF150;
constexpr uint32_t SC_DEFAULT = 0xF160;
constexpr uint32_t SC_MONITORPOWER = 0xF170;
constexpr uint32_t SC_CONTEXTHELP = 0xF180;

// Hit-test codes (WM_NCHITTEST results).
constexpr int HTERROR = -2;
// Hit-test codes are int because HTERROR and HTTRANSPARENT are negative.
constexpr int HTTRANSPARENT = -1;
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;
constexpr int HTSYSMENU = 3;
constexpr int HTGROWBOX = 4;
// HTSIZE, HTREDUCE and HTZOOM are second names for HTGROWBOX, HTMINBUTTON and HTMAXBUTTON, so a
// switch over hit-test codes can list only one name from each pair.
constexpr int HTSIZE = 4;
constexpr int HTMENU = 5;
constexpr int HTHSCROLL = 6;
constexpr int HTVSCROLL = 7;
constexpr int HTMINBUTTON = 8;
constexpr int HTREDUCE = 8;
constexpr int HTMAXBUTTON = 9;
constexpr int HTZOOM = 9;
// The eight sizing edges and corners run without a gap from 10 to 17, so any code in [HTLEFT,
// HTBOTTOMRIGHT] means a resize border.
constexpr int HTLEFT = 10;
constexpr int HTRIGHT = 11;
constexpr int HTTOP = 12;
constexpr int HTTOPLEFT = 13;
constexpr int HTTOPRIGHT = 14;
constexpr int HTBOTTOM = 15;
constexpr int HTBOTTOMLEFT = 16;
constexpr int HTBOTTOMRIGHT = 17;
constexpr int HTBORDER = 18;
constexpr int HTCLOSE = 20;
constexpr int HTHELP = 21;

// Window styles.
constexpr uint32_t WS_OVERLAPPED = 0x00000000;
// Styles are uint32_t because WS_POPUP takes the top bit. WS_OVERLAPPED is zero and cannot be
// tested with &: an overlapped window is one that has neither WS_POPUP nor WS_CHILD set.
constexpr uint32_t WS_POPUP = 0x80000000;
constexpr uint32_t WS_CHILD = 0x40000000;
constexpr uint32_t WS_MINIMIZE = 0x20000000;
constexpr uint32_t WS_VISIBLE = 0x10000000;
constexpr uint32_t WS_DISABLED = 0x08000000;
constexpr uint32_t WS_CLIPSIBLINGS = 0x04000000;
constexpr uint32_t WS_CLIPCHILDREN = 0x02000000;
constexpr uint32_t WS_MAXIMIZE = 0x01000000;
// WS_CAPTION is WS_BORDER | WS_DLGFRAME (0x00800000 | 0x00400000), so style & WS_CAPTION is
// nonzero when either bit is set; a caption needs (style & WS_CAPTION) == WS_CAPTION.
constexpr uint32_t WS_CAPTION = 0x00C00000;
constexpr uint32_t WS_BORDER = 0x00800000;
constexpr uint32_t WS_DLGFRAME = 0x00400000;
constexpr uint32_t WS_VSCROLL = 0x00200000;
constexpr uint32_t WS_HSCROLL = 0x00100000;
constexpr uint32_t WS_SYSMENU = 0x00080000;
constexpr uint32_t WS_THICKFRAME = 0x00040000;
// WS_GROUP and WS_MINIMIZEBOX share bit 0x00020000, as WS_TABSTOP and WS_MAXIMIZEBOX share
// 0x00010000. Whether a set bit means the one or the other depends on whether the window is a
// dialog control or a framed window.
constexpr uint32_t WS_GROUP = 0x00020000;
constexpr uint32_t WS_TABSTOP = 0x00010000;
constexpr uint32_t WS_MINIMIZEBOX = 0x00020000;
constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000;
// The composite works out to 0x00CF0000: the caption's 0x00C00000 plus 0x00080000 + 0x00040000 +
// 0x00020000 + 0x00010000 for the system menu, thick frame and both boxes.
constexpr uint32_t WS_OVERLAPPEDWINDOW = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// The composite works out to 0x80880000.
constexpr uint32_t WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

// Extended styles live in a word of their own (GWL_EXSTYLE), so their bits may coincide with WS_
// bits without conflict.
constexpr uint32_t WS_EX_DLGMODALFRAME = 0x00000001;
constexpr uint32_t WS_EX_NOPARENTNOTIFY = 0x00000004;
constexpr uint32_t WS_EX_TOPMOST = 0x00000008;
constexpr uint32_t WS_EX_ACCEPTFILES = 0x00000010;
constexpr uint32_t WS_EX_TRANSPARENT = 0x00000020;
constexpr uint32_t WS_EX_MDICHILD = 0x00000040;
constexpr uint32_t WS_EX_TOOLWINDOW = 0x00000080;
constexpr uint32_t WS_EX_WINDOWEDGE = 0x00000100;
constexpr uint32_t WS_EX_CLIENTEDGE = 0x00000200;
constexpr uint32_t WS_EX_CONTEXTHELP = 0x00000400;
constexpr uint32_t WS_EX_CONTROLPARENT = 0x00010000;
constexpr uint32_t WS_EX_STATICEDGE = 0x00020000;
constexpr uint32_t WS_EX_APPWINDOW = 0x00040000;

// Class styles.
constexpr uint32_t CS_VREDRAW = 0x0001;
// Class styles are set once for a window class when it is registered, not for each window.
constexpr uint32_t CS_HREDRAW = 0x0002;
constexpr uint32_t CS_DBLCLKS = 0x0008;
constexpr uint32_t CS_OWNDC = 0x0020;
constexpr uint32_t CS_NOCLOSE = 0x0200;
constexpr uint32_t CS_SAVEBITS = 0x0800;

// The cast turns 0x80000000 into INT_MIN, −2147483648, because conversion to int is modular since
// C++20; passed as a position or a size, it asks the system to choose.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// ShowWindow commands.
constexpr int SW_HIDE = 0;
// SW_NORMAL and SW_MAXIMIZE are second names for SW_SHOWNORMAL and SW_SHOWMAXIMIZED.
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;

// SetWindowPos flags and insert-after values.
constexpr uint32_t SWP_NOSIZE = 0x0001;
// SWP_DRAWFRAME repeats the bit of SWP_FRAMECHANGED, and SWP_NOREPOSITION repeats the bit of
// SWP_NOOWNERZORDER, so each pair is one flag under two names.
constexpr uint32_t SWP_NOMOVE = 0x0002;
constexpr uint32_t SWP_NOZORDER = 0x0004;
constexpr uint32_t SWP_NOREDRAW = 0x0008;
constexpr uint32_t SWP_NOACTIVATE = 0x0010;
constexpr uint32_t SWP_FRAMECHANGED = 0x0020;
constexpr uint32_t SWP_DRAWFRAME = 0x0020;
constexpr uint32_t SWP_SHOWWINDOW = 0x0040;
constexpr uint32_t SWP_HIDEWINDOW = 0x0080;
constexpr uint32_t SWP_NOCOPYBITS = 0x0100;
constexpr uint32_t SWP_NOOWNERZORDER = 0x0200;
constexpr uint32_t SWP_NOREPOSITION = 0x0200;
constexpr uint32_t SWP_NOSENDCHANGING = 0x0400;

// WM_SIZE kinds, WM_ACTIVATE states, WM_SIZING edges.
constexpr uint32_t SIZE_RESTORED = 0;
// The SIZE_ kinds are the word parameter of WM_SIZE, and the WA_ states are the low word of the
// word parameter of WM_ACTIVATE.
constexpr uint32_t SIZE_MINIMIZED = 1;
constexpr uint32_t SIZE_MAXIMIZED = 2;
constexpr uint32_t WA_INACTIVE = 0;
constexpr uint32_t WA_ACTIVE = 1;
constexpr uint32_t WA_CLICKACTIVE = 2;

// GetWindow relations.
constexpr uint32_t GW_HWNDFIRST = 0;
// GW_HWNDFIRST through GW_HWNDPREV walk a window's siblings in z-order; GW_OWNER steps to the
// owner and GW_CHILD to the first child.
constexpr uint32_t GW_HWNDLAST = 1;
constexpr uint32_t GW_HWNDNEXT = 2;
constexpr uint32_t GW_HWNDPREV = 3;
constexpr uint32_t GW_OWNER = 4;
constexpr uint32_t GW_CHILD = 5;

// Window longs.
constexpr int GWL_WNDPROC = -4;
// Window-long indexes are negative so that they never collide with a class's extra window bytes,
// which are addressed from offset 0 upward.
constexpr int GWL_HINSTANCE = -6;
constexpr int GWL_HWNDPARENT = -8;
constexpr int GWL_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_USERDATA = -21;

// Menus.
constexpr uint32_t MF_INSERT = 0x0000;
// Several menu flags are zero-valued defaults (MF_INSERT, MF_BYCOMMAND, MF_ENABLED, MF_UNCHECKED,
// MF_STRING, MF_UNHILITE) and cannot be tested with &. Several bits also carry two names: 0x0080
// is MF_CHANGE and MF_HILITE, 0x0100 is MF_APPEND and MF_OWNERDRAW, and 0x0200 is MF_DELETE and
// MF_USECHECKBITMAPS. The call a flag set is passed to decides which reading applies.
constexpr uint32_t MF_CHANGE = 0x0080;
constexpr uint32_t MF_APPEND = 0x0100;
constexpr uint32_t MF_DELETE = 0x0200;
constexpr uint32_t MF_REMOVE = 0x1000;
constexpr uint32_t MF_BYCOMMAND = 0x0000;
constexpr uint32_t MF_BYPOSITION = 0x0400;
constexpr uint32_t MF_SEPARATOR = 0x0800;
constexpr uint32_t MF_ENABLED = 0x0000;
constexpr uint32_t MF_GRAYED = 0x0001;
constexpr uint32_t MF_DISABLED = 0x0002;
constexpr uint32_t MF_UNCHECKED = 0x0000;
constexpr uint32_t MF_CHECKED = 0x0008;
constexpr uint32_t MF_USECHECKBITMAPS = 0x0200;
constexpr uint32_t MF_STRING = 0x0000;
constexpr uint32_t MF_BITMAP = 0x0004;
constexpr uint32_t MF_OWNERDRAW = 0x0100;
constexpr uint32_t MF_POPUP = 0x0010;
constexpr uint32_t MF_MENUBARBREAK = 0x0020;
constexpr uint32_t MF_MENUBREAK = 0x0040;
constexpr uint32_t MF_UNHILITE = 0x0000;
constexpr uint32_t MF_HILITE = 0x0080;
// MF_DEFAULT shares 0x1000 with MF_REMOVE, and MF_HELP and MF_RIGHTJUSTIFY are the same bit,
// 0x4000.
constexpr uint32_t MF_DEFAULT = 0x1000;
constexpr uint32_t MF_SYSMENU = 0x2000;
constexpr uint32_t MF_HELP = 0x4000;
constexpr uint32_t MF_RIGHTJUSTIFY = 0x4000;
constexpr uint32_t MF_MOUSESELECT = 0x8000;

constexpr uint32_t TPM_LEFTBUTTON = 0x0000;
// The zero-valued TPM_ flags are the defaults for mouse button and alignment; TPM_RETURNCMD makes
// the popup return the chosen command id instead of sending WM_COMMAND.
constexpr uint32_t TPM_RIGHTBUTTON = 0x0002;
constexpr uint32_t TPM_LEFTALIGN = 0x0000;
constexpr uint32_t TPM_CENTERALIGN = 0x0004;
constexpr uint32_t TPM_RIGHTALIGN = 0x0008;
constexpr uint32_t TPM_TOPALIGN = 0x0000;
constexpr uint32_t TPM_VCENTERALIGN = 0x0010;
constexpr uint32_t TPM_BOTTOMALIGN = 0x0020;
constexpr uint32_t TPM_NONOTIFY = 0x0080;
constexpr uint32_t TPM_RETURNCMD = 0x0100;

// Mouse key flags in the word parameter of mouse messages.
constexpr uint32_t MK_LBUTTON = 0x0001;
// The MK_ flags combine by OR in a mouse message's word parameter, so the left button with Shift
// held is 0x0005.
constexpr uint32_t MK_RBUTTON = 0x0002;
constexpr uint32_t MK_SHIFT = 0x0004;
constexpr uint32_t MK_CONTROL = 0x0008;
constexpr uint32_t MK_MBUTTON = 0x0010;

// PeekMessage options.
constexpr uint32_t PM_NOREMOVE = 0x0000;
// PM_NOREMOVE is zero, so a peek leaves the message in the queue unless PM_REMOVE is ORed in.
constexpr uint32_t PM_REMOVE = 0x0001;
constexpr uint32_t PM_NOYIELD = 0x0002;

// RedrawWindow flags.
constexpr uint32_t RDW_INVALIDATE = 0x0001;
// Most RDW_ flags pair with an opposite: INVALIDATE with VALIDATE, INTERNALPAINT with
// NOINTERNALPAINT, ERASE with NOERASE, ALLCHILDREN with NOCHILDREN, and FRAME with NOFRAME.
constexpr uint32_t RDW_INTERNALPAINT = 0x0002;
constexpr uint32_t RDW_ERASE = 0x0004;
constexpr uint32_t RDW_VALIDATE = 0x0008;
constexpr uint32_t RDW_NOINTERNALPAINT = 0x0010;
constexpr uint32_t RDW_NOERASE = 0x0020;
constexpr uint32_t RDW_NOCHILDREN = 0x0040;
constexpr uint32_t RDW_ALLCHILDREN = 0x0080;
constexpr uint32_t RDW_UPDATENOW = 0x0100;
constexpr uint32_t RDW_ERASENOW = 0x0200;
constexpr uint32_t RDW_FRAME = 0x0400;
constexpr uint32_t RDW_NOFRAME = 0x0800;

// Virtual keys.
constexpr uint32_t VK_LBUTTON = 0x01;
// Letters and digits have no VK_ names because their keys use the uppercase character codes, 'A'
// as 0x41 and '0' as 0x30.
constexpr uint32_t VK_RBUTTON = 0x02;
constexpr uint32_t VK_CANCEL = 0x03;
constexpr uint32_t VK_MBUTTON = 0x04;
constexpr uint32_t VK_BACK = 0x08;
constexpr uint32_t VK_TAB = 0x09;
constexpr uint32_t VK_CLEAR = 0x0C;
constexpr uint32_t VK_RETURN = 0x0D;
constexpr uint32_t VK_SHIFT = 0x10;
constexpr uint32_t VK_CONTROL = 0x11;
// VK_MENU is the Alt key.
constexpr uint32_t VK_MENU = 0x12;
constexpr uint32_t VK_PAUSE = 0x13;
constexpr uint32_t VK_CAPITAL = 0x14;
constexpr uint32_t VK_ESCAPE = 0x1B;
constexpr uint32_t VK_SPACE = 0x20;
// VK_PRIOR and VK_NEXT are Page Up and Page Down.
constexpr uint32_t VK_PRIOR = 0x21;
constexpr uint32_t VK_NEXT = 0x22;
constexpr uint32_t VK_END = 0x23;
constexpr uint32_t VK_HOME = 0x24;
constexpr uint32_t VK_LEFT = 0x25;
constexpr uint32_t VK_UP = 0x26;
constexpr uint32_t VK_RIGHT = 0x27;
constexpr uint32_t VK_DOWN = 0x28;
constexpr uint32_t VK_SELECT = 0x29;
constexpr uint32_t VK_PRINT = 0x2A;
constexpr uint32_t VK_EXECUTE = 0x2B;
constexpr uint32_t VK_SNAPSHOT = 0x2C;
constexpr uint32_t VK_INSERT = 0x2D;
constexpr uint32_t VK_DELETE = 0x2E;
constexpr uint32_t VK_HELP = 0x2F;
// The keypad digits follow VK_NUMPAD0 in order, so keypad digit n is 0x60 + n; keypad 5 is 0x65.
constexpr uint32_t VK_NUMPAD0 = 0x60;
constexpr uint32_t VK_MULTIPLY = 0x6A;
constexpr uint32_t VK_ADD = 0x6B;
constexpr uint32_t VK_SEPARATOR = 0x6C;
constexpr uint32_t VK_SUBTRACT = 0x6D;
constexpr uint32_t VK_DECIMAL = 0x6E;
constexpr uint32_t VK_DIVIDE = 0x6F;
// The function keys are consecutive too: Fn is 0x6F + n, so F12 is 0x7B.
constexpr uint32_t VK_F1 = 0x70;
constexpr uint32_t VK_F2 = 0x71;
constexpr uint32_t VK_F3 = 0x72;
constexpr uint32_t VK_F4 = 0x73;
constexpr uint32_t VK_F5 = 0x74;
constexpr uint32_t VK_F6 = 0x75;
constexpr uint32_t VK_F7 = 0x76;
constexpr uint32_t VK_F8 = 0x77;
constexpr uint32_t VK_F9 = 0x78;
constexpr uint32_t VK_F10 = 0x79;
constexpr uint32_t VK_F11 = 0x7A;
constexpr uint32_t VK_F12 = 0x7B;
constexpr uint32_t VK_F13 = 0x7C;
constexpr uint32_t VK_F14 = 0x7D;
constexpr uint32_t VK_F15 = 0x7E;
constexpr uint32_t VK_F16 = 0x7F;
constexpr uint32_t VK_NUMLOCK = 0x90;
constexpr uint32_t VK_SCROLL = 0x91;
// The left and right modifier keys come in pairs, with the left key on the even code: VK_LSHIFT is
// 0xA0 and VK_RSHIFT is 0xA1.
constexpr uint32_t VK_LSHIFT = 0xA0;
constexpr uint32_t VK_RSHIFT = 0xA1;
constexpr uint32_t VK_LCONTROL = 0xA2;
constexpr uint32_t VK_RCONTROL = 0xA3;
constexpr uint32_t VK_LMENU = 0xA4;
constexpr uint32_t VK_RMENU = 0xA5;
// The characters noted for the OEM keys are those of a US layout; other layouts put other
// characters on these codes.
constexpr uint32_t VK_OEM_1 = 0xBA;      // ;:
constexpr uint32_t VK_OEM_PLUS = 0xBB;   // =+
constexpr uint32_t VK_OEM_COMMA = 0xBC;  // ,<
constexpr uint32_t VK_OEM_MINUS = 0xBD;  // -_
constexpr uint32_t VK_OEM_PERIOD = 0xBE; // .>
constexpr uint32_t VK_OEM_2 = 0xBF;      // /?
constexpr uint32_t VK_OEM_3 = 0xC0;      // `~
constexpr uint32_t VK_OEM_4 = 0xDB;      // [{
constexpr uint32_t VK_OEM_5 = 0xDC;      // \|
constexpr uint32_t VK_OEM_6 = 0xDD;      // ]}
constexpr uint32_t VK_OEM_7 = 0xDE;      // '"

// Combo box messages.
constexpr uint32_t CB_GETEDITSEL = 0x0140;
constexpr uint32_t CB_LIMITTEXT = 0x0141;
constexpr uint32_t CB_SETEDITSEL = 0x0142;
constexpr uint32_t CB_ADDSTRING = 0x0143;
constexpr uint32_t CB_DELETESTRING = 0x0144;
constexpr uint32_t CB_DIR = 0x0145;
constexpr uint32_t CB_GETCOUNT = 0x0146;
constexpr uint32_t CB_GETCURSEL = 0x0147;
constexpr uint32_t CB_GETLBTEXT = 0x0148;
constexpr uint32_t CB_GETLBTEXTLEN = 0x0149;
constexpr uint32_t CB_INSERTSTRING = 0x014A;
constexpr uint32_t CB_RESETCONTENT = 0x014B;
constexpr uint32_t CB_FINDSTRING = 0x014C;
constexpr uint32_t CB_SELECTSTRING = 0x014D;
constexpr uint32_t CB_SETCURSEL = 0x014E;
constexpr uint32_t CB_SHOWDROPDOWN = 0x014F;
constexpr uint32_t CB_GETITEMDATA = 0x0150;
constexpr uint32_t CB_SETITEMDATA = 0x0151;
constexpr uint32_t CB_GETDROPPEDCONTROLRECT = 0x0152;
constexpr uint32_t CB_SETITEMHEIGHT = 0x0153;
constexpr uint32_t CB_GETITEMHEIGHT = 0x0154;
constexpr uint32_t CB_SETEXTENDEDUI = 0x0155;
constexpr uint32_t CB_GETEXTENDEDUI = 0x0156;
constexpr uint32_t CB_GETDROPPEDSTATE = 0x0157;
constexpr uint32_t CB_FINDSTRINGEXACT = 0x0158;
constexpr uint32_t CB_SETLOCALE = 0x0159;
constexpr uint32_t CB_GETLOCALE = 0x015A;
constexpr uint32_t CB_GETTOPINDEX = 0x015B;
constexpr uint32_t CB_SETTOPINDEX = 0x015C;
// Result codes are intptr_t to match the pointer-wide result of a message; CB_GETCURSEL also
// returns CB_ERR when nothing is selected.
constexpr intptr_t CB_OKAY = 0;
constexpr intptr_t CB_ERR = -1;
constexpr intptr_t CB_ERRSPACE = -2;

// List box messages.
constexpr uint32_t LB_ADDSTRING = 0x0180;
// List box messages mirror most combo box messages under other numbers, e.g. LB_ADDSTRING is
// 0x0180 and CB_ADDSTRING is 0x0143, so the two sets cannot be swapped for each other.
constexpr uint32_t LB_INSERTSTRING = 0x0181;
constexpr uint32_t LB_DELETESTRING = 0x0182;
constexpr uint32_t LB_SELITEMRANGEEX = 0x0183;
constexpr uint32_t LB_RESETCONTENT = 0x0184;
constexpr uint32_t LB_SETSEL = 0x0185;
constexpr uint32_t LB_SETCURSEL = 0x0186;
constexpr uint32_t LB_GETSEL = 0x0187;
constexpr uint32_t LB_GETCURSEL = 0x0188;
constexpr uint32_t LB_GETTEXT = 0x0189;
constexpr uint32_t LB_GETTEXTLEN = 0x018A;
constexpr uint32_t LB_GETCOUNT = 0x018B;
constexpr uint32_t LB_SELECTSTRING = 0x018C;
constexpr uint32_t LB_DIR = 0x018D;
constexpr uint32_t LB_GETTOPINDEX = 0x018E;
constexpr uint32_t LB_FINDSTRING = 0x018F;
constexpr uint32_t LB_GETSELCOUNT = 0x0190;
constexpr uint32_t LB_GETSELITEMS = 0x0191;
constexpr uint32_t LB_SETTABSTOPS = 0x0192;
constexpr uint32_t LB_GETHORIZONTALEXTENT = 0x0193;
constexpr uint32_t LB_SETHORIZONTALEXTENT = 0x0194;
constexpr uint32_t LB_SETCOLUMNWIDTH = 0x0195;
constexpr uint32_t LB_ADDFILE = 0x0196;
constexpr uint32_t LB_SETTOPINDEX = 0x0197;
constexpr uint32_t LB_GETITEMRECT = 0x0198;
constexpr uint32_t LB_GETITEMDATA = 0x0199;
constexpr uint32_t LB_SETITEMDATA = 0x019A;
constexpr uint32_t LB_SELITEMRANGE = 0x019B;
constexpr uint32_t LB_SETANCHORINDEX = 0x019C;
constexpr uint32_t LB_GETANCHORINDEX = 0x019D;
constexpr uint32_t LB_SETCARETINDEX = 0x019E;
constexpr uint32_t LB_GETCARETINDEX = 0x019F;
constexpr uint32_t LB_SETITEMHEIGHT = 0x01A0;
constexpr uint32_t LB_GETITEMHEIGHT = 0x01A1;
constexpr uint32_t LB_FINDSTRINGEXACT = 0x01A2;
// As with combo boxes, LB_GETCURSEL returns LB_ERR, −1, when nothing is selected.
constexpr intptr_t LB_OKAY = 0;
constexpr intptr_t LB_ERR = -1;
constexpr intptr_t LB_ERRSPACE = -2;

// Edit control messages the tools send.
constexpr uint32_t EM_GETSEL = 0x00B0;
// EM_SETSEL takes the start and end character positions; 0 and −1 select all the text.
constexpr uint32_t EM_SETSEL = 0x00B1;
constexpr uint32_t EM_LINESCROLL = 0x00B6;
constexpr uint32_t EM_REPLACESEL = 0x00C2;
constexpr uint32_t EM_GETLINECOUNT = 0x00BA;
constexpr uint32_t EM_LINEINDEX = 0x00BB;
constexpr uint32_t EM_LINEFROMCHAR = 0x00C9;
constexpr uint32_t EM_GETFIRSTVISIBLELINE = 0x00CE;

// System metrics.
constexpr int SM_CXSCREEN = 0;
// These are indexes passed to GetSystemMetrics, not the metric values themselves.
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
// SM_CXFIXEDFRAME repeats the index of SM_CXDLGFRAME, as SM_CYFIXEDFRAME, SM_CXSIZEFRAME and
// SM_CYSIZEFRAME repeat SM_CYDLGFRAME, SM_CXFRAME and SM_CYFRAME.
constexpr int SM_CXFIXEDFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CYFIXEDFRAME = 8;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXHTHUMB = 10;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CYKANJIWINDOW = 18;
constexpr int SM_MOUSEPRESENT = 19;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_DEBUG = 22;
constexpr int SM_SWAPBUTTON = 23;
constexpr int SM_CXMIN = 28;
constexpr int SM_CYMIN = 29;
constexpr int SM_CXSIZE = 30;
constexpr int SM_CYSIZE = 31;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CXSIZEFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CYSIZEFRAME = 33;
constexpr int SM_CXMINTRACK = 34;
constexpr int SM_CYMINTRACK = 35;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXICONSPACING = 38;
constexpr int SM_CYICONSPACING = 39;
constexpr int SM_MENUDROPALIGNMENT = 40;
constexpr int SM_CMOUSEBUTTONS = 43;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
constexpr int SM_CYSMCAPTION = 51;
constexpr int SM_CXSMSIZE = 52;
constexpr int SM_CYSMSIZE = 53;
constexpr int SM_CXMENUSIZE = 54;
constexpr int SM_CYMENUSIZE = 55;
constexpr int SM_CXMINIMIZED = 57;
constexpr int SM_CYMINIMIZED = 58;
constexpr int SM_CXMAXTRACK = 59;
constexpr int SM_CYMAXTRACK = 60;
constexpr int SM_CXMAXIMIZED = 61;
constexpr int SM_CYMAXIMIZED = 62;

// Hook kinds and the computer-based-training codes the stand-in raises.
constexpr int WH_MSGFILTER = -1;
// WH_MSGFILTER is the only negative hook kind, which is why these are int.
constexpr int WH_JOURNALRECORD = 0;
constexpr int WH_JOURNALPLAYBACK = 1;
constexpr int WH_KEYBOARD = 2;
constexpr int WH_GETMESSAGE = 3;
constexpr int WH_CALLWNDPROC = 4;
constexpr int WH_CBT = 5;
constexpr int WH_SYSMSGFILTER = 6;
constexpr int WH_MOUSE = 7;
constexpr int WH_DEBUG = 9;
constexpr int WH_SHELL = 10;
constexpr int WH_FOREGROUNDIDLE = 11;
constexpr int WH_CALLWNDPROCRET = 12;
// HCBT_SYSCOMMAND is the code a WH_CBT hook receives before a system command runs, with the SC_
// value as its word parameter.
constexpr int HCBT_SYSCOMMAND = 8;

// Clipboard formats.
constexpr uint32_t CF_TEXT = 1;
// CF_BITMAP and CF_DIB are the formats for which Desktop::SetClipboardData refuses string data;
// every other format, CF_TEXT included, must carry a string.
constexpr uint32_t CF_BITMAP = 2;
constexpr uint32_t CF_METAFILEPICT = 3;
constexpr uint32_t CF_DIB = 8;
constexpr uint32_t CF_UNICODETEXT = 13;

// Message box and dialog button ids.
constexpr int IDOK = 1;
// Button ids are what a message box or dialog returns; IDOK and IDCANCEL are also the ids the
// dialog manager reports for Enter and Escape.
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// MessageBeep sounds.
constexpr uint32_t MB_OK = 0x00000000;
constexpr uint32_t MB_ICONHAND = 0x00000010;
constexpr uint32_t MB_ICONQUESTION = 0x00000020;
constexpr uint32_t MB_ICONEXCLAMATION = 0x00000030;
constexpr uint32_t MB_ICONASTERISK = 0x00000040;
// MB_SIMPLEBEEP is all ones, which is −1 as an int.
constexpr uint32_t MB_SIMPLEBEEP = 0xFFFFFFFF;

// Error codes that GetLastError gives.
constexpr uint32_t ERROR_SUCCESS = 0;
// The clipboard code sets ERROR_CLIPBOARD_NOT_OPEN when the calling thread does not hold the
// clipboard open, and ERROR_INVALID_PARAMETER when data is of the wrong kind for its format.
constexpr uint32_t ERROR_INVALID_PARAMETER = 87;
constexpr uint32_t ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr uint32_t ERROR_CANNOT_FIND_WND_CLASS = 1407;
constexpr uint32_t ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr uint32_t ERROR_INVALID_MENU_HANDLE = 1401;
constexpr uint32_t ERROR_INVALID_HOOK_HANDLE = 1404;
constexpr uint32_t ERROR_TLW_WITH_WSCHILD = 1406;
constexpr uint32_t ERROR_CLIPBOARD_NOT_OPEN = 1418;
constexpr uint32_t ERROR_HOTKEY_ALREADY_REGISTERED = 1409;
constexpr uint32_t ERROR_NOT_ENOUGH_MEMORY = 8;

// Platform ids of the version information.
constexpr uint32_t VER_PLATFORM_WIN32s = 0;
// Platform ids fill the dwPlatformId field of the version information: WIN32_NT marks the NT
// family and WIN32_WINDOWS the other 32-bit family.
constexpr uint32_t VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr uint32_t VER_PLATFORM_WIN32_NT = 2;

} // namespace win
