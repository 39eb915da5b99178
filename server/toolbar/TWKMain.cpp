// The toolbar form: its load, the layout of the buttons, the press and release of a button, and
// the hooks and subclassers that follow the IDE's main window and tool windows.
#include "server/toolbar/TWKMain.h"

#include "platform/forms/Embedded.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Program.h"
#include "platform/forms/Timer.h"
#include "platform/vb/Math.h"
#include "platform/win/Desktop.h"
#include "server/core/IdeWindows.h"
#include "server/core/ServerState.h"
#include "server/core/StartUp.h"
#include "server/toolbar/TipScheduler.h"
#include "server/toolbar/ToolCatalogue.h"
#include "server/toolbar/ToolCustEdits.h"
#include "server/toolbar/ToolbarFile.h"
#include "server/toolbar/TooltipWindow.h"

#include <cmath>

namespace server::toolbar {

namespace {

using win::HWND;

// Returns the form layout embedded under "TWKMain". When no layout is embedded, it falls back to a
// bare version header, so the Form constructor always receives some text.
std::string_view Layout()
{
    return forms::EmbeddedFormText("TWKMain").value_or(std::string_view("VERSION 4.00\r\n"));
}

// The tool windows whose toggles follow them, with their buttons.
struct ToolWindowButton {
    // A pointer to a member of IdeHandles, read as handles.*tool.window. One table therefore
    // serves both the start-up check and the WM_SHOWWINDOW handler.
    HWND IdeHandles::* window;
    std::string_view id;
};
// Only these four windows drive toggle buttons. The project list is watched as well, but it has no
// entry here, so showing or hiding it changes no button.
constexpr ToolWindowButton ToolWindowButtons[] = {
    {&IdeHandles::properties, "ID_PROPERTIES"},
    {&IdeHandles::project, "ID_PROJECT"},
    {&IdeHandles::colorPalette, "ID_COLOR"},
    {&IdeHandles::toolbox, "ID_TOOLBOX"},
};

int PixelsX(double twips) { return static_cast<int>(vb::RoundHalfEven(twips / win::TwipsPerPixelX)); }
int PixelsY(double twips) { return static_cast<int>(vb::RoundHalfEven(twips / win::TwipsPerPixelY)); }

} // namespace

TWKMain::TWKMain(ServerState& state)
    : forms::Form(state.FormsProgram(), Layout(), "TWKMain.frm")
    , m_state(state)
    , m_subClass1(state.Desktop())
    , m_subClass2(state.Desktop())
    , m_subClass3(state.Desktop())
    , m_subClass4(state.Desktop())
    , m_winHook1(state.Desktop(), win::WH_MOUSE)
    , m_winHook2(state.Desktop(), win::WH_KEYBOARD)
    , m_winHook3(state.Desktop(), win::WH_MOUSE)
    , m_winHookSysCmd(state.Desktop(), win::WH_CBT)
    , m_tips(std::make_unique<TipScheduler>(*this))
{
    // The handlers are set here, before the form is loaded, so they are already in place when
    // steps.load calls Load and Form_Load fires.
    Form_Load = [this] { FormLoad(); };
    // Each timer is looked up by its control name; if the control is absent, it simply gets no
    // handler.
    if (forms::Timer* timer = Timer1())
        timer->OnTimer = [this] { StateTimerTick(); };
    if (forms::Timer* timer = TmrAutoSave())
        timer->OnTimer = [this] { AutoSaveTick(); };
    Form_Unload = [this](int&) { FormUnload(); };
    // Only a Windows shutdown runs ShutMeDown. For every other unload mode the cancel flag is left
    // untouched and the unload goes ahead.
    Form_QueryUnload = [this](int&, int unloadMode) {
        // Windows is shutting down: the server takes its things out of the IDE first.
        if (unloadMode == forms::vbAppWindows)
            ShutMeDown(m_state);
    };
    // Each element of the Image1 array gets handlers that know its index. Each Toolbar row gets
    // the handlers used while a button is held.
    OnArrayElement<forms::Image>("Image1", [this](forms::Image& image) { BindImage(image); });
    OnArrayElement<forms::PictureBox>("Toolbar", [this](forms::PictureBox& row) { BindRow(row); });

    // Each subclasser and hook receives only the messages its handlers name.
    m_subClass1.SetMessages({win::WM_SETTEXT, win::WM_GETMINMAXINFO, win::WM_WINDOWPOSCHANGED, win::WM_SYSCOMMAND,
        win::WM_INITMENUPOPUP});
    // MainWindowMessage may set suppress and result to keep a message from the IDE's default
    // handling.
    m_subClass1.OnMessage = [this](win::Message& msg, win::LRESULT& result, bool& suppress) {
        MainWindowMessage(msg, result, suppress);
    };
    // Values posted by MainWindowMessage come back here after the message itself is done. The
    // caption is therefore read only once WM_SETTEXT has been handled, and restored windows are
    // re-listed only after the restore.
    m_subClass1.OnPostEvent = [this](uint32_t value) {
        if (value == CaptionChangedEvent)
            ReadModeFromCaption();
        else if (value == RestoreWindowsEvent)
            RestoreWindowLists();
    };
    m_subClass2.SetMessages({win::WM_SHOWWINDOW, win::WM_LBUTTONDBLCLK});
    m_subClass2.OnMessage = [this](win::Message& msg, win::LRESULT&, bool&) { ToolWindowMessage(msg); };
    m_subClass3.SetMessages({win::WM_COMMAND});
    // The IDE's own processing of each command goes on after the server's.
    m_subClass3.OnMessage = [this](win::Message& msg, win::LRESULT&, bool&) { MenuCommand(win::LOWORD(msg.wParam)); };
    // Posted values on this subclasser go to SetBookmarkEvent unchanged.
    m_subClass3.OnPostEvent = [this](uint32_t value) { SetBookmarkEvent(value); };
    m_subClass4.SetMessages({win::WM_RBUTTONUP});
    // Every right-button release on the windows given to this subclasser is swallowed with a
    // result of 0, so their default handler never sees it.
    m_subClass4.OnMessage = [](win::Message&, win::LRESULT& result, bool& suppress) {
        result = 0;
        suppress = true;
    };
    m_winHook1.OnMessage = [this](const win::HookEvent& event) { return MouseHook(event); };
    m_winHook2.OnMessage = [this](const win::HookEvent& event) { return KeyboardHook(event); };
    m_winHook3.OnMessage = [this](const win::HookEvent& event) { return HitTestHook(event); };
    m_winHookSysCmd.OnMessage = [this](const win::HookEvent& event) { return SystemCommandHook(event); };
}

// The hooks' handlers capture this, so they are switched off before anything is torn down. Unload
// then runs FormUnload, which disables them again; that repeat has no further effect.
TWKMain::~TWKMain()
{
    m_winHook1.SetHookEnabled(false);
    m_winHook2.SetHookEnabled(false);
    m_winHook3.SetHookEnabled(false);
    m_winHookSysCmd.SetHookEnabled(false);
    if (IsLoaded())
        Unload();
}

// ---- Controls ----

forms::PictureBox* TWKMain::Row(int index) const { return ControlArray<forms::PictureBox>("Toolbar", index); }
// The position is the index in the Image1 control array. Element 0 comes with the form;
// ShowToolbar loads the others.
forms::Image* TWKMain::ImageAt(int16_t position) const { return ControlArray<forms::Image>("Image1", position); }
forms::PictureClip* TWKMain::PictureClip1() const { return Control<forms::PictureClip>("PictureClip1"); }
forms::PictureBox* TWKMain::Picture1() const { return Control<forms::PictureBox>("Picture1"); }
forms::Label* TWKMain::Label1() const { return Control<forms::Label>("Label1"); }
forms::Timer* TWKMain::Timer1() const { return Control<forms::Timer>("Timer1"); }
forms::Timer* TWKMain::TmrToolTip() const { return Control<forms::Timer>("tmrToolTip"); }

// ---- Load and unload ----

void TWKMain::LoadFaces()
{
    // Without the clip there is nothing to cut faces from, so nothing is set up. If the embedded
    // bitmap is missing, the rows and columns are still set, and ShowFace falls back to sizing
    // each image without a picture.
    forms::PictureClip* clip = PictureClip1();
    if (!clip)
        return;
    if (std::expected<forms::Picture, std::string> faces = forms::EmbeddedPicture("ToolbarFaces.bmp"); faces)
        clip->SetPicture(std::move(*faces));
    clip->SetRows(FaceRows);
    clip->SetCols(FaceColumns);
}

void TWKMain::FormLoad()
{
    win::Desktop& desktop = m_state.Desktop();
    // Claimed here and released in FormUnload, but only if it still belongs to this form.
    m_state.captureWindow = hWnd();
    LoadFaces();

    m_tips->Load();
    m_state.ideRect = desktop.WindowRect(m_state.Handles().mainWindow);
    // Placing the form at the screen's height keeps it off-screen; its rows are later shown inside
    // the IDE by DockRows.
    SetTop(GetProgram().GetScreen().Height());
    lastWindowKind = -1;
    lastLockControls = -99;
    // The tooltip starts well above the screen until a tip is shown.
    if (TooltipWindow* tooltip = Tooltip())
        tooltip->SetTop(-1000);

    BuildToolCatalogue();
    m_rowEdge = IdeBoxesLeft();
    // A result of 0 from LoadToolbarFile means no file, or no buttons in it, so the built-in
    // default set is used.
    if (LoadToolbarFile(m_buttons, m_state.Environment().files, m_state.Program().programDir) == 0)
        LoadDefaultToolbar(m_buttons);
    // A file written for a wider bar would leave buttons past the row's edge, where they can be
    // neither seen nor pressed: those start row 2.
    FitRowOne(m_buttons, m_rowEdge);
    ShowToolbar();

    forms::Image* first = ImageAt(0);
    // Row height is an image's height plus the top margin above and below it, with 330 twips used
    // when no image exists. For example, 330 + 2 × 30 = 390.
    double rowHeight = (first ? first->HeightTwips() : 330) + 2.0 * m_buttons.Top;
    for (int i = 0; i < 2; ++i) {
        if (forms::PictureBox* row = Row(i)) {
            row->SetBorderStyle(0);
            // Row 0 sits at a top of 50 and row 1 one row-height lower. Both reach from the left
            // edge to m_rowEdge.
            row->Move(0, i == 0 ? 50 : rowHeight, m_rowEdge, rowHeight);
        }
    }
    // These window handles are kept for IsRowWindow and for the capture check in ReleaseHeld.
    m_row0 = Row(0) ? Row(0)->hWnd() : 0;
    m_row1 = Row(1) ? Row(1)->hWnd() : 0;

    // The auto-save timer measures elapsed time from this moment.
    mvLastSavedTime = desktop.NowAsDate();
    ReadAutoSaveSetting();
    paletteEnabled = true;
}

void TWKMain::FormUnload()
{
    // Hooks and subclassers stop first, so no callback reaches the buttons or the tips while they
    // are being cleared.
    m_winHook1.SetHookEnabled(false);
    m_winHook2.SetHookEnabled(false);
    m_winHook3.SetHookEnabled(false);
    m_winHookSysCmd.SetHookEnabled(false);
    m_subClass1.RemoveAll();
    m_subClass2.RemoveAll();
    m_subClass3.RemoveAll();
    m_subClass4.RemoveAll();
    m_tips->Unload();
    RunStep(m_state.Tools().releaseBookmarkManager);
    m_buttons.Clear();
    m_buttons.Reset();
    m_loadedImages = 0;
    m_pressed.reset();
    // Another window may have taken captureWindow since load; only this form's own value is
    // cleared.
    if (m_state.captureWindow == hWnd())
        m_state.captureWindow = 0;
}

// ---- Layout ----

double TWKMain::IdeBoxesLeft() const
{
    // The IDE's own boxes (the position and size of the selection) are the main window's second
    // child, at the right of the bar; the rows reach up to them.
    win::Desktop& desktop = m_state.Desktop();
    // The result is in twips. It falls back to RowOneRightEdge when the main window has no second
    // child, when that child is one of the docked rows (which become the main window's children
    // after DockRows), when it has no width, or when it lies at or left of RowOneRightEdge.
    HWND main = m_state.Handles().mainWindow;
    HWND boxes = main ? desktop.GetWindow(main, win::GW_CHILD) : 0;
    if (boxes)
        boxes = desktop.GetWindow(boxes, win::GW_HWNDNEXT);
    if (!boxes || IsRowWindow(boxes))
        return RowOneRightEdge;
    win::Rect rect = desktop.WindowRect(boxes);
    win::Point origin {rect.left, rect.top};
    desktop.ScreenToClient(main, origin);
    // For example, an origin at 500 pixels with 15 twips per pixel gives 7500 twips. That is used
    // only if it lies right of RowOneRightEdge.
    if (rect.Width() <= 0 || origin.x * win::TwipsPerPixelX <= RowOneRightEdge)
        return RowOneRightEdge;
    return origin.x * double(win::TwipsPerPixelX);
}

void TWKMain::ShowToolbar()
{
    // Images from the previous layout are unloaded from the highest index down. Element 0 belongs
    // to the form and is never unloaded.
    for (int16_t i = m_loadedImages; i >= 1; --i)
        (void)UnloadElement("Image1", i);
    m_loadedImages = 0;
    m_pressed.reset();

    int16_t count = static_cast<int16_t>(m_buttons.Count());
    // Indexed by row from 1 to 10, with element 0 unused. Each row keeps its own running right
    // edge, so buttons on two rows do not push each other along.
    double nextLeft[11];
    for (int r = 1; r <= 10; ++r)
        nextLeft[r] = m_buttons.Left;
    int16_t previousGroup = 0;
    int16_t previousRow = 0;
    // At least one entry is kept. A value of -1 marks a position that shows no cell yet.
    m_shownCells.assign(static_cast<size_t>(std::max<int16_t>(count, 1)), -1);

    for (int16_t p = 0; p < count; ++p) {
        Button* b = m_buttons.AtPosition(p);
        if (!b)
            continue;
        // Position 0 reuses the form's own image, and only positions from 1 up are loaded. Seeding
        // previousGroup from the first button keeps it from counting as a new group.
        if (p == 0) {
            previousGroup = b->group;
        } else if (vb::Expected<forms::Control*> loaded = LoadElement("Image1", p); loaded) {
            ++m_loadedImages;
        }
        forms::Image* image = ImageAt(p);
        if (!image)
            continue;
        // Buttons on row 1 go into the first picture box; every other row value goes into the
        // second.
        forms::PictureBox* row = Row(b->row == 1 ? 0 : 1);
        if (row && image->Container() != row)
            image->SetContainer(row);
        ShowFace(p, b->Value ? Face::Down : Face::Up);
        // A group gap is added only between neighbours on the same row whose groups differ. A
        // change of row never adds one.
        bool newGroup = previousRow == b->row && previousGroup != b->group;
        previousRow = b->row;
        int r = std::clamp<int>(b->row, 1, 10);
        // For example, with Left 0, BtnSpacing 30, GroupSpacing 60 and images 345 wide, the first
        // left is 30 and the next is 405. If the second button starts a new group, it is 465.
        double left = nextLeft[r] + m_buttons.BtnSpacing + (newGroup ? m_buttons.GroupSpacing : 0);
        image->SetLeft(left);
        nextLeft[r] = vb::RoundHalfEven(left + image->WidthTwips());
        image->SetTop(m_buttons.Top);
        image->SetVisible(true);
        // The disabled face replaces the up or down face just drawn.
        if (!b->enabled)
            ShowFace(p, Face::Disabled);
        previousGroup = b->group;
    }
    forms::Image* first = ImageAt(0);
    double imageHeight = first ? first->HeightTwips() : 330;
    // The height always counts two image heights, plus the margins and RowSpacing for each extra
    // row. For example, 330 × 2 + 60 + 0 gives 720.
    m_buttons.Height = static_cast<int16_t>(
        vb::RoundHalfEven(2 * imageHeight + 2.0 * m_buttons.Top + m_buttons.RowSpacing * (m_buttons.Rows - 1)));
}

void TWKMain::ShowFace(int16_t position, Face face)
{
    Button* b = m_buttons.AtPosition(position);
    forms::Image* image = ImageAt(position);
    forms::PictureClip* clip = PictureClip1();
    if (!b || !image || !clip)
        return;
    // Faces are rows of the strip and tools are its columns. A Down face (the row after Up, as
    // TrackHeld's check assumes) of tool 3 is cell FaceColumns + 3.
    int cell = static_cast<int>(face) * FaceColumns + b->toolNum;
    // The cell is recorded so TrackHeld can tell which face is showing without reading the picture
    // back.
    if (position >= 0 && static_cast<size_t>(position) < m_shownCells.size())
        m_shownCells[static_cast<size_t>(position)] = cell;
    if (vb::Expected<forms::Picture> picture = clip->GraphicCell(cell); picture)
        image->SetPicture(*picture);
    else
        // Without the strip an image still takes a cell's size, so the layout stays the same.
        image->Move(image->Left(), image->Top(), 23.0 * win::TwipsPerPixelX, 22.0 * win::TwipsPerPixelY);
}

int TWKMain::ShownCell(int16_t position) const
{
    // Positions outside the recorded range report -1, which matches no cell.
    return position >= 0 && static_cast<size_t>(position) < m_shownCells.size() ? m_shownCells[static_cast<size_t>(position)] : -1;
}

// ---- Button state ----

void TWKMain::SetButtonEnable(std::string_view rsBtnToolID, int16_t rnNewEnabled)
{
    // An unknown id changes nothing.
    Button* b = m_buttons.Item(rsBtnToolID);
    if (!b)
        return;
    b->enabled = rnNewEnabled;
    // The enabled flag decides between the disabled face and the face matching Value. Values
    // follow the -1 for true and 0 for false convention used by the toggles.
    ShowFace(b->imageIndex, rnNewEnabled ? (b->Value ? Face::Down : Face::Up) : Face::Disabled);
}

void TWKMain::SetButtonValue(std::string_view rsBtnToolID, int16_t rnNewValue)
{
    Button* b = m_buttons.Item(rsBtnToolID);
    if (!b)
        return;
    b->Value = rnNewValue;
    // Value is stored whatever the enabled state. The down face is shown only when the button is
    // both set and enabled.
    ShowFace(b->imageIndex, rnNewValue && b->enabled ? Face::Down : Face::Up);
}

int16_t TWKMain::GetButtonEnable(std::string_view rsBtnToolID) const
{
    const Button* b = m_buttons.Item(rsBtnToolID);
    return b ? b->enabled : 0;
}

int16_t TWKMain::GetButtonValue(std::string_view rsBtnToolID) const
{
    const Button* b = m_buttons.Item(rsBtnToolID);
    return b ? b->Value : 0;
}

// Returns the image window's screen rectangle. It gives nothing for an unknown id, an image with
// no window, or a zero-width rectangle.
std::optional<win::Rect> TWKMain::ButtonScreenRect(std::string_view id) const
{
    const Button* b = m_buttons.Item(id);
    forms::Image* image = b ? ImageAt(b->imageIndex) : nullptr;
    if (!image || !image->hWnd())
        return std::nullopt;
    win::Rect rect = m_state.Desktop().WindowRect(image->hWnd());
    if (rect.Width() <= 0)
        return std::nullopt;
    return rect;
}

// ---- Press, move, release ----

void TWKMain::BindImage(forms::Image& image)
{
    // The index is captured once, when the element is bound.
    int16_t position = static_cast<int16_t>(image.Index());
    image.MouseDown = [this, position](int button, int, double, double) {
        if (button == forms::vbLeftButton)
            ImageMouseDown(position);
    };
    image.MouseMove = [this, position](int, int, double, double) { ImageMouseMove(position); };
    image.MouseUp = [this](int button, int, double, double) {
        if (button == forms::vbLeftButton)
            ReleaseHeld();
    };
}

// Because ImageMouseDown sets capture on the row, moves and the release during a hold arrive at
// the row, not the image.
void TWKMain::BindRow(forms::PictureBox& row)
{
    // While a button is held the row has the mouse: moves and the release come to it.
    row.MouseDown = [this](int, int, double, double) {
        // A press on the row's empty space, with nothing held, gives focus back to the IDE main
        // window.
        if (!m_pressed)
            m_state.Desktop().SetFocus(m_state.Handles().mainWindow);
    };
    row.MouseMove = [this](int, int, double, double) {
        if (m_pressed)
            TrackHeld();
        else
            ScheduleTip({});
    };
    row.MouseUp = [this](int button, int, double, double) {
        if (button == forms::vbLeftButton)
            ReleaseHeld();
    };
}

// Disabled buttons ignore presses. A momentary button only shows its down face and captures the
// mouse; its action waits for ReleaseHeld. A toggle flips between -1 and 0 and acts at once.
void TWKMain::ImageMouseDown(int16_t position)
{
    Button* b = m_buttons.AtPosition(position);
    if (!b || !b->enabled)
        return;
    m_tips->CancelForPress();
    // Set for toggles as well. ReleaseHeld clears it and then returns early for them.
    m_pressed = position;
    if (!b->toggle) {
        ShowFace(position, Face::Down);
        if (forms::PictureBox* row = Row(b->row == 1 ? 0 : 1))
            m_state.Desktop().SetCapture(row->hWnd());
        return;
    }
    b->Value = b->Value ? 0 : -1;
    ShowFace(position, b->Value ? Face::Down : Face::Up);
    // The new face shows before the button acts. Only the image is painted: letting every
    // pending message run here would run a double-click's second press inside the first.
    if (forms::Image* image = ImageAt(position); image && image->hWnd())
        m_state.Desktop().UpdateWindow(image->hWnd());
    // Copies are passed, so the action does not depend on the Button staying as it is while it
    // runs.
    std::string id = b->id;
    int16_t value = b->Value;
    BtnPushed(id, value);
}

void TWKMain::ImageMouseMove(int16_t position)
{
    // The tip is scheduled for whichever button the pointer is over.
    if (Button* b = m_buttons.AtPosition(position))
        ScheduleTip(b->tip);
    win::Desktop& desktop = m_state.Desktop();
    HWND active = desktop.GetActiveWindow();
    // The active window is recorded only when it is neither the IDE main window nor on the
    // server's thread, and its class names a code window or a form.
    if (active && active != m_state.Handles().mainWindow
        && desktop.GetWindowThreadProcessId(active) != m_state.Handles().serverThread) {
        std::string className = desktop.GetClassName(active);
        if (ClassContains(className, "VBCodeWin") || ClassContains(className, "ThunderForm")
            || ClassContains(className, "ThunderMDIForm"))
            lastIdeWindow = active;
    }
    if (m_pressed)
        TrackHeld();
}

// Momentary buttons only. The image's screen rectangle is built from the row's window position
// plus the image's twips converted to pixels. For example, a row at 100 px and an image left of
// 405 twips at 15 twips per pixel gives 127 px. The edges count as inside.
void TWKMain::TrackHeld()
{
    Button* b = m_pressed ? m_buttons.AtPosition(*m_pressed) : nullptr;
    forms::Image* image = m_pressed ? ImageAt(*m_pressed) : nullptr;
    if (!b || !image || b->toggle)
        return;
    forms::PictureBox* row = Row(b->row == 1 ? 0 : 1);
    if (!row)
        return;
    win::Desktop& desktop = m_state.Desktop();
    win::Rect rowRect = desktop.WindowRect(row->hWnd());
    int left = rowRect.left + PixelsX(image->LeftTwips());
    int right = rowRect.left + PixelsX(image->LeftTwips() + image->WidthTwips());
    int top = rowRect.top + PixelsY(image->TopTwips());
    int bottom = rowRect.top + PixelsY(image->TopTwips() + image->HeightTwips());
    win::Point cursor = desktop.CursorPos();
    bool outside = cursor.x < left || cursor.x > right || cursor.y < top || cursor.y > bottom;
    // The face is redrawn when the pointer crosses the edge, or when the recorded cell no longer
    // matches the face expected: cell toolNum for up, FaceColumns + toolNum for down.
    if (outside != m_abandoned || ShownCell(*m_pressed) != (outside ? 0 : FaceColumns) + b->toolNum)
        ShowFace(*m_pressed, outside ? Face::Up : Face::Down);
    m_abandoned = outside;
}

void TWKMain::ReleaseHeld()
{
    // The held position is cleared before anything else, so any handler run from here sees no
    // button held.
    std::optional<int16_t> pressed = m_pressed;
    m_pressed.reset();
    win::Desktop& desktop = m_state.Desktop();
    // Capture is released only if a row, or something inside one, holds it.
    if (HWND capture = desktop.GetCapture(); capture && (capture == m_row0 || capture == m_row1 || IsRowWindow(capture)))
        desktop.ReleaseCapture();
    bool abandoned = m_abandoned;
    m_abandoned = false;
    Button* b = pressed ? m_buttons.AtPosition(*pressed) : nullptr;
    if (!b || b->toggle)
        return;
    // A disabled button keeps its face.
    if (b->enabled)
        ShowFace(*pressed, Face::Up);
    // A release after the pointer left the button cancels the press; no action runs.
    if (!abandoned) {
        std::string id = b->id;
        int16_t value = b->Value;
        BtnPushed(id, value);
    }
}

// ---- Tooltips ----

TooltipWindow* TWKMain::Tooltip() const { return m_tips->Tooltip(); }
// These calls forward to TipScheduler. ShowTip drops the coordinates it is given.
void TWKMain::ScheduleTip(std::string_view tip) { m_tips->Schedule(tip); }
void TWKMain::ShowTip(int32_t, int32_t, std::string_view rsTipText) { m_tips->Show(rsTipText); }
void TWKMain::HideTip() { m_tips->Hide(); }

// ---- The start-up's steps ----

void TWKMain::AttachMainWindow()
{
    // Called by steps.load right after Load. Subclasser 1 takes the main window's messages and
    // subclasser 3 its commands.
    HWND main = m_state.Handles().mainWindow;
    m_subClass1.AddHwnd(main);
    m_subClass3.AddHwnd(main);
}

void TWKMain::WatchToolbox()
{
    // Only the toolbox's pop-up menus are acted on; MainWindowMessage ignores its other messages.
    if (HWND toolbox = m_state.Handles().toolbox)
        m_subClass1.AddHwnd(toolbox);
}

void TWKMain::DockRows()
{
    win::Desktop& desktop = m_state.Desktop();
    HWND main = m_state.Handles().mainWindow;
    if (!main)
        return;
    // The control-name panel goes into the IDE's fifth child, taken before the rows join the
    // main window's children and move the others down the z-order.
    HWND child = desktop.GetWindow(main, win::GW_CHILD);
    // Starting at the first child, four more steps reach the fifth. The loop stops early if the
    // children run out, leaving no host.
    for (int i = 1; i < 5 && child; ++i)
        child = desktop.GetWindow(child, win::GW_HWNDNEXT);
    m_pictureHost = child;
    // Row 1 is raised first and row 0 second, so row 0 ends topmost.
    for (int i : {1, 0}) {
        if (forms::PictureBox* row = Row(i)) {
            row->SetParentWindow(main);
            // Above the IDE's own strips, which the rows overlay.
            desktop.SetWindowPos(row->hWnd(), win::HWND_TOP, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
        }
    }
    if (forms::PictureBox* picture = Picture1(); picture && m_pictureHost) {
        picture->SetParentWindow(m_pictureHost);
        picture->Move(400, 0);
        m_pictureHostRect = desktop.WindowRect(m_pictureHost);
    }
    // The IDE main window takes the rows' height at once, not only at its next move.
    bool suppress = false;
    // The suppress flag only matters inside a message handler. Here the result is discarded and
    // only the resize takes effect.
    HeightRule(suppress);
}

void TWKMain::WatchToolWindows()
{
    const IdeHandles& handles = m_state.Handles();
    // The project list is watched only for its double-click.
    for (HWND hwnd : {handles.properties, handles.toolbox, handles.project, handles.projectList, handles.colorPalette}) {
        if (hwnd)
            m_subClass2.AddHwnd(hwnd);
    }
}

void TWKMain::StartHooks()
{
    // The hooks see only the IDE's thread and the server's own thread.
    std::vector<win::ThreadId> threads {m_state.Handles().thread, m_state.Desktop().GetCurrentThreadId()};
    for (WinHook* hook : {&m_winHook1, &m_winHook2, &m_winHook3, &m_winHookSysCmd})
        hook->SetThreads(threads);
    // The system-command hook is given threads here but is not enabled by this method.
    m_winHook1.SetHookEnabled(true);
    m_winHook2.SetHookEnabled(true);
    m_winHook3.SetHookEnabled(true);
    if (forms::Timer* timer = Timer1())
        timer->SetEnabled(true);
    if (forms::Timer* timer = TmrAutoSave())
        timer->SetEnabled(true);
    m_tips->AttachSubclass();
}

void TWKMain::ShowToolWindowButtons()
{
    win::Desktop& desktop = m_state.Desktop();
    const IdeHandles& handles = m_state.Handles();
    for (const ToolWindowButton& tool : ToolWindowButtons) {
        // A button is set for each tracked window that exists and is visible; hidden windows leave
        // their buttons as they are.
        HWND hwnd = handles.*tool.window;
        if (hwnd && desktop.IsWindowVisible(hwnd))
            SetButtonValue(tool.id, -1);
    }
    if (handles.project && desktop.IsWindowVisible(handles.project))
        SetButtonValue("ID_PROJECT", -1);
}

void TWKMain::ReleaseMainWindow()
{
    // Only subclasser 1 is detached; subclasser 3 keeps the main window.
    m_subClass1.RemoveHwnd(m_state.Handles().mainWindow);
}

// ---- The IDE main window ----

void TWKMain::MainWindowMessage(win::Message& msg, win::LRESULT& result, bool& suppressDefault)
{
    HWND main = m_state.Handles().mainWindow;
    if (msg.message == win::WM_INITMENUPOPUP) {
        // Pop-up menus from both the main window and the toolbox are extended, before the check
        // that follows.
        ExtendContextMenu(static_cast<win::HMENU>(msg.wParam), msg.hwnd);
        return;
    }
    // The toolbox shares this subclasser for its pop-up menus only.
    if (msg.hwnd != main)
        return;
    switch (msg.message) {
    case win::WM_SETTEXT:
        // The caption is read later from the posted event, once the new text is in place.
        pnCheckVBMode = -1;
        m_subClass1.PostEvent(CaptionChangedEvent);
        break;
    case win::WM_GETMINMAXINFO:
        // With the message swallowed, the default handler never applies its limits to the main
        // window's size.
        result = 0;
        suppressDefault = true;
        break;
    case win::WM_WINDOWPOSCHANGED:
        HeightRule(suppressDefault);
        if (suppressDefault)
            result = 0;
        break;
    case win::WM_SYSCOMMAND:
        // The low four bits of a system command's wParam are used by Windows itself, so they are
        // masked before comparing.
        switch (static_cast<uint32_t>(msg.wParam) & 0xFFF0) {
        case win::SC_RESTORE:
            // The restore of the code and form windows is posted, so it runs after the main
            // window's own restore. Hidden forms and tool windows are shown at once.
            m_subClass1.PostEvent(RestoreWindowsEvent);
            RestoreIde();
            break;
        case win::SC_CLOSE:
            // The IDE closes through its File menu, with its own questions about saving.
            suppressDefault = true;
            result = 0;
            m_state.Desktop().PostMessage(main, win::WM_COMMAND, IdeExitCommand, 0);
            break;
        case win::SC_MINIMIZE:
            MinimiseIde();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

// Keeps the main window's height fixed. Nothing happens while it is minimised or for the one move
// that follows RestoreIde. While customising, it is held at customiseRect.
void TWKMain::HeightRule(bool& suppressDefault)
{
    win::Desktop& desktop = m_state.Desktop();
    HWND main = m_state.Handles().mainWindow;
    if (desktop.IsIconic(main))
        return;
    if (m_skipNextMove) {
        m_skipNextMove = false;
        return;
    }
    win::Rect rect = desktop.WindowRect(main);
    m_state.ideRect = rect;
    // For example, a caption of 18, frames of 4 and a menu of 18 give 44 pixels. With the toolbar
    // shown and rows of 430 twips at 15 twips per pixel, 860 / 15 = 57.33 rounds to 57, giving
    // 101.
    int base = desktop.GetSystemMetrics(win::SM_CYCAPTION) + 2 * desktop.GetSystemMetrics(win::SM_CYFRAME)
        + desktop.GetSystemMetrics(win::SM_CYMENU);
    // Set before either branch, so every message that gets this far is kept from the default
    // handler.
    suppressDefault = true;
    if (m_state.ideToolbarShown && m_state.customising) {
        const win::Rect& keep = m_state.customiseRect;
        if (rect != keep)
            desktop.MoveWindow(main, keep.left, keep.top, keep.Width(), keep.Height());
        return;
    }
    int height = base;
    if (m_state.ideToolbarShown) {
        forms::PictureBox* row = Row(1);
        height += static_cast<int>(vb::RoundHalfEven(2 * (row ? row->HeightTwips() : 430) / win::TwipsPerPixelY));
    }
    // The repeated message finds the height already right and moves nothing.
    if (rect.Height() != height)
        desktop.SetWindowPos(main, 0, rect.left, rect.top, rect.Width(), height, win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

// Visible forms other than this one are recorded from the last in the program's list to the first,
// then hidden. The visibility of each tool window is noted for RestoreIde.
void TWKMain::MinimiseIde()
{
    win::Desktop& desktop = m_state.Desktop();
    m_minimised.inUse = true;
    m_minimised.forms.clear();
    const std::vector<forms::Form*>& loaded = GetProgram().Forms();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        forms::Form* form = *it;
        if (form == this || !form->hWnd() || !form->Visible())
            continue;
        m_minimised.forms.push_back(form->hWnd());
    }
    // Hidden after the walk, so that hiding one form cannot change the list being walked.
    for (HWND hwnd : m_minimised.forms) {
        if (forms::Form* form = GetProgram().FormFromWindow(hwnd))
            form->Hide();
    }
    const IdeHandles& handles = m_state.Handles();
    auto visible = [&](HWND hwnd) { return hwnd && desktop.IsWindowVisible(hwnd); };
    m_minimised.properties = visible(handles.properties);
    m_minimised.project = visible(handles.project);
    m_minimised.colorPalette = visible(handles.colorPalette);
    m_minimised.toolbox = visible(handles.toolbox);
}

void TWKMain::RestoreIde()
{
    if (!m_minimised.inUse)
        return;
    win::Desktop& desktop = m_state.Desktop();
    m_minimised.inUse = false;
    // A form unloaded while the IDE was minimised has no window any more and is skipped.
    for (auto it = m_minimised.forms.rbegin(); it != m_minimised.forms.rend(); ++it) {
        if (forms::Form* form = GetProgram().FormFromWindow(*it); form && form->IsLoaded())
            form->Show();
    }
    m_minimised.forms.clear();
    // The restore's own position change would otherwise be resized by HeightRule; this skips that
    // one call.
    m_skipNextMove = true;
    const IdeHandles& handles = m_state.Handles();
    auto reshow = [&](bool& flag, HWND hwnd) {
        // SW_SHOWNA shows a tool window without activating it. A window destroyed meanwhile is
        // skipped, and each flag is cleared either way.
        if (flag && hwnd && desktop.IsWindow(hwnd))
            desktop.ShowWindow(hwnd, win::SW_SHOWNA);
        flag = false;
    };
    reshow(m_minimised.properties, handles.properties);
    reshow(m_minimised.project, handles.project);
    reshow(m_minimised.toolbox, handles.toolbox);
    reshow(m_minimised.colorPalette, handles.colorPalette);
}

void TWKMain::RestoreWindowLists()
{
    win::Desktop& desktop = m_state.Desktop();
    for (const WindowList* list : {&m_state.Ide().FormWindows(), &m_state.Ide().CodeWindows()}) {
        // The window lists are indexed from 1. Only windows that still exist and are minimised are
        // restored.
        for (int i = 1; i <= list->Count(); ++i) {
            HWND hwnd = (*list)[i];
            if (hwnd && desktop.IsWindow(hwnd) && desktop.IsIconic(hwnd))
                desktop.ShowWindow(hwnd, win::SW_RESTORE);
        }
    }
}

void TWKMain::ReadModeFromCaption()
{
    // The whole caption: a long project name must not cut off the mode's marker.
    std::string caption = m_state.Desktop().GetWindowText(m_state.Handles().mainWindow);
    // Design mode is 1 and run mode is 2. Any other caption, such as break mode or none, gives 3.
    if (caption.find("[design]") != std::string::npos)
        m_state.ideMode = 1;
    else if (caption.find("[run]") != std::string::npos)
        m_state.ideMode = 2;
    else
        m_state.ideMode = 3;
    m_state.ideCaption = caption;
    if (OnModeRead)
        OnModeRead();
}

// ---- The IDE's tool windows ----

void TWKMain::ToolWindowMessage(win::Message& msg)
{
    const IdeHandles& handles = m_state.Handles();
    if (msg.message == win::WM_SHOWWINDOW) {
        for (const ToolWindowButton& tool : ToolWindowButtons) {
            if (msg.hwnd != handles.*tool.window)
                continue;
            // A nonzero wParam means the window is being shown. The button is touched only when
            // its value differs, sparing a redraw.
            int16_t value = msg.wParam ? -1 : 0;
            if (GetButtonValue(tool.id) != value)
                SetButtonValue(tool.id, value);
        }
        return;
    }
    // With closeProject set to 1, a double-click in the project list also hides the project
    // window.
    if (msg.message == win::WM_LBUTTONDBLCLK && msg.hwnd == handles.projectList && m_state.Values().closeProject == 1)
        m_state.Desktop().ShowWindow(handles.project, win::SW_HIDE);
}

// ---- Hooks ----

bool TWKMain::IsRowWindow(HWND hwnd) const
{
    if (!hwnd)
        return false;
    // The palette window counts only once it is set.
    if (hwnd == m_row0 || hwnd == m_row1 || (paletteWindow && hwnd == paletteWindow))
        return true;
    // The button images are windows of their own inside the rows.
    HWND parent = m_state.Desktop().GetParent(hwnd);
    // Only one level is checked, which covers the button images inside the rows.
    return parent && (parent == m_row0 || parent == m_row1 || (paletteWindow && parent == paletteWindow));
}

// GetKeyState sets the high bit, which makes the value negative, while the key is down.
bool TWKMain::AltDown() const { return m_state.Desktop().GetKeyState(win::VK_MENU) < 0; }

bool TWKMain::MouseHook(const win::HookEvent& event)
{
    // Waiting means the server is expecting a click for a reference or for the tab order.
    bool waiting = m_state.gbAwaitReference || m_state.gbAwaitTabOrder;
    switch (event.message) {
    case win::WM_MOUSEMOVE:
    case win::WM_NCMOUSEMOVE:
        if (IsRowWindow(event.hwnd)) {
            m_overToolbar = true;
        } else if (m_overToolbar) {
            m_overToolbar = false;
            ScheduleTip({});
        }
        return false;
    case win::WM_LBUTTONDOWN: {
        // An Alt-click on the front form designer while Lock Controls is checked sends the lock
        // command, which unchecks it for the drag. The button release sends the same command again
        // to relock.
        if (waiting || !AltDown())
            return false;
        const WindowList& designers = m_state.Ide().FormWindows();
        win::Desktop& desktop = m_state.Desktop();
        m_state.Ide().FindFormWindows();
        // The check is made only when the first listed designer is the active window.
        if (designers.Count() < 1 || desktop.GetActiveWindow() != designers[1])
            return false;
        m_state.lockControlsOn = desktop.GetMenuState(m_state.Handles().menuBar, IdeLockControlsCommand, win::MF_BYCOMMAND) == win::MF_CHECKED;
        if (m_state.lockControlsOn) {
            m_temporarilyUnlocked = true;
            desktop.SendMessage(m_state.Handles().mainWindow, win::WM_COMMAND, IdeLockControlsCommand, 0);
        }
        return false;
    }
    case win::WM_LBUTTONUP:
        if (!waiting && m_temporarilyUnlocked) {
            m_temporarilyUnlocked = false;
            m_state.Desktop().SendMessage(m_state.Handles().mainWindow, win::WM_COMMAND, IdeLockControlsCommand, 0);
        }
        return false;
    case win::WM_RBUTTONDOWN:
        if (!waiting)
            return false;
        // A right-click ends the reference wait first, or else the tab-order wait, and is reported
        // as taken.
        if (m_state.gbAwaitReference)
            m_state.gbAwaitReference = false;
        else
            m_state.gbAwaitTabOrder = false;
        return true;
    case win::WM_LBUTTONDBLCLK:
        // Double-clicks are taken whenever either wait is pending.
        return waiting;
    default:
        return false;
    }
}

bool TWKMain::KeyboardHook(const win::HookEvent& event)
{
    // Keys go to the tab-order handler only in tab-order mode. Every key is reported as taken
    // during either wait.
    if (m_state.gbAwaitTabOrder && OnTabOrderKey)
        OnTabOrderKey(event);
    return m_state.gbAwaitReference || m_state.gbAwaitTabOrder;
}

bool TWKMain::HitTestHook(const win::HookEvent& event)
{
    HWND main = m_state.Handles().mainWindow;
    if (event.hwnd == main) {
        if (m_state.customising)
            return true;
        // The HTTOP to HTBOTTOMRIGHT range holds the top and bottom edges and the corners, but not
        // HTLEFT or HTRIGHT. The width can still be dragged while the height stays fixed.
        return event.hitTest >= win::HTTOP && event.hitTest <= win::HTBOTTOMRIGHT;
    }
    if (event.message != win::WM_NCLBUTTONDOWN)
        return false;
    // On a form designer, a press on its caption or any sizing edge is taken only when Lock
    // Controls is checked, Alt is not held and the form is not minimised. The form gets focus
    // instead of being moved or sized; holding Alt lets the press through.
    bool sizingOrCaption = event.hitTest == win::HTCAPTION || (event.hitTest >= win::HTLEFT && event.hitTest <= win::HTBOTTOMRIGHT);
    if (!sizingOrCaption || AltDown())
        return false;
    win::Desktop& desktop = m_state.Desktop();
    std::string className = desktop.GetClassName(event.hwnd);
    if (!ClassContains(className, "ThunderForm") && !ClassContains(className, "ThunderMDIForm"))
        return false;
    if (desktop.IsIconic(event.hwnd))
        return false;
    m_state.lockControlsOn = desktop.GetMenuState(m_state.Handles().menuBar, IdeLockControlsCommand, win::MF_BYCOMMAND) == win::MF_CHECKED;
    if (!m_state.lockControlsOn)
        return false;
    desktop.SetFocus(event.hwnd);
    return true;
}

bool TWKMain::SystemCommandHook(const win::HookEvent& event)
{
    // The screen saver's start ends a pending wait. Returning false lets the screen saver still
    // start.
    if (event.code != win::HCBT_SYSCOMMAND || (static_cast<uint32_t>(event.wParam) & 0xFFF0) != win::SC_SCREENSAVE)
        return false;
    if (m_state.gbAwaitReference)
        m_state.gbAwaitReference = false;
    else
        m_state.gbAwaitTabOrder = false;
    return false;
}

// ---- Registration ----

TWKMain* ToolbarForm(ServerState& state) { return state.Tools().Object<TWKMain>("TWKMain"); }

void InstallToolbar(ServerState& state)
{
    ToolTable::ToolbarSteps& steps = state.Tools().toolbar;
    // The shared pointer stored in the tool table keeps the form alive. The other steps find it
    // there by name and do nothing once it is gone.
    steps.load = [&state] {
        auto form = std::make_shared<TWKMain>(state);
        state.Tools().objects["TWKMain"] = form;
        form->Load();
        form->pnCheckVBMode = -1;
        form->AttachMainWindow();
    };
    // Turns a member-function pointer into a step that looks the form up each time it runs.
    auto with = [&state](void (TWKMain::*step)()) {
        return [&state, step] {
            if (TWKMain* form = ToolbarForm(state))
                (form->*step)();
        };
    };
    steps.watchToolbox = with(&TWKMain::WatchToolbox);
    steps.dockRows = with(&TWKMain::DockRows);
    steps.watchToolWindows = with(&TWKMain::WatchToolWindows);
    steps.startHooks = with(&TWKMain::StartHooks);
    steps.showToolWindowButtons = with(&TWKMain::ShowToolWindowButtons);
    steps.releaseMainWindow = with(&TWKMain::ReleaseMainWindow);
    steps.stopTimer = with(&TWKMain::StopTimer);
    steps.removeContextMenuEntries = with(&TWKMain::RemoveContextMenuEntries);
    steps.enterModalBracket = with(&TWKMain::EnterModalBracket);
    steps.leaveModalBracket = with(&TWKMain::LeaveModalBracket);
    steps.showForm = [&state](bool show) {
        if (TWKMain* form = ToolbarForm(state)) {
            if (show)
                form->Show();
            else
                form->Hide();
        }
    };
    // The form is unloaded before the table's reference is dropped.
    steps.unload = [&state] {
        if (TWKMain* form = ToolbarForm(state))
            form->Unload();
        state.Tools().objects.erase("TWKMain");
    };
    // Drops the table's entry for the tooltip object by name.
    steps.releaseTooltipWindow = [&state] { state.Tools().objects.erase(std::string(TooltipObjectName)); };
}

} // namespace server::toolbar
