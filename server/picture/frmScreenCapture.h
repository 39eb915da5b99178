// The Picture Capture window: takes a picture from a dragged screen area, a fixed-size area, a
// whole window or the clipboard, previews it, and delivers it to a form in the IDE, the clipboard
// or a bitmap file.
#pragma once

#include "platform/forms/Form.h"
#include "server/core/SpyControls.h"
#include "server/picture/ScreenFrame.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace forms {
class BRPict;
class CheckBox;
class ComboBox;
class CommandButton;
class Frame;
class HScrollBar;
class Label;
class PictureBox;
class TextBox;
} // namespace forms

namespace server {
class ServerState;
}

namespace server::picture {

// Where a picture comes from, by the numbers the window keeps.
enum class CaptureSource : int16_t { FixedArea = 1, SelectedArea = 2, Window = 3, Clipboard = 4 };

// The rectangle between a press point and the cursor, whichever way the drag went.
win::Rect NormalisedRect(win::Point press, win::Point cursor);

// The message for a fixed area that cannot be taken, checked in the window's order: width at
// least 1, width and height no more than the screen's, height at least 1. Empty when valid.
std::string FixedAreaProblem(int width, int height, int screenWidth, int screenHeight);

class frmScreenCapture : public forms::Form {
public:
    explicit frmScreenCapture(ServerState& state);
    ~frmScreenCapture() override;

    // Set to true by the toolbar before it shows the window: the dialog's size, caption, help
    // and both choice frames enabled.
    void SetCaptureDlg(bool value);
    // The tracking step of the Window mode: frames the window under the cursor and tells of it.
    void HandleCaptureWindow();

    forms::PictureBox* picZoom() const;
    forms::PictureBox* picStorage() const;
    forms::BRPict* brPict() const;
    forms::ComboBox* CboSelect() const;
    forms::ComboBox* CboSave() const;
    forms::CommandButton* cmdGetImage() const;
    forms::CommandButton* cmdSaveImage() const;
    forms::TextBox* txtWidth() const;
    forms::TextBox* txtHeight() const;
    forms::HScrollBar* scrZoomPercent() const;

    CaptureSource Source() const { return m_source; }
    bool Armed() const { return m_armed; }
    bool Dragging() const { return m_dragging; }
    bool TargetDragging() const { return m_targetDrag; }
    std::optional<win::Rect> FrameRect() const { return m_frame.Drawn(); }
    // The picture held at its real size.
    forms::Picture StoredPicture() const;

    // Ends an armed capture or a target drag that did not end with a button release (a lost
    // capture, Escape, Close, an unload, the shut-down): as a right-button release does.
    void CancelCapture();

private:
    void OnLoad();
    void OnResize();
    void ApplySource();
    void PreviewReset();
    void ShowCentredText(std::string_view text);
    void GetImage();
    void ArmArea();
    void CaptureClipboard();
    void StartTargetDrag();
    void SaveImage();
    void SaveToFile();
    void PutOnClipboard();
    void SizeBoxKey(int& keyAscii);
    void ZoomChanged();

    // The mouse while armed: moves, presses and releases that reach the preview.
    bool OnHookedMouse(const win::HookEvent& event);
    bool OnHookedKey(const win::HookEvent& event);
    void LivePreview();
    void AreaMoved();
    void ReleaseArea(bool leftButton);
    void ReleaseWindow(bool leftButton);
    void AfterRelease(bool leftButton);
    void StopTracking();
    win::Rect FixedRect(win::Point at) const;
    int BoxValue(forms::TextBox* box) const;
    void SetPreviewSize(int width, int height);
    // Shows the preview's scroll bars when the picture it shows is larger than the preview.
    void FitPreviewScrollBars();

    ServerState& m_state;
    WinHook m_winHook1;
    WinHook m_winHookKeys;
    SubClass m_previewWatch;
    ScreenFrame m_frame;
    CaptureSource m_source = CaptureSource::SelectedArea;
    bool m_armed = false;
    bool m_dragging = false;
    bool m_targetDrag = false;
    bool m_tracking = false; // the hooks are on and the mouse is captured to the preview
    bool m_bracketOpen = false;
    bool m_hiddenForCapture = false;
    bool m_firstPaintDone = false;
    bool m_releasePending = false;
    win::Point m_pressPoint;
    win::HWND m_framedWindow = 0;
};

// Loads the window, sets SetCaptureDlg and shows it, modeless; a window that shows already is
// brought forward.
void ShowPictureCapture(ServerState& state);
// Unloads the window if it is loaded (the server's shut-down).
void UnloadPictureCapture(ServerState& state);

} // namespace server::picture
