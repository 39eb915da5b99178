// The class registry by ProgID, kept as keys under HKEY_CLASSES_ROOT, and the two kinds of servers
// that provide classes: in-process libraries and server programs.
#pragma once

#include "platform/com/ProcessGate.h"
#include "platform/reg/Registry.h"
#include "platform/vb/Dispatch.h"
#include "platform/vb/Variant.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace com {

class ServerContext;

// What a library's registration entry points return when a class could not be written or removed.
inline constexpr int32_t SELFREG_E_CLASS = static_cast<int32_t>(0x80040201);

// One creatable class: its ProgID ("Tarnwick.Connector"), CLSID ("{...}") and description.
struct ClassInfo {
    std::string progId;
    std::string clsid;
    std::string description;
};

// Makes a new object of one class, in the process that runs it.
using ClassFactory = std::function<vb::Expected<std::shared_ptr<vb::Object>>()>;

enum class ServerKind { InProcess, LocalServer };

// Where the registry says a ProgID's class comes from.
struct ClassLocation {
    std::string clsid;
    ServerKind kind = ServerKind::InProcess;
    std::string serverPath; // the library or the server program
};

// Reads and writes the class keys: "<ProgID>\CLSID" = "{GUID}", "CLSID\{GUID}\ProgID" = ProgID, and
// "CLSID\{GUID}\InprocServer32" or "CLSID\{GUID}\LocalServer32" = the server's path.
class ClassRegistry {
public:
    explicit ClassRegistry(reg::Registry& registry)
        : m_registry(registry)
    {
    }

    bool RegisterClass(const ClassInfo& info, ServerKind kind, std::string_view serverPath);
    bool UnregisterClass(const ClassInfo& info);
    // The class behind a ProgID; nullopt when the ProgID or its CLSID entry is not registered.
    std::optional<ClassLocation> Find(std::string_view progId) const;

    reg::Registry& Registry() { return m_registry; }

private:
    reg::Registry& m_registry;
};

// An in-process server: a library with the four entry points. Libraries are made known to the
// runtime by path; nothing is loaded from disk.
class Library {
public:
    virtual ~Library() = default;
    virtual vb::Expected<ClassFactory> DllGetClassObject(std::string_view clsid) = 0;
    virtual bool DllCanUnloadNow() = 0;
    // Both return S_OK or an error HRESULT. modulePath is the path the library is known by.
    virtual int32_t DllRegisterServer(ClassRegistry& classes, std::string_view modulePath) = 0;
    virtual int32_t DllUnregisterServer(ClassRegistry& classes) = 0;
};

// A library given as a list of classes with their factories; it can be unloaded once no object it
// made is alive.
class ClassLibrary final : public Library {
public:
    struct Entry {
        ClassInfo info;
        ClassFactory factory;
    };

    explicit ClassLibrary(std::vector<Entry> classes)
        : m_classes(std::move(classes))
    {
    }

    vb::Expected<ClassFactory> DllGetClassObject(std::string_view clsid) override;
    bool DllCanUnloadNow() override;
    int32_t DllRegisterServer(ClassRegistry& classes, std::string_view modulePath) override;
    int32_t DllUnregisterServer(ClassRegistry& classes) override;

private:
    std::vector<Entry> m_classes;
    std::vector<std::weak_ptr<vb::Object>> m_made;
};

// An out-of-process server: a program started in a process of its own. Its entry runs on the new
// process's thread and registers the class factories with ServerContext::RegisterClassObject.
struct ServerProgram {
    std::string path; // "C:\TWK\TARNWICK.EXE"
    ProgramIdentity identity;
    std::vector<ClassInfo> classes; // what registering the program writes
    std::function<void(ServerContext&)> entry;
};

// The standard error of a failed creation.
vb::Error CannotCreateObject();

} // namespace com
