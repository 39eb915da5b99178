// The splash forms' load: their pictures, sizes, version captions and the full splash's place.
#include "bridge/Splash.h"

#include "bridge/SplashLayout.h"
#include "platform/forms/Embedded.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Program.h"

#include <memory>

namespace bridge {

namespace {
constexpr int TwipsPerPixel = 15;

// The layout compiled in beside the class; a missing one leaves an empty form and its reason in
// BuildError().
std::string_view Layout(std::string_view name)
{
    return forms::EmbeddedFormText(name).value_or(std::string_view("VERSION 4.00\r\n"));
}

// The picture box takes the picture and, sized to it, gives the form its size.
forms::PictureBox* ShowPicture(forms::Form& form, gfx::Bitmap picture)
{
    auto* box = form.Control<forms::PictureBox>("picSplash");
    if (!box)
        return nullptr;
    box->SetPicture(std::make_shared<gfx::Bitmap>(std::move(picture)));
    form.SetWidth(box->Width());
    form.SetHeight(box->Height());
    return box;
}

void WriteVersion(forms::Form& form)
{
    if (auto* label = form.Control<forms::Label>("lblVersion"))
        label->SetCaption(VersionCaption(LibraryMajor, LibraryMinor, LibraryRevision));
}
} // namespace

Splash::Splash(forms::Program& program)
    : forms::Form(program, Layout("Splash"), "Splash.frm")
{
    Form_Load = [this] {
        forms::PictureBox* box = ShowPicture(*this, PaintSplashPicture(7515 / TwipsPerPixel, 4500 / TwipsPerPixel));
        auto* label = Control<forms::Label>("lblVersion");
        if (box && label)
            label->SetLeft(VersionLabelLeft(box->Width(), label->Width()));
        forms::Screen& screen = GetProgram().GetScreen();
        Move((screen.Width() - Width()) / 2, (screen.Height() - Height()) / 2);
        SetTopmost(true);
        WriteVersion(*this);
    };
}

ComboSplash::ComboSplash(forms::Program& program)
    : forms::Form(program, Layout("ComboSplash"), "ComboSplash.frm")
{
    Form_Load = [this] {
        ShowPicture(*this, PaintStripPicture(7425 / TwipsPerPixel, 2430 / TwipsPerPixel));
        WriteVersion(*this);
    };
}

} // namespace bridge
