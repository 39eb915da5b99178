// The about box.
#include "server/utilities/frmAbout.h"

#include "platform/forms/Button.h"
#include "platform/forms/Embedded.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "server/core/Helpers.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"

namespace server::utilities {

namespace {

// The embedded layout when there is one, else a bare header with no controls; in that case each
// Control lookup below finds nothing and is skipped.
std::string_view Layout() { return forms::EmbeddedFormText("frmAbout").value_or(std::string_view("VERSION 4.00\r\n")); }

} // namespace

frmAbout::frmAbout(ServerState& state)
    : forms::Form(state.FormsProgram(), Layout(), "frmAbout.frm")
    , m_state(state)
{
    Form_Load = [this] {
        CenterForm(*this);
        const ProgramInfo& program = m_state.Program();
        if (auto* version = Control<forms::Label>("lblVersion"))
            version->SetCaption("Tarnwick Version " + VersionText(program.major, program.minor, program.revision));
        // A picture that cannot be loaded leaves the image as it was.
        if (auto* product = Control<forms::Image>("imgProduct")) {
            if (std::expected<forms::Picture, std::string> picture = forms::EmbeddedPicture("AboutProduct.bmp"); picture)
                product->SetPicture(*picture);
        }
    };
    if (auto* ok = Control<forms::CommandButton>("Command1"))
        ok->Click = [this] { Unload(); };
}

// Show returns once the modal box has closed; a form still loaded then is unloaded before `about`
// goes out of scope.
void ShowAbout(ServerState& state)
{
    frmAbout about(state);
    about.Show(forms::Modal::Yes);
    if (about.IsLoaded())
        about.Unload();
}

} // namespace server::utilities
