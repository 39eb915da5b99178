// The reader of a form's binary companion file: the pictures its Picture lines point at, read from
// any bytes, and written back so that they read the same.
#include "fuzz/Harness.h"
#include "ide/Component.h"

namespace {

constexpr std::string_view Form = "VERSION 4.00\r\n"
                                  "Begin VB.Form Form1 \r\n"
                                  "   Caption         =   \"Form1\"\r\n"
                                  "   Picture         =   \"Form1.frx\":0000\r\n"
                                  "   Begin VB.PictureBox Picture1 \r\n"
                                  "      Height          =   735\r\n"
                                  "      Picture         =   \"Form1.frx\":0010\r\n"
                                  "   End\r\n"
                                  "End\r\n"
                                  "Attribute VB_Name = \"Form1\"\r\n";

void CheckCompanion(std::string_view bytes)
{
    auto component = ide::Component::FromBytes(ide::ComponentKind::Form, Form, "Form1.frm", "Form1");
    TWK_FUZZ_REQUIRE(component.has_value());
    (*component)->ReadCompanion(bytes);
    const gfx::Bitmap* form = (*component)->Picture("Form1");
    const gfx::Bitmap* box = (*component)->Picture("Picture1");
    for (const gfx::Bitmap* picture : {form, box})
        TWK_FUZZ_REQUIRE(!picture || !picture->IsNull());
    if (!form && !box)
        return;
    // What was read is written again and reads back the same.
    std::string written = (*component)->WriteCompanion("Form1.frm");
    auto again = ide::Component::FromBytes(ide::ComponentKind::Form, (*component)->Write(), "Form1.frm", "Form1");
    TWK_FUZZ_REQUIRE(again.has_value());
    (*again)->ReadCompanion(written);
    TWK_FUZZ_REQUIRE(!form || ((*again)->Picture("Form1") && *(*again)->Picture("Form1") == *form));
    TWK_FUZZ_REQUIRE(!box || ((*again)->Picture("Picture1") && *(*again)->Picture("Picture1") == *box));
}

} // namespace

TWK_FUZZ_HARNESS(frx, CheckCompanion)
