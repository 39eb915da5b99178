// The "Alignment cancelled!" notice.
#include "server/layout/AlignNotice.h"

#include "platform/forms/Embedded.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"
#include "platform/win/Desktop.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"
#include "server/layout/AlignPal.h"

namespace server::layout {

namespace {

std::string_view Layout()
{
    // Without the embedded layout, a bare header lets the notice still be constructed.
    return forms::EmbeddedFormText("AlignNotice").value_or(std::string_view("VERSION 4.00\r\n"));
}

// The two pictures are faces of the palette's strip: the left edge alignment and the undo arrow.
constexpr int LeftPictureColumn = 0;
// Column 17 of the face strip.
constexpr int RightPictureColumn = 17;

} // namespace

AlignNotice::AlignNotice(ServerState& state)
    : forms::Form(state.FormsProgram(), Layout(), "AlignNotice.frm")
    , m_state(state)
{
    Form_Load = [this] {
        // The strip is cut into PaletteFaceRows by PaletteFaceColumns cells, and each cell is
        // checked before use. Without the strip, both images keep their layout pictures.
        if (std::expected<forms::Picture, std::string> strip = forms::EmbeddedPicture("AlignFaces.bmp"); strip) {
            forms::PictureClip clip;
            clip.SetPicture(std::move(*strip));
            clip.SetRows(PaletteFaceRows);
            clip.SetCols(PaletteFaceColumns);
            if (auto* image = Control<forms::Image>("imgLeft"); image && clip.GraphicCell(LeftPictureColumn))
                image->SetPicture(*clip.GraphicCell(LeftPictureColumn));
            if (auto* image = Control<forms::Image>("imgRight"); image && clip.GraphicCell(RightPictureColumn))
                image->SetPicture(*clip.GraphicCell(RightPictureColumn));
        }
        CenterForm(*this);
        m_state.SetTopmost(hWnd(), true);
    };
    if (auto* timer = Control<forms::Timer>("tmrClose"))
        timer->OnTimer = [this, timer] {
            timer->SetEnabled(false);
            Hide();
        };
}

void AlignNotice::ShowNotice()
{
    // Load first creates the window, so hWnd exists; with no window, nothing is shown.
    Load();
    if (!hWnd())
        return;
    m_state.Desktop().ShowWindow(hWnd(), win::SW_SHOWNOACTIVATE);
    if (auto* timer = Control<forms::Timer>("tmrClose")) {
        // The timer is stopped and restarted, so a notice shown again stays NoticeMs from the
        // latest call.
        timer->SetEnabled(false);
        timer->SetInterval(NoticeMs);
        timer->SetEnabled(true);
    }
}

} // namespace server::layout
