VERSION 4.00
Begin VB.Form frmEntry 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Contact"
   ClientHeight    =   4800
   ClientLeft      =   1500
   ClientTop       =   1740
   ClientWidth     =   6690
   BeginProperty Font 
      name            =   "MS Sans Serif"
      charset         =   0
      weight          =   700
      size            =   8.25
      underline       =   0   'False
      italic          =   0   'False
      strikethrough   =   0   'False
   EndProperty
   Height          =   5205
   Left            =   1440
   LinkTopic       =   "Form1"
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ScaleHeight     =   4800
   ScaleWidth      =   6690
   Top             =   1395
   Width           =   6810
   Begin VB.Frame fraName 
      Caption         =   "Name"
      Height          =   1215
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   4095
      Begin VB.TextBox txtLast 
         Height          =   285
         Left            =   1080
         TabIndex        =   4
         Top             =   720
         Width           =   2775
      End
      Begin VB.TextBox txtFirst 
         Height          =   285
         Left            =   1080
         TabIndex        =   2
         Top             =   300
         Width           =   2775
      End
      Begin VB.Label lblLast 
         Caption         =   "&Last:"
         Height          =   255
         Left            =   120
         TabIndex        =   3
         Top             =   750
         Width           =   855
      End
      Begin VB.Label lblFirst 
         Caption         =   "&First:"
         Height          =   255
         Left            =   120
         TabIndex        =   1
         Top             =   330
         Width           =   855
      End
   End
   Begin VB.Frame fraPhone 
      Caption         =   "Phone"
      Height          =   1335
      Left            =   120
      TabIndex        =   5
      Top             =   1440
      Width           =   4095
      Begin VB.OptionButton optKind 
         Caption         =   "&Home"
         Height          =   255
         Index           =   0
         Left            =   120
         TabIndex        =   6
         Top             =   300
         Value           =   -1  'True
         Width           =   1095
      End
      Begin VB.OptionButton optKind 
         Caption         =   "&Work"
         Height          =   255
         Index           =   1
         Left            =   1320
         TabIndex        =   7
         Top             =   300
         Width           =   1095
      End
      Begin VB.OptionButton optKind 
         Caption         =   "&Mobile"
         Height          =   255
         Index           =   2
         Left            =   2520
         TabIndex        =   8
         Top             =   300
         Width           =   1095
      End
      Begin VB.TextBox txtPhone 
         Height          =   285
         Left            =   1080
         MaxLength       =   24
         TabIndex        =   10
         Top             =   840
         Width           =   2775
      End
      Begin VB.Label lblPhone 
         Caption         =   "N&umber:"
         Height          =   255
         Left            =   120
         TabIndex        =   9
         Top             =   870
         Width           =   855
      End
   End
   Begin VB.PictureBox picPhoto 
      Height          =   2655
      Left            =   4320
      ScaleHeight     =   173
      ScaleMode       =   3  'Pixel
      ScaleWidth      =   141
      TabIndex        =   11
      Top             =   120
      Width           =   2175
      Begin VB.Frame fraPhoto 
         Caption         =   "Photo"
         Height          =   2355
         Left            =   120
         TabIndex        =   12
         Top             =   120
         Width           =   1875
         Begin VB.CheckBox chkPhoto 
            Caption         =   "&Show photo"
            Height          =   255
            Left            =   120
            TabIndex        =   14
            Top             =   1920
            Width           =   1575
         End
         Begin VB.Label lblPhoto 
            Alignment       =   2  'Center
            BorderStyle     =   1  'Fixed Single
            Caption         =   "(no photo)"
            Height          =   1455
            Left            =   120
            TabIndex        =   13
            Top             =   300
            Width           =   1635
         End
      End
   End
   Begin VB.TextBox txtNotes 
      Height          =   855
      Left            =   120
      MultiLine       =   -1  'True
      ScrollBars      =   2  'Vertical
      TabIndex        =   16
      Top             =   3120
      Width           =   6375
   End
   Begin VB.CommandButton cmdCancel 
      Cancel          =   -1  'True
      Caption         =   "Cancel"
      Height          =   375
      Left            =   5280
      TabIndex        =   18
      Top             =   4320
      Width           =   1215
   End
   Begin VB.CommandButton cmdOK 
      Caption         =   "OK"
      Default         =   -1  'True
      Height          =   375
      Left            =   3960
      TabIndex        =   17
      Top             =   4320
      Width           =   1215
   End
   Begin VB.Label lblNotes 
      Caption         =   "N&otes:"
      Height          =   255
      Left            =   120
      TabIndex        =   15
      Top             =   2880
      Width           =   975
   End
   Begin VB.Label lblClock 
      Height          =   255
      Left            =   120
      TabIndex        =   19
      Top             =   4380
      Width           =   2295
   End
   Begin VB.Line linSeparator 
      BorderColor     =   &H00808080&
      X1              =   120
      X2              =   6480
      Y1              =   4140
      Y2              =   4140
   End
   Begin VB.Timer tmrClock 
      Interval        =   1000
      Left            =   2760
      Top             =   4320
   End
End
Attribute VB_Name = "frmEntry"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit

Private mIndex As Integer

' Shows the form modally for one contact; 0 adds a new one.
Public Sub EditContact(ByVal Index As Integer)
    Dim c As Contact
    mIndex = Index
    If Index > 0 Then c = gContacts(Index)
    txtFirst.Text = c.FirstName
    txtLast.Text = c.LastName
    txtPhone.Text = c.Phone
    txtNotes.Text = c.Notes
    optKind(c.Kind).Value = True
    Caption = IIf(Index > 0, "Contact - " & FullName(c), "New Contact")
    Show 1
End Sub

Private Sub chkPhoto_Click()
    lblPhoto.Visible = chkPhoto.Value = 1
End Sub

Private Sub cmdCancel_Click()
    Hide
End Sub

Private Sub cmdOK_Click()
    Dim c As Contact
    Dim i As Integer
    If Trim$(txtLast.Text) = "" Then
        MsgBox "Please enter at least a last name.", 48, "Contact"
        txtLast.SetFocus
        Exit Sub
    End If
    c.FirstName = Trim$(txtFirst.Text)
    c.LastName = Trim$(txtLast.Text)
    c.Phone = Trim$(txtPhone.Text)
    c.Notes = txtNotes.Text
    For i = 0 To 2
        If optKind(i).Value Then c.Kind = i
    Next i
    If mIndex > 0 Then gContacts(mIndex) = c Else AddContact c
    Hide
End Sub

Private Sub tmrClock_Timer()
    lblClock.Caption = Format$(Now, "dddd, d mmmm yyyy  hh:nn")
End Sub
