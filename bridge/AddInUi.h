// What the add-in shows and hears on the IDE's side of the screen: its splash forms, message
// boxes and beeps. The desktop's implementation is in DesktopUi; tests may record instead.
#pragma once

#include <cstdint>
#include <string>

namespace bridge {

enum class SplashKind { Splash, ComboSplash };

// How a modal splash ended.
enum class SplashEnd { Closed, TimedOut };

// Message-box styles the add-in uses, numbered as the system numbers them.
inline constexpr int MB_ICONEXCLAMATION = 48;
inline constexpr int MB_ICONINFORMATION = 64;
inline constexpr int MB_SYSTEMMODAL = 4096;

class AddInUi {
public:
    virtual ~AddInUi() = default;

    // The thread that owns the combined splash; asking loads that form without showing it. The
    // add-in lives in the IDE's process, so this is the IDE thread.
    virtual uint32_t SplashThread() = 0;
    // True while the IDE's own start-up splash window (class "VBSplash") exists.
    virtual bool IdeSplashExists() = 0;
    // Loads the combined splash and places it with the IDE's splash as one block on the desktop.
    virtual void PlaceComboSplash() = 0;
    // Shows a splash modally until UnloadSplash closes it or timeoutMs of clock time pass.
    virtual SplashEnd ShowSplashModal(SplashKind kind, uint32_t timeoutMs) = 0;
    // Unloads the form if it is loaded; nothing otherwise.
    virtual void UnloadSplash(SplashKind kind) = 0;
    virtual bool IsSplashLoaded(SplashKind kind) const = 0;

    // Lets pending window messages run.
    virtual void DoEvents() = 0;
    // The beep of a call the server rejected as busy; the system then runs a moment before the
    // call is made again, so that whatever keeps the server busy can end.
    virtual void BusyBeep() = 0;
    virtual void PauseBeforeRetry() = 0;
    // Shows a message box owned by the IDE; returns the button pressed.
    virtual int MessageBox(const std::string& text, int style, const std::string& caption) = 0;
};

} // namespace bridge
