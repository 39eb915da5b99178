"""Checks of the two generated databases that go beyond their format: the 32-bit file keeps to
the era of the IDE (no later names, the era's structure sizes), its declarations are written as
the era's programmers wrote them (reserved pointers ByVal, byte buffers As Any, POINTAPI, the
everyday calls word for word), the 16-bit file has the 16-bit API's own names and numbers, and
no description is filler.

The generator runs them before it writes a file; `make test` runs them over the committed files
(tools/apidata/check-api-data.py).
"""

import re

# Names of later systems that the 32-bit file must not hold (calls, constants and types).
KNOWN_LATER32 = """
    WM_THEMECHANGED WM_INPUT WM_APPCOMMAND WM_XBUTTONDOWN WM_NCXBUTTONDOWN WM_UNICHAR
    WM_CHANGEUISTATE WM_MENUCOMMAND WM_CLIPBOARDUPDATE WM_WTSSESSION_CHANGE WM_NCMOUSEHOVER
    WM_GETOBJECT WM_IME_REQUEST WM_MOUSEHWHEEL WM_TABLET_FIRST WM_DWMCOMPOSITIONCHANGED
    WS_EX_LAYERED WS_EX_COMPOSITED WS_EX_NOACTIVATE WS_EX_LAYOUTRTL
    SM_CMONITORS SM_XVIRTUALSCREEN SM_CXVIRTUALSCREEN SM_SAMEDISPLAYFORMAT SM_TABLETPC
    SM_REMOTESESSION SM_CXFOCUSBORDER SW_FORCEMINIMIZE CS_DROPSHADOW GWLP_USERDATA
    SPI_GETFLATMENU SPI_GETDROPSHADOW SPI_GETFOREGROUNDLOCKTIMEOUT SPI_GETMENUANIMATION
    MIIM_STRING MIIM_BITMAP MIIM_FTYPE MIM_BACKGROUND MNS_NOTIFYBYPOS HBMMENU_CALLBACK
    IDTRYAGAIN MB_CANCELTRYCONTINUE EWX_FORCEIFHUNG DT_HIDEPREFIX ODS_HOTLIGHT
    KEYEVENTF_UNICODE MOUSEEVENTF_XDOWN VK_OEM_PLUS VK_BROWSER_BACK LLKHF_EXTENDED WH_MOUSE_LL
    OFN_DONTADDTORECENT OFN_FORCESHOWHIDDEN OFN_ENABLESIZING NIF_INFO NIIF_INFO NIM_SETVERSION
    LWA_ALPHA ULW_ALPHA AW_BLEND FLASHW_ALL GA_ROOT CAPTUREBLT AC_SRC_OVER
    FILE_ATTRIBUTE_ENCRYPTED FILE_ATTRIBUTE_REPARSE_POINT EVENT_SYSTEM_FOREGROUND OBJID_WINDOW
    GlobalAddAtomEx SendInput AnimateWindow SetLayeredWindowAttributes UpdateLayeredWindow
    GetMonitorInfo MonitorFromWindow EnumDisplayMonitors GetAncestor LockWorkStation
    GetLastInputInfo AllowSetForegroundWindow FlashWindowEx GetComboBoxInfo GetWindowInfo
    GetCursorInfo PrintWindow AlphaBlend TransparentBlt GradientFill
    GetProcessIoCounters CreateHardLink GetSystemTimes ReplaceFile
    FLASHWINFO MONITORINFO WINDOWINFO CURSORINFO LASTINPUTINFO GUITHREADINFO COMBOBOXINFO
    TITLEBARINFO MENUBARINFO ALTTABINFO SCROLLBARINFO BLENDFUNCTION OSVERSIONINFOEX
""".split()

# Structure sizes in bytes as the era's headers gave them (sizeof, members aligned to at most 4).
ERA_SIZES32 = {
    "OPENFILENAME": 76, "NOTIFYICONDATA": 88, "CHOOSECOLOR": 36, "CHOOSEFONT": 60, "LOGFONT": 60,
    "TEXTMETRIC": 56, "RECT": 16, "POINTAPI": 8, "SIZE": 8, "MSG": 28, "WNDCLASS": 40,
    "WNDCLASSEX": 48, "MENUITEMINFO": 44, "NONCLIENTMETRICS": 340, "OSVERSIONINFO": 148,
    "SYSTEMTIME": 16, "WIN32_FIND_DATA": 320, "BITMAPINFOHEADER": 40, "DEVMODE": 148,
    "PAINTSTRUCT": 64, "WINDOWPLACEMENT": 44, "MINMAXINFO": 40, "SECURITY_ATTRIBUTES": 12,
    "STARTUPINFO": 68, "PROCESS_INFORMATION": 16, "SCROLLINFO": 28, "DRAWITEMSTRUCT": 48,
    "MEASUREITEMSTRUCT": 24, "MEMORYSTATUS": 32, "TIME_ZONE_INFORMATION": 172, "SHFILEINFO": 352,
    "FINDREPLACE": 40, "LOGBRUSH": 12, "LOGPEN": 16, "OFSTRUCT": 136, "SHELLEXECUTEINFO": 60,
    "DOCINFO": 20, "FILETIME": 8, "BY_HANDLE_FILE_INFORMATION": 52, "COMMTIMEOUTS": 20, "DCB": 28,
}

# The everyday calls as the era's programmers declared them, word for word after "Declare ".
EVERYDAY32 = {
    "GetWindowText": 'Function GetWindowText Lib "user32" Alias "GetWindowTextA" (ByVal hWnd As Long, ByVal lpString As String, ByVal nMaxCount As Long) As Long',
    "SendMessage": 'Function SendMessage Lib "user32" Alias "SendMessageA" (ByVal hWnd As Long, ByVal wMsg As Long, ByVal wParam As Long, lParam As Any) As Long',
    "FindWindow": 'Function FindWindow Lib "user32" Alias "FindWindowA" (ByVal lpClassName As String, ByVal lpWindowName As String) As Long',
    "GetPrivateProfileString": 'Function GetPrivateProfileString Lib "kernel32" Alias "GetPrivateProfileStringA" (ByVal lpAppName As String, ByVal lpKeyName As Any, ByVal lpDefault As String, ByVal lpReturnedString As String, ByVal nSize As Long, ByVal lpFileName As String) As Long',
    "ShellExecute": 'Function ShellExecute Lib "shell32" Alias "ShellExecuteA" (ByVal hwnd As Long, ByVal lpOperation As String, ByVal lpFile As String, ByVal lpParameters As String, ByVal lpDirectory As String, ByVal nShowCmd As Long) As Long',
    "BitBlt": 'Function BitBlt Lib "gdi32" (ByVal hdcDest As Long, ByVal nXDest As Long, ByVal nYDest As Long, ByVal nWidth As Long, ByVal nHeight As Long, ByVal hdcSrc As Long, ByVal nXSrc As Long, ByVal nYSrc As Long, ByVal dwRop As Long) As Long',
    "SetWindowPos": 'Function SetWindowPos Lib "user32" (ByVal hWnd As Long, ByVal hWndInsertAfter As Long, ByVal X As Long, ByVal Y As Long, ByVal cx As Long, ByVal cy As Long, ByVal uFlags As Long) As Long',
    "GetTickCount": 'Function GetTickCount Lib "kernel32" () As Long',
    "Sleep": 'Sub Sleep Lib "kernel32" (ByVal dwMilliseconds As Long)',
    "RegOpenKeyEx": 'Function RegOpenKeyEx Lib "advapi32" Alias "RegOpenKeyExA" (ByVal hKey As Long, ByVal lpSubKey As String, ByVal ulOptions As Long, ByVal samDesired As Long, phkResult As Long) As Long',
    "RegQueryValueEx": 'Function RegQueryValueEx Lib "advapi32" Alias "RegQueryValueExA" (ByVal hKey As Long, ByVal lpValueName As String, ByVal lpReserved As Long, lpType As Long, lpData As Any, lpcbData As Long) As Long',
    "CreateFile": 'Function CreateFile Lib "kernel32" Alias "CreateFileA" (ByVal lpFileName As String, ByVal dwDesiredAccess As Long, ByVal dwShareMode As Long, lpSecurityAttributes As SECURITY_ATTRIBUTES, ByVal dwCreationDisposition As Long, ByVal dwFlagsAndAttributes As Long, ByVal hTemplateFile As Long) As Long',
    "MessageBox": 'Function MessageBox Lib "user32" Alias "MessageBoxA" (ByVal hWnd As Long, ByVal lpText As String, ByVal lpCaption As String, ByVal uType As Long) As Long',
    "GetSystemMetrics": 'Function GetSystemMetrics Lib "user32" (ByVal nIndex As Long) As Long',
    "GetCursorPos": 'Function GetCursorPos Lib "user32" (lpPoint As POINTAPI) As Long',
}

# The 16-bit API: names it never had, names its programmers used daily, and control messages
# numbered from WM_USER (&H400) as the 16-bit system numbers them.
ABSENT16 = """
    EM_SETMARGINS EM_GETMARGINS EM_GETLIMITTEXT EM_POSFROMCHAR EM_CHARFROMPOS EM_SCROLLCARET
    BM_CLICK BM_GETIMAGE BM_SETIMAGE STM_SETIMAGE STM_GETIMAGE LB_SETLOCALE LB_GETLOCALE
    LB_SETCOUNT LB_INITSTORAGE LB_ITEMFROMPOINT CB_SETLOCALE CB_GETLOCALE CB_GETTOPINDEX
    CB_SETTOPINDEX CB_INITSTORAGE GWL_USERDATA GWL_HINSTANCE GWL_HWNDPARENT GWL_ID
    SW_FORCEMINIMIZE SW_SHOWDEFAULT BS_BITMAP BS_ICON BS_FLAT ES_NUMBER SS_BITMAP SS_ETCHEDFRAME
    WS_EX_CLIENTEDGE WS_EX_TOOLWINDOW WM_NOTIFY WM_CONTEXTMENU WM_MOUSEWHEEL SM_CXEDGE
    SM_CXSMICON SM_CMOUSEBUTTONS
""".split()
PRESENT16 = {"WM_USER": "&H400", "HWND_TOPMOST": "-1", "HWND_NOTOPMOST": "-2", "HWND_TOP": "0",
             "HWND_BOTTOM": "1", "WM_CTLCOLOR": "&H19", "LB_ADDSTRING": "&H401",
             "LB_FINDSTRING": "&H410", "CB_SHOWDROPDOWN": "&H40F", "EM_GETLINECOUNT": "&H40A",
             "BM_GETCHECK": "&H400", "GWW_HINSTANCE": "-6", "GWW_ID": "-12"}
EVERYDAY16 = {
    "GetCursorPos": 'Sub GetCursorPos Lib "User" (lpPoint As POINTAPI)',
}

FILLER = re.compile(r"(\w+; )?(no arguments|\d+ arguments?); returns \w+|structure of \d+ members?")


def _lines(text):
    return text.split("\r\n")


def _sections(text):
    calls, constants, types = {}, {}, {}
    section = None
    current = None
    for line in _lines(text):
        if line in ("[Calls]", "[Constants]", "[Types]"):
            section = line
            continue
        if line.startswith("[") or not line:
            continue
        if section == "[Calls]":
            m = re.match(r"(Function|Sub) (\w+) ", line)
            if m:
                calls[m.group(2)] = line
        elif section == "[Constants]":
            m = re.fullmatch(r"(\w+) = (.+)", line)
            if m:
                constants[m.group(1)] = m.group(2)
        elif section == "[Types]":
            m = re.fullmatch(r"Type (\w+) #(.*)", line)
            if m:
                current = m.group(1)
                types[current] = {"description": m.group(2), "members": []}
            elif line == "End Type":
                current = None
            elif current:
                types[current]["members"].append(line.strip())
    return calls, constants, types


def type_size(name, types, seen=()):
    """(size, alignment) of a type as the language lays it out: members aligned to their size,
    at most 4 bytes; the whole rounded up to its largest alignment."""
    if name in seen:
        raise ValueError(f"{name} contains itself")
    simple = {"Long": (4, 4), "Integer": (2, 2), "Byte": (1, 1), "String": (4, 4), "Single": (4, 4),
              "Double": (8, 4), "Currency": (8, 4), "Boolean": (2, 2), "Any": (4, 4)}
    offset = 0
    largest = 1
    for member in types[name]["members"]:
        m = re.fullmatch(r"\w+(?:\(0 To (\d+)\))? As (\w+)(?: \* (\d+))?", member)
        if not m:
            raise ValueError(f"{name}: member {member!r}")
        count = int(m.group(1)) + 1 if m.group(1) else 1
        kind = m.group(2)
        if m.group(3):
            size, align = int(m.group(3)), 1
        elif kind in simple:
            size, align = simple[kind]
        else:
            size, align = type_size(kind, types, seen + (name,))
        offset = (offset + align - 1) // align * align + size * count
        largest = max(largest, align)
    return (offset + largest - 1) // largest * largest, largest


def check_file(text, bits):
    """The problems of one database's text (empty when it is right)."""
    problems = []
    calls, constants, types = _sections(text)
    for name, line in calls.items():
        desc = line.split("#", 1)[1] if "#" in line else ""
        if FILLER.fullmatch(desc):
            problems.append(f"{name}: filler description {desc!r}")
        params = line.split("#", 1)[0]
        params = params[params.find("(") + 1:params.rfind(")")]
        for p in filter(None, (p.strip() for p in params.split(","))):
            words = p.split()
            pname = words[1] if words[0] == "ByVal" else words[0]
            if "reserved" in pname.lower() and words[0] != "ByVal":
                problems.append(f"{name}: reserved parameter {pname} not ByVal")
            if words[0] != "ByVal" and words[-1] == "Byte" and words[-2] == "As":
                problems.append(f"{name}: byte buffer {pname} As Byte, not As Any")
            if words[-1] == "POINT":
                problems.append(f"{name}: {pname} As POINT, not POINTAPI")
    for name, t in types.items():
        if FILLER.fullmatch(t["description"]):
            problems.append(f"type {name}: filler description")
    if "POINT" in types:
        problems.append("the point structure is named POINT, not POINTAPI")
    if "POINTAPI" not in types:
        problems.append("no POINTAPI")
    if bits == 32:
        for name in KNOWN_LATER32:
            if name in calls or name in constants or name in types:
                problems.append(f"{name} is of a later system")
        for name, size in ERA_SIZES32.items():
            if name not in types:
                problems.append(f"type {name} missing")
                continue
            try:
                got = type_size(name, types)[0]
            except (ValueError, KeyError) as e:
                problems.append(f"type {name}: {e}")
                continue
            if got != size:
                problems.append(f"type {name} is {got} bytes, the era's is {size}")
        for name, decl in EVERYDAY32.items():
            got = calls.get(name, "").split("#")[0]
            if got != decl:
                problems.append(f"{name}: {got!r} is not the era's {decl!r}")
    else:
        for name in ABSENT16:
            if name in constants or name in calls:
                problems.append(f"{name} is not of the 16-bit API")
        for name, value in PRESENT16.items():
            if constants.get(name) != value:
                problems.append(f"{name} = {constants.get(name)}, the 16-bit API's is {value}")
        for name, value in constants.items():
            if re.fullmatch(r"(LB|CB|EM|BM|STM|SBM)_[A-Z_]+", name) and \
                    not re.fullmatch(r"(LB|CB)_(ERR|ERRSPACE|OKAY|CTLCODE)", name):
                v = int(value[2:].rstrip("&"), 16) if value.startswith("&H") else int(value)
                if not 0x400 <= v < 0x500:
                    problems.append(f"{name} = {value} is not numbered from WM_USER")
        for name, decl in EVERYDAY16.items():
            got = calls.get(name, "").split("#")[0]
            if got != decl:
                problems.append(f"{name}: {got!r} is not the 16-bit API's {decl!r}")
    return problems
