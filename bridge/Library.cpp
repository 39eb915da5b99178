// TWKSUP's library object and its installation.
#include "bridge/Library.h"

#include "bridge/AddIn.h"
#include "platform/com/Runtime.h"

namespace bridge {

com::ClassInfo AddInClass()
{
    // The third field, "Tarnwick Support", is the description registered beside the ProgID and
    // CLSID.
    return {AddInProgId, AddInClsid, "Tarnwick Support"};
}

std::shared_ptr<com::Library> MakeLibrary(com::Runtime& automation, std::shared_ptr<AddInUi> ui)
{
    // A single Module is made per library and captured by the factory, so every AddIn the factory
    // creates shares the same runtime, UI and module state.
    auto module = std::make_shared<Module>(Module {automation, std::move(ui), {}});
    com::ClassFactory factory = [module]() -> vb::Expected<std::shared_ptr<vb::Object>> {
        return std::make_shared<AddIn>(module);
    };
    return std::make_shared<com::ClassLibrary>(std::vector<com::ClassLibrary::Entry> {{AddInClass(), std::move(factory)}});
}

int32_t InstallLibrary(com::Runtime& automation, std::shared_ptr<AddInUi> ui, const std::string& path)
{
    // The library is added under the path before RegisterLibrary is given that same path.
    automation.AddLibrary(path, MakeLibrary(automation, std::move(ui)));
    return automation.RegisterLibrary(path);
}

} // namespace bridge
