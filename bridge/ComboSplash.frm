VERSION 4.00
Begin VB.Form ComboSplash 
   BorderStyle     =   0  'None
   ClientHeight    =   2430
   ClientLeft      =   0
   ClientTop       =   0
   ClientWidth     =   7425
   Height          =   2430
   Left            =   0
   ScaleHeight     =   2430
   ScaleWidth      =   7425
   ShowInTaskbar   =   0   'False
   Top             =   0
   Width           =   7425
   Begin VB.PictureBox picSplash 
      AutoSize        =   -1  'True
      BorderStyle     =   0  'None
      Height          =   2430
      Left            =   0
      ScaleHeight     =   2430
      ScaleWidth      =   7425
      TabIndex        =   0
      Top             =   0
      Width           =   7425
      Begin VB.Label lblVersion 
         Alignment       =   1  'Right Justify
         BackStyle       =   0  'Transparent
         Caption         =   "Version"
         Height          =   270
         Left            =   4830
         TabIndex        =   1
         Top             =   60
         Width           =   2370
      End
   End
End
Attribute VB_Name = "ComboSplash"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
