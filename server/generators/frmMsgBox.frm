VERSION 4.00
Begin VB.Form frmMsgBox 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Message Box Designer"
   ClientHeight    =   5145
   ClientLeft      =   1095
   ClientTop       =   1515
   ClientWidth     =   6720
   Height          =   5550
   Left            =   1035
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ShowInTaskbar   =   0   'False
   Top             =   1170
   Width           =   6810
   Begin VB.Label lblTitle 
      Caption         =   "Tit&le:"
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   150
      Width           =   800
   End
   Begin VB.TextBox txtTitle 
      Height          =   315
      Left            =   960
      MaxLength       =   255
      TabIndex        =   1
      Top             =   120
      Width           =   4260
   End
   Begin VB.Label lblMessage 
      Caption         =   "M&essage:"
      Height          =   255
      Left            =   120
      TabIndex        =   2
      Top             =   540
      Width           =   800
   End
   Begin VB.TextBox txtMessage 
      Height          =   1035
      Left            =   960
      MaxLength       =   1023
      MultiLine       =   -1  'True
      ScrollBars      =   2  'Vertical
      TabIndex        =   3
      Top             =   510
      Width           =   4260
   End
   Begin VB.Frame fraIcon 
      Caption         =   "Icon"
      Height          =   855
      Left            =   120
      TabIndex        =   4
      Top             =   1650
      Width           =   5100
      Begin VB.OptionButton optIcon 
         Caption         =   "&None"
         Height          =   255
         Index           =   0
         Left            =   120
         TabIndex        =   5
         Top             =   360
         Value           =   -1  'True
         Width           =   900
      End
      Begin VB.OptionButton optIcon 
         Caption         =   ""
         Height          =   255
         Index           =   1
         Left            =   1140
         TabIndex        =   6
         Top             =   360
         Width           =   255
      End
      Begin VB.Image Image1 
         Height          =   480
         Left            =   1410
         Top             =   240
         Width           =   480
      End
      Begin VB.OptionButton optIcon 
         Caption         =   ""
         Height          =   255
         Index           =   2
         Left            =   2100
         TabIndex        =   7
         Top             =   360
         Width           =   255
      End
      Begin VB.Image Image2 
         Height          =   480
         Left            =   2370
         Top             =   240
         Width           =   480
      End
      Begin VB.OptionButton optIcon 
         Caption         =   ""
         Height          =   255
         Index           =   4
         Left            =   3060
         TabIndex        =   8
         Top             =   360
         Width           =   255
      End
      Begin VB.Image Image4 
         Height          =   480
         Left            =   3330
         Top             =   240
         Width           =   480
      End
      Begin VB.OptionButton optIcon 
         Caption         =   ""
         Height          =   255
         Index           =   3
         Left            =   4020
         TabIndex        =   9
         Top             =   360
         Width           =   255
      End
      Begin VB.Image Image3 
         Height          =   480
         Left            =   4290
         Top             =   240
         Width           =   480
      End
   End
   Begin VB.Frame fraButtons 
      Caption         =   "Buttons"
      Height          =   1035
      Left            =   120
      TabIndex        =   10
      Top             =   2610
      Width           =   2700
      Begin VB.Label lblType 
         Caption         =   "T&ype:"
         Height          =   255
         Left            =   120
         TabIndex        =   11
         Top             =   330
         Width           =   740
      End
      Begin VB.ComboBox cboButton 
         Height          =   315
         Left            =   900
         Style           =   2  'Dropdown List
         TabIndex        =   12
         Top             =   300
         Width           =   1680
      End
      Begin VB.Label lblDefault 
         Caption         =   "&Default:"
         Height          =   255
         Left            =   120
         TabIndex        =   13
         Top             =   690
         Width           =   740
      End
      Begin VB.ComboBox cboDefault 
         Height          =   315
         Left            =   900
         Style           =   2  'Dropdown List
         TabIndex        =   14
         Top             =   660
         Width           =   1680
      End
   End
   Begin VB.Frame fraModality 
      Caption         =   "Modality"
      Height          =   1035
      Left            =   2940
      TabIndex        =   15
      Top             =   2610
      Width           =   2280
      Begin VB.OptionButton optModality 
         Caption         =   "&Application"
         Height          =   255
         Index           =   0
         Left            =   120
         TabIndex        =   16
         Top             =   330
         Value           =   -1  'True
         Width           =   1800
      End
      Begin VB.OptionButton optModality 
         Caption         =   "&System"
         Height          =   255
         Index           =   1
         Left            =   120
         TabIndex        =   17
         Top             =   660
         Width           =   1800
      End
   End
   Begin VB.Frame fraCode 
      Caption         =   "Code Generation"
      Height          =   1290
      Left            =   120
      TabIndex        =   18
      Top             =   3750
      Width           =   2700
      Begin VB.CheckBox chkFunction 
         Caption         =   "&Return Selected Button"
         Height          =   255
         Left            =   120
         TabIndex        =   19
         Top             =   270
         Width           =   2460
      End
      Begin VB.CheckBox chkCase 
         Caption         =   "&Generate Case Statements"
         Enabled         =   0   'False
         Height          =   255
         Left            =   120
         TabIndex        =   20
         Top             =   600
         Width           =   2460
      End
      Begin VB.CheckBox chkConstants 
         Caption         =   "&Use Constants"
         Height          =   255
         Left            =   120
         TabIndex        =   21
         Top             =   930
         Value           =   1  'Checked
         Width           =   2460
      End
   End
   Begin VB.Frame fraHelp 
      Caption         =   "Help"
      Height          =   1290
      Left            =   2940
      TabIndex        =   22
      Top             =   3750
      Width           =   2280
      Begin VB.Label lblHelpFile 
         Caption         =   "Help &File:"
         Height          =   255
         Left            =   120
         TabIndex        =   23
         Top             =   240
         Width           =   1000
      End
      Begin VB.TextBox txtHelpFileName 
         Height          =   315
         Left            =   120
         TabIndex        =   24
         Top             =   540
         Width           =   2040
      End
      Begin VB.CommandButton cmdBrowse 
         Caption         =   "&Browse..."
         Height          =   315
         Left            =   1320
         TabIndex        =   25
         Top             =   195
         Width           =   840
      End
      Begin VB.Label lblContextID 
         Caption         =   "Conte&xt ID:"
         Height          =   255
         Left            =   120
         TabIndex        =   26
         Top             =   930
         Width           =   1000
      End
      Begin VB.TextBox txtContextID 
         Height          =   315
         Left            =   1140
         MaxLength       =   10
         TabIndex        =   27
         Top             =   900
         Width           =   1020
      End
   End
   Begin VB.CommandButton cmdTest 
      Caption         =   "&Test"
      Height          =   375
      Left            =   5400
      TabIndex        =   28
      Top             =   120
      Width           =   1215
   End
   Begin VB.CommandButton cmdCopyClipboard 
      Caption         =   "&Copy"
      Height          =   375
      Left            =   5400
      TabIndex        =   29
      Top             =   600
      Width           =   1215
   End
   Begin VB.CommandButton cmdCopyVB 
      Caption         =   "&Paste"
      Height          =   375
      Left            =   5400
      TabIndex        =   30
      Top             =   1080
      Width           =   1215
   End
   Begin VB.CommandButton CmdClose 
      Cancel          =   -1  'True
      Caption         =   "Close"
      Height          =   375
      Left            =   5400
      TabIndex        =   31
      Top             =   1560
      Width           =   1215
   End
   Begin VB.CommandButton CmdHelp 
      Caption         =   &Help
      Height          =   375
      Left            =   5400
      TabIndex        =   32
      Top             =   2040
      Width           =   1215
   End
   Begin MSComDlg.CommonDialog ViewDialog 
      Left            =   5520
      Top             =   4560
   End
   Begin VB.Image Image5 
      Height          =   480
      Left            =   7200
      Top             =   120
      Width           =   480
   End
   Begin VB.Image Image6 
      Height          =   480
      Left            =   7200
      Top             =   720
      Width           =   480
   End
   Begin VB.Image Image7 
      Height          =   480
      Left            =   7200
      Top             =   1320
      Width           =   480
   End
   Begin VB.Image Image8 
      Height          =   480
      Left            =   7200
      Top             =   1920
      Width           =   480
   End
End
