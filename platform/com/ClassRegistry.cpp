// Class keys under HKEY_CLASSES_ROOT and the library made of a list of classes.
#include "platform/com/ClassRegistry.h"

#include "platform/com/Members.h"

#include <algorithm>
#include <cctype>

namespace com {

std::string MemoryKeyStore::Fold(std::string_view path)
{
    std::string folded(path);
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

std::optional<std::string> MemoryKeyStore::GetDefault(std::string_view keyPath) const
{
    auto it = m_defaults.find(Fold(keyPath));
    if (it == m_defaults.end())
        return std::nullopt;
    return it->second;
}

bool MemoryKeyStore::SetDefault(std::string_view keyPath, std::string_view value)
{
    m_defaults[Fold(keyPath)] = std::string(value);
    return true;
}

bool MemoryKeyStore::DeleteTree(std::string_view keyPath)
{
    std::string key = Fold(keyPath);
    std::string below = key + "\\";
    std::erase_if(m_defaults, [&](const auto& entry) { return entry.first == key || entry.first.starts_with(below); });
    return true;
}

bool MemoryKeyStore::HasKey(std::string_view keyPath) const
{
    std::string key = Fold(keyPath);
    std::string below = key + "\\";
    return std::any_of(m_defaults.begin(), m_defaults.end(),
        [&](const auto& entry) { return entry.first == key || entry.first.starts_with(below); });
}

namespace {
std::string ClsidKey(std::string_view clsid) { return "CLSID\\" + std::string(clsid); }
} // namespace

bool ClassRegistry::RegisterClass(const ClassInfo& info, ServerKind kind, std::string_view serverPath)
{
    std::string clsidKey = ClsidKey(info.clsid);
    const char* serverKey = kind == ServerKind::InProcess ? "\\InprocServer32" : "\\LocalServer32";
    return m_keys.SetDefault(info.progId, info.description)
        && m_keys.SetDefault(info.progId + "\\CLSID", info.clsid)
        && m_keys.SetDefault(clsidKey, info.description)
        && m_keys.SetDefault(clsidKey + "\\ProgID", info.progId)
        && m_keys.SetDefault(clsidKey + serverKey, serverPath);
}

bool ClassRegistry::UnregisterClass(const ClassInfo& info)
{
    bool progIdRemoved = m_keys.DeleteTree(info.progId);
    bool clsidRemoved = m_keys.DeleteTree(ClsidKey(info.clsid));
    return progIdRemoved && clsidRemoved;
}

std::optional<ClassLocation> ClassRegistry::Find(std::string_view progId) const
{
    if (progId.empty())
        return std::nullopt;
    std::optional<std::string> clsid = m_keys.GetDefault(std::string(progId) + "\\CLSID");
    if (!clsid || clsid->empty())
        return std::nullopt;
    std::string clsidKey = ClsidKey(*clsid);
    if (std::optional<std::string> library = m_keys.GetDefault(clsidKey + "\\InprocServer32"))
        return ClassLocation {*clsid, ServerKind::InProcess, *library};
    if (std::optional<std::string> program = m_keys.GetDefault(clsidKey + "\\LocalServer32"))
        return ClassLocation {*clsid, ServerKind::LocalServer, *program};
    return std::nullopt;
}

vb::Error CannotCreateObject()
{
    return vb::MakeError(429, "ActiveX component can't create object");
}

vb::Expected<ClassFactory> ClassLibrary::DllGetClassObject(std::string_view clsid)
{
    for (const Entry& entry : m_classes) {
        if (!NameEquals(entry.info.clsid, clsid))
            continue;
        // The factory remembers what it made, so that the library knows when it may be unloaded.
        return ClassFactory([this, factory = entry.factory]() -> vb::Expected<std::shared_ptr<vb::Object>> {
            auto made = factory();
            if (made && *made) {
                std::erase_if(m_made, [](const std::weak_ptr<vb::Object>& object) { return object.expired(); });
                m_made.push_back(*made);
            }
            return made;
        });
    }
    return std::unexpected(CannotCreateObject());
}

bool ClassLibrary::DllCanUnloadNow()
{
    return std::all_of(m_made.begin(), m_made.end(), [](const std::weak_ptr<vb::Object>& object) { return object.expired(); });
}

int32_t ClassLibrary::DllRegisterServer(ClassRegistry& classes, std::string_view modulePath)
{
    for (const Entry& entry : m_classes) {
        if (!classes.RegisterClass(entry.info, ServerKind::InProcess, modulePath))
            return SELFREG_E_CLASS;
    }
    return vb::S_OK;
}

int32_t ClassLibrary::DllUnregisterServer(ClassRegistry& classes)
{
    bool allRemoved = true;
    for (const Entry& entry : m_classes)
        allRemoved = classes.UnregisterClass(entry.info) && allRemoved;
    return allRemoved ? vb::S_OK : SELFREG_E_CLASS;
}

} // namespace com
