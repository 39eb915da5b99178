VERSION 4.00
Begin VB.Form CodeForm 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   " Code Manager"
   ClientHeight    =   5730
   ClientLeft      =   1095
   ClientTop       =   1515
   ClientWidth     =   8910
   Height          =   6135
   Left            =   1035
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ShowInTaskbar   =   0   'False
   Top             =   1170
   Width           =   9000
   Begin TabCtl.TabStrip tabMain 
      Height          =   3300
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   7440
      Tabs            =   5
      TabsPerRow      =   5
      Tab             =   0
      TabCaption(0)   =   "Win API Calls"
      TabCaption(1)   =   "Win API Constants"
      TabCaption(2)   =   "Win API Types"
      TabCaption(3)   =   "User APIs"
      TabCaption(4)   =   "User Code"
      Begin VB.PictureBox picPage 
         BorderStyle     =   0  'None
         Height          =   2820
         Index           =   0
         Left            =   60
         ScaleHeight     =   2820
         ScaleWidth      =   7320
         Tag             =   "0"
         TabIndex        =   1
         Top             =   420
         Visible         =   -1  'True
         Width           =   7320
         Begin VB.Label lblCallGroups 
            Caption         =   "&Group By:"
            Height          =   255
            Left            =   120
            TabIndex        =   2
            Top             =   150
            Width           =   855
         End
         Begin VB.ComboBox cboAPICallGroups 
            Height          =   315
            Left            =   1020
            Style           =   2  'Dropdown List
            TabIndex        =   3
            Top             =   90
            Width           =   3075
         End
         Begin VB.ListBox APICallList 
            Height          =   1815
            Left            =   120
            Sorted          =   -1  'True
            TabIndex        =   4
            Top             =   510
            Width           =   3975
         End
         Begin VB.CommandButton cmdCallSelect 
            Caption         =   "&Select"
            Height          =   375
            Left            =   4260
            TabIndex        =   5
            Top             =   90
            Width           =   1215
         End
         Begin VB.CommandButton cmdFindCall 
            Caption         =   "&Find..."
            Height          =   375
            Index           =   0
            Left            =   4260
            TabIndex        =   6
            Top             =   540
            Width           =   1215
         End
         Begin VB.CommandButton cmdFindCall 
            Caption         =   "Find &Next"
            Enabled         =   0   'False
            Height          =   375
            Index           =   1
            Left            =   4260
            TabIndex        =   7
            Top             =   990
            Width           =   1215
         End
         Begin VB.CommandButton cmdAPIHelpCall 
            Caption         =   "AP&I Help"
            Enabled         =   0   'False
            Height          =   375
            Left            =   4260
            TabIndex        =   8
            Top             =   1440
            Width           =   1215
         End
         Begin Ctl3D.Frame fraPlatform 
            Caption         =   "Platform"
            Height          =   1035
            Index           =   0
            Left            =   5640
            Tag             =   "0"
            TabIndex        =   9
            Top             =   30
            Width           =   1560
            Begin Ctl3D.Option OptWinVer 
               Caption         =   "1&6-bit"
               Height          =   255
               Index           =   0
               Left            =   180
               TabIndex        =   10
               Top             =   270
               Width           =   1215
            End
            Begin Ctl3D.Option OptWinVer 
               Caption         =   "&32-bit"
               Height          =   255
               Index           =   1
               Left            =   180
               TabIndex        =   11
               Top             =   600
               Width           =   1215
            End
         End
         Begin Ctl3D.Panel pnlCallDesc 
            Alignment       =   1  'Left Justify - MIDDLE
            BevelOuter      =   2  'Inset
            Height          =   375
            Left            =   120
            Tag             =   "0"
            Top             =   2370
            Width           =   7080
         End
      End
      Begin VB.PictureBox picPage 
         BorderStyle     =   0  'None
         Height          =   2820
         Index           =   1
         Left            =   60
         ScaleHeight     =   2820
         ScaleWidth      =   7320
         Tag             =   "1"
         TabIndex        =   12
         Top             =   420
         Visible         =   0   'False
         Width           =   7320
         Begin VB.Label lblConstGroups 
            Caption         =   "&Group By:"
            Height          =   255
            Left            =   120
            TabIndex        =   13
            Top             =   150
            Width           =   855
         End
         Begin VB.ComboBox cboAPIConstGroups 
            Height          =   315
            Left            =   1020
            Style           =   2  'Dropdown List
            TabIndex        =   14
            Top             =   90
            Width           =   3075
         End
         Begin VB.ListBox APIConstList 
            Height          =   2235
            Left            =   120
            Sorted          =   -1  'True
            TabIndex        =   15
            Top             =   510
            Width           =   3975
         End
         Begin VB.CommandButton cmdConstSelect 
            Caption         =   "&Select"
            Height          =   375
            Left            =   4260
            TabIndex        =   16
            Top             =   90
            Width           =   1215
         End
         Begin VB.CommandButton cmdFindConst 
            Caption         =   "&Find..."
            Height          =   375
            Index           =   0
            Left            =   4260
            TabIndex        =   17
            Top             =   540
            Width           =   1215
         End
         Begin VB.CommandButton cmdFindConst 
            Caption         =   "Find &Next"
            Enabled         =   0   'False
            Height          =   375
            Index           =   1
            Left            =   4260
            TabIndex        =   18
            Top             =   990
            Width           =   1215
         End
         Begin VB.CommandButton cmdAPIHelpCons 
            Caption         =   "AP&I Help"
            Enabled         =   0   'False
            Height          =   375
            Left            =   4260
            TabIndex        =   19
            Top             =   1440
            Width           =   1215
         End
         Begin Ctl3D.Frame fraPlatform 
            Caption         =   "Platform"
            Height          =   1035
            Index           =   1
            Left            =   5640
            Tag             =   "1"
            TabIndex        =   20
            Top             =   30
            Width           =   1560
            Begin Ctl3D.Option OptWinVer 
               Caption         =   "1&6-bit"
               Height          =   255
               Index           =   2
               Left            =   180
               TabIndex        =   21
               Top             =   270
               Width           =   1215
            End
            Begin Ctl3D.Option OptWinVer 
               Caption         =   "&32-bit"
               Height          =   255
               Index           =   3
               Left            =   180
               TabIndex        =   22
               Top             =   600
               Width           =   1215
            End
         End
      End
      Begin VB.PictureBox picPage 
         BorderStyle     =   0  'None
         Height          =   2820
         Index           =   2
         Left            =   60
         ScaleHeight     =   2820
         ScaleWidth      =   7320
         Tag             =   "2"
         TabIndex        =   23
         Top             =   420
         Visible         =   0   'False
         Width           =   7320
         Begin VB.ListBox APITypeList 
            Height          =   2235
            Left            =   120
            Sorted          =   -1  'True
            TabIndex        =   24
            Top             =   90
            Width           =   3975
         End
         Begin VB.CommandButton cmdTypeSelect 
            Caption         =   "&Select"
            Height          =   375
            Left            =   4260
            TabIndex        =   25
            Top             =   90
            Width           =   1215
         End
         Begin VB.CommandButton cmdFindType 
            Caption         =   "&Find..."
            Height          =   375
            Index           =   0
            Left            =   4260
            TabIndex        =   26
            Top             =   540
            Width           =   1215
         End
         Begin VB.CommandButton cmdFindType 
            Caption         =   "Find &Next"
            Enabled         =   0   'False
            Height          =   375
            Index           =   1
            Left            =   4260
            TabIndex        =   27
            Top             =   990
            Width           =   1215
         End
         Begin VB.CommandButton cmdAPIHelpType 
            Caption         =   "AP&I Help"
            Enabled         =   0   'False
            Height          =   375
            Left            =   4260
            TabIndex        =   28
            Top             =   1440
            Width           =   1215
         End
         Begin Ctl3D.Frame fraPlatform 
            Caption         =   "Platform"
            Height          =   1035
            Index           =   2
            Left            =   5640
            Tag             =   "2"
            TabIndex        =   29
            Top             =   30
            Width           =   1560
            Begin Ctl3D.Option OptWinVer 
               Caption         =   "1&6-bit"
               Height          =   255
               Index           =   4
               Left            =   180
               TabIndex        =   30
               Top             =   270
               Width           =   1215
            End
            Begin Ctl3D.Option OptWinVer 
               Caption         =   "&32-bit"
               Height          =   255
               Index           =   5
               Left            =   180
               TabIndex        =   31
               Top             =   600
               Width           =   1215
            End
         End
         Begin Ctl3D.Panel pnlTypeDesc 
            Alignment       =   1  'Left Justify - MIDDLE
            BevelOuter      =   2  'Inset
            Height          =   375
            Left            =   120
            Tag             =   "2"
            Top             =   2370
            Width           =   7080
         End
      End
      Begin VB.PictureBox picPage 
         BorderStyle     =   0  'None
         Height          =   2820
         Index           =   3
         Left            =   60
         ScaleHeight     =   2820
         ScaleWidth      =   7320
         Tag             =   "3"
         TabIndex        =   32
         Top             =   420
         Visible         =   0   'False
         Width           =   7320
         Begin VB.Label lblUserAPI 
            Caption         =   "&User API:"
            Height          =   255
            Left            =   120
            TabIndex        =   41
            Top             =   150
            Width           =   855
         End
         Begin VB.ComboBox cboUserAPI 
            Height          =   315
            Left            =   1020
            Sorted          =   -1  'True
            Style           =   2  'Dropdown List
            TabIndex        =   42
            Top             =   90
            Width           =   3075
         End
         Begin TabCtl.TabStrip tabUserAPI 
            Height          =   2250
            Left            =   120
            Tag             =   "3"
            TabIndex        =   43
            Top             =   510
            Width           =   3975
            Tabs            =   3
            TabsPerRow      =   3
            Tab             =   0
            TabCaption(0)   =   "Calls"
            TabCaption(1)   =   "Constants"
            TabCaption(2)   =   "Types"
            Begin VB.ListBox UAPICallList 
               Height          =   1815
               Left            =   60
               Sorted          =   -1  'True
               TabIndex        =   44
               Top             =   375
               Width           =   3855
            End
            Begin VB.ListBox UAPIConsList 
               Height          =   1815
               Left            =   60
               Sorted          =   -1  'True
               TabIndex        =   45
               Top             =   375
               Visible         =   0   'False
               Width           =   3855
            End
            Begin VB.ListBox UAPITypeList 
               Height          =   1815
               Left            =   60
               Sorted          =   -1  'True
               TabIndex        =   46
               Top             =   375
               Visible         =   0   'False
               Width           =   3855
            End
         End
         Begin VB.CommandButton cmdUAPISelect 
            Caption         =   "&Select"
            Enabled         =   0   'False
            Height          =   375
            Left            =   4260
            TabIndex        =   47
            Top             =   90
            Width           =   1215
         End
         Begin VB.CommandButton cmdFindUAPI 
            Caption         =   "&Find..."
            Enabled         =   0   'False
            Height          =   375
            Index           =   0
            Left            =   4260
            TabIndex        =   48
            Top             =   540
            Width           =   1215
         End
         Begin VB.CommandButton cmdFindUAPI 
            Caption         =   "Find &Next"
            Enabled         =   0   'False
            Height          =   375
            Index           =   1
            Left            =   4260
            TabIndex        =   49
            Top             =   990
            Width           =   1215
         End
         Begin VB.CommandButton cmdUAPIHelp 
            Caption         =   "AP&I Help"
            Enabled         =   0   'False
            Height          =   375
            Left            =   4260
            TabIndex        =   50
            Top             =   1440
            Width           =   1215
         End
         Begin VB.CommandButton cmdAPIManager 
            Caption         =   "API &Manager..."
            Height          =   375
            Left            =   4260
            TabIndex        =   51
            Top             =   1890
            Width           =   1215
         End
      End
      Begin VB.PictureBox picPage 
         BorderStyle     =   0  'None
         Height          =   2820
         Index           =   4
         Left            =   60
         ScaleHeight     =   2820
         ScaleWidth      =   7320
         Tag             =   "4"
         TabIndex        =   33
         Top             =   420
         Visible         =   0   'False
         Width           =   7320
         Begin VB.ListBox Titles 
            Height          =   1425
            Left            =   120
            Sorted          =   -1  'True
            TabIndex        =   52
            Top             =   90
            Width           =   3975
         End
         Begin VB.TextBox Description 
            BackColor       =   &H00C0C0C0&
            Height          =   1095
            Left            =   120
            Locked          =   -1  'True
            MultiLine       =   -1  'True
            ScrollBars      =   2  'Vertical
            TabIndex        =   53
            Top             =   1620
            Width           =   7080
         End
         Begin VB.TextBox Code 
            Height          =   495
            Left            =   5640
            MultiLine       =   -1  'True
            TabIndex        =   54
            Top             =   90
            Visible         =   0   'False
            Width           =   1215
         End
         Begin VB.CommandButton cmdUserCodeSelect 
            Caption         =   "&Select"
            Enabled         =   0   'False
            Height          =   345
            Left            =   4260
            TabIndex        =   55
            Top             =   90
            Width           =   1215
         End
         Begin VB.CommandButton cmdNewUserCode 
            Caption         =   "&New..."
            Height          =   345
            Left            =   4260
            TabIndex        =   56
            Top             =   450
            Width           =   1215
         End
         Begin VB.CommandButton cmdEditUserCode 
            Caption         =   "&Edit..."
            Enabled         =   0   'False
            Height          =   345
            Left            =   4260
            TabIndex        =   57
            Top             =   810
            Width           =   1215
         End
         Begin VB.CommandButton cmdDeleteUserCode 
            Caption         =   "&Delete"
            Enabled         =   0   'False
            Height          =   345
            Left            =   4260
            TabIndex        =   58
            Top             =   1170
            Width           =   1215
         End
      End
   End
   Begin VB.Frame Frame3 
      Caption         =   "Code Editor"
      Height          =   2070
      Left            =   120
      TabIndex        =   34
      Top             =   3540
      Width           =   8670
      Begin VB.TextBox txtStorage 
         Height          =   1650
         HideSelection   =   0   'False
         Left            =   120
         MaxLength       =   32000
         MultiLine       =   -1  'True
         ScrollBars      =   3  'Both
         TabIndex        =   35
         Top             =   270
         Width           =   7215
      End
      Begin VB.CommandButton cmdClearAll 
         Caption         =   "Clea&r"
         Enabled         =   0   'False
         Height          =   375
         Left            =   7455
         TabIndex        =   36
         Top             =   270
         Width           =   1095
      End
      Begin VB.CommandButton cmdCopyClip 
         Caption         =   "&Copy"
         Enabled         =   0   'False
         Height          =   375
         Left            =   7455
         TabIndex        =   37
         Top             =   720
         Width           =   1095
      End
      Begin VB.CommandButton cmdCopyVB 
         Caption         =   "&Paste "
         Enabled         =   0   'False
         Height          =   375
         Left            =   7455
         TabIndex        =   38
         Top             =   1170
         Width           =   1095
      End
   End
   Begin VB.CommandButton cmdClose 
      Cancel          =   -1  'True
      Caption         =   "Close"
      Height          =   375
      Left            =   7680
      TabIndex        =   39
      Top             =   120
      Width           =   1095
   End
   Begin VB.CommandButton cmdHelp 
      Caption         =   "&Help"
      Height          =   375
      Left            =   7680
      TabIndex        =   40
      Top             =   570
      Width           =   1095
   End
   Begin MSComDlg.CommonDialog CommonDialog1 
      Left            =   7680
      Top             =   2880
   End
End
Attribute VB_Name = "CodeForm"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
