VERSION 5.00
Object = "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0"; "MSCOMCTL.OCX"
Begin VB.Form frmMixed 
   Caption         =   "Say ""hi"" 'now'"
   ClientHeight    =   3195
   ScaleMode       =   3  'Pixel
   Icon            =   "frmMixed.frx":0000
   Begin VB.Frame fraOuter 
      Height          =   2000
      Left            =   -75000
      Begin VB.PictureBox picInner 
         ScaleMode       =   0  'User
         ScaleWidth      =   100
         ScaleHeight     =   50
         Begin VB.Label lblItem 
            Caption         =   $"frmMixed.frx":13E92
            Index           =   2
            Left            =   10
         End
         Begin VB.Label lblItem 
            Index           =   0
         End
      End
   End
   Begin VB.Line linRule 
      X1              =   0
      X2              =   120
      Y1              =   8.25
      Y2              =   8.25
   End
   Begin VB.CommandButton cmdOK 
      BeginProperty FONT {0BE35203-8F91-11CE-9DE3-00AA004BB851} 
         Name            =   "MS Sans Serif"
         Size            =   8.25
         Bold            =   -1  'True
      EndProperty
      BackColor       =   &H8000000F&
   End
   Begin VB.Menu mnuFile 
      Caption         =   "&File"
      Begin VB.Menu mnuSep 
         Caption         =   "-"
      End
   End
End
Attribute VB_Name = "frmMixed"
Attribute VB_Exposed = False
Option Explicit
