// The project file reader: read and written back, a component added, and a whole project opened
// and saved through files kept in memory.
#include "fuzz/Harness.h"
#include "ide/Project.h"
#include "ide/ProjectFile.h"

#include <map>

namespace {

// Every listed file exists and holds a small form (which also reads as a module or a class).
class MemoryFiles final : public ide::ProjectFiles {
public:
    explicit MemoryFiles(std::string project) { m_files["P\\Project1.vbp"] = std::move(project); }

    ide::Expected<std::string> ReadFile(const std::string& path) override
    {
        if (auto it = m_files.find(path); it != m_files.end())
            return it->second;
        return std::string("VERSION 5.00\r\nBegin VB.Form Form1\r\nEnd\r\nAttribute VB_Name = \"Form1\"\r\n");
    }
    ide::Expected<void> WriteFileAtomically(const std::string& path, std::string_view bytes) override
    {
        m_files[path] = std::string(bytes);
        return {};
    }
    ide::Expected<void> RemoveFile(const std::string& path) override
    {
        m_files.erase(path);
        return {};
    }
    std::optional<std::string> FindListedFile(const std::string& folder, std::string_view listed) override { return folder + "\\" + std::string(listed); }
    std::string FolderOf(const std::string& path) override { return path.substr(0, path.find_last_of('\\')); }
    std::string ListedPathFor(const std::string&, const std::string& path) override { return FileNameOf(path); }
    std::string FileNameOf(const std::string& path) override { return path.substr(path.find_last_of('\\') + 1); }

private:
    std::map<std::string, std::string> m_files;
};

void Check(std::string_view bytes)
{
    ide::ProjectFile file = ide::ProjectFile::Parse(bytes);
    TWK_FUZZ_REQUIRE(file.Write() == bytes);

    // Adding a component keeps every other line and lists the new one.
    file.AddComponent("Module", "modFuzz; modFuzz.bas");
    ide::ProjectFile reread = ide::ProjectFile::Parse(file.Write());
    TWK_FUZZ_REQUIRE(reread.Entries().size() == file.Entries().size());
    for (size_t i = 0; i < file.Entries().size(); ++i) {
        TWK_FUZZ_REQUIRE(reread.Entries()[i]->key == file.Entries()[i]->key);
        TWK_FUZZ_REQUIRE(reread.Entries()[i]->value == file.Entries()[i]->value);
    }

    // The project opens with every listed component, and a new module saved with it is listed
    // when it opens again.
    MemoryFiles files { std::string(bytes) };
    auto project = ide::Project::Load(files, "P\\Project1.vbp", nullptr);
    if (!project)
        return; // a listed component that does not read: its error is the component reader's
    int components = (*project)->ComponentCount();
    TWK_FUZZ_REQUIRE((*project)->AddNewComponent(ide::ComponentKind::Module).has_value());
    TWK_FUZZ_REQUIRE((*project)->Save().has_value());
    auto reopened = ide::Project::Load(files, "P\\Project1.vbp", nullptr);
    TWK_FUZZ_REQUIRE(reopened.has_value());
    TWK_FUZZ_REQUIRE((*reopened)->ComponentCount() == components + 1);
}

} // namespace

TWK_FUZZ_HARNESS(vbp, Check)
