// The decoders of calls and replies between processes: a message they accept is encoded again,
// and that encoding decodes and encodes to itself.
#include "fuzz/Harness.h"
#include "platform/com/Wire.h"

namespace {

std::shared_ptr<vb::Object> Same(const std::shared_ptr<vb::Object>& object) { return object; }

// A message may refer to a few objects by position; these stand for them.
std::vector<std::shared_ptr<vb::Object>> Objects() { return std::vector<std::shared_ptr<vb::Object>>(3); }

void CheckCall(const std::string& bytes)
{
    auto objects = Objects();
    com::wire::ReceivedCall call;
    if (!com::wire::DecodeCall(bytes, objects, call))
        return;
    com::wire::Message first = com::wire::EncodeCall(call.member, call.kind, call.args, Same);
    com::wire::ReceivedCall again;
    TWK_FUZZ_REQUIRE(com::wire::DecodeCall(first.bytes, first.objects, again));
    com::wire::Message second = com::wire::EncodeCall(again.member, again.kind, again.args, Same);
    TWK_FUZZ_REQUIRE(second.bytes == first.bytes);
}

// The reply to a call with a by-value argument between two by-reference ones.
void CheckReply(const std::string& bytes)
{
    auto objects = Objects();
    vb::Variant first;
    vb::Variant last;
    std::vector<vb::Arg> args { vb::Arg::ByRef(first), vb::Arg(vb::Variant::Long(7)), vb::Arg::ByRef(last) };
    vb::CallResult result;
    if (!com::wire::DecodeReply(bytes, objects, args, result))
        return;
    com::wire::ReceivedCall call;
    call.values = { first, vb::Variant::Long(7), last };
    call.args = { vb::Arg::ByRef(call.values[0]), vb::Arg(call.values[1]), vb::Arg::ByRef(call.values[2]) };
    com::wire::Message encoded = com::wire::EncodeReply(result, call, Same);

    vb::Variant firstAgain;
    vb::Variant lastAgain;
    std::vector<vb::Arg> argsAgain { vb::Arg::ByRef(firstAgain), vb::Arg(vb::Variant::Long(7)), vb::Arg::ByRef(lastAgain) };
    vb::CallResult resultAgain;
    TWK_FUZZ_REQUIRE(com::wire::DecodeReply(encoded.bytes, encoded.objects, argsAgain, resultAgain));
    com::wire::ReceivedCall callAgain;
    callAgain.values = { firstAgain, vb::Variant::Long(7), lastAgain };
    callAgain.args = { vb::Arg::ByRef(callAgain.values[0]), vb::Arg(callAgain.values[1]), vb::Arg::ByRef(callAgain.values[2]) };
    TWK_FUZZ_REQUIRE(com::wire::EncodeReply(resultAgain, callAgain, Same).bytes == encoded.bytes);
}

void Check(std::string_view bytes)
{
    const std::string message(bytes);
    CheckCall(message);
    CheckReply(message);
}

} // namespace

TWK_FUZZ_HARNESS(wire, Check)
