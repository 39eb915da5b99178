VERSION 4.00
Begin VB.Form TWKMain 
   BorderStyle     =   0  'None
   Caption         =   "Tarnwick"
   ClientHeight    =   1140
   ClientLeft      =   0
   ClientTop       =   0
   ClientWidth     =   15000
   ControlBox      =   0   'False
   Height          =   1140
   Left            =   0
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ScaleHeight     =   1140
   ScaleWidth      =   15000
   ShowInTaskbar   =   0   'False
   Top             =   0
   Visible         =   0   'False
   Width           =   15000
   Begin VB.PictureBox Toolbar 
      BorderStyle     =   0  'None
      Height          =   430
      Index           =   0
      Left            =   0
      ScaleHeight     =   430
      ScaleWidth      =   6400
      TabIndex        =   0
      Top             =   50
      Width           =   6400
      Begin VB.Image Image1 
         Height          =   330
         Index           =   0
         Left            =   50
         Top             =   50
         Width           =   345
      End
   End
   Begin VB.PictureBox Toolbar 
      BorderStyle     =   0  'None
      Height          =   430
      Index           =   1
      Left            =   0
      ScaleHeight     =   430
      ScaleWidth      =   15000
      TabIndex        =   1
      Top             =   430
      Width           =   15000
   End
   Begin VB.PictureBox Picture1 
      BorderStyle     =   0  'None
      Height          =   255
      Left            =   0
      ScaleHeight     =   255
      ScaleWidth      =   2400
      TabIndex        =   2
      Top             =   870
      Width           =   2400
      Begin VB.Label Label1 
         BackStyle       =   0  'Transparent
         BeginProperty Font 
            name            =   "Small Fonts"
            charset         =   0
            weight          =   400
            size            =   6.75
            underline       =   0   'False
            italic          =   0   'False
            strikethrough   =   0   'False
         EndProperty
         Height          =   195
         Left            =   30
         Top             =   30
         Width           =   2340
      End
   End
   Begin VB.Timer Timer1 
      Enabled         =   0   'False
      Interval        =   100
      Left            =   2880
      Top             =   870
   End
   Begin VB.Timer tmrToolTip 
      Interval        =   0
      Left            =   3360
      Top             =   870
   End
   Begin VB.Timer tmrAutoSave 
      Enabled         =   0   'False
      Interval        =   1000
      Left            =   4320
      Top             =   870
   End
   Begin PicClip.PictureClip PictureClip1 
      Left            =   3840
      Top             =   870
      Rows            =   4
      Cols            =   41
   End
End
Attribute VB_Name = "TWKMain"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
