// The tab-order tool: the manual run that numbers the controls of the active form by the clicks
// of the developer, with its red banner and the numbers painted onto the form, and the install
// function that gives the toolbar its "ID_TABSET" button, TabShow and the AutoTab command.
#pragma once

#include "platform/forms/Form.h"
#include "platform/win/Types.h"
#include "server/core/SpyControls.h"
#include "server/layout/TabOrderEngine.h"
#include "server/layout/TabOrderTable.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace forms {
class Panel3D;
}
namespace vb {
class Variant;
}
namespace win {
struct HookEvent;
}

namespace server {
class Connector;
class ServerState;
} // namespace server

namespace server::layout {

class AutoTab;

// The banner over the form's caption bar while a manual run waits: one red panel with white text.
class TabFrm : public forms::Form {
public:
    explicit TabFrm(forms::Program& program);
    forms::Panel3D* Panel() const;
    void SetCaptionText(std::string_view text);
    std::string CaptionText() const;
};

// The form's scale as it was before the tool switched it to twips.
struct SavedFormScale {
    int16_t mode = 1;
    bool switched = false; // false when the form was in twips already and nothing was set
    std::vector<vb::Variant> userScale; // ScaleWidth, ScaleHeight, ScaleTop, ScaleLeft for mode 0
};

// Reads the form's ScaleMode (and, for a user-defined scale, the four values that make it) and
// sets ScaleMode 1; RestoreFormScale puts the mode back and then the four values in that order.
// A form in twips already is left alone both times, so that it is not marked changed.
SavedFormScale SwitchFormToTwips(Connector& connector);
void RestoreFormScale(Connector& connector, const SavedFormScale& saved);

// Clears the designer's selection: a left press and release far outside every control.
void ClearDesignerSelection(ServerState& state, win::HWND designer);

inline constexpr std::string_view NoControlsText = "There are no controls on this form.";
inline constexpr std::string_view TabOrderTitle = "Tab Order";

class TabOrderTool {
public:
    explicit TabOrderTool(ServerState& state);
    ~TabOrderTool();
    TabOrderTool(const TabOrderTool&) = delete;
    TabOrderTool& operator=(const TabOrderTool&) = delete;

    // Starts a manual run from the server's own message loop. The run waits for clicks in the
    // IDE's designer, so it must not run inside a message the IDE sent (the menu command comes
    // that way) while the IDE waits for the answer.
    void StartTabBtn();
    // The whole manual run, from the no-controls check to the keep-or-restore question.
    void TabBtn();
    // Paints the tab indexes onto the screen, clipped to the form's client area of the current
    // run: an index below start white on red, the others black on yellow.
    void TabShow(int16_t start, std::span<const int32_t> tabord, std::span<const int32_t> lft,
        std::span<const int32_t> tp);

    // Shows the AutoTab dialog, modeless.
    void ShowAutoTab();
    AutoTab* AutoTabDialog() const { return m_autoTab.get(); }

    // What a run shows, for tests.
    bool Running() const { return m_running; }
    TabFrm* Banner() const { return m_banner.get(); }
    const TypedIndex& Typed() const { return m_typed; }
    // The form's client area on the screen in pixels, as the run took it.
    win::Rect ClientRect() const { return m_client; }

private:
    void RunClicks(Connector& connector);
    void WaitForSelection(Connector& connector);
    void WaitFor(uint32_t ms);
    // Lets the press of a mouse button end before going on: its release belongs to the run too,
    // and the designer repaints at the release.
    void WaitForRelease(uint32_t button);
    void OnKey(const win::HookEvent& event);
    void ShowNextIndex();
    void ShowBanner(std::string_view text);
    void Repaint(Connector& connector);
    // The designer painted itself or moved in the z-order: the numbers go on again and the banner
    // back above it.
    void DesignerChanged();
    void Beep();
    void EndRun(Connector& connector);

    ServerState& m_state;
    SubClass m_starter;
    SubClass m_designerWatch;
    bool m_repaintPosted = false;
    std::unique_ptr<TabFrm> m_banner;
    std::unique_ptr<AutoTab> m_autoTab;

    // The state of a manual run.
    bool m_running = false;
    win::HWND m_designer = 0;
    win::Rect m_client;
    int32_t m_count = 0;
    int32_t m_indexed = 0;
    TabTable m_table;
    std::vector<int32_t> m_saved;
    TypedIndex m_typed;
    bool m_wrapped = false;
    bool m_changed = false;
    bool m_lockSent = false;
    bool m_saverSwitchedOff = false;
    SavedFormScale m_scale;
};

// The tab-order tool of a server process, once installed.
TabOrderTool* TabOrder(ServerState& state);

// Registers "ID_TABSET" (the manual run, also reached by the command 10124), the AutoTab command
// 10125 and TabShow in the server's tool table.
void InstallTabOrder(ServerState& state);

} // namespace server::layout
