// The readers of code modules (.bas) and class files (.cls): read, written back, and changed as
// the code editor changes them.
#include "fuzz/Harness.h"
#include "ide/Component.h"
#include "platform/forms/FormFile.h"

namespace {

void CheckModule(std::string_view bytes)
{
    auto module = forms::FormFile::ParseModule(bytes, "Module1.bas");
    TWK_FUZZ_REQUIRE(module.has_value()); // a module has no structure that can be wrong
    TWK_FUZZ_REQUIRE(module->Write() == bytes);

    // New code replaces the old and keeps the attributes.
    auto component = ide::Component::FromBytes(ide::ComponentKind::Module, bytes, "Module1.bas", "Module1");
    TWK_FUZZ_REQUIRE(component.has_value());
    const std::string code = "Sub Fuzz()\r\nEnd Sub\r\n";
    (*component)->SetCode(code);
    auto reread = forms::FormFile::ParseModule((*component)->Write(), "Module1.bas");
    TWK_FUZZ_REQUIRE(reread.has_value());
    TWK_FUZZ_REQUIRE(reread->Code() == code);
    TWK_FUZZ_REQUIRE(reread->Attributes().size() == module->Attributes().size());
    for (size_t i = 0; i < module->Attributes().size(); ++i)
        TWK_FUZZ_REQUIRE(reread->Attributes()[i].valueText == module->Attributes()[i].valueText);
}

void CheckClass(std::string_view bytes)
{
    auto file = forms::FormFile::Parse(bytes, "Class1.cls");
    if (!file) {
        TWK_FUZZ_REQUIRE(file.error().line >= 1);
        TWK_FUZZ_REQUIRE(static_cast<size_t>(file.error().line) <= std::max<size_t>(1, fuzz::LineCount(bytes)));
        return;
    }
    TWK_FUZZ_REQUIRE(file->Write() == bytes);
    auto component = ide::Component::FromBytes(ide::ComponentKind::Class, bytes, "Class1.cls", "Class1");
    TWK_FUZZ_REQUIRE(component.has_value());
    (*component)->File().SetAttribute("VB_Name", "\"Fuzz\"");
    auto reread = forms::FormFile::Parse((*component)->Write(), "Class1.cls");
    TWK_FUZZ_REQUIRE(reread.has_value());
    TWK_FUZZ_REQUIRE(reread->AttributeValue("VB_Name") == "Fuzz");
    TWK_FUZZ_REQUIRE(reread->Code() == file->Code());
}

void Check(std::string_view bytes)
{
    CheckModule(bytes);
    CheckClass(bytes);
}

} // namespace

TWK_FUZZ_HARNESS(module, Check)
