// The seams through which the server's start-up, shut-down, menus and toolbar reach the tool
// libraries. Each library fills its entries when the server process starts; core calls them and
// includes no tool's headers, so a tool that is not built simply has no entry.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace server {

class ServerState;

// One step a tool library does for the start-up or the shut-down; an empty step does nothing.
template<class... Args>
using ToolStep = std::function<void(Args...)>;

template<class... Args>
void RunStep(const ToolStep<Args...>& step, Args... args)
{
    if (step)
        step(std::forward<Args>(args)...);
}

struct ToolTable {
    // The toolbar form's part of the start-up and the shut-down.
    struct ToolbarSteps {
        ToolStep<> load;                  // load the form, build the catalogue and the buttons
        ToolStep<> watchToolbox;          // the toolbox joins the main window's subclasser
        ToolStep<bool> showForm;          // show or hide the form (its rows stay in the IDE)
        ToolStep<> dockRows;              // the rows into the IDE main window
        ToolStep<> watchToolWindows;      // the IDE's tool windows to the second subclasser
        ToolStep<> startHooks;            // the three window hooks
        ToolStep<> showToolWindowButtons; // the tool-window toggles follow their windows
        ToolStep<> releaseMainWindow;     // the main window leaves the first subclasser
        ToolStep<> unload;                // unload the form
        ToolStep<> stopTimer;             // the state timer stops (the shut-down's first step)
        ToolStep<> removeContextMenuEntries;
        // The modal bracket around every modal dialog and message box of the server.
        ToolStep<> enterModalBracket;
        ToolStep<> leaveModalBracket;
        ToolStep<> releaseTooltipWindow;  // the tooltip window object goes, with its window
    } toolbar;

    // The alignment palette's part of the start-up, the shut-down and a new project.
    struct LayoutSteps {
        ToolStep<> loadPalette;   // load the palette, hidden
        ToolStep<> clearMemory;   // a new project: no records; Memorize up, Undo and Redo off
        ToolStep<> releaseMemory; // the shut-down gives the position memory back
    } layout;

    // The picture tools' part of the shut-down.
    struct PictureSteps {
        ToolStep<> unloadCapture; // unload the Picture Capture window
    } picture;

    // What the toolbar's state timer and menus ask of the tools built on it.
    struct StateHooks {
        ToolStep<> reloadBookmarks;                          // the bookmarks of a new project
        ToolStep<> saveBookmarks;                            // before the IDE saves the project
        ToolStep<> resetPalette;                             // another project file
        ToolStep<int16_t, int16_t, int16_t> enablePalette;   // IDE mode, form windows, window kind
        ToolStep<> showTipOfTheDay;
        ToolStep<> showZoom; // the Zoom window, modeless (the palette's magnifier)
        // AppendWindowsToPopupMenu(kind) on a menu that is about to open.
        ToolStep<int16_t, uintptr_t> appendWindows;
        ToolStep<bool> showSaving; // the AutoSave notice shows (true) or goes
    } state;

    // Shows the Code Manager modally, for the Connector's ShowModalDialog(1); the caller holds the
    // modal bracket around it.
    ToolStep<> showCodeManagerModal;

    // The server's one bookmark manager: made in the start-up, released when the toolbar form
    // unloads.
    ToolStep<> createBookmarkManager;
    ToolStep<> releaseBookmarkManager;
    // Loads the Tip of the Day window, hidden, for the start-up when tips show at start-up.
    ToolStep<> loadTipOfTheDay;

    // What a toolbar or palette button does, by its id ("ID_CODEMAN"), given its new value.
    std::map<std::string, std::function<void(int16_t value)>, std::less<>> buttons;
    // What a command of the server's menus or context-menu entries does, by its identifier.
    std::map<int, std::function<void()>> commands;

    // The objects a library keeps for the life of the server process, by a name of its own.
    // They end before the server's forms runtime does.
    std::map<std::string, std::shared_ptr<void>, std::less<>> objects;

    template<class T>
    T* Object(std::string_view name) const
    {
        auto found = objects.find(name);
        return found == objects.end() ? nullptr : static_cast<T*>(found->second.get());
    }

    // The object kept by this name, made from the arguments the first time it is asked for.
    template<class T, class... Args>
    T& Keep(std::string_view name, Args&&... args)
    {
        if (T* kept = Object<T>(name))
            return *kept;
        auto made = std::make_shared<T>(std::forward<Args>(args)...);
        T& result = *made;
        objects.emplace(std::string(name), std::move(made));
        return result;
    }
};

// Fills a library's entries of the table for one server process.
using ToolLibrary = std::function<void(ServerState&)>;

} // namespace server
