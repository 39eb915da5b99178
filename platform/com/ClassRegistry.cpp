// Class keys under HKEY_CLASSES_ROOT and the library made of a list of classes.
#include "platform/com/ClassRegistry.h"

#include "platform/com/Members.h"

#include <algorithm>

namespace com {

namespace {
std::string ClsidKey(std::string_view clsid) { return "CLSID\\" + std::string(clsid); }
} // namespace

bool ClassRegistry::RegisterClass(const ClassInfo& info, ServerKind kind, std::string_view serverPath)
{
    // Without a ProgID or CLSID nothing is written and the call fails.
    if (info.progId.empty() || info.clsid.empty())
        return false;
    std::string clsidKey = ClsidKey(info.clsid);
    const char* serverKey = kind == ServerKind::InProcess ? "\\InprocServer32" : "\\LocalServer32";
    const reg::HKEY root = reg::HKEY_CLASSES_ROOT;
    // A class moving from a library to a program (or back) must not keep the old server's key.
    m_registry.DeleteTree(root, clsidKey + (kind == ServerKind::InProcess ? "\\LocalServer32" : "\\InprocServer32"));
    // The result of the DeleteTree above is not checked, so a key that was never there does not
    // fail registration. The default values are set in order, and && stops at the first failure,
    // leaving the keys already set in place.
    return m_registry.SetString(root, info.progId, "", info.description) == reg::ERROR_SUCCESS
        && m_registry.SetString(root, info.progId + "\\CLSID", "", info.clsid) == reg::ERROR_SUCCESS
        && m_registry.SetString(root, clsidKey, "", info.description) == reg::ERROR_SUCCESS
        && m_registry.SetString(root, clsidKey + "\\ProgID", "", info.progId) == reg::ERROR_SUCCESS
        && m_registry.SetString(root, clsidKey + serverKey, "", serverPath) == reg::ERROR_SUCCESS;
}

bool ClassRegistry::UnregisterClass(const ClassInfo& info)
{
    if (info.progId.empty() || info.clsid.empty())
        return false;
    const reg::HKEY root = reg::HKEY_CLASSES_ROOT;
    // Both trees are deleted even when the first delete fails. A key that is not there counts as
    // removed, so unregistering twice still succeeds.
    reg::LONG progIdRemoved = m_registry.DeleteTree(root, info.progId);
    reg::LONG clsidRemoved = m_registry.DeleteTree(root, ClsidKey(info.clsid));
    auto removed = [](reg::LONG result) { return result == reg::ERROR_SUCCESS || result == reg::ERROR_FILE_NOT_FOUND; };
    return removed(progIdRemoved) && removed(clsidRemoved);
}

std::optional<ClassLocation> ClassRegistry::Find(std::string_view progId) const
{
    if (progId.empty())
        return std::nullopt;
    const reg::HKEY root = reg::HKEY_CLASSES_ROOT;
    std::optional<std::string> clsid = m_registry.GetString(root, std::string(progId) + "\\CLSID");
    // The class is found through the ProgID's CLSID default value; an empty value counts as not
    // registered.
    if (!clsid || clsid->empty())
        return std::nullopt;
    std::string clsidKey = ClsidKey(*clsid);
    // When both server keys exist, the in-process library wins.
    if (std::optional<std::string> library = m_registry.GetString(root, clsidKey + "\\InprocServer32"))
        return ClassLocation {*clsid, ServerKind::InProcess, *library};
    if (std::optional<std::string> program = m_registry.GetString(root, clsidKey + "\\LocalServer32"))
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
                // Expired entries are pruned on each creation, and a failed or null result is not
                // recorded.
                std::erase_if(m_made, [](const std::weak_ptr<vb::Object>& object) { return object.expired(); });
                m_made.push_back(*made);
            }
            return made;
        });
    }
    // No class with this CLSID: error 429.
    return std::unexpected(CannotCreateObject());
}

bool ClassLibrary::DllCanUnloadNow()
{
    // True when nothing was made, or when every object made has since been released.
    return std::all_of(m_made.begin(), m_made.end(), [](const std::weak_ptr<vb::Object>& object) { return object.expired(); });
}

int32_t ClassLibrary::DllRegisterServer(ClassRegistry& classes, std::string_view modulePath)
{
    for (const Entry& entry : m_classes) {
        // Registration stops at the first class that fails; the classes before it stay registered.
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
