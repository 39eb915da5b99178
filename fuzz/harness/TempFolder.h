// A folder of the fuzzing process for the readers that read files from disk: in memory where the
// host offers it, removed when the process ends.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace fuzz {

inline const std::filesystem::path& TempFolder()
{
    struct Folder {
        Folder()
        {
            std::error_code ec;
            std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
            path = base / ("twk-fuzz-" + std::to_string(std::random_device {}()));
            std::filesystem::create_directories(path, ec);
        }
        ~Folder()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        std::filesystem::path path;
    };
    static Folder folder;
    return folder.path;
}

} // namespace fuzz
