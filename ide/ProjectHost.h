// The project the IDE has open, the file-event sinks, and opening and creating projects so that
// a project that fails to load leaves the open one as it was.
#pragma once

#include "ide/Project.h"

#include <memory>

namespace ide {

class ProjectHost {
public:
    explicit ProjectHost(ProjectFiles& files)
        : m_files(&files)
    {
    }

    // The open project, or null.
    Project* ActiveProject() const { return m_project.get(); }
    // Opens a project; on failure the open project stays and the error names file and line.
    Expected<Project*> LoadProject(const std::string& path);
    Project& NewProject();

    int32_t ConnectEvents(FileEvents& sink) { return m_sinks.Connect(sink); }
    bool DisconnectEvents(int32_t cookie) { return m_sinks.Disconnect(cookie); }
    FileEventSinks& Sinks() { return m_sinks; }

private:
    void CloseProject();

    ProjectFiles* m_files;
    FileEventSinks m_sinks;
    std::unique_ptr<Project> m_project;
};

} // namespace ide
