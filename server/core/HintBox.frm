VERSION 4.00
Begin VB.Form HintBox 
   BackColor       =   &H80000018&
   BorderStyle     =   0  'None
   ClientHeight    =   300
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
      Height          =   195
      Left            =   35
      Top             =   25
      Width           =   45
   End
End
Attribute VB_Name = "HintBox"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
