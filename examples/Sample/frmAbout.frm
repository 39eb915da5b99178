VERSION 4.00
Begin VB.Form frmAbout 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "About Address Book"
   ClientHeight    =   2040
   ClientLeft      =   2340
   ClientTop       =   2040
   ClientWidth     =   4245
   BeginProperty Font 
      name            =   "MS Sans Serif"
      charset         =   0
      weight          =   700
      size            =   8.25
      underline       =   0   'False
      italic          =   0   'False
      strikethrough   =   0   'False
   EndProperty
   Height          =   2445
   Left            =   2280
   LinkTopic       =   "Form1"
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ScaleHeight     =   2040
   ScaleWidth      =   4245
   Top             =   1695
   Width           =   4365
   Begin VB.CommandButton cmdOK 
      Cancel          =   -1  'True
      Caption         =   "OK"
      Default         =   -1  'True
      Height          =   375
      Left            =   2880
      TabIndex        =   0
      Top             =   1500
      Width           =   1215
   End
   Begin VB.Label lblVersion 
      Caption         =   "Version 1.0"
      Height          =   255
      Left            =   240
      TabIndex        =   2
      Top             =   600
      Width           =   3735
   End
   Begin VB.Label lblTitle 
      Caption         =   "Address Book"
      BeginProperty Font 
         name            =   "MS Sans Serif"
         charset         =   0
         weight          =   700
         size            =   12
         underline       =   0   'False
         italic          =   0   'False
         strikethrough   =   0   'False
      EndProperty
      Height          =   375
      Left            =   240
      TabIndex        =   1
      Top             =   180
      Width           =   3735
   End
   Begin VB.Line linRule 
      BorderColor     =   &H00808080&
      X1              =   240
      X2              =   4080
      Y1              =   1320
      Y2              =   1320
   End
End
Attribute VB_Name = "frmAbout"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit

Private Sub cmdOK_Click()
    Unload Me
End Sub

Private Sub Form_Load()
    lblVersion.Caption = "Version " & App.Major & "." & App.Minor & "." & App.Revision
End Sub
