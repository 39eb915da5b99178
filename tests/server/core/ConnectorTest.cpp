// The Connector's own members and its forwarding to the bridge.
#include "server/core/Connector.h"
#include "server/core/ServerState.h"
#include "tests/server/core/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using servertest::FakeBridge;

// Each test gets a fresh machine, state, connector and fake bridge. Members are built in
// declaration order, so `machine` must come before `state` and `state` before `connector`. The
// constructor body runs after all four exist, so the bridge can be attached there.
class ConnectorTest : public ::testing::Test {
protected:
    ConnectorTest()
    {
        // Attaching the bridge with the IDE thread's id is what lets the forwarding members reach
        // it. The test for a connector without a bridge leaves this step out on purpose.
        connector->SetAddInPtr(bridge, static_cast<int32_t>(machine.ideThread));
    }

    // Every call goes through `Invoke` as a method call, so a member is reached by its name just
    // as an outside caller would reach it.
    vb::CallResult Call(std::string_view member, std::span<vb::Arg> args)
    {
        return connector->Invoke(member, vb::CallKind::Method, args);
    }

    servertest::Machine machine;
    std::shared_ptr<server::ServerState> state =
        std::make_shared<server::ServerState>(machine.Environment(), server::ProgramInfo {"C:\\TARNWICK\\TARNWICK.EXE", "C:\\TARNWICK"});
    std::shared_ptr<server::Connector> connector = std::make_shared<server::Connector>(state);
    std::shared_ptr<FakeBridge> bridge = std::make_shared<FakeBridge>();
};

// The interface must list 53 names in a fixed order, and every listed name must also exist in
// `MemberTable`, so the two lists cannot drift apart.
TEST_F(ConnectorTest, InterfaceHasEveryMemberInItsOrder)
{
    auto members = server::ConnectorInterface();
    ASSERT_EQ(members.size(), 53u);
    EXPECT_EQ(members.front(), "GetPercentDone");
    EXPECT_EQ(members[24], "ShowModalDialog");
    EXPECT_EQ(members.back(), "GetContainerSizeInTwips");
    for (std::string_view name : members)
        EXPECT_TRUE(server::Connector::MemberTable().Has(name)) << name;
}

// Every forwarding member reaches the bridge member it names, with the caller's arguments in the
// same order, by-reference ones still by reference, and the optional index only when given.
TEST_F(ConnectorTest, EveryForwardingMemberReachesTheBridgeWithItsArguments)
{
    // The `params` string gives one letter per parameter. `'i'` is a by-value Integer, `'s'` a
    // by-value String, `'v'` a by-reference variable, and a final `'V'` an optional by-reference
    // index.
    for (const server::ForwardedMember& member : server::ForwardedMembers()) {
        bool hasIndex = member.params.ends_with('V');
        // Members without an index run once. Members with an index run twice: once with the index
        // Missing and once with it given.
        for (bool giveIndex : {false, true}) {
            if (giveIndex && !hasIndex)
                continue;
            // The by-reference arguments point into this array, so it must live through the call.
            // A member with more than 8 parameters would index past its end.
            std::array<vb::Variant, 8> variables;
            std::vector<vb::Arg> args;
            std::vector<vb::Variant> expected;
            for (size_t i = 0; i < member.params.size(); ++i) {
                switch (member.params[i]) {
                case 'i':
                    // Each value comes from its position. The third parameter (i = 2) is Integer
                    // 12 if it is `'i'`, or "text2" if it is `'s'`, so arguments passed in swapped
                    // order fail the comparison.
                    args.emplace_back(vb::Variant::Integer(static_cast<int16_t>(10 + i)));
                    expected.push_back(vb::Variant::Integer(static_cast<int16_t>(10 + i)));
                    break;
                case 's':
                    args.emplace_back(vb::Variant::String("text" + std::to_string(i)));
                    expected.push_back(vb::Variant::String("text" + std::to_string(i)));
                    break;
                case 'v':
                    variables[i] = vb::Variant::String("var" + std::to_string(i));
                    args.push_back(com::Ref(variables[i]));
                    expected.push_back(variables[i]);
                    break;
                case 'V':
                    if (giveIndex) {
                        variables[i] = vb::Variant::Integer(3);
                        args.push_back(com::Ref(variables[i]));
                        expected.push_back(variables[i]);
                    } else {
                        // A Missing index adds nothing to `expected`, so the bridge must receive
                        // one argument fewer than the caller passed.
                        args.push_back(com::Missing());
                    }
                    break;
                }
            }
            std::string what = std::string(member.name) + (giveIndex ? " with index" : "");
            // Comparing call counts before and after proves that exactly one bridge call was made
            // for each invocation.
            size_t before = bridge->calls.size();
            vb::CallResult result = Call(member.name, args);
            ASSERT_EQ(bridge->calls.size(), before + 1) << what;
            const FakeBridge::Call& call = bridge->calls.back();
            EXPECT_EQ(call.member, member.bridgeName) << what;
            ASSERT_EQ(call.args.size(), expected.size()) << what;
            for (size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(call.args[i], expected[i]) << what << " argument " << i;
                // Only `'v'` and `'V'` parameters must arrive at the bridge as references; every
                // other parameter arrives by value.
                bool byRef = member.params[i] == 'v' || member.params[i] == 'V';
                EXPECT_EQ(call.byRef[i], byRef) << what << " argument " << i;
            }
            // AddToForm names a member the bridge does not have; its failure is dropped.
            EXPECT_TRUE(result.Ok()) << what;
        }
    }
}

// Whatever the bridge answers is converted to the member's declared return type. Integer 3 becomes
// String "3", Integer -1 becomes Boolean true, Boolean true becomes Integer -1, and Empty becomes
// "".
TEST_F(ConnectorTest, ResultsComeBackInTheDeclaredTypes)
{
    struct Case {
        const char* member;
        vb::Variant bridgeAnswer;
        vb::VarType type;
        vb::Variant expected;
    };
    const Case cases[] = {
        {"GetSelectedControlContainerIndex", vb::Variant::Integer(3), vb::VarType::String, vb::Variant::String("3")},
        {"GetControlsCount", vb::Variant::Integer(5), vb::VarType::Long, vb::Variant::Long(5)},
        {"GetProjectIsDirty", vb::Variant::Integer(-1), vb::VarType::Boolean, vb::Variant::Bool(true)},
        {"OleError", vb::Variant::Bool(true), vb::VarType::Integer, vb::Variant::Integer(-1)},
        {"GetControlProperty", vb::Variant::Double(1.5), vb::VarType::Double, vb::Variant::Double(1.5)},
        {"GetProjectFileName", vb::Variant(), vb::VarType::String, vb::Variant::String("")},
    };
    for (const Case& c : cases) {
        // The lambda refers to an element of `cases`, which lives until the end of the test, so
        // the answer stays valid after the loop moves on.
        bridge->answers[c.member] = [&](com::Args) { return com::Success(c.bridgeAnswer); };
        std::vector<vb::Arg> args;
        // These members take a control index and a property name, so they get (0, "Left").
        if (std::string_view(c.member).starts_with("GetSelectedControl") || std::string_view(c.member) == "GetControlProperty")
            args = {vb::Arg(vb::Variant::Integer(0)), vb::Arg(vb::Variant::String("Left"))};
        // `GetSelectedControlContainerIndex` takes only the index, so the list is cut back to its
        // first argument.
        if (std::string_view(c.member) == "GetSelectedControlContainerIndex")
            args.resize(1);
        vb::CallResult result = Call(c.member, args);
        ASSERT_TRUE(result.Ok()) << c.member;
        EXPECT_EQ(result.value.Type(), c.type) << c.member;
        EXPECT_EQ(result.value, c.expected) << c.member;
    }
}

TEST_F(ConnectorTest, FailuresReachTheCallerExceptForTheFormProperty)
{
    // Error 5 from the control property must reach the caller as an Exception carrying number 5.
    bridge->answers["GetControlProperty"] = [](com::Args) { return com::Raise(5); };
    // Error 91 from the form property is swallowed instead, as the comment below describes.
    bridge->answers["GetCurrentFormProperty"] = [](com::Args) { return com::Raise(91); };

    std::vector<vb::Arg> property {vb::Arg(vb::Variant::String("Text1")), vb::Arg(vb::Variant::String("Left"))};
    vb::CallResult failed = Call("GetControlProperty", property);
    EXPECT_EQ(failed.status, vb::CallStatus::Exception);
    EXPECT_EQ(failed.error.number, 5);

    // With no active form the bridge fails or answers Empty: the caller gets "" and no error.
    std::vector<vb::Arg> name {vb::Arg(vb::Variant::String("Name"))};
    vb::CallResult noForm = Call("GetCurrentFormProperty", name);
    ASSERT_TRUE(noForm.Ok());
    EXPECT_EQ(noForm.value.Type(), vb::VarType::String);
    EXPECT_EQ(noForm.value.RawString(), "");
    // With the scripted failure removed, the call falls back to the fake's default answer, and the
    // result must still come back as an empty string.
    bridge->answers.erase("GetCurrentFormProperty");
    vb::CallResult empty = Call("GetCurrentFormProperty", name);
    ASSERT_TRUE(empty.Ok());
    // `value_or("?")` makes a failed conversion show up as "?" instead of passing as "".
    EXPECT_EQ(empty.value.ToString().value_or("?"), "");

    // A by-value Integer parameter is converted before the bridge is called.
    size_t before = bridge->calls.size();
    // "abc" cannot become an Integer. The call must fail with TypeMismatch, and the unchanged
    // bridge call count shows it failed before the bridge was called.
    std::vector<vb::Arg> badIndex {vb::Arg(vb::Variant::String("abc"))};
    EXPECT_EQ(Call("GetProjectComponentName", badIndex).status, vb::CallStatus::TypeMismatch);
    EXPECT_EQ(bridge->calls.size(), before);
}

TEST_F(ConnectorTest, ArraysAreFilledInTheCallersVariables)
{
    // The fake writes element i of argument a as 100*(a+1)+i, which gives left[1] = 101 and top[0]
    // = 200. The loop stops short of `UBound`, so the last element of each array is left
    // unwritten.
    bridge->answers["GetAllControlsPos"] = [](com::Args args) {
        for (size_t a = 0; a < 2; ++a) {
            vb::Array* values = args.Array(a);
            for (int32_t i = values->LBound(); i < values->UBound(); ++i)
                (*values)[i] = vb::Variant::Long(100 * static_cast<int32_t>(a + 1) + i);
        }
        return com::Success(vb::Variant::Integer(2));
    };
    vb::Variant left = vb::Variant::FromArray(vb::Array(vb::VarType::Empty, 0, 2));
    vb::Variant top = vb::Variant::FromArray(vb::Array(vb::VarType::Empty, 0, 2));
    // Both arrays are passed by reference, so the fake's writes land in the caller's own
    // variables.
    vb::CallResult result = com::Call(*connector, "GetAllControlsPos", com::Ref(left), com::Ref(top));
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.value, vb::Variant::Integer(2));
    EXPECT_EQ((*left.RawArray())[1], vb::Variant::Long(101));
    EXPECT_EQ((*top.RawArray())[0], vb::Variant::Long(200));
}

// These members are handled by the connector itself; only `TwkShowModal` calls the bridge.
TEST_F(ConnectorTest, OwnMembers)
{
    // `GetPercentDone` answers 10 here and still answers 10 after `NewProjectEvent` below.
    EXPECT_EQ(com::Call(*connector, "GetPercentDone").value, vb::Variant::Integer(10));

    // Only dialog 1 exists; any other number does nothing at all.
    size_t before = bridge->calls.size();
    EXPECT_TRUE(com::Call(*connector, "ShowModalDialog", vb::Variant::Integer(2)).Ok());
    EXPECT_TRUE(com::Call(*connector, "ShowForm").Ok());
    // An unchanged call count shows that neither member touched the bridge.
    EXPECT_EQ(bridge->calls.size(), before);

    // TwkShowModal asks the bridge to call ShowModalDialog back, and returns Empty.
    vb::CallResult modal = com::Call(*connector, "TwkShowModal", vb::Variant::Integer(1));
    ASSERT_TRUE(modal.Ok());
    EXPECT_TRUE(modal.value.IsEmpty());
    // The callback request is the bridge call named `ShowModalDialog`, and it carries the dialog
    // number passed to `TwkShowModal`.
    EXPECT_EQ(bridge->calls.back().member, "ShowModalDialog");
    EXPECT_EQ(bridge->calls.back().args.at(0), vb::Variant::Integer(1));

    // The flag is cleared first so that `NewProjectEvent` must be the thing that sets it.
    state->gbReloadBookmarks = false;
    EXPECT_TRUE(com::Call(*connector, "NewProjectEvent", "C:\\NEW.VBP").Ok());
    EXPECT_TRUE(state->gbReloadBookmarks);
    EXPECT_EQ(com::Call(*connector, "GetPercentDone").value, vb::Variant::Integer(10));
}

TEST_F(ConnectorTest, WithoutABridgeForwardingFailsAsAMissingObject)
{
    // This connector is never given a bridge through `SetAddInPtr`, so any forwarding member must
    // fail with error 91.
    auto lonely = std::make_shared<server::Connector>(state);
    vb::CallResult result = com::Call(*lonely, "GetControlsCount");
    EXPECT_EQ(result.status, vb::CallStatus::Exception);
    EXPECT_EQ(result.error.number, 91);
}

} // namespace
