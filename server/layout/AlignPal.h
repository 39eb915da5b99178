// The alignment palette: a small floating window of 18 image buttons in two columns and two spacing
// boxes. Its buttons start the alignment operations, memorize, undo and redo, the designer's grid
// and the Zoom window; the toolbar's Align button shows and hides it, and the toolbar's state timer
// enables and disables it as the IDE changes.
#pragma once

#include "platform/forms/Form.h"
#include "platform/win/Types.h"
#include "server/core/SpyControls.h"
#include "server/layout/AlignEngine.h"
#include "server/layout/Memory.h"
#include "server/toolbar/Buttons.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {
class Image;
class PictureClip;
class TextBox;
} // namespace forms

namespace server {
class ServerState;
}
namespace server::toolbar {
class TWKMain;
}

namespace server::layout {

// The palette's picture strip: 4 rows of 19 cells of 24 x 24 pixels; row 0 up faces, row 1 down
// faces, row 2 disabled faces.
inline constexpr int PaletteFaceColumns = 19;
inline constexpr int PaletteFaceRows = 4;
enum class PaletteFace { Up = 0, Down = 1, Disabled = 2 };

// Where the palette stands when it was never placed, in twips.
inline constexpr double PaletteDefaultLeft = 1020;
inline constexpr double PaletteDefaultTop = 2730;
// The settings' mark of a palette that was never placed.
inline constexpr int16_t NeverPlaced = -1111;

class AlignPal : public forms::Form {
public:
    explicit AlignPal(ServerState& state);
    ~AlignPal() override;

    ServerState& State() const { return m_state; }

    // ---- The buttons ----
    const toolbar::Buttons& PaletteButtons() const { return m_buttons; }
    // Lays the buttons out in their rows.
    void ShowToolbar2();
    // A button's enabled state and value, each with the face that goes with it. An id that the
    // palette does not hold is ignored.
    void SetButtonEnable(std::string_view rsBtnToolID, int16_t lnNewEnabled);
    void SetButtonValue(std::string_view rsBtnToolID, int16_t rnNewValue);
    int16_t GetButtonEnable(std::string_view id) const;
    int16_t GetButtonValue(std::string_view id) const;
    // The thirteen alignment buttons and the two spacing boxes, enabled or disabled together.
    void SetAlignBtns(int16_t rnEnabled);
    // Shows the toolbar's tooltip with tipText at the cursor; X and Y are not used.
    void ShowTip(int32_t X, int32_t Y, std::string_view tipText);
    // The dispatch of a pressed button, given its (new) value.
    void BtnPushed(std::string_view vsId, int16_t rsValue);
    // The screen rectangle in pixels of the image that shows the button; nullopt when the palette
    // has no such button or it has no place on the screen.
    std::optional<win::Rect> ButtonScreenRect(std::string_view id) const;
    // The picture strip's cell a button shows now (-1 when it shows none).
    int ShownCell(std::string_view id) const;

    // ---- The alignment engine ----
    void AlignIt(int16_t rnIndex);
    void CenterHoriz();
    void CenterVert();
    void GridBtn();
    void ZoomBtn();
    // The operation last started, by its index.
    int16_t CurrentOperation() const { return m_currentOperation; }

    // ---- Memorize, undo and redo ----
    void MemorizeBtn(int16_t rnValue);
    void UndoBtn();
    void RedoBtn();
    // Drops every record of the position memory; Memorize up, Undo and Redo disabled.
    void Reset();

    // ---- Following the IDE ----
    // One pass of the toolbar's state timer: the palette is usable in design mode with a form
    // designer that is not behind a code window and an active form.
    void EnablePalette(int16_t ideMode, int16_t formWindows, int16_t windowKind);
    // Keeps the window's place and the two spacings in the settings (in memory).
    void StorePlaceAndSpacings();

    // ---- Controls ----
    forms::Image* ImageAt(int16_t index) const;
    forms::PictureClip* PictureClip1() const;
    forms::TextBox* TxtVertSpace() const;
    forms::TextBox* TxtHorSpace() const;

    // ---- Seams ----
    // Every dispatch of a pressed button, after the disabled check (tests observe presses here).
    std::function<void(std::string_view id, int16_t value)> OnDispatch;

private:
    void FormLoad();
    // While a window of the IDE is active the palette stays above the IDE's windows, as a tool
    // window of the IDE does; another program's windows cover it as they cover the IDE.
    void KeepAboveIde();
    void FormQueryUnload(int& cancel, int unloadMode);
    void FormUnload();
    void LoadFaces();
    void ShowFace(int16_t index, PaletteFace face);
    void BindImage(forms::Image& image);
    void BindSpacingBox(forms::TextBox& box);

    // Press, move and release of a button image.
    void ImageMouseDown(int16_t index);
    void ImageMouseMove(int16_t index);
    void TrackHeld();
    void ReleaseHeld();

    toolbar::TWKMain* Toolbar() const;
    Memory& PositionMemory() const;
    void SetToolbarAlignButtonUp();
    std::string FormName();

    // The reference wait and the operations that need a reference (AlignOperations.cpp).
    struct Snapshot;
    struct Reference;
    bool RunWithReference(const AlignOperation& operation, const Snapshot& snapshot);
    std::optional<Reference> WaitForReference(const AlignOperation& operation, const std::string& requiredContainer);
    void ApplyOperation(const AlignOperation& operation, const Arrangement& working, int32_t count, const Reference& reference);
    void StackControls(const AlignOperation& operation, const Arrangement& working, int32_t count, const Reference& reference);
    void SwitchPositions();
    // Whether the two selected controls lie in one container.
    bool SameContainer();
    void ShowNotice();
    // The undo record's exchange shared by Undo and Redo.
    bool ExchangeWithUndoRecord(bool redo);

    ServerState& m_state;
    toolbar::Buttons m_buttons;
    int16_t m_loadedImages = 0;
    std::vector<int> m_shownCells;
    std::optional<int16_t> m_held; // the image index of the push button held down
    bool m_abandoned = false;
    int16_t m_currentOperation = -1;
    // The window answers the system's question about its smallest width with the width of its
    // buttons, which is narrower than a captioned window's usual least.
    SubClass m_fitWidth;
    int m_fittedWidth = 0;
};

// The palette of a server process, once it is loaded; null before and after.
AlignPal* AlignmentPalette(ServerState& state);
// The toolbar's Align button: shows the palette, modeless, or hides it; errors are ignored.
void AlignBtn(ServerState& state, int16_t rnValue);
// Registers the palette, its memory and the toolbar's Align button in the server's tool table.
void InstallAlignment(ServerState& state);

} // namespace server::layout
