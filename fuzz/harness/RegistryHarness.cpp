// The registry store reader: a store file loaded, written again after a change, and loaded again
// into the same keys and values.
#include "fuzz/Harness.h"
#include "fuzz/harness/TempFolder.h"
#include "platform/fs/FileSystem.h"
#include "platform/reg/Registry.h"

#include <charconv>

namespace {

// Every key and value below a key, exactly: names, types and data bytes.
void Describe(reg::Registry& registry, reg::HKEY key, std::string& out)
{
    std::string name;
    std::string data;
    reg::DWORD type = 0;
    for (reg::DWORD i = 0; registry.RegEnumValue(key, i, name, &type, &data) == reg::ERROR_SUCCESS; ++i)
        out += "value " + name + " " + std::to_string(type) + " " + data + "\n";
    for (reg::DWORD i = 0; registry.RegEnumKeyEx(key, i, name) == reg::ERROR_SUCCESS; ++i) {
        reg::HKEY child = 0;
        if (registry.RegOpenKeyEx(key, name, &child) != reg::ERROR_SUCCESS) {
            out += "unopenable " + name + "\n";
            continue;
        }
        out += "key " + name + "\n";
        Describe(registry, child, out);
        out += "end\n";
        registry.RegCloseKey(child);
    }
}

std::string Describe(reg::Registry& registry)
{
    std::string out;
    for (reg::HKEY root : {reg::HKEY_CLASSES_ROOT, reg::HKEY_CURRENT_USER, reg::HKEY_LOCAL_MACHINE, reg::HKEY_USERS}) {
        out += "root " + std::to_string(root) + "\n";
        Describe(registry, root, out);
    }
    return out;
}

void Check(std::string_view bytes)
{
    const std::filesystem::path store = fuzz::TempFolder() / "REGISTRY.DAT";
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(store).concat(".damaged"), ec);
    TWK_FUZZ_REQUIRE(fs::WriteFileAtomically(store, bytes).has_value());

    std::string loaded;
    {
        reg::Registry registry(store);
        if (const auto& error = registry.LoadError()) {
            // "...REGISTRY.DAT(12): expected ...": the line must be one of the file's.
            const std::string& text = error->description;
            size_t open = text.find('(', store.string().size());
            TWK_FUZZ_REQUIRE(open != std::string::npos);
            size_t line = 0;
            std::from_chars(text.data() + open + 1, text.data() + text.size(), line);
            TWK_FUZZ_REQUIRE(line >= 1 && line <= fuzz::LineCount(bytes));
            return;
        }
        loaded = Describe(registry);
        // A change and its undoing write the store twice; what is left is the registry as read.
        TWK_FUZZ_REQUIRE(registry.SetString(reg::HKEY_USERS, "TwkFuzz", "", "x") == reg::ERROR_SUCCESS);
        TWK_FUZZ_REQUIRE(registry.DeleteTree(reg::HKEY_USERS, "TwkFuzz") == reg::ERROR_SUCCESS);
        TWK_FUZZ_REQUIRE(!registry.SaveError());
    }
    reg::Registry again(store);
    TWK_FUZZ_REQUIRE(!again.LoadError());
    TWK_FUZZ_REQUIRE(Describe(again) == loaded);
}

} // namespace

TWK_FUZZ_HARNESS(registry, Check)
