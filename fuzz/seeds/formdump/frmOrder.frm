VERSION 5.00
Object = "{6B7E6392-850A-101B-AFC0-4210102A8DA7}#1.3#0"; "COMCTL32.OCX"
Begin VB.Form frmOrder 
   Caption         =   "Order"
   ClientHeight    =   3600
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   6000
   BeginProperty Font 
      Name            =   "MS Sans Serif"
      Size            =   8.25
      Charset         =   0
      Weight          =   400
      Underline       =   0   'False
      Italic          =   0   'False
      Strikethrough   =   0   'False
   EndProperty
   LinkTopic       =   "Form1"
   ScaleHeight     =   3600
   ScaleWidth      =   6000
   StartUpPosition =   3  'Windows Default
   Begin ComctlLib.ProgressBar barDone 
      Height          =   255
      Left            =   120
      TabIndex        =   7
      Top             =   3240
      Width           =   5775
      _ExtentX        =   10186
      _ExtentY        =   450
      _Version        =   327682
      Appearance      =   1
   End
   Begin VB.Timer tmrSave 
      Interval        =   1000
      Left            =   5400
      Top             =   120
   End
   Begin VB.CommandButton cmdCancel 
      Caption         =   "Cancel"
      Height          =   375
      Left            =   4560
      TabIndex        =   6
      Top             =   2640
      Width           =   1215
   End
   Begin VB.CommandButton cmdOK 
      Caption         =   "&OK"
      Default         =   -1  'True
      Height          =   375
      Left            =   3240
      TabIndex        =   5
      Top             =   2640
      Width           =   1215
   End
   Begin VB.OptionButton optKind 
      Caption         =   "&Pickup"
      Height          =   255
      Index           =   1
      Left            =   3240
      TabIndex        =   4
      Top             =   1200
      Width           =   1935
   End
   Begin VB.OptionButton optKind 
      Caption         =   "&Delivery"
      Height          =   255
      Index           =   0
      Left            =   3240
      TabIndex        =   3
      Top             =   840
      Value           =   -1  'True
      Width           =   1935
   End
   Begin VB.Frame fraCustomer 
      Caption         =   "&Customer"
      Height          =   2055
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   2895
      Begin VB.TextBox txtName 
         BackColor       =   &H80000005&
         Height          =   285
         Left            =   960
         TabIndex        =   2
         Top             =   360
         Width           =   1815
      End
      Begin VB.Label lblName 
         Caption         =   "Café &name:"
         Height          =   255
         Left            =   120
         TabIndex        =   1
         Top             =   360
         Width           =   735
      End
   End
   Begin VB.Line linSplit 
      BorderColor     =   &H80000010&
      X1              =   120
      X2              =   5880
      Y1              =   2400
      Y2              =   2400
   End
   Begin VB.Menu mnuFile 
      Caption         =   "&File"
      Begin VB.Menu mnuFileExit 
         Caption         =   "E&xit"
      End
   End
End
Attribute VB_Name = "frmOrder"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private Sub cmdOK_Click()
    Unload Me
End Sub
