// Calls and replies as byte messages: every kind of value survives the crossing, the callee gets
// copies of its own, and a damaged message is refused whole.
#include "platform/com/Members.h"
#include "platform/com/Wire.h"

#include <gtest/gtest.h>

namespace {

// A callee that answers every call with success; the tests need an object to send across, not any
// behaviour from it.
class Nobody : public vb::Object {
public:
    vb::CallResult Invoke(std::string_view, vb::CallKind, std::span<vb::Arg>) override { return com::Success(); }
};

// Builds an outer array bounded 1..3 whose element 1 is a String array bounded 0..1 (an empty
// string and a string with an embedded NUL), whose element 2 is a Single and whose element 3 is
// left unset, so bounds, element types, NUL bytes and unset slots must all survive encoding.
vb::Variant Nested()
{
    vb::Array inner(vb::VarType::String, 0, 1);
    inner[0] = vb::Variant::String("");
    inner[1] = vb::Variant::String(std::string("a\0b", 3));
    vb::Array outer(vb::VarType::Empty, 1, 3);
    outer[1] = vb::Variant::FromArray(std::move(inner));
    outer[2] = vb::Variant::Single(0.1f);
    return vb::Variant::FromArray(std::move(outer));
}

// Hands objects over unchanged and counts them.
struct Identity {
    // Counts how many objects the encoder hands to the marshaller.
    int marshalled = 0;
    com::wire::ObjectMarshaller Marshaller()
    {
        // The lambda captures this, so the Identity must outlive every encode that uses its
        // marshaller.
        return [this](const std::shared_ptr<vb::Object>& object) {
            ++marshalled;
            return object;
        };
    }
};

// Thirteen values, one of each kind the encoder must handle, are each passed by reference so any
// change the callee makes can travel back, followed by one argument by value and one missing
// argument.
TEST(Wire, EveryKindOfValueCrossesAndComesBack)
{
    auto object = std::make_shared<Nobody>();
    // The values sit at the edges: the smallest Integer and Long, a large Double, a string with a
    // byte above 127, a Date with a fractional day, a real and a null object, an Error, and a
    // nested and an empty array.
    std::vector<vb::Variant> values {vb::Variant(), vb::Variant::Integer(-32768), vb::Variant::Long(-2147483647 - 1),
        vb::Variant::Single(-1.5f), vb::Variant::Double(1e300), vb::Variant::String("t\xe9xt"), vb::Variant::Bool(true),
        vb::Variant::Date(36526.75), vb::Variant::Object(object), vb::Variant::Object(nullptr), vb::Variant::ErrorValue(5),
        Nested(), vb::Variant::FromArray(vb::Array())};
    std::vector<vb::Arg> args;
    for (vb::Variant& value : values)
        args.push_back(vb::Arg::ByRef(value));
    // Positions 13 and 14 follow the by-reference values: one argument by value and one missing
    // argument.
    args.emplace_back(vb::Variant::String("by value"));
    args.emplace_back(); // missing

    Identity identity;
    com::wire::Message request = com::wire::EncodeCall("Fill", vb::CallKind::PropertyPut, args, identity.Marshaller());
    // Only the non-null object at index 8 goes through the marshaller; the null object at index 9
    // does not, so the count is 1.
    EXPECT_EQ(identity.marshalled, 1);
    std::string received;
    // The bytes are checked unchanged after delivery, so any later failure lies in decoding, not
    // transport.
    com::wire::Deliver(request.bytes, received);
    ASSERT_EQ(received, request.bytes);

    com::wire::ReceivedCall call;
    // Object positions in the bytes are looked up in request.objects; the last test shows that
    // decoding fails when that list lacks them.
    ASSERT_TRUE(com::wire::DecodeCall(received, request.objects, call));
    EXPECT_EQ(call.member, "Fill");
    EXPECT_EQ(call.kind, vb::CallKind::PropertyPut);
    ASSERT_EQ(call.args.size(), args.size());
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_TRUE(call.args[i].IsByRef()) << i;
        EXPECT_EQ(call.values[i].Type(), values[i].Type()) << i;
        EXPECT_NE(&call.args[i].Value(), &values[i]) << "the callee works on its own copy";
        // Arrays, objects and errors are compared field by field below instead of with ==.
        if (!values[i].IsArray() && !values[i].IsObject() && values[i].Type() != vb::VarType::Error) {
            EXPECT_EQ(call.values[i], values[i]) << i;
        }
    }
    EXPECT_EQ(call.values[8].RawObject(), object);
    EXPECT_EQ(call.values[10].RawInt(), 5);
    const vb::Array& nested = *call.values[11].RawArray();
    EXPECT_EQ(nested.LBound(), 1);
    EXPECT_EQ(nested.UBound(), 3);
    EXPECT_EQ(nested[1].RawArray()->ElementType(), vb::VarType::String);
    EXPECT_EQ((*nested[1].RawArray())[1].RawString(), std::string("a\0b", 3));
    // The Single 0.1f comes back through RawDouble, so the expected value is the float widened to
    // double, not the decimal 0.1.
    EXPECT_EQ(nested[2].RawDouble(), static_cast<double>(0.1f));
    EXPECT_EQ(call.values[12].RawArray()->Size(), 0u);
    EXPECT_FALSE(call.args[values.size()].IsByRef());
    EXPECT_EQ(call.args[values.size()].Value(), vb::Variant("by value"));
    EXPECT_TRUE(call.args[values.size() + 1].IsMissing());

    // The callee changes its copies; the reply writes them into the caller's variables.
    call.values[1] = vb::Variant::Integer(7);
    (*call.values[11].RawArray())[3] = vb::Variant::String("filled");
    // EncodeReply takes the whole call, so the changed copies in call.values travel back along
    // with the raised error 13.
    com::wire::Message reply = com::wire::EncodeReply(com::Raise(13, "Type mismatch"), call, identity.Marshaller());
    vb::CallResult result;
    // DecodeReply writes the returned copies through args into the caller's variables in values.
    ASSERT_TRUE(com::wire::DecodeReply(reply.bytes, reply.objects, args, result));
    EXPECT_EQ(result.status, vb::CallStatus::Exception);
    EXPECT_EQ(result.error.number, 13);
    EXPECT_EQ(result.error.description, "Type mismatch");
    EXPECT_EQ(values[1], vb::Variant::Integer(7));
    EXPECT_EQ((*values[11].RawArray())[3], vb::Variant("filled"));
    // The object returns as the same pointer because Identity passes it through both ways
    // unchanged.
    EXPECT_EQ(values[8].RawObject(), object);
}

TEST(Wire, DamagedMessagesAreRefusedWhole)
{
    vb::Variant kept = Nested();
    // One array passed by reference and one Long passed by value.
    std::vector<vb::Arg> args {vb::Arg::ByRef(kept), vb::Arg(vb::Variant::Long(3))};
    Identity identity;
    com::wire::Message request = com::wire::EncodeCall("Go", vb::CallKind::Method, args, identity.Marshaller());
    com::wire::ReceivedCall call;
    // Every strict prefix, from the empty string up to one byte short, must be refused.
    for (size_t cut = 0; cut < request.bytes.size(); ++cut)
        EXPECT_FALSE(com::wire::DecodeCall(request.bytes.substr(0, cut), request.objects, call)) << cut;
    EXPECT_FALSE(com::wire::DecodeCall(request.bytes + "x", request.objects, call)) << "trailing bytes";

    ASSERT_TRUE(com::wire::DecodeCall(request.bytes, request.objects, call));
    (*call.values[0].RawArray())[3] = vb::Variant::Long(9);
    // The callee's copy of element 3 was just set to 9, so a reply applied even partly would show
    // up in kept.
    com::wire::Message reply = com::wire::EncodeReply(com::Success(vb::Variant::Long(1)), call, identity.Marshaller());
    for (size_t cut = 0; cut < reply.bytes.size(); ++cut) {
        vb::CallResult result;
        EXPECT_FALSE(com::wire::DecodeReply(reply.bytes.substr(0, cut), reply.objects, args, result)) << cut;
        // kept's element 3 stays Empty for every cut, so nothing is written back unless the whole
        // reply decodes.
        EXPECT_TRUE((*kept.RawArray())[3].IsEmpty()) << "the caller's variable is untouched at " << cut;
    }
    // An object position that the message does not carry.
    std::vector<std::shared_ptr<vb::Object>> none;
    std::vector<vb::Arg> objectArg {vb::Arg(vb::Variant::Object(std::make_shared<Nobody>()))};
    com::wire::Message withObject = com::wire::EncodeCall("Go", vb::CallKind::Method, objectArg, identity.Marshaller());
    // The message names object position 0, but the list given to DecodeCall is empty.
    EXPECT_FALSE(com::wire::DecodeCall(withObject.bytes, none, call));
}

} // namespace
