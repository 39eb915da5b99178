// The form reader: a form file read, written back, and opened in the designer's model.
#include "fuzz/Harness.h"
#include "ide/Component.h"
#include "platform/forms/FormFile.h"

namespace {

// Every property of the form and its controls, as the Properties collection lists them.
void ReadEveryProperty(const ide::FormModel& form)
{
    std::vector<const ide::DesignObject*> objects { &form };
    for (const ide::ControlModel* control : form.ControlTemplates())
        objects.push_back(control);
    for (const ide::DesignObject* object : objects)
        for (const std::string& name : object->PropertyNames())
            (void)object->GetProperty(name);
}

void CheckForm(std::string_view bytes)
{
    auto file = forms::FormFile::Parse(bytes, "Form1.frm");
    if (!file) {
        TWK_FUZZ_REQUIRE(file.error().line >= 1);
        TWK_FUZZ_REQUIRE(static_cast<size_t>(file.error().line) <= std::max<size_t>(1, fuzz::LineCount(bytes)));
        return;
    }
    TWK_FUZZ_REQUIRE(file->Write() == bytes);

    // The stand-in IDE opens the same bytes as a form component with its designer's model.
    auto component = ide::Component::FromBytes(ide::ComponentKind::Form, bytes, "Form1.frm", "Form1");
    TWK_FUZZ_REQUIRE(component.has_value());
    ide::FormModel* form = (*component)->Form();
    TWK_FUZZ_REQUIRE(form != nullptr);
    ReadEveryProperty(*form);

    // A change the designer makes is written so that the file reads back with it.
    const std::string tag = "fuzz \"tag\" 'x";
    if (!form->SetProperty("Tag", ide::Value::String(tag)))
        return;
    std::string written = (*component)->Write();
    auto reread = forms::FormFile::Parse(written, "Form1.frm");
    TWK_FUZZ_REQUIRE(reread.has_value());
    const forms::Property* property = reread->Root()->FindProperty("Tag");
    TWK_FUZZ_REQUIRE(property != nullptr);
    TWK_FUZZ_REQUIRE(property->String() == tag);
    TWK_FUZZ_REQUIRE(reread->Attributes().size() == file->Attributes().size());
    TWK_FUZZ_REQUIRE(reread->Code() == file->Code());
}

} // namespace

TWK_FUZZ_HARNESS(frm, CheckForm)
