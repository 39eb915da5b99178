// The add-in's project members against the sample project, the current control's display name,
// opening a project, and which of the IDE's file events reach the server.
#include "Fixture.h"

#include "ide/Project.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace bridge_test {
namespace {

using vb::Variant;

class ProjectServicesTest : public BridgeTest {
protected:
    void SetUp() override { Start(); }
};

TEST_F(ProjectServicesTest, ComponentsAreFoundByPositionAndExactName)
{
    EXPECT_EQ(Bridge("GetProjectComponentCount").value.RawInt(), 4);
    EXPECT_EQ(Bridge("GetProjectComponentName", Variant::Integer(0)).value.RawString(), "frmMain");
    EXPECT_THAT(Bridge("GetProjectComponentFileName", Variant::Integer(3)).value.RawString(), testing::EndsWith("modAddress.bas"));
    const std::pair<const char*, int> lookups[] = {{"modAddress", 3}, {"frmEntry", 1}, {"FRMENTRY", -1}, {"frmNothing", -1}};
    for (const auto& [name, position] : lookups)
        EXPECT_EQ(Bridge("GetProjectComponentIndex", name).value.RawInt(), position) << name;
    EXPECT_THAT(Bridge("GetProjectFileName").value.RawString(), testing::EndsWith("Sample.vbp"));
    EXPECT_EQ(Bridge("OleError").value.RawInt(), 0);
    // A component that is not there: the empty answer, and the flag says why.
    EXPECT_EQ(Bridge("GetProjectComponentName", Variant::Integer(9)).value.RawString(), "");
    EXPECT_EQ(Bridge("OleError").value.RawInt(), -1);
}

TEST_F(ProjectServicesTest, OneChangedComponentMakesTheProjectDirty)
{
    EXPECT_EQ(Bridge("GetAllProjectIsDirty").value.RawInt(), 0);
    ide::Project& project = *ide->ActiveProject();
    ide::Component& about = **project.FindComponent("frmAbout");
    ASSERT_TRUE(ControlOf("frmAbout", "cmdOK").SetProperty("Left", ide::Value::Number(240)).has_value());
    project.SelectComponent(about);
    EXPECT_EQ(Bridge("GetAllProjectIsDirty").value.RawInt(), -1);
    EXPECT_EQ(Bridge("GetProjectComponentIsDirty", Variant::Integer(2)).value.RawInt(), -1);
    EXPECT_EQ(Bridge("GetProjectComponentIsDirty", Variant::Integer(0)).value.RawInt(), 0);
    vb::CallResult current = Bridge("GetProjectCurrentComponentIsDirty");
    EXPECT_EQ(current.value.Type(), vb::VarType::String);
    EXPECT_EQ(current.value.RawString(), "True");
    EXPECT_EQ(Bridge("GetProjectCurrentComponentName").value.RawString(), "frmAbout");
}

TEST_F(ProjectServicesTest, CurrentControlIsNamedWithItsIndexOrByTheForm)
{
    struct Case {
        std::vector<std::string> selection;
        const char* label;
    };
    const Case cases[] = {
        {{"optKind(2)"}, "optKind(2)"},
        {{"cmdOK", "optKind(0)"}, "cmdOK"},
        {{}, "frmEntry"},
    };
    for (const Case& c : cases) {
        Activate("frmEntry", c.selection);
        EXPECT_EQ(Bridge("GetCurrentControlNameLabel").value.RawString(), c.label) << c.label;
    }
}

TEST_F(ProjectServicesTest, LoadProjectAnswersWhetherTheIdeOpenedIt)
{
    EXPECT_EQ(Bridge("LoadProject", "C:\\SAMPLE\\Sample.vbp").value.RawInt(), -1);
    EXPECT_EQ(Bridge("LoadProject", "C:\\SAMPLE\\Missing.vbp").value.RawInt(), 0);
}

TEST_F(ProjectServicesTest, OnlyANewOrOpenedProjectReachesTheServer)
{
    size_t callsBefore = log->calls.size();
    ide::Project& created = ide->Projects().NewProject();
    auto added = created.AddFile("C:\\SAMPLE\\modAddress.bas");
    ASSERT_TRUE(added.has_value());
    ASSERT_TRUE(created.RemoveComponent(**added).has_value());
    // Opening the sample again closes the new project's files and loads others: the server
    // starts its per-project state afresh for it as for the new one. The new project's unsaved
    // change is dropped (No to the question whether to save it).
    desktop.QueueMessageBoxAnswer(7);
    ASSERT_TRUE(ide->OpenProject("C:\\SAMPLE\\Sample.vbp").has_value());
    std::vector<std::string> reached(log->calls.begin() + static_cast<long>(callsBefore), log->calls.end());
    EXPECT_THAT(reached, testing::ElementsAre("NewProjectEvent", "NewProjectEvent"));
    ASSERT_EQ(log->newProjectNames.size(), 2u);
}

} // namespace
} // namespace bridge_test
