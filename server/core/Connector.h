// The server's one creatable class: the IDE add-in starts and stops the server through it, and
// every tool of the server reaches the IDE's object model through its forwarding members.
#pragma once

#include "platform/com/Members.h"
#include "platform/vb/Dispatch.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace server {

class ServerState;

inline constexpr std::string_view ConnectorProgId = "Tarnwick.Connector";

// How a forwarded member's result reaches its caller.
enum class ForwardResult : uint8_t { None, Integer, Long, Boolean, String, Variant };

// What a forwarded member does when the call to the bridge fails.
enum class OnFailure : uint8_t {
    Propagate,   // the caller gets the failure
    EmptyString, // the caller gets "" and no error
    Ignore,      // the caller gets nothing and no error
};

// One member that passes its arguments on to the bridge. `params` has one letter per parameter:
// i Integer, l Long, s String (converted by value, as the member declares them), v a Variant or an
// array passed on as the caller gave it (by reference when the caller's variable was), and a
// final V for an optional trailing index that is passed on only when the caller gave one.
struct ForwardedMember {
    std::string_view name;
    std::string_view bridgeName;
    std::string_view params;
    ForwardResult result = ForwardResult::Variant;
    OnFailure onFailure = OnFailure::Propagate;
};

std::span<const ForwardedMember> ForwardedMembers();
// The 53 members of the interface, in its order.
std::span<const std::string_view> ConnectorInterface();

class Connector final : public com::DispatchObject<Connector>, public std::enable_shared_from_this<Connector> {
public:
    explicit Connector(std::shared_ptr<ServerState> state);
    ~Connector() override;

    static const com::Members<Connector>& MemberTable();

    ServerState& State() { return *m_state; }
    const std::shared_ptr<vb::Object>& Bridge() const { return m_bridge; }
    int32_t IdeThread() const { return m_ideThread; }

    // Calls one forwarded member as a tool would, by its name on this object.
    vb::CallResult Forward(const ForwardedMember& member, com::Args args);

    int16_t GetPercentDone() const { return m_progress; }
    void SetAddInPtr(std::shared_ptr<vb::Object> addIn, int32_t ideThread);
    void ShowModalDialog(int16_t id);
    void StartMeUp();
    void NewProjectEvent();
    void ShutMeDown();

private:
    std::shared_ptr<ServerState> m_state;
    std::shared_ptr<vb::Object> m_bridge;
    int32_t m_ideThread = 0;
    int16_t m_progress = 10;
};

} // namespace server
