// The AutoSave notice: the clock face at the left and two lines, in the middle of the screen.
#include "server/utilities/Saving.h"

#include "platform/forms/Embedded.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Program.h"
#include "platform/gfx/Bitmap.h"
#include "platform/win/Desktop.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"
#include "server/toolbar/TWKMain.h"

namespace server::utilities {

namespace {

std::string_view Layout()
{
    return forms::EmbeddedFormText("Saving").value_or(std::string_view("VERSION 4.00\r\n"));
}

// The AutoSave tool's column in the toolbar's picture strip.
constexpr int ClockColumn = 22;

} // namespace

Saving::Saving(forms::Program& program)
    : forms::Form(program, Layout(), "Saving.frm")
{
    Form_Load = [this] {
        CenterForm(*this);
        forms::Image* picture = Control<forms::Image>("Image1");
        std::expected<forms::Picture, std::string> strip = forms::EmbeddedPicture("ToolbarFaces.bmp");
        if (!picture || !strip || !*strip)
            return;
        int width = (*strip)->Width() / toolbar::FaceColumns;
        int height = (*strip)->Height() / toolbar::FaceRows;
        auto cell = std::make_shared<gfx::Bitmap>(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                cell->SetPixel(x, y, (*strip)->GetPixel(ClockColumn * width + x, y));
        picture->SetPicture(cell);
    };
}

void ShowSaving(ServerState& state, bool show)
{
    std::shared_ptr<void>& slot = state.Tools().objects["Saving"];
    if (!slot)
        slot = std::make_shared<Saving>(state.FormsProgram());
    auto* notice = static_cast<Saving*>(slot.get());
    if (!show) {
        if (notice->IsLoaded())
            notice->Hide();
        return;
    }
    // The notice never takes the activation: the window the user types into keeps it, with its
    // caret, while the project is saved and after the notice goes.
    notice->Load();
    if (!notice->hWnd())
        return;
    state.Desktop().ShowWindow(notice->hWnd(), win::SW_SHOWNOACTIVATE);
    state.SetTopmost(notice->hWnd(), true);
    state.Desktop().UpdateWindow(notice->hWnd());
}

} // namespace server::utilities
