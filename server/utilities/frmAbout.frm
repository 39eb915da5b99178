VERSION 4.00
Begin VB.Form frmAbout 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "About Tarnwick"
   ClientHeight    =   4080
   ClientLeft      =   1095
   ClientTop       =   1515
   ClientWidth     =   7200
   ControlBox      =   0   'False
   Height          =   4485
   Left            =   1035
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ShowInTaskbar   =   0   'False
   Top             =   1170
   Width           =   7320
   Begin VB.Image imgProduct 
      Height          =   960
      Left            =   240
      Top             =   240
      Width           =   960
   End
   Begin VB.Label lblProduct 
      Caption         =   "Tarnwick"
      Height          =   495
      Left            =   1440
      Top             =   240
      Width           =   5535
      BeginProperty Font 
         name            =   "MS Sans Serif"
         charset         =   0
         weight          =   700
         size            =   18
         underline       =   0   'False
         italic          =   0   'False
         strikethrough   =   0   'False
      EndProperty
   End
   Begin VB.Label lblVersion 
      Caption         =   "Tarnwick Version "
      Height          =   255
      Left            =   1440
      Top             =   840
      Width           =   5535
   End
   Begin VB.Label lblDescription 
      Caption         =   "Tools for the form designer and the code window: alignment and tab order, comments and bookmarks, a code library, a picture capture, and a launcher for the programs, help files and documents you work with."
      Height          =   1815
      Left            =   1440
      Top             =   1320
      Width           =   5535
   End
   Begin VB.CommandButton Command1 
      Cancel          =   -1  'True
      Caption         =   "OK"
      Default         =   -1  'True
      Height          =   375
      Left            =   5760
      TabIndex        =   0
      Top             =   3480
      Width           =   1215
   End
End
Attribute VB_Name = "frmAbout"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
