Attribute VB_Name = "M"
Option Explicit
Public Declare Function F Lib "k" () As Long
Public Const A = 1
Const B= 2
Public Type T
    x As Long
  End Type
Global G As Long
Sub X()
