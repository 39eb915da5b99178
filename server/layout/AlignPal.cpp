// The alignment palette's window: its load and layout, the faces of its buttons, the press of a
// button, the spacing boxes, how it follows the IDE, and its closing.
#include "server/layout/AlignPal.h"

#include "platform/forms/Embedded.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Program.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Math.h"
#include "platform/win/Desktop.h"
#include "server/core/ServerState.h"
#include "server/layout/Bridge.h"
#include "server/toolbar/TWKMain.h"
#include "server/toolbar/TipScheduler.h"

#include <algorithm>
#include <cmath>

namespace server::layout {

namespace {

// Key under which the palette is kept in the tool table; AlignmentPalette looks it up and
// LoadPalette stores it there.
constexpr std::string_view PaletteObject = "AlignPal";
constexpr int PaletteHelpContext = 45;
// Every table row is added with this one group, so ShowToolbar2 never sees a group change and
// never adds GroupSpacing.
constexpr int16_t PaletteGroup = 1;
// The one key besides the digits that the spacing boxes let through.
constexpr int KeyBackspace = 8;

// The palette's buttons in creation order: the image index is the place in this table.
struct PaletteButton {
    std::string_view id;
    std::string_view tip;
    int16_t stripColumn;
    // One-based row; ShowToolbar2 clamps it to 1..15 and places a row's buttons left to right in
    // table order. Rows 3 and 4 hold one button each, leaving the cell beside Column Align and Row
    // Align free for the spacing boxes.
    int16_t row;
    // Set only for Memorize: it flips and acts on the press, while every other button acts on the
    // release.
    bool toggle;
};
constexpr PaletteButton PaletteButtonTable[] = {
    {"ID_ALIGNLEFT", "Left Align", 0, 1, false},
    {"ID_ALIGNRIGHT", "Right Align", 1, 1, false},
    {"ID_ALIGNTOP", "Top Align", 2, 2, false},
    {"ID_ALIGNBOTTOM", "Bottom Align", 3, 2, false},
    {"ID_ALIGNCOL", "Column Align", 4, 3, false},
    {"ID_ALIGNROW", "Row Align", 5, 4, false},
    {"ID_ALIGNSIZEBOTH", "Size", 6, 5, false},
    {"ID_ALIGNFORMCENTER", "Center in Container", 9, 5, false},
    {"ID_ALIGNSIZEWIDE", "Size Width", 7, 6, false},
    {"ID_ALIGNFORMCENTERH", "Center Horizontally", 10, 6, false},
    {"ID_ALIGNSIZEHI", "Size Height", 8, 7, false},
    {"ID_ALIGNFORMCENTERV", "Center Vertically", 11, 7, false},
    {"ID_ALIGNMAGNIFY", "Zoom", 12, 8, false},
    {"ID_ALIGNSWITCH", "Switch Positions", 13, 8, false},
    {"ID_ALIGNMEM", "Memorize", 14, 9, true},
    {"ID_ALIGNGRID", "Toggle Grid", 15, 9, false},
    {"ID_ALIGNUNDO", "Undo", 17, 10, false},
    {"ID_ALIGNREDO", "Redo", 16, 10, false},
};

// The buttons that the state timer enables and disables as a block, in this order.
constexpr std::string_view AlignButtonIds[] = {"ID_ALIGNLEFT", "ID_ALIGNRIGHT", "ID_ALIGNTOP", "ID_ALIGNBOTTOM",
    "ID_ALIGNCOL", "ID_ALIGNROW", "ID_ALIGNSIZEBOTH", "ID_ALIGNFORMCENTER", "ID_ALIGNSIZEWIDE",
    "ID_ALIGNFORMCENTERH", "ID_ALIGNSIZEHI", "ID_ALIGNFORMCENTERV", "ID_ALIGNSWITCH"};

// Compared with EnablePalette's ideMode and windowKind: the palette is usable only in this mode
// and never over a code window.
constexpr int16_t Design = 1;
constexpr int16_t CodeWindow = 2;

// Falls back to a bare header when no embedded layout is found.
std::string_view Layout()
{
    return forms::EmbeddedFormText("AlignPal").value_or(std::string_view("VERSION 4.00\r\n"));
}

// Rounds half to even: 337.5 twips at 15 twips per pixel is 22.5, which gives 22; 375 gives 25.
int Pixels(double twips, double twipsPerPixel) { return static_cast<int>(vb::RoundHalfEven(twips / twipsPerPixel)); }

// Rounds, then clamps to the int16_t range, so a Left of 40000 is stored as 32767 and one of
// -40000 as -32768.
int16_t ClampedTwips(double value)
{
    return static_cast<int16_t>(std::clamp(vb::RoundHalfEven(value), -32768.0, 32767.0));
}

} // namespace

// Builds the form from the embedded layout and wires every event here, once; the spacing boxes are
// bound now, not on each load, and each Image1 element is bound through BindImage.
AlignPal::AlignPal(ServerState& state)
    : forms::Form(state.FormsProgram(), Layout(), "AlignPal.frm")
    , m_state(state)
    , m_fitWidth(state.Desktop())
{
    // The hook sees only WM_GETMINMAXINFO.
    m_fitWidth.SetMessages({win::WM_GETMINMAXINFO});
    m_fitWidth.OnMessage = [this](win::Message& msg, win::LRESULT&, bool&) {
        // Lowers the minimum track width to the width FormLoad fitted, so the window can be as
        // narrow as its two button columns; before a load m_fittedWidth is not positive and the
        // message passes unchanged.
        if (auto* info = reinterpret_cast<win::MINMAXINFO*>(msg.lParam); info && m_fittedWidth > 0)
            info->ptMinTrackSize.x = std::min(info->ptMinTrackSize.x, m_fittedWidth);
    };
    Form_Load = [this] { FormLoad(); };
    Form_QueryUnload = [this](int& cancel, int unloadMode) { FormQueryUnload(cancel, unloadMode); };
    Form_Unload = [this](int&) { FormUnload(); };
    // While a button is held the palette has the mouse: moves and the release come to the form.
    Form_MouseMove = [this](int, int, double, double) {
        // With a button held the form has the capture, so moves arrive here and TrackHeld follows
        // the cursor; otherwise an empty tip is scheduled.
        if (m_held)
            TrackHeld();
        else if (toolbar::TWKMain* toolbar = Toolbar())
            toolbar->ScheduleTip({});
    };
    Form_MouseUp = [this](int button, int, double, double) {
        if (button == forms::vbLeftButton)
            ReleaseHeld();
    };
    OnArrayElement<forms::Image>("Image1", [this](forms::Image& image) { BindImage(image); });
    for (forms::TextBox* box : {TxtVertSpace(), TxtHorSpace()}) {
        if (box)
            BindSpacingBox(*box);
    }
}

// Unloading here runs FormUnload, so place and spacings are stored and the press state is dropped.
AlignPal::~AlignPal()
{
    if (IsLoaded())
        Unload();
}

// ---- Controls ----

forms::Image* AlignPal::ImageAt(int16_t index) const { return ControlArray<forms::Image>("Image1", index); }
forms::PictureClip* AlignPal::PictureClip1() const { return Control<forms::PictureClip>("PictureClip1"); }
forms::TextBox* AlignPal::TxtVertSpace() const { return Control<forms::TextBox>("TxtVertSpace"); }
forms::TextBox* AlignPal::TxtHorSpace() const { return Control<forms::TextBox>("TxtHorSpace"); }

toolbar::TWKMain* AlignPal::Toolbar() const { return toolbar::ToolbarForm(m_state); }
Memory& AlignPal::PositionMemory() const { return AlignmentMemory(m_state); }

// Asks the bridge for the current form's Name; EnablePalette treats an empty name as no form to
// align.
std::string AlignPal::FormName() { return TextOf(CallBridge(m_state, "GetCurrentFormProperty", "Name")); }

// ---- Load, layout and faces ----

void AlignPal::LoadFaces()
{
    // Without the clip there are no faces at all; without the embedded bitmap the clip keeps its
    // picture, but rows and columns are still set so cell numbers mean the same.
    forms::PictureClip* clip = PictureClip1();
    if (!clip)
        return;
    if (std::expected<forms::Picture, std::string> faces = forms::EmbeddedPicture("AlignFaces.bmp"); faces)
        clip->SetPicture(std::move(*faces));
    clip->SetRows(PaletteFaceRows);
    clip->SetCols(PaletteFaceColumns);
}

void AlignPal::FormLoad()
{
    SetHelpContextID(PaletteHelpContext);
    // A press left over from an earlier load must not survive into this one.
    m_held.reset();
    m_abandoned = false;
    LoadFaces();

    m_buttons.Clear();
    // Margins are in twips; all spacing is zero, so buttons touch.
    m_buttons.Top = 50;
    m_buttons.Left = 50;
    m_buttons.BtnSpacing = 0;
    m_buttons.GroupSpacing = 0;
    m_buttons.RowSpacing = 0;
    // The image index is the table position, which ShowToolbar2 relies on when it places element i
    // for the button at position i.
    int16_t index = 0;
    for (const PaletteButton& b : PaletteButtonTable) {
        (void)m_buttons.Add(b.id, index++, b.stripColumn, b.row, vb::Variant::String(std::string(b.tip)),
            vb::Variant::Integer(PaletteGroup), vb::Variant::Integer(-1), vb::Variant::Integer(b.toggle ? -1 : 0),
            vb::Variant::Integer(0));
    }
    // Undo and Redo start disabled; EnablePalette enables them from the active form's records.
    SetButtonEnable("ID_ALIGNREDO", 0);
    SetButtonEnable("ID_ALIGNUNDO", 0);
    // Images must be loaded and placed before the window is sized from the first image.
    ShowToolbar2();

    forms::Image* first = ImageAt(0);
    double cellWidth = first ? first->WidthTwips() : 360;
    double cellHeight = first ? first->HeightTwips() : 360;
    // Two cells plus the left margin and 130 twips: with 360-twip cells, 720 + 50 + 130 = 900
    // twips, 60 pixels at 15 twips per pixel.
    double width = cellWidth * 2 + m_buttons.Left + 130;
    m_fittedWidth = Pixels(width, win::TwipsPerPixelX);
    m_fitWidth.SetHwnd(hWnd());
    // The height is cell height times rows plus the top margin and 370 twips: with 10 rows of 360
    // twips, 3600 + 50 + 370 = 4020.
    Move(Left(), Top(), width, cellHeight * m_buttons.Rows + m_buttons.Top + 370);

    const Settings& values = m_state.Values();
    // Puts a box in the cell to the right of a button, inset 15 twips: for an image at left 50 and
    // width 360, the box goes at 425 and is 330 wide; a missing box or button leaves nothing
    // placed.
    auto placeBeside = [this](forms::TextBox* box, std::string_view id, int16_t spacing) {
        const toolbar::Button* b = m_buttons.Item(id);
        forms::Image* image = b ? ImageAt(b->imageIndex) : nullptr;
        if (!box || !image)
            return;
        box->MoveTwips(image->LeftTwips() + image->WidthTwips() + 15, image->TopTwips() + 15, image->WidthTwips() - 30,
            image->HeightTwips() - 30);
        box->SetText(std::to_string(spacing));
    };
    placeBeside(TxtVertSpace(), "ID_ALIGNCOL", values.alignVerticalStack);
    placeBeside(TxtHorSpace(), "ID_ALIGNROW", values.alignHorizontalStack);
    // NeverPlaced means no place was ever stored, so the form keeps the position its layout gives.
    if (values.alignLeft != NeverPlaced)
        SetLeft(values.alignLeft);
    if (values.alignTop != NeverPlaced)
        SetTop(values.alignTop);

    // The toolbar's mouse hook and its tooltips treat the palette like one of its rows.
    if (toolbar::TWKMain* toolbar = Toolbar())
        toolbar->paletteWindow = hWnd();
    // Owned by the IDE main window, it hides and shows with the IDE and never falls below it.
    if (win::HWND main = m_state.Handles().mainWindow)
        m_state.Desktop().SetWindowLong(hWnd(), win::GWL_HWNDPARENT, static_cast<intptr_t>(main));
}

void AlignPal::ShowToolbar2()
{
    // Element 0 comes from the layout and stays; only elements loaded earlier, counted in
    // m_loadedImages, are unloaded, highest first.
    for (int16_t i = m_loadedImages; i >= 1; --i)
        (void)UnloadElement("Image1", i);
    m_loadedImages = 0;
    m_held.reset();

    forms::PictureClip* clip = PictureClip1();
    // The clip's cell height is in pixels (24 when there is no clip or no height) and is turned
    // into twips.
    double cellHeight = (clip && clip->CellHeight() > 0 ? clip->CellHeight() : 24) * double(win::TwipsPerPixelY);
    constexpr int MaxRows = 15;
    // Indexed by row 1..15; slot 0 is unused.
    double nextLeft[MaxRows + 1];
    double rowTop[MaxRows + 1];
    for (int r = 1; r <= MaxRows; ++r) {
        nextLeft[r] = m_buttons.Left;
        // With Top 50, 360-twip cells and no RowSpacing, row 3 starts at 50 + 720 = 770.
        rowTop[r] = vb::RoundHalfEven(m_buttons.Top + (r - 1) * cellHeight + (r - 1) * double(m_buttons.RowSpacing));
    }
    int16_t count = static_cast<int16_t>(m_buttons.Count());
    // One shown cell per button, at least one slot, with -1 meaning no face shown yet.
    m_shownCells.assign(static_cast<size_t>(std::max<int16_t>(count, 1)), -1);
    int16_t previousRow = 0;
    int16_t previousGroup = 0;
    for (int16_t i = 0; i < count; ++i) {
        toolbar::Button* b = m_buttons.AtPosition(i);
        if (!b)
            continue;
        // Element 0 already exists; each newly loaded element is counted so the next rebuild
        // unloads it.
        if (i > 0 && LoadElement("Image1", i))
            ++m_loadedImages;
        forms::Image* image = ImageAt(i);
        if (!image)
            continue;
        // The face follows the value first; a disabled button is then repainted with its Disabled
        // face.
        ShowFace(i, b->Value ? PaletteFace::Down : PaletteFace::Up);
        int r = std::clamp<int>(b->row, 1, MaxRows);
        // A new group counts only within the same row as the button before.
        bool newGroup = i > 0 && previousRow == b->row && previousGroup != b->group;
        double left = nextLeft[r] + m_buttons.BtnSpacing + (newGroup ? m_buttons.GroupSpacing : 0);
        image->MoveTwips(left, rowTop[r], image->WidthTwips(), image->HeightTwips());
        // The next button in this row starts at this image's right edge, rounded.
        nextLeft[r] = vb::RoundHalfEven(left + image->WidthTwips());
        image->SetVisible(true);
        if (!b->enabled)
            ShowFace(i, PaletteFace::Disabled);
        previousRow = b->row;
        previousGroup = b->group;
    }
    forms::Image* first = ImageAt(0);
    double imageHeight = first ? first->HeightTwips() : cellHeight;
    // Two image heights, the top margin twice and RowSpacing per gap: with 360-twip images, Top 50
    // and no spacing, 720 + 100 = 820.
    m_buttons.Height = static_cast<int16_t>(
        vb::RoundHalfEven(2 * imageHeight + 2.0 * m_buttons.Top + m_buttons.RowSpacing * (m_buttons.Rows - 1)));
}

void AlignPal::ShowFace(int16_t index, PaletteFace face)
{
    toolbar::Button* b = m_buttons.AtPosition(index);
    forms::Image* image = ImageAt(index);
    forms::PictureClip* clip = PictureClip1();
    if (!b || !image || !clip)
        return;
    // The face picks a row of cells and toolNum the column; as TrackHeld compares, Up is toolNum
    // and Down is PaletteFaceColumns + toolNum.
    int cell = static_cast<int>(face) * PaletteFaceColumns + b->toolNum;
    // The cell is recorded for ShownCell and TrackHeld; an index outside the record is shown but
    // not kept.
    if (index >= 0 && static_cast<size_t>(index) < m_shownCells.size())
        m_shownCells[static_cast<size_t>(index)] = cell;
    if (vb::Expected<forms::Picture> picture = clip->GraphicCell(cell); picture)
        image->SetPicture(*picture);
    else
        // Without the strip an image still takes a cell's size, so the layout stays the same.
        image->MoveTwips(image->LeftTwips(), image->TopTwips(), 24.0 * win::TwipsPerPixelX, 24.0 * win::TwipsPerPixelY);
}

// Returns the cell last shown for a button, or -1 for an unknown id or a button with no record.
int AlignPal::ShownCell(std::string_view id) const
{
    const toolbar::Button* b = m_buttons.Item(id);
    if (!b || b->imageIndex < 0 || static_cast<size_t>(b->imageIndex) >= m_shownCells.size())
        return -1;
    return m_shownCells[static_cast<size_t>(b->imageIndex)];
}

// Gives the screen rectangle of a button's image window, or nothing when it has no window or a
// zero width.
std::optional<win::Rect> AlignPal::ButtonScreenRect(std::string_view id) const
{
    const toolbar::Button* b = m_buttons.Item(id);
    forms::Image* image = b ? ImageAt(b->imageIndex) : nullptr;
    if (!image || !image->hWnd())
        return std::nullopt;
    win::Rect rect = m_state.Desktop().WindowRect(image->hWnd());
    if (rect.Width() <= 0)
        return std::nullopt;
    return rect;
}

// ---- Button state ----

void AlignPal::SetButtonEnable(std::string_view rsBtnToolID, int16_t lnNewEnabled)
{
    toolbar::Button* b = m_buttons.Item(rsBtnToolID);
    if (!b)
        return;
    // Any nonzero becomes -1, so the stored flag is always -1 or 0.
    b->enabled = lnNewEnabled ? -1 : 0;
    ShowFace(b->imageIndex, lnNewEnabled ? (b->Value ? PaletteFace::Down : PaletteFace::Up) : PaletteFace::Disabled);
}

void AlignPal::SetButtonValue(std::string_view rsBtnToolID, int16_t rnNewValue)
{
    toolbar::Button* b = m_buttons.Item(rsBtnToolID);
    if (!b)
        return;
    b->Value = rnNewValue ? -1 : 0;
    // Down shows only for a set value on an enabled button; otherwise Up.
    ShowFace(b->imageIndex, rnNewValue && b->enabled ? PaletteFace::Down : PaletteFace::Up);
}

// Unknown ids read as disabled, and as up in GetButtonValue.
int16_t AlignPal::GetButtonEnable(std::string_view id) const
{
    const toolbar::Button* b = m_buttons.Item(id);
    return b ? b->enabled : 0;
}

int16_t AlignPal::GetButtonValue(std::string_view id) const
{
    const toolbar::Button* b = m_buttons.Item(id);
    return b ? b->Value : 0;
}

// Covers the thirteen alignment buttons and both spacing boxes; Zoom, Memorize, Grid, Undo and
// Redo are left as they are.
void AlignPal::SetAlignBtns(int16_t rnEnabled)
{
    for (std::string_view id : AlignButtonIds)
        SetButtonEnable(id, rnEnabled);
    for (forms::TextBox* box : {TxtVertSpace(), TxtHorSpace()}) {
        if (box)
            box->SetEnabled(rnEnabled != 0);
    }
}

// The position is ignored; the toolbar shows the text at 0, 0.
void AlignPal::ShowTip(int32_t, int32_t, std::string_view tipText)
{
    if (toolbar::TWKMain* toolbar = Toolbar())
        toolbar->ShowTip(0, 0, tipText);
}

// ---- Press, move, release ----

void AlignPal::BindImage(forms::Image& image)
{
    // The index is fixed at binding, so each handler keeps addressing the button at that table
    // position.
    int16_t index = static_cast<int16_t>(image.Index());
    image.MouseDown = [this, index](int button, int, double, double) {
        if (button == forms::vbLeftButton)
            ImageMouseDown(index);
    };
    image.MouseMove = [this, index](int, int, double, double) { ImageMouseMove(index); };
    image.MouseUp = [this](int button, int, double, double) {
        if (button == forms::vbLeftButton)
            ReleaseHeld();
    };
}

void AlignPal::ImageMouseDown(int16_t index)
{
    toolbar::Button* b = m_buttons.AtPosition(index);
    // Presses on disabled or unknown buttons do nothing, not even the Down face.
    if (!b || !b->enabled)
        return;
    if (toolbar::TWKMain* toolbar = Toolbar())
        toolbar->Tips().CancelForPress();
    if (!b->toggle) {
        ShowFace(index, PaletteFace::Down);
        m_held = index;
        // Capturing the mouse brings the release to the form even when the cursor has left the
        // image.
        m_state.Desktop().SetCapture(hWnd());
        return;
    }
    // Flips between -1 and 0 and acts at once; there is no held state for a toggle.
    b->Value = b->Value ? 0 : -1;
    ShowFace(index, b->Value ? PaletteFace::Down : PaletteFace::Up);
    // The new face shows before the button acts, which may keep it there for a while.
    if (forms::Image* image = ImageAt(index); image && image->hWnd())
        m_state.Desktop().UpdateWindow(image->hWnd());
    // Copies are taken so the dispatch gets its id and value without reading b while it runs.
    std::string id = b->id;
    int16_t value = b->Value;
    BtnPushed(id, value);
}

void AlignPal::ImageMouseMove(int16_t index)
{
    // Hovering any button schedules its tip; a held button is then tracked as well.
    if (toolbar::Button* b = m_buttons.AtPosition(index); b && Toolbar())
        Toolbar()->ScheduleTip(b->tip);
    if (m_held)
        TrackHeld();
}

void AlignPal::TrackHeld()
{
    toolbar::Button* b = m_held ? m_buttons.AtPosition(*m_held) : nullptr;
    forms::Image* image = m_held ? ImageAt(*m_held) : nullptr;
    if (!b || !image)
        return;
    win::Desktop& desktop = m_state.Desktop();
    win::Rect window = desktop.WindowRect(hWnd());
    int caption = desktop.GetSystemMetrics(win::SM_CYCAPTION);
    // Image coordinates are turned into screen pixels from the window's corner, with the caption
    // height added to the vertical ones: a window at x 100 and an image at 50 twips give 100 + 3 =
    // 103.
    int left = window.left + Pixels(image->LeftTwips(), win::TwipsPerPixelX);
    int right = window.left + Pixels(image->LeftTwips() + image->WidthTwips(), win::TwipsPerPixelX);
    int top = window.top + Pixels(image->TopTwips(), win::TwipsPerPixelY) + caption;
    int bottom = window.top + Pixels(image->TopTwips() + image->HeightTwips(), win::TwipsPerPixelY) + caption;
    win::Point cursor = desktop.CursorPos();
    bool outside = cursor.x < left || cursor.x > right || cursor.y < top || cursor.y > bottom;
    int wanted = (outside ? 0 : PaletteFaceColumns) + b->toolNum;
    // Repaints only when the cursor crosses the edge or the recorded cell is not the one wanted,
    // so moves inside or outside cost nothing.
    if (outside != m_abandoned || m_shownCells[static_cast<size_t>(*m_held)] != wanted)
        ShowFace(*m_held, outside ? PaletteFace::Up : PaletteFace::Down);
    m_abandoned = outside;
}

void AlignPal::ReleaseHeld()
{
    // The press is cleared before anything else, so a second release finds nothing held.
    std::optional<int16_t> held = m_held;
    m_held.reset();
    win::Desktop& desktop = m_state.Desktop();
    // Releases the capture only when the palette or one of its children has it.
    if (win::HWND capture = desktop.GetCapture(); capture && (capture == hWnd() || desktop.IsChild(hWnd(), capture)))
        desktop.ReleaseCapture();
    bool abandoned = m_abandoned;
    m_abandoned = false;
    toolbar::Button* b = held ? m_buttons.AtPosition(*held) : nullptr;
    // Toggles acted on the press, so their release does nothing.
    if (!b || b->toggle)
        return;
    // A button disabled while held keeps its Disabled face.
    if (b->enabled)
        ShowFace(*held, PaletteFace::Up);
    // Releasing outside the image after dragging off it cancels the action.
    if (!abandoned) {
        std::string id = b->id;
        int16_t value = b->Value;
        BtnPushed(id, value);
    }
}

// ---- The dispatch ----

void AlignPal::BtnPushed(std::string_view vsId, int16_t rsValue)
{
    // Disabled buttons do nothing; an id not in m_buttons still passes on to the checks below.
    const toolbar::Button* b = m_buttons.Item(vsId);
    if (b && !b->enabled)
        return;
    // The observer hears every dispatch before it is handled, unknown ids included.
    if (OnDispatch)
        OnDispatch(vsId, rsValue);
    if (const AlignOperation* operation = OperationForButton(vsId))
        return AlignIt(operation->index);
    if (vsId == "ID_ALIGNMAGNIFY")
        return ZoomBtn();
    if (vsId == "ID_ALIGNMEM")
        return MemorizeBtn(rsValue);
    if (vsId == "ID_ALIGNGRID")
        return GridBtn();
    if (vsId == "ID_ALIGNUNDO")
        return UndoBtn();
    if (vsId == "ID_ALIGNREDO")
        return RedoBtn();
    // No handler matched, so error 1 is reported with the id.
    m_state.ReportError(1, vsId);
}

// ---- The spacing boxes ----

void AlignPal::BindSpacingBox(forms::TextBox& box)
{
    forms::TextBox* self = &box;
    box.KeyPress = [](int& keyAscii) {
        // Setting the key to 0 drops it, so only digits and backspace are typed in.
        if (keyAscii != KeyBackspace && (keyAscii < '0' || keyAscii > '9'))
            keyAscii = 0;
    };
    // Pasted text keeps only its digits; a box left empty holds "0", selected, so that the next
    // digit replaces it.
    box.Change = [self] {
        // Setting the text here raises Change again, but then the text is all digits and nothing
        // changes, so it stops.
        std::string text = self->Text();
        std::string digits = SpacingDigits(text);
        if (digits.empty()) {
            self->SetText("0");
            self->SetSelStart(0);
            self->SetSelLength(1);
        } else if (digits != text) {
            self->SetText(digits);
            self->SetSelStart(static_cast<int>(digits.size()));
        }
    };
    // Selecting all on focus makes the next digit replace the whole value.
    box.GotFocus = [self] {
        self->SetSelStart(0);
        self->SetSelLength(static_cast<int>(self->Text().size()));
    };
}

// ---- Following the IDE ----

void AlignPal::KeepAboveIde()
{
    win::Desktop& desktop = m_state.Desktop();
    win::HWND palette = hWnd();
    win::HWND active = desktop.GetActiveWindow();
    // A dialog of the IDE stays above everything of the IDE's, the palette included.
    if (!palette || !active || !desktop.IsWindowVisible(palette) || active == palette
        || desktop.GetWindowThreadProcessId(active) != m_state.Handles().thread
        || desktop.ModalDepth(m_state.Handles().thread) > 0 || desktop.GetClassName(active) == "#32770")
        return;
    // Nothing moves when the palette already lies above every window of the IDE.
    for (win::HWND above = desktop.GetWindow(palette, win::GW_HWNDPREV); above; above = desktop.GetWindow(above, win::GW_HWNDPREV)) {
        bool topmost = desktop.GetWindowLong(above, win::GWL_EXSTYLE) & win::WS_EX_TOPMOST;
        // Walking up the z-order from the palette, the first visible, non-topmost window of the
        // IDE's thread means the palette is below the IDE and is raised without taking activation.
        if (!topmost && desktop.IsWindowVisible(above) && desktop.GetWindowThreadProcessId(above) == m_state.Handles().thread) {
            desktop.SetWindowPos(palette, win::HWND_TOP, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
            return;
        }
    }
}

void AlignPal::EnablePalette(int16_t ideMode, int16_t formWindows, int16_t windowKind)
{
    toolbar::TWKMain* toolbar = Toolbar();
    if (!toolbar)
        return;
    KeepAboveIde();
    // Usable only in design mode, with at least one form window, not in a code window, and with a
    // current form that has a name.
    bool usable = ideMode == Design && formWindows >= 1 && windowKind != CodeWindow && !FormName().empty();
    // Acts only on a change of the toolbar's paletteEnabled, so repeated calls with the same state
    // repaint nothing.
    if (usable && !toolbar->paletteEnabled) {
        SetAlignBtns(-1);
        toolbar->paletteEnabled = true;
        // Memorize, Undo and Redo come back as the active form's records have them.
        std::string form = FormName();
        Memory& memory = PositionMemory();
        SetButtonValue("ID_ALIGNMEM", memory.MemorizeFormItem(form) ? -1 : 0);
        SetButtonEnable("ID_ALIGNMEM", -1);
        const FrmMemory* undo = memory.UndoFormItem(form);
        // No record counts as -1, which enables neither; 0 enables Undo and 1 enables Redo.
        int16_t state = undo ? undo->UndoState : -1;
        SetButtonEnable("ID_ALIGNUNDO", state == 0 ? -1 : 0);
        SetButtonEnable("ID_ALIGNREDO", state == 1 ? -1 : 0);
    } else if (!usable && toolbar->paletteEnabled) {
        // Memorize, Undo and Redo are outside SetAlignBtns, so they are disabled one by one.
        SetAlignBtns(0);
        SetButtonEnable("ID_ALIGNUNDO", 0);
        SetButtonEnable("ID_ALIGNREDO", 0);
        SetButtonEnable("ID_ALIGNMEM", 0);
        toolbar->paletteEnabled = false;
    }
}

void AlignPal::StorePlaceAndSpacings()
{
    // Nothing is stored while the form is not loaded.
    if (!IsLoaded())
        return;
    Settings& values = m_state.Values();
    values.alignLeft = ClampedTwips(Left());
    values.alignTop = ClampedTwips(Top());
    if (forms::TextBox* box = TxtVertSpace())
        values.alignVerticalStack = static_cast<int16_t>(std::min(SpacingNumber(box->Text()), 32767));
    if (forms::TextBox* box = TxtHorSpace())
        values.alignHorizontalStack = static_cast<int16_t>(std::min(SpacingNumber(box->Text()), 32767));
}

// ---- Closing ----

void AlignPal::SetToolbarAlignButtonUp()
{
    // Raises the toolbar's palette button only when it is down.
    if (toolbar::TWKMain* toolbar = Toolbar(); toolbar && toolbar->GetButtonValue("ID_ALIGNPAL"))
        toolbar->SetButtonValue("ID_ALIGNPAL", 0);
}

void AlignPal::FormQueryUnload(int& cancel, int unloadMode)
{
    // Unloaded by the program or by Windows shutting down, the palette goes; closed by the
    // developer (or the task manager, or a parent window) it only hides.
    if (unloadMode == forms::vbFormCode || unloadMode == forms::vbAppWindows)
        return;
    // Stores, raises the toolbar button and hides, then cancels, so the form stays loaded with its
    // state.
    StorePlaceAndSpacings();
    SetToolbarAlignButtonUp();
    Hide();
    cancel = 1;
}

void AlignPal::FormUnload()
{
    StorePlaceAndSpacings();
    // Release capture only if a press is active and the palette holds it.
    if (m_held && m_state.Desktop().GetCapture() == hWnd())
        m_state.Desktop().ReleaseCapture();
    m_held.reset();
    m_buttons.Clear();
    m_buttons.Reset();
    m_loadedImages = 0;
    m_shownCells.clear();
    // Detaches the width hook from the window that is going away.
    m_fitWidth.SetHwnd(0);
    SetToolbarAlignButtonUp();
    // Only the toolbar's link to this window is cleared; a different window stored there is kept.
    if (toolbar::TWKMain* toolbar = Toolbar(); toolbar && toolbar->paletteWindow == hWnd())
        toolbar->paletteWindow = 0;
}

// ---- Registration ----

AlignPal* AlignmentPalette(ServerState& state) { return state.Tools().Object<AlignPal>(PaletteObject); }

namespace {

// Creates the palette once and keeps it in the tool table under PaletteObject; loading it, if not
// loaded, runs FormLoad.
AlignPal& LoadPalette(ServerState& state)
{
    AlignPal* palette = AlignmentPalette(state);
    if (!palette) {
        auto made = std::make_shared<AlignPal>(state);
        palette = made.get();
        state.Tools().objects[std::string(PaletteObject)] = std::move(made);
    }
    if (!palette->IsLoaded())
        palette->Load();
    return *palette;
}

} // namespace

void AlignBtn(ServerState& state, int16_t rnValue)
{
    // Any nonzero value loads and shows the palette; zero stores place and spacings and hides it
    // if loaded.
    if (rnValue) {
        LoadPalette(state).Show();
        return;
    }
    if (AlignPal* palette = AlignmentPalette(state); palette && palette->IsLoaded()) {
        palette->StorePlaceAndSpacings();
        palette->Hide();
    }
}

void InstallAlignment(ServerState& state)
{
    ToolTable& tools = state.Tools();
    // With a loaded palette its Reset is called; otherwise the alignment memory is cleared
    // directly.
    auto reset = [&state] {
        if (AlignPal* palette = AlignmentPalette(state); palette && palette->IsLoaded())
            palette->Reset();
        else
            AlignmentMemory(state).ClearAll();
    };
    tools.layout.loadPalette = [&state] { LoadPalette(state); };
    tools.layout.clearMemory = reset;
    tools.layout.releaseMemory = [&state] { ReleaseAlignmentMemory(state); };
    tools.state.resetPalette = reset;
    // Ignored until the palette is loaded.
    tools.state.enablePalette = [&state](int16_t ideMode, int16_t formWindows, int16_t windowKind) {
        if (AlignPal* palette = AlignmentPalette(state); palette && palette->IsLoaded())
            palette->EnablePalette(ideMode, formWindows, windowKind);
    };
    // The toolbar's palette button calls AlignBtn with its new value.
    tools.buttons["ID_ALIGNPAL"] = [&state](int16_t value) { AlignBtn(state, value); };
}

} // namespace server::layout
