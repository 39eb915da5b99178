// The drop windows' forms; what a press or a drop on them does is the dialog's.
#include "server/toolbar/DropFrm.h"

#include "platform/forms/Embedded.h"
#include "platform/forms/PictureBox.h"

#include <string>

namespace server::toolbar {

namespace {

std::string_view Layout(int16_t row)
{
    return forms::EmbeddedFormText(row == 1 ? "DropFrm1" : "DropFrm2").value_or(std::string_view("VERSION 4.00\r\n"));
}

} // namespace

DropFrm::DropFrm(forms::Program& program, int16_t row)
    : forms::Form(program, Layout(row), row == 1 ? "DropFrm1.frm" : "DropFrm2.frm")
    , m_row(row)
{
}

forms::PictureBox* DropFrm::Picture1() const { return Control<forms::PictureBox>("Picture1"); }
forms::Image* DropFrm::Image1(int index) const { return ControlArray<forms::Image>("Image1", index); }

} // namespace server::toolbar
