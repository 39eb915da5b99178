VERSION 4.00
Begin VB.Form AlignNotice 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Tarnwick"
   ClientHeight    =   600
   ClientLeft      =   2760
   ClientTop       =   3750
   ClientWidth     =   2970
   ControlBox      =   0   'False
   Height          =   1005
   Left            =   2700
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ShowInTaskbar   =   0   'False
   Top             =   3405
   Visible         =   0   'False
   Width           =   3090
   Begin VB.Timer tmrClose 
      Enabled         =   0   'False
      Interval        =   2000
      Left            =   2520
      Top             =   120
   End
   Begin VB.Image imgLeft 
      Height          =   360
      Left            =   120
      Top             =   120
      Width           =   360
   End
   Begin VB.Image imgRight 
      Height          =   360
      Left            =   2490
      Top             =   120
      Width           =   360
   End
   Begin VB.Label lblNotice 
      Alignment       =   2  'Center
      BeginProperty Font 
         name            =   "MS Sans Serif"
         charset         =   0
         weight          =   700
         size            =   8.25
         underline       =   0   'False
         italic          =   0   'False
         strikethrough   =   0   'False
      EndProperty
      Caption         =   "Alignment cancelled!"
      Height          =   255
      Left            =   540
      Top             =   180
      Width           =   1890
   End
End
Attribute VB_Name = "AlignNotice"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
