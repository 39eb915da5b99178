VERSION 4.00
Begin VB.Form frmGotoBookmark 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Goto Bookmark"
   ClientHeight    =   3600
   ClientLeft      =   1095
   ClientTop       =   1515
   ClientWidth     =   6960
   HelpContextID   =   10
   Height          =   4005
   Left            =   1035
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ShowInTaskbar   =   0   'False
   Top             =   1170
   Width           =   7080
   Begin VB.Frame Frame1 
      Caption         =   "&Bookmarks"
      Height          =   3375
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   5295
      Begin ComctlLib.TreeView TreeView1 
         Height          =   2895
         Left            =   120
         TabIndex        =   1
         Top             =   300
         Width           =   5055
         Indentation     =   60
         Style           =   1
      End
   End
   Begin VB.CommandButton cmdGo 
      Caption         =   "&Go"
      Default         =   -1  'True
      Height          =   375
      Left            =   5580
      TabIndex        =   2
      Top             =   180
      Width           =   1215
   End
   Begin VB.CommandButton cmdDelete 
      Caption         =   "&Delete"
      Height          =   375
      Left            =   5580
      TabIndex        =   3
      Top             =   660
      Width           =   1215
   End
   Begin VB.CommandButton cmdDeleteAll 
      Caption         =   "Delete &All"
      Height          =   375
      Left            =   5580
      TabIndex        =   4
      Top             =   1140
      Width           =   1215
   End
   Begin VB.CommandButton cmdClose 
      Cancel          =   -1  'True
      Caption         =   "Close"
      Height          =   375
      Left            =   5580
      TabIndex        =   5
      Top             =   1620
      Width           =   1215
   End
   Begin VB.CommandButton cmdHelp 
      Caption         =   "&Help"
      Height          =   375
      Left            =   5580
      TabIndex        =   6
      Top             =   2100
      Width           =   1215
   End
   Begin ComctlLib.ImageList ImageList1 
      Left            =   5580
      Top             =   2760
      ImageWidth      =   16
      ImageHeight     =   16
   End
End
Attribute VB_Name = "frmGotoBookmark"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
