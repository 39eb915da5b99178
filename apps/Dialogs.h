// The IDE's message boxes and file dialogs as the system's own: recorded by the shell, answered
// from the scripted user's queue, or by their default (a cancel for a file dialog) with a line
// on the shell's report stream.
#pragma once

#include "ide/Ide.h"

namespace win {
class Desktop;
}

namespace apps {

ide::IdeDialogs MakeIdeDialogs(win::Desktop& desktop);

} // namespace apps
