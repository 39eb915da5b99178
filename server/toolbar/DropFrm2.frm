VERSION 4.00
Begin VB.Form DropFrm2 
   BorderStyle     =   0  'None
   ClientHeight    =   1095
   ClientLeft      =   0
   ClientTop       =   0
   ClientWidth     =   11640
   ControlBox      =   0   'False
   Height          =   1095
   Left            =   0
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ScaleHeight     =   1095
   ScaleWidth      =   11640
   ShowInTaskbar   =   0   'False
   Top             =   0
   Width           =   11640
   Begin VB.PictureBox Picture1 
      BorderStyle     =   0  'None
      Height          =   1095
      Left            =   0
      ScaleHeight     =   1095
      ScaleWidth      =   11640
      TabIndex        =   0
      Top             =   0
      Width           =   11640
      Begin VB.Image Image1 
         Height          =   330
         Index           =   0
         Left            =   50
         Top             =   50
         Width           =   345
      End
   End
End
Attribute VB_Name = "DropFrm2"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
