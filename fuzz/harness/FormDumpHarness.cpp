// twk-forms dump and diff over a form file: every place, name and key of the dump points into the
// form, its JSON is UTF-8 whatever the file's code page, and a form differs from itself in nothing.
#include "apps/forms/CodePage.h"
#include "apps/forms/Diff.h"
#include "apps/forms/Dump.h"
#include "fuzz/Harness.h"
#include "platform/forms/FormFile.h"

namespace {

bool Utf8OrAscii(const std::string& text)
{
    bool ascii = true;
    for (char c : text)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    return ascii || apps::forms::IsUtf8Text(text);
}

void CheckDump(std::string_view bytes)
{
    auto file = forms::FormFile::Parse(bytes, "Form1.frm");
    if (!file || !file->Root())
        return;
    apps::forms::FormDump dump = apps::forms::DumpForm(*file, bytes);
    TWK_FUZZ_REQUIRE(!dump.controls.empty());
    int count = static_cast<int>(dump.controls.size());
    for (int i = 1; i < count; ++i) {
        int parent = dump.controls[static_cast<size_t>(i)].parent;
        TWK_FUZZ_REQUIRE(parent >= 0 && parent < i);
    }
    for (int position : dump.tabSequence)
        TWK_FUZZ_REQUIRE(position > 0 && position < count && dump.controls[static_cast<size_t>(position)].tabIndex >= 0);
    for (const apps::forms::AccessKey& key : dump.accessKeys) {
        TWK_FUZZ_REQUIRE(key.control > 0 && key.control < count && !key.key.empty());
        TWK_FUZZ_REQUIRE(key.target >= -1 && key.target < count);
    }
    TWK_FUZZ_REQUIRE(Utf8OrAscii(apps::forms::DumpJson({dump})));
    TWK_FUZZ_REQUIRE(apps::forms::DiffForms(dump, dump, {}).empty());
}

} // namespace

TWK_FUZZ_HARNESS(formdump, CheckDump)
