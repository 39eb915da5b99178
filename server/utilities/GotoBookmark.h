// The Goto Bookmark window: the project's bookmarks as a list from which the user goes to one,
// deletes one or deletes them all.
#pragma once

#include "platform/forms/Form.h"

namespace forms {
class CommandButton;
class Frame;
class ImageList;
class TreeView;
} // namespace forms

namespace server {
class ServerState;
}

namespace server::utilities {

class clsBookMarkMgr;

class frmGotoBookmark : public forms::Form {
public:
    frmGotoBookmark(forms::Program& program, ServerState& state, clsBookMarkMgr& manager);

    forms::Frame* Frame1() const;
    forms::TreeView* TreeView1() const;
    forms::ImageList* ImageList1() const;
    forms::CommandButton* CmdGo() const;
    forms::CommandButton* CmdDelete() const;
    forms::CommandButton* CmdDeleteAll() const;
    forms::CommandButton* CmdClose() const;
    forms::CommandButton* CmdHelp() const;

    // Rebuilds the list from the manager: one node per bookmark, tagged with its position, the
    // first selected; or the one disabled "(No Bookmarks Have Been Set)" node. Does nothing while
    // the window is not loaded.
    void initialize();

private:
    void Go();
    void Delete();
    void DeleteAll();

    ServerState& m_state;
    clsBookMarkMgr& m_manager;
};

} // namespace server::utilities
