// The Customize Toolbar dialog: the catalogue's tools by category, dragged onto the rows of a
// working copy of the toolbar that the two drop windows show, and toolbar buttons dragged off
// again. OK writes the working copy to the toolbar file and rebuilds the toolbar from it.
#pragma once

#include "platform/forms/Form.h"
#include "server/core/SpyControls.h"
#include "server/toolbar/Buttons.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace forms {
class Image;
class Label;
class ListBox;
class PictureBox;
class PictureClip;
} // namespace forms

namespace server {
class ServerState;
}

namespace server::toolbar {

class DropFrm;
struct Tool;

class ToolCustFrm : public forms::Form {
public:
    explicit ToolCustFrm(ServerState& state);
    ~ToolCustFrm() override;

    // ---- Public fields ----
    // The position of the toolbar button being dragged out of a drop window, -1 when none.
    int16_t pnDelBtn = -1;
    // The picBtn index of the tool being dragged from the dialog, -1 when none.
    int16_t pnInsBtn = -1;
    // The catalogue index of the tool SetPic last selected.
    int16_t pnStdIns = -1;

    // ---- Public members ----
    // Draws the working copy onto the drop windows.
    void ShowToolbar();
    // Inserts the tool being dragged from the dialog into row rnRow, just before (rnBefore true)
    // or just after the button at position rnIndex.
    void InsertButton(int16_t rnRow, int16_t rnIndex, int16_t rnBefore);
    // Shows the description of the tool rsId and selects its picture in the shown category.
    void SetPic(std::string_view rsId);
    // Something was dropped on the dialog or one of its controls.
    void Form_DragDrop(forms::Control& Source, double X, double Y);

    // ---- What the tests and the toolbar look at ----
    Buttons* WorkingCopy() const { return m_copy.get(); }
    DropFrm* DropWindow(int16_t row) const;
    forms::ListBox* LstButtons() const;
    forms::PictureBox* PicBtn(int index) const;
    forms::Label* LblDesc() const;
    // The strip's cell picBtn(i) shows (-1 when cleared), and the one a drop window's image shows.
    int PicCell(int index) const;
    int ImageCell(int16_t row, int index) const;
    // The catalogue indexes of the tools the shown category lists.
    const std::vector<int16_t>& ShownTools() const { return m_tools; }
    int Selected() const { return m_selected; }
    bool InputHookEnabled() const { return m_winHook1.HookEnabled(); }
    // Selects the category entry with this number, which shows it.
    void ShowCategoryNumber(int16_t category);

private:
    void FormLoad();
    void FormUnload();
    void BindControls();
    void BindDropWindow(DropFrm& window);
    forms::PictureClip* PictureClip1() const;
    void ShowCategory();
    // Whether the dialog offers a catalogue tool: not one whose button could not act.
    bool Offered(const Tool& tool) const;
    void ShowPicture(forms::PictureBox& box, int cell);
    void SelectPicture(int index);
    bool OnWorkingCopy(int16_t tool) const;
    void SetBusyPointer(bool busy);

    // Presses, moves and releases on the tool pictures and on the drop windows' images.
    void PicMouseDown(int index, double x, double y);
    void PicMouseMove(int index, double x, double y);
    void PicMouseUp(int index);
    void ImageMouseDown(DropFrm& window, int index, double x, double y);
    void ImageMouseMove(DropFrm& window, int index, double x, double y);
    void ImageMouseUp(DropFrm& window);
    void DropOnImage(DropFrm& window, int index, forms::Control& source, double x);
    void DropOnRow(DropFrm& window, forms::Control& source, double x);
    // The tool picture of this dialog that is being dragged, or -1 for any other control.
    int DraggedTool(const forms::Control& source) const;
    void EndDrag();

    void OkClick();
    void ResetClick();
    bool InputHook(const win::HookEvent& event);

    ServerState& m_state;
    std::unique_ptr<Buttons> m_copy;
    std::unique_ptr<DropFrm> m_drop1;
    std::unique_ptr<DropFrm> m_drop2;
    std::vector<int16_t> m_tools;
    int m_selected = 0;
    double m_dragX = 0;
    double m_dragY = 0;
    bool m_armed = false;
    std::array<int16_t, 2> m_imageCount {};
    std::array<int, 12> m_picCells {};
    std::array<std::vector<int>, 2> m_imageCells;
    WinHook m_winHook1;
};

// The dialog of a server process, made on its first use; a second opening while it shows only
// brings it to the front.
ToolCustFrm& CustomizeDialog(ServerState& state);
void ShowCustomizeDialog(ServerState& state);

} // namespace server::toolbar
