VERSION 4.00
Begin VB.Form Options 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Options"
   ClientHeight    =   3165
   ClientLeft      =   1095
   ClientTop       =   1515
   ClientWidth     =   6945
   ControlBox      =   -1  'True
   Height          =   3570
   Left            =   1035
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ShowInTaskbar   =   0   'False
   Top             =   1170
   Width           =   7065
   Begin TabCtl.TabStrip tabMain 
      Height          =   2895
      Left            =   120
      Tab             =   0
      TabCaption(0)   =   "General"
      TabCaption(1)   =   "Revision Comments"
      TabCaption(2)   =   "Subroutine Header"
      TabIndex        =   0
      Tabs            =   3
      TabsPerRow      =   3
      Top             =   120
      Width           =   5415
      Begin VB.PictureBox picPanel 
         BorderStyle     =   0  'None
         Height          =   2400
         Index           =   0
         Left            =   60
         TabIndex        =   1
         Top             =   420
         Width           =   5295
         Begin VB.CheckBox chkTooltips 
            Caption         =   "Show &ToolTips"
            Height          =   255
            Left            =   120
            TabIndex        =   2
            Top             =   120
            Width           =   4095
         End
         Begin VB.CheckBox chkRestoreProject 
            Caption         =   "R&estore Last Project at Startup"
            Height          =   255
            Left            =   120
            TabIndex        =   3
            Top             =   480
            Width           =   4095
         End
         Begin VB.CheckBox chkCloseProject 
            Caption         =   "Close &Project Window on Double-Click"
            Height          =   255
            Left            =   120
            TabIndex        =   4
            Top             =   840
            Width           =   4095
         End
         Begin VB.Label lblAutoSave 
            Caption         =   "&Automatic Save Every:"
            Height          =   255
            Left            =   120
            TabIndex        =   5
            Top             =   1350
            Width           =   1815
         End
         Begin VB.TextBox txtAutoSave 
            Height          =   300
            Left            =   1980
            MaxLength       =   2
            TabIndex        =   6
            Text            =   "10"
            Top             =   1290
            Width           =   375
         End
         Begin Spin.SpinButton spnAutoSave 
            Height          =   300
            Left            =   2355
            TabIndex        =   7
            Top             =   1290
            Width           =   255
         End
         Begin VB.Label lblMinutes 
            Caption         =   "Minutes"
            Height          =   255
            Left            =   2700
            TabIndex        =   8
            Top             =   1350
            Width           =   855
         End
      End
      Begin VB.PictureBox picPanel 
         BorderStyle     =   0  'None
         Enabled         =   0   'False
         Height          =   2400
         Index           =   1
         Left            =   60
         TabIndex        =   9
         Top             =   420
         Visible         =   0   'False
         Width           =   5295
         Begin VB.Label lblPreRev 
            Caption         =   "&Before Revision:"
            Height          =   255
            Left            =   0
            TabIndex        =   10
            Top             =   0
            Width           =   3735
         End
         Begin VB.TextBox txtPreRev 
            Height          =   975
            Left            =   0
            MaxLength       =   10000
            MultiLine       =   -1  'True
            ScrollBars      =   3  'Both
            TabIndex        =   11
            Top             =   240
            Width           =   3735
         End
         Begin VB.Label lblPostRev 
            Caption         =   "&After Revision:"
            Height          =   255
            Left            =   0
            TabIndex        =   12
            Top             =   1275
            Width           =   3735
         End
         Begin VB.TextBox txtPostRev 
            Height          =   885
            Left            =   0
            MaxLength       =   10000
            MultiLine       =   -1  'True
            ScrollBars      =   3  'Both
            TabIndex        =   13
            Top             =   1515
            Width           =   3735
         End
         Begin VB.Label lblRevLegend 
            Caption         =   "%Date% = Date"
            Height          =   255
            Index           =   0
            Left            =   3855
            Top             =   240
            Width           =   1380
         End
         Begin VB.Label lblRevLegend 
            Caption         =   "%Time% = Time"
            Height          =   255
            Index           =   1
            Left            =   3855
            Top             =   540
            Width           =   1380
         End
         Begin VB.Label lblRevLegend 
            Caption         =   "%Project% = Project"
            Height          =   255
            Index           =   2
            Left            =   3855
            Top             =   840
            Width           =   1380
         End
      End
      Begin VB.PictureBox picPanel 
         BorderStyle     =   0  'None
         Enabled         =   0   'False
         Height          =   2400
         Index           =   2
         Left            =   60
         TabIndex        =   14
         Top             =   420
         Visible         =   0   'False
         Width           =   5295
         Begin VB.TextBox txtSubHeader 
            Height          =   2400
            Left            =   0
            MaxLength       =   20000
            MultiLine       =   -1  'True
            ScrollBars      =   3  'Both
            TabIndex        =   15
            Top             =   0
            Width           =   3735
         End
         Begin VB.Label lblHeaderLegend 
            Caption         =   "%Date% = Date"
            Height          =   255
            Index           =   0
            Left            =   3855
            Top             =   240
            Width           =   1380
         End
         Begin VB.Label lblHeaderLegend 
            Caption         =   "%Time% = Time"
            Height          =   255
            Index           =   1
            Left            =   3855
            Top             =   540
            Width           =   1380
         End
         Begin VB.Label lblHeaderLegend 
            Caption         =   "%Project% = Project"
            Height          =   255
            Index           =   2
            Left            =   3855
            Top             =   840
            Width           =   1380
         End
      End
   End
   Begin VB.CommandButton cmdOK 
      Caption         =   "OK"
      Default         =   -1  'True
      Height          =   375
      Left            =   5700
      TabIndex        =   16
      Top             =   180
      Width           =   1215
   End
   Begin VB.CommandButton cmdCancel 
      Cancel          =   -1  'True
      Caption         =   "Cancel"
      Height          =   375
      Left            =   5700
      TabIndex        =   17
      Top             =   660
      Width           =   1215
   End
   Begin VB.CommandButton cmdHelp 
      Caption         =   "&Help"
      Height          =   375
      Left            =   5700
      TabIndex        =   18
      Top             =   1140
      Width           =   1215
   End
End
Attribute VB_Name = "Options"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
