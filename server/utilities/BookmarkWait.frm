VERSION 4.00
Begin VB.Form BookmarkWait 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Bookmark"
   ClientHeight    =   1065
   ClientLeft      =   1095
   ClientTop       =   1515
   ClientWidth     =   3870
   ControlBox      =   0   'False
   Height          =   1470
   Left            =   1035
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ShowInTaskbar   =   0   'False
   Top             =   1170
   Width           =   3990
   Begin VB.Label Label1 
      Alignment       =   2  'Center
      Caption         =   "Setting bookmark."
      Height          =   255
      Left            =   120
      Top             =   180
      Width           =   3630
   End
   Begin VB.Label Label2 
      Alignment       =   2  'Center
      Caption         =   "Please wait..."
      Height          =   255
      Left            =   120
      Top             =   600
      Width           =   3630
   End
End
Attribute VB_Name = "BookmarkWait"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
