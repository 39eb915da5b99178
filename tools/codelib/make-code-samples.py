#!/usr/bin/env python3
"""Writes the shipped user code library (data/TWKCODE.TDF) and the sample declaration module
(data/SAMPLES/SAMPLEAPI.BAS). The declarations of the library's routines are taken from the
32-bit API database (data/TWKAPI32.TDF), so that they read as the Code Manager would paste them.

Run from the top of the tree: tools/codelib/make-code-samples.py
"""
import pathlib

TOP = pathlib.Path(__file__).resolve().parents[2]
CRLF = "\r\n"


def declaration(name):
    """The database line of a call as a declaration: "Private Declare Function ...", no description."""
    for line in (TOP / "data" / "TWKAPI32.TDF").read_text(encoding="latin-1").splitlines():
        if line.startswith(("Function " + name + " ", "Sub " + name + " ")):
            return "Private Declare " + line.split("#", 1)[0].rstrip()
    raise SystemExit("no declaration of " + name)


# (title, description lines, declaration lines, code lines)
ROUTINES = [
    ("Center a form on the screen",
     ["Moves a form to the middle of the screen.", "Call it from the form's Load event: CenterOnScreen Me"],
     [],
     ["Public Sub CenterOnScreen(frm As Form)",
      "    frm.Move (Screen.Width - frm.Width) \\ 2, (Screen.Height - frm.Height) \\ 2",
      "End Sub"]),
    ("Read an INI entry",
     ["Returns the value of an entry of a private profile file, or the default when it is missing."],
     [declaration("GetPrivateProfileString")],
     ["Public Function ReadIniEntry(ByVal sFile As String, ByVal sSection As String, ByVal sKey As String, _",
      "        Optional ByVal sDefault As String = \"\") As String",
      "    Dim sBuffer As String",
      "    Dim nLength As Long",
      "    sBuffer = String$(512, 0)",
      "    nLength = GetPrivateProfileString(sSection, sKey, sDefault, sBuffer, Len(sBuffer), sFile)",
      "    ReadIniEntry = Left$(sBuffer, nLength)",
      "End Function"]),
    ("Write an INI entry",
     ["Stores a value under a key of a private profile file; True when it was written."],
     [declaration("WritePrivateProfileString")],
     ["Public Function WriteIniEntry(ByVal sFile As String, ByVal sSection As String, ByVal sKey As String, _",
      "        ByVal sValue As String) As Boolean",
      "    WriteIniEntry = WritePrivateProfileString(sSection, sKey, sValue, sFile) <> 0",
      "End Function"]),
    ("The Windows directory",
     ["Returns the Windows directory with a trailing backslash."],
     [declaration("GetWindowsDirectory")],
     ["Public Function WindowsDirectory() As String",
      "    Dim sBuffer As String",
      "    Dim nLength As Long",
      "    sBuffer = String$(260, 0)",
      "    nLength = GetWindowsDirectory(sBuffer, Len(sBuffer))",
      "    WindowsDirectory = Left$(sBuffer, nLength)",
      "    If Right$(WindowsDirectory, 1) <> \"\\\" Then WindowsDirectory = WindowsDirectory & \"\\\"",
      "End Function"]),
    ("Pause and let events run",
     ["Waits the given number of seconds while the program keeps answering the user."],
     [],
     ["Public Sub PauseFor(ByVal nSeconds As Single)",
      "    Dim sngEnd As Single",
      "    sngEnd = Timer + nSeconds",
      "    Do While Timer < sngEnd",
      "        DoEvents",
      "    Loop",
      "End Sub"]),
    ("Does a file exist?",
     ["True when the file exists; a folder or a wildcard does not count."],
     [],
     ["Public Function FileIsThere(ByVal sPath As String) As Boolean",
      "    If InStr(sPath, \"*\") > 0 Or InStr(sPath, \"?\") > 0 Then Exit Function",
      "    On Error Resume Next",
      "    FileIsThere = (GetAttr(sPath) And vbDirectory) = 0",
      "    If Err.Number <> 0 Then FileIsThere = False",
      "End Function"]),
    ("Keep a form on top",
     ["Makes a form stay above all other windows, or an ordinary window again."],
     [declaration("SetWindowPos"),
      "Private Const HWND_TOPMOST = -1",
      "Private Const HWND_NOTOPMOST = -2",
      "Private Const SWP_NOMOVE = &H2",
      "Private Const SWP_NOSIZE = &H1"],
     ["Public Sub KeepOnTop(frm As Form, ByVal bOnTop As Boolean)",
      "    Dim hAfter As Long",
      "    hAfter = IIf(bOnTop, HWND_TOPMOST, HWND_NOTOPMOST)",
      "    SetWindowPos frm.hWnd, hAfter, 0, 0, 0, 0, SWP_NOMOVE Or SWP_NOSIZE",
      "End Sub"]),
    ("Add a trailing backslash",
     [""],
     [],
     ["Public Function WithBackslash(ByVal sPath As String) As String",
      "    If Right$(sPath, 1) = \"\\\" Then WithBackslash = sPath Else WithBackslash = sPath & \"\\\"",
      "End Function"]),
    ("A window's class name",
     ["Returns the name of the class a window was created from."],
     [declaration("GetClassName")],
     ["Public Function ClassNameOf(ByVal hWnd As Long) As String",
      "    Dim sBuffer As String",
      "    Dim nLength As Long",
      "    sBuffer = String$(256, 0)",
      "    nLength = GetClassName(hWnd, sBuffer, Len(sBuffer))",
      "    ClassNameOf = Left$(sBuffer, nLength)",
      "End Function"]),
]


def library():
    lines = []
    for number, (title, description, declarations, code) in enumerate(ROUTINES, start=1):
        lines += ["[%d]" % number, title] + description + ["[Code]"]
        if declarations:
            lines += ["'Declares for " + title] + declarations + ["'End of Declares"]
        lines += code + ["[Stop]"]
    return CRLF.join(lines) + CRLF


CALLS = [
    "Public Declare Function SampleOpenArchive Lib \"sample32\" (ByVal sPath As String, ByVal nMode As Long) As Long",
    "Public Declare Function SampleCloseArchive Lib \"sample32\" (ByVal hArchive As Long) As Long",
    "Public Declare Function SampleCountEntries Lib \"sample32\" (ByVal hArchive As Long) As Long",
    "Public Declare Function SampleReadEntry Lib \"sample32\" (ByVal hArchive As Long, ByVal nIndex As Long, lpEntry As SAMPLE_ENTRY) As Long",
    "Public Declare Function SampleAddFile Lib \"sample32\" (ByVal hArchive As Long, ByVal sFile As String, ByVal nLevel As Long) As Long",
    "Public Declare Function SampleRemoveEntry Lib \"sample32\" (ByVal hArchive As Long, ByVal nIndex As Long) As Long",
    "Public Declare Function SampleExtractEntry Lib \"sample32\" (ByVal hArchive As Long, ByVal nIndex As Long, ByVal sFolder As String) As Long",
    "Public Declare Function SampleLastError Lib \"sample32\" () As Long",
    "Public Declare Function SampleErrorText Lib \"sample32\" (ByVal nError As Long, ByVal sBuffer As String, ByVal nSize As Long) As Long",
    "Public Declare Sub SampleSetProgress Lib \"sample32\" (ByVal hArchive As Long, ByVal lpCallback As Long)",
    "Public Declare Sub SampleGetVersion Lib \"sample32\" (lpVersion As SAMPLE_VERSION)",
    "Public Declare Function SampleSetPassword Lib \"sample32\" (ByVal hArchive As Long, ByVal sPassword As String) As Long",
]

CONSTANTS = [
    "SAMPLE_MODE_READ = 0", "SAMPLE_MODE_WRITE = 1", "SAMPLE_MODE_UPDATE = 2", "SAMPLE_LEVEL_NONE = 0",
    "SAMPLE_LEVEL_FAST = 1", "SAMPLE_LEVEL_NORMAL = 5", "SAMPLE_LEVEL_BEST = 9", "SAMPLE_OK = 0",
    "SAMPLE_ERR_OPEN = 1", "SAMPLE_ERR_READ = 2", "SAMPLE_ERR_WRITE = 3", "SAMPLE_ERR_FORMAT = 4",
    "SAMPLE_ERR_PASSWORD = 5", "SAMPLE_ERR_MEMORY = 6", "SAMPLE_ATTR_READONLY = &H1", "SAMPLE_ATTR_HIDDEN = &H2",
    "SAMPLE_ATTR_FOLDER = &H10", "SAMPLE_MAX_PATH = 260", "SAMPLE_PROGRESS_STEP = 100",
    "SAMPLE_VERSION_MAJOR = 2",
]

TYPES = [
    ("SAMPLE_ENTRY", ["sName As String * 260", "nSize As Long", "nPacked As Long", "nAttributes As Long", "dtModified As Double"]),
    ("SAMPLE_VERSION", ["nMajor As Integer", "nMinor As Integer", "nBuild As Long"]),
    ("SAMPLE_PROGRESS", ["nDone As Long", "nTotal As Long", "bCancel As Boolean"]),
]


def module():
    lines = ["Attribute VB_Name = \"SampleApi\"", "Option Explicit", "",
             "' Declarations of the sample archive library, sample32.dll.", ""]
    for name, members in TYPES:
        lines += ["Public Type " + name] + ["    " + member for member in members] + ["End Type", ""]
    lines += CALLS + [""]
    # Every constant but the last is written without a blank before its "=".
    lines += ["Public Const " + constant.replace(" = ", "= ") for constant in CONSTANTS[:-1]]
    lines += ["Public Const " + CONSTANTS[-1]]
    return CRLF.join(lines) + CRLF


if __name__ == "__main__":
    (TOP / "data" / "TWKCODE.TDF").write_bytes(library().encode("latin-1"))
    (TOP / "data" / "SAMPLES" / "SAMPLEAPI.BAS").write_bytes(module().encode("latin-1"))
