// The server's own form layouts read cleanly and carry what the code binds to.
#include "platform/forms/FormFile.h"
#include "platform/fs/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Reads a `.frm` file from the source tree's server/core folder. If the read fails, the EXPECT
// records it and parsing goes on with an empty string, so the caller's check still reports the
// parse result.
forms::Result<forms::FormFile> ReadLayout(const char* name)
{
    std::filesystem::path file = std::filesystem::path(TWK_SOURCE_DIR) / "server" / "core" / name;
    vb::Expected<std::string> bytes = fs::ReadHostFile(file);
    EXPECT_TRUE(bytes.has_value()) << file;
    return forms::FormFile::Parse(bytes.value_or(""), name);
}

// Returns the first direct child whose name matches by `forms::NamesEqual`, or `nullptr` if there
// is none.
const forms::Block* Child(const forms::Block& form, std::string_view name)
{
    for (const forms::Block* child : form.Children())
        if (forms::NamesEqual(child->Name(), name))
            return child;
    return nullptr;
}

// Returns the property's raw text. "<missing>" never matches an expected value, so an absent
// property fails with a readable message.
std::string Value(const forms::Block& block, std::string_view property)
{
    const forms::Property* p = block.FindProperty(property);
    return p ? p->ValueText() : "<missing>";
}

TEST(FormLayoutsTest, StartupWaitAndHintForms)
{
    struct Case {
        const char* file;
        const char* control;
        const char* property;
        const char* value;
    };
    // Values are compared as written in the file, so string captions keep their quotes, as in
    // "\"Please wait...\"".
    const Case cases[] = {
        {"Form2.frm", "Timer1", "Interval", "1"},
        {"Form2.frm", "Timer1", "Enabled", "0"},
        {"WaitForm.frm", "Message", "Alignment", "2"},
        {"WaitForm.frm", "lblPleaseWait", "Caption", "\"Please wait...\""},
        {"HintBox.frm", "Tip", "AutoSize", "-1"},
    };
    for (const Case& c : cases) {
        auto layout = ReadLayout(c.file);
        ASSERT_TRUE(layout.has_value()) << (layout ? "" : layout.error().Message());
        const forms::Block* control = Child(*layout->Root(), c.control);
        ASSERT_NE(control, nullptr) << c.file << " " << c.control;
        EXPECT_EQ(Value(*control, c.property), c.value) << c.file << " " << c.control << "." << c.property;
    }
    // These properties belong to the form itself, not to a child control.
    auto wait = ReadLayout("WaitForm.frm");
    ASSERT_TRUE(wait.has_value());
    EXPECT_EQ(Value(*wait->Root(), "Caption"), "\"Working...\"");
    EXPECT_EQ(Value(*wait->Root(), "ControlBox"), "0");
    EXPECT_EQ(Value(*wait->Root(), "ShowInTaskbar"), "0");
}

} // namespace
