// The registries of form files and binary resources embedded at build time.
#include "platform/forms/Embedded.h"

#include "platform/forms/FormFile.h"
#include "platform/gfx/ImageFile.h"

#include <map>

namespace forms {

namespace {

// Both tables order and look up names through NameLess, so two names it treats as equal share one
// entry, and registering the second replaces the first.
struct NameLessThan {
    bool operator()(const std::string& a, const std::string& b) const { return NameLess(a, b); }
};

// A function-local table, so registrations from other translation units' static objects find it
// constructed whatever the order of start-up.
std::map<std::string, std::string_view, NameLessThan>& Table()
{
    // Built on first call, whichever translation unit's static registration gets here first.
    static std::map<std::string, std::string_view, NameLessThan> table;
    return table;
}

std::map<std::string, std::span<const unsigned char>, NameLessThan>& ResourceTable()
{
    static std::map<std::string, std::span<const unsigned char>, NameLessThan> table;
    return table;
}

} // namespace

bool RegisterEmbeddedForm(std::string_view name, const unsigned char* bytes, size_t size)
{
    // The view points into the caller's bytes and does not own them, which is why the header
    // requires them to outlive the program; registering a name again overwrites the earlier view.
    Table()[std::string(name)] = std::string_view(reinterpret_cast<const char*>(bytes), size);
    return true;
}

std::optional<std::string_view> EmbeddedFormText(std::string_view name)
{
    auto& table = Table();
    // The key is copied into a std::string because the map's key type and comparator take strings.
    auto it = table.find(std::string(name));
    if (it == table.end())
        return std::nullopt;
    return it->second;
}

std::vector<std::string> EmbeddedFormNames()
{
    std::vector<std::string> names;
    // The map iterates in NameLess order, so the names come out sorted without a separate sort.
    for (const auto& [name, text] : Table())
        names.push_back(name);
    return names;
}

bool RegisterEmbeddedResource(std::string_view fileName, const unsigned char* bytes, size_t size)
{
    ResourceTable()[std::string(fileName)] = std::span<const unsigned char>(bytes, size);
    return true;
}

std::optional<std::span<const unsigned char>> EmbeddedResource(std::string_view fileName)
{
    auto& table = ResourceTable();
    auto it = table.find(std::string(fileName));
    if (it == table.end())
        return std::nullopt;
    return it->second;
}

std::expected<Picture, std::string> EmbeddedPicture(std::string_view fileName)
{
    auto bytes = EmbeddedResource(fileName);
    if (!bytes)
        return std::unexpected("no embedded resource " + std::string(fileName));
    // DecodeBmp takes a vector, so the embedded bytes are copied first; the decoded picture does
    // not point into the registered bytes.
    auto bitmap = gfx::DecodeBmp(std::vector<uint8_t>(bytes->begin(), bytes->end()));
    if (!bitmap)
        return std::unexpected(std::string(fileName) + ": " + bitmap.error());
    return std::make_shared<gfx::Bitmap>(std::move(*bitmap));
}

std::expected<CursorPicture, std::string> EmbeddedCursor(std::string_view fileName)
{
    auto bytes = EmbeddedResource(fileName);
    if (!bytes)
        return std::unexpected("no embedded resource " + std::string(fileName));
    // Unlike the picture path, the cursor decoder reads the embedded span directly.
    auto cursor = gfx::DecodeCursor(*bytes);
    if (!cursor)
        return std::unexpected(std::string(fileName) + ": " + cursor.error());
    return std::make_shared<const gfx::Cursor>(std::move(*cursor));
}

} // namespace forms
