// The add-in's splash forms, message boxes, beeps and pump on the desktop.
#include "bridge/DesktopUi.h"

#include "bridge/Library.h"
#include "bridge/Splash.h"
#include "bridge/SplashLayout.h"
#include "platform/forms/Program.h"
#include "platform/shell/MessageBox.h"
#include "platform/win/Desktop.h"

namespace bridge {

namespace {
// Timer id that ShowSplashModal sets on the splash window and kills again on the same window, so
// the timer can be found and removed after the modal loop.
constexpr win::UINT_PTR SplashTimeoutTimer = 0x5751;
}

DesktopUi::DesktopUi(win::Desktop& desktop, fs::FileSystem* files)
    : m_desktop(desktop)
    , m_files(files)
{
}

DesktopUi::~DesktopUi()
{
    // The forms go before the program that runs them.
    m_splash.reset();
    m_comboSplash.reset();
}

forms::Program& DesktopUi::Program()
{
    // Made on first use: the forms program the current process already runs is taken if there is
    // one; only when there is none does DesktopUi build its own, kept alive by m_ownProgram, with
    // m_program pointing into it either way.
    if (!m_program) {
        m_program = forms::Program::Of(m_desktop, m_desktop.GetCurrentProcessId());
        if (!m_program) {
            m_ownProgram = std::make_unique<forms::Program>(m_desktop, m_desktop.GetCurrentProcessId(), m_files);
            m_program = m_ownProgram.get();
        }
    }
    return *m_program;
}

forms::Form& DesktopUi::MakeForm(SplashKind kind)
{
    // Each kind is built once and the same form is returned afterwards; any kind other than Splash
    // yields the combo splash.
    if (kind == SplashKind::Splash) {
        if (!m_splash)
            m_splash = std::make_unique<Splash>(Program());
        return *m_splash;
    }
    if (!m_comboSplash)
        m_comboSplash = std::make_unique<ComboSplash>(Program());
    return *m_comboSplash;
}

forms::Form* DesktopUi::Form(SplashKind kind) const
{
    // Unlike MakeForm this never builds anything, so a kind not yet shown gives null.
    if (kind == SplashKind::Splash)
        return m_splash.get();
    return m_comboSplash.get();
}

uint32_t DesktopUi::SplashThread()
{
    forms::Form& combo = MakeForm(SplashKind::ComboSplash);
    // Loading creates the window, and the thread that owns that window is what is returned.
    combo.Load();
    return m_desktop.GetWindowThreadProcessId(combo.hWnd());
}

bool DesktopUi::IdeSplashExists()
{
    return m_desktop.FindWindow("VBSplash", nullptr) != 0;
}

void DesktopUi::PlaceComboSplash()
{
    forms::Form& combo = MakeForm(SplashKind::ComboSplash);
    combo.Load();
    win::HWND strip = combo.hWnd();
    win::HWND ideSplash = m_desktop.FindWindow("VBSplash", nullptr);
    win::Rect desktopRect = m_desktop.WindowRect(m_desktop.GetDesktopWindow());
    win::Rect ideRect = m_desktop.WindowRect(ideSplash);
    win::Rect stripRect = m_desktop.WindowRect(strip);
    // The strip is raised topmost before anything moves so it stays above the IDE splash it will
    // sit under.
    m_desktop.SetWindowPos(strip, win::HWND_TOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
    gfx::Point ideAt = CenteredIdeSplash(desktopRect, {ideRect.Width(), ideRect.Height()}, stripRect.Height());
    m_desktop.MoveWindow(ideSplash, ideAt.x, ideAt.y, ideRect.Width(), ideRect.Height(), true);
    // The IDE splash's rect is read again after the move so the strip goes under where that window
    // actually ended up, not where it was asked to go.
    ideRect = m_desktop.WindowRect(ideSplash);
    gfx::Point stripAt = StripUnder(ideRect);
    m_desktop.MoveWindow(strip, stripAt.x, stripAt.y, stripRect.Width(), stripRect.Height(), true);
}

SplashEnd DesktopUi::ShowSplashModal(SplashKind kind, uint32_t timeoutMs)
{
    forms::Form& form = MakeForm(kind);
    form.Load();
    bool timedOut = false;
    win::HWND hwnd = form.hWnd();
    // The callback kills its own timer so it runs once, then marks the timeout and unloads the
    // form, which ends the modal Show below; timedOut and form are captured by reference and live
    // only until this method returns.
    m_desktop.SetTimer(hwnd, SplashTimeoutTimer, timeoutMs, [this, &timedOut, &form](win::HWND window, win::UINT, win::UINT_PTR id, win::DWORD) {
        m_desktop.KillTimer(window, id);
        timedOut = true;
        form.Unload();
    });
    form.Show(forms::Modal::Yes);
    // Once Show has returned, a timer that never fired is removed if the window still exists, so
    // it cannot call back into the finished frame.
    if (m_desktop.IsWindow(hwnd))
        m_desktop.KillTimer(hwnd, SplashTimeoutTimer);
    // A modal loop that found nothing left to wait for also counts as a splash nobody closed.
    if (form.IsLoaded())
        timedOut = true;
    // A user closing the splash before timeoutMs leaves the form unloaded and timedOut false,
    // giving Closed; the timer firing first gives TimedOut.
    return timedOut ? SplashEnd::TimedOut : SplashEnd::Closed;
}

void DesktopUi::UnloadSplash(SplashKind kind)
{
    // A kind never made or already unloaded is left alone.
    if (forms::Form* form = Form(kind); form && form->IsLoaded())
        form->Unload();
}

bool DesktopUi::IsSplashLoaded(SplashKind kind) const
{
    forms::Form* form = Form(kind);
    return form && form->IsLoaded();
}

void DesktopUi::DoEvents()
{
    m_desktop.DoEvents();
}

void DesktopUi::BusyBeep()
{
    m_desktop.MessageBeep(0);
}

void DesktopUi::PauseBeforeRetry()
{
    // Waits BusyRetryPauseMs, 100 ms, through the desktop's RunFor between two attempts of a call
    // rejected as busy.
    m_desktop.RunFor(BusyRetryPauseMs);
}

int DesktopUi::MessageBox(const std::string& text, int style, const std::string& caption)
{
    // The box is owned by whichever window is active at the moment of the call; style is passed on
    // unchanged as unsigned.
    return shell::MessageBox(m_desktop, m_desktop.GetActiveWindow(), text, caption, static_cast<uint32_t>(style));
}

int32_t InstallLibrary(com::Runtime& automation, win::Desktop& desktop, fs::FileSystem* files)
{
    // The desktop is wrapped in a shared DesktopUi and passed to the library-level overload, whose
    // result is returned as is.
    return InstallLibrary(automation, std::make_shared<DesktopUi>(desktop, files));
}

} // namespace bridge
