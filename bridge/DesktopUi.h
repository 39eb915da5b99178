// The add-in's user interface on the desktop: its splash forms in the IDE's process, the system's
// message boxes and beeps, and the pump.
#pragma once

#include "bridge/AddInUi.h"

#include <cstdint>
#include <memory>
#include <string>

namespace com {
class Runtime;
}
namespace forms {
class Form;
class Program;
}
namespace fs {
class FileSystem;
}
namespace win {
class Desktop;
}

namespace bridge {

class Splash;
class ComboSplash;

// How long the system runs between two attempts of a call the server rejected as busy.
inline constexpr uint32_t BusyRetryPauseMs = 100;

class DesktopUi final : public AddInUi {
public:
    explicit DesktopUi(win::Desktop& desktop, fs::FileSystem* files = nullptr);
    ~DesktopUi() override;

    uint32_t SplashThread() override;
    bool IdeSplashExists() override;
    void PlaceComboSplash() override;
    SplashEnd ShowSplashModal(SplashKind kind, uint32_t timeoutMs) override;
    void UnloadSplash(SplashKind kind) override;
    bool IsSplashLoaded(SplashKind kind) const override;
    void DoEvents() override;
    void BusyBeep() override;
    void PauseBeforeRetry() override;
    int MessageBox(const std::string& text, int style, const std::string& caption) override;

    // The splash form of that kind, once made; for tests and the host.
    forms::Form* Form(SplashKind kind) const;

private:
    forms::Form& MakeForm(SplashKind kind);
    forms::Program& Program();

    win::Desktop& m_desktop;
    fs::FileSystem* m_files;
    std::unique_ptr<forms::Program> m_ownProgram; // when the IDE's process runs no forms of its own
    forms::Program* m_program = nullptr;
    std::unique_ptr<Splash> m_splash;
    std::unique_ptr<ComboSplash> m_comboSplash;
};

// Installs the add-in library with the desktop's user interface (see Library.h).
int32_t InstallLibrary(com::Runtime& automation, win::Desktop& desktop, fs::FileSystem* files = nullptr);

} // namespace bridge
