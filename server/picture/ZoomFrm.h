// The Zoom window: while a mouse button is held down in it, the screen around the cursor is shown
// enlarged 1 to 15 times, with an inverted frame on the screen around the area shown; the last
// view stays and can be enlarged further with the slider.
#pragma once

#include "platform/forms/Form.h"
#include "server/core/SpyControls.h"
#include "server/picture/ScreenFrame.h"

#include <optional>

namespace forms {
class CommandButton;
class Frame;
class HScrollBar;
class Image;
class PictureBox;
} // namespace forms

namespace server {
class ServerState;
}

namespace server::picture {

class ZoomFrm : public forms::Form {
public:
    explicit ZoomFrm(ServerState& state);
    ~ZoomFrm() override;

    forms::PictureBox* picZoom() const;
    forms::PictureBox* picStorage() const;
    forms::HScrollBar* scrZoomPercent() const;
    forms::Frame* Frame1() const;

    bool Dragging() const { return m_dragging; }
    // The screen rectangle of the frame drawn now, if any.
    std::optional<win::Rect> FrameRect() const { return m_frame.Drawn(); }

    // One step of the tracking: the view follows the cursor and the frame moves with it.
    void TrackCursor();
    // Ends a drag that did not end with a button release (a lost capture, Escape, Close, an
    // unload): as a release would, so that no frame stays on the screen and no hook stays on.
    void CancelDrag();

private:
    void OnLoad();
    void OnResize();
    void OnPaint();
    void StartDrag(bool onPicture);
    void EndDrag();
    void ZoomChanged();
    bool OnHookedMouse(const win::HookEvent& event);
    bool OnHookedKey(const win::HookEvent& event);

    ServerState& m_state;
    WinHook m_winHook1;
    WinHook m_winHookKeys;
    SubClass m_captureWatch;
    ScreenFrame m_frame;
    bool m_dragging = false;
    bool m_helpPainted = false;
    bool m_resizing = false;
};

// Shows the Zoom window, modeless, loading it when needed.
void ShowZoom(ServerState& state);

} // namespace server::picture
