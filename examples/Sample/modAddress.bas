Attribute VB_Name = "modAddress"
Option Explicit

' One entry of the address book.
Type Contact
    FirstName As String
    LastName As String
    Phone As String
    Kind As Integer         ' 0 home, 1 work, 2 mobile
    Notes As String
End Type

Global gContacts() As Contact
Global gCount As Integer

' "Last, First", or the last name alone.
Function FullName(c As Contact) As String
    If c.FirstName = "" Then
        FullName = c.LastName
    Else
        FullName = c.LastName & ", " & c.FirstName
    End If
End Function

Function KindName(ByVal Kind As Integer) As String
    Select Case Kind
    Case 0: KindName = "Home"
    Case 1: KindName = "Work"
    Case Else: KindName = "Mobile"
    End Select
End Function

Sub AddContact(c As Contact)
    gCount = gCount + 1
    ReDim Preserve gContacts(1 To gCount)
    gContacts(gCount) = c
End Sub

Sub DeleteContact(ByVal Index As Integer)
    Dim i As Integer
    For i = Index To gCount - 1
        gContacts(i) = gContacts(i + 1)
    Next i
    gCount = gCount - 1
    If gCount > 0 Then ReDim Preserve gContacts(1 To gCount)
End Sub

Sub LoadSampleContacts()
    Dim c As Contact
    c.FirstName = "Ada": c.LastName = "Marsh": c.Phone = "555-0142": c.Kind = 0
    AddContact c
    c.FirstName = "Tom": c.LastName = "Quill": c.Phone = "555-0178": c.Kind = 1
    AddContact c
End Sub
