VERSION 4.00
Begin VB.Form TipODay 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Tip of the Day"
   ClientHeight    =   3180
   ClientLeft      =   1095
   ClientTop       =   1515
   ClientWidth     =   5880
   ControlBox      =   -1  'True
   Height          =   3585
   Left            =   1035
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ShowInTaskbar   =   0   'False
   Top             =   1170
   Width           =   6000
   BeginProperty Font 
      name            =   "MS Sans Serif"
      charset         =   0
      weight          =   700
      size            =   8.25
      underline       =   0   'False
      italic          =   0   'False
      strikethrough   =   0   'False
   EndProperty
   Begin VB.Frame fraTip 
      Height          =   2655
      Left            =   120
      TabIndex        =   0
      Top             =   60
      Width           =   4335
      Begin VB.PictureBox picTip 
         BackColor       =   &H00FFFFFF&
         BorderStyle     =   0  'None
         Height          =   2385
         Left            =   90
         TabIndex        =   1
         Top             =   180
         Width           =   4155
         Begin VB.Image imgHeading 
            Height          =   480
            Left            =   120
            Top             =   120
            Width           =   480
         End
         Begin VB.Label lblHeading 
            BackColor       =   &H00FFFFFF&
            Caption         =   "Did you know..."
            Height          =   375
            Left            =   720
            Top             =   180
            Width           =   3255
            BeginProperty Font 
               name            =   "MS Sans Serif"
               charset         =   0
               weight          =   700
               size            =   12
               underline       =   0   'False
               italic          =   0   'False
               strikethrough   =   0   'False
            EndProperty
         End
         Begin VB.Label txtTip 
            BackColor       =   &H00FFFFFF&
            Caption         =   ""
            Height          =   1575
            Left            =   120
            Top             =   720
            Width           =   3915
         End
      End
   End
   Begin VB.CheckBox chkShowTips 
      Caption         =   "&Show Tips at Startup"
      Height          =   255
      Left            =   120
      TabIndex        =   6
      Top             =   2820
      Width           =   3135
   End
   Begin VB.CommandButton cmdOK 
      Caption         =   "OK"
      Default         =   -1  'True
      Height          =   375
      Left            =   4575
      TabIndex        =   2
      Top             =   120
      Width           =   1215
   End
   Begin VB.CommandButton cmdNext 
      Caption         =   "&Next Tip"
      Height          =   375
      Left            =   4575
      TabIndex        =   3
      Top             =   600
      Width           =   1215
   End
   Begin VB.CommandButton cmdPrev 
      Caption         =   "&PreviousTip"
      Height          =   375
      Left            =   4575
      TabIndex        =   4
      Top             =   1080
      Width           =   1215
   End
   Begin VB.CommandButton cmdHelp 
      Caption         =   "&Help"
      Height          =   375
      Left            =   4575
      TabIndex        =   5
      Top             =   1560
      Width           =   1215
   End
End
Attribute VB_Name = "TipODay"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
