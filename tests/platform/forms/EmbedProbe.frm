VERSION 5.00
Begin VB.Form EmbedProbe
   Caption         =   "Probe"
   Begin VB.CommandButton cmdOK
      Caption         =   "OK"
   End
End
Attribute VB_Name = "EmbedProbe"
