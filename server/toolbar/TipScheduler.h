// When the toolbar's tip shows and hides: half a second after the mouse comes to rest on a
// button, at once away when it moves on or leaves. Kept by the toolbar form, with the tooltip
// window object, its timer and the subclasser that repaints the window.
#pragma once

#include "platform/win/Types.h"
#include "server/core/SpyControls.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace server::toolbar {

class TWKMain;
class TooltipWindow;

// The name under which the tooltip window object lives in the server's tool table: it outlives
// the toolbar form and goes when the Connector ends.
inline constexpr std::string_view TooltipObjectName = "TooltipWindow";
// How long the mouse rests on a button before its tip shows, and how soon a leaving mouse hides
// it, in milliseconds.
inline constexpr int TipDelayMs = 500;
inline constexpr int TipHideDelayMs = 1;

class TipScheduler {
public:
    explicit TipScheduler(TWKMain& form);
    ~TipScheduler();
    TipScheduler(const TipScheduler&) = delete;
    TipScheduler& operator=(const TipScheduler&) = delete;

    // The form's load: makes the tooltip window object and wires the tooltip timer.
    void Load();
    // The form's unload: the subclasser leaves the window and the tip goes away.
    void Unload();
    // The start-up: the subclasser repaints the tooltip window from now on.
    void AttachSubclass();

    // The tooltip window object; null before the form's load and after the shut-down.
    TooltipWindow* Tooltip() const;

    // A new text arms the timer: a tip shows after a rest, an empty text hides it. The same text
    // again changes nothing. Nothing happens while the setting ToolTips is not 1.
    void Schedule(std::string_view text);
    // A press on a button: the tip waiting to show is dropped and a shown one hides. The mouse
    // resting on the pressed button arms no new tip; moving on to another button does.
    void CancelForPress();
    // The timer's tick: shows the pending tip when the cursor is still over the IDE main
    // window, one of its children (the rows) or the alignment palette, else hides it.
    void Tick();
    // Shows the tip at the cursor, topmost, without activating it.
    void Show(std::string_view text);
    void Hide();

    // Whether a window under the cursor counts as the toolbar's area: the IDE main window, a
    // child of it, or the alignment palette. A button's image counts as the row or the palette
    // it lies in.
    bool IsTipArea(win::HWND hwnd) const;

    const std::string& LastScheduled() const { return m_lastScheduled; }
    bool TipShowing() const { return m_tipShowing; }

private:
    void ShowAtCursor();

    TWKMain& m_form;
    // The object lives in the tool table; the scheduler only looks at it while it is there.
    std::weak_ptr<TooltipWindow> m_tooltip;
    std::string m_lastScheduled;
    bool m_tipShowing = false;
    SubClass m_sbcTooltip;
};

} // namespace server::toolbar
