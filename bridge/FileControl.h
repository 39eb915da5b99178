// clsFileControl: receives the IDE's file events and hands those it forwards to the add-in as
// FileControlEvent(event number, the event's arguments...).
#pragma once

#include "platform/com/Members.h"

#include <memory>

namespace bridge {

// Event numbers as FileControlEvent receives them.
enum class FileEvent : int16_t {
    AfterAddFile = 1,
    AfterChangeFileName = 2,
    AfterCloseFile = 3,
    AfterNewProject = 4,
    AfterRemoveFile = 5,
    AfterWriteFile = 6,
    AfterOpenProject = 7,
};

class FileControl final : public com::DispatchObject<FileControl> {
public:
    static const com::Members<FileControl>& MemberTable();

    // The object the events go to; Nothing stops them.
    void SetCallback(std::shared_ptr<vb::Object> callback) { m_callback = callback; }
    std::shared_ptr<vb::Object> Callback() const { return m_callback.lock(); }

private:
    vb::CallResult Forward(FileEvent event, com::Args args);

    // The add-in holds the sink and the sink names the add-in; the sink's side is weak so that
    // an add-in the IDE dropped without disconnecting is still freed.
    std::weak_ptr<vb::Object> m_callback;
};

} // namespace bridge
