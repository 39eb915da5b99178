// Where the Code Manager's text goes in a module: its declarations at the end of the module's
// declarations section, its procedures at the end of the module, and in an object module (a
// form, a class, a user control) every declaration written Private, the only form the language
// accepts there for a Declare, a Const or a Type.
#pragma once

#include <string>
#include <string_view>

namespace server::codeman {

// The text split into the lines outside procedures (the declarations, with the comments around
// them) and the procedures (each with the comment lines right above it), each part's lines ended
// by CR LF, without blank lines at either end.
struct ModuleParts {
    std::string declarations;
    std::string code;
};
ModuleParts SplitForModule(std::string_view text, bool objectModule);

// A declaration line as an object module takes it: "Declare", "Public Declare", "Const",
// "Public Const", "Global Const", "Type", "Public Type", "Enum", "Public Enum" and "Global" become
// Private; any other line is returned unchanged.
std::string PrivateDeclaration(std::string_view line);

// Whether a module's file is an object module, by its extension.
bool IsObjectModuleFile(std::string_view fileName);

// The module's text with the parts placed: the declarations after the last line of the
// declarations section that is not blank (before the comments that open the first procedure),
// the procedures after the module's last line that is not blank, a blank line between the parts.
std::string MergeIntoModule(std::string_view module, const ModuleParts& parts);

} // namespace server::codeman
