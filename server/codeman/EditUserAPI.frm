VERSION 4.00
Begin VB.Form EditUserAPI 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Add/Edit User API"
   ClientHeight    =   1995
   ClientLeft      =   1095
   ClientTop       =   1515
   ClientWidth     =   6825
   Height          =   2400
   Left            =   1035
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ShowInTaskbar   =   0   'False
   Top             =   1170
   Width           =   6915
   Begin VB.Label lblFileName 
      Caption         =   "&File Name:"
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   180
      Width           =   975
   End
   Begin VB.TextBox txtFileName 
      Height          =   315
      Left            =   1140
      TabIndex        =   1
      Top             =   150
      Width           =   3855
   End
   Begin VB.CommandButton cmdFileBrowse 
      Caption         =   "&Browse..."
      Height          =   315
      Left            =   5100
      TabIndex        =   2
      Top             =   150
      Width           =   1095
   End
   Begin VB.Label lblTitle 
      Caption         =   "&Title:"
      Height          =   255
      Left            =   120
      TabIndex        =   3
      Top             =   630
      Width           =   975
   End
   Begin VB.TextBox txtTitle 
      Height          =   315
      Left            =   1140
      TabIndex        =   4
      Top             =   600
      Width           =   3855
   End
   Begin VB.Label lblHelpName 
      Caption         =   "H&elp File:"
      Height          =   255
      Left            =   120
      TabIndex        =   5
      Top             =   1080
      Width           =   975
   End
   Begin VB.TextBox txtHelpName 
      Height          =   315
      Left            =   1140
      TabIndex        =   6
      Top             =   1050
      Width           =   3855
   End
   Begin VB.CommandButton cmdHelpBrowse 
      Caption         =   "B&rowse..."
      Height          =   315
      Left            =   5100
      TabIndex        =   7
      Top             =   1050
      Width           =   1095
   End
   Begin VB.CommandButton cmdOK 
      Caption         =   "OK"
      Default         =   -1  'True
      Height          =   375
      Left            =   2700
      TabIndex        =   8
      Top             =   1530
      Width           =   1215
   End
   Begin VB.CommandButton cmdCancel 
      Cancel          =   -1  'True
      Caption         =   "Cancel"
      Height          =   375
      Left            =   4020
      TabIndex        =   9
      Top             =   1530
      Width           =   1215
   End
   Begin VB.CommandButton cmdHelp 
      Caption         =   "&Help"
      Height          =   375
      Left            =   5340
      TabIndex        =   10
      Top             =   1530
      Width           =   1215
   End
   Begin MSComDlg.CommonDialog CommonDialog1 
      Left            =   120
      Top             =   1500
   End
End
Attribute VB_Name = "EditUserAPI"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
