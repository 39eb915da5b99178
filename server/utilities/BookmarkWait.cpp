// The bookmark wait window.
#include "server/utilities/BookmarkWait.h"

#include "platform/forms/Embedded.h"
#include "platform/forms/Label.h"
#include "platform/win/Desktop.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"

namespace server::utilities {

namespace {

// The form's layout text comes from the embedded form texts; without one named "BookmarkWait", a
// layout of only the version line is used, and ShowWith checks Label1 for null.
std::string_view Layout()
{
    return forms::EmbeddedFormText("BookmarkWait").value_or(std::string_view("VERSION 4.00\r\n"));
}

} // namespace

BookmarkWait::BookmarkWait(forms::Program& program, ServerState& state)
    : forms::Form(program, Layout(), "BookmarkWait.frm")
{
    // Runs on each load, so the topmost state and centring are applied again every time ShowWith
    // loads the window after Close unloaded it.
    Form_Load = [this, &state] {
        state.SetTopmost(hWnd(), true);
        CenterForm(*this);
    };
}

forms::Label* BookmarkWait::Label1() const { return Control<forms::Label>("Label1"); }
forms::Label* BookmarkWait::Label2() const { return Control<forms::Label>("Label2"); }

void BookmarkWait::ShowWith(std::string_view firstLine)
{
    // Loading only when unloaded lets a second call just change the caption of the open window.
    if (!IsLoaded())
        Load();
    if (forms::Label* label = Label1())
        label->SetCaption(std::string(firstLine));
    Show();
}

void BookmarkWait::Close()
{
    if (IsLoaded())
        Unload();
}

} // namespace server::utilities
