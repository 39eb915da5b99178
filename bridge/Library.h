// The add-in library TWKSUP as automation knows it: a library with the four entry points whose
// one creatable class is TWKSup.AddIn.
#pragma once

#include "bridge/AddInUi.h"
#include "platform/com/ClassRegistry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace com {
class Runtime;
}

namespace bridge {

inline constexpr const char* LibraryPath = "C:\\WINDOWS\\SYSTEM\\TWKSUP.DLL";
inline constexpr const char* AddInClsid = "{6F1D4E21-3B7A-4C52-9E0D-5A7B2C4D8E10}";

// The class the library registers: ProgID, CLSID and the library's description.
com::ClassInfo AddInClass();

// The library object; its objects share the module state of one IDE process.
std::shared_ptr<com::Library> MakeLibrary(com::Runtime& automation, std::shared_ptr<AddInUi> ui);

// Makes the library known to automation by its path and registers it through its own entry
// point, so that the IDE can create TWKSup.AddIn. Returns what DllRegisterServer returned (0 when
// the class was written).
int32_t InstallLibrary(com::Runtime& automation, std::shared_ptr<AddInUi> ui, const std::string& path = LibraryPath);

} // namespace bridge
