// The object model as an add-in reaches it: scales, tab indexes, fonts, errors, file events, the
// add-ins listed in VB.INI, and the Exit command's save prompt.
#include "IdeFixture.h"

#include <gmock/gmock.h>

namespace {

using namespace idetest;
using vb::Variant;

class ObjectModelTest : public IdeFixture {
protected:
    // Reaches a control through ActiveProject.ActiveForm.ControlTemplates(name). Like the other
    // helpers, it returns the first failing CallResult unchanged.
    vb::CallResult Control(const char* name)
    {
        vb::CallResult form = Path({"ActiveProject", "ActiveForm"});
        if (!form.Ok())
            return form;
        return com::Get(form.value, "ControlTemplates", Variant::String(name));
    }
    // Reads a control's Properties(name).Value, so a missing control or property comes back as
    // that step's error.
    vb::CallResult Property(const char* control, const char* property)
    {
        vb::CallResult c = Control(control);
        if (!c.Ok())
            return c;
        vb::CallResult p = com::Get(c.value, "Properties", Variant::String(property));
        if (!p.Ok())
            return p;
        return com::Get(p.value, "Value");
    }
    // Writes through the same chain with Put on Value, so conversion errors come from the final
    // step.
    vb::CallResult SetProperty(const char* control, const char* property, Variant value)
    {
        vb::CallResult c = Control(control);
        if (!c.Ok())
            return c;
        vb::CallResult p = com::Get(c.value, "Properties", Variant::String(property));
        if (!p.Ok())
            return p;
        return com::Put(p.value, "Value", std::move(value));
    }
    double Number(const char* control, const char* property)
    {
        vb::CallResult r = Property(control, property);
        EXPECT_TRUE(r.Ok()) << control << "." << property << ": " << r.error.description;
        // -99999 is returned when the value cannot be read as a number. The EXPECT above has
        // already reported the failing call.
        return r.value.ToDouble().value_or(-99999);
    }
};

TEST_F(ObjectModelTest, PositionsAreInTheContainersScaleThroughNestedPictureBoxesAndUserScales)
{
    StartIde();
    Designer();
    struct Step {
        const char* control;
        const char* property;
        double value; // set when `set`, else expected
        bool set;
    };
    // fraIn's 120 twips read as 120 / 15 = 8 in the picture box's pixels. ScaleLeft 100 with
    // ScaleWidth 1170 over 117 pixels gives 10 units a pixel, so 8 pixels read 100 + 8 * 10 = 180.
    // Setting 200 means (200 - 100) / 10 = 10 pixels, which reads back as 150 twips.
    const Step steps[] = {
        {"cmdA", "Left", 120, false},      // on the form, in twips
        {"fraIn", "Left", 8, false},       // in the picture box, in pixels
        {"cmdIn", "Left", 120, false},     // in the frame: frames always measure in twips
        {"picBox", "ScaleMode", 1, true},  // the picture box in twips
        {"fraIn", "Left", 120, false},
        {"picBox", "ScaleMode", 3, true},
        {"fraIn", "Left", 8, false},
        {"picBox", "ScaleLeft", 100, true}, // a user scale of 10 units a pixel from 100
        {"picBox", "ScaleWidth", 1170, true},
        {"picBox", "ScaleMode", 0, false},
        {"fraIn", "Left", 180, false},
        {"fraIn", "Left", 200, true},
        {"picBox", "ScaleMode", 1, true},
        {"fraIn", "Left", 150, false},
        {"cmdIn", "Left", 120, false},      // the frame's own controls did not move
    };
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(i++) + ": " + step.control + "." + step.property);
        if (step.set) {
            vb::CallResult r = SetProperty(step.control, step.property, Variant::Double(step.value));
            EXPECT_TRUE(r.Ok()) << r.error.description;
        } else {
            EXPECT_DOUBLE_EQ(Number(step.control, step.property), step.value);
        }
    }
}

TEST_F(ObjectModelTest, SettingATabIndexRenumbersTheOthers)
{
    StartIde();
    Designer();
    // Moving txtC from 2 to 0 shifts cmdA and cmdB, which held 0 and 1, up by one. picBox (3) and
    // cmdIn (5) lie outside that range and keep their indexes.
    ASSERT_TRUE(SetProperty("txtC", "TabIndex", Variant::Integer(0)).Ok());
    EXPECT_EQ(Number("txtC", "TabIndex"), 0);
    EXPECT_EQ(Number("cmdA", "TabIndex"), 1);
    EXPECT_EQ(Number("cmdB", "TabIndex"), 2);
    EXPECT_EQ(Number("picBox", "TabIndex"), 3);
    EXPECT_EQ(Number("cmdIn", "TabIndex"), 5);
    EXPECT_TRUE(m_ide->ActiveProject()->Components()[0]->IsDirty());
}

TEST_F(ObjectModelTest, CollectionsAreZeroBasedAndSelectionFollowsTheUser)
{
    StartIde();
    ide::DesignerWindow& designer = Designer();
    EXPECT_EQ(Path({"ActiveProject", "FileName"}).value.RawString(), "C:\\TINY\\Tiny.vbp");
    vb::CallResult components = Path({"ActiveProject", "Components"});
    // Two components, counted from 0, so Item(1) is the module and FileNames(0) is its only file.
    EXPECT_EQ(com::Get(components.value, "Count").value.ToLong().value(), 2);
    vb::CallResult module = com::Get(components.value, "Item", Variant::Integer(1));
    EXPECT_EQ(com::Get(module.value, "Name").value.RawString(), "Module1");
    EXPECT_EQ(com::Get(module.value, "FileNames", Variant::Integer(0)).value.RawString(), "C:\\TINY\\Module1.bas");

    ClickControl(designer, "txtC");
    ClickControl(designer, "cmdA", true);
    vb::CallResult selected = Path({"ActiveProject", "ActiveForm", "SelectedControlTemplates"});
    EXPECT_EQ(com::Get(selected.value, "Count").value.ToLong().value(), 2);
    // txtC was clicked first and cmdA was shift-clicked second, so Item(1) is cmdA.
    vb::CallResult second = com::Get(selected.value, "Item", Variant::Integer(1));
    vb::CallResult name = com::Get(com::Get(second.value, "Properties", Variant::String("Name")).value, "Value");
    EXPECT_EQ(name.value.RawString(), "cmdA");

    vb::CallResult inner = Control("cmdIn");
    vb::CallResult container = com::Get(inner.value, "Container");
    EXPECT_EQ(com::Get(container.value, "ClassName").value.RawString(), "VB.Frame");
    // cmdIn sits in fraIn, inside picBox, inside the form, so two more Container steps from the
    // frame reach the form.
    vb::CallResult outer = com::Get(com::Get(container.value, "Container").value, "Container");
    EXPECT_EQ(com::Get(outer.value, "ClassName").value.RawString(), "VB.Form");

    vb::CallResult properties = com::Get(Control("cmdA").value, "Properties");
    int count = com::Get(properties.value, "Count").value.ToLong().value();
    ASSERT_GT(count, 5);
    EXPECT_TRUE(com::Get(com::Get(properties.value, "Item", Variant::Integer(count - 1)).value, "Name").Ok());
    // The last valid property index is Count - 1, and Count itself fails.
    EXPECT_FALSE(com::Get(properties.value, "Item", Variant::Integer(count)).Ok());
}

TEST_F(ObjectModelTest, FontIsAnObjectWithItsMembers)
{
    StartIde();
    Designer();
    vb::CallResult font = Property("cmdA", "Font");
    ASSERT_TRUE(font.Ok()) << font.error.description;
    ASSERT_TRUE(font.value.IsObject());
    EXPECT_EQ(com::Get(font.value, "Name").value.RawString(), "MS Sans Serif");
    EXPECT_TRUE(com::Get(font.value, "Size").Ok());
    EXPECT_EQ(com::Get(font.value, "Bold").value.ToBoolean().value(), vb::False);
    // Bold is written through the font object and read back through a new Property call, so the
    // change reaches the control itself.
    ASSERT_TRUE(com::Put(font.value, "Bold", Variant::Bool(true)).Ok());
    EXPECT_EQ(com::Get(Property("cmdA", "Font").value, "Bold").value.ToBoolean().value(), vb::True);
    for (const char* member : {"Italic", "StrikeThrough", "Underline"})
        EXPECT_TRUE(com::Get(font.value, member).Ok()) << member;
}

TEST_F(ObjectModelTest, FailuresAreReportedAsErrors)
{
    StartIde();
    Designer();
    struct Case {
        const char* what;
        std::function<vb::CallResult()> call;
        int32_t number;
    };
    // Each case must fail with an exception carrying the listed error number. For example,
    // Components has only items 0 and 1, so Item(2) reports ElementNotFound.
    const Case cases[] = {
        {"no such control", [&] { return Control("cmdZ"); }, ide::err::ElementNotFound},
        {"no such position", [&] { return com::Get(Path({"ActiveProject", "ActiveForm", "ControlTemplates"}).value, "Item", Variant::Integer(99)); }, ide::err::ElementNotFound},
        {"no such property", [&] { return Property("cmdA", "Nonsense"); }, ide::err::NotSupported},
        {"a timer has no width", [&] { return Property("tmrTick", "Width"); }, ide::err::NotSupported},
        {"a line has no left", [&] { return Property("linRule", "Left"); }, ide::err::NotSupported},
        {"text into a number", [&] { return SetProperty("cmdA", "Left", Variant::String("left")); }, ide::err::TypeMismatch},
        {"no such component", [&] { return com::Get(Path({"ActiveProject", "Components"}).value, "Item", Variant::Integer(2)); }, ide::err::ElementNotFound},
    };
    for (const Case& c : cases) {
        vb::CallResult r = c.call();
        EXPECT_EQ(r.status, vb::CallStatus::Exception) << c.what;
        EXPECT_EQ(r.error.number, c.number) << c.what;
    }

    // Once the designer is gone there is no active form, and objects kept from before fail too.
    vb::CallResult kept = Control("cmdA");
    m_desktop.DestroyWindow(m_ide->DesignerOf("Form1"));
    vb::CallResult form = Path({"ActiveProject", "ActiveForm"});
    EXPECT_EQ(form.error.number, ide::err::ObjectNotSet);
    ASSERT_TRUE(m_ide->OpenProject("C:\\TINY\\Tiny.vbp"));
    // A control object obtained before the project was reopened keeps failing with ObjectNotSet.
    // It does not reach the newly loaded form.
    EXPECT_EQ(com::Get(kept.value, "ClassName").error.number, ide::err::ObjectNotSet);
}

// Records every call it receives, as an add-in's file-event sink would see them.
class RecordingSink final : public vb::Object {
public:
    // Builds one line per call: the member name, then each argument. Arrays appear as "[size]" and
    // other values as their text, or "?" when they cannot be converted. Saving Form1, for example,
    // is recorded as "AfterWriteFile C:\TINY\Form1.frm -1".
    vb::CallResult Invoke(std::string_view member, vb::CallKind, std::span<vb::Arg> args) override
    {
        std::string line(member);
        for (vb::Arg& arg : args) {
            const Variant& v = arg.Value();
            if (v.IsArray())
                line += " [" + std::to_string(v.RawArray()->Size()) + "]";
            else
                line += " " + v.ToString().value_or("?");
        }
        calls.push_back(line);
        return com::Success();
    }
    std::vector<std::string> calls;
};

TEST_F(ObjectModelTest, FileEventsReachConnectedSinksUntilTheyDisconnect)
{
    StartIde();
    auto sink = std::make_shared<RecordingSink>();
    vb::CallResult fileControl = Path({"FileControl"});
    // ConnectEvents returns a Long cookie. The same cookie is passed to DisconnectEvents later,
    // after which reloading the project records nothing.
    vb::CallResult cookie = com::Call(fileControl.value, "ConnectEvents", Variant::Object(sink));
    ASSERT_TRUE(cookie.Ok());
    EXPECT_EQ(cookie.value.Type(), vb::VarType::Long);

    Designer();
    ASSERT_TRUE(SetProperty("cmdA", "Caption", Variant::String("Go")).Ok());
    m_desktop.SendMessage(m_ide->MainWindow(), win::WM_COMMAND, ide::cmd::SaveProject, 0);
    // Saving the project writes the changed form, raises the event and clears the form's dirty
    // flag.
    EXPECT_THAT(sink->calls, testing::Contains("AfterWriteFile C:\\TINY\\Form1.frm -1"));
    EXPECT_FALSE(m_ide->ActiveProject()->Components()[0]->IsDirty());

    sink->calls.clear();
    ASSERT_TRUE(com::Call(Application(), "LoadProject", Variant::String("C:\\TINY\\Tiny.vbp"), Variant::Bool(true)).Ok());
    EXPECT_THAT(sink->calls, testing::Contains(testing::StartsWith("BeforeLoadFile")));
    EXPECT_THAT(sink->calls, testing::Contains(testing::StartsWith("AfterCloseFile")));

    ASSERT_TRUE(com::Call(fileControl.value, "DisconnectEvents", cookie.value).Ok());
    sink->calls.clear();
    ASSERT_TRUE(com::Call(Application(), "LoadProject", Variant::String("C:\\TINY\\Tiny.vbp"), Variant::Bool(true)).Ok());
    EXPECT_TRUE(sink->calls.empty());
    // Loading a project file that does not exist fails with an exception.
    EXPECT_EQ(com::Call(Application(), "LoadProject", Variant::String("C:\\TINY\\Missing.vbp")).status, vb::CallStatus::Exception);
}

// An add-in that records how the IDE connects and disconnects it.
struct AddInLog {
    // The test holds the log through a shared_ptr captured by the class factory. The raw pointer
    // each TestAddIn keeps therefore stays valid for as long as the library can create instances.
    std::vector<std::string> calls;
};

class TestAddIn final : public com::DispatchObject<TestAddIn> {
public:
    explicit TestAddIn(AddInLog& log)
        : m_log(&log)
    {
    }
    static const com::Members<TestAddIn>& MemberTable()
    {
        // The table is built once, as a function-local static, and shared by every TestAddIn.
        // ConnectAddIn reads the project's FileName through its first argument, so the log shows
        // the project was already open at connect time.
        static const com::Members<TestAddIn> members = com::Members<TestAddIn>()
            .Method("ConnectAddIn", {1, 0}, [](TestAddIn& self, com::Args args) {
                vb::CallResult file = com::Get(com::Get(args[0], "ActiveProject").value, "FileName");
                self.m_log->calls.push_back("ConnectAddIn " + file.value.ToString().value_or("?"));
                return com::Success();
            })
            .Method("DisconnectAddIn", {1, 0}, [](TestAddIn& self, com::Args args) {
                // Logs the first argument as text. On exit it is 0.
                self.m_log->calls.push_back("DisconnectAddIn " + args[0].ToString().value_or("?"));
                return com::Success();
            });
        return members;
    }

private:
    AddInLog* m_log;
};

TEST_F(ObjectModelTest, AddInsListedInVbIniConnectAtStartAndDisconnectAtExit)
{
    auto log = std::make_shared<AddInLog>();
    auto library = std::make_shared<com::ClassLibrary>(std::vector<com::ClassLibrary::Entry> {
        {{"Test.AddIn", "{5A1D0C4E-0000-4000-8000-000000000001}", "Test add-in"},
            [log]() -> vb::Expected<std::shared_ptr<vb::Object>> { return std::make_shared<TestAddIn>(*log); }}});
    // The library is registered under a DLL path, so the IDE can create "Test.AddIn" by name.
    // VB.INI also lists a name no library provides.
    m_runtime->AddLibrary("C:\\TEST\\ADDIN.DLL", library);
    ASSERT_EQ(m_runtime->RegisterLibrary("C:\\TEST\\ADDIN.DLL"), vb::S_OK);
    WriteHost(m_root / "WINDOWS" / "VB.INI", "[Add-Ins32]\r\nTest.AddIn=0\r\nNo.Such.AddIn=0\r\n");

    StartIde(true);
    EXPECT_THAT(log->calls, testing::ElementsAre("ConnectAddIn C:\\TINY\\Tiny.vbp"));
    // Both VB.INI entries are listed. Only the registered one connects, and the other keeps a
    // non-empty error.
    ASSERT_EQ(m_ide->AddIns().size(), 2u);
    EXPECT_TRUE(m_ide->AddIns()[0].connected);
    EXPECT_FALSE(m_ide->AddIns()[1].connected);
    EXPECT_FALSE(m_ide->AddIns()[1].error.empty());

    EXPECT_TRUE(m_ide->Exit());
    EXPECT_THAT(log->calls, testing::ElementsAre("ConnectAddIn C:\\TINY\\Tiny.vbp", "DisconnectAddIn 0"));
    // Exit disconnects the add-in with 0, records the project as RecentFile1 in VB.INI and
    // destroys the main window.
    EXPECT_EQ(m_profile->GetPrivateProfileString("Visual Basic", "RecentFile1", "", 260, "VB.INI"), "C:\\TINY\\Tiny.vbp");
    EXPECT_FALSE(m_desktop.IsWindow(m_ide->MainWindow()));
}

TEST_F(ObjectModelTest, ExitAsksToSaveChangesAndHonoursTheAnswer)
{
    StartIde();
    Designer();
    EXPECT_TRUE(m_boxes.empty());
    std::string before = ReadHost(m_root / "TINY" / "Form1.frm");
    ASSERT_TRUE(SetProperty("cmdA", "Caption", Variant::String("Go")).Ok());

    // 2 is IDCANCEL. Cancelling the Exit command keeps the IDE running. Style 35 is MB_YESNOCANCEL
    // with MB_ICONQUESTION, and both the form and the project file are listed.
    m_answers = {2}; // Cancel
    m_desktop.SendMessage(m_ide->MainWindow(), win::WM_COMMAND, ide::cmd::Exit, 0);
    EXPECT_TRUE(m_ide->IsRunning());
    EXPECT_THAT(m_boxes, testing::ElementsAre("Save changes to the following files?\r\n\r\nForm1.frm\r\nTiny.vbp|35"));

    // 7 is IDNO. Exit still succeeds, and Form1.frm keeps its earlier bytes.
    m_answers = {7}; // No: nothing is written
    EXPECT_TRUE(m_ide->Exit());
    EXPECT_FALSE(m_ide->IsRunning());
    EXPECT_EQ(ReadHost(m_root / "TINY" / "Form1.frm"), before);
}

TEST_F(ObjectModelTest, ExitSavesWhenTheUserSaysYes)
{
    StartIde();
    Designer();
    ASSERT_TRUE(SetProperty("cmdA", "Caption", Variant::String("Go")).Ok());
    // A new form and module are saved beside the project and listed in it.
    m_desktop.SendMessage(m_ide->MainWindow(), win::WM_COMMAND, ide::cmd::NewForm, 0);
    m_desktop.SendMessage(m_ide->MainWindow(), win::WM_COMMAND, ide::cmd::NewModule, 0);
    EXPECT_NE(m_ide->DesignerOf("Form2"), 0u);
    EXPECT_NE(m_ide->CodeWindowOf("Module2"), 0u);
    EXPECT_EQ(com::Get(Path({"ActiveProject", "Components"}).value, "Count").value.ToLong().value(), 4);

    // 6 is IDYES. Every changed or new file is written, and the project file gains entries for the
    // new form and module.
    m_answers = {6};
    EXPECT_TRUE(m_ide->Exit());
    EXPECT_NE(ReadHost(m_root / "TINY" / "Form1.frm").find("Caption         =   \"Go\""), std::string::npos);
    EXPECT_TRUE(stdfs::exists(m_root / "TINY" / "Form2.frm"));
    EXPECT_TRUE(stdfs::exists(m_root / "TINY" / "Module2.bas"));
    std::string project = ReadHost(m_root / "TINY" / "Tiny.vbp");
    EXPECT_NE(project.find("Form=Form2.frm"), std::string::npos) << project;
    EXPECT_NE(project.find("Module=Module2; Module2.bas"), std::string::npos) << project;
}

} // namespace
