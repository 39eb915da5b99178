VERSION 4.00
Begin VB.Form AutoTab 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "AutoTab"
   ClientHeight    =   2295
   ClientLeft      =   1140
   ClientTop       =   1515
   ClientWidth     =   4575
   ControlBox      =   0   'False
   Height          =   2700
   Left            =   1080
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ScaleHeight     =   2295
   ScaleWidth      =   4575
   ShowInTaskbar   =   0   'False
   Top             =   1170
   Width           =   4695
   Begin VB.CommandButton cmdOK 
      Caption         =   "OK"
      Default         =   -1  'True
      Height          =   375
      Left            =   1080
      TabIndex        =   0
      Top             =   1740
      Width           =   1095
   End
   Begin VB.CommandButton cmdCancel 
      Cancel          =   -1  'True
      Caption         =   "Cancel"
      Height          =   375
      Left            =   2400
      TabIndex        =   1
      Top             =   1740
      Width           =   1095
   End
   Begin VB.Label LblAutoTab 
      Caption         =   "can automatically set the tab order for a form in a left-to-right and top-to-bottom fashion."
      Height          =   615
      Left            =   240
      TabIndex        =   2
      Top             =   180
      Width           =   4095
      WordWrap        =   -1  'True
   End
   Begin VB.Label lblQuestion 
      Caption         =   "Would you like to do this?"
      Height          =   255
      Left            =   240
      TabIndex        =   3
      Top             =   900
      Width           =   4095
   End
   Begin VB.CheckBox chkKeepLabels 
      Caption         =   "&Keep labels with their controls"
      Height          =   255
      Left            =   240
      TabIndex        =   4
      Top             =   1260
      Width           =   4095
   End
End
Attribute VB_Name = "AutoTab"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
