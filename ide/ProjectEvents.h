// The IDE's file events, as an add-in's file-control sink receives them, and the list of sinks
// the project model fires them at.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ide {

enum class FileType { Form, Module, Class, Project, UserControl };

// A listener overrides the events it cares about. Arguments a listener may change (a cancel
// flag, a new file name) are passed by reference.
class FileEvents {
public:
    virtual ~FileEvents() = default;

    virtual void AfterAddFile(const std::string& fileName) { (void)fileName; }
    virtual void AfterChangeFileName(FileType type, const std::string& newName, const std::string& oldName)
    {
        (void)type, (void)newName, (void)oldName;
    }
    virtual void AfterCloseFile(const std::vector<std::string>& fileNames) { (void)fileNames; }
    virtual void AfterNewProject(const std::string& projectName) { (void)projectName; }
    virtual void AfterOpenProject(const std::string& projectFileName) { (void)projectFileName; }
    virtual void AfterRemoveFile(const std::string& fileName) { (void)fileName; }
    // success is -1 when the file was written, 0 when writing failed.
    virtual void AfterWriteFile(const std::string& fileName, int16_t success) { (void)fileName, (void)success; }
    virtual void BeforeLoadFile(const std::vector<std::string>& fileNames) { (void)fileNames; }
    virtual void RequestChangeFileName(FileType type, const std::string& newName, const std::string& oldName, bool& cancel)
    {
        (void)type, (void)newName, (void)oldName, (void)cancel;
    }
    virtual void RequestWriteFile(const std::string& fileName, bool& cancel) { (void)fileName, (void)cancel; }
    // Asked for a component that has never been saved; the listener may supply the name.
    virtual void DoGetNewFileName(FileType type, std::string& newName, const std::string& oldName, bool& cancel)
    {
        (void)type, (void)newName, (void)oldName, (void)cancel;
    }
};

// The connected sinks, each with the cookie it was connected under.
class FileEventSinks {
public:
    int32_t Connect(FileEvents& sink)
    {
        m_sinks.emplace_back(++m_lastCookie, &sink);
        return m_lastCookie;
    }
    bool Disconnect(int32_t cookie)
    {
        return std::erase_if(m_sinks, [&](const auto& entry) { return entry.first == cookie; }) > 0;
    }

    // Calls `fire(sink)` on every sink, in the order they were connected. A sink may disconnect
    // itself while it is called.
    template<typename Fire>
    void Each(Fire&& fire)
    {
        std::vector<std::pair<int32_t, FileEvents*>> snapshot = m_sinks;
        for (const auto& [cookie, sink] : snapshot) {
            bool stillConnected = false;
            for (const auto& entry : m_sinks)
                stillConnected = stillConnected || entry.first == cookie;
            if (stillConnected)
                fire(*sink);
        }
    }

private:
    std::vector<std::pair<int32_t, FileEvents*>> m_sinks;
    int32_t m_lastCookie = 0;
};

} // namespace ide
