// Entry of the twk-ide program.
#include "apps/TwkIde.h"
#ifdef TWK_HAVE_LIVE_WINDOW
#include "apps/live/LiveWindow.h"
#endif

#include <filesystem>
#include <iostream>
#include <system_error>

// Collects the arguments after the program name and finds the executable's path, from
// /proc/self/exe or else argv[0] made absolute, then runs TwkIdeMain on the standard streams; the
// live-window opener is set only in builds with TWK_HAVE_LIVE_WINDOW and is otherwise left empty.
int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::error_code ec;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec && argc > 0)
        executable = std::filesystem::absolute(argv[0], ec);
#ifdef TWK_HAVE_LIVE_WINDOW
    apps::OpenLiveFrontEnd openLive = apps::live::OpenLiveWindow;
#else
    apps::OpenLiveFrontEnd openLive;
#endif
    return apps::TwkIdeMain(args, std::cin, std::cout, std::cerr, executable, openLive);
}
