// Keys, values, handles and the text store of the registry.
#include "platform/reg/Registry.h"

#include "platform/fs/FileSystem.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <set>
#include <system_error>

namespace reg {

namespace {

// The four predefined roots and the names they carry in paths, in the store file and in dumps.
// m_roots is a map ordered by HKEY, so Serialize writes the roots in ascending handle order
// whatever the order of this table.
constexpr std::pair<HKEY, std::string_view> RootNames[] = {
    { HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT" },
    { HKEY_CURRENT_USER, "HKEY_CURRENT_USER" },
    { HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE" },
    { HKEY_USERS, "HKEY_USERS" },
};

// Folds only ASCII a to z. Every other byte, including those above 127, compares as it is, so
// matching ignores case for ASCII letters only.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Gives the form under which subkeys are stored and handle paths are kept: "Control Panel" becomes
// "CONTROL PANEL".
std::string UpperString(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = Upper(c);
    return out;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

// Splits on backslashes and drops empty parts, so "\A\\B\" gives {"A", "B"} and an empty path
// gives no names, which callers treat as the starting key itself. The views point into the
// caller's text, which must outlive the result.
std::vector<std::string_view> SplitNames(std::string_view path)
{
    std::vector<std::string_view> names;
    while (!path.empty()) {
        size_t cut = path.find('\\');
        std::string_view name = path.substr(0, cut);
        if (!name.empty())
            names.push_back(name);
        path = cut == std::string_view::npos ? std::string_view {} : path.substr(cut + 1);
    }
    return names;
}

// Rejects any byte below 32. Bytes of 127 and above are allowed, and SplitNames never yields an
// empty name, so that case does not arise here.
bool IsValidKeyName(std::string_view name)
{
    return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
}

// Writes text in the quoted form that TakeQuoted reads back. Backslash, quote, CR, LF, tab and NUL
// get named escapes; any other byte below 32 or above 126 becomes \x and two lowercase digits, so
// byte 0xE9 is written as \xe9.
void AppendEscaped(std::string& out, std::string_view text)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\0': out += "\\0"; break;
        default:
            if (u < 32 || u > 126) {
                out += "\\x";
                out += hex[u >> 4];
                out += hex[u & 15];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// Returns 0 to 15 for a hex digit in either case, and -1 otherwise, which callers test for before
// combining two digits.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = Upper(c);
    return (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
}

// Reads a quoted, escaped string from the front of text; nullopt when it is not one.
std::optional<std::string> TakeQuoted(std::string_view& text)
{
    // The quote must be the very first character. No blanks are skipped, because the store format
    // has none before a quoted name or value.
    if (text.empty() || text[0] != '"')
        return std::nullopt;
    std::string out;
    size_t i = 1;
    // Stops at the first quote that is not escaped. An escaped quote is consumed by the escape
    // branch below, so it never reaches this test.
    for (; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash that is the last character has nothing to escape, so the string is not well
        // formed.
        if (++i >= text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '0': out += '\0'; break;
        case 'x': {
            // The two digits after x must both lie inside the text. For example, text ending in
            // "\x4" fails here.
            if (i + 2 >= text.size() || HexDigit(text[i + 1]) < 0 || HexDigit(text[i + 2]) < 0)
                return std::nullopt;
            // For example, "\x4f" gives 4 * 16 + 15 = 79.
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
            break;
        }
        // Escapes other than those AppendEscaped writes are refused. The only extra form this
        // accepts is uppercase hex digits after \x.
        default: return std::nullopt;
        }
    }
    // The text ended with no closing quote. On this and every other failure path, text is left as
    // it was.
    if (i >= text.size())
        return std::nullopt;
    // Consumes everything up to and including the closing quote, so the caller sees what follows,
    // such as the "=" after a value name.
    text.remove_prefix(i + 1);
    return out;
}

// Little-endian: 0x12345678 becomes the bytes 78 56 34 12, the layout RegQueryValueEx hands back
// for a REG_DWORD.
std::string DwordBytes(DWORD value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// Reads up to four bytes, little-endian. Callers check that the data is exactly four bytes before
// treating it as a number.
DWORD DwordOf(std::string_view bytes)
{
    DWORD value = 0;
    for (size_t i = 0; i < 4 && i < bytes.size(); ++i)
        value |= static_cast<DWORD>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return value;
}

} // namespace

std::string_view RootName(HKEY root)
{
    for (const auto& [key, name] : RootNames)
        if (key == root)
            return name;
    return {};
}

// The root is the text before the first backslash, matched without regard to case. The rest is
// returned unsplit and in its own case: "hkey_users" gives (HKEY_USERS, ""), and an unknown root
// gives nullopt.
std::optional<std::pair<HKEY, std::string>> SplitKeyPath(std::string_view fullPath)
{
    size_t cut = fullPath.find('\\');
    std::string_view rootName = fullPath.substr(0, cut);
    for (const auto& [key, name] : RootNames)
        if (EqualNoCase(rootName, name))
            return std::make_pair(key, cut == std::string_view::npos ? std::string() : std::string(fullPath.substr(cut + 1)));
    return std::nullopt;
}

// Creates one empty key per root, named as in RootNames. Without a store file, Flush returns at
// once and nothing reaches the disk.
Registry::Registry()
{
    for (const auto& [key, name] : RootNames) {
        m_roots[key] = std::make_unique<Key>();
        m_roots[key]->name = name;
    }
}

// Load may already have added keys before it met a bad line. On failure, the roots are emptied so
// that the registry starts empty, and m_keepDamagedFile makes the first real write copy the old
// file aside first. m_dirty stays false, so the file on disk is not touched until something
// changes.
Registry::Registry(std::filesystem::path storeFile, fs::FaultInjector* faults) : Registry()
{
    m_storeFile = std::move(storeFile);
    m_faults = faults;
    if (auto loaded = Load(); !loaded) {
        m_loadError = loaded.error();
        for (auto& [key, root] : m_roots) {
            root->values.clear();
            root->subkeys.clear();
        }
        m_keepDamagedFile = true;
    }
}

// Writes any change still pending, for example after a failed write. A Flush error cannot be
// reported from here and is dropped.
Registry::~Registry() { (void)Flush(); }

// Finds the predefined roots only. Handles from NewHandle are kept in m_handles, not here.
Registry::Key* Registry::RootKey(HKEY root) const
{
    auto it = m_roots.find(root);
    return it == m_roots.end() ? nullptr : it->second.get();
}

// A root stands for itself with an empty path. An opened handle gives the root and upper-cased
// path it was opened with, copied into *out.
bool Registry::PathOf(HKEY key, Handle* out) const
{
    if (RootKey(key) != nullptr) {
        *out = Handle { key, {} };
        return true;
    }
    auto it = m_handles.find(key);
    if (it == m_handles.end())
        return false;
    *out = it->second;
    return true;
}

// Walks the handle's stored path from its root on every call instead of keeping a pointer. A
// handle therefore stays valid while keys around it change, and it answers ERROR_KEY_DELETED once
// any key on its path has been removed. Path names are already upper-cased, so they are looked up
// directly.
Registry::Key* Registry::Lookup(HKEY key, LONG* error) const
{
    Handle handle;
    if (!PathOf(key, &handle)) {
        *error = ERROR_INVALID_HANDLE;
        return nullptr;
    }
    Key* current = RootKey(handle.root);
    for (const std::string& name : handle.path) {
        auto it = current->subkeys.find(name);
        if (it == current->subkeys.end()) {
            *error = ERROR_KEY_DELETED;
            return nullptr;
        }
        current = it->second.get();
    }
    *error = ERROR_SUCCESS;
    return current;
}

// Handles one name at a time: check it, upper-case it for the map, then find it or, in create
// mode, add it. A new key keeps the caller's spelling as its name. *created is only ever set to
// true, so callers start it at false. An empty subKey returns from itself.
Registry::Key* Registry::Walk(Key* from, std::string_view subKey, bool create, bool* created, LONG* error)
{
    for (std::string_view name : SplitNames(subKey)) {
        if (!IsValidKeyName(name)) {
            *error = ERROR_INVALID_PARAMETER;
            return nullptr;
        }
        std::string upper = UpperString(name);
        if (!create) {
            auto it = from->subkeys.find(upper);
            if (it == from->subkeys.end()) {
                *error = ERROR_FILE_NOT_FOUND;
                return nullptr;
            }
            from = it->second.get();
            continue;
        }
        // operator[] inserts an empty pointer for a missing name, which the next lines fill in.
        auto& slot = from->subkeys[upper];
        if (!slot) {
            slot = std::make_unique<Key>();
            slot->name = name;
            if (created != nullptr)
                *created = true;
        }
        from = slot.get();
    }
    *error = ERROR_SUCCESS;
    return from;
}

// Handles count up from 0x100, well below the root values, and each call takes the next number.
HKEY Registry::NewHandle(Handle handle)
{
    HKEY key = m_nextHandle++;
    m_handles.emplace(key, std::move(handle));
    return key;
}

// A linear, case-insensitive search. The returned pointer is valid only until key.values next
// changes.
Registry::Value* Registry::FindValue(Key& key, std::string_view name)
{
    auto it = std::find_if(key.values.begin(), key.values.end(), [&](const Value& v) { return EqualNoCase(v.name, name); });
    return it == key.values.end() ? nullptr : &*it;
}

// First checks that the whole path exists without creating anything. The handle then records the
// base handle's path plus the new names upper-cased, which is the form Lookup walks later. With a
// null result, only existence is checked and no handle is made.
LONG Registry::RegOpenKeyEx(HKEY key, std::string_view subKey, HKEY* result)
{
    LONG error = ERROR_SUCCESS;
    Key* base = Lookup(key, &error);
    if (base == nullptr)
        return error;
    if (Walk(base, subKey, false, nullptr, &error) == nullptr)
        return error;
    Handle handle;
    PathOf(key, &handle);
    for (std::string_view name : SplitNames(subKey))
        handle.path.push_back(UpperString(name));
    if (result != nullptr)
        *result = NewHandle(std::move(handle));
    return ERROR_SUCCESS;
}

// Like RegOpenKeyEx, but missing keys along the path are created. The disposition is "new" if any
// level was created. The store is only rewritten in that case, so opening an existing key costs no
// write.
LONG Registry::RegCreateKeyEx(HKEY key, std::string_view subKey, HKEY* result, DWORD* disposition)
{
    LONG error = ERROR_SUCCESS;
    Key* base = Lookup(key, &error);
    if (base == nullptr)
        return error;
    bool created = false;
    if (Walk(base, subKey, true, &created, &error) == nullptr)
        return error;
    Handle handle;
    PathOf(key, &handle);
    for (std::string_view name : SplitNames(subKey))
        handle.path.push_back(UpperString(name));
    if (result != nullptr)
        *result = NewHandle(std::move(handle));
    if (disposition != nullptr)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    if (created)
        Changed();
    return ERROR_SUCCESS;
}

// Closing a root always succeeds, and the root stays usable. Another handle can be closed once; a
// second close, or an unknown handle, gives ERROR_INVALID_HANDLE.
LONG Registry::RegCloseKey(HKEY key)
{
    if (RootKey(key) != nullptr)
        return ERROR_SUCCESS;
    return m_handles.erase(key) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// With dataSize but no data, only the type and size are reported. With data but no dataSize, the
// call is refused.
LONG Registry::RegQueryValueEx(HKEY key, std::string_view valueName, DWORD* type, void* data, DWORD* dataSize) const
{
    LONG error = ERROR_SUCCESS;
    Key* found = Lookup(key, &error);
    if (found == nullptr)
        return error;
    if (data != nullptr && dataSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    const Value* value = FindValue(*found, valueName);
    if (value == nullptr)
        return ERROR_FILE_NOT_FOUND;
    if (type != nullptr)
        *type = value->type;
    if (dataSize == nullptr)
        return ERROR_SUCCESS;
    DWORD size = static_cast<DWORD>(value->data.size());
    LONG result = ERROR_SUCCESS;
    if (data != nullptr) {
        // For example, a 10-byte value and *dataSize of 4: 4 bytes are copied, *dataSize becomes
        // 10 and the result is ERROR_MORE_DATA.
        DWORD copied = std::min(size, *dataSize);
        if (copied > 0)
            std::memcpy(data, value->data.data(), copied);
        if (copied < size)
            result = ERROR_MORE_DATA;
    }
    *dataSize = size;
    return result;
}

// The name matches without regard to case. An existing value keeps its position and stored name
// and only gets the new type and bytes. A new one is appended, which is what keeps enumeration in
// first-set order. The store is rewritten even when the data is unchanged.
LONG Registry::RegSetValueEx(HKEY key, std::string_view valueName, DWORD type, const void* data, DWORD dataSize)
{
    LONG error = ERROR_SUCCESS;
    Key* found = Lookup(key, &error);
    if (found == nullptr)
        return error;
    // Null data with a size of zero is allowed and stores an empty value.
    if (data == nullptr && dataSize > 0)
        return ERROR_INVALID_PARAMETER;
    std::string bytes(static_cast<const char*>(data), dataSize);
    if (Value* value = FindValue(*found, valueName)) {
        value->type = type;
        value->data = std::move(bytes);
    } else {
        found->values.push_back(Value { std::string(valueName), type, std::move(bytes) });
    }
    Changed();
    return ERROR_SUCCESS;
}

LONG Registry::RegDeleteValue(HKEY key, std::string_view valueName)
{
    LONG error = ERROR_SUCCESS;
    Key* found = Lookup(key, &error);
    if (found == nullptr)
        return error;
    Value* value = FindValue(*found, valueName);
    if (value == nullptr)
        return ERROR_FILE_NOT_FOUND;
    // Turns the pointer into an index to erase. Later values move down one place, so RegEnumValue
    // indices past this one shift.
    found->values.erase(found->values.begin() + (value - found->values.data()));
    Changed();
    return ERROR_SUCCESS;
}

// The target is the handle's own path plus subKey's names. So an empty subKey on an opened handle
// deletes that handle's key, while on a root it is refused. Only a key without subkeys is removed;
// values do not prevent it.
LONG Registry::RegDeleteKey(HKEY key, std::string_view subKey)
{
    LONG error = ERROR_SUCCESS;
    if (Lookup(key, &error) == nullptr)
        return error;
    Handle target;
    PathOf(key, &target);
    for (std::string_view name : SplitNames(subKey))
        target.path.push_back(UpperString(name));
    if (target.path.empty())
        return ERROR_ACCESS_DENIED; // a root cannot be deleted
    // The walk uses the stored upper-cased names directly. A missing parent reports
    // ERROR_FILE_NOT_FOUND.
    Key* parent = RootKey(target.root);
    for (size_t i = 0; i + 1 < target.path.size(); ++i) {
        auto it = parent->subkeys.find(target.path[i]);
        if (it == parent->subkeys.end())
            return ERROR_FILE_NOT_FOUND;
        parent = it->second.get();
    }
    auto it = parent->subkeys.find(target.path.back());
    if (it == parent->subkeys.end())
        return ERROR_FILE_NOT_FOUND;
    if (!it->second->subkeys.empty())
        return ERROR_ACCESS_DENIED;
    parent->subkeys.erase(it);
    Changed();
    return ERROR_SUCCESS;
}

// The map is ordered by upper-cased name, which gives alphabetical order without regard to case.
// std::next steps through the map linearly, and a key added or deleted between calls shifts the
// indices. The name returned keeps the case it was created with.
LONG Registry::RegEnumKeyEx(HKEY key, DWORD index, std::string& name) const
{
    LONG error = ERROR_SUCCESS;
    Key* found = Lookup(key, &error);
    if (found == nullptr)
        return error;
    if (index >= found->subkeys.size())
        return ERROR_NO_MORE_ITEMS;
    name = std::next(found->subkeys.begin(), index)->second->name;
    return ERROR_SUCCESS;
}

// Indexes the values in the order they were first set.
LONG Registry::RegEnumValue(HKEY key, DWORD index, std::string& name, DWORD* type, std::string* data) const
{
    LONG error = ERROR_SUCCESS;
    Key* found = Lookup(key, &error);
    if (found == nullptr)
        return error;
    if (index >= found->values.size())
        return ERROR_NO_MORE_ITEMS;
    const Value& value = found->values[index];
    name = value.name;
    if (type != nullptr)
        *type = value.type;
    if (data != nullptr)
        *data = value.data;
    return ERROR_SUCCESS;
}

// Goes straight from the root, without a handle. The const_cast only reaches Walk, which changes
// nothing when create is false. The text ends at the first NUL; a string stored without one is
// returned whole.
std::optional<std::string> Registry::GetString(HKEY root, std::string_view path, std::string_view name) const
{
    LONG error = ERROR_SUCCESS;
    Key* base = RootKey(root);
    if (base == nullptr)
        return std::nullopt;
    Key* key = const_cast<Registry*>(this)->Walk(base, path, false, nullptr, &error);
    const Value* value = key == nullptr ? nullptr : FindValue(*key, name);
    if (value == nullptr || value->type != REG_SZ)
        return std::nullopt;
    return value->data.substr(0, value->data.find('\0'));
}

// Creates the key path as needed and stores the text with a NUL added, so "abc" becomes 4 bytes.
// This can rewrite the store twice, once for the new key and once for the value. The temporary
// handle is closed on every path after it is opened.
LONG Registry::SetString(HKEY root, std::string_view path, std::string_view name, std::string_view text)
{
    HKEY key = 0;
    if (LONG error = RegCreateKeyEx(root, path, &key); error != ERROR_SUCCESS)
        return error;
    std::string data(text);
    data += '\0';
    LONG result = RegSetValueEx(key, name, REG_SZ, data.data(), static_cast<DWORD>(data.size()));
    RegCloseKey(key);
    return result;
}

// Only a REG_DWORD of exactly four bytes counts. A REG_DWORD of another size gives nullopt.
std::optional<DWORD> Registry::GetDword(HKEY root, std::string_view path, std::string_view name) const
{
    LONG error = ERROR_SUCCESS;
    Key* base = RootKey(root);
    if (base == nullptr)
        return std::nullopt;
    Key* key = const_cast<Registry*>(this)->Walk(base, path, false, nullptr, &error);
    const Value* value = key == nullptr ? nullptr : FindValue(*key, name);
    if (value == nullptr || value->type != REG_DWORD || value->data.size() != 4)
        return std::nullopt;
    return DwordOf(value->data);
}

LONG Registry::SetDword(HKEY root, std::string_view path, std::string_view name, DWORD value)
{
    HKEY key = 0;
    if (LONG error = RegCreateKeyEx(root, path, &key); error != ERROR_SUCCESS)
        return error;
    std::string data = DwordBytes(value);
    LONG result = RegSetValueEx(key, name, REG_DWORD, data.data(), 4);
    RegCloseKey(key);
    return result;
}

// An empty path clears the root's values and subkeys but keeps the root itself. Otherwise the last
// key is erased with all of its descendants. Handles opened inside the removed branch then answer
// ERROR_KEY_DELETED.
LONG Registry::DeleteTree(HKEY root, std::string_view path)
{
    Key* parent = RootKey(root);
    if (parent == nullptr)
        return ERROR_INVALID_HANDLE;
    std::vector<std::string_view> names = SplitNames(path);
    if (names.empty()) {
        parent->values.clear();
        parent->subkeys.clear();
        Changed();
        return ERROR_SUCCESS;
    }
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        auto it = parent->subkeys.find(UpperString(names[i]));
        if (it == parent->subkeys.end())
            return ERROR_FILE_NOT_FOUND;
        parent = it->second.get();
    }
    if (parent->subkeys.erase(UpperString(names.back())) == 0)
        return ERROR_FILE_NOT_FOUND;
    Changed();
    return ERROR_SUCCESS;
}

// An empty path is true for any known root.
bool Registry::KeyExists(HKEY root, std::string_view path) const
{
    LONG error = ERROR_SUCCESS;
    Key* base = RootKey(root);
    return base != nullptr && const_cast<Registry*>(this)->Walk(base, path, false, nullptr, &error) != nullptr;
}

// The path in the output is built from the names as the caller wrote them. Names of keys below it
// come from their stored spelling.
std::vector<std::string> Registry::Dump(HKEY root, std::string_view path) const
{
    std::vector<std::string> lines;
    LONG error = ERROR_SUCCESS;
    Key* base = RootKey(root);
    Key* key = base == nullptr ? nullptr : const_cast<Registry*>(this)->Walk(base, path, false, nullptr, &error);
    if (key == nullptr)
        return lines;
    std::string fullPath(RootName(root));
    for (std::string_view name : SplitNames(path)) {
        fullPath += '\\';
        fullPath += name;
    }
    DumpKey(*key, fullPath, lines);
    return lines;
}

// Writes the key's line first, carrying the default value if there is one. Named values follow in
// insertion order, then each subkey, recursively, in map order.
void Registry::DumpKey(const Key& key, const std::string& path, std::vector<std::string>& lines) const
{
    auto shown = [](const Value& value) {
        if (value.type == REG_SZ)
            return value.data.substr(0, value.data.find('\0'));
        if (value.type == REG_DWORD && value.data.size() == 4)
            return std::to_string(DwordOf(value.data));
        std::string hex;
        for (char c : value.data) {
            char digits[4];
            // to_chars in base 16 gives one or two lowercase digits. A single digit is padded, so
            // the bytes 0x01 and 0xff appear as "01 ff".
            auto end = std::to_chars(digits, digits + 4, static_cast<unsigned char>(c), 16).ptr;
            if (!hex.empty())
                hex += ' ';
            if (end - digits == 1)
                hex += '0';
            hex.append(digits, end);
        }
        return hex;
    };
    // FindValue takes a non-const key but only reads it.
    const Value* defaultValue = FindValue(const_cast<Key&>(key), "");
    lines.push_back(defaultValue == nullptr ? path : path + "=" + shown(*defaultValue));
    for (const Value& value : key.values)
        if (!value.name.empty())
            lines.push_back(path + "\\" + value.name + "=" + shown(value));
    for (const auto& [upper, child] : key.subkeys)
        DumpKey(*child, path + "\\" + child->name, lines);
}

// Every change rewrites the whole store at once. If the write fails, m_dirty stays true and
// m_saveError keeps the error, so the next change or Flush tries again.
void Registry::Changed()
{
    m_dirty = true;
    (void)Flush();
}

// Without a store file, or with nothing changed, there is nothing to write.
vb::Expected<void> Registry::Flush()
{
    if (m_storeFile.empty() || !m_dirty)
        return {};
    std::error_code ec;
    // A file that failed to load is copied aside once, just before it would be overwritten. A copy
    // error is ignored, and the flag is cleared anyway, so the copy is not tried again.
    if (m_keepDamagedFile) {
        std::filesystem::path kept = m_storeFile;
        kept += ".damaged";
        if (std::filesystem::exists(m_storeFile, ec))
            std::filesystem::copy_file(m_storeFile, kept, std::filesystem::copy_options::overwrite_existing, ec);
        m_keepDamagedFile = false;
    }
    auto written = fs::WriteFileAtomically(m_storeFile, Serialize(), m_faults);
    if (!written) {
        m_saveError = written.error();
        return written;
    }
    m_saveError.reset();
    m_dirty = false;
    return {};
}

// Every non-root key gets a [path] line even when it has no values, because Load creates keys from
// these lines; that is how empty keys survive a reload. A root gets a line only when it has values
// of its own, since its subkeys' lines create nothing that is missing.
std::string Registry::Serialize() const
{
    std::string out = "; Registry of the simulated machine. Keys in [brackets], values below them.\n";
    auto writeKey = [&](auto& self, const Key& key, const std::string& path, bool isRoot) -> void {
        if (!isRoot || !key.values.empty()) {
            out += '[';
            out += path;
            out += "]\n";
        }
        for (const Value& value : key.values) {
            if (value.name.empty())
                out += '@';
            else
                AppendEscaped(out, value.name);
            out += '=';
            // A string ending in NUL is written without that NUL, and Load adds it back: "abc\0"
            // is written as "abc". Any other REG_SZ, including one with no bytes at all, is
            // written as sz-nonul:"..." exactly as stored.
            if (value.type == REG_SZ && !value.data.empty() && value.data.back() == '\0') {
                AppendEscaped(out, std::string_view(value.data).substr(0, value.data.size() - 1));
            } else if (value.type == REG_SZ) {
                out += "sz-nonul:";
                AppendEscaped(out, value.data);
            } else if (value.type == REG_DWORD && value.data.size() == 4) {
                char digits[9];
                std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(DwordOf(value.data)));
                out += "dword:";
                out += digits;
            } else {
                // The type is written in decimal and the bytes as comma-separated pairs: type 3
                // with the bytes 01 and ff gives hex(3):01,ff, and empty data gives "hex(3):".
                out += "hex(" + std::to_string(value.type) + "):";
                for (size_t i = 0; i < value.data.size(); ++i) {
                    char digits[4];
                    std::snprintf(digits, sizeof digits, i == 0 ? "%02x" : ",%02x", static_cast<unsigned char>(value.data[i]));
                    out += digits;
                }
            }
            out += '\n';
        }
        for (const auto& [upper, child] : key.subkeys)
            self(self, *child, path + "\\" + child->name, false);
    };
    for (const auto& [root, key] : m_roots)
        writeKey(writeKey, *key, std::string(RootName(root)), true);
    return out;
}

// A missing file is not an error, and the registry simply starts empty. Lines are read one by one
// with a trailing CR dropped. The first bad line stops loading with its line number, and keys read
// before it stay in place until the constructor clears them.
vb::Expected<void> Registry::Load()
{
    std::error_code ec;
    if (!std::filesystem::exists(m_storeFile, ec))
        return {};
    auto bytes = fs::ReadHostFile(m_storeFile);
    if (!bytes)
        return std::unexpected(vb::Error { 75, m_storeFile.string() + ": the registry store cannot be read", m_storeFile.string() });

    std::string_view text = *bytes;
    Key* current = nullptr;
    size_t lineNumber = 0;
    // The upper-cased value names each key was given so far, so that a name given twice is found
    // without looking through all of the key's values for every new one.
    std::map<const Key*, std::set<std::string>> valueNames;
    auto damaged = [&](std::string_view expected) {
        std::string where = m_storeFile.string() + "(" + std::to_string(lineNumber) + ")";
        return std::unexpected(vb::Error { 75, where + ": expected " + std::string(expected), m_storeFile.string() });
    };
    while (!text.empty()) {
        ++lineNumber;
        size_t cut = text.find('\n');
        std::string_view line = text.substr(0, cut);
        text = cut == std::string_view::npos ? std::string_view {} : text.substr(cut + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty() || line[0] == ';')
            continue;
        // Keys are created with Walk in create mode, so parents need no lines of their own, and a
        // key may appear in more than one [..] block.
        if (line[0] == '[') {
            if (!line.ends_with(']'))
                return damaged("a key line ending in ]");
            // The brackets are cut off. "[]" leaves an empty path with no root, which SplitKeyPath
            // refuses.
            auto split = SplitKeyPath(line.substr(1, line.size() - 2));
            if (!split)
                return damaged("a key below HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE or HKEY_USERS");
            LONG error = ERROR_SUCCESS;
            current = Walk(RootKey(split->first), split->second, true, nullptr, &error);
            if (current == nullptr)
                return damaged("a key name without control characters");
            continue;
        }
        // A value line is only valid after a [key] line.
        if (current == nullptr)
            return damaged("a [key] line before the first value");
        Value value;
        // "@" is the only way to name the default value. A quoted name that is empty is refused.
        if (line[0] == '@') {
            line.remove_prefix(1);
        } else {
            auto name = TakeQuoted(line);
            if (!name || name->empty())
                return damaged("a quoted value name or @");
            value.name = std::move(*name);
        }
        if (line.empty() || line[0] != '=')
            return damaged("= after the value name");
        line.remove_prefix(1);
        // "text" becomes REG_SZ with a NUL added, while sz-nonul:"text" is kept as it is. Nothing
        // may follow the closing quote.
        if (line.starts_with('"') || line.starts_with("sz-nonul:")) {
            bool withNul = line.starts_with('"');
            if (!withNul)
                line.remove_prefix(9);
            auto data = TakeQuoted(line);
            if (!data || !line.empty())
                return damaged("a quoted string value");
            value.type = REG_SZ;
            value.data = std::move(*data);
            if (withNul)
                value.data += '\0';
        } else if (line.starts_with("dword:")) {
            line.remove_prefix(6);
            DWORD number = 0;
            // Exactly eight hex digits are required, in either case: dword:0000000A gives 10.
            auto [end, status] = std::from_chars(line.data(), line.data() + line.size(), number, 16);
            if (line.size() != 8 || status != std::errc() || end != line.data() + line.size())
                return damaged("dword: and eight hex digits");
            value.type = REG_DWORD;
            value.data = DwordBytes(number);
        } else if (line.starts_with("hex(")) {
            line.remove_prefix(4);
            // The type is read in decimal straight into value.type, followed by "):". For example,
            // "hex(3):01,ff" gives type 3.
            auto [end, status] = std::from_chars(line.data(), line.data() + line.size(), value.type);
            if (status != std::errc() || !std::string_view(end, line.data() + line.size()).starts_with("):"))
                return damaged("hex(type): and the value's bytes");
            line.remove_prefix(static_cast<size_t>(end - line.data()) + 2);
            while (!line.empty()) {
                // Each byte is two hex digits, and a comma must follow when more text remains.
                if (line.size() < 2 || HexDigit(line[0]) < 0 || HexDigit(line[1]) < 0 || (line.size() > 2 && line[2] != ','))
                    return damaged("hex bytes separated by commas");
                value.data += static_cast<char>(HexDigit(line[0]) * 16 + HexDigit(line[1]));
                line.remove_prefix(std::min<size_t>(3, line.size()));
            }
        } else {
            return damaged("a value: \"text\", sz-nonul:\"text\", dword:XXXXXXXX or hex(type):bytes");
        }
        // Names are upper-cased per key, so "Count" and "COUNT" under one key are refused, as are
        // two "@" lines. The map is keyed by the Key itself, so this also holds across separate
        // [..] blocks for the same key.
        if (!valueNames[current].insert(UpperString(value.name)).second)
            return damaged("each value name once per key");
        current->values.push_back(std::move(value));
    }
    return {};
}

} // namespace reg
