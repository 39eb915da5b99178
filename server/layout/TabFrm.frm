VERSION 4.00
Begin VB.Form TabFrm 
   BorderStyle     =   0  'None
   ClientHeight    =   270
   ClientLeft      =   0
   ClientTop       =   0
   ClientWidth     =   4800
   ControlBox      =   0   'False
   Height          =   270
   Left            =   0
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ScaleHeight     =   270
   ScaleWidth      =   4800
   ShowInTaskbar   =   0   'False
   Top             =   0
   Width           =   4800
   Begin Ctl3D.Panel Panel 
      Align           =   1  'Align Top
      Alignment       =   1  'Left Justify - MIDDLE
      BackColor       =   &H000000FF&
      Caption         =   " Set TabIndex: 0"
      BeginProperty Font 
         name            =   "MS Sans Serif"
         charset         =   0
         weight          =   700
         size            =   8.25
         underline       =   0   'False
         italic          =   0   'False
         strikethrough   =   0   'False
      EndProperty
      ForeColor       =   &H00FFFFFF&
      Height          =   270
      Left            =   0
      Top             =   0
      Width           =   4800
   End
End
Attribute VB_Name = "TabFrm"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
