VERSION 4.00
Begin VB.Form AddForm 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "New User Code Routine"
   ClientHeight    =   5355
   ClientLeft      =   1095
   ClientTop       =   1515
   ClientWidth     =   6795
   ControlBox      =   0   'False
   Height          =   5760
   Left            =   1035
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ShowInTaskbar   =   0   'False
   Top             =   1170
   Width           =   6885
   Begin VB.Label lblTitle 
      Caption         =   "&Title:"
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   150
      Width           =   1215
   End
   Begin VB.TextBox txtTitle 
      Height          =   315
      Left            =   1380
      MaxLength       =   1000
      TabIndex        =   1
      Top             =   120
      Width           =   4095
   End
   Begin VB.Label lblDesc 
      Caption         =   "Descri&ption:"
      Height          =   255
      Left            =   120
      TabIndex        =   2
      Top             =   570
      Width           =   1215
   End
   Begin VB.TextBox txtDesc 
      Height          =   855
      Left            =   1380
      MaxLength       =   5000
      MultiLine       =   -1  'True
      ScrollBars      =   2  'Vertical
      TabIndex        =   3
      Top             =   540
      Width           =   4095
   End
   Begin VB.Label lblDeclare 
      Caption         =   "&Declarations:"
      Height          =   255
      Left            =   120
      TabIndex        =   4
      Top             =   1530
      Width           =   1215
   End
   Begin VB.TextBox txtDeclare 
      Height          =   1215
      Left            =   1380
      MaxLength       =   20000
      MultiLine       =   -1  'True
      ScrollBars      =   3  'Both
      TabIndex        =   5
      Top             =   1500
      Width           =   5295
   End
   Begin VB.Label lblCode 
      Caption         =   "&Code:"
      Height          =   255
      Left            =   120
      TabIndex        =   6
      Top             =   2850
      Width           =   1215
   End
   Begin VB.TextBox txtCode 
      Height          =   2415
      Left            =   1380
      MaxLength       =   20000
      MultiLine       =   -1  'True
      ScrollBars      =   3  'Both
      TabIndex        =   7
      Top             =   2820
      Width           =   5295
   End
   Begin VB.CommandButton cmdOK 
      Caption         =   "OK"
      Default         =   -1  'True
      Height          =   375
      Left            =   5580
      TabIndex        =   8
      Top             =   120
      Width           =   1095
   End
   Begin VB.CommandButton cmdCancel 
      Cancel          =   -1  'True
      Caption         =   "Cancel"
      Height          =   375
      Left            =   5580
      TabIndex        =   9
      Top             =   570
      Width           =   1095
   End
   Begin VB.CommandButton cmdHelp 
      Caption         =   "&Help"
      Height          =   375
      Left            =   5580
      TabIndex        =   10
      Top             =   1020
      Width           =   1095
   End
End
Attribute VB_Name = "AddForm"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
