VERSION 4.00
Begin VB.Form AlignPal 
   BorderStyle     =   4  'Fixed ToolWindow
   Caption         =   "Align"
   ClientHeight    =   3720
   ClientLeft      =   1065
   ClientTop       =   2955
   ClientWidth     =   810
   Height          =   4020
   Left            =   1020
   LinkTopic       =   "Form1"
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ScaleHeight     =   3720
   ScaleWidth      =   810
   ShowInTaskbar   =   0   'False
   Top             =   2730
   Visible         =   0   'False
   Width           =   900
   Begin VB.TextBox TxtVertSpace 
      BeginProperty Font 
         name            =   "Small Fonts"
         charset         =   0
         weight          =   400
         size            =   6.75
         underline       =   0   'False
         italic          =   0   'False
         strikethrough   =   0   'False
      EndProperty
      Height          =   330
      Left            =   425
      MaxLength       =   2
      TabIndex        =   0
      Text            =   "4"
      Top             =   785
      Width           =   330
   End
   Begin VB.TextBox TxtHorSpace 
      BeginProperty Font 
         name            =   "Small Fonts"
         charset         =   0
         weight          =   400
         size            =   6.75
         underline       =   0   'False
         italic          =   0   'False
         strikethrough   =   0   'False
      EndProperty
      Height          =   330
      Left            =   425
      MaxLength       =   2
      TabIndex        =   1
      Text            =   "4"
      Top             =   1145
      Width           =   330
   End
   Begin VB.Image Image1 
      Height          =   360
      Index           =   0
      Left            =   50
      Top             =   50
      Width           =   360
   End
   Begin PicClip.PictureClip PictureClip1 
      Left            =   0
      Top             =   3240
      Rows            =   4
      Cols            =   19
   End
End
Attribute VB_Name = "AlignPal"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
