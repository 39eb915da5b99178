VERSION 5.00
Object = "{F9043C88-F6F2-101A-A3C9-08002B2F49FB}#1.0#0"; "COMDLG32.OCX"
Begin VB.Form AddProgFrm 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Add/Edit File"
   ClientHeight    =   1245
   ClientLeft      =   1095
   ClientTop       =   1515
   ClientWidth     =   6360
   ControlBox      =   -1  'True
   Height          =   1650
   Left            =   1035
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ShowInTaskbar   =   0   'False
   Top             =   1170
   Width           =   6480
   Begin VB.Label lblFileName 
      Caption         =   "&File Name:"
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   135
      Width           =   1095
   End
   Begin VB.TextBox TxtFileName 
      Height          =   300
      Left            =   1260
      MaxLength       =   1000
      TabIndex        =   1
      Top             =   90
      Width           =   3615
   End
   Begin VB.CommandButton CmdBrowse 
      Caption         =   "&Browse..."
      Height          =   375
      Left            =   4995
      TabIndex        =   2
      Top             =   60
      Width           =   1245
   End
   Begin VB.Label lblFileDesc 
      Caption         =   "&Description:"
      Height          =   255
      Left            =   120
      TabIndex        =   3
      Top             =   525
      Width           =   1095
   End
   Begin VB.TextBox TxtFileDesc 
      Height          =   300
      Left            =   1260
      MaxLength       =   40
      TabIndex        =   4
      Top             =   480
      Width           =   3615
   End
   Begin VB.CommandButton CmdOK 
      Default         =   -1  'True
      Caption         =   "OK"
      Height          =   375
      Left            =   2340
      TabIndex        =   5
      Top             =   840
      Width           =   1215
   End
   Begin VB.CommandButton CmdCancel 
      Cancel          =   -1  'True
      Caption         =   "Cancel"
      Height          =   375
      Left            =   3660
      TabIndex        =   6
      Top             =   840
      Width           =   1215
   End
   Begin VB.CommandButton CmdHelp 
      Caption         =   "&Help"
      Height          =   375
      Left            =   4995
      TabIndex        =   7
      Top             =   840
      Width           =   1245
   End
   Begin MSComDlg.CommonDialog CommonDialog1 
      Left            =   120
      Top             =   720
   End
End
Attribute VB_Name = "AddProgFrm"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
