VERSION 4.00
Begin VB.Form Form2 
   Caption         =   "Form2"
   ClientHeight    =   1020
   ClientLeft      =   1140
   ClientTop       =   1515
   ClientWidth     =   2160
   Height          =   1425
   Left            =   1080
   ShowInTaskbar   =   0   'False
   Top             =   1170
   Visible         =   0   'False
   Width           =   2280
   Begin VB.Timer Timer1 
      Enabled         =   0   'False
      Interval        =   1
      Left            =   120
      Top             =   120
   End
End
Attribute VB_Name = "Form2"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
