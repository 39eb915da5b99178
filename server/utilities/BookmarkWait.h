// The small window that shows while a bookmark is set or gone to.
#pragma once

#include "platform/forms/Form.h"

#include <string_view>

namespace forms {
class Label;
}

namespace server {
class ServerState;
}

namespace server::utilities {

// "Setting bookmark." (or "Retrieving bookmark.") and "Please wait...": a fixed dialog without a
// control box, topmost and centred when it opens.
class BookmarkWait : public forms::Form {
public:
    BookmarkWait(forms::Program& program, ServerState& state);

    forms::Label* Label1() const;
    forms::Label* Label2() const;

    // Loads the window with `firstLine` above "Please wait..." and shows it.
    void ShowWith(std::string_view firstLine);
    // Closes the window when it is open.
    void Close();
};

} // namespace server::utilities
