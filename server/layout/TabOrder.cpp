// The manual tab-order run, the numbers it paints onto the form, its banner, and the tool's
// entries in the server's tool table.
#include "server/layout/TabOrder.h"

#include "platform/com/Members.h"
#include "platform/forms/Embedded.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Program.h"
#include "platform/forms/Timer.h"
#include "platform/vb/Math.h"
#include "platform/win/Desktop.h"
#include "server/core/Connector.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"
#include "server/layout/AutoTab.h"
#include "server/layout/TabOrderPaint.h"
#include "server/toolbar/TWKMain.h"

#include <cmath>
#include <optional>
#include <string>

namespace server::layout {

namespace {

using win::HWND;

constexpr std::string_view SetTabIndexText = " Set TabIndex: ";
// The designer takes a press this far out as a press on the form itself, which clears the selection.
constexpr int OutsideEveryControl = 8192;

std::string_view Layout(std::string_view name)
{
    return forms::EmbeddedFormText(name).value_or(std::string_view("VERSION 4.00\r\n"));
}

// The top of the form's client area below its caption, its frame and, when it has one, its menu bar.
int ClientTopOffset(win::Desktop& desktop, HWND designer)
{
    int offset = desktop.GetSystemMetrics(win::SM_CYCAPTION) + desktop.GetSystemMetrics(win::SM_CYFRAME);
    if (desktop.GetMenu(designer))
        offset += desktop.GetSystemMetrics(win::SM_CYMENU);
    return offset;
}

} // namespace

// ---- The banner ----

TabFrm::TabFrm(forms::Program& program)
    : forms::Form(program, Layout("TabFrm"), "TabFrm.frm")
{
}

forms::Panel3D* TabFrm::Panel() const
{
    return Control<forms::Panel3D>("Panel");
}

void TabFrm::SetCaptionText(std::string_view text)
{
    if (forms::Panel3D* panel = Panel())
        panel->SetCaption(std::string(text));
}

std::string TabFrm::CaptionText() const
{
    forms::Panel3D* panel = Panel();
    return panel ? panel->Caption() : std::string();
}

// ---- The form's scale ----

SavedFormScale SwitchFormToTwips(Connector& connector)
{
    SavedFormScale saved;
    vb::CallResult mode = com::Call(connector, "GetCurrentFormProperty", "ScaleMode");
    std::optional<int16_t> read = mode.Ok() ? std::optional<int16_t>(mode.value.ToInteger().value_or(1)) : std::nullopt;
    saved.mode = read.value_or(1);
    if (read == 1)
        return saved;
    saved.switched = true;
    if (saved.mode == 0) {
        for (const char* name : {"ScaleWidth", "ScaleHeight", "ScaleTop", "ScaleLeft"})
            saved.userScale.push_back(com::Call(connector, "GetCurrentFormProperty", name).value);
    }
    com::Call(connector, "SetCurrentFormProperty", "ScaleMode", vb::Variant::Integer(1));
    return saved;
}

void RestoreFormScale(Connector& connector, const SavedFormScale& saved)
{
    if (!saved.switched)
        return;
    com::Call(connector, "SetCurrentFormProperty", "ScaleMode", vb::Variant::Integer(saved.mode));
    // Setting the mode to 0 keeps the twips scale; the four values make the user's scale again.
    if (saved.mode == 0 && saved.userScale.size() == 4) {
        const char* names[] = {"ScaleWidth", "ScaleHeight", "ScaleTop", "ScaleLeft"};
        for (size_t i = 0; i < 4; ++i)
            com::Call(connector, "SetCurrentFormProperty", names[i], saved.userScale[i]);
    }
}

void ClearDesignerSelection(ServerState& state, HWND designer)
{
    win::Desktop& desktop = state.Desktop();
    if (!designer || !desktop.IsWindow(designer))
        return;
    win::LPARAM at = win::MAKELPARAM(OutsideEveryControl, OutsideEveryControl);
    desktop.SendMessage(designer, win::WM_LBUTTONDOWN, win::MK_LBUTTON, at);
    desktop.SendMessage(designer, win::WM_LBUTTONUP, 0, at);
}

// ---- The tool ----

TabOrderTool::TabOrderTool(ServerState& state)
    : m_state(state)
    , m_starter(state.Desktop())
    , m_designerWatch(state.Desktop())
{
    m_starter.OnPostEvent = [this](uint32_t) { TabBtn(); };
    // The numbers are painted onto the screen over the designer: whatever repaints the designer
    // (a click on the form itself, a double-click, a window moved away) wipes them, so they are
    // painted again once it has done so.
    m_designerWatch.SetMessages({win::WM_PAINT, win::WM_WINDOWPOSCHANGED});
    m_designerWatch.OnMessage = [this](win::Message&, win::LRESULT&, bool&) {
        if (m_running && !m_repaintPosted)
            m_repaintPosted = m_designerWatch.PostEvent(1);
    };
    m_designerWatch.OnPostEvent = [this](uint32_t) {
        m_repaintPosted = false;
        DesignerChanged();
    };
}

void TabOrderTool::DesignerChanged()
{
    if (!m_running || !m_state.gbAwaitTabOrder)
        return;
    if (m_banner && m_banner->IsLoaded())
        m_state.SetTopmost(m_banner->hWnd(), true);
    TabShow(static_cast<int16_t>(m_wrapped ? m_indexed : m_typed.next), m_table.TabIndexes(), m_table.Lefts(), m_table.Tops());
}

TabOrderTool::~TabOrderTool()
{
    if (m_autoTab && m_autoTab->IsLoaded())
        m_autoTab->Unload();
    if (m_banner && m_banner->IsLoaded())
        m_banner->Unload();
}

void TabOrderTool::StartTabBtn()
{
    if (!m_running)
        m_starter.PostEvent(1);
}

void TabOrderTool::Beep()
{
    m_state.Desktop().MessageBeep(win::MB_OK);
}

void TabOrderTool::ShowBanner(std::string_view text)
{
    if (!m_banner)
        return;
    m_state.SetTopmost(m_banner->hWnd(), true);
    m_banner->SetCaptionText(text);
}

void TabOrderTool::ShowNextIndex()
{
    ShowBanner(std::string(SetTabIndexText) + StrOf(m_typed.next));
}

void TabOrderTool::TabShow(
    int16_t start, std::span<const int32_t> tabord, std::span<const int32_t> lft, std::span<const int32_t> tp)
{
    win::Desktop& desktop = m_state.Desktop();
    m_state.Ide().FindFormWindows();
    HWND designer = m_designer ? m_designer : m_state.Ide().FormWindows()[1];
    if (!designer || !desktop.IsWindow(designer))
        return;
    // Whatever the last click changed is painted first, so that no window's own painting wipes
    // out the numbers a moment after they appear.
    desktop.UpdateScreen();
    win::Rect window = desktop.WindowRect(designer);
    int frameX = desktop.GetSystemMetrics(win::SM_CXFRAME);
    int topOffset = ClientTopOffset(desktop, designer);

    win::DC dc = desktop.GetDC(0);
    gfx::Painter& painter = dc.Painter();
    painter.IntersectClip(m_client);
    gfx::Point origin {window.left + frameX, window.top + topOffset};
    DrawTabNumbers(painter, origin, start, tabord, lft, tp);
}

void TabOrderTool::Repaint(Connector& connector)
{
    m_table = ReadTabTable(connector, m_count);
    std::vector<int32_t> indexes = m_table.TabIndexes();
    std::vector<int32_t> lefts = m_table.Lefts();
    std::vector<int32_t> tops = m_table.Tops();
    TabShow(static_cast<int16_t>(m_wrapped ? m_indexed : m_typed.next), indexes, lefts, tops);
}

void TabOrderTool::OnKey(const win::HookEvent& event)
{
    switch (ApplyTabOrderKey(m_typed, event.vk, event.keyUp)) {
    case KeyEffect::DigitsChanged:
        if (!m_typed.digits.empty())
            ShowBanner(std::string(SetTabIndexText) + m_typed.digits);
        break;
    case KeyEffect::NextRestored:
        ShowNextIndex();
        break;
    case KeyEffect::None:
        break;
    }
}

void TabOrderTool::WaitForSelection(Connector& connector)
{
    win::Desktop& desktop = m_state.Desktop();
    auto selected = [&] {
        vb::CallResult count = com::Call(connector, "GetSelectedControlsCount");
        return count.Ok() && count.value.ToLong().value_or(0) != 0;
    };
    win::ModalResult result = desktop.RunModalLoop(
        desktop.GetCurrentThreadId(), [&] { return !m_state.gbAwaitTabOrder || selected(); });
    // Nothing is left that could click or end the run (a script ran out): the run ends as a
    // right-click would end it.
    if (result != win::ModalResult::Done)
        m_state.gbAwaitTabOrder = false;
}

void TabOrderTool::WaitForRelease(uint32_t button)
{
    win::Desktop& desktop = m_state.Desktop();
    if (desktop.GetKeyState(button) < 0)
        desktop.RunModalLoop(desktop.GetCurrentThreadId(), [&] { return desktop.GetKeyState(button) >= 0; });
}

void TabOrderTool::WaitFor(uint32_t ms)
{
    win::Desktop& desktop = m_state.Desktop();
    bool elapsed = false;
    win::UINT_PTR timer
        = desktop.SetTimer(0, 0, ms, [&](HWND, win::UINT, win::UINT_PTR, win::DWORD) { elapsed = true; });
    desktop.RunModalLoop(desktop.GetCurrentThreadId(), [&] { return elapsed; });
    desktop.KillTimer(0, timer);
}

void TabOrderTool::RunClicks(Connector& connector)
{
    while (m_state.gbAwaitTabOrder) {
        if (m_banner)
            m_state.SetTopmost(m_banner->hWnd(), true);
        WaitForSelection(connector);
        WaitForRelease(win::VK_LBUTTON);
        vb::CallResult selectedCount = com::Call(connector, "GetSelectedControlsCount");
        int32_t k = selectedCount.Ok() ? selectedCount.value.ToLong().value_or(0) : 0;
        if (k == 1) {
            com::Call(connector, "GetSelectedControlProperty", vb::Variant::Integer(0), "TabIndex");
            if (OleFailed(connector)) {
                // A line, a shape, a timer: nothing to number.
                ClearDesignerSelection(m_state, m_designer);
                Beep();
                continue;
            }
            m_changed = true;
            int32_t typed = m_typed.digits.empty() ? 0 : std::stoi(m_typed.digits);
            if (typed <= m_indexed - 1) {
                if (!m_typed.digits.empty()) {
                    m_typed.next = static_cast<int16_t>(typed);
                    m_typed.digits.clear();
                }
                com::Call(connector, "SetSelectedControlProperty", vb::Variant::Integer(0), "TabIndex",
                    vb::Variant::Integer(m_typed.next));
                ClearDesignerSelection(m_state, m_designer);
                ++m_typed.next;
                if (m_typed.next >= m_indexed) {
                    m_typed.next = 0;
                    m_wrapped = true;
                }
                ShowNextIndex();
                // Setting one index renumbers the others: all of them are read again.
                Repaint(connector);
                continue;
            }
            ShowBanner(" Value too high (Max = " + std::to_string(m_indexed - 1) + ")");
            m_typed.digits.clear();
            Beep();
            WaitFor(1000);
            ShowNextIndex();
        }
        ClearDesignerSelection(m_state, m_designer);
        std::vector<int32_t> indexes = m_table.TabIndexes();
        std::vector<int32_t> lefts = m_table.Lefts();
        std::vector<int32_t> tops = m_table.Tops();
        TabShow(static_cast<int16_t>(m_wrapped ? m_indexed : m_typed.next), indexes, lefts, tops);
    }
}

void TabOrderTool::TabBtn()
{
    if (m_running)
        return;
    std::shared_ptr<Connector> connector = m_state.RegisteredConnector();
    toolbar::TWKMain* main = toolbar::ToolbarForm(m_state);
    if (!connector || !main)
        return;
    win::Desktop& desktop = m_state.Desktop();

    // No form (a count of -1) is told like a form without controls, and nothing changes.
    int32_t count = ControlCount(*connector);
    m_state.Ide().FindFormWindows();
    HWND designer = m_state.Ide().FormWindows()[1];
    if (count < 1 || !designer || !desktop.IsWindow(designer)) {
        m_state.MessageBox(NoControlsText, 48, TabOrderTitle);
        return;
    }
    m_running = true;
    m_designer = designer;
    m_count = count;
    m_typed = TypedIndex {};
    m_wrapped = false;
    m_changed = false;
    m_lockSent = false;

    SettingsStore& store = m_state.Store();
    m_saverSwitchedOff = store.GetScreenSaverActive();
    if (m_saverSwitchedOff)
        store.SetScreenSaverActive(false);

    WaitForm& wait = m_state.Wait();
    wait.SetMessage("Getting tab order information.");
    wait.Show();

    main->StopTimer();
    ClearDesignerSelection(m_state, designer);

    win::Rect window = desktop.WindowRect(designer);
    int frameX = desktop.GetSystemMetrics(win::SM_CXFRAME);
    int frameY = desktop.GetSystemMetrics(win::SM_CYFRAME);
    m_client = win::Rect {window.left + frameX, window.top + ClientTopOffset(desktop, designer),
        window.right - frameX, window.bottom - frameY};
    // The designer paints what the press changed. Nothing else runs here: the developer's next
    // click belongs to the run, which is not listening yet.
    desktop.UpdateWindow(designer);

    m_scale = SwitchFormToTwips(*connector);
    m_table = ReadTabTable(*connector, count);
    m_saved = m_table.TabIndexes();
    m_indexed = m_table.CountIndexed();

    wait.Hide();
    desktop.SetFocus(designer);
    desktop.SetCursorPos(static_cast<int>(vb::RoundHalfEven((m_client.left + m_client.right) / 2.0)),
        static_cast<int>(vb::RoundHalfEven((m_client.top + m_client.bottom) / 2.0)));
    desktop.ClipCursor(&m_client);

    // The controls must not move under the clicks.
    if (!m_state.lockControlsOn) {
        desktop.SendMessage(
            m_state.Handles().mainWindow, win::WM_COMMAND, toolbar::IdeLockControlsCommand, 0);
        m_lockSent = true;
    }

    // The banner covers the designer's caption bar. Its place comes from the designer window,
    // which is where the form's Left and Top put it in the IDE.
    constexpr double tppX = win::TwipsPerPixelX;
    constexpr double tppY = win::TwipsPerPixelY;
    if (!m_banner)
        m_banner = std::make_unique<TabFrm>(m_state.FormsProgram());
    m_banner->Load();
    double bannerHeight = desktop.GetSystemMetrics(win::SM_CYCAPTION) * tppY;
    m_banner->Move((window.left + frameX) * tppX, (window.top + frameY) * tppY,
        (window.Width() - 2 * frameX) * tppX, bannerHeight);
    if (forms::Panel3D* panel = m_banner->Panel()) {
        panel->SetBackColor(0x0000FF); // red, as the language writes colours: blue, green, red
        panel->SetForeColor(0xFFFFFF);
        // Aligned to the top, the panel takes the banner's whole width whatever it was before.
        panel->Move(0, 0, m_banner->ScaleWidth(), bannerHeight);
    }
    m_banner->SetCaptionText(std::string(SetTabIndexText) + "0");
    m_banner->Show();

    m_state.SetTopmost(designer, true);
    desktop.SetFocus(designer);
    m_state.SetTopmost(m_banner->hWnd(), true);

    TabShow(0, m_saved, m_table.Lefts(), m_table.Tops());

    main->SubClass4().SetHwnd(designer);
    m_designerWatch.SetHwnd(designer);
    main->OnTabOrderKey = [this](const win::HookEvent& event) { OnKey(event); };
    m_state.gbAwaitTabOrder = true;
    main->SetSystemCommandHookEnabled(true);

    RunClicks(*connector);
    EndRun(*connector);
}

void TabOrderTool::EndRun(Connector& connector)
{
    win::Desktop& desktop = m_state.Desktop();
    toolbar::TWKMain* main = toolbar::ToolbarForm(m_state);
    HWND designer = m_designer;
    if (main) {
        main->SetSystemCommandHookEnabled(false);
        main->OnTabOrderKey = nullptr;
    }
    if (m_banner && m_banner->IsLoaded())
        m_banner->Unload();
    desktop.ClipCursor(nullptr);
    // The right-click that ended the run is released over the designer, which would open its
    // context menu: the release still goes to the subclasser, which swallows it.
    WaitForRelease(win::VK_RBUTTON);
    if (main)
        main->SubClass4().SetHwnd(0);
    m_designerWatch.SetHwnd(0);
    RestoreFormScale(connector, m_scale);
    if (desktop.IsWindow(designer)) {
        // Hidden and shown, the designer paints itself again without the numbers.
        desktop.ShowWindow(designer, win::SW_HIDE);
        desktop.ShowWindow(designer, win::SW_SHOW);
        desktop.UpdateWindow(designer);
    }

    if (m_changed) {
        int answer = m_state.MessageBox("Would you like to keep the changes?", 36, TabOrderTitle, designer);
        if (answer == win::IDNO) {
            WaitForm& wait = m_state.Wait();
            wait.SetMessage("Restoring tab order.");
            wait.Show();
            for (int position : RestoreOrder(m_saved)) {
                com::Call(connector, "SetControlProperty", vb::Variant::Long(position), "TabIndex",
                    vb::Variant::Integer(static_cast<int16_t>(m_saved[static_cast<size_t>(position)])));
            }
            wait.Hide();
        }
    }

    if (m_lockSent)
        desktop.SendMessage(
            m_state.Handles().mainWindow, win::WM_COMMAND, toolbar::IdeLockControlsCommand, 0);
    m_state.gbAwaitTabOrder = false;
    if (desktop.IsWindow(designer))
        m_state.SetTopmost(designer, false);
    if (main) {
        if (forms::Timer* timer = main->Timer1())
            timer->SetEnabled(true);
    }
    if (m_saverSwitchedOff)
        m_state.Store().SetScreenSaverActive(true);
    m_designer = 0;
    m_running = false;
}

void TabOrderTool::ShowAutoTab()
{
    if (!m_autoTab)
        m_autoTab = std::make_unique<AutoTab>(m_state);
    m_autoTab->Show();
}

// ---- Registration ----

TabOrderTool* TabOrder(ServerState& state)
{
    return state.Tools().Object<TabOrderTool>("TabOrder");
}

void InstallTabOrder(ServerState& state)
{
    ToolTable& tools = state.Tools();
    auto tool = [&state]() -> TabOrderTool& {
        if (TabOrderTool* existing = TabOrder(state))
            return *existing;
        auto made = std::make_shared<TabOrderTool>(state);
        state.Tools().objects["TabOrder"] = made;
        return *made;
    };
    tools.buttons["ID_TABSET"] = [tool](int16_t) { tool().StartTabBtn(); };
    // The toolbar has told "no controls" already when the form has none.
    tools.commands[10125] = [tool] { tool().ShowAutoTab(); };
    tools.objects["TabShow"] = std::make_shared<toolbar::TabShowFunction>(
        [tool](int16_t start, std::span<const int32_t> tabord, std::span<const int32_t> lft,
            std::span<const int32_t> tp) { tool().TabShow(start, tabord, lft, tp); });
}

} // namespace server::layout
