VERSION 4.00
Begin VB.Form frmScreenCapture 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Picture Capture"
   ClientHeight    =   3480
   ClientLeft      =   45
   ClientTop       =   330
   ClientWidth     =   7905
   HelpContextID   =   55
   Height          =   3900
   Left            =   1000
   LinkTopic       =   "Form1"
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ScaleHeight     =   232
   ScaleMode       =   3  'Pixel
   ScaleWidth      =   527
   ShowInTaskbar   =   0   'False
   Top             =   1000
   Visible         =   0   'False
   Width           =   8000
   Begin VB.Frame fraSelectImage 
      Caption         =   "Select Image &From:"
      Height          =   142
      Left            =   6
      TabIndex        =   0
      Top             =   4
      Width           =   196
      Begin VB.ComboBox CboSelect 
         Height          =   315
         Left            =   120
         Style           =   2  'Dropdown List
         TabIndex        =   1
         Top             =   300
         Width           =   2700
      End
      Begin VB.CommandButton cmdGetImage 
         Caption         =   "&Get Image..."
         Height          =   345
         Left            =   120
         TabIndex        =   2
         Top             =   720
         Width           =   1500
      End
      Begin VB.Label lblSelectedArea 
         Caption         =   "Width:"
         Height          =   255
         Left            =   120
         TabIndex        =   3
         Top             =   1230
         Width           =   600
      End
      Begin VB.Label lblFixedWidth 
         Caption         =   "Width:"
         Height          =   255
         Left            =   120
         TabIndex        =   4
         Top             =   1230
         Visible         =   0   'False
         Width           =   600
      End
      Begin VB.TextBox txtWidth 
         Height          =   285
         Left            =   720
         TabIndex        =   5
         Text            =   "1"
         Top             =   1200
         Visible         =   0   'False
         Width           =   600
      End
      Begin VB.Label lblHeight 
         Caption         =   "Height:"
         Height          =   255
         Left            =   1440
         TabIndex        =   6
         Top             =   1230
         Width           =   600
      End
      Begin VB.TextBox txtHeight 
         Height          =   285
         Left            =   2100
         TabIndex        =   7
         Text            =   "1"
         Top             =   1200
         Visible         =   0   'False
         Width           =   600
      End
      Begin VB.Label lblTargetWind 
         Caption         =   "Drag Target to Select Window"
         Height          =   255
         Left            =   120
         TabIndex        =   8
         Top             =   1230
         Visible         =   0   'False
         Width           =   2100
      End
      Begin VB.PictureBox picTargetWind 
         BorderStyle     =   0  'None
         Height          =   480
         Left            =   2340
         ScaleHeight     =   32
         ScaleMode       =   3  'Pixel
         ScaleWidth      =   32
         TabIndex        =   9
         Top             =   1110
         Visible         =   0   'False
         Width           =   480
      End
      Begin VB.CheckBox chkHideMe 
         Caption         =   "&Hide this Window During Capture"
         Height          =   255
         Left            =   120
         TabIndex        =   10
         Top             =   1710
         Width           =   2760
      End
   End
   Begin VB.Frame fraSaveImage 
      Caption         =   "Save Image &To:"
      Height          =   80
      Left            =   6
      TabIndex        =   11
      Top             =   148
      Width           =   196
      Begin VB.ComboBox CboSave 
         Height          =   315
         Left            =   120
         Style           =   2  'Dropdown List
         TabIndex        =   12
         Top             =   300
         Width           =   2700
      End
      Begin VB.CommandButton cmdSaveImage 
         Caption         =   "&Save Image..."
         Enabled         =   0   'False
         Height          =   345
         Left            =   120
         TabIndex        =   13
         Top             =   720
         Width           =   1500
      End
   End
   Begin VB.Frame fraImage 
      Caption         =   "Image"
      Height          =   180
      Left            =   208
      TabIndex        =   14
      Top             =   4
      Width           =   313
      Begin VB.Frame fraPreview 
         BorderStyle     =   0  'None
         Caption         =   "Image"
         Height          =   2295
         Left            =   90
         TabIndex        =   15
         Top             =   240
         Width           =   4515
         Begin VB.PictureBox picZoom 
            AutoRedraw      =   -1  'True
            BackColor       =   &H00E0E0E0&
            Height          =   2295
            Left            =   0
            ScaleHeight     =   149
            ScaleMode       =   3  'Pixel
            ScaleWidth      =   297
            TabIndex        =   16
            Top             =   0
            Width           =   4515
            Begin BRPictLib.BRPict brPict 
               Height          =   149
               Left            =   0
               Top             =   0
               Width           =   297
            End
            Begin VB.VScrollBar vsbPreview 
               Height          =   133
               Left            =   281
               TabIndex        =   22
               Top             =   0
               Visible         =   0   'False
               Width           =   16
            End
            Begin VB.HScrollBar hsbPreview 
               Height          =   16
               Left            =   0
               TabIndex        =   23
               Top             =   133
               Visible         =   0   'False
               Width           =   281
            End
         End
      End
   End
   Begin VB.Frame fraZoomIt 
      Caption         =   "Preview &Zoom Level 1:1"
      Height          =   42
      Left            =   208
      TabIndex        =   17
      Top             =   186
      Width           =   196
      Begin VB.HScrollBar scrZoomPercent 
         Height          =   255
         LargeChange     =   5
         Left            =   120
         Max             =   15
         Min             =   1
         TabIndex        =   18
         Top             =   300
         Value           =   1
         Width           =   2700
      End
   End
   Begin VB.CommandButton cmdClose 
      Cancel          =   -1  'True
      Caption         =   "Close"
      Height          =   25
      Left            =   410
      TabIndex        =   19
      Top             =   192
      Width           =   54
   End
   Begin VB.CommandButton cmdHelp 
      Caption         =   "&Help"
      Height          =   25
      Left            =   467
      TabIndex        =   20
      Top             =   192
      Width           =   54
   End
   Begin VB.PictureBox picStorage 
      AutoRedraw      =   -1  'True
      BackColor       =   &H00FFFFFF&
      BorderStyle     =   0  'None
      Height          =   149
      Left            =   727
      ScaleHeight     =   149
      ScaleMode       =   3  'Pixel
      ScaleWidth      =   297
      TabIndex        =   21
      Top             =   0
      Width           =   297
   End
   Begin MSComDlg.CommonDialog CMDialog1 
      Left            =   480
      Top             =   0
   End
   Begin VB.Image imgZoomCur 
      Height          =   32
      Left            =   480
      Top             =   40
      Visible         =   0   'False
      Width           =   32
   End
   Begin VB.Image imgCrossHair 
      Height          =   32
      Left            =   480
      Top             =   80
      Visible         =   0   'False
      Width           =   32
   End
   Begin VB.Image imgTargetcur 
      Height          =   32
      Left            =   480
      Top             =   120
      Visible         =   0   'False
      Width           =   32
   End
End
Attribute VB_Name = "frmScreenCapture"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
