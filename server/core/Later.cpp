// Placeholders for the tools that are not in the server yet (see Later.h).
#include "server/core/Later.h"

namespace server {


namespace utilities {
void CreateBookmarkManager(ServerState&) { }
void LoadTipOfTheDay(ServerState&) { }
} // namespace utilities

} // namespace server
