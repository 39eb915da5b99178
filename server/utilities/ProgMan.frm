VERSION 4.00
Begin VB.Form ProgMan 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Run Programs"
   ClientHeight    =   3315
   ClientLeft      =   1095
   ClientTop       =   1515
   ClientWidth     =   7275
   ControlBox      =   -1  'True
   Height          =   3720
   Left            =   1035
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ShowInTaskbar   =   0   'False
   Top             =   1170
   Width           =   7395
   Begin TabCtl.TabStrip tabMain 
      Height          =   2535
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   5655
      Tabs            =   3
      TabsPerRow      =   3
      Tab             =   0
      TabCaption(0)   =   "Programs"
      TabCaption(1)   =   "Help Files"
      TabCaption(2)   =   "Documents"
      Begin VB.ListBox ProgList 
         Height          =   1980
         Left            =   120
         Sorted          =   -1  'True
         TabIndex        =   1
         Top             =   420
         Width           =   5415
      End
      Begin VB.ListBox HelpList 
         Height          =   1980
         Left            =   120
         Sorted          =   -1  'True
         TabIndex        =   2
         Top             =   420
         Visible         =   0   'False
         Width           =   5415
      End
      Begin VB.ListBox DocList 
         Height          =   1980
         Left            =   120
         Sorted          =   -1  'True
         TabIndex        =   3
         Top             =   420
         Visible         =   0   'False
         Width           =   5415
      End
   End
   Begin VB.CommandButton cmdRunProg 
      Caption         =   "&Run"
      Height          =   375
      Left            =   5910
      TabIndex        =   4
      Top             =   180
      Width           =   1245
   End
   Begin VB.CommandButton cmdOpenHelp 
      Visible         =   0   'False
      Caption         =   "&Open"
      Height          =   375
      Left            =   5910
      TabIndex        =   5
      Top             =   180
      Width           =   1245
   End
   Begin VB.CommandButton cmdOpenDoc 
      Visible         =   0   'False
      Caption         =   "&Open"
      Height          =   375
      Left            =   5910
      TabIndex        =   6
      Top             =   180
      Width           =   1245
   End
   Begin VB.CommandButton cmdAdd 
      Caption         =   "&Add..."
      Height          =   375
      Left            =   5910
      TabIndex        =   7
      Top             =   660
      Width           =   1245
   End
   Begin VB.CommandButton cmdEdit 
      Caption         =   "&Edit..."
      Height          =   375
      Left            =   5910
      TabIndex        =   8
      Top             =   1140
      Width           =   1245
   End
   Begin VB.CommandButton CmdRemove 
      Caption         =   "Re&move"
      Height          =   375
      Left            =   5910
      TabIndex        =   9
      Top             =   1620
      Width           =   1245
   End
   Begin VB.CommandButton cmdClose 
      Cancel          =   -1  'True
      Caption         =   "Close"
      Height          =   375
      Left            =   5910
      TabIndex        =   10
      Top             =   2340
      Width           =   1245
   End
   Begin VB.CommandButton cmdHelp 
      Caption         =   "&Help"
      Height          =   375
      Left            =   5910
      TabIndex        =   11
      Top             =   2820
      Width           =   1245
   End
   Begin VB.Frame Frame1 
      Height          =   495
      Left            =   120
      TabIndex        =   12
      Top             =   2730
      Width           =   5655
      Begin VB.Label Label2 
         Caption         =   "Location:"
         Height          =   255
         Left            =   120
         TabIndex        =   13
         Top             =   180
         Width           =   5415
      End
   End
End
Attribute VB_Name = "ProgMan"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
