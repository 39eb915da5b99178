// The Customize Toolbar dialog: its load and close, the categories and their tool pictures, the
// drags between the dialog and the drop windows, and OK, Cancel and Reset.
#include "server/toolbar/ToolCustFrm.h"

#include "platform/forms/Button.h"
#include "platform/forms/Embedded.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Program.h"
#include "platform/vb/Math.h"
#include "platform/vb/Strings.h"
#include "platform/win/Desktop.h"
#include "server/core/Helpers.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"
#include "server/toolbar/DropFrm.h"
#include "server/toolbar/TWKMain.h"
#include "server/toolbar/ToolCatalogue.h"
#include "server/toolbar/ToolCustEdits.h"
#include "server/toolbar/ToolbarFile.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>

namespace server::toolbar {

namespace {

std::string_view Layout()
{
    // When no embedded layout exists, a bare version header is used instead.
    return forms::EmbeddedFormText("ToolCustFrm").value_or(std::string_view("VERSION 4.00\r\n"));
}

// This is the number of picBtn boxes. A category with more tools shows only its first 12.
constexpr int PicCount = 12;
// How far, in twips, the mouse moves with the button held before a press becomes a drag.
constexpr double DragThreshold = 150;
// The most images of a row a drop on the row's background looks at.
constexpr size_t MostImagesConsidered = 100;
constexpr int IDOK = 1;

// ShowToolbar writes the button's position into an image's tag as decimal text. An empty tag marks
// an image that holds no button and gives -1.
int16_t TagPosition(const forms::Control& control)
{
    const std::string& tag = control.Tag();
    if (tag.empty())
        return -1;
    return static_cast<int16_t>(vb::Val(tag));
}

// Client and non-client mouse messages and keyboard messages count as input. Everything else
// passes the hook.
bool IsInputMessage(win::UINT message)
{
    return (message >= win::WM_MOUSEFIRST && message <= win::WM_MOUSELAST)
        || (message >= win::WM_NCMOUSEMOVE && message <= win::WM_NCMBUTTONDBLCLK)
        || (message >= win::WM_KEYFIRST && message <= win::WM_KEYLAST);
}

} // namespace

ToolCustFrm::ToolCustFrm(ServerState& state)
    : forms::Form(state.FormsProgram(), Layout(), "ToolCustFrm.frm")
    , m_state(state)
    , m_drop1(std::make_unique<DropFrm>(state.FormsProgram(), 1))
    , m_drop2(std::make_unique<DropFrm>(state.FormsProgram(), 2))
    , m_winHook1(state.Desktop(), win::WH_GETMESSAGE)
{
    // -1 marks a picture box that shows no face.
    m_picCells.fill(-1);
    Form_Load = [this] { FormLoad(); };
    Form_Unload = [this](int&) { FormUnload(); };
    // A drop on the dialog's background takes a dragged toolbar button off the working copy.
    forms::Form::Form_DragDrop = [this](forms::Control& source, double x, double y) { Form_DragDrop(source, x, y); };
    m_winHook1.OnMessage = [this](const win::HookEvent& event) { return InputHook(event); };
    BindControls();
    BindDropWindow(*m_drop1);
    BindDropWindow(*m_drop2);
}

ToolCustFrm::~ToolCustFrm()
{
    // The hook is disabled before the unload, so no message reaches InputHook while the form is
    // torn down.
    m_winHook1.SetHookEnabled(false);
    if (IsLoaded())
        Unload();
}

// ---- Controls ----

DropFrm* ToolCustFrm::DropWindow(int16_t row) const { return row == 1 ? m_drop1.get() : row == 2 ? m_drop2.get() : nullptr; }
forms::ListBox* ToolCustFrm::LstButtons() const { return Control<forms::ListBox>("lstButtons"); }
forms::PictureBox* ToolCustFrm::PicBtn(int index) const { return ControlArray<forms::PictureBox>("picBtn", index); }
forms::Label* ToolCustFrm::LblDesc() const { return Control<forms::Label>("lblDesc"); }
forms::PictureClip* ToolCustFrm::PictureClip1() const { return Control<forms::PictureClip>("PictureClip1"); }

// An index out of range gives -1, the same as a box with no face.
int ToolCustFrm::PicCell(int index) const { return index >= 0 && index < PicCount ? m_picCells[static_cast<size_t>(index)] : -1; }

int ToolCustFrm::ImageCell(int16_t row, int index) const
{
    if (row < 1 || row > 2 || index < 0)
        return -1;
    // Rows 1 and 2 map to m_imageCells[0] and m_imageCells[1].
    const std::vector<int>& cells = m_imageCells[static_cast<size_t>(row - 1)];
    return static_cast<size_t>(index) < cells.size() ? cells[static_cast<size_t>(index)] : -1;
}

void ToolCustFrm::BindControls()
{
    // Every control passes the drops it receives to the dialog.
    for (forms::Control* control : Controls())
        control->DragDrop = [this](forms::Control& source, double x, double y) { Form_DragDrop(source, x, y); };
    OnArrayElement<forms::PictureBox>("picBtn", [this](forms::PictureBox& box) {
        int index = box.Index();
        box.MouseDown = [this, index](int button, int, double x, double y) {
            if (button == forms::vbLeftButton)
                PicMouseDown(index, x, y);
        };
        box.MouseMove = [this, index](int, int, double x, double y) { PicMouseMove(index, x, y); };
        box.MouseUp = [this, index](int button, int, double, double) {
            if (button == forms::vbLeftButton)
                PicMouseUp(index);
        };
    });
    if (forms::ListBox* list = LstButtons())
        list->Click = [this] {
            if (m_copy)
                ShowCategory();
        };
    if (auto* ok = Control<forms::CommandButton>("cmdOK"))
        ok->Click = [this] { OkClick(); };
    if (auto* cancel = Control<forms::CommandButton>("cmdCancel"))
        cancel->Click = [this] { Unload(); };
    if (auto* reset = Control<forms::CommandButton>("cmdReset"))
        reset->Click = [this] { ResetClick(); };
    // The dialog has no help topic: its Help button shows greyed rather than doing nothing.
    if (auto* help = Control<forms::CommandButton>("cmdHelp"))
        help->SetEnabled(false);
}

void ToolCustFrm::BindDropWindow(DropFrm& window)
{
    // The drop's y is ignored; only x decides where the tool goes in the row.
    window.Form_DragDrop = [this, &window](forms::Control& source, double x, double) { DropOnRow(window, source, x); };
    if (forms::PictureBox* row = window.Picture1())
        row->DragDrop = [this, &window](forms::Control& source, double x, double) { DropOnRow(window, source, x); };
    // Each Image1 handler captures its element's index, so a press, move or drop reports which
    // image it came from.
    window.OnArrayElement<forms::Image>("Image1", [this, &window](forms::Image& image) {
        int index = image.Index();
        image.MouseDown = [this, &window, index](int button, int, double x, double y) {
            if (button == forms::vbLeftButton)
                ImageMouseDown(window, index, x, y);
        };
        image.MouseMove = [this, &window, index](int, int, double x, double y) { ImageMouseMove(window, index, x, y); };
        image.MouseUp = [this, &window](int button, int, double, double) {
            if (button == forms::vbLeftButton)
                ImageMouseUp(window);
        };
        image.DragDrop = [this, &window, index](forms::Control& source, double x, double) { DropOnImage(window, index, source, x); };
    });
}

// ---- Load and close ----

void ToolCustFrm::FormLoad()
{
    win::Desktop& desktop = m_state.Desktop();
    CenterForm(*this);
    SetCaption(TidyCaption(Caption()));
    m_imageCount = {0, 0};
    for (int i = 0; i < PicCount; ++i)
        if (forms::PictureBox* box = PicBtn(i))
            box->SetBorderStyle(0);
    if (forms::PictureClip* clip = PictureClip1()) {
        if (std::expected<forms::Picture, std::string> faces = forms::EmbeddedPicture("ToolbarFaces.bmp"); faces)
            clip->SetPicture(std::move(*faces));
        clip->SetRows(FaceRows);
        clip->SetCols(FaceColumns);
    }

    if (forms::ListBox* list = LstButtons()) {
        list->Clear();
        std::span<const std::string_view> names = CategoryNames();
        for (size_t c = 0; c < names.size(); ++c) {
            // ItemData carries the group number, and ShowCategory and ShowCategoryNumber go by it
            // rather than by the list index.
            if (list->AddItem(std::string(names[c])))
                list->SetItemData(list->NewIndex(), static_cast<int32_t>(c));
        }
        list->SetListIndex(0);
    }

    pnDelBtn = -1;
    pnInsBtn = -1;

    // Each load makes a fresh working copy. All edits go to it, and the toolbar's own set changes
    // only on OK.
    m_copy = std::make_unique<Buttons>();
    TWKMain* toolbar = ToolbarForm(m_state);
    if (toolbar)
        MakeWorkingCopy(toolbar->ToolbarButtons(), *m_copy);

    win::HWND main = m_state.Handles().mainWindow;
    m_state.customiseRect = desktop.WindowRect(main);

    for (DropFrm* window : {m_drop1.get(), m_drop2.get()})
        window->Load();
    if (toolbar) {
        // Window rectangles are in pixels, while the drop windows are moved in twips, so each
        // value is scaled by the twips-per-pixel factor of its axis.
        auto twips = [](int pixels, double perPixel) { return pixels * perPixel; };
        if (forms::PictureBox* row = toolbar->Row(0); row && row->hWnd()) {
            win::Rect r = desktop.WindowRect(row->hWnd());
            m_drop1->Move(twips(r.left, win::TwipsPerPixelX), twips(r.top, win::TwipsPerPixelY), twips(r.Width(), win::TwipsPerPixelX),
                twips(r.Height(), win::TwipsPerPixelY));
        }
        if (forms::PictureBox* row = toolbar->Row(1); row && row->hWnd()) {
            win::Rect r = desktop.WindowRect(row->hWnd());
            // The second drop window sits on row 1 but takes the main window's width less 10
            // pixels, so drops past that row's end still land on it.
            int width = desktop.WindowRect(main).Width() - 10;
            m_drop2->Move(twips(r.left, win::TwipsPerPixelX), twips(r.top, win::TwipsPerPixelY), twips(width, win::TwipsPerPixelX),
                twips(r.Height(), win::TwipsPerPixelY));
        }
    }

    ShowToolbar();
    m_drop1->Show();
    m_drop2->Show();
    m_state.customising = true;
    ShowCategory();
    // The hook watches both threads recorded in the handles.
    m_winHook1.SetThreads({m_state.Handles().thread, m_state.Handles().serverThread});
    m_winHook1.SetHookEnabled(true);
}

void ToolCustFrm::FormUnload()
{
    for (DropFrm* window : {m_drop1.get(), m_drop2.get()}) {
        window->Unload();
        // The press state is cleared so that a later load starts with nothing armed.
        window->pressedIndex = -1;
        window->armed = false;
    }
    m_imageCount = {0, 0};
    // The counts and the cell lists are reset together, because the next ShowToolbar sizes the
    // lists from m_imageCount.
    m_imageCells = {};
    if (m_copy) {
        m_copy->Clear();
        m_copy->Reset();
        m_copy.reset();
    }
    m_state.customising = false;
    m_winHook1.SetHookEnabled(false);
    m_armed = false;
    pnDelBtn = -1;
    pnInsBtn = -1;
}

bool ToolCustFrm::InputHook(const win::HookEvent& event)
{
    // Only input is held back: paint and every other message pass, so the IDE still redraws.
    if (!IsInputMessage(event.message) || !event.hwnd)
        return false;
    // The release that ends a drag, wherever it drops: no marker outlives it. The drop itself
    // acts on the control dragged, so it needs none.
    if (event.message == win::WM_LBUTTONUP && GetProgram().DragSource())
        EndDrag();
    win::Desktop& desktop = m_state.Desktop();
    // All input aimed at windows of the handles' thread is swallowed while the dialog is open.
    if (desktop.GetWindowThreadProcessId(event.hwnd) == m_state.Handles().thread)
        return true;
    TWKMain* toolbar = ToolbarForm(m_state);
    forms::PictureBox* panel = toolbar ? toolbar->Picture1() : nullptr;
    win::HWND panelWindow = panel ? panel->hWnd() : 0;
    // Input on the toolbar's panel or a child of it is held back as well. The dialog and the drop
    // windows still receive theirs.
    return panelWindow && (event.hwnd == panelWindow || desktop.IsChild(panelWindow, event.hwnd));
}

// ---- The working copy on the drop windows ----

void ToolCustFrm::ShowToolbar()
{
    if (!m_copy)
        return;
    std::array<DropFrm*, 2> windows {m_drop1.get(), m_drop2.get()};
    // Images already loaded are used again rather than unloaded: the image being dragged, or
    // the one dropped on, may be the one whose event is running.
    std::array<int16_t, 2> used {0, 0};
    for (size_t w = 0; w < 2; ++w) {
        // The cell lists are sized to the images loaded so far plus slot 0, and every entry starts
        // at -1.
        m_imageCells[w].assign(static_cast<size_t>(m_imageCount[w]) + 1, -1);
        if (forms::Image* first = windows[w]->Image1(0)) {
            first->SetVisible(false);
            first->SetTag({});
        }
    }
    forms::PictureClip* clip = PictureClip1();
    std::vector<double> lefts = LayoutLefts(*m_copy);
    int16_t count = static_cast<int16_t>(m_copy->Count());
    for (int16_t p = 0; p < count; ++p) {
        Button* b = m_copy->AtPosition(p);
        if (!b)
            continue;
        size_t w = b->row == 1 ? 0 : 1;
        DropFrm& window = *windows[w];
        int index = 0;
        // Position 0 takes image 0 of its row's window. Every other button takes the next index in
        // its window, and a new Image1 is loaded only when none is spare. In the default layout,
        // drop window 1 uses images 0 to 15 and drop window 2 uses images 1 to 17.
        if (p != 0) {
            index = ++used[w];
            if (index > m_imageCount[w]) {
                (void)window.LoadElement("Image1", index);
                m_imageCount[w] = static_cast<int16_t>(index);
                m_imageCells[w].resize(static_cast<size_t>(index) + 1, -1);
            }
        }
        forms::Image* image = window.Image1(index);
        if (!image)
            continue;
        // The cell is toolNum, a cell in the clip's first row, with no face offset added as the
        // category pictures use.
        int cell = b->toolNum;
        if (clip) {
            if (vb::Expected<forms::Picture> face = clip->GraphicCell(cell); face)
                image->SetPicture(*face);
        }
        m_imageCells[w][static_cast<size_t>(index)] = cell;
        // The position stored here is what TagPosition reads back on a press or a drop.
        image->SetTag(std::to_string(p));
        image->SetLeft(lefts[static_cast<size_t>(p)]);
        image->SetTop(m_copy->Top);
        image->SetVisible(true);
    }
    for (size_t w = 0; w < 2; ++w) {
        // Images past those used are hidden and untagged, so the scan in DropOnRow, which skips
        // them, never places a drop by a stale image.
        for (int i = used[w] + 1; i <= m_imageCount[w]; ++i) {
            if (forms::Image* spare = windows[w]->Image1(i)) {
                spare->SetVisible(false);
                spare->SetTag({});
            }
        }
        if (forms::Image* first = windows[w]->Image1(0)) {
            // If no button took image 0, it is blanked and sized to 345 by 330 twips. It is always
            // sent behind the other images.
            if (first->Tag().empty()) {
                first->SetPicture({});
                first->Move(first->Left(), first->Top(), ButtonImageTwips, 330);
            }
            first->ZOrder(1);
        }
    }
    forms::Image* first = m_drop1->Image1(0);
    double imageHeight = first ? first->HeightTwips() : 330;
    // The height is two image heights, plus the top margin twice, plus RowSpacing for each extra
    // row. For example, 330, Top 50 and two rows with RowSpacing 50 give 660 + 100 + 50 = 810.
    m_copy->Height = static_cast<int16_t>(
        vb::RoundHalfEven(2 * imageHeight + 2.0 * m_copy->Top + m_copy->RowSpacing * (m_copy->Rows - 1)));
}

// ---- Categories and the tool pictures ----

bool ToolCustFrm::OnWorkingCopy(int16_t tool) const
{
    std::span<const Tool> catalogue = ToolCatalogue();
    // A tool is matched by its id. An index outside the catalogue counts as not on the working
    // copy.
    return m_copy && tool >= 0 && static_cast<size_t>(tool) < catalogue.size() && m_copy->Item(catalogue[static_cast<size_t>(tool)].id);
}

void ToolCustFrm::ShowPicture(forms::PictureBox& box, int cell)
{
    // The cell is recorded for PicCell. A cell below 0 clears the box.
    m_picCells[static_cast<size_t>(box.Index())] = cell;
    forms::PictureClip* clip = PictureClip1();
    if (cell < 0 || !clip) {
        box.SetPicture({});
        box.Cls();
        return;
    }
    if (vb::Expected<forms::Picture> face = clip->GraphicCell(cell); face) {
        box.SetPicture(*face);
        // The drag icon is the same face, so a drag shows the tool being moved.
        box.SetDragIcon(*face);
    }
}

void ToolCustFrm::ShowCategoryNumber(int16_t category)
{
    forms::ListBox* list = LstButtons();
    if (!list)
        return;
    for (int i = 0; i < list->ListCount(); ++i) {
        // The category is found by item data. When it is already selected, ShowCategory is called
        // directly; otherwise setting ListIndex leaves the redraw to the list's Click handler.
        if (list->ItemData(i) == category) {
            if (list->ListIndex() == i)
                ShowCategory();
            else
                list->SetListIndex(i);
            return;
        }
    }
}

bool ToolCustFrm::Offered(const Tool& tool) const
{
    // The Clipboard Manager has no window yet: a button for it would do nothing when pressed.
    if (tool.id == "ID_CLIPBRD")
        return m_state.Tools().buttons.contains("ID_CLIPBRD");
    return true;
}

void ToolCustFrm::ShowCategory()
{
    forms::ListBox* list = LstButtons();
    m_tools.clear();
    if (list && list->ListIndex() >= 0) {
        int32_t category = list->ItemData(list->ListIndex());
        std::span<const Tool> catalogue = ToolCatalogue();
        // Tools are taken in catalogue order, up to 12. "Execution Control" fills 8 boxes, from
        // Start to Step Over, and the last 4 stay blank.
        for (size_t t = 0; t < catalogue.size() && m_tools.size() < PicCount; ++t)
            if (catalogue[t].group == category && Offered(catalogue[t]))
                m_tools.push_back(static_cast<int16_t>(t));
    }
    for (int i = 0; i < PicCount; ++i) {
        forms::PictureBox* box = PicBtn(i);
        if (!box)
            continue;
        if (static_cast<size_t>(i) < m_tools.size()) {
            int16_t tool = m_tools[static_cast<size_t>(i)];
            // A tool already on the working copy shows its Disabled face; the cell is the face row
            // times FaceColumns plus toolNum.
            int face = OnWorkingCopy(tool) ? static_cast<int>(Face::Disabled) : static_cast<int>(Face::Up);
            ShowPicture(*box, face * FaceColumns + ToolCatalogue()[static_cast<size_t>(tool)].toolNum);
        } else {
            ShowPicture(*box, -1);
        }
        box->SetBorderStyle(0);
    }
    // The selection index returns to 0, but no border is drawn and the description is blank.
    m_selected = 0;
    if (forms::Label* desc = LblDesc())
        desc->SetCaption({});
}

void ToolCustFrm::SelectPicture(int index)
{
    // The previous border is cleared first, so at most one box is outlined.
    if (forms::PictureBox* previous = PicBtn(m_selected))
        previous->SetBorderStyle(0);
    if (forms::PictureBox* box = PicBtn(index))
        box->SetBorderStyle(1);
    m_selected = index;
}

void ToolCustFrm::SetPic(std::string_view rsId)
{
    std::span<const Tool> catalogue = ToolCatalogue();
    // Only the tools of the shown category are searched. An id not among them changes nothing,
    // pnStdIns included.
    for (size_t i = 0; i < m_tools.size(); ++i) {
        const Tool& tool = catalogue[static_cast<size_t>(m_tools[i])];
        if (tool.id != rsId)
            continue;
        pnStdIns = m_tools[i];
        if (forms::Label* desc = LblDesc())
            desc->SetCaption(std::string(tool.description));
        SelectPicture(static_cast<int>(i));
        return;
    }
}

void ToolCustFrm::SetBusyPointer(bool busy) { SetMousePointer(busy ? forms::vbHourglass : forms::vbDefault); }

// ---- Presses and drags ----

void ToolCustFrm::PicMouseDown(int index, double x, double y)
{
    // A press on a blank box past the shown tools is ignored.
    if (index < 0 || static_cast<size_t>(index) >= m_tools.size())
        return;
    int16_t tool = m_tools[static_cast<size_t>(index)];
    if (forms::Label* desc = LblDesc())
        desc->SetCaption(std::string(ToolCatalogue()[static_cast<size_t>(tool)].description));
    SelectPicture(index);
    // A tool already on the toolbar is described and selected but never armed, so it cannot be
    // dragged in twice.
    if (OnWorkingCopy(tool))
        return;
    m_dragX = x;
    m_dragY = y;
    m_armed = true;
    pnInsBtn = static_cast<int16_t>(index);
}

void ToolCustFrm::PicMouseMove(int index, double x, double y)
{
    // A drag starts once the mouse moves more than 150 twips on either axis. A press at (100, 100)
    // followed by a move to (260, 120) starts one. Clearing m_armed allows one drag per press.
    if (!m_armed || (std::abs(x - m_dragX) <= DragThreshold && std::abs(y - m_dragY) <= DragThreshold))
        return;
    m_armed = false;
    if (forms::PictureBox* box = PicBtn(index))
        box->Drag(forms::vbBeginDrag);
}

void ToolCustFrm::PicMouseUp(int)
{
    // A release comes only when no drag began: the press leaves nothing behind to be dropped.
    m_armed = false;
    EndDrag();
}

void ToolCustFrm::ImageMouseDown(DropFrm& window, int index, double x, double y)
{
    forms::Image* image = window.Image1(index);
    if (!image || !m_copy)
        return;
    window.pressedIndex = index;
    window.pressX = x;
    window.pressY = y;
    window.armed = true;
    // pnDelBtn becomes the pressed button's position. The dialog also switches to that button's
    // category and selects its tool.
    pnDelBtn = TagPosition(*image);
    if (const Button* b = m_copy->AtPosition(pnDelBtn)) {
        std::string id = b->id;
        ShowCategoryNumber(b->group);
        SetPic(id);
    }
}

void ToolCustFrm::ImageMouseMove(DropFrm& window, int index, double x, double y)
{
    // The move must come from the image that was pressed.
    if (!window.armed || window.pressedIndex != index
        || (std::abs(x - window.pressX) <= DragThreshold && std::abs(y - window.pressY) <= DragThreshold))
        return;
    window.armed = false;
    if (forms::Image* image = window.Image1(index))
        image->Drag(forms::vbBeginDrag);
}

void ToolCustFrm::ImageMouseUp(DropFrm& window)
{
    window.armed = false;
    EndDrag();
}

void ToolCustFrm::EndDrag()
{
    pnDelBtn = -1;
    pnInsBtn = -1;
}

int ToolCustFrm::DraggedTool(const forms::Control& source) const
{
    // Only this dialog's picBtn boxes count. A toolbar image dropped on a row therefore gives -1
    // and changes nothing.
    if (&source.Parent() != this || source.Name() != "picBtn")
        return -1;
    int index = source.Index();
    // A tool already on the copy gives -1, so no tool is added twice.
    if (index < 0 || static_cast<size_t>(index) >= m_tools.size() || OnWorkingCopy(m_tools[static_cast<size_t>(index)]))
        return -1;
    return index;
}

void ToolCustFrm::DropOnImage(DropFrm& window, int index, forms::Control& source, double x)
{
    int tool = DraggedTool(source);
    forms::Image* image = window.Image1(index);
    // An untagged image holds no button, so a drop on it inserts nothing.
    if (tool < 0 || !image || image->Tag().empty()) {
        EndDrag();
        return;
    }
    pnInsBtn = static_cast<int16_t>(tool);
    // A drop on the left half of the image inserts before its button; on a 345-twip image, x 100
    // means before.
    bool before = x < image->Width() / 2;
    InsertButton(window.Row(), TagPosition(*image), before ? -1 : 0);
    EndDrag();
}

void ToolCustFrm::DropOnRow(DropFrm& window, forms::Control& source, double x)
{
    int tool = DraggedTool(source);
    if (tool < 0 || !m_copy) {
        // A toolbar button dropped back onto the rows stays where it was.
        EndDrag();
        return;
    }
    struct Shown {
        int16_t position;
        double left;
        double right;
    };
    std::vector<Shown> images;
    // Every image from 0 to the window's loaded count is scanned, including the spares, which the
    // visibility and tag test skips.
    int last = m_imageCount[window.Row() == 1 ? 0 : 1];
    for (int i = 0; i <= last; ++i) {
        forms::Image* image = window.Image1(i);
        if (image && image->Visible() && !image->Tag().empty())
            images.push_back({TagPosition(*image), image->Left(), image->Left() + image->Width()});
    }
    // Sorting by position also gives left-to-right order, since the layout walks positions in
    // order.
    std::sort(images.begin(), images.end(), [](const Shown& a, const Shown& b) { return a.position < b.position; });
    pnInsBtn = static_cast<int16_t>(tool);
    if (images.empty()) {
        // A row without buttons takes the tool as its only one.
        if (window.Row() == 1)
            InsertButton(1, 0, -1);
        else
            InsertButton(2, static_cast<int16_t>(m_copy->Count() - 1), 0);
    } else if (images.size() <= MostImagesConsidered) {
        std::optional<int16_t> after;
        // Adjacent images leave no gap, so only a category gap matches. With images at 395–740 and
        // 840–1185, x 800 inserts after the first. Any other x right of the first image's left
        // edge appends after the last image.
        for (size_t k = 0; k + 1 < images.size() && !after; ++k)
            if (x > images[k].right && x < images[k + 1].left)
                after = images[k].position;
        if (after)
            InsertButton(window.Row(), *after, 0);
        else if (x > images.front().left)
            InsertButton(window.Row(), images.back().position, 0);
        else
            InsertButton(window.Row(), images.front().position, -1);
    }
    EndDrag();
}

void ToolCustFrm::InsertButton(int16_t rnRow, int16_t rnIndex, int16_t rnBefore)
{
    // pnInsBtn indexes the shown tools in m_tools, not the catalogue.
    if (!m_copy || pnInsBtn < 0 || static_cast<size_t>(pnInsBtn) >= m_tools.size())
        return;
    SetBusyPointer(true);
    const Tool& tool = ToolCatalogue()[static_cast<size_t>(m_tools[static_cast<size_t>(pnInsBtn)])];
    TWKMain* toolbar = ToolbarForm(m_state);
    // The toolbar's current row edge is used when the form exists; otherwise the fixed 6400.
    EditOutcome outcome = InsertTool(*m_copy, tool, rnRow, rnIndex, rnBefore != 0, toolbar ? toolbar->RowEdge() : RowOneRightEdge);
    // Only a successful insert redraws. RowFull and NoButton leave the copy as it was.
    if (outcome == EditOutcome::Done) {
        ShowToolbar();
        ShowCategory();
    }
    SetBusyPointer(false);
    pnInsBtn = -1;
    if (outcome == EditOutcome::RowFull)
        m_state.MessageBox(RowFullText, 48, CustomizeCaption, hWnd());
}

void ToolCustFrm::Form_DragDrop(forms::Control& Source, double, double)
{
    // Only a toolbar button dragged out of a drop window is taken off; the position comes from
    // the image that was dragged, not from an earlier press.
    bool fromDropWindow = Source.Name() == "Image1" && (&Source.Parent() == m_drop1.get() || &Source.Parent() == m_drop2.get());
    int16_t position = fromDropWindow ? TagPosition(Source) : int16_t {-1};
    EndDrag();
    if (position < 0 || !m_copy)
        return;
    SetBusyPointer(true);
    EditOutcome outcome = RemoveButton(*m_copy, position);
    if (outcome == EditOutcome::Done) {
        ShowToolbar();
        int j = m_selected;
        // ShowCategory resets the selection and the description, so the saved index j is restored
        // afterwards. A removed tool in the shown category gets its Up face again.
        ShowCategory();
        if (j >= 0 && static_cast<size_t>(j) < m_tools.size()) {
            if (forms::Label* desc = LblDesc())
                desc->SetCaption(std::string(ToolCatalogue()[static_cast<size_t>(m_tools[static_cast<size_t>(j)])].description));
        }
        SelectPicture(j);
    }
    SetBusyPointer(false);
    if (outcome == EditOutcome::LastOfRow)
        m_state.MessageBox(LastButtonText, 48, CustomizeCaption, hWnd());
}

// ---- The buttons ----

void ToolCustFrm::OkClick()
{
    if (!m_copy)
        return;
    fs::FileSystem& files = m_state.Environment().files;
    const std::string& dir = m_state.Program().programDir;
    // The file is written first: when that fails, the toolbar and the dialog stay as they were.
    if (vb::Expected<void> saved = SaveToolbarFile(*m_copy, files, dir); !saved) {
        m_state.MessageBox("The toolbar could not be saved to " + ToolbarFilePath(dir) + ".\n\n" + saved.error().description, 48,
            CustomizeCaption, hWnd());
        return;
    }
    if (TWKMain* toolbar = ToolbarForm(m_state)) {
        Buttons& set = toolbar->ToolbarButtons();
        set.Clear();
        // The toolbar is reloaded from the file just written. If that load returns 0 and leaves
        // the set empty, the default layout is used instead.
        if (LoadToolbarFile(set, files, dir) == 0 && set.Count() == 0)
            LoadDefaultToolbar(set);
        // Row 1 is then fitted to the toolbar's current edge, and its overflow moves to row 2.
        FitRowOne(set, toolbar->RowEdge());
        toolbar->ShowToolbar();
        toolbar->RestateToolbar();
    }
    Unload();
}

void ToolCustFrm::ResetClick()
{
    // Nothing happens unless the answer is IDOK and a working copy exists.
    if (m_state.MessageBox("Reset Toolbar to Tarnwick Defaults?", 33, CustomizeCaption, hWnd()) != IDOK || !m_copy)
        return;
    SetBusyPointer(true);
    // Only the working copy is reset; the toolbar itself changes only after OK.
    LoadDefaultToolbar(*m_copy);
    ShowToolbar();
    ShowCategory();
    SetBusyPointer(false);
}

// ---- The dialog of a server process ----

ToolCustFrm& CustomizeDialog(ServerState& state)
{
    // Each server state keeps one dialog, stored in the tool table under "ToolCustFrm" and reused
    // on every call.
    if (auto* dialog = state.Tools().Object<ToolCustFrm>("ToolCustFrm"))
        return *dialog;
    auto dialog = std::make_shared<ToolCustFrm>(state);
    state.Tools().objects["ToolCustFrm"] = dialog;
    return *dialog;
}

void ShowCustomizeDialog(ServerState& state)
{
    ToolCustFrm& dialog = CustomizeDialog(state);
    // An open dialog is brought to the front and focused rather than shown again.
    if (dialog.IsLoaded() && dialog.Visible()) {
        dialog.ZOrder(0);
        dialog.SetFocus();
        return;
    }
    dialog.Show();
}

} // namespace server::toolbar
