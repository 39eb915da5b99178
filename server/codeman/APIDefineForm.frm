VERSION 4.00
Begin VB.Form APIDefineForm 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "API Manager"
   ClientHeight    =   3195
   ClientLeft      =   1095
   ClientTop       =   1515
   ClientWidth     =   6105
   Height          =   3600
   Left            =   1035
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ShowInTaskbar   =   0   'False
   Top             =   1170
   Width           =   6195
   Begin VB.Label lblInstalled 
      Caption         =   "&Installed APIs:"
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   2175
   End
   Begin VB.ListBox LstUserAPIs 
      Height          =   1620
      Left            =   120
      Sorted          =   -1  'True
      TabIndex        =   1
      Top             =   390
      Width           =   4335
   End
   Begin VB.Frame Frame1 
      Height          =   975
      Left            =   120
      TabIndex        =   2
      Top             =   2100
      Width           =   4335
      Begin VB.Label LblLocation 
         Caption         =   "Location:"
         Height          =   615
         Left            =   120
         TabIndex        =   3
         Top             =   270
         Width           =   4095
      End
   End
   Begin VB.CommandButton CmdClose 
      Cancel          =   -1  'True
      Caption         =   "Close"
      Height          =   375
      Left            =   4680
      TabIndex        =   4
      Top             =   390
      Width           =   1215
   End
   Begin VB.CommandButton CmdAdd 
      Caption         =   "&Add..."
      Height          =   375
      Left            =   4680
      TabIndex        =   5
      Top             =   840
      Width           =   1215
   End
   Begin VB.CommandButton CmdEdit 
      Caption         =   "&Edit..."
      Height          =   375
      Left            =   4680
      TabIndex        =   6
      Top             =   1290
      Width           =   1215
   End
   Begin VB.CommandButton CmdRemove 
      Caption         =   "&Remove"
      Height          =   375
      Left            =   4680
      TabIndex        =   7
      Top             =   1740
      Width           =   1215
   End
   Begin VB.CommandButton CmdHelp 
      Caption         =   "&Help"
      Height          =   375
      Left            =   4680
      TabIndex        =   8
      Top             =   2190
      Width           =   1215
   End
End
Attribute VB_Name = "APIDefineForm"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
