// A desktop with one program process, and form files written inline, for the forms tests.
#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Program.h"
#include "platform/win/Desktop.h"
#include "platform/win/ScriptedUser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace formstest {

class FormsTest : public ::testing::Test {
protected:
    FormsTest()
        : scope(desk)
        , pid(desk.CreateProcess("TARNWICK.EXE", "C:\\TWK", {2, 1, 7}))
        , thread(desk, desk.GetProcessThread(pid))
        , program(desk, pid)
    {
    }

    // A form built from the body of a form block (its properties and controls).
    std::unique_ptr<forms::Form> MakeForm(const std::string& name, const std::string& body)
    {
        std::string text = "VERSION 5.00\r\nBegin VB.Form " + name + "\r\n" + body + "End\r\nAttribute VB_Name = \"" + name + "\"\r\n";
        auto form = std::make_unique<forms::Form>(program, text, name + ".frm");
        EXPECT_FALSE(form->BuildError()) << form->BuildError()->Message();
        return form;
    }

    win::Desktop desk;
    win::Desktop::Scope scope;
    win::ProcessId pid;
    win::Desktop::ThreadScope thread;
    forms::Program program;
};

} // namespace formstest
