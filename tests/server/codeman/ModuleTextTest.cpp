// Where the Code Manager's text lands in a module: declarations at the end of the declarations
// section, Private in object modules; procedures, with their comments, at the end.
#include "server/codeman/ModuleText.h"

#include <gtest/gtest.h>

namespace {

using server::codeman::MergeIntoModule;
using server::codeman::PrivateDeclaration;
using server::codeman::SplitForModule;

// Each pair is an input line and what PrivateDeclaration returns for it. Declare, Const, Type and
// Global lines that lack Private get it: a leading Public or Global is replaced, and a bare
// keyword is prefixed. The rest of the line keeps its case, so "public type POINTAPI" becomes
// "Private type POINTAPI". A Public variable and an indented member line are left alone. So is
// "Declared = 1", whose first word only begins with Declare.
TEST(ModuleText, DeclarationsArePrivateInObjectModulesOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Declare Function GetTickCount Lib \"kernel32\" () As Long", "Private Declare Function GetTickCount Lib \"kernel32\" () As Long"},
        {"Public Declare Sub Sleep Lib \"kernel32\" (ByVal dwMilliseconds As Long)", "Private Declare Sub Sleep Lib \"kernel32\" (ByVal dwMilliseconds As Long)"},
        {"Public Const SW_SHOW = 5", "Private Const SW_SHOW = 5"},
        {"Global Const MAX_PATH = 260", "Private Const MAX_PATH = 260"},
        {"Const A = 1", "Private Const A = 1"},
        {"Type RECT", "Private Type RECT"},
        {"public type POINTAPI", "Private type POINTAPI"},
        {"Global gCount As Long", "Private gCount As Long"},
        {"Private Const B = 2", "Private Const B = 2"},
        {"Public mValue As Long", "Public mValue As Long"}, // a form's public variable is a property
        {"    left As Long", "    left As Long"},
        {"Declared = 1", "Declared = 1"},
    };
    // The streamed line names the failing input in the test output.
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(PrivateDeclaration(line), expected) << line;
}

// What the Code Manager's box holds after a library routine and two API items were selected.
const std::string Appended = "'Declares for Keep a form on top\r\n"
                             "Declare Function SetWindowPos Lib \"user32\" (ByVal hwnd As Long, _\r\n"
                             "    ByVal hWndInsertAfter As Long) As Long\r\n"
                             "Public Const HWND_TOPMOST = -1\r\n"
                             "'End of Declares\r\n"
                             "' Keeps the form above the others.\r\n"
                             "Public Sub KeepOnTop(frm As Form)\r\n"
                             "    Const Declare_ = 1\r\n"
                             "End Sub\r\n"
                             "Type POINTAPI\r\n"
                             "    x As Long\r\n"
                             "    y As Long\r\n"
                             "End Type\r\n";

// The declaration block moves to the declarations, and so does the Type block that follows End
// Sub. The comment line just above the Sub stays with the procedure. The continuation line after
// "_" travels with its Declare.
TEST(ModuleText, SplitsDeclarationsFromProcedures)
{
    // true asks for the form (object module) split, where declarations are made Private.
    auto form = SplitForModule(Appended, true);
    EXPECT_EQ(form.declarations, "'Declares for Keep a form on top\r\n"
                                 "Private Declare Function SetWindowPos Lib \"user32\" (ByVal hwnd As Long, _\r\n"
                                 "    ByVal hWndInsertAfter As Long) As Long\r\n"
                                 "Private Const HWND_TOPMOST = -1\r\n"
                                 "'End of Declares\r\n"
                                 "Private Type POINTAPI\r\n"
                                 "    x As Long\r\n"
                                 "    y As Long\r\n"
                                 "End Type\r\n");
    // The procedure keeps the comment line just above it. The Const inside its body is not lifted
    // out as a declaration.
    EXPECT_EQ(form.code, "' Keeps the form above the others.\r\nPublic Sub KeepOnTop(frm As Form)\r\n    Const Declare_ = 1\r\nEnd Sub\r\n");
    // false is the plain module split. Declarations keep their own prefix, and the code part does
    // not depend on the flag.
    auto module = SplitForModule(Appended, false);
    // The search starts with "\r\n" so it only matches at the start of a line; a Private prefix
    // there would make the find fail.
    EXPECT_NE(module.declarations.find("\r\nDeclare Function SetWindowPos"), std::string::npos);
    EXPECT_NE(module.declarations.find("\r\nPublic Const HWND_TOPMOST"), std::string::npos);
    EXPECT_EQ(module.code, form.code);
}

// MergeIntoModule puts the new declarations right after the module's last declaration line and
// appends the procedures after a blank line. A trailing line break is added or dropped to match
// the module.
TEST(ModuleText, DeclarationsEndTheSectionAndProceduresEndTheModule)
{
    // The first member is the declarations to merge and the second is the procedures.
    server::codeman::ModuleParts parts {"Private Const A = 1\r\n", "Private Sub B()\r\nEnd Sub\r\n"};
    struct Case {
        const char* what;
        std::string module;
        std::string merged;
    };
    // For the comment case, the module has no blank line before "' Loads.", so one is inserted
    // after the declarations. The module ends without "\r\n", so the merged text ends "End Sub"
    // without one too. In the last case, the two existing blank lines stay and no third is added.
    const Case cases[] = {
        {"an empty module", "", "Private Const A = 1\r\n\r\nPrivate Sub B()\r\nEnd Sub\r\n"},
        {"declarations only", "Option Explicit\r\nDim x As Long\r\n\r\n",
            "Option Explicit\r\nDim x As Long\r\nPrivate Const A = 1\r\n\r\nPrivate Sub B()\r\nEnd Sub\r\n"},
        {"a procedure with its comment, no blank line",
            "Option Explicit\r\n' Loads.\r\nPrivate Sub Form_Load()\r\nEnd Sub",
            "Option Explicit\r\nPrivate Const A = 1\r\n\r\n' Loads.\r\nPrivate Sub Form_Load()\r\nEnd Sub\r\n\r\nPrivate Sub B()\r\nEnd Sub"},
        {"blank lines kept",
            "Option Explicit\r\n\r\n\r\nPrivate Sub Form_Load()\r\nEnd Sub\r\n",
            "Option Explicit\r\nPrivate Const A = 1\r\n\r\n\r\nPrivate Sub Form_Load()\r\nEnd Sub\r\n\r\nPrivate Sub B()\r\nEnd Sub\r\n"},
    };
    // The streamed description names the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(MergeIntoModule(c.module, parts), c.merged) << c.what;
}

} // namespace
