VERSION 4.00
Begin VB.Form frmMain 
   Caption         =   "Address Book"
   ClientHeight    =   4020
   ClientLeft      =   1365
   ClientTop       =   2055
   ClientWidth     =   5535
   BeginProperty Font 
      name            =   "MS Sans Serif"
      charset         =   0
      weight          =   700
      size            =   8.25
      underline       =   0   'False
      italic          =   0   'False
      strikethrough   =   0   'False
   EndProperty
   Height          =   4710
   Left            =   1305
   LinkTopic       =   "Form1"
   ScaleHeight     =   4020
   ScaleWidth      =   5535
   Top             =   1425
   Width           =   5655
   Begin VB.CommandButton cmdDelete 
      Caption         =   "&Delete"
      Enabled         =   0   'False
      Height          =   375
      Left            =   4080
      TabIndex        =   4
      Top             =   1440
      Width           =   1215
   End
   Begin VB.CommandButton cmdEdit 
      Caption         =   "&Edit..."
      Enabled         =   0   'False
      Height          =   375
      Left            =   4080
      TabIndex        =   3
      Top             =   960
      Width           =   1215
   End
   Begin VB.CommandButton cmdNew 
      Caption         =   "&New..."
      Default         =   -1  'True
      Height          =   375
      Left            =   4080
      TabIndex        =   2
      Top             =   480
      Width           =   1215
   End
   Begin VB.ListBox lstContacts 
      Height          =   3210
      Left            =   240
      Sorted          =   -1  'True
      TabIndex        =   1
      Top             =   480
      Width           =   3615
   End
   Begin VB.Label lblContacts 
      Caption         =   "&Contacts:"
      Height          =   255
      Left            =   240
      TabIndex        =   0
      Top             =   180
      Width           =   1575
   End
   Begin VB.Label lblCount 
      Alignment       =   1  'Right Justify
      Caption         =   "0 entries"
      Height          =   255
      Left            =   4080
      TabIndex        =   5
      Top             =   3480
      Width           =   1215
   End
   Begin VB.Shape shpFrame 
      BorderColor     =   &H00808080&
      Height          =   3495
      Left            =   3960
      Top             =   360
      Width           =   1455
   End
   Begin VB.Menu mnuFile 
      Caption         =   "&File"
      Begin VB.Menu mnuFileNew 
         Caption         =   "&New Contact..."
         Shortcut        =   ^N
      End
      Begin VB.Menu mnuFileSep 
         Caption         =   "-"
      End
      Begin VB.Menu mnuFileExit 
         Caption         =   "E&xit"
      End
   End
   Begin VB.Menu mnuHelp 
      Caption         =   "&Help"
      Begin VB.Menu mnuHelpAbout 
         Caption         =   "&About Address Book..."
      End
   End
End
Attribute VB_Name = "frmMain"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit

Private Sub RefreshList()
    Dim i As Integer
    lstContacts.Clear
    For i = 1 To gCount
        lstContacts.AddItem FullName(gContacts(i))
        lstContacts.ItemData(lstContacts.NewIndex) = i
    Next i
    lblCount.Caption = Format$(gCount) & IIf(gCount = 1, " entry", " entries")
    cmdEdit.Enabled = False
    cmdDelete.Enabled = False
End Sub

Private Sub cmdDelete_Click()
    If lstContacts.ListIndex < 0 Then Exit Sub
    If MsgBox("Delete " & lstContacts.Text & "?", 36, "Address Book") = 6 Then
        DeleteContact lstContacts.ItemData(lstContacts.ListIndex)
        RefreshList
    End If
End Sub

Private Sub cmdEdit_Click()
    If lstContacts.ListIndex < 0 Then Exit Sub
    frmEntry.EditContact lstContacts.ItemData(lstContacts.ListIndex)
    RefreshList
End Sub

Private Sub cmdNew_Click()
    frmEntry.EditContact 0
    RefreshList
End Sub

Private Sub Form_Load()
    LoadSampleContacts
    RefreshList
End Sub

Private Sub lstContacts_Click()
    cmdEdit.Enabled = lstContacts.ListIndex >= 0
    cmdDelete.Enabled = lstContacts.ListIndex >= 0
End Sub

Private Sub lstContacts_DblClick()
    cmdEdit_Click
End Sub

Private Sub mnuFileExit_Click()
    Unload Me
End Sub

Private Sub mnuFileNew_Click()
    cmdNew_Click
End Sub

Private Sub mnuHelpAbout_Click()
    frmAbout.Show 1
End Sub
