// A call as it crosses a process boundary: the member, the arguments and the reply written into a
// byte message, with the object references it carries kept beside it by position. The receiver
// decodes fresh values of its own, so nothing of one process's memory is shared with another: an
// array passed by reference goes over as a copy and its new contents come back in the reply.
#pragma once

#include "platform/vb/Dispatch.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace com::wire {

// Turns an object of the sending process into what the receiving process may call.
using ObjectMarshaller = std::function<std::shared_ptr<vb::Object>(const std::shared_ptr<vb::Object>&)>;

struct Message {
    std::string bytes;
    std::vector<std::shared_ptr<vb::Object>> objects; // already marshalled for the receiver
};

// The callee's copy of a call: its own argument variables and the arguments over them.
struct ReceivedCall {
    std::string member;
    vb::CallKind kind = vb::CallKind::Method;
    std::vector<vb::Variant> values;
    std::vector<vb::Arg> args; // by-reference arguments refer to `values`
};

Message EncodeCall(std::string_view member, vb::CallKind kind, std::span<const vb::Arg> args, const ObjectMarshaller& marshal);
// False for a message that is not a call: the transport damaged it.
bool DecodeCall(const std::string& bytes, std::vector<std::shared_ptr<vb::Object>>& objects, ReceivedCall& call);

// The reply: the result, then the final value of every by-reference argument, in order.
Message EncodeReply(const vb::CallResult& result, const ReceivedCall& call, const ObjectMarshaller& marshal);
// Writes the result and the caller's by-reference variables; false for a damaged message, in which
// case the caller's variables are untouched.
bool DecodeReply(const std::string& bytes, std::vector<std::shared_ptr<vb::Object>>& objects, std::span<vb::Arg> args,
    vb::CallResult& result);

// Moves a message's bytes into a buffer of the receiver's, copied by the kernel as between two
// address spaces, so that every crossing costs what a real one does: a trip through the kernel.
// Where the host refuses that copy it is made in user space instead.
void Deliver(const std::string& from, std::string& to);

} // namespace com::wire
