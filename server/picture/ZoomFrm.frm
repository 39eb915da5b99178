VERSION 4.00
Begin VB.Form ZoomFrm 
   BorderStyle     =   5  'Sizable ToolWindow
   Caption         =   "Zoom"
   ClientHeight    =   4500
   ClientLeft      =   60
   ClientTop       =   300
   ClientWidth     =   6000
   ControlBox      =   0   'False
   HelpContextID   =   50
   Height          =   4860
   Left            =   2000
   LinkTopic       =   "Form1"
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ScaleHeight     =   300
   ScaleMode       =   3  'Pixel
   ScaleWidth      =   400
   ShowInTaskbar   =   0   'False
   Top             =   2000
   Visible         =   0   'False
   Width           =   6120
   Begin VB.Frame Frame1 
      Caption         =   "&Zoom Level 1:1"
      Height          =   48
      Left            =   4
      TabIndex        =   0
      Top             =   2
      Width           =   200
      Begin VB.HScrollBar scrZoomPercent 
         Height          =   255
         LargeChange     =   5
         Left            =   120
         Max             =   15
         Min             =   1
         TabIndex        =   1
         Top             =   300
         Value           =   1
         Width           =   2760
      End
   End
   Begin VB.CommandButton cmdClose 
      Cancel          =   -1  'True
      Caption         =   "Close"
      Default         =   -1  'True
      Height          =   23
      Left            =   315
      TabIndex        =   2
      Top             =   4
      Width           =   75
   End
   Begin VB.CommandButton cmdHelp 
      Caption         =   "&Help"
      Height          =   23
      Left            =   315
      TabIndex        =   3
      Top             =   29
      Width           =   75
   End
   Begin VB.PictureBox picZoom 
      AutoRedraw      =   -1  'True
      BackColor       =   &H00FFFFFF&
      Height          =   241
      Left            =   0
      ScaleHeight     =   237
      ScaleMode       =   3  'Pixel
      ScaleWidth      =   393
      TabIndex        =   4
      Top             =   56
      Width           =   397
   End
   Begin VB.PictureBox picStorage 
      AutoRedraw      =   -1  'True
      BackColor       =   &H00FFFFFF&
      Height          =   241
      Left            =   600
      ScaleHeight     =   237
      ScaleMode       =   3  'Pixel
      ScaleWidth      =   393
      TabIndex        =   5
      Top             =   56
      Width           =   397
   End
   Begin VB.Image imgZoomCur 
      Height          =   32
      Left            =   200
      Top             =   8
      Visible         =   0   'False
      Width           =   32
   End
End
Attribute VB_Name = "ZoomFrm"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
