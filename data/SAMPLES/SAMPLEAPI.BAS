Attribute VB_Name = "SampleApi"
Option Explicit

' Declarations of the sample archive library, sample32.dll.

Public Type SAMPLE_ENTRY
    sName As String * 260
    nSize As Long
    nPacked As Long
    nAttributes As Long
    dtModified As Double
End Type

Public Type SAMPLE_VERSION
    nMajor As Integer
    nMinor As Integer
    nBuild As Long
End Type

Public Type SAMPLE_PROGRESS
    nDone As Long
    nTotal As Long
    bCancel As Boolean
End Type

Public Declare Function SampleOpenArchive Lib "sample32" (ByVal sPath As String, ByVal nMode As Long) As Long
Public Declare Function SampleCloseArchive Lib "sample32" (ByVal hArchive As Long) As Long
Public Declare Function SampleCountEntries Lib "sample32" (ByVal hArchive As Long) As Long
Public Declare Function SampleReadEntry Lib "sample32" (ByVal hArchive As Long, ByVal nIndex As Long, lpEntry As SAMPLE_ENTRY) As Long
Public Declare Function SampleAddFile Lib "sample32" (ByVal hArchive As Long, ByVal sFile As String, ByVal nLevel As Long) As Long
Public Declare Function SampleRemoveEntry Lib "sample32" (ByVal hArchive As Long, ByVal nIndex As Long) As Long
Public Declare Function SampleExtractEntry Lib "sample32" (ByVal hArchive As Long, ByVal nIndex As Long, ByVal sFolder As String) As Long
Public Declare Function SampleLastError Lib "sample32" () As Long
Public Declare Function SampleErrorText Lib "sample32" (ByVal nError As Long, ByVal sBuffer As String, ByVal nSize As Long) As Long
Public Declare Sub SampleSetProgress Lib "sample32" (ByVal hArchive As Long, ByVal lpCallback As Long)
Public Declare Sub SampleGetVersion Lib "sample32" (lpVersion As SAMPLE_VERSION)
Public Declare Function SampleSetPassword Lib "sample32" (ByVal hArchive As Long, ByVal sPassword As String) As Long

Public Const SAMPLE_MODE_READ= 0
Public Const SAMPLE_MODE_WRITE= 1
Public Const SAMPLE_MODE_UPDATE= 2
Public Const SAMPLE_LEVEL_NONE= 0
Public Const SAMPLE_LEVEL_FAST= 1
Public Const SAMPLE_LEVEL_NORMAL= 5
Public Const SAMPLE_LEVEL_BEST= 9
Public Const SAMPLE_OK= 0
Public Const SAMPLE_ERR_OPEN= 1
Public Const SAMPLE_ERR_READ= 2
Public Const SAMPLE_ERR_WRITE= 3
Public Const SAMPLE_ERR_FORMAT= 4
Public Const SAMPLE_ERR_PASSWORD= 5
Public Const SAMPLE_ERR_MEMORY= 6
Public Const SAMPLE_ATTR_READONLY= &H1
Public Const SAMPLE_ATTR_HIDDEN= &H2
Public Const SAMPLE_ATTR_FOLDER= &H10
Public Const SAMPLE_MAX_PATH= 260
Public Const SAMPLE_PROGRESS_STEP= 100
Public Const SAMPLE_VERSION_MAJOR = 2
