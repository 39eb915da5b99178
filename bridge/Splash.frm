VERSION 4.00
Begin VB.Form Splash 
   BorderStyle     =   0  'None
   ClientHeight    =   4500
   ClientLeft      =   0
   ClientTop       =   0
   ClientWidth     =   7515
   ControlBox      =   0   'False
   Height          =   4500
   Left            =   0
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ScaleHeight     =   4500
   ScaleWidth      =   7515
   ShowInTaskbar   =   0   'False
   Top             =   0
   Width           =   7515
   Begin VB.PictureBox picSplash 
      AutoSize        =   -1  'True
      BorderStyle     =   0  'None
      Height          =   4500
      Left            =   0
      ScaleHeight     =   4500
      ScaleWidth      =   7515
      TabIndex        =   0
      Top             =   0
      Width           =   7515
      Begin VB.Label lblVersion 
         Alignment       =   1  'Right Justify
         BackColor       =   &H00C0C0C0&
         Caption         =   "Version"
         Height          =   276
         Left            =   5040
         TabIndex        =   1
         Top             =   2520
         Width           =   2220
      End
   End
End
Attribute VB_Name = "Splash"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
