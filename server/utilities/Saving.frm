VERSION 4.00
Begin VB.Form Saving 
   BorderStyle     =   3  'Fixed Dialog
   ClientHeight    =   960
   ClientLeft      =   1095
   ClientTop       =   1515
   ClientWidth     =   3855
   ControlBox      =   0   'False
   BeginProperty Font 
      name            =   "MS Sans Serif"
      charset         =   0
      weight          =   700
      size            =   8.25
      underline       =   0   'False
      italic          =   0   'False
      strikethrough   =   0   'False
   EndProperty
   Height          =   1365
   Left            =   1035
   MaxButton       =   0   'False
   MinButton       =   0   'False
   MousePointer    =   11  'Hourglass
   ShowInTaskbar   =   0   'False
   Top             =   1170
   Width           =   3975
   Begin VB.Image Image1 
      Height          =   330
      Left            =   240
      Top             =   315
      Width           =   345
   End
   Begin VB.Label lblSaving 
      Caption         =   "AutoSaving current project."
      BeginProperty Font 
         name            =   "MS Sans Serif"
         charset         =   0
         weight          =   400
         size            =   8.25
         underline       =   0   'False
         italic          =   0   'False
         strikethrough   =   0   'False
      EndProperty
      Height          =   255
      Left            =   840
      Top             =   210
      Width           =   2895
   End
   Begin VB.Label lblPleaseWait 
      Caption         =   "Please wait..."
      BeginProperty Font 
         name            =   "MS Sans Serif"
         charset         =   0
         weight          =   400
         size            =   8.25
         underline       =   0   'False
         italic          =   0   'False
         strikethrough   =   0   'False
      EndProperty
      Height          =   255
      Left            =   840
      Top             =   510
      Width           =   2895
   End
End
Attribute VB_Name = "Saving"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
