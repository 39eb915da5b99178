"""The 16-bit API's own numbers and names, where they are not those of the 32-bit headers the
generator reads: the control messages, which the 16-bit system numbers from WM_USER (&H400) and
the 32-bit system renumbered below it; the window and class indices; the Z-order handles; the
names the 16-bit API never had; and the calls that return nothing in the 16-bit API.

Constants of the prefixes in OWN_PREFIXES come from this table alone.
"""

import re

WM_USER = 0x400

# Messages of the controls: name -> offset from WM_USER, by group.
_MESSAGES = {
    "Edit Controls": ("EM_", """
        GETSEL 0 SETSEL 1 GETRECT 2 SETRECT 3 SETRECTNP 4 LINESCROLL 6 GETMODIFY 8 SETMODIFY 9
        GETLINECOUNT 10 LINEINDEX 11 SETHANDLE 12 GETHANDLE 13 LINELENGTH 17 REPLACESEL 18
        SETFONT 19 GETLINE 20 LIMITTEXT 21 CANUNDO 22 UNDO 23 FMTLINES 24 LINEFROMCHAR 25
        SETWORDBREAK 26 SETTABSTOPS 27 SETPASSWORDCHAR 28 EMPTYUNDOBUFFER 29
        GETFIRSTVISIBLELINE 30 SETREADONLY 31 SETWORDBREAKPROC 32 GETWORDBREAKPROC 33
        GETPASSWORDCHAR 34"""),
    "List and Combo Boxes": ("LB_", """
        ADDSTRING 1 INSERTSTRING 2 DELETESTRING 3 RESETCONTENT 5 SETSEL 6 SETCURSEL 7 GETSEL 8
        GETCURSEL 9 GETTEXT 10 GETTEXTLEN 11 GETCOUNT 12 SELECTSTRING 13 DIR 14 GETTOPINDEX 15
        FINDSTRING 16 GETSELCOUNT 17 GETSELITEMS 18 SETTABSTOPS 19 GETHORIZONTALEXTENT 20
        SETHORIZONTALEXTENT 21 SETCOLUMNWIDTH 22 ADDFILE 23 SETTOPINDEX 24 GETITEMRECT 25
        GETITEMDATA 26 SETITEMDATA 27 SELITEMRANGE 28 SETANCHORINDEX 29 GETANCHORINDEX 30
        SETCARETINDEX 31 GETCARETINDEX 32 SETITEMHEIGHT 33 GETITEMHEIGHT 34 FINDSTRINGEXACT 35"""),
    "List and Combo Boxes ": ("CB_", """
        GETEDITSEL 0 LIMITTEXT 1 SETEDITSEL 2 ADDSTRING 3 DELETESTRING 4 DIR 5 GETCOUNT 6
        GETCURSEL 7 GETLBTEXT 8 GETLBTEXTLEN 9 INSERTSTRING 10 RESETCONTENT 11 FINDSTRING 12
        SELECTSTRING 13 SETCURSEL 14 SHOWDROPDOWN 15 GETITEMDATA 16 SETITEMDATA 17
        GETDROPPEDCONTROLRECT 18 SETITEMHEIGHT 19 GETITEMHEIGHT 20 SETEXTENDEDUI 21
        GETEXTENDEDUI 22 GETDROPPEDSTATE 23 FINDSTRINGEXACT 24"""),
    "Buttons": ("BM_", "GETCHECK 0 SETCHECK 1 GETSTATE 2 SETSTATE 3 SETSTYLE 4"),
    "Static Controls": ("STM_", "SETICON 0 GETICON 1"),
    "Scroll Bars": ("SBM_", "SETPOS 0 GETPOS 1 SETRANGE 2 GETRANGE 3 ENABLE_ARROWS 4"),
}

# Other constants of these prefixes, with their 16-bit values.
_OTHERS = [
    ("LB_OKAY", "List and Combo Boxes", "0"), ("LB_ERR", "List and Combo Boxes", "-1"),
    ("LB_ERRSPACE", "List and Combo Boxes", "-2"), ("LB_CTLCODE", "List and Combo Boxes", "0"),
    ("CB_OKAY", "List and Combo Boxes", "0"), ("CB_ERR", "List and Combo Boxes", "-1"),
    ("CB_ERRSPACE", "List and Combo Boxes", "-2"),
    ("GWL_WNDPROC", "Windows", "-4"), ("GWW_HINSTANCE", "Windows", "-6"),
    ("GWW_HWNDPARENT", "Windows", "-8"), ("GWW_ID", "Windows", "-12"),
    ("GWL_STYLE", "Windows", "-16"), ("GWL_EXSTYLE", "Windows", "-20"),
    ("GCL_MENUNAME", "Window Classes", "-8"), ("GCW_HBRBACKGROUND", "Window Classes", "-10"),
    ("GCW_HCURSOR", "Window Classes", "-12"), ("GCW_HICON", "Window Classes", "-14"),
    ("GCW_HMODULE", "Window Classes", "-16"), ("GCW_CBWNDEXTRA", "Window Classes", "-18"),
    ("GCW_CBCLSEXTRA", "Window Classes", "-20"), ("GCL_WNDPROC", "Window Classes", "-24"),
    ("GCW_STYLE", "Window Classes", "-26"), ("GCW_ATOM", "Window Classes", "-32"),
    ("HWND_DESKTOP", "Windows", "0"), ("HWND_BROADCAST", "Windows", "&HFFFF&"),
    ("HWND_TOP", "Windows", "0"), ("HWND_BOTTOM", "Windows", "1"),
    ("HWND_TOPMOST", "Windows", "-1"), ("HWND_NOTOPMOST", "Windows", "-2"),
    ("WM_USER", "Messages", "&H400"), ("WM_CTLCOLOR", "Messages", "&H19"),
    ("CTLCOLOR_MSGBOX", "Messages", "0"), ("CTLCOLOR_EDIT", "Messages", "1"),
    ("CTLCOLOR_LISTBOX", "Messages", "2"), ("CTLCOLOR_BTN", "Messages", "3"),
    ("CTLCOLOR_DLG", "Messages", "4"), ("CTLCOLOR_SCROLLBAR", "Messages", "5"),
    ("CTLCOLOR_STATIC", "Messages", "6"), ("CTLCOLOR_MAX", "Messages", "8"),
]

OWN_PREFIXES = ("EM_", "LB_", "CB_", "BM_", "STM_", "SBM_", "GWL_", "GWW_", "GCL_", "GCW_",
                "HWND_", "CTLCOLOR_")


def constants():
    """(name, group, value) of the table."""
    out = []
    for group, (prefix, table) in _MESSAGES.items():
        words = table.split()
        for name, offset in zip(words[::2], words[1::2]):
            out.append((prefix + name, group.strip(), f"&H{WM_USER + int(offset):X}"))
    out.extend(_OTHERS)
    return out


def own(name):
    """Whether the table alone gives constants of this name's prefix (WM_USER and WM_CTLCOLOR
    are the table's too)."""
    return name.startswith(OWN_PREFIXES) or name in ("WM_USER", "WM_CTLCOLOR")


# Names of the 32-bit headers, of prefixes the 16-bit API shares, that it never had.
NOT16 = [
    r"SW_(FORCEMINIMIZE|SHOWDEFAULT|MAX|SMOOTHSCROLL)",
    r"BS_(TEXT|ICON|BITMAP|LEFT|RIGHT|CENTER|TOP|BOTTOM|VCENTER|PUSHLIKE|MULTILINE|NOTIFY|FLAT"
    r"|RIGHTBUTTON|TYPEMASK|PUSHBOX|USERBUTTON)",
    r"BST_\w+|BN_(PUSHED|UNPUSHED|SETFOCUS|KILLFOCUS|DBLCLK)",
    r"ES_NUMBER",
    r"SS_(BITMAP|ENHMETAFILE|ETCHEDFRAME|ETCHEDHORZ|ETCHEDVERT|OWNERDRAW|NOTIFY|CENTERIMAGE"
    r"|RIGHTJUST|REALSIZEIMAGE|SUNKEN|ENDELLIPSIS|PATHELLIPSIS|WORDELLIPSIS|TYPEMASK"
    r"|ELLIPSISMASK|EDITCONTROL|REALSIZECONTROL)",
    r"STN_\w+|LBS_(NODATA|NOSEL|COMBOBOX)|CBS_(UPPERCASE|LOWERCASE)|EN_(ALIGN_\w+)",
    r"DS_(3DLOOK|FIXEDSYS|NOFAILCREATE|CONTROL|CENTER|CENTERMOUSE|CONTEXTHELP|SHELLFONT"
    r"|USEPIXELS)",
    r"MB_(USERICON|DEFAULT_DESKTOP_ONLY|TOPMOST|RIGHT|RTLREADING|SERVICE_NOTIFICATION\w*"
    r"|SETFOREGROUND|HELP)",
    r"SPI_GETSNAPTODEFBUTTON|SPI_SETSNAPTODEFBUTTON",
]


def not16(name):
    return any(re.fullmatch(p, name) for p in NOT16)


# Calls that return nothing in the 16-bit API (they return a BOOL in the 32-bit one).
VOID_CALLS = """
    GetCursorPos SetCursorPos GetWindowRect GetClientRect ClientToScreen ScreenToClient
    GetCaretPos SetCaretPos InvalidateRect ValidateRect InvalidateRgn ValidateRgn UpdateWindow
    InflateRect OffsetRect SetRect SetRectEmpty MessageBeep CheckDlgButton CheckRadioButton
    SetDlgItemText SetDlgItemInt EndDialog SetWindowText ShowCaret HideCaret DestroyCaret
    ReleaseCapture DrawMenuBar GetKeyboardState SetKeyboardState InvertRect DrawFocusRect
    ShowScrollBar SetScrollRange GetScrollRange AdjustWindowRect AdjustWindowRectEx
    ShowOwnedPopups CreateCaret SetDoubleClickTime SetSysColors
""".split()
