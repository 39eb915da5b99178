// twk-forms: the tab-order check and fix, the picture of a form, and forms as data (dump, diff,
// the picture of a change), on project files from the command line.
#include "apps/FormsCheck.h"
#include "apps/forms/Commands.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::string> rest(args.empty() ? args.end() : args.begin() + 1, args.end());
    if (!args.empty() && args[0] == "dump")
        return apps::forms::DumpCommand(rest, std::cout, std::cerr);
    if (!args.empty() && args[0] == "diff")
        return apps::forms::DiffCommand(rest, std::cout, std::cerr);
    if (!args.empty() && args[0] == "render" && apps::forms::IsRenderOfMany(rest))
        return apps::forms::RenderManyCommand(rest, std::cout, std::cerr);
    int code = apps::forms_check::RunTwkForms(args, std::cout, std::cerr);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help"))
        std::cout << "Forms as data:" << apps::forms::CommandsUsage;
    return code;
}
