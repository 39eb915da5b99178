VERSION 4.00
Begin VB.Form FindFrm 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Find"
   ClientHeight    =   525
   ClientLeft      =   1095
   ClientTop       =   1515
   ClientWidth     =   5385
   Height          =   930
   Left            =   1035
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ShowInTaskbar   =   0   'False
   Top             =   1170
   Width           =   5475
   Begin VB.Label lblFind 
      Caption         =   "&Find What:"
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   150
      Width           =   915
   End
   Begin VB.ComboBox cboFind 
      Height          =   315
      Left            =   1080
      Sorted          =   -1  'True
      TabIndex        =   1
      Top             =   90
      Width           =   2415
   End
   Begin VB.CommandButton cmdOK 
      Caption         =   "OK"
      Default         =   -1  'True
      Height          =   375
      Left            =   3600
      TabIndex        =   2
      Top             =   60
      Width           =   855
   End
   Begin VB.CommandButton cmdCancel 
      Cancel          =   -1  'True
      Caption         =   "Cancel"
      Height          =   375
      Left            =   4500
      TabIndex        =   3
      Top             =   60
      Width           =   795
   End
End
Attribute VB_Name = "FindFrm"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
