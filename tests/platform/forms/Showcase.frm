VERSION 5.00
Object = "{F9043C88-F6F2-101A-A3C9-08002B2F49FB}#1.0#0"; "COMDLG32.OCX"
Begin VB.Form Showcase 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Controls"
   ClientHeight    =   6150
   ClientLeft      =   600
   ClientTop       =   900
   ClientWidth     =   9300
   KeyPreview      =   -1  'True
   Begin Ctl3D.Panel pnlTitle 
      Align           =   1  'Align Top
      BackColor       =   &H00800000&
      Caption         =   " A form with each kind of control"
      ForeColor       =   &H00FFFFFF&
      Alignment       =   1
      Height          =   360
      Left            =   0
      Top             =   0
      Width           =   9300
   End
   Begin VB.Frame fraText 
      Caption         =   "&Text"
      Height          =   2055
      Left            =   120
      TabIndex        =   0
      Top             =   480
      Width           =   3015
      Begin VB.TextBox txtName 
         Height          =   315
         Left            =   840
         TabIndex        =   2
         Text            =   "Tarnwick"
         Top             =   300
         Width           =   2055
      End
      Begin VB.TextBox txtNotes 
         Height          =   1095
         Left            =   120
         MultiLine       =   -1  'True
         ScrollBars      =   2  'Vertical
         TabIndex        =   3
         Text            =   "A multi-line box"
         Top             =   780
         Width           =   2775
      End
      Begin VB.Label lblName 
         Caption         =   "&Name:"
         Height          =   255
         Left            =   120
         TabIndex        =   1
         Top             =   345
         Width           =   660
      End
   End
   Begin VB.Frame fraChoices 
      Caption         =   "&Choices"
      Height          =   2055
      Left            =   3240
      TabIndex        =   4
      Top             =   480
      Width           =   2895
      Begin VB.CheckBox chkHide 
         Caption         =   "&Hide during capture"
         Height          =   255
         Left            =   120
         TabIndex        =   5
         Top             =   300
         Value           =   1  'Checked
         Width           =   2655
      End
      Begin Ctl3D.Check chk3D 
         Caption         =   "3D check box"
         Height          =   255
         Left            =   120
         TabIndex        =   6
         Top             =   600
         Width           =   2655
      End
      Begin VB.OptionButton OptWinVer 
         Caption         =   "1&6-bit"
         Height          =   255
         Index           =   0
         Left            =   120
         TabIndex        =   7
         Top             =   960
         Width           =   1215
      End
      Begin VB.OptionButton OptWinVer 
         Caption         =   "&32-bit"
         Height          =   255
         Index           =   1
         Left            =   1440
         TabIndex        =   8
         Top             =   960
         Value           =   -1  'True
         Width           =   1215
      End
      Begin Ctl3D.Option opt3D 
         Caption         =   "3D option"
         Height          =   255
         Left            =   120
         TabIndex        =   9
         Top             =   1260
         Width           =   1575
      End
      Begin Spin.SpinButton spnMinutes 
         Height          =   375
         Left            =   2460
         TabIndex        =   10
         Top             =   1560
         Width           =   255
      End
      Begin VB.HScrollBar scrZoomPercent 
         Height          =   255
         LargeChange     =   5
         Left            =   120
         Max             =   15
         Min             =   1
         TabIndex        =   11
         Top             =   1620
         Value           =   4
         Width           =   2175
      End
   End
   Begin VB.Frame fraLists 
      Caption         =   "&Lists"
      Height          =   2055
      Left            =   6240
      TabIndex        =   12
      Top             =   480
      Width           =   2940
      Begin VB.ListBox lstButtons 
         Height          =   1035
         Left            =   120
         Sorted          =   -1  'True
         TabIndex        =   13
         Top             =   300
         Width           =   1335
      End
      Begin VB.ComboBox cboSelect 
         Height          =   315
         Left            =   1560
         Style           =   2  'Dropdown List
         TabIndex        =   14
         Top             =   300
         Width           =   1275
      End
      Begin VB.ComboBox cboFind 
         Height          =   315
         Left            =   1560
         TabIndex        =   15
         Text            =   "Find what"
         Top             =   720
         Width           =   1275
      End
      Begin VB.VScrollBar VScroll1 
         Height          =   1035
         Left            =   2580
         TabIndex        =   16
         Top             =   1080
         Visible         =   0   'False
         Width           =   255
      End
      Begin VB.Label lblCombo 
         Alignment       =   2  'Center
         BorderStyle     =   1  'Fixed Single
         Caption         =   "Label with a border"
         Height          =   495
         Left            =   120
         TabIndex        =   17
         Top             =   1440
         Width           =   2700
      End
   End
   Begin TabCtl.TabStrip tabMain 
      Height          =   3015
      Left            =   120
      TabIndex        =   18
      Top             =   2640
      Width           =   5535
      Tabs            =   3
      TabsPerRow      =   3
      Tab             =   0
      TabCaption(0)   =   "Pictures"
      TabCaption(1)   =   "Tree"
      TabCaption(2)   =   "Shapes"
      Begin VB.PictureBox picZoom 
         AutoRedraw      =   -1  'True
         BackColor       =   &H00E0E0E0&
         Height          =   1935
         Left            =   120
         ScaleMode       =   3  'Pixel
         TabIndex        =   19
         Top             =   480
         Width           =   2055
         Begin BRPictLib.BRPict brPict 
            Height          =   255
            Left            =   0
            Top             =   0
            Width           =   255
         End
      End
      Begin ComctlLib.TreeView TreeView1 
         Height          =   1935
         Left            =   2280
         TabIndex        =   20
         Top             =   480
         Width           =   1935
      End
      Begin VB.Image Image1 
         Height          =   330
         Index           =   0
         Left            =   4320
         Top             =   480
         Width           =   345
      End
      Begin VB.Image imgStretch 
         BorderStyle     =   1  'Fixed Single
         Height          =   735
         Left            =   4320
         Stretch         =   -1  'True
         Top             =   960
         Width           =   1035
      End
      Begin VB.Shape shpBox 
         BackStyle       =   1  'Opaque
         FillColor       =   &H0000FFFF&
         FillStyle       =   0  'Solid
         Height          =   495
         Left            =   4320
         Shape           =   2  'Oval
         Top             =   1800
         Width           =   1035
      End
   End
   Begin VB.Line linSeparator 
      X1              =   5760
      X2              =   9180
      Y1              =   2700
      Y2              =   2700
   End
   Begin VB.CommandButton cmdOK 
      Caption         =   "OK"
      Default         =   -1  'True
      Height          =   375
      Left            =   7980
      TabIndex        =   21
      Top             =   2880
      Width           =   1215
   End
   Begin VB.CommandButton cmdCancel 
      Cancel          =   -1  'True
      Caption         =   "Cancel"
      Height          =   375
      Left            =   7980
      TabIndex        =   22
      Top             =   3360
      Width           =   1215
   End
   Begin VB.CommandButton cmdHelp 
      Caption         =   "&Help"
      Enabled         =   0   'False
      Height          =   375
      Left            =   7980
      TabIndex        =   23
      Top             =   3840
      Width           =   1215
   End
   Begin Ctl3D.Frame fra3D 
      Caption         =   "3D frame"
      Height          =   1455
      Left            =   5760
      TabIndex        =   24
      Top             =   2880
      Width           =   2055
      Begin Ctl3D.Panel pnlDesc 
         BevelOuter      =   2  'Inset
         Caption         =   "3D panel"
         Height          =   735
         Left            =   120
         Top             =   360
         Width           =   1815
      End
   End
   Begin VB.Timer tmrClock 
      Interval        =   1000
      Left            =   0
      Top             =   0
   End
   Begin PicClip.PictureClip PictureClip1 
      Left            =   0
      Top             =   0
      Rows            =   2
      Cols            =   4
   End
   Begin ComctlLib.ImageList ImageList1 
      Left            =   0
      Top             =   0
   End
   Begin MSComDlg.CommonDialog CMDialog1 
      Left            =   0
      Top             =   0
   End
End
Attribute VB_Name = "Showcase"
