VERSION 4.00
Begin VB.Form WaitForm 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Working..."
   ClientHeight    =   1065
   ClientLeft      =   1095
   ClientTop       =   1515
   ClientWidth     =   4230
   ControlBox      =   0   'False
   Height          =   1470
   Left            =   1035
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ShowInTaskbar   =   0   'False
   Top             =   1170
   Width           =   4350
   Begin VB.Label Message 
      Alignment       =   2  'Center
      BeginProperty Font 
         name            =   "MS Sans Serif"
         charset         =   0
         weight          =   700
         size            =   8.25
         underline       =   0   'False
         italic          =   0   'False
         strikethrough   =   0   'False
      EndProperty
      Height          =   255
      Left            =   120
      Top             =   180
      Width           =   3990
   End
   Begin VB.Label lblPleaseWait 
      Alignment       =   2  'Center
      Caption         =   "Please wait..."
      Height          =   255
      Left            =   120
      Top             =   600
      Width           =   3990
   End
End
Attribute VB_Name = "WaitForm"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
