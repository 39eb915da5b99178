VERSION 4.00
Begin VB.Form ToolCustFrm 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "- Customize Toolbar"
   ClientHeight    =   3360
   ClientLeft      =   1095
   ClientTop       =   1515
   ClientWidth     =   6630
   ControlBox      =   -1  'True
   Height          =   3765
   Left            =   1035
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ShowInTaskbar   =   0   'False
   Top             =   1170
   Width           =   6750
   Begin VB.Label lblCategories 
      Caption         =   "Functional Categories:"
      Height          =   255
      Left            =   120
      Top             =   120
      Width           =   2055
   End
   Begin VB.ListBox lstButtons 
      Height          =   2205
      Left            =   120
      Sorted          =   -1  'True
      TabIndex        =   0
      Top             =   390
      Width           =   2055
   End
   Begin VB.Frame fraButtons 
      Caption         =   "Buttons"
      Height          =   1155
      Left            =   2280
      TabIndex        =   1
      Top             =   60
      Width           =   2655
      Begin VB.PictureBox picBtn 
         AutoRedraw      =   -1  'True
         BackColor       =   &H00C0C0C0&
         BorderStyle     =   0  'None
         Height          =   345
         Index           =   0
         Left            =   120
         ScaleHeight     =   345
         ScaleWidth      =   345
         TabIndex        =   10
         TabStop         =   0   'False
         Top             =   270
         Width           =   345
      End
      Begin VB.PictureBox picBtn 
         AutoRedraw      =   -1  'True
         BackColor       =   &H00C0C0C0&
         BorderStyle     =   0  'None
         Height          =   345
         Index           =   1
         Left            =   525
         ScaleHeight     =   345
         ScaleWidth      =   345
         TabIndex        =   11
         TabStop         =   0   'False
         Top             =   270
         Width           =   345
      End
      Begin VB.PictureBox picBtn 
         AutoRedraw      =   -1  'True
         BackColor       =   &H00C0C0C0&
         BorderStyle     =   0  'None
         Height          =   345
         Index           =   2
         Left            =   930
         ScaleHeight     =   345
         ScaleWidth      =   345
         TabIndex        =   12
         TabStop         =   0   'False
         Top             =   270
         Width           =   345
      End
      Begin VB.PictureBox picBtn 
         AutoRedraw      =   -1  'True
         BackColor       =   &H00C0C0C0&
         BorderStyle     =   0  'None
         Height          =   345
         Index           =   3
         Left            =   1335
         ScaleHeight     =   345
         ScaleWidth      =   345
         TabIndex        =   13
         TabStop         =   0   'False
         Top             =   270
         Width           =   345
      End
      Begin VB.PictureBox picBtn 
         AutoRedraw      =   -1  'True
         BackColor       =   &H00C0C0C0&
         BorderStyle     =   0  'None
         Height          =   345
         Index           =   4
         Left            =   1740
         ScaleHeight     =   345
         ScaleWidth      =   345
         TabIndex        =   14
         TabStop         =   0   'False
         Top             =   270
         Width           =   345
      End
      Begin VB.PictureBox picBtn 
         AutoRedraw      =   -1  'True
         BackColor       =   &H00C0C0C0&
         BorderStyle     =   0  'None
         Height          =   345
         Index           =   5
         Left            =   2145
         ScaleHeight     =   345
         ScaleWidth      =   345
         TabIndex        =   15
         TabStop         =   0   'False
         Top             =   270
         Width           =   345
      End
      Begin VB.PictureBox picBtn 
         AutoRedraw      =   -1  'True
         BackColor       =   &H00C0C0C0&
         BorderStyle     =   0  'None
         Height          =   345
         Index           =   6
         Left            =   120
         ScaleHeight     =   345
         ScaleWidth      =   345
         TabIndex        =   16
         TabStop         =   0   'False
         Top             =   675
         Width           =   345
      End
      Begin VB.PictureBox picBtn 
         AutoRedraw      =   -1  'True
         BackColor       =   &H00C0C0C0&
         BorderStyle     =   0  'None
         Height          =   345
         Index           =   7
         Left            =   525
         ScaleHeight     =   345
         ScaleWidth      =   345
         TabIndex        =   17
         TabStop         =   0   'False
         Top             =   675
         Width           =   345
      End
      Begin VB.PictureBox picBtn 
         AutoRedraw      =   -1  'True
         BackColor       =   &H00C0C0C0&
         BorderStyle     =   0  'None
         Height          =   345
         Index           =   8
         Left            =   930
         ScaleHeight     =   345
         ScaleWidth      =   345
         TabIndex        =   18
         TabStop         =   0   'False
         Top             =   675
         Width           =   345
      End
      Begin VB.PictureBox picBtn 
         AutoRedraw      =   -1  'True
         BackColor       =   &H00C0C0C0&
         BorderStyle     =   0  'None
         Height          =   345
         Index           =   9
         Left            =   1335
         ScaleHeight     =   345
         ScaleWidth      =   345
         TabIndex        =   19
         TabStop         =   0   'False
         Top             =   675
         Width           =   345
      End
      Begin VB.PictureBox picBtn 
         AutoRedraw      =   -1  'True
         BackColor       =   &H00C0C0C0&
         BorderStyle     =   0  'None
         Height          =   345
         Index           =   10
         Left            =   1740
         ScaleHeight     =   345
         ScaleWidth      =   345
         TabIndex        =   20
         TabStop         =   0   'False
         Top             =   675
         Width           =   345
      End
      Begin VB.PictureBox picBtn 
         AutoRedraw      =   -1  'True
         BackColor       =   &H00C0C0C0&
         BorderStyle     =   0  'None
         Height          =   345
         Index           =   11
         Left            =   2145
         ScaleHeight     =   345
         ScaleWidth      =   345
         TabIndex        =   21
         TabStop         =   0   'False
         Top             =   675
         Width           =   345
      End
   End
   Begin VB.Frame fraDescription 
      Caption         =   "Description"
      Height          =   1335
      Left            =   2280
      TabIndex        =   2
      Top             =   1260
      Width           =   2655
      Begin VB.Label lblDesc 
         Height          =   1005
         Left            =   120
         Top             =   240
         Width           =   2415
      End
   End
   Begin VB.Label lblInstruction 
      Caption         =   "Select a category, then click a button to see its description.  Drag the button to the toolbar."
      Height          =   495
      Left            =   120
      Top             =   2730
      Width           =   4815
   End
   Begin VB.CommandButton cmdOK 
      Caption         =   "OK"
      Default         =   -1  'True
      Height          =   375
      Left            =   5160
      TabIndex        =   3
      Top             =   120
      Width           =   1335
   End
   Begin VB.CommandButton cmdCancel 
      Cancel          =   -1  'True
      Caption         =   "Cancel"
      Height          =   375
      Left            =   5160
      TabIndex        =   4
      Top             =   600
      Width           =   1335
   End
   Begin VB.CommandButton cmdReset 
      Caption         =   "&Reset"
      Height          =   375
      Left            =   5160
      TabIndex        =   5
      Top             =   1080
      Width           =   1335
   End
   Begin VB.CommandButton cmdHelp 
      Caption         =   "&Help"
      Height          =   375
      Left            =   5160
      TabIndex        =   6
      Top             =   1560
      Width           =   1335
   End
   Begin PicClip.PictureClip PictureClip1 
      Left            =   5160
      Top             =   2400
      Rows            =   4
      Cols            =   41
   End
End
Attribute VB_Name = "ToolCustFrm"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
