// The Picture Capture window.
#include "server/picture/frmScreenCapture.h"

#include "platform/forms/Button.h"
#include "platform/forms/CheckOption.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Embedded.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Program.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Math.h"
#include "platform/vb/Strings.h"
#include "platform/win/Desktop.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"
#include "server/picture/PictureFile.h"
#include "server/utilities/Utilities.h"

#include <algorithm>
#include <string>
#include <vector>

namespace server::picture {

namespace {

// The help context shared by the window and its Help button.
constexpr int CaptureHelp = 55;
constexpr double DialogWidth = 8000;  // twips
constexpr double DialogHeight = 3900; // twips
constexpr int StorageOffset = 200;    // the stored picture lies this far right of the visible area
// The crosshair drawn in the live preview spans CrossSize + 1 pixels each way, centred on the
// view.
constexpr int CrossSize = 20;
// The picture control's numbered properties.
constexpr int PictWidth = 14;
constexpr int PictHeight = 13;
constexpr int PictScrollX = 12;
constexpr int PictScrollY = 9;
constexpr int PictSourceWidth = 6;
constexpr int PictSourceHeight = 7;
// No read-only return, path must exist, no directory change, read-only box hidden, and the
// question before an existing file is replaced.
constexpr uint32_t SaveFlags = 34830;
constexpr uint32_t WindowColour = 0x80000005;
constexpr uint32_t ButtonFaceColour = 0x8000000F;

// The order must match SourceAt's list indexes: 0 Selected Area, 1 Fixed Area, 2 Window and 3
// Clipboard.
constexpr const char* SelectTexts[] = {"Selected Area", "Fixed Area", "Window", "Clipboard"};
// SaveImage switches on these list indexes: 0 pastes onto a form window, 1 only puts the picture
// on the clipboard, and 2 or any other index saves to a file.
constexpr const char* SaveTexts[] = {"Control/Form", "Clipboard", "File"};

int Round(double value) { return static_cast<int>(vb::RoundHalfEven(value)); }

std::string_view Layout()
{
    return forms::EmbeddedFormText("frmScreenCapture").value_or(std::string_view("VERSION 4.00\r\n"));
}

std::string ZoomCaption(int n) { return "Preview &Zoom Level " + std::to_string(n) + ":1"; }

// Any index outside 1 to 3, including -1 for no selection, falls back to SelectedArea.
CaptureSource SourceAt(int listIndex)
{
    switch (listIndex) {
    case 1:
        return CaptureSource::FixedArea;
    case 2:
        return CaptureSource::Window;
    case 3:
        return CaptureSource::Clipboard;
    default:
        return CaptureSource::SelectedArea;
    }
}

// Returns null for a missing file, so callers test the result or pass the null on.
forms::Picture Cursor(std::string_view file)
{
    auto picture = forms::EmbeddedPicture(file);
    return picture ? *picture : nullptr;
}

// The cursor file of that name, with its hot spot and mask; null if it is missing.
forms::CursorPicture MouseCursor(std::string_view file)
{
    auto cursor = forms::EmbeddedCursor(file);
    return cursor ? *cursor : nullptr;
}

} // namespace

// Example: a press at (50, 80) and the cursor at (20, 100) give left 20, top 80, right 50 and
// bottom 100, a 30 x 20 rectangle, whichever way the drag went.
win::Rect NormalisedRect(win::Point press, win::Point cursor)
{
    return {std::min(press.x, cursor.x), std::min(press.y, cursor.y), std::max(press.x, cursor.x), std::max(press.y, cursor.y)};
}

// Checks run in this order: width too small, width too large, height too large, then height too
// small. Only the first failure is reported, and an empty string means the size fits. A width of 0
// fails before the height is looked at.
std::string FixedAreaProblem(int width, int height, int screenWidth, int screenHeight)
{
    if (width <= 0)
        return "Width must be greater than or equal to one (1)!";
    if (width > screenWidth)
        return "Width can be no wider than " + std::to_string(screenWidth) + " pixels!";
    if (height > screenHeight)
        return "Height can be no taller than " + std::to_string(screenHeight) + " pixels!";
    if (height <= 0)
        return "Height must be greater than or equal to one (1)!";
    return {};
}

// The hooks, the preview watch and the frame serve both tracking modes, the area capture (m_armed)
// and the target drag (m_targetDrag). m_tracking is set while either of them holds the mouse.
frmScreenCapture::frmScreenCapture(ServerState& state)
    : forms::Form(state.FormsProgram(), Layout(), "frmScreenCapture.frm")
    , m_state(state)
    , m_winHook1(state.Desktop(), win::WH_MOUSE)
    , m_winHookKeys(state.Desktop(), win::WH_KEYBOARD)
    , m_previewWatch(state.Desktop())
    , m_frame(state.Desktop())
{
    Form_Load = [this] { OnLoad(); };
    Form_Resize = [this] { OnResize(); };
    // The first paint after each load applies the source chosen in the list. Unload clears the
    // flag, so the next load applies it again.
    Form_Paint = [this] {
        if (!m_firstPaintDone) {
            m_firstPaintDone = true;
            ApplySource();
        }
    };
    // Unloading during a capture stops the hooks and the mouse capture. If ArmArea opened the
    // modal bracket it is closed here, so each enterModalBracket gets its leaveModalBracket.
    Form_Unload = [this](int&) {
        if (m_armed || m_targetDrag) {
            StopTracking();
            m_armed = m_dragging = m_targetDrag = false;
            m_hiddenForCapture = false;
            if (m_bracketOpen) {
                m_bracketOpen = false;
                RunStep(m_state.Tools().toolbar.leaveModalBracket);
            }
        }
        m_firstPaintDone = false;
    };
    if (forms::ComboBox* select = CboSelect())
        select->Click = [this] { ApplySource(); };
    if (forms::CommandButton* get = cmdGetImage())
        get->Click = [this] { GetImage(); };
    if (forms::CommandButton* save = cmdSaveImage())
        save->Click = [this] { SaveImage(); };
    if (auto* close = Control<forms::CommandButton>("cmdClose"))
        close->Click = [this] {
            // After the window is unloaded, the focus goes to the main window held in the server's
            // handles.
            Unload();
            m_state.Desktop().SetFocus(m_state.Handles().mainWindow);
        };
    if (auto* help = Control<forms::CommandButton>("cmdHelp"))
        help->Click = [this] { m_state.ShowHelp(CaptureHelp); };
    // Both size boxes share one key filter, SizeBoxKey.
    for (forms::TextBox* box : {txtWidth(), txtHeight()})
        if (box)
            box->KeyPress = [this](int& keyAscii) { SizeBoxKey(keyAscii); };
    if (forms::HScrollBar* slider = scrZoomPercent())
        slider->Change = [this] { ZoomChanged(); };
    // The preview's scroll bars move the picture's origin in the picture control.
    if (auto* across = Control<forms::HScrollBar>("hsbPreview"))
        across->Change = [this, across] {
            if (forms::BRPict* pict = brPict())
                pict->SetNumberedProperty(PictScrollX, across->Value());
        };
    if (auto* down = Control<forms::VScrollBar>("vsbPreview"))
        down->Change = [this, down] {
            if (forms::BRPict* pict = brPict())
                pict->SetNumberedProperty(PictScrollY, down->Value());
        };
    if (auto* target = Control<forms::PictureBox>("picTargetWind"))
        target->MouseDown = [this](int button, int, double, double) {
            // Only a left press in Window mode starts the target drag, and not while one is
            // already running.
            if (button == forms::vbLeftButton && m_source == CaptureSource::Window && !m_targetDrag)
                StartTargetDrag();
        };
    m_winHook1.OnMessage = [this](const win::HookEvent& event) { return OnHookedMouse(event); };
    m_winHookKeys.OnMessage = [this](const win::HookEvent& event) { return OnHookedKey(event); };
    // A capture taken away from the preview by anyone else ends the capture.
    m_previewWatch.SetMessages({win::WM_CAPTURECHANGED});
    // While a release is waiting to be handled, a capture change does not cancel, so the posted
    // release still takes the picture.
    m_previewWatch.OnMessage = [this](win::Message&, win::LRESULT&, bool&) {
        if (m_tracking && !m_releasePending)
            CancelCapture();
    };
    // Releases are handled from the message loop, once the release itself has been delivered.
    m_previewWatch.OnPostEvent = [this](uint32_t button) {
        if (!m_releasePending)
            return;
        m_releasePending = false;
        bool left = button == static_cast<uint32_t>(forms::vbLeftButton);
        if (m_targetDrag)
            ReleaseWindow(left);
        else if (m_armed)
            ReleaseArea(left);
    };
}

// Whatever ends the window, the frame is erased and both hooks are switched off.
frmScreenCapture::~frmScreenCapture()
{
    m_frame.Erase();
    m_winHook1.SetHookEnabled(false);
    m_winHookKeys.SetHookEnabled(false);
}

forms::PictureBox* frmScreenCapture::picZoom() const { return Control<forms::PictureBox>("picZoom"); }
forms::PictureBox* frmScreenCapture::picStorage() const { return Control<forms::PictureBox>("picStorage"); }
forms::BRPict* frmScreenCapture::brPict() const { return Control<forms::BRPict>("brPict"); }
forms::ComboBox* frmScreenCapture::CboSelect() const { return Control<forms::ComboBox>("CboSelect"); }
forms::ComboBox* frmScreenCapture::CboSave() const { return Control<forms::ComboBox>("CboSave"); }
forms::CommandButton* frmScreenCapture::cmdGetImage() const { return Control<forms::CommandButton>("cmdGetImage"); }
forms::CommandButton* frmScreenCapture::cmdSaveImage() const { return Control<forms::CommandButton>("cmdSaveImage"); }
forms::TextBox* frmScreenCapture::txtWidth() const { return Control<forms::TextBox>("txtWidth"); }
forms::TextBox* frmScreenCapture::txtHeight() const { return Control<forms::TextBox>("txtHeight"); }
forms::HScrollBar* frmScreenCapture::scrZoomPercent() const { return Control<forms::HScrollBar>("scrZoomPercent"); }

// Null when there is no storage box. Callers test for null before saving or copying.
forms::Picture frmScreenCapture::StoredPicture() const
{
    forms::PictureBox* storage = picStorage();
    return storage ? storage->GetPicture() : nullptr;
}

// ---- Opening, size and the sources ----

void frmScreenCapture::SetCaptureDlg(bool value)
{
    // SetCaptureDlg(false) changes nothing.
    if (!value)
        return;
    SetHeight(DialogHeight);
    SetWidth(DialogWidth);
    SetCaption("Picture Capture");
    SetHelpContextID(CaptureHelp);
    for (const char* name : {"fraSelectImage", "fraSaveImage"})
        if (auto* frame = Control<forms::Frame>(name))
            frame->SetEnabled(true);
}

void frmScreenCapture::OnLoad()
{
    SetHelpContextID(CaptureHelp);
    win::Desktop& desktop = m_state.Desktop();
    // The window opens below the IDE main window, at its left edge, but wholly on the screen.
    win::Rect ide = desktop.WindowRect(m_state.Handles().mainWindow);
    // An empty rectangle, as when there is no main window, leaves the window where the layout puts
    // it.
    if (!ide.IsEmpty()) {
        forms::Screen& screen = GetProgram().GetScreen();
        double left = std::max(0.0, std::min<double>(ide.left * forms::TwipsPerPixel, screen.Width() - Width()));
        double top = std::max(0.0, std::min<double>(ide.bottom * forms::TwipsPerPixel, screen.Height() - Height()));
        Move(left, top);
    }
    if (forms::ComboBox* select = CboSelect()) {
        select->Clear();
        for (const char* text : SelectTexts)
            (void)select->AddItem(text);
    }
    if (forms::ComboBox* save = CboSave()) {
        save->Clear();
        for (const char* text : SaveTexts)
            (void)save->AddItem(text);
        // The save list starts at Control/Form.
        save->SetListIndex(0);
    }
    // The source list is selected only after both lists are filled, so any ApplySource this raises
    // finds them ready.
    if (forms::ComboBox* select = CboSelect())
        select->SetListIndex(0);
    // A frame left from an earlier load is erased.
    m_frame.Erase();
    if (forms::PictureBox* view = picZoom()) {
        if (forms::Picture cursor = Cursor("ZoomCur.bmp")) {
            if (auto* image = Control<forms::Image>("imgZoomCur"))
                image->SetPicture(cursor);
        }
        if (forms::CursorPicture cursor = MouseCursor("ZoomCur.cur"))
            view->SetMouseIcon(cursor);
        view->SetMousePointer(forms::vbCustom);
        // The preview watch subclasses the view's window, which exists only once the form is
        // loaded.
        m_previewWatch.SetHwnd(view->hWnd());
    }
    if (auto* image = Control<forms::Image>("imgCrossHair"))
        image->SetPicture(Cursor("CrossHair.bmp"));
    if (auto* image = Control<forms::Image>("imgTargetcur"))
        image->SetPicture(Cursor("TargetCur.bmp"));
    if (auto* target = Control<forms::PictureBox>("picTargetWind"))
        target->SetPicture(Cursor("Target.bmp"));
}

// Only the storage box is moved: it stays right of the visible area, at the size of the view's
// inner area.
void frmScreenCapture::OnResize()
{
    forms::PictureBox* view = picZoom();
    forms::PictureBox* storage = picStorage();
    if (!view || !storage)
        return;
    storage->Move(Round(ScaleWidth()) + StorageOffset, storage->Top(), Round(view->ScaleWidth()), Round(view->ScaleHeight()));
}

// The text is split into lines at each '|': "a|b" gives two lines, a text without '|' gives one,
// and a trailing '|' gives an empty last line.
void frmScreenCapture::ShowCentredText(std::string_view text)
{
    forms::PictureBox* view = picZoom();
    if (!view)
        return;
    view->Cls();
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t bar = text.find('|', start);
        lines.emplace_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    double lineHeight = view->TextHeight("A");
    // Example: ScaleHeight 200, a line height of 13 and 3 lines give top = 100 - 19.5 = 80.5, with
    // the lines at 80.5, 93.5 and 106.5.
    double top = view->ScaleHeight() / 2 - lineHeight * static_cast<double>(lines.size()) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        view->SetCurrentX((view->ScaleWidth() - view->TextWidth(lines[i])) / 2);
        view->SetCurrentY(top + lineHeight * static_cast<double>(i));
        view->Print(lines[i]);
    }
    // The picture control is refreshed so that it shows the new text.
    if (forms::BRPict* pict = brPict())
        pict->Refresh();
}

void frmScreenCapture::SetPreviewSize(int width, int height)
{
    if (forms::BRPict* pict = brPict()) {
        pict->SetNumberedProperty(PictWidth, width);
        pict->SetNumberedProperty(PictHeight, height);
    }
}

// Clears the view's picture, sizes the picture control to the view and refits the scroll bars.
// With no picture shown, neither bar is needed.
void frmScreenCapture::PreviewReset()
{
    forms::PictureBox* view = picZoom();
    if (!view)
        return;
    for (forms::PictureBox* box : {view, picStorage()}) {
        if (!box)
            continue;
        box->SetAutoRedraw(false);
        box->SetAutoRedraw(true);
    }
    view->SetPicture(nullptr);
    SetPreviewSize(Round(view->ScaleWidth()), Round(view->ScaleHeight()));
    FitPreviewScrollBars();
}

void frmScreenCapture::FitPreviewScrollBars()
{
    forms::PictureBox* view = picZoom();
    forms::BRPict* pict = brPict();
    auto* across = Control<forms::HScrollBar>("hsbPreview");
    auto* down = Control<forms::VScrollBar>("vsbPreview");
    if (!view || !pict || !across || !down)
        return;
    // The thickness of a scroll bar, in the view's scale units.
    constexpr int Bar = 16;
    forms::Picture shown = view->GetPicture();
    int width = shown ? shown->Width() : 0;
    int height = shown ? shown->Height() : 0;
    int roomWidth = Round(view->ScaleWidth());
    int roomHeight = Round(view->ScaleHeight());
    // Each bar takes room from the other direction, which may then need its bar too.
    bool needAcross = width > roomWidth;
    bool needDown = height > roomHeight;
    // Example: room of 300 x 200 and a picture of 310 x 190. The across bar is needed, which then
    // needs the down bar too, since 190 > 184. The seen area is 284 x 184, and the bar maxima are
    // 26 and 6.
    needDown = needDown || (needAcross && height > roomHeight - Bar);
    needAcross = needAcross || (needDown && width > roomWidth - Bar);
    int seenWidth = roomWidth - (needDown ? Bar : 0);
    int seenHeight = roomHeight - (needAcross ? Bar : 0);
    across->Move(0, seenHeight, seenWidth, Bar);
    down->Move(seenWidth, 0, Bar, seenHeight);
    // Scrolling starts again at the top-left corner, both on the bars and on the picture control.
    across->SetValue(0);
    down->SetValue(0);
    // A picture that fits gives a maximum of 0.
    across->SetMax(std::max(0, width - seenWidth));
    down->SetMax(std::max(0, height - seenHeight));
    across->SetLargeChange(seenWidth);
    down->SetLargeChange(seenHeight);
    across->SetSmallChange(8);
    down->SetSmallChange(8);
    across->SetVisible(needAcross);
    down->SetVisible(needDown);
    pict->SetNumberedProperty(PictScrollX, 0);
    pict->SetNumberedProperty(PictScrollY, 0);
}

// Runs when the source list is clicked, on the first paint and after a release that took nothing.
// Each time it clears the preview, the frame and the save button.
void frmScreenCapture::ApplySource()
{
    forms::ComboBox* select = CboSelect();
    // A ListIndex of -1, or no list at all, maps to Selected Area.
    m_source = SourceAt(select ? select->ListIndex() : 0);
    if (forms::CommandButton* save = cmdSaveImage())
        save->SetEnabled(false);
    PreviewReset();
    m_frame.Erase();
    // m_framedWindow is reset, so the next target drag frames the first window it meets.
    m_framedWindow = 0;
    if (auto* frame = Control<forms::Frame>("fraZoomIt"))
        frame->SetCaption(ZoomCaption(scrZoomPercent() ? scrZoomPercent()->Value() : 1));

    auto show = [this](const char* name, bool visible) {
        if (forms::Control* control = FindControl(name))
            control->SetVisible(visible);
    };
    auto enable = [this](const char* name, bool enabled) {
        if (forms::Control* control = FindControl(name))
            control->SetEnabled(enabled);
    };
    auto* fixedLabel = Control<forms::Label>("lblFixedWidth");
    auto placeAtFixedLabel = [&](const char* name) {
        if (forms::Control* control = FindControl(name); control && fixedLabel)
            control->Move(fixedLabel->Left(), fixedLabel->Top());
    };
    // The two area sources share the size boxes and the zoom slider.
    bool area = m_source == CaptureSource::SelectedArea || m_source == CaptureSource::FixedArea;
    enable("picZoom", m_source != CaptureSource::Window);
    enable("cmdGetImage", m_source != CaptureSource::Window);
    enable("scrZoomPercent", area);
    for (const char* name : {"txtWidth", "txtHeight", "lblHeight"})
        show(name, area);
    show("lblSelectedArea", m_source == CaptureSource::SelectedArea);
    show("lblFixedWidth", m_source == CaptureSource::FixedArea);
    show("picTargetWind", m_source == CaptureSource::Window);
    show("lblTargetWind", m_source == CaptureSource::Window);
    // For Clipboard, the Hide Me box keeps whatever enabled state the previous source left.
    if (m_source != CaptureSource::Clipboard)
        enable("chkHideMe", m_source != CaptureSource::Window);

    switch (m_source) {
    case CaptureSource::SelectedArea:
        placeAtFixedLabel("lblSelectedArea");
        // In Selected Area mode the boxes start empty and disabled. ArmArea enables them, and
        // AreaMoved writes the dragged size into them.
        for (forms::TextBox* box : {txtWidth(), txtHeight()}) {
            if (!box)
                continue;
            box->SetText("");
            box->SetBackColor(ButtonFaceColour);
            box->SetEnabled(false);
        }
        ShowCentredText("Click Get Image to preview|cursor position, then push and drag|to select capture image area");
        break;
    case CaptureSource::FixedArea:
        for (forms::TextBox* box : {txtWidth(), txtHeight()}) {
            if (!box)
                continue;
            // Fixed Area starts at 32 x 32 pixels, and the size can be edited.
            box->SetText("32");
            box->SetBackColor(WindowColour);
            box->SetEnabled(true);
        }
        ShowCentredText("Specify Image Width/Height|Click Get Image to|view image area");
        break;
    case CaptureSource::Window:
        placeAtFixedLabel("lblTargetWind");
        if (auto* label = Control<forms::Label>("lblTargetWind"))
            label->SetCaption("Drag Target to Select Window:");
        ShowCentredText("Drag Target from|Target Window|to select Window");
        break;
    case CaptureSource::Clipboard:
        ShowCentredText("Click Get Image|to Capture Clipboard");
        break;
    }
}

// Example: '5' passes in Fixed Area, and so does backspace (8), as a code of 30 or less. A letter
// is replaced by 0 with a beep, and in any other mode every key is refused this way.
void frmScreenCapture::SizeBoxKey(int& keyAscii)
{
    bool accepted = m_source == CaptureSource::FixedArea && ((keyAscii >= '0' && keyAscii <= '9') || keyAscii <= 30);
    if (!accepted) {
        keyAscii = 0;
        m_state.Desktop().MessageBeep(0);
    }
}

void frmScreenCapture::ZoomChanged()
{
    if (auto* frame = Control<forms::Frame>("fraZoomIt"))
        frame->SetCaption(ZoomCaption(scrZoomPercent() ? scrZoomPercent()->Value() : 1));
}

// ---- Get Image ----

int frmScreenCapture::BoxValue(forms::TextBox* box) const
{
    // A missing box gives 0. Val reads the leading number, so "12px" gives 12, and the result is
    // clamped to -32768 to 32767, then rounded half to even.
    if (!box)
        return 0;
    double value = vb::Val(box->Text());
    return value > 32767 ? 32767 : value < -32768 ? -32768 : Round(value);
}

void frmScreenCapture::GetImage()
{
    // Save is disabled first, so a refused, cancelled or empty capture leaves nothing to save.
    if (forms::CommandButton* save = cmdSaveImage())
        save->SetEnabled(false);
    switch (m_source) {
    case CaptureSource::SelectedArea:
        ArmArea();
        break;
    case CaptureSource::FixedArea: {
        forms::Screen& screen = GetProgram().GetScreen();
        // Converts the screen size from twips to pixels for the limits in FixedAreaProblem.
        int screenWidth = Round(screen.Width() / forms::TwipsPerPixel);
        int screenHeight = Round(screen.Height() / forms::TwipsPerPixel);
        std::string problem = FixedAreaProblem(BoxValue(txtWidth()), BoxValue(txtHeight()), screenWidth, screenHeight);
        if (!problem.empty()) {
            // A size that does not fit is reported and the capture is not armed.
            m_state.MessageBox(problem, 48, Caption(), hWnd());
            return;
        }
        ArmArea();
        break;
    }
    case CaptureSource::Clipboard:
        CaptureClipboard();
        break;
    // Get Image is disabled for the Window source, which captures through the target drag instead.
    case CaptureSource::Window:
        break;
    }
}

// Arming hooks the mouse and keyboard for this program's thread and the server's handle thread,
// and captures the mouse to the view. Moves anywhere on the screen then come to the view, and
// AreaMoved follows them.
void frmScreenCapture::ArmArea()
{
    forms::PictureBox* view = picZoom();
    if (!view || !view->HasWindow())
        return;
    win::Desktop& desktop = m_state.Desktop();
    PreviewReset();
    // m_dragging stays false until the first press, so before it only the live preview follows the
    // cursor.
    m_armed = true;
    m_dragging = false;
    std::vector<win::ThreadId> threads {GetProgram().Thread()};
    if (m_state.Handles().thread)
        threads.push_back(m_state.Handles().thread);
    m_winHook1.SetThreads(threads);
    m_winHookKeys.SetThreads(threads);
    m_winHook1.SetHookEnabled(true);
    m_winHookKeys.SetHookEnabled(true);
    desktop.SetCapture(view->hWnd());
    m_tracking = true;
    if (forms::BRPict* pict = brPict()) {
        SetPreviewSize(Round(view->ScaleWidth()), Round(view->ScaleHeight()));
        pict->SetNumberedProperty(PictScrollX, 0);
        pict->SetNumberedProperty(PictScrollY, 0);
    }
    if (forms::CursorPicture cursor = MouseCursor("CrossHair.cur"))
        view->SetMouseIcon(cursor);
    view->SetMousePointer(forms::vbCustom);
    if (m_source == CaptureSource::SelectedArea)
        for (forms::TextBox* box : {txtWidth(), txtHeight()})
            if (box) {
                box->SetEnabled(true);
                box->SetText("");
            }
    // With Hide Me checked, the window hides while the area is taken, and AfterRelease shows it
    // again.
    auto* hide = Control<forms::CheckBox>("chkHideMe");
    if (hide && hide->Value() == forms::vbChecked) {
        m_hiddenForCapture = true;
        Hide();
    }
    // This enterModalBracket is matched by leaveModalBracket in AfterRelease, or in Unload if the
    // window goes mid-capture.
    m_bracketOpen = true;
    RunStep(m_state.Tools().toolbar.enterModalBracket);
}

void frmScreenCapture::CaptureClipboard()
{
    PreviewReset();
    win::Desktop& desktop = m_state.Desktop();
    std::optional<win::ClipboardData> data;
    // The clipboard is read only if it opens, and it is closed again right after the read.
    if (desktop.OpenClipboard(hWnd())) {
        data = desktop.GetClipboardData(win::CF_BITMAP);
        desktop.CloseClipboard();
    }
    const gfx::Bitmap* bitmap = data ? std::get_if<gfx::Bitmap>(&*data) : nullptr;
    // Without a picture on the clipboard (only text, or nothing) there is nothing to save: the
    // user is told, and the preview asks for Get Image again.
    if (!bitmap || bitmap->IsNull()) {
        m_state.MessageBox("There is no picture on the clipboard.", 48, Caption(), hWnd());
        ShowCentredText("Click Get Image|to Capture Clipboard");
        return;
    }
    // The clipboard picture is copied into one shared bitmap, which both the view and the storage
    // box hold.
    auto picture = std::make_shared<gfx::Bitmap>(*bitmap);
    forms::PictureBox* view = picZoom();
    forms::PictureBox* storage = picStorage();
    forms::BRPict* pict = brPict();
    if (!view || !storage || !pict)
        return;
    view->SetPicture(picture);
    // The picture control takes its shown size from its source picture's own size, read from the
    // numbered properties.
    pict->SetNumberedProperty(PictWidth, pict->NumberedProperty(PictSourceWidth));
    pict->SetNumberedProperty(PictHeight, pict->NumberedProperty(PictSourceHeight));
    storage->Move(storage->Left(), storage->Top(), pict->NumberedProperty(PictWidth), pict->NumberedProperty(PictHeight));
    storage->SetPicture(picture);
    FitPreviewScrollBars();
    pict->Refresh();
    if (forms::CommandButton* save = cmdSaveImage())
        save->SetEnabled(true);
}

// ---- The mouse while armed ----

bool frmScreenCapture::OnHookedMouse(const win::HookEvent& event)
{
    forms::PictureBox* view = picZoom();
    // Nothing is handled while a posted release is pending, so later moves or presses cannot
    // change the area before it is taken. Every message still reaches the view, as this returns
    // false.
    if (!m_tracking || m_releasePending || !view || event.hwnd != view->hWnd())
        return false;
    switch (event.message) {
    case win::WM_MOUSEMOVE:
        if (m_targetDrag)
            HandleCaptureWindow();
        else if (m_armed)
            AreaMoved();
        break;
    // A press soon after the click on Get Image, at the same spot, arrives as a double-click:
    // while armed it is a press like any other.
    case win::WM_LBUTTONDOWN:
    case win::WM_RBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK:
    case win::WM_RBUTTONDBLCLK:
        // Only the first press of a drag records m_pressPoint, the fixed corner of a selected
        // area.
        if (m_armed && !m_dragging) {
            m_dragging = true;
            m_state.Desktop().GetCursorPos(m_pressPoint);
            AreaMoved();
        }
        break;
    case win::WM_LBUTTONUP:
    case win::WM_RBUTTONUP:
        // The release is not handled in the hook. It is marked pending and posted through the
        // watch, and m_releasePending blocks further handling until that post is handled.
        if (m_targetDrag || (m_armed && m_dragging)) {
            m_releasePending = true;
            m_previewWatch.PostEvent(event.message == win::WM_LBUTTONUP ? forms::vbLeftButton : forms::vbRightButton);
        }
        break;
    default:
        break;
    }
    return false;
}

bool frmScreenCapture::OnHookedKey(const win::HookEvent& event)
{
    // Escape pressed down during either mode cancels it and is swallowed by returning true.
    if (!m_tracking || event.keyUp || event.vk != win::VK_ESCAPE)
        return false;
    CancelCapture();
    return true;
}

// The area has the boxes' size with its top-left at the cursor.
win::Rect frmScreenCapture::FixedRect(win::Point at) const
{
    return win::Rect::FromSize(at.x, at.y, BoxValue(txtWidth()), BoxValue(txtHeight()));
}

// Example: a view of 300 x 200 at level 2 takes its source from 75 pixels left of and 50 above the
// cursor. The cursor's pixel then sits at the view's centre, where the cross is drawn.
void frmScreenCapture::LivePreview()
{
    forms::PictureBox* view = picZoom();
    if (!view)
        return;
    win::Desktop& desktop = m_state.Desktop();
    win::Point p;
    desktop.GetCursorPos(p);
    int n = std::max(1, scrZoomPercent() ? scrZoomPercent()->Value() : 1);
    int width = Round(view->ScaleWidth());
    int height = Round(view->ScaleHeight());
    view->Cls();
    win::Point source {Round(p.x - double(width) / n / 2), Round(p.y - double(height) / n / 2)};
    view->Draw([&](gfx::Painter& painter) {
        StretchScreen(desktop, painter, source, width, height, n);
        painter.SetPen({gfx::RGB(0, 0, 0), 1, gfx::PenStyle::Solid});
        int cx = width / 2;
        int cy = height / 2;
        painter.Line({cx - CrossSize / 2, cy}, {cx + CrossSize / 2 + 1, cy});
        painter.Line({cx, cy - CrossSize / 2}, {cx, cy + CrossSize / 2 + 1});
    });
}

void frmScreenCapture::AreaMoved()
{
    win::Desktop& desktop = m_state.Desktop();
    win::Point p;
    desktop.GetCursorPos(p);
    std::optional<win::Rect> frame;
    if (m_dragging)
        frame = m_source == CaptureSource::SelectedArea ? NormalisedRect(m_pressPoint, p) : FixedRect(p).Inflate(1, 1);
    // A frame that moves is taken off before the screen is copied, so that the preview shows the
    // screen itself.
    bool moved = frame && m_frame.Drawn() != frame;
    if (moved)
        m_frame.Erase();
    if (m_source == CaptureSource::SelectedArea) {
        LivePreview();
        if (frame) {
            if (forms::TextBox* box = txtWidth())
                box->SetText(std::to_string(frame->Width()));
            if (forms::TextBox* box = txtHeight())
                box->SetText(std::to_string(frame->Height()));
        }
    } else if (forms::PictureBox* view = picZoom()) {
        int n = std::max(1, scrZoomPercent() ? scrZoomPercent()->Value() : 1);
        win::Rect area = FixedRect(p);
        view->Cls();
        view->Draw([&](gfx::Painter& painter) { StretchScreen(desktop, painter, {area.left, area.top}, area.Width(), area.Height(), n); });
        SetPreviewSize(area.Width() * n, area.Height() * n);
    }
    if (forms::BRPict* pict = brPict())
        pict->Refresh();
    // The frame is drawn again only after the preview was copied, so it never shows in the
    // preview.
    if (moved)
        m_frame.Draw(*frame);
}

// The common end of both modes. m_tracking is cleared before the capture is released, so the
// capture change that follows does not call CancelCapture.
void frmScreenCapture::StopTracking()
{
    win::Desktop& desktop = m_state.Desktop();
    m_tracking = false;
    m_releasePending = false;
    m_state.FormsProgram().GetScreen().SetMousePointer(forms::vbDefault);
    m_winHook1.SetHookEnabled(false);
    m_winHookKeys.SetHookEnabled(false);
    forms::PictureBox* view = picZoom();
    if (view && desktop.GetCapture() == view->hWnd())
        desktop.ReleaseCapture();
    if (view) {
        if (forms::CursorPicture cursor = MouseCursor("ZoomCur.cur"))
            view->SetMouseIcon(cursor);
        view->SetMousePointer(forms::vbCustom);
    }
    // The frame went over every window, this one too, which may have painted over part of it;
    // the whole screen is painted anew so that nothing of it stays.
    bool framed = m_frame.IsDrawn();
    m_frame.Erase();
    if (framed) {
        win::HWND desktopWindow = desktop.GetDesktopWindow();
        desktop.LockWindowUpdate(desktopWindow);
        desktop.LockWindowUpdate(0);
    }
}

// The cursor is read before StopTracking, at the place of the release.
void frmScreenCapture::ReleaseArea(bool leftButton)
{
    win::Desktop& desktop = m_state.Desktop();
    win::Point p;
    desktop.GetCursorPos(p);
    StopTracking();
    bool captured = false;
    if (leftButton) {
        // A Fixed Area is taken without the one-pixel margin its frame had. The frame is already
        // erased by StopTracking, so it does not show in the copy.
        win::Rect area = m_source == CaptureSource::SelectedArea ? NormalisedRect(m_pressPoint, p) : FixedRect(p);
        // An area without width or height takes nothing.
        if (!area.IsEmpty()) {
            auto picture = std::make_shared<gfx::Bitmap>(CopyScreen(desktop, area));
            if (forms::PictureBox* storage = picStorage()) {
                storage->Move(storage->Left(), storage->Top(), area.Width(), area.Height());
                storage->SetPicture(picture);
            }
            SetPreviewSize(area.Width(), area.Height());
            if (forms::PictureBox* view = picZoom())
                view->SetPicture(picture);
            FitPreviewScrollBars();
            if (forms::BRPict* pict = brPict())
                pict->Refresh();
            if (forms::CommandButton* save = cmdSaveImage())
                save->SetEnabled(true);
            for (forms::TextBox* box : {txtWidth(), txtHeight()})
                if (box)
                    box->SetEnabled(false);
            captured = true;
        }
    }
    // A right-button release or an empty area takes nothing. AfterRelease then shows the source's
    // prompt again.
    AfterRelease(captured);
}

// Unlike ArmArea, the target drag neither opens the modal bracket nor hides the window.
void frmScreenCapture::StartTargetDrag()
{
    forms::PictureBox* view = picZoom();
    if (!view || !view->HasWindow())
        return;
    win::Desktop& desktop = m_state.Desktop();
    if (forms::CommandButton* save = cmdSaveImage())
        save->SetEnabled(false);
    std::vector<win::ThreadId> threads {GetProgram().Thread()};
    if (m_state.Handles().thread)
        threads.push_back(m_state.Handles().thread);
    m_winHook1.SetThreads(threads);
    m_winHookKeys.SetThreads(threads);
    m_winHook1.SetHookEnabled(true);
    m_winHookKeys.SetHookEnabled(true);
    desktop.SetCapture(view->hWnd());
    m_tracking = true;
    if (forms::CursorPicture cursor = MouseCursor("TargetCur.cur"))
        view->SetMouseIcon(cursor);
    view->SetMousePointer(forms::vbCustom);
    m_targetDrag = true;
    m_framedWindow = 0;
    PreviewReset();
}

void frmScreenCapture::HandleCaptureWindow()
{
    win::Desktop& desktop = m_state.Desktop();
    win::Point p;
    desktop.GetCursorPos(p);
    win::HWND w = desktop.WindowFromPoint(p);
    // Windows of this dialog are skipped, and so is the window already framed, so the frame and
    // the text change only when the cursor reaches another window.
    if (!w || desktop.GetTopLevel(w) == hWnd() || w == m_framedWindow)
        return;
    // The frame goes one pixel outside the window's rectangle. Draw erases the previous frame
    // first.
    win::Rect grown = desktop.WindowRect(w).Inflate(1, 1);
    m_frame.Draw(grown);
    m_framedWindow = w;
    ShowCentredText("Window Class:|" + desktop.GetClassName(w, 1024) + "|Window Text:|" + desktop.GetWindowText(w, 1024)
        + "|Width: " + std::to_string(grown.Width()) + "|Height: " + std::to_string(grown.Height()));
}

void frmScreenCapture::ReleaseWindow(bool leftButton)
{
    win::Desktop& desktop = m_state.Desktop();
    // m_targetDrag is cleared before StopTracking, so nothing that runs during the ending sees a
    // target drag still going.
    m_targetDrag = false;
    if (auto* frame = Control<forms::Frame>("fraPreview"))
        frame->SetEnabled(true);
    if (forms::BRPict* pict = brPict()) {
        pict->SetNumberedProperty(PictScrollX, 0);
        pict->SetNumberedProperty(PictScrollY, 0);
    }
    StopTracking();
    m_framedWindow = 0;
    win::Point p;
    desktop.GetCursorPos(p);
    win::HWND w = desktop.WindowFromPoint(p);
    bool captured = false;
    // A right-button release leaves every window as it is.
    if (leftButton && w && w != desktop.GetDesktopWindow()) {
        // The window comes to the front so that the copy shows it whole, and goes back to its
        // own topmost state afterwards.
        win::HWND top = desktop.GetTopLevel(w);
        bool wasTopmost = desktop.IsTopmost(top);
        constexpr win::UINT keep = win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE;
        desktop.SetWindowPos(top, win::HWND_TOPMOST, 0, 0, 0, 0, keep | win::SWP_SHOWWINDOW);
        // DoEvents, a pause of 100 milliseconds and UpdateScreen give the raised window time to
        // paint before the screen is copied.
        desktop.DoEvents();
        desktop.Sleep(100);
        desktop.UpdateScreen();
        win::Rect r = desktop.WindowRect(w);
        // One pixel is added on the right and bottom: a window rectangle from 10 to 110 gives an
        // area 101 wide.
        win::Rect area {r.left, r.top, r.right + 1, r.bottom + 1};
        auto picture = std::make_shared<gfx::Bitmap>(CopyScreen(desktop, area));
        if (forms::PictureBox* storage = picStorage()) {
            storage->Move(storage->Left(), storage->Top(), area.Width(), area.Height());
            storage->SetPicture(picture);
        }
        if (forms::PictureBox* view = picZoom())
            view->Draw([&](gfx::Painter& painter) { painter.BitBlt(picture->Bounds(), *picture, {0, 0}); });
        if (!wasTopmost)
            desktop.SetWindowPos(top, win::HWND_NOTOPMOST, 0, 0, 0, 0, keep);
        // This window to the front with plain z-order calls.
        desktop.SetWindowPos(hWnd(), win::HWND_TOPMOST, 0, 0, 0, 0, keep);
        // Making the window topmost and at once not topmost brings it in front, without leaving it
        // topmost.
        desktop.SetWindowPos(hWnd(), win::HWND_NOTOPMOST, 0, 0, 0, 0, keep);
        desktop.Sleep(100);
        if (forms::PictureBox* view = picZoom()) {
            view->SetPicture(picture);
            view->SetEnabled(true);
        }
        SetPreviewSize(area.Width(), area.Height());
        FitPreviewScrollBars();
        if (forms::BRPict* pict = brPict())
            pict->Refresh();
        if (forms::CommandButton* save = cmdSaveImage())
            save->SetEnabled(true);
        captured = true;
    }
    AfterRelease(captured);
}

// The common end of every release and cancel. It clears the mode flags, resets the level, shows a
// hidden window and closes the bracket. Only when nothing was taken does ApplySource clear the
// preview back to the prompt.
void frmScreenCapture::AfterRelease(bool captured)
{
    m_armed = false;
    m_dragging = false;
    m_targetDrag = false;
    // The level goes back to 1. After a capture, ZoomChanged brings the caption in line with it.
    if (forms::HScrollBar* slider = scrZoomPercent())
        slider->SetValue(1);
    if (captured)
        ZoomChanged();
    if (m_hiddenForCapture) {
        m_hiddenForCapture = false;
        Show();
    }
    if (m_bracketOpen) {
        m_bracketOpen = false;
        RunStep(m_state.Tools().toolbar.leaveModalBracket);
    }
    if (!captured)
        ApplySource();
}

void frmScreenCapture::CancelCapture()
{
    // Does nothing when neither mode is running, so Escape or a capture change after the end is
    // ignored.
    if (!m_armed && !m_targetDrag)
        return;
    StopTracking();
    AfterRelease(false);
}

// ---- Save Image ----

void frmScreenCapture::PutOnClipboard()
{
    forms::Picture picture = StoredPicture();
    win::Desktop& desktop = m_state.Desktop();
    // Nothing happens when there is no stored picture or the clipboard cannot be opened.
    if (!picture || !desktop.OpenClipboard(hWnd()))
        return;
    // The clipboard is emptied first, so it holds only the bitmap.
    desktop.EmptyClipboard();
    desktop.SetClipboardData(win::CF_BITMAP, *picture);
    desktop.CloseClipboard();
}

void frmScreenCapture::SaveImage()
{
    forms::Picture picture = StoredPicture();
    // With no picture, or an empty one, Save does nothing.
    if (!picture || picture->IsNull())
        return;
    switch (CboSave() ? CboSave()->ListIndex() : 0) {
    case 0: {
        PutOnClipboard();
        // The picture is on the clipboard before the count is taken. With form windows found, the
        // paste popup offers them, and otherwise the user is told there is none.
        int16_t formCount = m_state.Ide().FindFormWindows();
        if (formCount > 0)
            utilities::ShowPasteToPopup(m_state, formCount, utilities::PasteTarget::FormWindows);
        else
            m_state.MessageBox("No Forms Available for Paste!", 48, Caption(), hWnd());
        break;
    }
    case 1:
        PutOnClipboard();
        break;
    default:
        SaveToFile();
        break;
    }
}

void frmScreenCapture::SaveToFile()
{
    auto* dialog = Control<forms::CommonDialog>("CMDialog1");
    forms::Picture picture = StoredPicture();
    if (!dialog || !picture)
        return;
    dialog->DialogTitle = "Save Picture";
    // The dialog opens with "*.BMP" as its file name, so only bitmap files are listed.
    dialog->FileName = "*.BMP";
    dialog->InitDir.clear();
    dialog->Filter = "Bitmap Files (*.BMP)|*.BMP|";
    dialog->FilterIndex = 1;
    dialog->DefaultExt = "BMP";
    // With CancelError set, Cancel comes back as an error, so chosen is false and nothing is
    // written.
    dialog->CancelError = true;
    dialog->Flags = SaveFlags;
    // The modal bracket surrounds only the dialog itself and is closed whether or not a file was
    // chosen.
    RunStep(m_state.Tools().toolbar.enterModalBracket);
    vb::Expected<void> chosen = dialog->ShowSave();
    RunStep(m_state.Tools().toolbar.leaveModalBracket);
    if (!chosen)
        return;
    std::string path = dialog->FileName;
    // On failure the message names the path and the reason SaveBitmapFile returned.
    if (auto saved = SaveBitmapFile(m_state.Environment().files, path, *picture); !saved)
        m_state.MessageBox("The picture could not be saved to " + path + ": " + saved.error(), 48, Caption(), hWnd());
}

// ---- The window for the server ----

void ShowPictureCapture(ServerState& state)
{
    auto* capture = &state.Tools().Keep<frmScreenCapture>("frmScreenCapture", state);
    if (capture->IsLoaded() && capture->Visible()) {
        capture->SetFocus();
        return;
    }
    // Load runs OnLoad first, so the dialog size and caption set after it replace the layout's
    // own.
    capture->Load();
    capture->SetCaptureDlg(true);
    capture->Show(forms::Modal::No);
}

void UnloadPictureCapture(ServerState& state)
{
    // Object only looks the window up without creating one, and only a loaded window is unloaded.
    if (auto* capture = state.Tools().Object<frmScreenCapture>("frmScreenCapture"); capture && capture->IsLoaded())
        capture->Unload();
}

} // namespace server::picture
