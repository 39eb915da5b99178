// The bookmark manager: the server's one list of bookmarks, setting a bookmark at the IDE's code
// window or form designer, going back to one, and keeping the list in the file beside the
// project. Also the toolbar's Set Bookmark and Goto Bookmark buttons.
#pragma once

#include "platform/vb/Variant.h"
#include "platform/win/Types.h"
#include "server/utilities/Bookmark.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace server {
class ServerState;
}

namespace server::utilities {

class BookmarkWait;
class frmGotoBookmark;

class clsBookMarkMgr {
public:
    explicit clsBookMarkMgr(ServerState& state);
    ~clsBookMarkMgr();
    clsBookMarkMgr(const clsBookMarkMgr&) = delete;
    clsBookMarkMgr& operator=(const clsBookMarkMgr&) = delete;

    // The bookmark at a position from 1; error 9 for a position that holds none.
    vb::Expected<clsBookMark> Bookmark(int32_t vvIndex) const;
    // Removes the bookmark at a position; a missing position is ignored.
    void RemoveBookmark(int32_t vvIndex);
    int16_t Count() const { return static_cast<int16_t>(m_bookmarks.size()); }

    // Sets a bookmark at the IDE window rlHwnd (a code window or a form designer), gives its
    // description to rvBuffer when one is given, appends it and writes the file. Returns -1 when
    // set, 0 for another kind of window, 1 when reading the code window failed (nothing changes,
    // no message), 2 for a project without a file name (after telling the user).
    int16_t SetBookmark(win::HWND rlHwnd, std::string* rvBuffer = nullptr);
    // Brings the IDE back to the bookmark at a position from 1. False for a missing position, a
    // component gone from the project, or an object, procedure or line not found.
    bool GotoBookmark(int16_t vnIndex);

    // Replaces the bookmark file with the list; a failed write is told to the user, leaves the old
    // file and keeps gbBookmarksChanged set so that the next project save tries again.
    bool Serialize();
    // Replaces the list with the bookmarks of the project's bookmark file.
    void DeSerialize();

    // Whether the last Serialize failed.
    bool LastWriteFailed() const { return m_lastWriteFailed; }
    // The project's file name, empty for an unsaved project.
    std::string ProjectFileName() const;

    frmGotoBookmark& GotoForm() { return *m_gotoForm; }
    BookmarkWait& WaitWindow() { return *m_wait; }

private:
    bool ReadCodePlace(clsBookMark& bookmark);
    bool Keys(std::string_view keys);

    ServerState& m_state;
    std::vector<clsBookMark> m_bookmarks;
    std::unique_ptr<BookmarkWait> m_wait;
    std::unique_ptr<frmGotoBookmark> m_gotoForm;
    bool m_lastWriteFailed = false;
};

// The copy routine: keeps whatever the clipboard holds (text, pictures), clears it, has the IDE
// main window copy its selection (command 1103), takes the text copied, and puts the kept
// contents back. Empty when nothing was copied; nullopt when the clipboard could not be opened.
std::optional<std::string> CopyIdeSelection(ServerState& state);

// The server's bookmark manager; null before the start-up made it or after the toolbar unloaded.
clsBookMarkMgr* BookmarkManager(ServerState& state);

// Fills the bookmarks' entries of the tool table: the manager's start-up and release, the Set and
// Goto Bookmark buttons, and the state timer's reload and the project save's write.
void InstallBookmarks(ServerState& state);

// The toolbar's two buttons; rnValue is not used.
void SetBookmarkBtn(ServerState& state, int16_t rnValue);
void GotoBookmarkBtn(ServerState& state, int16_t rnValue);

} // namespace server::utilities
