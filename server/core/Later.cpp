// Placeholders for the tools that are not in the server yet (see Later.h).
#include "server/core/Later.h"

namespace server {

namespace picture {
void UnloadCapture(ServerState&) { }
} // namespace picture

} // namespace server
