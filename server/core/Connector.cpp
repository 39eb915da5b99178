// The Connector's members: the few it answers itself and the many it passes on to the bridge.
#include "server/core/Connector.h"

#include "platform/com/Runtime.h"
#include "platform/forms/Program.h"
#include "server/core/ServerState.h"
#include "server/core/StartUp.h"

#include <array>

namespace server {

namespace {

using R = ForwardResult;

// Every member that passes its call on to the bridge, with the bridge member it calls.
constexpr std::array<ForwardedMember, 46> Forwarded {{
    {"CloseSplash", "CloseSplash", "", R::None},
    {"GetNamedControlsProperty", "GetNamedControlsProperty", "svvvvvv", R::Boolean},
    {"GetControlContainerId", "GetControlContainerId", "vV", R::Integer},
    {"IsValidFormAndControlsCount", "IsValidFormAndControlsCount", "si", R::Boolean},
    {"GetCurrentControlNameLabel", "GetCurrentControlNameLabel", "", R::String},
    // The bridge has no such member; nothing in the system calls it, and its failure is dropped.
    {"AddToForm", "AddControls", "sv", R::None, OnFailure::Ignore},
    {"GetControlsCount", "GetControlsCount", "", R::Long},
    {"GetSelectedControlsCount", "GetSelectedControlsCount", "", R::Long},
    {"GetSelectedControlAllProperties", "GetSelectedControlAllProperties", "vvvV", R::Integer},
    {"GetSelectedControlClass", "GetSelectedControlClass", "vV", R::String},
    {"GetSelectedControlContainerIndex", "GetSelectedControlContainerIndex", "vV", R::String},
    {"GetSelectedControlContainerName", "GetSelectedControlContainerName", "vV", R::String},
    {"GetProjectComponentCount", "GetProjectComponentCount", "", R::Integer},
    {"GetProjectComponentFileName", "GetProjectComponentFileName", "i", R::String},
    {"GetProjectComponentIndex", "GetProjectComponentIndex", "s", R::Integer},
    {"GetProjectComponentIsDirty", "GetProjectComponentIsDirty", "i", R::Integer},
    {"GetProjectComponentName", "GetProjectComponentName", "i", R::String},
    {"GetProjectCurrentComponentFileName", "GetProjectCurrentComponentFileName", "", R::String},
    {"GetProjectCurrentComponentIsDirty", "GetProjectCurrentComponentIsDirty", "", R::String},
    {"GetProjectCurrentComponentName", "GetProjectCurrentComponentName", "", R::String},
    {"GetProjectFileName", "GetProjectFileName", "", R::String},
    {"GetProjectIsDirty", "GetProjectIsDirty", "", R::Boolean},
    // The bridge calls ShowModalDialog back on this object while the IDE thread waits in the
    // call, so the IDE takes no input while the dialog shows.
    {"TwkShowModal", "ShowModalDialog", "i", R::None},
    {"GetControlProperty", "GetControlProperty", "vsV", R::Variant},
    {"GetAllProjectIsDirty", "GetAllProjectIsDirty", "", R::Boolean},
    {"SetControlProperty", "SetControlProperty", "vsvV", R::Integer},
    {"GetControlContainerProperty", "GetControlContainerProperty", "vsV", R::Variant},
    {"SetCurrentFormProperty", "SetCurrentFormProperty", "sv", R::Integer},
    {"SetControlSizeInTwips", "SetControlSizeInTwips", "svsV", R::Integer},
    {"SetSelectedControlProperty", "SetSelectedControlProperty", "vsvV", R::Integer},
    {"SetAllControlsProperty", "SetAllControlsProperty", "sv", R::Integer},
    {"SetControlsPositionSize", "SetControlsPositionSize", "vvvvvv", R::Integer},
    {"SetAllSelectedControlsProperty", "SetAllSelectedControlsProperty", "sv", R::Integer},
    {"GetCurrentFormProperty", "GetCurrentFormProperty", "s", R::Variant, OnFailure::EmptyString},
    {"GetCurrentFormAllProperties", "GetCurrentFormAllProperties", "vv", R::Integer},
    {"OleError", "OleError", "", R::Integer},
    {"GetSelectedControlProperty", "GetSelectedControlProperty", "vsV", R::Variant},
    {"GetAllControlsProperty", "GetAllControlsProperty", "vs", R::Integer},
    {"GetAllControlsPos", "GetAllControlsPos", "vv", R::Integer},
    {"GetAllSelectedControlsProperty", "GetAllSelectedControlsProperty", "vs", R::Integer},
    {"IsValidAlignmentSelection", "IsValidAlignmentSelection", "i", R::Boolean},
    {"GetControlContainerIndex", "GetControlContainerIndex", "vV", R::Integer},
    {"GetControlContainerName", "GetControlContainerName", "vV", R::String},
    {"LoadProject", "LoadProject", "v", R::Boolean},
    {"GetControlSizeInTwips", "GetControlSizeInTwips", "ssV", R::Variant},
    {"GetContainerSizeInTwips", "GetContainerSizeInTwips", "ssV", R::Variant},
}};

// The full member list: the 46 forwarded names plus the seven that MemberTable answers directly,
// including both ShowModalDialog and TwkShowModal.
constexpr std::array<std::string_view, 53> Interface {
    "GetPercentDone", "CloseSplash", "GetNamedControlsProperty", "GetControlContainerId",
    "IsValidFormAndControlsCount", "GetCurrentControlNameLabel", "SetAddInPtr", "AddToForm", "GetControlsCount",
    "GetSelectedControlsCount", "GetSelectedControlAllProperties", "GetSelectedControlClass",
    "GetSelectedControlContainerIndex", "GetSelectedControlContainerName", "GetProjectComponentCount",
    "GetProjectComponentFileName", "GetProjectComponentIndex", "GetProjectComponentIsDirty",
    "GetProjectComponentName", "GetProjectCurrentComponentFileName", "GetProjectCurrentComponentIsDirty",
    "GetProjectCurrentComponentName", "GetProjectFileName", "GetProjectIsDirty", "ShowModalDialog",
    "TwkShowModal", "GetControlProperty", "GetAllProjectIsDirty", "SetControlProperty",
    "GetControlContainerProperty", "SetCurrentFormProperty", "SetControlSizeInTwips",
    "SetSelectedControlProperty", "SetAllControlsProperty", "SetControlsPositionSize",
    "SetAllSelectedControlsProperty", "GetCurrentFormProperty", "GetCurrentFormAllProperties", "OleError",
    "GetSelectedControlProperty", "GetAllControlsProperty", "GetAllControlsPos", "GetAllSelectedControlsProperty",
    "IsValidAlignmentSelection", "GetControlContainerIndex", "GetControlContainerName", "ShowForm", "StartMeUp",
    "LoadProject", "NewProjectEvent", "ShutMeDown", "GetControlSizeInTwips", "GetContainerSizeInTwips",
};

// 'V' marks an optional parameter and any other letter a required one. "vsV" gives two required
// and one optional.
com::Arity ArityOf(std::string_view params)
{
    com::Arity arity;
    for (char kind : params) {
        if (kind == 'V')
            ++arity.optional;
        else
            ++arity.required;
    }
    return arity;
}

// Turns a failed conversion into a raised error with the same number and description.
vb::CallResult Raised(const vb::Error& error) { return vb::CallResult::Raise(error.number, error.description); }

// The bridge's answer in the type the member declares.
vb::CallResult ConvertResult(ForwardResult kind, vb::Variant value)
{
    switch (kind) {
    case ForwardResult::None:
        return com::Success();
    case ForwardResult::Integer: {
        auto number = value.ToInteger();
        return number ? com::Success(vb::Variant::Integer(*number)) : Raised(number.error());
    }
    case ForwardResult::Long: {
        auto number = value.ToLong();
        return number ? com::Success(vb::Variant::Long(*number)) : Raised(number.error());
    }
    case ForwardResult::Boolean: {
        auto truth = value.ToBoolean();
        return truth ? com::Success(vb::Variant::Bool(*truth != vb::False)) : Raised(truth.error());
    }
    case ForwardResult::String: {
        auto text = value.ToString();
        return text ? com::Success(vb::Variant::String(std::move(*text))) : Raised(text.error());
    }
    case ForwardResult::Variant:
        return com::Success(std::move(value));
    }
    // Reached only by a ForwardResult value outside the cases; the bridge's value is then passed
    // on unchanged.
    return com::Success(std::move(value));
}

} // namespace

std::span<const ForwardedMember> ForwardedMembers() { return Forwarded; }
std::span<const std::string_view> ConnectorInterface() { return Interface; }

Connector::Connector(std::shared_ptr<ServerState> state)
    : m_state(std::move(state))
{
    // What the server's automation layer shows when one of its calls into the IDE cannot go
    // through: a rejected call means a modal dialog holds the IDE; a pending one only takes time.
    // The program sets them on its App object; automation reads them from the process.
    forms::App& app = m_state->FormsProgram().GetApp();
    // The texts are set on the App first and then copied into the automation process info; the
    // copy holds what was set at construction.
    app.OleServerBusyMsgText = "Please close the modal dialog before Continuing.";
    app.OleRequestPendingMsgText = "Please Wait";
    com::ProcessInfo& process = m_state->Environment().automation.CurrentApp();
    process.SetOleServerBusyMsgText(app.OleServerBusyMsgText);
    process.SetOleRequestPendingMsgText(app.OleRequestPendingMsgText);
}

// TerminateConnector runs when the last holder of this connector releases it.
Connector::~Connector() { TerminateConnector(*m_state); }

const com::Members<Connector>& Connector::MemberTable()
{
    // The table is built once, on first call, as a function-local static. The forwarding lambdas
    // capture entries of the static Forwarded array, which outlives the table.
    static const com::Members<Connector> table = [] {
        com::Members<Connector> members;
        for (const ForwardedMember& member : Forwarded) {
            std::move(members).Method(member.name, ArityOf(member.params),
                [&member](Connector& self, com::Args args) { return self.Forward(member, args); });
        }
        std::move(members)
            .Method("GetPercentDone", {}, [](Connector& self, com::Args) { return com::Success(self.GetPercentDone()); })
            .Method("SetAddInPtr", {2, 0}, [](Connector& self, com::Args args) {
                auto thread = args.Long(1);
                if (!thread)
                    return com::ArgError(thread.error());
                self.SetAddInPtr(args.Object(0), *thread);
                return com::Success();
            })
            .Method("ShowModalDialog", {1, 0}, [](Connector& self, com::Args args) {
                auto id = args.Integer(0);
                if (!id)
                    return com::ArgError(id.error());
                self.ShowModalDialog(*id);
                return com::Success();
            })
            .Method("ShowForm", {}, [](Connector&, com::Args) { return com::Success(); })
            .Method("StartMeUp", {}, [](Connector& self, com::Args) {
                self.StartMeUp();
                return com::Success();
            })
            .Method("NewProjectEvent", {1, 0}, [](Connector& self, com::Args) {
                self.NewProjectEvent();
                return com::Success();
            })
            .Method("ShutMeDown", {}, [](Connector& self, com::Args) {
                self.ShutMeDown();
                return com::Success();
            });
        return members;
    }();
    return table;
}

vb::CallResult Connector::Forward(const ForwardedMember& member, com::Args args)
{
    // Eight slots cover the longest parameter string in Forwarded, which has seven letters.
    std::array<vb::Arg, 8> list;
    size_t count = 0;
    // Stops at the shorter of the declared parameters and the supplied arguments, so missing
    // optional trailing arguments are simply not passed.
    for (size_t i = 0; i < member.params.size() && i < args.Size(); ++i) {
        switch (member.params[i]) {
        // 'i', 'l' and 's' arguments are converted and passed by value; a failed conversion fails
        // the call before the bridge is reached.
        case 'i': {
            auto number = args.Integer(i);
            if (!number)
                return com::ArgError(number.error());
            list[count++] = vb::Arg(vb::Variant::Integer(*number));
            break;
        }
        case 'l': {
            auto number = args.Long(i);
            if (!number)
                return com::ArgError(number.error());
            list[count++] = vb::Arg(vb::Variant::Long(*number));
            break;
        }
        case 's': {
            auto text = args.String(i);
            if (!text)
                return com::ArgError(text.error());
            list[count++] = vb::Arg(vb::Variant::String(std::move(*text)));
            break;
        }
        // An absent optional argument is skipped. A present one, like every 'v', is passed
        // unconverted, by reference when the caller passed it by reference, so the bridge's writes
        // reach the caller.
        case 'V':
            if (!args.Has(i))
                break;
            [[fallthrough]];
        default:
            list[count++] = args.IsByRef(i) ? vb::Arg::ByRef(args[i]) : vb::Arg(args[i]);
            break;
        }
    }

    // Until SetAddInPtr has stored a bridge, every forwarded call raises error 91.
    vb::CallResult result = m_bridge
        ? com::Invoke(*m_bridge, member.bridgeName, vb::CallKind::Method, std::span(list.data(), count))
        : com::Raise(91);
    if (result.Ok())
        result = ConvertResult(member.result, std::move(result.value));
    if (result.Ok())
        return result;
    // A failure in the call or in the conversion is handled by the member's policy.
    // GetCurrentFormProperty then answers an empty string, and AddToForm succeeds with no value.
    switch (member.onFailure) {
    case OnFailure::Propagate:
        return result;
    case OnFailure::EmptyString:
        return com::Success(vb::Variant::String(""));
    case OnFailure::Ignore:
        return com::Success();
    }
    return result;
}

// Replaces any earlier bridge, and later forwarded calls use the new one.
void Connector::SetAddInPtr(std::shared_ptr<vb::Object> addIn, int32_t ideThread)
{
    m_bridge = std::move(addIn);
    m_ideThread = ideThread;
}

void Connector::ShowModalDialog(int16_t id)
{
    // Only id 1 does anything, opening the code manager modally; any other id is ignored.
    if (id == 1)
        ShowCodeManagerModal(*m_state);
}

void Connector::StartMeUp() { server::StartMeUp(*m_state, *this); }

void Connector::NewProjectEvent() { server::NewProjectEvent(*m_state); }

void Connector::ShutMeDown() { server::ShutMeDown(*m_state); }

} // namespace server
