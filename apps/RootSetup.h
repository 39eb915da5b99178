// The host folder that serves as drive C: and what a fresh installation puts into it.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

namespace apps {

// Drive paths of the installation on C:.
inline constexpr const char* WindowsDir = "C:\\WINDOWS";
inline constexpr const char* ProgramDir = "C:\\TARNWICK";
inline constexpr const char* AddInProgId = "TWKSup.AddIn";

struct RootLayout {
    std::filesystem::path root;         // drive C:
    std::filesystem::path windowsDir;   // C:\WINDOWS
    std::filesystem::path programDir;   // C:\TARNWICK
    std::filesystem::path registryFile; // the registry's store, inside the Windows directory
};

RootLayout LayoutOf(const std::filesystem::path& root);

// Fills the root with what is missing of a fresh installation: the Windows directory with VB.INI
// (section "Visual Basic" and the add-in list "Add-Ins32" naming TWKSup.AddIn), the program
// directory with every shipped data file not there yet, and an empty registry file. What is
// already there is left as it is, so the user's settings and data survive later starts.
// `dataDir` may be empty or missing: then no data files are copied.
std::expected<RootLayout, std::string> PrepareRoot(const std::filesystem::path& root, const std::optional<std::filesystem::path>& dataDir);

// Where the shipped data files are: the source tree's data folder the program was built from,
// else a "data" folder beside the executable; nullopt when neither exists.
std::optional<std::filesystem::path> FindDataDir(const std::filesystem::path& executable);

} // namespace apps
