// The reader of a form's binary companion file: every kind of record its property lines point at,
// read from any bytes; a pasted picture saved after them leaves every record that was there as it
// was, and reads back.
#include "fuzz/Harness.h"
#include "ide/Component.h"
#include "platform/forms/Companion.h"

namespace {

constexpr std::string_view Form = "VERSION 5.00\r\n"
                                  "Begin VB.Form Form1 \r\n"
                                  "   Caption         =   \"Form1\"\r\n"
                                  "   Icon            =   \"Form1.frx\":0000\r\n"
                                  "   Begin VB.ListBox List1 \r\n"
                                  "      ItemData        =   \"Form1.frx\":0004\r\n"
                                  "      List            =   \"Form1.frx\":0010\r\n"
                                  "      ToolTipText     =   $\"Form1.frx\":0008\r\n"
                                  "   End\r\n"
                                  "   Begin VB.TextBox Text1 \r\n"
                                  "      Text            =   \"Form1.frx\":000C\r\n"
                                  "   End\r\n"
                                  "   Begin Other.Grid Grid1 \r\n"
                                  "      _Version        =   393216\r\n"
                                  "      Picture         =   \"Form1.frx\":0014\r\n"
                                  "      BeginProperty Font {0BE35203-8F91-11CE-9DE3-00AA004BB851} \r\n"
                                  "         Name            =   \"Arial\"\r\n"
                                  "      EndProperty\r\n"
                                  "      State           =   \"Form1.frx\":0018\r\n"
                                  "   End\r\n"
                                  "   Begin VB.PictureBox Picture1 \r\n"
                                  "      Height          =   735\r\n"
                                  "      Picture         =   \"Form1.frx\":001C\r\n"
                                  "   End\r\n"
                                  "End\r\n"
                                  "Attribute VB_Name = \"Form1\"\r\n";

void CheckCompanion(std::string_view bytes)
{
    // Each record reader on its own, at the start and a little way in.
    for (forms::RecordKind kind : {forms::RecordKind::Picture, forms::RecordKind::List, forms::RecordKind::LongString,
             forms::RecordKind::Text, forms::RecordKind::Blob}) {
        for (size_t offset : {size_t {0}, size_t {4}, size_t {12}}) {
            auto record = forms::ReadRecord(bytes, offset, kind);
            if (!record) {
                TWK_FUZZ_REQUIRE(!record.error().empty());
                continue;
            }
            TWK_FUZZ_REQUIRE(record->offset == offset && bytes.substr(offset, record->bytes.size()) == record->bytes);
            if (auto picture = record->PictureFile())
                TWK_FUZZ_REQUIRE(picture->size() <= record->bytes.size());
            (void)record->Items();
            (void)record->TextValue();
        }
    }

    auto component = ide::Component::FromBytes(ide::ComponentKind::Form, Form, "Form1.frm", "Form1");
    TWK_FUZZ_REQUIRE(component.has_value());
    (*component)->ReadCompanion(bytes, "Form1.frx");
    for (const std::string& notice : (*component)->CompanionNotices())
        TWK_FUZZ_REQUIRE(notice.starts_with("Form1.frx: "));
    // A saved paste keeps the file as it was in front of the new record, and the new record reads.
    gfx::Bitmap pasted(3, 2, gfx::RGB(10, 20, 30));
    TWK_FUZZ_REQUIRE((*component)->SetPicture("Text1", pasted).has_value());
    std::string written = (*component)->WriteCompanion("Form1.frm");
    TWK_FUZZ_REQUIRE(written.starts_with(bytes));
    auto again = ide::Component::FromBytes(ide::ComponentKind::Form, (*component)->Write(), "Form1.frm", "Form1");
    TWK_FUZZ_REQUIRE(again.has_value());
    (*again)->ReadCompanion(written, "Form1.frx");
    TWK_FUZZ_REQUIRE((*again)->Picture("Text1") && *(*again)->Picture("Text1") == pasted);
}

} // namespace

TWK_FUZZ_HARNESS(frx, CheckCompanion)
