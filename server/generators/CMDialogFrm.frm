VERSION 4.00
Begin VB.Form CMDialogFrm 
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Common Dialog Designer"
   ClientHeight    =   6525
   ClientLeft      =   1095
   ClientTop       =   1515
   ClientWidth     =   9030
   Height          =   6930
   Left            =   1035
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ShowInTaskbar   =   0   'False
   Top             =   1170
   Width           =   9120
   Begin TabCtl.TabStrip tabMain 
      Height          =   6300
      Left            =   120
      Tab             =   0
      TabCaption(0)   =   "Open Dialog"
      TabCaption(1)   =   "Save Dialog"
      TabCaption(2)   =   "Color Dialog"
      TabCaption(3)   =   "Font Dialog"
      TabCaption(4)   =   "Print Dialog"
      TabIndex        =   0
      Tabs            =   5
      TabsPerRow      =   5
      Top             =   120
      Width           =   7560
      Begin VB.PictureBox picPanel 
         BorderStyle     =   0  'None
         Enabled         =   -1  'True
         Height          =   5780
         Index           =   0
         Left            =   60
         ScaleHeight     =   5780
         ScaleWidth      =   7440
         TabIndex        =   1
         Top             =   420
         Visible         =   -1  'True
         Width           =   7440
         Begin VB.Label lblName 
            Caption         =   "C&ontrol Name:"
            Height          =   255
            Index           =   0
            Left            =   120
            TabIndex        =   2
            Top             =   150
            Width           =   1300
         End
         Begin VB.TextBox CMDialogName 
            Height          =   315
            Index           =   0
            Left            =   1440
            MaxLength       =   40
            TabIndex        =   3
            Text            =   "CommonDialog1"
            Top             =   120
            Width           =   2040
         End
         Begin VB.CheckBox Check3 
            Caption         =   "Use Constants in &Generated Code"
            Height          =   255
            Index           =   0
            Left            =   3720
            TabIndex        =   4
            Top             =   150
            Value           =   1  'Checked
            Width           =   3540
         End
         Begin VB.Label lblDialogTitle 
            Caption         =   "Di&alog Title:"
            Height          =   255
            Index           =   0
            Left            =   120
            TabIndex        =   5
            Top             =   570
            Width           =   1300
         End
         Begin VB.TextBox DialogTitle 
            Height          =   315
            Index           =   0
            Left            =   1440
            MaxLength       =   255
            TabIndex        =   6
            Top             =   540
            Width           =   2040
         End
         Begin VB.Label lblFileName 
            Caption         =   "File &Name:"
            Height          =   255
            Index           =   0
            Left            =   120
            TabIndex        =   7
            Top             =   960
            Width           =   1300
         End
         Begin VB.TextBox FileName 
            Height          =   315
            Index           =   0
            Left            =   1440
            MaxLength       =   256
            TabIndex        =   8
            Top             =   930
            Width           =   2040
         End
         Begin VB.Label lblInitDir 
            Caption         =   "Initial Di&r:"
            Height          =   255
            Index           =   0
            Left            =   120
            TabIndex        =   9
            Top             =   1350
            Width           =   1300
         End
         Begin VB.TextBox InitDir 
            Height          =   315
            Index           =   0
            Left            =   1440
            TabIndex        =   10
            Top             =   1320
            Width           =   2040
         End
         Begin VB.Label lblMaxFileSize 
            Caption         =   "Max Name &Length:"
            Height          =   255
            Index           =   0
            Left            =   120
            TabIndex        =   11
            Top             =   1740
            Width           =   1300
         End
         Begin VB.TextBox MaxFileSize 
            Height          =   315
            Index           =   0
            Left            =   1440
            MaxLength       =   5
            TabIndex        =   12
            Text            =   "256"
            Top             =   1710
            Width           =   700
         End
         Begin VB.Label lblDefaultExt 
            Caption         =   "Default E&xt:"
            Height          =   255
            Index           =   0
            Left            =   2220
            TabIndex        =   13
            Top             =   1740
            Width           =   900
         End
         Begin VB.TextBox DefaultExt 
            Height          =   315
            Index           =   0
            Left            =   3060
            MaxLength       =   4
            TabIndex        =   14
            Top             =   1710
            Width           =   420
         End
         Begin VB.Label lblFilterIndex 
            Caption         =   "&Index:"
            Height          =   255
            Index           =   0
            Left            =   120
            TabIndex        =   15
            Top             =   2130
            Width           =   1300
         End
         Begin VB.TextBox FilterIndex 
            Height          =   315
            Index           =   0
            Left            =   1440
            MaxLength       =   5
            TabIndex        =   16
            Top             =   2100
            Width           =   700
         End
         Begin VB.Label lblOptions 
            Caption         =   "Option&s:"
            Height          =   255
            Index           =   0
            Left            =   3720
            TabIndex        =   17
            Top             =   570
            Width           =   1500
         End
         Begin VB.CheckBox chkOpenDlg 
            Caption         =   ""
            Height          =   255
            Index           =   0
            Left            =   3720
            TabIndex        =   18
            Top             =   840
            Visible         =   0   'False
            Width           =   3300
         End
         Begin VB.ListBox lstOpenDlg 
            Height          =   1620
            Left            =   3720
            TabIndex        =   19
            Top             =   840
            Width           =   3600
         End
         Begin VB.Label lblFilters 
            Caption         =   "&Filters:"
            Height          =   255
            Index           =   0
            Left            =   120
            TabIndex        =   20
            Top             =   2610
            Width           =   1300
         End
         Begin VB.TextBox Filters 
            Height          =   315
            Index           =   0
            Left            =   1440
            TabIndex        =   21
            Top             =   2580
            Width           =   5880
         End
         Begin VB.CheckBox chkFilters 
            Caption         =   ""
            Height          =   255
            Index           =   0
            Left            =   1440
            TabIndex        =   22
            Top             =   2970
            Visible         =   0   'False
            Width           =   5580
         End
         Begin VB.ListBox lstFilters 
            Height          =   1425
            Left            =   1440
            TabIndex        =   23
            Top             =   2970
            Width           =   5880
         End
         Begin VB.Frame fraHelp 
            Caption         =   "Help"
            Height          =   1140
            Index           =   0
            Left            =   120
            TabIndex        =   24
            Top             =   4560
            Width           =   7200
            Begin VB.CheckBox FlagShowHelp 
               Caption         =   "Sho&w Help Button"
               Height          =   255
               Index           =   0
               Left            =   120
               TabIndex        =   25
               Top             =   270
               Width           =   2040
            End
            Begin VB.Label lblHelpFile 
               Caption         =   "S&upporting Help File:"
               Height          =   255
               Index           =   0
               Left            =   2220
               TabIndex        =   26
               Top             =   270
               Width           =   1700
            End
            Begin VB.TextBox HelpFile 
               Height          =   315
               Index           =   0
               Left            =   3960
               MaxLength       =   256
               TabIndex        =   27
               Top             =   240
               Width           =   1800
            End
            Begin VB.CommandButton HelpFileBrowseBtn 
               Caption         =   "&Browse..."
               Height          =   375
               Index           =   0
               Left            =   5880
               TabIndex        =   28
               Top             =   210
               Width           =   1200
            End
            Begin VB.Label lblHelpCommand 
               Caption         =   "Co&mmand:"
               Height          =   255
               Index           =   0
               Left            =   120
               TabIndex        =   29
               Top             =   750
               Width           =   900
            End
            Begin VB.ComboBox HelpCommand 
               Height          =   315
               Index           =   0
               Left            =   1020
               Sorted          =   -1  'True
               Style           =   2  'Dropdown List
               TabIndex        =   30
               Top             =   720
               Width           =   2400
            End
            Begin VB.Label lblHelpContext 
               Caption         =   "Context I&D:"
               Height          =   255
               Index           =   0
               Left            =   3540
               TabIndex        =   31
               Top             =   750
               Width           =   1000
            End
            Begin VB.TextBox HelpContext 
               BackColor       =   &H8000000F&
               Enabled         =   0   'False
               Height          =   315
               Index           =   0
               Left            =   4560
               MaxLength       =   10
               TabIndex        =   32
               Top             =   720
               Width           =   900
            End
            Begin VB.Label lblHelpKey 
               Caption         =   "&Keyword:"
               Height          =   255
               Index           =   0
               Left            =   5580
               TabIndex        =   33
               Top             =   750
               Width           =   780
            End
            Begin VB.TextBox HelpKey 
               BackColor       =   &H8000000F&
               Enabled         =   0   'False
               Height          =   315
               Index           =   0
               Left            =   6360
               TabIndex        =   34
               Top             =   720
               Width           =   720
            End
         End
      End
      Begin VB.PictureBox picPanel 
         BorderStyle     =   0  'None
         Enabled         =   0   'False
         Height          =   5780
         Index           =   1
         Left            =   60
         ScaleHeight     =   5780
         ScaleWidth      =   7440
         TabIndex        =   35
         Top             =   420
         Visible         =   0   'False
         Width           =   7440
         Begin VB.Label lblName 
            Caption         =   "C&ontrol Name:"
            Height          =   255
            Index           =   1
            Left            =   120
            TabIndex        =   36
            Top             =   150
            Width           =   1300
         End
         Begin VB.TextBox CMDialogName 
            Height          =   315
            Index           =   1
            Left            =   1440
            MaxLength       =   40
            TabIndex        =   37
            Text            =   "CommonDialog1"
            Top             =   120
            Width           =   2040
         End
         Begin VB.CheckBox Check3 
            Caption         =   "Use Constants in &Generated Code"
            Height          =   255
            Index           =   1
            Left            =   3720
            TabIndex        =   38
            Top             =   150
            Value           =   1  'Checked
            Width           =   3540
         End
         Begin VB.Label lblDialogTitle 
            Caption         =   "Di&alog Title:"
            Height          =   255
            Index           =   1
            Left            =   120
            TabIndex        =   39
            Top             =   570
            Width           =   1300
         End
         Begin VB.TextBox DialogTitle 
            Height          =   315
            Index           =   1
            Left            =   1440
            MaxLength       =   255
            TabIndex        =   40
            Top             =   540
            Width           =   2040
         End
         Begin VB.Label lblFileName 
            Caption         =   "File &Name:"
            Height          =   255
            Index           =   1
            Left            =   120
            TabIndex        =   41
            Top             =   960
            Width           =   1300
         End
         Begin VB.TextBox FileName 
            Height          =   315
            Index           =   1
            Left            =   1440
            MaxLength       =   256
            TabIndex        =   42
            Top             =   930
            Width           =   2040
         End
         Begin VB.Label lblInitDir 
            Caption         =   "Initial Di&r:"
            Height          =   255
            Index           =   1
            Left            =   120
            TabIndex        =   43
            Top             =   1350
            Width           =   1300
         End
         Begin VB.TextBox InitDir 
            Height          =   315
            Index           =   1
            Left            =   1440
            TabIndex        =   44
            Top             =   1320
            Width           =   2040
         End
         Begin VB.Label lblMaxFileSize 
            Caption         =   "Max Name &Length:"
            Height          =   255
            Index           =   1
            Left            =   120
            TabIndex        =   45
            Top             =   1740
            Width           =   1300
         End
         Begin VB.TextBox MaxFileSize 
            Height          =   315
            Index           =   1
            Left            =   1440
            MaxLength       =   5
            TabIndex        =   46
            Text            =   "256"
            Top             =   1710
            Width           =   700
         End
         Begin VB.Label lblDefaultExt 
            Caption         =   "Default E&xt:"
            Height          =   255
            Index           =   1
            Left            =   2220
            TabIndex        =   47
            Top             =   1740
            Width           =   900
         End
         Begin VB.TextBox DefaultExt 
            Height          =   315
            Index           =   1
            Left            =   3060
            MaxLength       =   4
            TabIndex        =   48
            Top             =   1710
            Width           =   420
         End
         Begin VB.Label lblFilterIndex 
            Caption         =   "&Index:"
            Height          =   255
            Index           =   1
            Left            =   120
            TabIndex        =   49
            Top             =   2130
            Width           =   1300
         End
         Begin VB.TextBox FilterIndex 
            Height          =   315
            Index           =   1
            Left            =   1440
            MaxLength       =   5
            TabIndex        =   50
            Top             =   2100
            Width           =   700
         End
         Begin VB.Label lblOptions 
            Caption         =   "Option&s:"
            Height          =   255
            Index           =   1
            Left            =   3720
            TabIndex        =   51
            Top             =   570
            Width           =   1500
         End
         Begin VB.CheckBox chkSaveDlg 
            Caption         =   ""
            Height          =   255
            Index           =   0
            Left            =   3720
            TabIndex        =   52
            Top             =   840
            Visible         =   0   'False
            Width           =   3300
         End
         Begin VB.ListBox lstSaveDlg 
            Height          =   1620
            Left            =   3720
            TabIndex        =   53
            Top             =   840
            Width           =   3600
         End
         Begin VB.Label lblFilters 
            Caption         =   "&Filters:"
            Height          =   255
            Index           =   1
            Left            =   120
            TabIndex        =   54
            Top             =   2610
            Width           =   1300
         End
         Begin VB.TextBox Filters 
            Height          =   315
            Index           =   1
            Left            =   1440
            TabIndex        =   55
            Top             =   2580
            Width           =   5880
         End
         Begin VB.CheckBox chkFiltersSav 
            Caption         =   ""
            Height          =   255
            Index           =   0
            Left            =   1440
            TabIndex        =   56
            Top             =   2970
            Visible         =   0   'False
            Width           =   5580
         End
         Begin VB.ListBox lstFiltersSav 
            Height          =   1425
            Left            =   1440
            TabIndex        =   57
            Top             =   2970
            Width           =   5880
         End
         Begin VB.Frame fraHelp 
            Caption         =   "Help"
            Height          =   1140
            Index           =   1
            Left            =   120
            TabIndex        =   58
            Top             =   4560
            Width           =   7200
            Begin VB.CheckBox FlagShowHelp 
               Caption         =   "Sho&w Help Button"
               Height          =   255
               Index           =   1
               Left            =   120
               TabIndex        =   59
               Top             =   270
               Width           =   2040
            End
            Begin VB.Label lblHelpFile 
               Caption         =   "S&upporting Help File:"
               Height          =   255
               Index           =   1
               Left            =   2220
               TabIndex        =   60
               Top             =   270
               Width           =   1700
            End
            Begin VB.TextBox HelpFile 
               Height          =   315
               Index           =   1
               Left            =   3960
               MaxLength       =   256
               TabIndex        =   61
               Top             =   240
               Width           =   1800
            End
            Begin VB.CommandButton HelpFileBrowseBtn 
               Caption         =   "&Browse..."
               Height          =   375
               Index           =   1
               Left            =   5880
               TabIndex        =   62
               Top             =   210
               Width           =   1200
            End
            Begin VB.Label lblHelpCommand 
               Caption         =   "Co&mmand:"
               Height          =   255
               Index           =   1
               Left            =   120
               TabIndex        =   63
               Top             =   750
               Width           =   900
            End
            Begin VB.ComboBox HelpCommand 
               Height          =   315
               Index           =   1
               Left            =   1020
               Sorted          =   -1  'True
               Style           =   2  'Dropdown List
               TabIndex        =   64
               Top             =   720
               Width           =   2400
            End
            Begin VB.Label lblHelpContext 
               Caption         =   "Context I&D:"
               Height          =   255
               Index           =   1
               Left            =   3540
               TabIndex        =   65
               Top             =   750
               Width           =   1000
            End
            Begin VB.TextBox HelpContext 
               BackColor       =   &H8000000F&
               Enabled         =   0   'False
               Height          =   315
               Index           =   1
               Left            =   4560
               MaxLength       =   10
               TabIndex        =   66
               Top             =   720
               Width           =   900
            End
            Begin VB.Label lblHelpKey 
               Caption         =   "&Keyword:"
               Height          =   255
               Index           =   1
               Left            =   5580
               TabIndex        =   67
               Top             =   750
               Width           =   780
            End
            Begin VB.TextBox HelpKey 
               BackColor       =   &H8000000F&
               Enabled         =   0   'False
               Height          =   315
               Index           =   1
               Left            =   6360
               TabIndex        =   68
               Top             =   720
               Width           =   720
            End
         End
      End
      Begin VB.PictureBox picPanel 
         BorderStyle     =   0  'None
         Enabled         =   0   'False
         Height          =   5780
         Index           =   2
         Left            =   60
         ScaleHeight     =   5780
         ScaleWidth      =   7440
         TabIndex        =   69
         Top             =   420
         Visible         =   0   'False
         Width           =   7440
         Begin VB.Label lblName 
            Caption         =   "C&ontrol Name:"
            Height          =   255
            Index           =   2
            Left            =   120
            TabIndex        =   70
            Top             =   150
            Width           =   1300
         End
         Begin VB.TextBox CMDialogName 
            Height          =   315
            Index           =   2
            Left            =   1440
            MaxLength       =   40
            TabIndex        =   71
            Text            =   "CommonDialog1"
            Top             =   120
            Width           =   2040
         End
         Begin VB.CheckBox Check3 
            Caption         =   "Use Constants in &Generated Code"
            Height          =   255
            Index           =   2
            Left            =   3720
            TabIndex        =   72
            Top             =   150
            Value           =   1  'Checked
            Width           =   3540
         End
         Begin VB.Frame fraOptions 
            Caption         =   "Options"
            Height          =   2400
            Left            =   120
            TabIndex        =   73
            Top             =   540
            Width           =   4200
            Begin VB.CheckBox CancelError 
               Caption         =   "Canc&el Causes Error"
               Height          =   255
               Index           =   2
               Left            =   240
               TabIndex        =   74
               Top             =   300
               Width           =   3000
            End
            Begin VB.CheckBox FlagFullOpen 
               Caption         =   "&Open Full Dialog"
               Height          =   255
               Left            =   240
               TabIndex        =   75
               Top             =   660
               Width           =   3000
            End
            Begin VB.CheckBox FlagPreventFullOpen 
               Caption         =   "Prevent &Full Dialog"
               Height          =   255
               Left            =   240
               TabIndex        =   76
               Top             =   1020
               Width           =   3000
            End
            Begin VB.CheckBox FlagRGBInit 
               Caption         =   "&Set Initial Color"
               Height          =   255
               Left            =   240
               TabIndex        =   77
               Top             =   1380
               Width           =   3000
            End
            Begin VB.Label lblColor 
               Caption         =   "Color &Value:"
               Height          =   255
               Left            =   480
               TabIndex        =   78
               Top             =   1800
               Width           =   1000
            End
            Begin VB.ComboBox cboColor 
               Enabled         =   0   'False
               Height          =   315
               Left            =   1500
               Style           =   0  'Dropdown Combo
               TabIndex        =   79
               Top             =   1770
               Width           =   1440
            End
            Begin VB.CommandButton cmdSelectColor 
               Caption         =   "Se&lect..."
               Enabled         =   0   'False
               Height          =   375
               Left            =   3000
               TabIndex        =   80
               Top             =   1740
               Width           =   1080
            End
         End
         Begin VB.Frame fraHelp 
            Caption         =   "Help"
            Height          =   1140
            Index           =   2
            Left            =   120
            TabIndex        =   81
            Top             =   4560
            Width           =   7200
            Begin VB.CheckBox FlagShowHelp 
               Caption         =   "Sho&w Help Button"
               Height          =   255
               Index           =   2
               Left            =   120
               TabIndex        =   82
               Top             =   270
               Width           =   2040
            End
            Begin VB.Label lblHelpFile 
               Caption         =   "S&upporting Help File:"
               Height          =   255
               Index           =   2
               Left            =   2220
               TabIndex        =   83
               Top             =   270
               Width           =   1700
            End
            Begin VB.TextBox HelpFile 
               Height          =   315
               Index           =   2
               Left            =   3960
               MaxLength       =   256
               TabIndex        =   84
               Top             =   240
               Width           =   1800
            End
            Begin VB.CommandButton HelpFileBrowseBtn 
               Caption         =   "&Browse..."
               Height          =   375
               Index           =   2
               Left            =   5880
               TabIndex        =   85
               Top             =   210
               Width           =   1200
            End
            Begin VB.Label lblHelpCommand 
               Caption         =   "Co&mmand:"
               Height          =   255
               Index           =   2
               Left            =   120
               TabIndex        =   86
               Top             =   750
               Width           =   900
            End
            Begin VB.ComboBox HelpCommand 
               Height          =   315
               Index           =   2
               Left            =   1020
               Sorted          =   -1  'True
               Style           =   2  'Dropdown List
               TabIndex        =   87
               Top             =   720
               Width           =   2400
            End
            Begin VB.Label lblHelpContext 
               Caption         =   "Context I&D:"
               Height          =   255
               Index           =   2
               Left            =   3540
               TabIndex        =   88
               Top             =   750
               Width           =   1000
            End
            Begin VB.TextBox HelpContext 
               BackColor       =   &H8000000F&
               Enabled         =   0   'False
               Height          =   315
               Index           =   2
               Left            =   4560
               MaxLength       =   10
               TabIndex        =   89
               Top             =   720
               Width           =   900
            End
            Begin VB.Label lblHelpKey 
               Caption         =   "&Keyword:"
               Height          =   255
               Index           =   2
               Left            =   5580
               TabIndex        =   90
               Top             =   750
               Width           =   780
            End
            Begin VB.TextBox HelpKey 
               BackColor       =   &H8000000F&
               Enabled         =   0   'False
               Height          =   315
               Index           =   2
               Left            =   6360
               TabIndex        =   91
               Top             =   720
               Width           =   720
            End
         End
      End
      Begin VB.PictureBox picPanel 
         BorderStyle     =   0  'None
         Enabled         =   0   'False
         Height          =   5780
         Index           =   3
         Left            =   60
         ScaleHeight     =   5780
         ScaleWidth      =   7440
         TabIndex        =   92
         Top             =   420
         Visible         =   0   'False
         Width           =   7440
         Begin VB.Label lblName 
            Caption         =   "Cont&rol Name:"
            Height          =   255
            Index           =   3
            Left            =   120
            TabIndex        =   93
            Top             =   150
            Width           =   1300
         End
         Begin VB.TextBox CMDialogName 
            Height          =   315
            Index           =   3
            Left            =   1440
            MaxLength       =   40
            TabIndex        =   94
            Text            =   "CommonDialog1"
            Top             =   120
            Width           =   2040
         End
         Begin VB.CheckBox Check3 
            Caption         =   "Use Constants in &Generated Code"
            Height          =   255
            Index           =   3
            Left            =   3720
            TabIndex        =   95
            Top             =   150
            Value           =   1  'Checked
            Width           =   3540
         End
         Begin VB.Label lblFontName 
            Caption         =   "&Font Name:"
            Height          =   255
            Left            =   120
            TabIndex        =   96
            Top             =   570
            Width           =   1300
         End
         Begin VB.TextBox FontName1 
            Height          =   315
            Left            =   1440
            TabIndex        =   97
            Top             =   540
            Width           =   1380
         End
         Begin VB.CommandButton SetFontBtn 
            Caption         =   "&Set..."
            Height          =   375
            Left            =   2880
            TabIndex        =   98
            Top             =   510
            Width           =   780
         End
         Begin VB.Label lblFontColor 
            Caption         =   "Co&lor:"
            Height          =   255
            Left            =   120
            TabIndex        =   99
            Top             =   960
            Width           =   1300
         End
         Begin VB.TextBox FontColor 
            Height          =   315
            Left            =   1440
            TabIndex        =   100
            Top             =   930
            Width           =   1200
         End
         Begin VB.Label lblFontSize 
            Caption         =   "Si&ze:"
            Height          =   255
            Left            =   120
            TabIndex        =   101
            Top             =   1350
            Width           =   1300
         End
         Begin VB.TextBox FontSize1 
            Height          =   315
            Left            =   1440
            MaxLength       =   10
            TabIndex        =   102
            Top             =   1320
            Width           =   1200
         End
         Begin VB.CheckBox Bold 
            Caption         =   "&Bold"
            Height          =   255
            Left            =   120
            TabIndex        =   103
            Top             =   1740
            Width           =   1000
         End
         Begin VB.CheckBox Italic 
            Caption         =   "&Italic"
            Height          =   255
            Left            =   1440
            TabIndex        =   104
            Top             =   1740
            Width           =   1000
         End
         Begin VB.CheckBox Underline 
            Caption         =   "&Underline"
            Height          =   255
            Left            =   120
            TabIndex        =   105
            Top             =   2040
            Width           =   1200
         End
         Begin VB.CheckBox Strikethru 
            Caption         =   "Stri&kethru"
            Height          =   255
            Left            =   1440
            TabIndex        =   106
            Top             =   2040
            Width           =   1200
         End
         Begin VB.CheckBox FlagLimitSize 
            Caption         =   "Li&mit Font Size"
            Height          =   255
            Left            =   120
            TabIndex        =   107
            Top             =   2400
            Width           =   1800
         End
         Begin VB.Label lblSizeMin 
            Caption         =   "Mi&n:"
            Enabled         =   0   'False
            Height          =   255
            Left            =   240
            TabIndex        =   108
            Top             =   2760
            Width           =   500
         End
         Begin VB.TextBox SizeMin 
            Enabled         =   0   'False
            Height          =   315
            Left            =   720
            MaxLength       =   5
            TabIndex        =   109
            Text            =   "8"
            Top             =   2730
            Width           =   600
         End
         Begin VB.Label lblSizeMax 
            Caption         =   "M&ax:"
            Enabled         =   0   'False
            Height          =   255
            Left            =   1500
            TabIndex        =   110
            Top             =   2760
            Width           =   500
         End
         Begin VB.TextBox SizeMax 
            Enabled         =   0   'False
            Height          =   315
            Left            =   1980
            MaxLength       =   5
            TabIndex        =   111
            Text            =   "72"
            Top             =   2730
            Width           =   600
         End
         Begin VB.Label lblFontOptions 
            Caption         =   "&Options:"
            Height          =   255
            Left            =   3720
            TabIndex        =   112
            Top             =   570
            Width           =   1500
         End
         Begin VB.CheckBox chkFontopt 
            Caption         =   ""
            Height          =   255
            Index           =   0
            Left            =   3720
            TabIndex        =   113
            Top             =   840
            Visible         =   0   'False
            Width           =   3300
         End
         Begin VB.ListBox lstFontDlg 
            Height          =   1815
            Left            =   3720
            TabIndex        =   114
            Top             =   840
            Width           =   3600
         End
         Begin VB.Frame fraDisplay 
            Caption         =   "Display Fonts For"
            Height          =   900
            Left            =   3720
            TabIndex        =   115
            Top             =   2820
            Width           =   3600
            Begin VB.OptionButton optShowFont 
               Caption         =   "&Screen"
               Height          =   255
               Index           =   0
               Left            =   120
               TabIndex        =   116
               Top             =   270
               Width           =   1100
            End
            Begin VB.OptionButton optShowFont 
               Caption         =   "P&rinter"
               Height          =   255
               Index           =   1
               Left            =   1320
               TabIndex        =   117
               Top             =   270
               Width           =   1100
            End
            Begin VB.OptionButton optShowFont 
               Caption         =   "Both Scre&en && Printer"
               Height          =   255
               Index           =   2
               Left            =   120
               TabIndex        =   118
               Top             =   570
               Value           =   -1  'True
               Width           =   2460
            End
         End
         Begin VB.Frame fraHelp 
            Caption         =   "Help"
            Height          =   1140
            Index           =   3
            Left            =   120
            TabIndex        =   119
            Top             =   4560
            Width           =   7200
            Begin VB.CheckBox FlagShowHelp 
               Caption         =   "Sho&w Help Button"
               Height          =   255
               Index           =   3
               Left            =   120
               TabIndex        =   120
               Top             =   270
               Width           =   2040
            End
            Begin VB.Label lblHelpFile 
               Caption         =   "S&upporting Help File:"
               Height          =   255
               Index           =   3
               Left            =   2220
               TabIndex        =   121
               Top             =   270
               Width           =   1700
            End
            Begin VB.TextBox HelpFile 
               Height          =   315
               Index           =   3
               Left            =   3960
               MaxLength       =   256
               TabIndex        =   122
               Top             =   240
               Width           =   1800
            End
            Begin VB.CommandButton HelpFileBrowseBtn 
               Caption         =   "&Browse..."
               Height          =   375
               Index           =   3
               Left            =   5880
               TabIndex        =   123
               Top             =   210
               Width           =   1200
            End
            Begin VB.Label lblHelpCommand 
               Caption         =   "Comman&d:"
               Height          =   255
               Index           =   3
               Left            =   120
               TabIndex        =   124
               Top             =   750
               Width           =   900
            End
            Begin VB.ComboBox HelpCommand 
               Height          =   315
               Index           =   3
               Left            =   1020
               Sorted          =   -1  'True
               Style           =   2  'Dropdown List
               TabIndex        =   125
               Top             =   720
               Width           =   2400
            End
            Begin VB.Label lblHelpContext 
               Caption         =   "Conte&xt ID:"
               Height          =   255
               Index           =   3
               Left            =   3540
               TabIndex        =   126
               Top             =   750
               Width           =   1000
            End
            Begin VB.TextBox HelpContext 
               BackColor       =   &H8000000F&
               Enabled         =   0   'False
               Height          =   315
               Index           =   3
               Left            =   4560
               MaxLength       =   10
               TabIndex        =   127
               Top             =   720
               Width           =   900
            End
            Begin VB.Label lblHelpKey 
               Caption         =   "&Keyword:"
               Height          =   255
               Index           =   3
               Left            =   5580
               TabIndex        =   128
               Top             =   750
               Width           =   780
            End
            Begin VB.TextBox HelpKey 
               BackColor       =   &H8000000F&
               Enabled         =   0   'False
               Height          =   315
               Index           =   3
               Left            =   6360
               TabIndex        =   129
               Top             =   720
               Width           =   720
            End
         End
      End
      Begin VB.PictureBox picPanel 
         BorderStyle     =   0  'None
         Enabled         =   0   'False
         Height          =   5780
         Index           =   4
         Left            =   60
         ScaleHeight     =   5780
         ScaleWidth      =   7440
         TabIndex        =   130
         Top             =   420
         Visible         =   0   'False
         Width           =   7440
         Begin VB.Label lblName 
            Caption         =   "C&ontrol Name:"
            Height          =   255
            Index           =   4
            Left            =   120
            TabIndex        =   131
            Top             =   150
            Width           =   1300
         End
         Begin VB.TextBox CMDialogName 
            Height          =   315
            Index           =   4
            Left            =   1440
            MaxLength       =   40
            TabIndex        =   132
            Text            =   "CommonDialog1"
            Top             =   120
            Width           =   2040
         End
         Begin VB.CheckBox Check3 
            Caption         =   "Use Constants in &Generated Code"
            Height          =   255
            Index           =   4
            Left            =   3720
            TabIndex        =   133
            Top             =   150
            Value           =   1  'Checked
            Width           =   3540
         End
         Begin VB.Label lblFromPage 
            Caption         =   "&From Page:"
            Height          =   255
            Left            =   120
            TabIndex        =   134
            Top             =   570
            Width           =   1100
         End
         Begin VB.TextBox FromPage 
            Height          =   315
            Left            =   1260
            MaxLength       =   5
            TabIndex        =   135
            Text            =   "1"
            Top             =   540
            Width           =   700
         End
         Begin VB.Label lblToPage 
            Caption         =   "To P&age:"
            Height          =   255
            Left            =   120
            TabIndex        =   136
            Top             =   960
            Width           =   1100
         End
         Begin VB.TextBox ToPage 
            Height          =   315
            Left            =   1260
            MaxLength       =   5
            TabIndex        =   137
            Text            =   "1"
            Top             =   930
            Width           =   700
         End
         Begin VB.Label lblMinPage 
            Caption         =   "Mi&n:"
            Height          =   255
            Left            =   120
            TabIndex        =   138
            Top             =   1350
            Width           =   1100
         End
         Begin VB.TextBox MinPage 
            Height          =   315
            Left            =   1260
            MaxLength       =   5
            TabIndex        =   139
            Text            =   "1"
            Top             =   1320
            Width           =   700
         End
         Begin VB.Label lblMaxPage 
            Caption         =   "Ma&x:"
            Height          =   255
            Left            =   120
            TabIndex        =   140
            Top             =   1740
            Width           =   1100
         End
         Begin VB.TextBox MaxPage 
            Height          =   315
            Left            =   1260
            MaxLength       =   5
            TabIndex        =   141
            Text            =   "1"
            Top             =   1710
            Width           =   700
         End
         Begin VB.Label lblCopies 
            Caption         =   "Cop&ies:"
            Height          =   255
            Left            =   120
            TabIndex        =   142
            Top             =   2130
            Width           =   1100
         End
         Begin VB.TextBox Copies 
            Height          =   315
            Left            =   1260
            MaxLength       =   5
            TabIndex        =   143
            Text            =   "1"
            Top             =   2100
            Width           =   700
         End
         Begin VB.Label lblPrintOptions 
            Caption         =   "Option&s:"
            Height          =   255
            Left            =   2160
            TabIndex        =   144
            Top             =   570
            Width           =   1500
         End
         Begin VB.CheckBox chkPrintOpt 
            Caption         =   ""
            Height          =   255
            Index           =   0
            Left            =   2160
            TabIndex        =   145
            Top             =   840
            Visible         =   0   'False
            Width           =   4860
         End
         Begin VB.ListBox lstPrintDlg 
            Height          =   2790
            Left            =   2160
            TabIndex        =   146
            Top             =   840
            Width           =   5160
         End
         Begin VB.Frame fraHelp 
            Caption         =   "Help"
            Height          =   1140
            Index           =   4
            Left            =   120
            TabIndex        =   147
            Top             =   4560
            Width           =   7200
            Begin VB.CheckBox FlagShowHelp 
               Caption         =   "Sho&w Help Button"
               Height          =   255
               Index           =   4
               Left            =   120
               TabIndex        =   148
               Top             =   270
               Width           =   2040
            End
            Begin VB.Label lblHelpFile 
               Caption         =   "S&upporting Help File:"
               Height          =   255
               Index           =   4
               Left            =   2220
               TabIndex        =   149
               Top             =   270
               Width           =   1700
            End
            Begin VB.TextBox HelpFile 
               Height          =   315
               Index           =   4
               Left            =   3960
               MaxLength       =   256
               TabIndex        =   150
               Top             =   240
               Width           =   1800
            End
            Begin VB.CommandButton HelpFileBrowseBtn 
               Caption         =   "&Browse..."
               Height          =   375
               Index           =   4
               Left            =   5880
               TabIndex        =   151
               Top             =   210
               Width           =   1200
            End
            Begin VB.Label lblHelpCommand 
               Caption         =   "Co&mmand:"
               Height          =   255
               Index           =   4
               Left            =   120
               TabIndex        =   152
               Top             =   750
               Width           =   900
            End
            Begin VB.ComboBox HelpCommand 
               Height          =   315
               Index           =   4
               Left            =   1020
               Sorted          =   -1  'True
               Style           =   2  'Dropdown List
               TabIndex        =   153
               Top             =   720
               Width           =   2400
            End
            Begin VB.Label lblHelpContext 
               Caption         =   "Context I&D:"
               Height          =   255
               Index           =   4
               Left            =   3540
               TabIndex        =   154
               Top             =   750
               Width           =   1000
            End
            Begin VB.TextBox HelpContext 
               BackColor       =   &H8000000F&
               Enabled         =   0   'False
               Height          =   315
               Index           =   4
               Left            =   4560
               MaxLength       =   10
               TabIndex        =   155
               Top             =   720
               Width           =   900
            End
            Begin VB.Label lblHelpKey 
               Caption         =   "&Keyword:"
               Height          =   255
               Index           =   4
               Left            =   5580
               TabIndex        =   156
               Top             =   750
               Width           =   780
            End
            Begin VB.TextBox HelpKey 
               BackColor       =   &H8000000F&
               Enabled         =   0   'False
               Height          =   315
               Index           =   4
               Left            =   6360
               TabIndex        =   157
               Top             =   720
               Width           =   720
            End
         End
      End
   End
   Begin VB.CommandButton cmdViewDialog 
      Caption         =   "&Test"
      Height          =   375
      Left            =   7800
      TabIndex        =   158
      Top             =   180
      Width           =   1200
   End
   Begin VB.CommandButton cmdCopyClipboard 
      Caption         =   "&Copy"
      Height          =   375
      Left            =   7800
      TabIndex        =   159
      Top             =   660
      Width           =   1200
   End
   Begin VB.CommandButton cmdCopyVB 
      Caption         =   "&Paste"
      Height          =   375
      Left            =   7800
      TabIndex        =   160
      Top             =   1140
      Width           =   1200
   End
   Begin VB.CommandButton cmdClose 
      Cancel          =   -1  'True
      Caption         =   "Close"
      Height          =   375
      Left            =   7800
      TabIndex        =   161
      Top             =   1620
      Width           =   1200
   End
   Begin VB.CommandButton cmdHelp 
      Caption         =   &Help
      Height          =   375
      Left            =   7800
      TabIndex        =   162
      Top             =   2100
      Width           =   1200
   End
   Begin MSComDlg.CommonDialog ViewDialog 
      Left            =   7920
      Top             =   4920
   End
End
