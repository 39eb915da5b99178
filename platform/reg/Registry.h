// The registry: keys and values under the predefined roots, kept in one text file on the host.
#pragma once

#include "platform/vb/Variant.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fs {
class FaultInjector;
}

namespace reg {

using LONG = int32_t;
using DWORD = uint32_t;
using HKEY = uint32_t;

inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;
inline constexpr LONG ERROR_KEY_DELETED = 1018;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;

inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// "HKEY_CLASSES_ROOT" for a root, empty for anything else.
std::string_view RootName(HKEY root);
// Splits "HKEY_CURRENT_USER\Control Panel\desktop" into its root and the path below it.
std::optional<std::pair<HKEY, std::string>> SplitKeyPath(std::string_view fullPath);

// The registry of one simulated machine.
//
// Key names match without regard to case and keep the case they were created with. Subkeys are
// enumerated in alphabetical order without regard to case, values in the order they were first
// set. A value's data is kept as the bytes the caller gave: a string set with its terminating NUL
// keeps it, one set without does not.
//
// Reading a value into a buffer that is too small copies as much as fits, reports the full size
// and returns ERROR_MORE_DATA, so a caller that only looks at the buffer sees the value cut.
//
// Deleting a key that still has subkeys fails with ERROR_ACCESS_DENIED; DeleteTree removes a
// whole branch. A handle whose key was deleted answers ERROR_KEY_DELETED; a closed or unknown
// handle ERROR_INVALID_HANDLE.
//
// Persistence: with a store file, the whole registry is written to it after every change, through
// a temporary and a rename, so the file always holds either the old or the new registry. A write
// that fails keeps the change in memory, is reported by SaveError() and is tried again with the
// next change or Flush(). The file is text:
//
//     ; comment lines begin with a semicolon
//     [HKEY_CLASSES_ROOT\Software\Brellick\Tarnwick\General\ToolTips]
//     @="1"
//     "Count"=dword:00000004
//     "Raw"=sz-nonul:"0"
//     "Blob"=hex(3):01,ff
//
// One "[ROOT\path]" line per key, empty keys included, each followed by its values: "@" names the
// default value, other names are quoted. "text" is a string stored with its terminating NUL,
// sz-nonul:"text" one stored without it, dword: eight hex digits, hex(type): the bytes of any
// other type. Inside quotes, \\ \" \r \n \t \0 and \xHH stand for those characters.
//
// A store file that cannot be read is reported by LoadError() (naming the file and line) and the
// registry starts empty; before the first write replaces such a file, it is kept beside it with
// the extension ".damaged".
class Registry {
public:
    // No store file: the registry lives in memory only.
    Registry();
    // `faults` (tests only) may make the writes of the store fail.
    explicit Registry(std::filesystem::path storeFile, fs::FaultInjector* faults = nullptr);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    const std::optional<vb::Error>& LoadError() const { return m_loadError; }
    const std::optional<vb::Error>& SaveError() const { return m_saveError; }
    vb::Expected<void> Flush();

    // The system's calls.
    LONG RegOpenKeyEx(HKEY key, std::string_view subKey, HKEY* result);
    LONG RegCreateKeyEx(HKEY key, std::string_view subKey, HKEY* result, DWORD* disposition = nullptr);
    LONG RegCloseKey(HKEY key);
    // data may be null to ask for the size only; type may be null.
    LONG RegQueryValueEx(HKEY key, std::string_view valueName, DWORD* type, void* data, DWORD* dataSize) const;
    LONG RegSetValueEx(HKEY key, std::string_view valueName, DWORD type, const void* data, DWORD dataSize);
    LONG RegDeleteValue(HKEY key, std::string_view valueName);
    LONG RegDeleteKey(HKEY key, std::string_view subKey);
    LONG RegEnumKeyEx(HKEY key, DWORD index, std::string& name) const;
    LONG RegEnumValue(HKEY key, DWORD index, std::string& name, DWORD* type = nullptr, std::string* data = nullptr) const;

    // Helpers over paths below a root. An empty name is the default value. GetString returns the
    // text up to its first NUL and fails for values that are not REG_SZ.
    std::optional<std::string> GetString(HKEY root, std::string_view path, std::string_view name = {}) const;
    LONG SetString(HKEY root, std::string_view path, std::string_view name, std::string_view text);
    std::optional<DWORD> GetDword(HKEY root, std::string_view path, std::string_view name = {}) const;
    LONG SetDword(HKEY root, std::string_view path, std::string_view name, DWORD value);
    LONG DeleteTree(HKEY root, std::string_view path);
    bool KeyExists(HKEY root, std::string_view path) const;

    // The key's values and subkeys, recursively, one line each: "ROOT\path=value" for the default
    // value, "ROOT\path\name=value" for a named one, and "ROOT\path" alone for a key without a
    // default value. Strings show their text up to the first NUL, numbers in decimal, other data
    // as hex bytes. Subkeys follow their key's values in enumeration order. Empty when the key is
    // missing.
    std::vector<std::string> Dump(HKEY root, std::string_view path) const;

private:
    struct Value {
        std::string name;
        DWORD type = REG_NONE;
        std::string data;
    };
    struct Key {
        std::string name;
        std::vector<Value> values;
        std::map<std::string, std::unique_ptr<Key>> subkeys; // by upper-cased name
    };
    struct Handle {
        HKEY root = 0;
        std::vector<std::string> path; // upper-cased names below the root
    };

    Key* RootKey(HKEY root) const;
    Key* Lookup(HKEY key, LONG* error) const;
    bool PathOf(HKEY key, Handle* out) const;
    Key* Walk(Key* from, std::string_view subKey, bool create, bool* created, LONG* error);
    HKEY NewHandle(Handle handle);
    static Value* FindValue(Key& key, std::string_view name);
    void DumpKey(const Key& key, const std::string& path, std::vector<std::string>& lines) const;

    void Changed();
    std::string Serialize() const;
    vb::Expected<void> Load();

    std::filesystem::path m_storeFile;
    fs::FaultInjector* m_faults = nullptr;
    std::map<HKEY, std::unique_ptr<Key>> m_roots;
    std::map<HKEY, Handle> m_handles;
    HKEY m_nextHandle = 0x100;
    std::optional<vb::Error> m_loadError;
    std::optional<vb::Error> m_saveError;
    bool m_keepDamagedFile = false;
    bool m_dirty = false;
};

} // namespace reg
