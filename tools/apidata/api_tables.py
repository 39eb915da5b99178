"""Hand-written tables of the API database generator: groups, the 16-bit API's functions and
constants, and the few declarations that only the 16-bit API has.

A group table is a list of rows (header, name pattern, group). The header is a regular
expression matched against the whole file name of the header that declares the function or
constant; the name pattern is a regular expression matched from the start of the name. The first
row that matches gives the group; no matching row leaves the item out.
"""

import re

# Typedef names that stand for handles even where the headers make them plain pointers.
HANDLE_TYPES = {"HANDLE", "HGLOBAL", "HLOCAL", "HMODULE", "HINSTANCE", "HGDIOBJ", "HRSRC",
                "HFILE", "HDWP", "HMETAFILE", "HENHMETAFILE", "HCURSOR", "HKL", "HCONV",
                "HDDEDATA", "HSZ", "GLOBALHANDLE", "LOCALHANDLE", "SC_HANDLE", "HDROP",
                "HWAVEOUT", "HWAVEIN", "HMIDIOUT", "HMIDIIN", "HMMIO", "HDRVR", "HMIXER",
                "HTASK", "HPSTR"}

# Functions that the headers declare unconditionally but that came after the era of the
# databases; they are left out of both files.
LATER_CALLS = [
    r".*ActCtx", r".*Dpi", r".*RawInput", r"ShutdownBlockReason", r".*Numa", r".*XState",
    r".*Boundary", r".*PrivateNamespace", r"GetSystemDEPPolicy", r".*Wow64", r"InitializeContext",
    r"CopyContext", r"ReOpenFile", r"SetSearchPathMode", r".*DllDirectory",
    r"RaiseFailFastException", r"GetNamedPipeClientComputerName", r"CreateJobSet",
    r"AddIntegrityLabel", r".*LayeredWindow", r"IsHungAppWindow", r"PrintWindow",
    r".*UserPhysicalPages", r"GetLogicalProcessorInformation", r"GetSystemRegistryQuota",
    r"DisableProcessWindowsGhosting", r"IsWow64Message", r"GetProcessIoCounters",
    r"DnsHostnameToComputerName", r".*VolumeMountPoint", r"GetVolumePathNamesForVolumeName",
    r"GetVolumeNameForVolumeMountPoint", r"FindFirstVolume", r"FindNextVolume",
    r"FindVolumeClose", r"CreateHardLink", r"SetFileShortName", r"GetSystemTimes",
    r"GetClipboardSequenceNumber", r"GetGuiResources", r"SetMessageWaitingIndicator",
    r"UserHandleGrantAccess", r"IsGUIThread", r"GetDevicePowerState", r"RequestDeviceWakeup",
    r"CancelDeviceWakeupRequest", r"RequestWakeupLatency", r"IsSystemResumeAutomatic",
    r".*Stream", r"DebugBreakProcess", r"DebugSetProcessKillOnExit",
    r"CheckNameLegalDOS8Dot3", r"GetFirmwareEnvironmentVariable",
    r"SetFirmwareEnvironmentVariable", r".*FontMemResource", r"GetFontUnicodeRanges",
    r"GetGlyphIndices", r".*[a-z]I$", r"GetDCBrushColor", r"GetDCPenColor", r"SetDCBrushColor",
    r"SetDCPenColor", r"GdiGradientFill", r"GdiTransparentBlt", r"GdiAlphaBlend",
    r"GetMouseMovePointsEx", r"GetAltTabInfo", r"GetListBoxInfo", r"GetMenuBarInfo",
    r"GetComboBoxInfo", r"GetTitleBarInfo", r"GetScrollBarInfo", r"GetCursorInfo",
    r"GetWindowInfo", r"GetGUIThreadInfo", r"RealGetWindowClass", r"LockWorkStation",
    r"GetLastInputInfo", r"AllowSetForegroundWindow", r"LockSetForegroundWindow",
    r"SwitchToThisWindow", r"GetProcessDefaultLayout", r"SetProcessDefaultLayout",
    r"GetLayout", r"SetLayout", r"SetDebugErrorLevel", r"SetLastErrorEx", r"SendInput",
    r"BlockInput", r"GetAncestor", r"GetShellWindow", r"FlashWindowEx", r"AnimateWindow",
    r"DeregisterShellHookWindow", r"RegisterShellHookWindow", r"GetDialogBaseUnits\w+",
    r"EnumDisplayDevices", r".*Monitor(s|Info)?", r".*MonitorFrom", r"SetThreadErrorMode",
    r"GetThreadErrorMode", r"GetThreadIOPendingFlag", r"WaitOnAddress", r".*ProcessorNode",
    r"GetProcessWorkingSetSizeEx", r"SetProcessWorkingSetSizeEx", r"ReplaceFile",
    r"MoveFileWithProgress", r"CopyFileEx", r".*TzSpecific", r"ConvertThreadToFiberEx",
    r"CreateFiberEx", r".*Ex2$", r"GetSystemWow64Directory", r".*JobObject",
    r"AssignProcessToJobObject", r"BindIoCompletionCallback", r"QueueUserWorkItem",
    r".*TimerQueue", r"RegisterWaitForSingleObject", r"UnregisterWait", r".*Precise",
    r"GlobalAddAtomEx",
]

# Functions of the era that take a Unicode string although they have no ANSI twin; any other
# such function came later.
WIDE_ONLY_OF_THE_ERA = {"MultiByteToWideChar", "WideCharToMultiByte", "ToUnicode", "ToUnicodeEx",
                        "CommandLineToArgvW"}

# Structures of the headers that are handles' stand-ins or came after the era of the databases.
LATER_TYPES = [
    r".*__", r"RAW.*", r"RID_.*", r"DPI_.*", r"PROCESS_(LEAP|MACHINE|MEMORY|POWER|PROTECTION).*",
    r"SHCREATEPROCESSINFOW", r"UPDATELAYEREDWINDOWINFO", r"WTSSESSION_NOTIFICATION",
    r"REASON_CONTEXT", r"FILEMUIINFO", r"NLSVERSIONINFO.*", r"CONSOLE_(FONT_INFOEX|HISTORY_INFO"
    r"|READCONSOLE_CONTROL|SCREEN_BUFFER_INFOEX|SELECTION_INFO)", r"DYNAMIC_TIME_ZONE_INFORMATION",
    r"FILE_SEGMENT_ELEMENT", r"APP_LOCAL_DEVICE_ID", r"ACTCTX.*", r"ACTIVATION_CONTEXT.*",
    r"HEAP_SUMMARY", r"RTL_BARRIER", r"OVERLAPPED_ENTRY", r"WIN32_FIND_STREAM_DATA",
    r"ALTTABINFO", r"COMBOBOXINFO", r"CURSORINFO", r"GUITHREADINFO", r"LASTINPUTINFO",
    r"MENUBARINFO", r"SCROLLBARINFO", r"TITLEBARINFO", r"WINDOWINFO", r"BIDI_.*",
    r"BINARY_CONTAINER", r"NOTIFYICONIDENTIFIER", r"MOUSEHOOKSTRUCTEX", r"MONITORINFO.*",
    r"CPINFOEX", r"OSVERSIONINFOEX", r"PSFEATURE_.*", r"PSINJECTDATA", r"PRINTER_INFO_[89]",
    r"BLENDFUNCTION", r"FLASHWINFO", r"TRIVERTEX", r"GRADIENT_(TRIANGLE|RECT)",
]

# Calls: header, name pattern, group.
CALL_GROUPS = [
    # Functions that stand in a header of their own kind.
    (r"commdlg\.h", r"", "Common Dialogs"),
    (r"mmsystem\.h", r"", "Multimedia"),
    (r"shellapi\.h", r"", "Shell"),
    (r"winver\.h", r"", "Version Information"),
    (r"lzexpand\.h", r"", "Compression"),
    (r"winnetwk\.h", r"", "Network"),
    (r"winspool\.h", r"", "Printing"),
    (r"winreg\.h", r"", "Registry"),
    (r"winsvc\.h", r"", "Services"),
    (r"wincon\.h", r"", "Console"),
    (r"winnls\.h|stringapiset\.h", r"", "National Language Support"),
    # Across the headers.
    (r".*", r".*Atom", "Atoms"),
    (r".*", r".*Profile", "Initialization Files"),
    (r".*", r"Sleep", "Processes and Threads"),
    (r".*", r"GetTickCount", "Time"),
    # The window manager.
    (r"winuser\.h", r"MessageBox|MessageBeep", "Dialog Boxes"),
    (r"winuser\.h", r".*Clipboard", "Clipboard"),
    (r"winuser\.h", r".*Menu", "Menus"),
    (r"winuser\.h", r".*(Dialog|Dlg)|CheckRadioButton", "Dialog Boxes"),
    (r"winuser\.h", r".*Hook", "Hooks"),
    (r"winuser\.h", r"(SetTimer|KillTimer)$", "Timers"),
    (r"winuser\.h", r"WinHelp", "Help"),
    (r"winuser\.h", r"(SetRect|SetRectEmpty|CopyRect|InflateRect|IntersectRect|UnionRect"
                    r"|SubtractRect|OffsetRect|IsRectEmpty|EqualRect|PtInRect)$", "Rectangles"),
    (r"winuser\.h", r"(Char|IsChar|OemToChar|wvsprintf|LoadString)", "Strings and Characters"),
    (r"winuser\.h", r".*(Keyboard|Key|Caret|Capture|Mouse|Focus|ClipCursor|ToAscii|ToUnicode"
                    r"|OemKeyScan|keybd_event|mouse_event|DragDetect|DoubleClickTime)",
     "Keyboard and Mouse"),
    (r"winuser\.h", r"(Get|Set|Show)Cursor", "Keyboard and Mouse"),
    (r"winuser\.h", r"(Load|Lookup|PrivateExtract|CreateIcon|DestroyIcon|CopyIcon|CopyImage"
                    r"|GetIconInfo|CreateCursor|DestroyCursor|SetSystemCursor|.*Accelerator)",
     "Resources"),
    (r"winuser\.h", r".*Message|MsgWait|GetQueueStatus|GetInputState|CallMsgFilter|InSend",
     "Messages"),
    (r"winuser\.h", r"(Get|Set|Show|Enable)Scroll", "Scroll Bars"),
    (r"winuser\.h", r"(BeginPaint|EndPaint|GetDC|GetDCEx|GetWindowDC|ReleaseDC|WindowFromDC"
                    r"|Invalidate|Validate|UpdateWindow|RedrawWindow|GetUpdate|ExcludeUpdateRgn"
                    r"|LockWindowUpdate|Draw|FillRect|FrameRect|InvertRect|GrayString"
                    r"|TabbedTextOut|GetTabbedTextExtent|PaintDesktop|ScrollDC|ScrollWindow)",
     "Painting"),
    (r"winuser\.h", r"(GetSystemMetrics|SystemParametersInfo|GetSysColor|SetSysColors"
                    r"|ChangeDisplaySettings|EnumDisplaySettings|GetKBCodePage|ExitWindows"
                    r"|CancelShutdown)", "System Information"),
    (r"winuser\.h", r"(Register|Unregister|Get|Set)Class|GetClassName", "Window Classes"),
    (r"winuser\.h", r"GetDesktopWindow", "Windows"),
    (r"winuser\.h", r".*(Desktop|WindowStation|UserObject)", "Desktops"),
    (r"winuser\.h", r"", "Windows"),
    # Graphics.
    (r"wingdi\.h", r".*PixelFormat|SwapBuffers", "Graphics"),
    (r"wingdi\.h", r"(StartDoc|EndDoc|StartPage|EndPage|AbortDoc|SetAbortProc|Escape|ExtEscape"
                   r"|DrawEscape|ResetDC|DeviceCapabilities)$", "Printing"),
    (r"wingdi\.h", r".*(Font|Text|Char|Glyph|Kerning|Mapper|TranslateCharsetInfo)",
     "Fonts and Text"),
    (r"wingdi\.h", r".*(Rgn|Region|Clip)", "Regions and Clipping"),
    (r"wingdi\.h", r".*MetaFile|GdiComment", "Metafiles"),
    (r"wingdi\.h", r".*(Palette|Color|ICM|Gamma)", "Colors and Palettes"),
    (r"wingdi\.h", r".*(Bitmap|Blt|DIB|Pixel|FloodFill)", "Bitmaps"),
    (r"wingdi\.h", r"(DPtoLP|LPtoDP|.*Viewport|.*WindowOrg|.*WindowExt|.*MapMode"
                   r"|.*WorldTransform|CombineTransform|.*GraphicsMode)", "Coordinates"),
    (r"wingdi\.h", r"(CreateDC|CreateIC|CreateCompatibleDC|DeleteDC|SaveDC|RestoreDC|CancelDC"
                   r"|GetDeviceCaps|SelectObject|DeleteObject|GetObject|GetCurrentObject"
                   r"|EnumObjects|GetStockObject|UnrealizeObject|Gdi|GetDCOrgEx)",
     "Device Contexts"),
    (r"wingdi\.h", r"", "Graphics"),
    # The system services.
    (r".*", r".*Resource", "Resources"),
    (r".*", r".*EventLog|ReportEvent|.*EventSource", "Event Log"),
    (r".*", r"GetUserName|GetComputerName|SetComputerName|GetVersion|GetSystemInfo"
            r"|GetSystemDirectory|GetWindowsDirectory|.*SystemPower|GetLogicalDrives"
            r"|IsProcessorFeaturePresent|SetSystemTimeAdjustment|GetSystemTimeAdjustment",
     "System Information"),
    (r".*", r".*(Time|Date)", "Time"),
    (r".*", r"lstr", "Strings and Characters"),
    (r".*", r".*Comm(?!and)", "Communications"),
    (r".*", r".*(Pipe|Mailslot)", "Pipes and Mailslots"),
    (r".*", r".*(Mutex|Semaphore|Event|WaitFor|CriticalSection|Interlocked|WaitableTimer"
            r"|SignalObjectAndWait)", "Synchronization"),
    (r"errhandlingapi\.h|debugapi\.h", r"", "Errors and Debugging"),
    (r".*", r"FatalAppExit|FatalExit|FormatMessage|SetErrorMode|GetLastError|SetLastError"
            r"|Beep|OutputDebugString|DebugBreak", "Errors and Debugging"),
    (r"heapapi\.h|memoryapi\.h", r"", "Memory"),
    (r".*", r"Global|Local|IsBad|.*Memory|.*FileMapping|.*ViewOfFile|Virtual|MulDiv",
     "Memory"),
    (r".*", r".*(File|Directory|Drive|Volume|Path|DosDevice|Tape|Backup)"
            r"|lopen|lclose|lcreat|lread|lwrite|llseek|hread|hwrite|GetBinaryType"
            r"|SetHandleCount|DeviceIoControl|.*Overlapped|CancelIo|.*IoCompletion",
     "Files"),
    (r"fileapi\.h|ioapiset\.h", r"", "Files"),
    (r"libloaderapi\.h", r"", "Dynamic-Link Libraries"),
    (r"handleapi\.h", r"", "Handles"),
    (r"processthreadsapi\.h|processenv\.h|jobapi\.h", r"", "Processes and Threads"),
    (r".*", r".*(Process|Thread|Fiber|WinExec|LoadModule|Priority|Affinity|CommandLine"
            r"|StartupInfo|Environment|Tls)", "Processes and Threads"),
    (r"synchapi\.h", r"", "Synchronization"),
    (r"sysinfoapi\.h", r"", "System Information"),
    (r"securitybaseapi\.h", r"", "Security"),
    (r"winbase\.h", r".*(Security|Acl|Ace|Sid|Token|Privilege|Access|Account|Impersonat"
                    r"|Audit|LogonUser|Revert)", "Security"),
    (r"winbase\.h|winnt\.h|utilapiset\.h|namespaceapi\.h|timezoneapi\.h|datetimeapi\.h"
     r"|profileapi\.h|interlockedapi\.h|realtimeapiset\.h|threadpoollegacyapiset\.h",
     r"", "System Services"),
]

# Constants: header, name pattern, group. Headers with many unrelated names (winnt.h,
# winerror.h) give only the prefixes listed for them.
CONSTANT_GROUPS = [
    (r"winerror\.h", r"ERROR_|NO_ERROR$", "Errors"),
    (r"winnt\.h", r"GENERIC_|FILE_ATTRIBUTE_|FILE_SHARE_|FILE_NOTIFY_|FILE_CASE|FILE_UNICODE"
                  r"|FILE_PERSISTENT|FILE_VOLUME|FILE_BEGIN|FILE_CURRENT|FILE_END", "Files"),
    (r"winnt\.h", r"PAGE_|MEM_|SEC_|HEAP_", "Memory"),
    (r"winnt\.h", r"KEY_|REG_", "Registry"),
    (r"winnt\.h", r"LANG_|SUBLANG_|SORT_|LANGUAGE_NEUTRAL", "National Language Support"),
    (r"winnt\.h", r"PROCESS_|THREAD_|SYNCHRONIZE$|STANDARD_RIGHTS_|DELETE$|READ_CONTROL$"
                  r"|WRITE_DAC$|WRITE_OWNER$|SPECIFIC_RIGHTS_ALL$|MAXIMUM_ALLOWED$"
                  r"|ACCESS_SYSTEM_SECURITY$|EVENT_|MUTANT_|SEMAPHORE_|TIMER_"
                  r"|DLL_PROCESS_|DLL_THREAD_|STATUS_", "Processes and Threads"),
    (r"winnt\.h", r"TOKEN_|SE_|SECURITY_|ACL_|SID_|DACL_|SACL_|OWNER_|GROUP_SECURITY",
     "Security"),
    (r"winnt\.h", r"EVENTLOG_", "Event Log"),
    (r"winnt\.h", r"VER_PLATFORM_|VER_NT_|PROCESSOR_", "System Information"),
    (r"winnt\.h", r"SERVICE_", "Services"),
    (r"winnt\.h|winerror\.h", r"", None),
    (r"commdlg\.h|cderr\.h", r"", "Common Dialogs"),
    (r"mmsystem\.h", r"", "Multimedia"),
    (r"shellapi\.h", r"", "Shell"),
    (r"winver\.h", r"", "Version Information"),
    (r"lzexpand\.h", r"", "Compression"),
    (r"winnetwk\.h", r"", "Network"),
    (r"winspool\.h", r"", "Printing"),
    (r"winreg\.h", r"", "Registry"),
    (r"winsvc\.h", r"", "Services"),
    (r"wincon\.h", r"", "Console"),
    (r"winnls\.h", r"", "National Language Support"),
    (r"winuser\.h", r"WM_|WA_|SIZE_|MA_|HT|SMTO_|PM_|QS_|MSGF_|ICON_|NF_|NFR_|BSF_|BSM_|ENDSESSION_",
     "Messages"),
    (r"winuser\.h", r"WS_|WVR_", "Window Styles"),
    (r"winuser\.h", r"MB_|ID[A-Z]+$|DS_|DLGC_|DM_|DDL_", "Dialog Boxes"),
    (r"winuser\.h", r"MF_|MFT_|MFS_|MIIM_|MIM_|MNC_|MND_|MNS_|MNGO_|MNGOF_|TPM_|SC_|HBMMENU_",
     "Menus"),
    (r"winuser\.h", r"VK_|KF_|MK_|KEYEVENTF_|MOUSEEVENTF_|KL_|KLF_|HKL_|MOD_|TME_|INPUT_",
     "Keyboard and Mouse"),
    (r"winuser\.h", r"SM_|SPI_|SPIF_|COLOR_|CDS_|DISP_|EWX_|ARW_", "System Information"),
    (r"winuser\.h", r"BM_|BS_|BN_|BST_", "Buttons"),
    (r"winuser\.h", r"LB_|LBS_|LBN_|CB_|CBS_|CBN_|LB_", "List and Combo Boxes"),
    (r"winuser\.h", r"EM_|ES_|EN_|EC_", "Edit Controls"),
    (r"winuser\.h", r"SB_|SBS_|SIF_|ESB_|SBM_|SW_SCROLL", "Scroll Bars"),
    (r"winuser\.h", r"SS_|STM_|STN_", "Static Controls"),
    (r"winuser\.h", r"IDC_|IDI_|IMAGE_|LR_|OBM_|OCR_|OIC_|RT_|DI_", "Resources"),
    (r"winuser\.h", r"DT_|DFC_|DFCS_|BDR_|EDGE_|BF_|DC_|DST_|DSS_|RDW_|DCX_|PRF_|ODT_|ODA_|ODS_",
     "Painting"),
    (r"winuser\.h", r"CF_", "Clipboard"),
    (r"winuser\.h", r"WH_|HC_|HCBT_|WINEVENT_|EVENT_", "Hooks"),
    (r"winuser\.h", r"HELP_|HELPINFO_", "Help"),
    (r"winuser\.h", r"CS_|GCL_|GCW_", "Window Classes"),
    (r"winuser\.h", r"", "Windows"),
    (r"wingdi\.h", r"FW_|.*_CHARSET$|OUT_|CLIP_|.*_QUALITY$|FF_|.*_PITCH$|TA_|VTA_|ETO_|TMPF_"
                   r"|TRUETYPE_|RASTER_FONTTYPE|DEVICE_FONTTYPE|GGO_|GCP_|LF_|NTM_|TT_|PAN_"
                   r"|ELF_|MONO_FONT|.*_FONT$", "Fonts and Text"),
    (r"wingdi\.h", r"DIB_|BI_|CBM_|BLACKONWHITE|WHITEONBLACK|COLORONCOLOR|HALFTONE|STRETCH_"
                   r"|MAXSTRETCHBLTMODE|.*(COPY|PAINT|ERASE|INVERT)$|BLACKNESS|WHITENESS"
                   r"|DSTINVERT|PATCOPY|CAPTUREBLT|NOMIRRORBITMAP|FLOODFILL", "Bitmaps"),
    (r"wingdi\.h", r"RGN_|NULLREGION|SIMPLEREGION|COMPLEXREGION|ERROR$|RDH_|ALTERNATE|WINDING"
                   r"|POLYFILL_", "Regions and Clipping"),
    (r"wingdi\.h", r"MM_|GM_|MWT_", "Coordinates"),
    (r"wingdi\.h", r"PC_|SYSPAL_|DEFAULT_PALETTE|ICM_|CA_|ILLUMINANT_|CM_", "Colors and Palettes"),
    (r"wingdi\.h", r"DM_|DMORIENT_|DMPAPER_|DMBIN_|DMRES_|DMCOLOR_|DMDUP_|DMTT_|DMCOLLATE_"
                   r"|DMICM|DMMEDIA|DMDITHER|DC_|DCTT_|DCBA_|SP_|PR_|DI_APPBANDING|QUERYESCSUPPORT"
                   r"|.*ESCAPE|STARTDOC|ENDDOC|ABORTDOC|NEWFRAME|SETABORTPROC|PASSTHROUGH",
     "Printing"),
    (r"wingdi\.h", r"HORZ|VERT|LOGPIXELS|BITSPIXEL|PLANES|NUM|ASPECT|PHYSICAL|SCALING|RASTERCAPS"
                   r"|CURVECAPS|LINECAPS|POLYGONALCAPS|TEXTCAPS|CLIPCAPS|SIZEPALETTE|COLORRES"
                   r"|DRIVERVERSION|TECHNOLOGY|DT_|RC_|CC_|LC_|PC_|TC_|CP_|OBJ_|.*_(BRUSH|PEN)$"
                   r"|SYSTEM_FONT|DEVICE_DEFAULT_FONT|DEFAULT_GUI_FONT|STOCK_LAST|GDI_ERROR"
                   r"|HGDI_ERROR|DCB_", "Device Contexts"),
    (r"wingdi\.h", r"", "Graphics"),
    (r"winbase\.h|minwinbase\.h|fileapi\.h|ioapiset\.h", r"GMEM_|LMEM_|GHND|GPTR|LHND|LPTR"
     r"|NONZERO|FILE_MAP_|INVALID_FILE_SIZE", "Memory"),
    (r"winbase\.h|minwinbase\.h|fileapi\.h|handleapi\.h", r"FILE_|CREATE_NEW|CREATE_ALWAYS"
     r"|OPEN_|TRUNCATE_|OF_|DRIVE_|INVALID_|MOVEFILE_|FIND_|OFS_|HFILE_ERROR|COPY_FILE_"
     r"|GET_FILEEX_|LOCKFILE_|REPLACEFILE_", "Files"),
    (r"winbase\.h|minwinbase\.h|processthreadsapi\.h|synchapi\.h", r".*_PRIORITY_CLASS$"
     r"|THREAD_PRIORITY_|CREATE_|DETACHED_PROCESS|DEBUG_|STARTF_|INFINITE|WAIT_|STILL_ACTIVE"
     r"|EXCEPTION_|STATUS_|PROFILE_|CONDITION_", "Processes and Threads"),
    (r"winbase\.h", r"SEM_|FORMAT_MESSAGE_", "Errors and Debugging"),
    (r"winbase\.h", r"CBR_|DTR_|RTS_|NOPARITY|ODDPARITY|EVENPARITY|MARKPARITY|SPACEPARITY"
                    r"|ONESTOPBIT|ONE5STOPBITS|TWOSTOPBITS|CE_|IE_|EV_|PURGE_|SETXON|SETXOFF"
                    r"|SETRTS|CLRRTS|SETDTR|CLRDTR|RESETDEV|SETBREAK|CLRBREAK|MS_|BAUD_|DATABITS_"
                    r"|STOPBITS_|PARITY_|PCF_|SP_|PST_|COMMPROP_|IGNORE$|CBR_", "Communications"),
    (r"winbase\.h", r"PIPE_|NMPWAIT_|MAILSLOT_", "Pipes and Mailslots"),
    (r"winbase\.h", r"VER_PLATFORM_|MAX_COMPUTERNAME_LENGTH|AC_LINE_|BATTERY_", "System Information"),
    (r"winbase\.h", r"TIME_ZONE_ID_", "Time"),
    (r"winbase\.h", r"EVENTLOG_", "Event Log"),
    (r"minwindef\.h", r"MAX_PATH$", "Files"),
    (r"minwindef\.h", r"TRUE$|FALSE$", "System Services"),
]

# Types: structures of these headers are written even where no kept call uses them.
TYPE_HEADERS = {"winuser.h", "wingdi.h", "commdlg.h", "mmsystem.h", "shellapi.h", "winspool.h",
                "winver.h", "winnetwk.h", "winreg.h", "winbase.h", "minwinbase.h", "wincon.h",
                "winnls.h", "lzexpand.h", "windef.h", "fileapi.h", "processthreadsapi.h",
                "sysinfoapi.h", "timezoneapi.h"}
EXTRA_TYPES = {"SECURITY_ATTRIBUTES", "LARGE_INTEGER", "OSVERSIONINFOA", "SYSTEM_INFO",
               "MEMORY_BASIC_INFORMATION", "FILETIME", "SYSTEMTIME"}

# The 16-bit API ------------------------------------------------------------------------------------

# The functions of the 16-bit API that the 32-bit headers declare with the same parameters, by
# the module that exports them in the 16-bit system.
CALLS16 = {
    "User": """
        AdjustWindowRect AdjustWindowRectEx AnyPopup AppendMenu ArrangeIconicWindows
        BeginDeferWindowPos BeginPaint BringWindowToTop CallMsgFilter CallWindowProc
        ChangeClipboardChain CheckDlgButton CheckMenuItem CheckRadioButton ClientToScreen
        ClipCursor CloseClipboard CloseWindow CopyRect CountClipboardFormats CreateCaret
        CreateCursor CreateIcon CreateMenu CreatePopupMenu CreateWindowEx DefDlgProc
        DefFrameProc DefMDIChildProc DefWindowProc DeferWindowPos DeleteMenu DestroyCaret
        DestroyCursor DestroyIcon DestroyMenu DestroyWindow DispatchMessage DlgDirList
        DlgDirListComboBox DrawFocusRect DrawIcon DrawMenuBar DrawText EmptyClipboard
        EnableMenuItem EnableScrollBar EnableWindow EndDeferWindowPos EndDialog EndPaint
        EnumChildWindows EnumClipboardFormats EnumWindows EqualRect ExcludeUpdateRgn FillRect
        FindWindow FlashWindow FrameRect GetActiveWindow GetAsyncKeyState GetCapture
        GetCaretBlinkTime GetCaretPos GetClassInfo GetClassLong GetClassName GetClassWord
        GetClientRect GetClipboardData GetClipboardFormatName GetClipboardOwner
        GetClipboardViewer GetCursor GetCursorPos GetDC GetDCEx GetDesktopWindow
        GetDialogBaseUnits GetDlgCtrlID GetDlgItem GetDlgItemInt GetDlgItemText
        GetDoubleClickTime GetFocus GetKBCodePage GetKeyboardState GetKeyboardType
        GetKeyNameText GetKeyState GetLastActivePopup GetMenu GetMenuCheckMarkDimensions
        GetMenuItemCount GetMenuItemID GetMenuState GetMenuString GetMessage GetMessagePos
        GetMessageTime GetNextDlgGroupItem GetNextDlgTabItem GetOpenClipboardWindow GetParent
        GetPriorityClipboardFormat GetProp GetQueueStatus GetScrollPos GetScrollRange GetSubMenu
        GetSysColor GetSystemMenu GetSystemMetrics GetTabbedTextExtent GetTickCount GetTopWindow
        GetUpdateRect GetUpdateRgn GetWindow GetWindowDC GetWindowLong GetWindowPlacement
        GetWindowRect GetWindowText GetWindowTextLength GetWindowWord GrayString HideCaret
        HiliteMenuItem InflateRect InSendMessage InsertMenu IntersectRect InvalidateRect
        InvalidateRgn InvertRect IsCharAlpha IsCharAlphaNumeric IsCharLower IsCharUpper IsChild
        IsClipboardFormatAvailable IsDialogMessage IsDlgButtonChecked IsIconic IsMenu
        IsRectEmpty IsWindow IsWindowEnabled IsWindowVisible IsZoomed KillTimer LoadAccelerators
        LoadBitmap LoadCursor LoadIcon LoadMenu LoadMenuIndirect LoadString LockWindowUpdate
        MapDialogRect MapVirtualKey MapWindowPoints MessageBeep MessageBox ModifyMenu MoveWindow
        OemKeyScan OemToChar OffsetRect OpenClipboard OpenIcon PeekMessage PostMessage
        PostQuitMessage RedrawWindow RegisterClass RegisterClipboardFormat RegisterWindowMessage
        ReleaseCapture ReleaseDC RemoveMenu RemoveProp ReplyMessage ScreenToClient ScrollDC
        ScrollWindow ScrollWindowEx SendDlgItemMessage SendMessage SetActiveWindow SetCapture
        SetCaretBlinkTime SetCaretPos SetClassLong SetClassWord SetClipboardData
        SetClipboardViewer SetCursor SetCursorPos SetDlgItemInt SetDlgItemText
        SetDoubleClickTime SetFocus SetKeyboardState SetMenu SetMenuItemBitmaps SetParent
        SetProp SetRect SetRectEmpty SetScrollPos SetScrollRange SetSysColors SetTimer
        SetWindowLong SetWindowPlacement SetWindowPos SetWindowText SetWindowWord ShowCaret
        ShowCursor ShowOwnedPopups ShowScrollBar ShowWindow SubtractRect SwapMouseButton
        SystemParametersInfo TabbedTextOut ToAscii TrackPopupMenu TranslateAccelerator
        TranslateMDISysAccel TranslateMessage UnionRect UnregisterClass UpdateWindow
        ValidateRect ValidateRgn VkKeyScan WaitMessage WinHelp lstrcmp lstrcmpi
    """,
    "Kernel": """
        AddAtom DeleteAtom FatalAppExit FatalExit FindAtom FindResource FreeLibrary FreeResource
        GetAtomName GetModuleHandle GetPrivateProfileInt GetProcAddress GetProfileInt
        GetSystemDirectory GetVersion GetWindowsDirectory GlobalAddAtom GlobalAlloc
        GlobalCompact GlobalDeleteAtom GlobalFindAtom GlobalFix GlobalFlags GlobalFree
        GlobalGetAtomName GlobalHandle GlobalLock GlobalReAlloc GlobalSize GlobalUnfix
        GlobalUnlock GlobalUnWire GlobalWire InitAtomTable IsBadCodePtr IsBadHugeReadPtr
        IsBadHugeWritePtr IsBadReadPtr IsBadStringPtr IsBadWritePtr LoadLibrary LoadModule
        LoadResource LocalFlags LocalFree LocalHandle LocalLock LocalUnlock LockResource
        OpenFile OutputDebugString SetErrorMode SetHandleCount SizeofResource WinExec
        WritePrivateProfileString WriteProfileString lstrcat lstrcpy lstrcpyn lstrlen
    """,
    "GDI": """
        AbortDoc AddFontResource AnimatePalette Arc BitBlt Chord CloseMetaFile CombineRgn
        CopyMetaFile CreateBitmap CreateBitmapIndirect CreateBrushIndirect
        CreateCompatibleBitmap CreateCompatibleDC CreateDC CreateDIBPatternBrush CreateDIBitmap
        CreateDiscardableBitmap CreateEllipticRgn CreateEllipticRgnIndirect CreateFontIndirect
        CreateHatchBrush CreateIC CreateMetaFile CreatePalette CreatePatternBrush CreatePen
        CreatePenIndirect CreatePolyPolygonRgn CreatePolygonRgn CreateRectRgn
        CreateRectRgnIndirect CreateRoundRectRgn CreateSolidBrush DPtoLP DeleteDC DeleteMetaFile
        DeleteObject Ellipse EndDoc EndPage EnumFontFamilies EnumFonts EnumMetaFile EnumObjects
        EqualRgn Escape ExcludeClipRect ExtFloodFill ExtTextOut FillRgn FloodFill FrameRgn
        GetBitmapBits GetBkColor GetBkMode GetBoundsRect GetCharABCWidths GetCharWidth
        GetClipBox GetDIBits GetDeviceCaps GetMapMode GetMetaFile GetNearestColor
        GetNearestPaletteIndex GetObject GetPaletteEntries GetPixel GetPolyFillMode GetROP2
        GetRgnBox GetStockObject GetStretchBltMode GetSystemPaletteEntries GetSystemPaletteUse
        GetTextAlign GetTextCharacterExtra GetTextColor GetTextExtentPoint GetTextFace
        GetTextMetrics IntersectClipRect InvertRgn LPtoDP LineDDA LineTo MulDiv OffsetClipRgn
        OffsetRgn PaintRgn PatBlt Pie PlayMetaFile PlayMetaFileRecord PolyPolygon Polygon
        Polyline PtInRegion PtVisible RealizePalette RectInRegion RectVisible Rectangle
        RemoveFontResource ResetDC ResizePalette RestoreDC RoundRect SaveDC SelectClipRgn
        SelectObject SelectPalette SetAbortProc SetBitmapBits SetBkColor SetBkMode SetDIBits
        SetDIBitsToDevice SetMapMode SetMapperFlags SetPaletteEntries SetPixel SetPolyFillMode
        SetROP2 SetRectRgn SetStretchBltMode SetSystemPaletteUse SetTextAlign
        SetTextCharacterExtra SetTextColor SetTextJustification StartDoc StartPage StretchBlt
        StretchDIBits TextOut UnrealizeObject UpdateColors
    """,
    "Shell": """
        DragAcceptFiles DragFinish DragQueryFile ExtractIcon FindExecutable RegCloseKey
        RegCreateKey RegDeleteKey RegEnumKey RegOpenKey RegQueryValue RegSetValue ShellExecute
    """,
    "CommDlg": """
        ChooseColor ChooseFont CommDlgExtendedError FindText GetFileTitle GetOpenFileName
        GetSaveFileName PrintDlg ReplaceText
    """,
    "MMSystem": """
        auxGetNumDevs joyGetNumDevs joyGetPos joyReleaseCapture joySetCapture mciGetErrorString
        mciSendCommand mciSendString midiOutGetNumDevs midiOutShortMsg sndPlaySound
        timeBeginPeriod timeEndPeriod timeGetTime timeKillEvent timeSetEvent waveOutGetNumDevs
        waveOutGetVolume waveOutSetVolume
    """,
    "Ver": """
        GetFileVersionInfo GetFileVersionInfoSize VerFindFile VerInstallFile VerLanguageName
        VerQueryValue
    """,
    "LZExpand": """
        CopyLZFile GetExpandedName LZClose LZCopy LZDone LZInit LZOpenFile LZRead LZSeek LZStart
    """,
}

# Functions that only the 16-bit API has, or whose 16-bit form differs from the 32-bit one, with
# the header that gives their group.
HAND_CALLS16 = [
    ('Function MoveTo Lib "GDI" (ByVal hDC As Integer, ByVal X As Integer, ByVal Y As Integer) As Long', "wingdi.h"),
    ('Function SetWindowOrg Lib "GDI" (ByVal hDC As Integer, ByVal X As Integer, ByVal Y As Integer) As Long', "wingdi.h"),
    ('Function SetWindowExt Lib "GDI" (ByVal hDC As Integer, ByVal X As Integer, ByVal Y As Integer) As Long', "wingdi.h"),
    ('Function SetViewportOrg Lib "GDI" (ByVal hDC As Integer, ByVal X As Integer, ByVal Y As Integer) As Long', "wingdi.h"),
    ('Function SetViewportExt Lib "GDI" (ByVal hDC As Integer, ByVal X As Integer, ByVal Y As Integer) As Long', "wingdi.h"),
    ('Function GetWindowOrg Lib "GDI" (ByVal hDC As Integer) As Long', "wingdi.h"),
    ('Function GetWindowExt Lib "GDI" (ByVal hDC As Integer) As Long', "wingdi.h"),
    ('Function GetViewportOrg Lib "GDI" (ByVal hDC As Integer) As Long', "wingdi.h"),
    ('Function GetViewportExt Lib "GDI" (ByVal hDC As Integer) As Long', "wingdi.h"),
    ('Function OffsetWindowOrg Lib "GDI" (ByVal hDC As Integer, ByVal X As Integer, ByVal Y As Integer) As Long', "wingdi.h"),
    ('Function OffsetViewportOrg Lib "GDI" (ByVal hDC As Integer, ByVal X As Integer, ByVal Y As Integer) As Long', "wingdi.h"),
    ('Function ScaleViewportExt Lib "GDI" (ByVal hDC As Integer, ByVal Xnum As Integer, ByVal Xdenom As Integer, ByVal Ynum As Integer, ByVal Ydenom As Integer) As Long', "wingdi.h"),
    ('Function ScaleWindowExt Lib "GDI" (ByVal hDC As Integer, ByVal Xnum As Integer, ByVal Xdenom As Integer, ByVal Ynum As Integer, ByVal Ydenom As Integer) As Long', "wingdi.h"),
    ('Function GetCurrentPosition Lib "GDI" (ByVal hDC As Integer) As Long', "wingdi.h"),
    ('Function GetDCOrg Lib "GDI" (ByVal hDC As Integer) As Long', "wingdi.h"),
    ('Function GetTextExtent Lib "GDI" (ByVal hDC As Integer, ByVal lpString As String, ByVal nCount As Integer) As Long', "wingdi.h"),
    ('Function GetBitmapDimension Lib "GDI" (ByVal hBitmap As Integer) As Long', "wingdi.h"),
    ('Function SetBitmapDimension Lib "GDI" (ByVal hBitmap As Integer, ByVal X As Integer, ByVal Y As Integer) As Long', "wingdi.h"),
    ('Function GetBrushOrg Lib "GDI" (ByVal hDC As Integer) As Long', "wingdi.h"),
    ('Function SetBrushOrg Lib "GDI" (ByVal hDC As Integer, ByVal X As Integer, ByVal Y As Integer) As Long', "wingdi.h"),
    ('Function PtInRect Lib "User" (lpRect As RECT, ByVal pt As Long) As Integer', "winuser.h"),
    ('Function WindowFromPoint Lib "User" (ByVal pt As Long) As Integer', "winuser.h"),
    ('Function ChildWindowFromPoint Lib "User" (ByVal hWnd As Integer, ByVal pt As Long) As Integer', "winuser.h"),
    ('Function GetFreeSystemResources Lib "User" (ByVal fuSysResource As Integer) As Integer', "winuser.h"),
    ('Function GetCurrentTime Lib "User" () As Long', "winuser.h"),
    ('Function EnumTaskWindows Lib "User" (ByVal hTask As Integer, ByVal lpEnumFunc As Long, ByVal lParam As Long) As Integer', "winuser.h"),
    ('Function GetWindowTask Lib "User" (ByVal hWnd As Integer) As Integer', "winuser.h"),
    ('Function ExitWindows Lib "User" (ByVal dwReturnCode As Long, ByVal wReserved As Integer) As Integer', "winuser.h"),
    ('Function AnsiUpper Lib "User" (ByVal lpString As String) As Long', "winuser.h"),
    ('Function AnsiLower Lib "User" (ByVal lpString As String) As Long', "winuser.h"),
    ('Function AnsiNext Lib "User" (ByVal lpchCurrent As String) As Long', "winuser.h"),
    ('Function AnsiPrev Lib "User" (ByVal lpchStart As String, ByVal lpchCurrent As String) As Long', "winuser.h"),
    ('Function GetFreeSpace Lib "Kernel" (ByVal wFlags As Integer) As Long', "winbase.h"),
    ('Function GetWinFlags Lib "Kernel" () As Long', "sysinfoapi.h"),
    ('Function GetModuleUsage Lib "Kernel" (ByVal hModule As Integer) As Integer', "libloaderapi.h"),
    ('Function GetInstanceData Lib "Kernel" (ByVal hInstance As Integer, ByVal pData As Integer, ByVal cbData As Integer) As Integer', "libloaderapi.h"),
    ('Function GetCurrentTask Lib "Kernel" () As Integer', "processthreadsapi.h"),
    ('Function GetNumTasks Lib "Kernel" () As Integer', "processthreadsapi.h"),
    ('Sub Yield Lib "Kernel" ()', "processthreadsapi.h"),
    ('Function GetDriveType Lib "Kernel" (ByVal nDrive As Integer) As Integer', "fileapi.h"),
    ('Function GetTempDrive Lib "Kernel" (ByVal cDriveLetter As Integer) As Integer', "fileapi.h"),
    ('Sub hmemcpy Lib "Kernel" (lpvDest As Any, lpvSource As Any, ByVal cbCopy As Long)', "memoryapi.h"),
    ('Function GetDOSEnvironment Lib "Kernel" () As Long', "processenv.h"),
    ('Function AccessResource Lib "Kernel" (ByVal hInstance As Integer, ByVal hResInfo As Integer) As Integer', "libloaderapi.h"),
    ('Function GetPrivateProfileString Lib "Kernel" (ByVal lpApplicationName As String, ByVal lpKeyName As Any, ByVal lpDefault As String, ByVal lpReturnedString As String, ByVal nSize As Integer, ByVal lpFileName As String) As Integer', "winbase.h"),
    ('Function GetProfileString Lib "Kernel" (ByVal lpAppName As String, ByVal lpKeyName As Any, ByVal lpDefault As String, ByVal lpReturnedString As String, ByVal nSize As Integer) As Integer', "winbase.h"),
    ('Function GetModuleFileName Lib "Kernel" (ByVal hModule As Integer, ByVal lpFilename As String, ByVal nSize As Integer) As Integer', "libloaderapi.h"),
    ('Function GetTempFileName Lib "Kernel" (ByVal cDriveLetter As Integer, ByVal lpPrefixString As String, ByVal wUnique As Integer, ByVal lpTempFileName As String) As Integer', "fileapi.h"),
    ('Function CreateFont Lib "GDI" (ByVal nHeight As Integer, ByVal nWidth As Integer, ByVal nEscapement As Integer, ByVal nOrientation As Integer, ByVal fnWeight As Integer, ByVal fbItalic As Integer, ByVal fbUnderline As Integer, ByVal fbStrikeOut As Integer, ByVal fbCharSet As Integer, ByVal fbOutputPrecision As Integer, ByVal fbClipPrecision As Integer, ByVal fbQuality As Integer, ByVal fbPitchAndFamily As Integer, ByVal lpszFace As String) As Integer', "wingdi.h"),
    ('Function SetWindowsHookEx Lib "User" (ByVal idHook As Integer, ByVal lpfn As Long, ByVal hInstance As Integer, ByVal hTask As Integer) As Long', "winuser.h"),
    ('Function CallNextHookEx Lib "User" (ByVal hHook As Long, ByVal nCode As Integer, ByVal wParam As Integer, ByVal lParam As Long) As Long', "winuser.h"),
    ('Function UnhookWindowsHookEx Lib "User" (ByVal hHook As Long) As Integer', "winuser.h"),
    ('Function mciExecute Lib "MMSystem" (ByVal lpstrCommand As String) As Integer', "mmsystem.h"),
]

# Structures of the 16-bit file, written with 16-bit sizes (int, UINT and handles are Integer).
TYPES16 = """
    RECT POINT SIZE MSG PAINTSTRUCT WNDCLASSA BITMAP BITMAPINFOHEADER BITMAPINFO RGBQUAD
    BITMAPCOREHEADER LOGFONTA TEXTMETRICA LOGPEN LOGBRUSH LOGPALETTE PALETTEENTRY OPENFILENAMEA
    CHOOSECOLORA CHOOSEFONTA FINDREPLACEA WINDOWPLACEMENT MINMAXINFO DRAWITEMSTRUCT
    MEASUREITEMSTRUCT COMPAREITEMSTRUCT DELETEITEMSTRUCT CREATESTRUCTA OFSTRUCT COMSTAT
    WINDOWPOS NCCALCSIZE_PARAMS METAFILEPICT EVENTMSG CLIENTCREATESTRUCT MDICREATESTRUCTA
    VS_FIXEDFILEINFO HELPWININFOA MULTIKEYHELPA ABC KERNINGPAIR PANOSE METAHEADER METARECORD
    HANDLETABLE ACCEL MENUITEMTEMPLATEHEADER CBT_CREATEWNDA CBTACTIVATESTRUCT DEBUGHOOKINFO
    MOUSEHOOKSTRUCT RGBTRIPLE BITMAPFILEHEADER DOCINFOA
""".split()

# Structures whose LONG members are int in the 16-bit API.
INT_TYPES16 = {"RECT", "POINTAPI", "SIZE", "BITMAP", "LOGFONT", "TEXTMETRIC", "LOGPEN"}

# Constants of the 16-bit file: the same groups, limited to these prefixes.
PREFIXES16 = r"""WM_ WS_ SW_ SWP_ GW_ GWL_ GWW_ GCL_ GCW_ HWND_ MB_ ID[A-Z]+$ DS_ DLGC_ DM_ DDL_ MF_ TPM_ SC_
    VK_ MK_ SM_ SPI_ SPIF_ COLOR_ CS_ CW_ BM_ BS_ BN_ LB_ LBS_ LBN_ CB_ CBS_ CBN_ EM_ ES_ EN_
    SB_ SBS_ ESB_ SS_ IDC_ IDI_ OBM_ OCR_ OIC_ RT_ DT_ RDW_ DCX_ ODT_ ODA_ ODS_ CF_ WH_ HC_
    HCBT_ HELP_ WA_ SIZE_ HT MA_ PM_ QS_ ENDSESSION_ FW_ .*_CHARSET$ OUT_ CLIP_ .*_QUALITY$ FF_
    .*_PITCH$ TA_ ETO_ TMPF_ DIB_ BI_ CBM_ BLACKONWHITE WHITEONBLACK COLORONCOLOR STRETCH_
    .*(COPY|PAINT|ERASE|INVERT)$ BLACKNESS WHITENESS RGN_ NULLREGION SIMPLEREGION COMPLEXREGION
    ERROR$ ALTERNATE WINDING MM_ PC_ SYSPAL_ DEFAULT_PALETTE HORZ VERT LOGPIXELS BITSPIXEL
    PLANES NUM ASPECT RASTERCAPS CURVECAPS LINECAPS POLYGONALCAPS TEXTCAPS CLIPCAPS SIZEPALETTE
    COLORRES DRIVERVERSION TECHNOLOGY RC_ OBJ_ .*_(BRUSH|PEN)$ SYSTEM_FONT DEVICE_DEFAULT_FONT
    ANSI_FIXED_FONT ANSI_VAR_FONT OEM_FIXED_FONT SYSTEM_FIXED_FONT PS_ HS_ R2_ TRANSPARENT
    OPAQUE SP_ PR_ GMEM_ LMEM_ GHND GPTR LHND LPTR OF_ DRIVE_ SEM_ HFILE_ERROR
    OFN_ CC_ CF_ FR_ PD_ CDERR_ FNERR_ PDERR_ CFERR_ FRERR_ SND_ MCI_ TIME_ TIMERR_ JOY
    VS_ VFT_ VFF_ VOS_ VIF_ VFFF_ LZERROR_ SE_ERR_ MAX_PATH TRUE FALSE""".split()

CONSTANT_GROUPS16 = [row for row in CONSTANT_GROUPS if row[2] is not None and any(
    re.fullmatch(row[0], h) for h in ("winuser.h", "wingdi.h", "commdlg.h", "cderr.h",
                                      "mmsystem.h", "shellapi.h", "winver.h", "lzexpand.h",
                                      "winbase.h", "minwindef.h"))]

# Constants whose 16-bit value differs from the 32-bit one, or that only the 16-bit API has.
HAND_CONSTANTS16 = [
    ("HKEY_CLASSES_ROOT", "Registry", "1"),
    ("ERROR_SUCCESS", "Registry", "0"),
    ("ERROR_BADDB", "Registry", "1"),
    ("ERROR_BADKEY", "Registry", "2"),
    ("ERROR_CANTOPEN", "Registry", "3"),
    ("ERROR_CANTREAD", "Registry", "4"),
    ("ERROR_CANTWRITE", "Registry", "5"),
    ("ERROR_OUTOFMEMORY", "Registry", "6"),
    ("ERROR_INVALID_PARAMETER", "Registry", "7"),
    ("ERROR_ACCESS_DENIED", "Registry", "8"),
    ("REG_SZ", "Registry", "1"),
    ("GWW_HINSTANCE", "Windows", "-6"),
    ("GWW_HWNDPARENT", "Windows", "-8"),
    ("GWW_ID", "Windows", "-12"),
]

# Values a 16-bit constant may have beyond 16 bits: those of these prefixes are DWORD values in
# the 16-bit API too.
LONG16 = r"WS_|SRC|PAT|DST|MERGE|NOTSRC|BLACKNESS|WHITENESS|GMEM_|OF_|OFN_|CC_|CF_|FR_|PD_|SND_" \
         r"|MCI_|TIME_|VS_|VFF_|VOS_|VIF_|VFT_|HKEY_CLASSES_ROOT|WM_|MK_"

# Messages and names that came with the 32-bit API although their prefix is older.
LATER16 = r"WM_(NOTIFY|HELP|CONTEXTMENU|STYLECHANG|DISPLAYCHANGE|GETICON|SETICON|INPUTLANG|TCARD" \
          r"|USERCHANGED|NOTIFYFORMAT|PRINT|PRINTCLIENT|SIZING|MOVING|CAPTURECHANGED|DEVICECHANGE" \
          r"|ENTERSIZEMOVE|EXITSIZEMOVE|DROPFILES_|MDIREFRESHMENU|IME_|MOUSEWHEEL|MOUSEHOVER" \
          r"|MOUSELEAVE|NCMOUSE|APP|HANDHELD|PENWIN|AFX|HOTKEY|SETHOTKEY|GETHOTKEY|COPYDATA" \
          r"|CANCELJOURNAL|CTLCOLORMSGBOX|CTLCOLOREDIT|CTLCOLORLISTBOX|CTLCOLORBTN|CTLCOLORDLG" \
          r"|CTLCOLORSCROLLBAR|CTLCOLORSTATIC|MENUDRAG|MENUGETOBJECT|MENURBUTTONUP|MENUCOMMAND" \
          r"|UNINITMENUPOPUP|NEXTMENU|CHANGEUISTATE|UPDATEUISTATE|QUERYUISTATE|UNICHAR|XBUTTON" \
          r"|INPUT|KEYF1|SYNCPAINT|GETDLGCODE_|THEMECHANGED|CLIPBOARDUPDATE|DWM|TABLET|GESTURE" \
          r"|TOUCH|POINTER|DPI|NCPOINTER|WTSSESSION|POWERBROADCAST|APPCOMMAND|NCXBUTTON|IME)" \
          r"|WS_EX_(?!DLGMODALFRAME|NOPARENTNOTIFY|TOPMOST|ACCEPTFILES|TRANSPARENT)" \
          r"|.*(EX|EXT)_|SPI_(?!.*(BEEP|MOUSE|BORDER|KEYBOARD|SCREENSAVE|DESKWALLPAPER|DESKPATTERN" \
          r"|ICON|GRIDGRANULARITY|DOUBLECLK|MENUDROPALIGNMENT|SETDESKWALLPAPER|SETDESKPATTERN" \
          r"|LANGDRIVER|FASTTASKSWITCH))|SM_(?!(CX|CY)(SCREEN|VSCROLL|HSCROLL|BORDER|DLGFRAME" \
          r"|FRAME|HTHUMB|VTHUMB|ICON|CURSOR|FULLSCREEN|MIN|MAX|SIZE|DOUBLECLK|ICONSPACING|KANJI" \
          r"|MENUCHECK)|CAPTION|MENU|DEBUG|SWAPBUTTON|MOUSEPRESENT|RESERVED|CMETRICS|DBCSENABLED" \
          r"|PENWINDOWS|MENUDROPALIGNMENT)"


def accept_constant16(name, value):
    if not any(re.match(p, name) for p in PREFIXES16):
        return False
    if re.match(LATER16, name):
        return False
    if value.text is not None:
        return True
    v = value.value
    if name.startswith("WM_") and not 0 <= v < 0x400:
        return False
    if -0x8000 <= v <= 0xFFFF:
        return True
    return bool(re.match(LONG16, name)) and -0x80000000 <= v <= 0xFFFFFFFF


def later(name):
    """Whether a function came after the era; the patterns match from the start of the name."""
    return any(re.match(p, name) for p in LATER_CALLS)


def later_type(name):
    return any(re.fullmatch(p, name) for p in LATER_TYPES)


def group_of(table, header, name):
    for h, p, g in table:
        if re.fullmatch(h, header) and re.match(p, name):
            return g
    return None
