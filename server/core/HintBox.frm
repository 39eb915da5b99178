VERSION 4.00
Begin VB.Form HintBox 
   AutoRedraw      =   -1  'True
   BackColor       =   &H0000FFFF&
   BorderStyle     =   1  'Fixed Single
   ClientHeight    =   195
   ClientLeft      =   0
   ClientTop       =   0
   ClientWidth     =   1500
   ControlBox      =   0   'False
   Height          =   300
   Left            =   0
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ShowInTaskbar   =   0   'False
   Top             =   0
   Visible         =   0   'False
   Width           =   1500
   Begin VB.Label Tip 
      AutoSize        =   -1  'True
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
      ForeColor       =   &H00000000&
      Height          =   165
      Left            =   15
      Top             =   0
      Width           =   45
   End
End
Attribute VB_Name = "HintBox"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
