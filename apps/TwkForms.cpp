// twk-forms: the tab-order check and fix and the picture of a form, on project files from the
// command line.
#include "apps/FormsCheck.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return apps::forms_check::RunTwkForms(args, std::cout, std::cerr);
}
