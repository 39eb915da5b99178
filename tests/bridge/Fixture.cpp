// The bridge tests' desktop, IDE and recording server.
#include "Fixture.h"

#include "ide/Project.h"

#include <fstream>
#include <unistd.h>

namespace bridge_test {

namespace stdfs = std::filesystem;

namespace {
// The class the test server registers: a program id, a class id and a description, used both in
// the program's class list and when registering its class object.
const com::ClassInfo ConnectorClass {"Tarnwick.Connector", "{0B7E5A14-2C3D-4E6F-8A9B-1C2D3E4F5A6B}", "Tarnwick for Visual Basic"};

// Binary mode keeps the "\r\n" line ends exactly as written.
void WriteText(const stdfs::path& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}
} // namespace

// Each member name is logged before it is handled, so calls also lists members that were rejected
// or raised.
vb::CallResult RecordingServer::Invoke(std::string_view member, vb::CallKind, std::span<vb::Arg> args)
{
    std::string name(member);
    m_log->calls.push_back(name);
    if (com::NameEquals(name, "SetAddInPtr")) {
        if (args.size() != 2)
            return com::StatusOnly(vb::CallStatus::BadArgCount);
        // The server keeps the add-in object it was handed (null if the argument is no object);
        // Bridge calls the add-in through this reference, and the thread id falls back to 0.
        m_log->addIn = args[0].Value().IsObject() ? args[0].Value().RawObject() : nullptr;
        m_log->ideThread = args[1].Value().ToLong().value_or(0);
        return com::Success();
    }
    // The member named in raiseFrom raises error 5 instead of answering.
    if (com::NameEquals(name, m_log->raiseFrom))
        return com::Raise(5);
    bool rejectable = com::NameEquals(name, "ShowModalDialog") || com::NameEquals(name, "StartMeUp");
    // rejectAsBusy counts down, so exactly that many ShowModalDialog or StartMeUp calls answer
    // Busy before they are accepted.
    if (rejectable && m_log->rejectAsBusy > 0) {
        --m_log->rejectAsBusy;
        return com::StatusOnly(vb::CallStatus::Busy);
    }
    if (com::NameEquals(name, "StartMeUp") && m_log->closeSplash) {
        // The real server closes the splash from its first timer tick, after StartMeUp returned.
        std::shared_ptr<ServerLog> log = m_log;
        m_desktop.SetTimer(0, 0, 1, [log, &desktop = m_desktop](win::HWND, win::UINT, win::UINT_PTR id, win::DWORD) {
            // The timer is killed on its first tick, so CloseSplash is called once.
            desktop.KillTimer(0, id);
            com::Call(log->addIn, "CloseSplash");
        });
    }
    if (com::NameEquals(name, "ShutMeDown"))
        m_log->shutDown = true;
    if (com::NameEquals(name, "NewProjectEvent") && !args.empty())
        m_log->newProjectNames.push_back(args[0].Value());
    // Every other member succeeds with no value.
    return com::Success();
}

BridgeTest::BridgeTest()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // The directory name is built from the suite and test names with every character that is not
    // alphanumeric replaced by '-', plus the process id, so tests and parallel runs do not share a
    // directory.
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '-';
    }
    root = stdfs::temp_directory_path() / ("twk-bridge-" + name + "-" + std::to_string(::getpid()));
    // Leftovers from an earlier run of the same test are removed first.
    stdfs::remove_all(root);
    stdfs::create_directories(root / "WINDOWS");
    stdfs::create_directories(root / "TARNWICK");
    // Tests work on a copy of the sample project, so their edits never reach the original.
    stdfs::copy(TWK_EXAMPLES_DIR "/Sample", root / "SAMPLE", stdfs::copy_options::recursive);
    WriteText(root / "WINDOWS" / "VB.INI", "[Visual Basic]\r\n\r\n[Add-Ins32]\r\nTWKSup.AddIn=0\r\n");
    // The root is mounted as drive C:, so paths such as C:\SAMPLE\Sample.vbp and C:\TARNWICK
    // resolve inside it.
    EXPECT_TRUE(files.Mount('C', root).has_value());
    // The profile is created after the mount, on the mounted file system.
    profile = std::make_unique<reg::Profile>(files);
}

BridgeTest::~BridgeTest()
{
    // The IDE is exited before it is destroyed, then the server's reference to the add-in is
    // dropped.
    if (ide && ide->IsRunning())
        ide->Exit();
    ide.reset();
    log->addIn.reset();
    std::error_code ec;
    // The error_code form keeps a failed cleanup from throwing out of the destructor.
    stdfs::remove_all(root, ec);
}

void BridgeTest::Start(Options options)
{
    ui = std::make_shared<bridge::DesktopUi>(desktop, &files);
    // The add-in library must install with status 0 before the IDE starts, since the IDE loads the
    // add-in while starting.
    ASSERT_EQ(bridge::InstallLibrary(automation, ui), 0);
    if (options.withServer) {
        std::shared_ptr<ServerLog> shared = log;
        // Filled member by member rather than from braces: g++ 12 at -O2 takes the braced
        // identity's strings for uninitialized.
        com::ServerProgram server;
        server.path = ServerPath;
        server.identity.name = "TARNWICK";
        server.identity.programDir = "C:\\TARNWICK";
        server.classes = {ConnectorClass};
        // Each class-object request creates a new RecordingServer sharing the one log, so the test
        // sees what every instance recorded.
        server.entry = [shared, this](com::ServerContext& context) {
            context.RegisterClassObject(ConnectorClass.clsid, [shared, this] {
                return vb::Expected<std::shared_ptr<vb::Object>>(std::make_shared<RecordingServer>(shared, desktop));
            });
        };
        automation.AddProgram(std::move(server));
        ASSERT_TRUE(automation.RegisterProgram(ServerPath));
    }
    ide = std::make_unique<ide::Ide>(ide::IdeEnvironment {desktop, files, registry, *profile, automation});
    ide::StartOptions start;
    start.showSplash = options.ideSplash;
    start.projectPath = options.project;
    // Starting the IDE opens the project and connects the add-in, which hands itself to the server
    // through SetAddInPtr.
    ASSERT_TRUE(ide->Start(start).has_value());
}

std::shared_ptr<vb::Object> BridgeTest::AddInObject() const
{
    for (const ide::LoadedAddIn& loaded : ide->AddIns()) {
        if (com::NameEquals(loaded.progId, bridge::AddInProgId))
            return loaded.object;
    }
    return nullptr;
}

bridge::AddIn& BridgeTest::AddIn() const
{
    auto* addIn = dynamic_cast<bridge::AddIn*>(AddInObject().get());
    // In debug builds the assertion fails when no loaded add-in has the bridge's program id.
    assert(addIn && "the IDE loaded the add-in");
    return *addIn;
}

ide::FormModel& BridgeTest::Activate(std::string_view formName, const std::vector<std::string>& selection)
{
    ide::Project* project = ide->ActiveProject();
    assert(project && "a project is open");
    // The form must exist in the active project; the result is dereferenced unchecked.
    ide::Component* component = *project->FindComponent(formName);
    EXPECT_TRUE(ide->ShowDesigner(formName).has_value());
    EXPECT_TRUE(project->SetActiveForm(*component).has_value());
    ide::FormModel& form = *component->Form();
    // The selection is cleared first, so afterward it holds exactly the listed controls, in the
    // listed order.
    form.ClearSelection();
    for (const std::string& fullName : selection) {
        size_t open = fullName.find('(');
        std::optional<int> index;
        if (open != std::string::npos)
            index = std::stoi(fullName.substr(open + 1));
        // With no '(' the substring is the whole name and no index is passed.
        auto control = form.FindControl(fullName.substr(0, open), index);
        EXPECT_TRUE(control.has_value()) << fullName;
        if (control)
            form.Select(**control);
    }
    return form;
}

ide::ControlModel& BridgeTest::ControlOf(std::string_view formName, std::string_view name, std::optional<int> index)
{
    ide::Component* component = *ide->ActiveProject()->FindComponent(formName);
    // Both lookups are dereferenced unchecked, so the form and control must exist.
    return **component->Form()->FindControl(name, index);
}

vb::Variant VariantArray(int32_t upper)
{
    // The bounds are inclusive: upper + 1 Empty elements.
    return vb::Variant::FromArray(vb::Array(vb::VarType::Empty, 0, upper));
}

vb::Variant StringArray(int32_t upper)
{
    vb::Array array(vb::VarType::String, 0, upper);
    // Each element starts as a String variant rather than Empty.
    for (vb::Variant& element : array.Elements())
        element = vb::Variant::String("");
    return vb::Variant::FromArray(std::move(array));
}

} // namespace bridge_test
