// The server's toolbar form. It is never shown as a window of its own: its two rows of buttons
// live inside the IDE main window in place of the IDE's own toolbar, and the hidden form carries
// the hooks and subclassers through which the server follows the IDE's windows.
#pragma once

#include "platform/forms/Form.h"
#include "platform/win/Types.h"
#include "server/core/SpyControls.h"
#include "server/toolbar/Buttons.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace forms {
class Image;
class Label;
class PictureBox;
class PictureClip;
class Timer;
} // namespace forms

namespace server {
class ServerState;
}

namespace server::toolbar {

class TipScheduler;
class TooltipWindow;

// The picture strip of the button faces: 4 rows of 41 cells of 23 x 22 pixels.
inline constexpr int FaceColumns = 41;
inline constexpr int FaceRows = 4;
enum class Face { Up = 0, Down = 1, Disabled = 2, Fourth = 3 };

// The IDE's commands the toolbar form itself gives.
inline constexpr int IdeExitCommand = 1016;
inline constexpr int IdeLockControlsCommand = 1114;
// What TabShow hands on to the tab-order tool, which keeps it in the tool table as "TabShow".
using TabShowFunction = std::function<void(
    int16_t start, std::span<const int32_t> tabord, std::span<const int32_t> lft, std::span<const int32_t> tp)>;
// The deferred events the form posts itself.
inline constexpr uint32_t CaptionChangedEvent = 1;
inline constexpr uint32_t RestoreWindowsEvent = 0xF120;

class TWKMain : public forms::Form {
public:
    explicit TWKMain(ServerState& state);
    ~TWKMain() override;

    ServerState& State() const { return m_state; }

    // ---- Public fields ----
    // True when the IDE mode must be read again from the IDE main window's caption.
    int16_t pnCheckVBMode = 0;
    // When the project was last saved, as a date.
    double mvLastSavedTime = 0;

    // ---- The buttons ----
    Buttons& ToolbarButtons() { return m_buttons; }
    const Buttons& ToolbarButtons() const { return m_buttons; }
    // Lays the buttons of the toolbar's set out in the two rows.
    void ShowToolbar();
    // Where the rows end, in twips from the IDE main window's left: at the IDE's own boxes on the
    // bar, beside which the control-name panel sits below.
    double RowEdge() const { return m_rowEdge; }
    void SetButtonEnable(std::string_view rsBtnToolID, int16_t rnNewEnabled);
    void SetButtonValue(std::string_view rsBtnToolID, int16_t rnNewValue);
    int16_t GetButtonEnable(std::string_view rsBtnToolID) const;
    int16_t GetButtonValue(std::string_view rsBtnToolID) const;
    // The screen rectangle in pixels of the image that shows the button; nullopt when the
    // button is not on the toolbar.
    std::optional<win::Rect> ButtonScreenRect(std::string_view id) const;
    // Shows the cell of the strip at this row for the button at a position.
    void ShowFace(int16_t position, Face face);
    // The picture strip's cell a button's image shows now (-1 when it shows none).
    int ShownCell(int16_t position) const;

    // ---- The IDE's commands ----
    void FormBtn();
    void ModuleBtn();
    void OpenProjectBtn();
    void SaveProjectBtn();
    void LockControlsBtn();
    void MenuEditorBtn();
    void ObjectBrowserBtn();
    void StartBtn();
    void BreakBtn();
    void EndBtn();
    void ToggleBreakpointBtn();
    void InstantWatchBtn();
    void CallsBtn();
    void StepIntoBtn();
    void StepOverBtn();
    void MakeEXEBtn();
    void ProjectBtn(int16_t rnValue);
    void PropertiesBtn(int16_t rnValue);
    // Shows the alignment palette (true) or hides it, through the palette's entry in the tools.
    void AlignBtn(int16_t rnValue);

    // ---- The tab-order tool, whose work lives in the layout library ----
    // The manual tab-order run, as "ID_TABSET" gives it.
    void TabBtn();
    // Paints the run's tab indexes onto the form: those below start white on red, the others
    // black on yellow.
    void TabShow(int16_t start, std::span<const int32_t> tabord, std::span<const int32_t> lft, std::span<const int32_t> tp);

    // ---- The toolbar and the menus follow the IDE ----
    void EnableAllButtons(bool vbEnabled);
    void SetToolbarState();
    void SetMenuState();
    // The modal bracket: the IDE and the server's toolbar, menu and palette are disabled while a
    // modal dialog or message box of the server shows. Brackets nest; the outermost acts.
    void EnterModalBracket();
    void LeaveModalBracket();
    int ModalDepth() const { return m_modalDepth; }
    // One tick of the 100 ms state timer.
    void StateTimerTick();
    void StopTimer();
    // Deletes the entries the server added to the IDE's context menus.
    void RemoveContextMenuEntries();
    // A command of the server's menus or context-menu entries, or one of the IDE's watched ones.
    void MenuCommand(int id);
    // The kind of the active IDE window: 0 other, 1 form designer, 2 code window.
    int16_t ActiveWindowKind() const { return m_windowKind; }
    // True while the IDE runs or is in break mode, and while the modal bracket is open.
    bool greyed = false;


    // ---- Controls ----
    forms::PictureBox* Row(int index) const;
    forms::Image* ImageAt(int16_t position) const;
    forms::PictureClip* PictureClip1() const;
    forms::PictureBox* Picture1() const;
    forms::Label* Label1() const;
    forms::Timer* Timer1() const;
    forms::Timer* TmrToolTip() const;

    // ---- The start-up's and shut-down's steps ----
    void AttachMainWindow();      // the first and third subclassers on the IDE main window
    void WatchToolbox();          // the toolbox joins the first subclasser
    void DockRows();              // the rows and the control-name panel into the IDE main window
    void WatchToolWindows();      // the tool windows under the second subclasser
    void StartHooks();            // the mouse, keyboard and hit-test hooks
    void ShowToolWindowButtons(); // the tool-window toggles follow their windows
    void ReleaseMainWindow();     // the IDE main window leaves the first subclasser

    // ---- Shared state kept by the toolbar ----
    int16_t lastWindowKind = -1;
    int16_t lastLockControls = -99;
    bool paletteEnabled = true;
    // The code or form window that was active before the user turned to the toolbar.
    win::HWND lastIdeWindow = 0;
    // The alignment palette's window, while it is loaded; the mouse hook treats it like a row.
    win::HWND paletteWindow = 0;
    bool IsTemporarilyUnlocked() const { return m_temporarilyUnlocked; }
    bool IsOverToolbar() const { return m_overToolbar; }
    bool SystemCommandHookEnabled() const { return m_winHookSysCmd.HookEnabled(); }
    void SetSystemCommandHookEnabled(bool on) { m_winHookSysCmd.SetHookEnabled(on); }
    SubClass& SubClass4() { return m_subClass4; }

    // ---- AutoSave and customisation ----
    // The AutoSave toggle: -1 on, 0 off; as the last session left it, whether or not its button
    // is shown.
    int16_t pnAutoSave = 0;
    // The toggle's new value, from its button or the menu command.
    void AutoSaveBtn(int16_t rnValue);
    // Shows face vnType (1 up, 2 down, 3 disabled, 4 the second clock) on the AutoSave button,
    // leaving its value and enabled state as they are.
    void ToggleClock(int16_t vnType);
    // One tick of the 1 s AutoSave timer: saves the project once the interval has passed.
    void AutoSaveTick();
    // Turns AutoSave on or off as the last session left it.
    void ReadAutoSaveSetting();
    forms::Timer* TmrAutoSave() const;
    // After a rebuild the buttons follow the IDE, the tool windows, the palette and AutoSave.
    void RestateToolbar();

    // ---- Tooltips ----
    // The tooltip window object; null before the form loads and after the shut-down releases it.
    TooltipWindow* Tooltip() const;
    TipScheduler& Tips() { return *m_tips; }
    // The tooltip scheduler: the tip of the button under the mouse, or an empty text to hide it.
    void ScheduleTip(std::string_view tip);
    // The tip at the cursor at once, topmost and without activation (rlX and rlY are not used).
    void ShowTip(int32_t rlX, int32_t rlY, std::string_view rsTipText);
    void HideTip();

    // ---- Seams for the tools built on the toolbar ----
    // Every dispatch of a pressed button, after the disabled check (tests observe presses here).
    std::function<void(std::string_view id, int16_t value)> OnDispatch;
    // A key of the tab-order run while it waits.
    std::function<void(const win::HookEvent&)> OnTabOrderKey;
    // The IDE's mode has been read from its caption.
    std::function<void()> OnModeRead;

private:
    void FormLoad();
    void FormUnload();
    void BindImage(forms::Image& image);
    void BindRow(forms::PictureBox& row);
    void LoadFaces();
    double IdeBoxesLeft() const;

    // Press, move and release of a button image.
    void ImageMouseDown(int16_t position);
    void ImageMouseMove(int16_t position);
    void ReleaseHeld();
    void TrackHeld();
    void BtnPushed(std::string_view vsId, int16_t rsValue);
    void PushButtonAction(std::string_view vsId, int16_t rsValue);
    // Activates the window the user came from again and gives it the focus.
    void GiveFocusBack(win::HWND hwnd);

    // Commands, state and context menus.
    void PostIdeCommand(int id);
    void SendIdeCommand(int id);
    void DispatchTool(std::string_view id, int16_t value);
    void ShowToolWindow(win::HWND hwnd, int16_t show, std::string_view id, bool normalWhenMinimised);
    void SetServerMenuEnabled(bool enabled);
    bool ServerMenuEnabled() const;
    void EnableMenuCommand(int id, bool enabled);
    void ShowHiddenAtRun();
    void HideForRun();
    int16_t ReadWindowKind(int16_t formWindows);
    void ExtendContextMenu(win::HMENU menu, win::HWND owner);
    void AppendCodeMenuEntries(win::HMENU menu, bool breakMode);
    void AppendDesignerMenuEntries(win::HMENU menu);
    win::HMENU NewSubMenu(std::initializer_list<std::pair<std::string_view, int>> entries);
    void EnableEntriesByText(win::HMENU menu, bool enable, std::initializer_list<std::string_view> texts);
    void SetBookmarkEvent(uint32_t value);

    // Hook and subclass handlers.
    void MainWindowMessage(win::Message& msg, win::LRESULT& result, bool& suppressDefault);
    void HeightRule(bool& suppressDefault);
    void MinimiseIde();
    void RestoreIde();
    void RestoreWindowLists();
    void ToolWindowMessage(win::Message& msg);
    bool MouseHook(const win::HookEvent& event);
    bool KeyboardHook(const win::HookEvent& event);
    bool HitTestHook(const win::HookEvent& event);
    bool SystemCommandHook(const win::HookEvent& event);
    void ReadModeFromCaption();
    bool IsRowWindow(win::HWND hwnd) const;
    bool AltDown() const;

    // The name of a component (or "the project") that has no file yet; nothing when every one
    // has; an empty name when the IDE cannot be asked.
    std::optional<std::string> NeverSavedComponent();
    bool ProjectDirty();

    ServerState& m_state;
    Buttons m_buttons;
    bool m_autoSaving = false;
    bool m_userSavePending = false;
    bool m_autoSaveRead = false;
    bool m_toldNeverSaved = false;
    double m_lastAutoSaveTry = 0;
    int16_t m_loadedImages = 0;
    double m_rowEdge = 6400;
    std::optional<int16_t> m_pressed;
    bool m_abandoned = false;
    bool m_overToolbar = false;
    bool m_temporarilyUnlocked = false;
    bool m_skipNextMove = false;
    win::HWND m_row0 = 0;
    win::HWND m_row1 = 0;
    win::HWND m_pictureHost = 0;
    win::Rect m_pictureHostRect;
    std::vector<int> m_shownCells;

    // What the IDE's minimising hid, for its restore.
    struct MinimiseMemory {
        bool inUse = false;
        std::vector<win::HWND> forms;
        bool properties = false;
        bool project = false;
        bool toolbox = false;
        bool colorPalette = false;
    } m_minimised;

    int m_modalDepth = 0;
    // The server menu and the greyed flag as the outermost bracket found them.
    bool m_bracketMenuEnabled = true;
    bool m_bracketGreyed = false;
    std::vector<int16_t> m_savedEnabled; // positions EnableAllButtons(false) disabled
    int16_t m_windowKind = 0;
    bool m_timerBusy = false;
    std::string m_projectFileName;
    std::vector<win::HWND> m_hiddenAtRun;
    win::HMENU m_codeMenuDesign = 0;
    win::HMENU m_codeMenuBreak = 0;
    win::HMENU m_designerMenu = 0;

    SubClass m_subClass1;
    SubClass m_subClass2;
    SubClass m_subClass3;
    SubClass m_subClass4;
    WinHook m_winHook1;
    WinHook m_winHook2;
    WinHook m_winHook3;
    WinHook m_winHookSysCmd;
    std::unique_ptr<TipScheduler> m_tips;
};

// Registers the toolbar's steps of the start-up and the shut-down in the server's tool table.
void InstallToolbar(ServerState& state);
// The toolbar form of a server process, once it is loaded; null before and after.
TWKMain* ToolbarForm(ServerState& state);

} // namespace server::toolbar
