VERSION 4.00
Begin VB.Form ActivateFrm 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "- Activate Window"
   ClientHeight    =   3480
   ClientLeft      =   1095
   ClientTop       =   1515
   ClientWidth     =   5940
   ControlBox      =   -1  'True
   Height          =   3885
   Left            =   1035
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ShowInTaskbar   =   0   'False
   Top             =   1170
   Width           =   6060
   Begin VB.ListBox LstWindows 
      Height          =   2790
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   5700
   End
   Begin VB.CommandButton cmdOK 
      Caption         =   "OK"
      Default         =   -1  'True
      Height          =   375
      Left            =   3240
      TabIndex        =   1
      Top             =   3000
      Width           =   1215
   End
   Begin VB.CommandButton cmdCancel 
      Cancel          =   -1  'True
      Caption         =   "Cancel"
      Height          =   375
      Left            =   4605
      TabIndex        =   2
      Top             =   3000
      Width           =   1215
   End
End
Attribute VB_Name = "ActivateFrm"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
