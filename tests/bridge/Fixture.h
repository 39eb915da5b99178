// A desktop with the stand-in IDE on a copy of the sample project, the add-in installed as the
// IDE's add-in list names it, and a recording server registered as Tarnwick.Connector.
#pragma once

#include "bridge/AddIn.h"
#include "bridge/DesktopUi.h"
#include "bridge/Library.h"
#include "ide/Ide.h"
#include "platform/com/DesktopGate.h"
#include "platform/com/Members.h"
#include "platform/com/Runtime.h"
#include "platform/fs/FileSystem.h"
#include "platform/reg/Profile.h"
#include "platform/reg/Registry.h"
#include "platform/win/Desktop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bridge_test {

// What the recording server saw and how it behaves; shared by the test and the server process.
struct ServerLog {
    std::vector<std::string> calls;           // every member called, in order
    std::vector<vb::Variant> newProjectNames; // NewProjectEvent's arguments
    std::shared_ptr<vb::Object> addIn;        // from SetAddInPtr
    int32_t ideThread = 0;
    int rejectAsBusy = 0;     // the next this many calls of ShowModalDialog or StartMeUp are rejected
    bool closeSplash = true;  // StartMeUp closes the splash 1 ms later, as the real start-up does
    std::string raiseFrom;    // a member that raises error 5 instead of answering
    bool shutDown = false;
    bool destroyed = false;
};

// A stand-in for the server's Connector: answers every member, recording it.
class RecordingServer final : public vb::Object {
public:
    RecordingServer(std::shared_ptr<ServerLog> log, win::Desktop& desktop)
        : m_log(std::move(log))
        , m_desktop(desktop)
    {
    }
    ~RecordingServer() override { m_log->destroyed = true; }

    vb::CallResult Invoke(std::string_view member, vb::CallKind kind, std::span<vb::Arg> args) override;

private:
    std::shared_ptr<ServerLog> m_log;
    win::Desktop& m_desktop;
};

inline constexpr const char* ServerPath = "C:\\TARNWICK\\TARNWICK.EXE";

class BridgeTest : public testing::Test {
public:
    BridgeTest();
    ~BridgeTest() override;

    struct Options {
        bool withServer = true;
        bool ideSplash = false;
        std::string project = "C:\\SAMPLE\\Sample.vbp";
    };
    // Installs the add-in (and the server) and starts the IDE, which connects the add-in.
    void Start(Options options);
    void Start() { Start(Options {}); }

    // The add-in object the IDE loaded, and the C++ object behind it.
    std::shared_ptr<vb::Object> AddInObject() const;
    bridge::AddIn& AddIn() const;

    // Calls a member of the add-in as the server does: from the server's process, through the gate.
    template<typename... A>
    vb::CallResult Bridge(std::string_view member, A&&... args)
    {
        EXPECT_TRUE(log->addIn) << "the server holds no add-in";
        return com::Call(log->addIn, member, std::forward<A>(args)...);
    }

    // Makes a form the active one in the IDE's designer, selecting the named controls in order
    // ("optKind(2)" names an element of a control array).
    ide::FormModel& Activate(std::string_view formName, const std::vector<std::string>& selection = {});
    ide::ControlModel& ControlOf(std::string_view formName, std::string_view name, std::optional<int> index = {});

    std::filesystem::path root;
    win::Desktop desktop;
    win::Desktop::Scope desktopScope {desktop};
    fs::FileSystem files;
    reg::Registry registry;
    std::unique_ptr<reg::Profile> profile;
    com::DesktopGate gate {desktop};
    com::Runtime automation {gate, registry};
    std::shared_ptr<ServerLog> log = std::make_shared<ServerLog>();
    std::shared_ptr<bridge::DesktopUi> ui;
    std::unique_ptr<ide::Ide> ide;
};

// A variant array 0..upper.
vb::Variant VariantArray(int32_t upper);
vb::Variant StringArray(int32_t upper);

} // namespace bridge_test
