// A project as the IDE holds it: the project file, its components in project order, the
// selected component and the active form, dirty flags, loading and saving.
#pragma once

#include "ide/Component.h"
#include "ide/ProjectEvents.h"
#include "ide/ProjectFile.h"
#include "ide/ProjectFiles.h"
#include "ide/ProjectTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace ide {

// A file the project lists but that is not there; the project opens without it.
struct MissingFile {
    std::string key;        // "Form", "Module"...
    std::string listedPath; // as the project file gives it
};

class Project {
public:
    // Reads the project file and every file it lists. A listed file that is missing is noted in
    // MissingFiles(); a file that cannot be parsed fails the whole load. `sinks` may be null.
    static Expected<std::unique_ptr<Project>> Load(ProjectFiles& files, const std::string& path, FileEventSinks* sinks);
    // A new project with one empty form, not yet saved.
    static std::unique_ptr<Project> New(ProjectFiles& files, FileEventSinks* sinks);

    const std::string& FileName() const { return m_fileName; }
    std::string Name() const;
    bool IsDirty() const { return m_dirty; }
    const std::vector<MissingFile>& MissingFiles() const { return m_missing; }

    // The components in project order.
    std::vector<Component*> Components() const;
    int ComponentCount() const { return static_cast<int>(m_components.size()); }
    Expected<Component*> ComponentAt(int position) const;
    // By name, without regard to letter case.
    Expected<Component*> FindComponent(std::string_view name) const;

    // The components selected in the project window; the first is the current one.
    std::vector<Component*> SelectedComponents() const;
    void SelectComponent(Component& component);

    // The form whose designer is active.
    Expected<FormModel*> ActiveForm() const;
    Expected<void> SetActiveForm(Component& component);
    void ClearActiveForm() { m_activeForm = nullptr; }

    // Writes the dirty components (each atomically), then the project file when its list of
    // files changed; clears the dirty flags of what was written.
    Expected<void> Save();
    // Saves under a new project file name; components never saved go beside it.
    Expected<void> SaveAs(const std::string& projectPath);

    Expected<Component*> AddFile(const std::string& path);
    // A new form or module, never saved, named after the first free Form1, Form2... or Module1...
    Expected<Component*> AddNewComponent(ComponentKind kind);
    Expected<void> RemoveComponent(Component& component);

    // The project file and every component file, for the close event.
    std::vector<std::string> FileNames() const;

    const ProjectFile& File() const { return m_file; }

private:
    Project(ProjectFiles& files, FileEventSinks* sinks)
        : m_files(&files)
        , m_sinks(sinks)
    {
    }
    void Adopt(std::unique_ptr<Component> component);
    Expected<void> SaveComponent(Component& component);
    Expected<void> WriteFile(const std::string& path, const std::string& bytes);
    void MarkDirty() { m_dirty = true; }
    template<typename Fire>
    void FireEvents(Fire&& fire)
    {
        if (m_sinks)
            m_sinks->Each(fire);
    }

    ProjectFiles* m_files;
    FileEventSinks* m_sinks;
    std::string m_fileName;
    ProjectFile m_file;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<MissingFile> m_missing;
    Component* m_selected = nullptr;
    Component* m_activeForm = nullptr;
    bool m_dirty = false;
    bool m_listChanged = false; // the project file itself must be written
};

// The `print controls` lines of a form: NAME INDEX CLASS CONTAINER LEFT TOP WIDTH HEIGHT TABINDEX,
// each ending in "\n"; "-" for a property the control does not have.
std::string PrintControls(const FormModel& form);
// For every form in project order a line "form NAME" and its `print controls` lines.
std::string DumpProject(const Project& project);

} // namespace ide
