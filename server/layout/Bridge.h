// The layout tools' calls into the bridge, through the server's registered Connector, with the
// conversions of their answers that every caller needs.
#pragma once

#include "platform/com/Members.h"
#include "server/core/Connector.h"
#include "server/core/ServerState.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace server::layout {

// A call of a bridge member by name on the Connector; error 91 when no Connector is registered.
template<class... A>
vb::CallResult CallBridge(ServerState& state, std::string_view member, A&&... args)
{
    std::shared_ptr<Connector> connector = state.RegisteredConnector();
    if (!connector)
        return vb::CallResult::Raise(91, "Object variable or With block variable not set");
    return com::Call(*connector, member, std::forward<A>(args)...);
}

// The answer as a number; nullopt for a failed call or a value that is not one.
inline std::optional<double> NumberOf(const vb::CallResult& result)
{
    if (!result.Ok())
        return std::nullopt;
    vb::Expected<double> number = result.value.ToDouble();
    return number ? std::optional<double>(*number) : std::nullopt;
}

// The answer as a text; empty for a failed call.
inline std::string TextOf(const vb::CallResult& result)
{
    if (!result.Ok())
        return {};
    return result.value.ToString().value_or(std::string());
}

// The answer as a truth value; `otherwise` for a failed call.
inline bool TruthOf(const vb::CallResult& result, bool otherwise)
{
    if (!result.Ok())
        return otherwise;
    vb::Expected<vb::Boolean> truth = result.value.ToBoolean();
    return truth ? *truth != vb::False : otherwise;
}

} // namespace server::layout
