// The registry of form files embedded at build time.
#include "platform/forms/Embedded.h"

#include "platform/forms/FormFile.h"

#include <map>

namespace forms {

namespace {

struct NameLessThan {
    bool operator()(const std::string& a, const std::string& b) const { return NameLess(a, b); }
};

// A function-local table, so registrations from other translation units' static objects find it
// constructed whatever the order of start-up.
std::map<std::string, std::string_view, NameLessThan>& Table()
{
    static std::map<std::string, std::string_view, NameLessThan> table;
    return table;
}

} // namespace

bool RegisterEmbeddedForm(std::string_view name, const unsigned char* bytes, size_t size)
{
    Table()[std::string(name)] = std::string_view(reinterpret_cast<const char*>(bytes), size);
    return true;
}

std::optional<std::string_view> EmbeddedFormText(std::string_view name)
{
    auto& table = Table();
    auto it = table.find(std::string(name));
    if (it == table.end())
        return std::nullopt;
    return it->second;
}

std::vector<std::string> EmbeddedFormNames()
{
    std::vector<std::string> names;
    for (const auto& [name, text] : Table())
        names.push_back(name);
    return names;
}

} // namespace forms
