// The Goto Bookmark window's list and buttons, and the four small pictures its list shows.
#include "server/utilities/GotoBookmark.h"

#include "platform/com/Members.h"
#include "platform/forms/Button.h"
#include "platform/forms/Embedded.h"
#include "platform/forms/Frame.h"
#include "platform/forms/TreeView.h"
#include "platform/gfx/Painter.h"
#include "platform/win/Constants.h"
#include "server/core/Connector.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"
#include "server/utilities/BookmarkMgr.h"

#include <cstdlib>

namespace server::utilities {

namespace {

constexpr int HelpContext = 10;

// The layout comes from the embedded "GotoBookmark" text, or else from a text holding only a
// version line, so any control may be absent; callers test the accessors' results for null.
std::string_view Layout()
{
    return forms::EmbeddedFormText("GotoBookmark").value_or(std::string_view("VERSION 4.00\r\n"));
}

// The list's 16 x 16 pictures on the list's white: a form, a page of code, a module, and a
// barred circle for "no bookmarks".
forms::Picture Page(char kind)
{
    // Each picture starts as a white 16 x 16 bitmap and is drawn over, so the pixels left
    // untouched stay white.
    auto bitmap = std::make_shared<gfx::Bitmap>(16, 16, gfx::RGB(255, 255, 255));
    gfx::Painter p(*bitmap);
    const gfx::Color ink = gfx::RGB(0, 0, 0);
    switch (kind) {
    case 'f': // a form: a window with a blue title bar
        p.FillRect({1, 2, 15, 14}, gfx::RGB(192, 192, 192));
        p.FillRect({1, 2, 15, 5}, gfx::RGB(0, 0, 128));
        p.SetPen({ink});
        p.SetBrush(std::nullopt);
        p.Rectangle({1, 2, 15, 14});
        p.FillRect({4, 7, 12, 9}, gfx::RGB(255, 255, 255));
        p.FillRect({4, 10, 9, 12}, gfx::RGB(255, 255, 255));
        break;
    case 'c': // code: a page of lines
    case 'm': // a module: the same page with a yellow band
        p.FillRect({3, 1, 13, 15}, gfx::RGB(255, 255, 255));
        p.SetPen({ink});
        p.SetBrush(std::nullopt);
        p.Rectangle({3, 1, 13, 15});
        if (kind == 'm')
            p.FillRect({4, 2, 12, 4}, gfx::RGB(255, 255, 0));
        // Four rows, at y 5, 7, 9 and 11. Rows where y % 4 == 1 (5 and 9) run to x 11 and the
        // others (7 and 11) stop at x 9, so the lines alternate long and short.
        for (int y = 5; y <= 12; y += 2)
            p.FillRect({5, y, y % 4 == 1 ? 11 : 9, y + 1}, gfx::RGB(0, 0, 128));
        break;
    default: // no bookmarks: a red circle with a bar
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Doubled offsets from the centre (7.5, 7.5) keep the sums whole, and d is four
                // times the squared distance. The ring spans d 120..196, and the bar takes pixels
                // within one of the diagonal x = 15 - y inside it. For example, (7, 7) gives d = 2
                // and |7 - 8| = 1, so it is red; (0, 0) gives d = 450 and stays white.
                int dx = 2 * x - 15;
                int dy = 2 * y - 15;
                int d = dx * dx + dy * dy;
                if ((d >= 120 && d <= 196) || (std::abs(x - (15 - y)) <= 1 && d < 120))
                    p.SetPixel({x, y}, gfx::RGB(192, 0, 0));
            }
        break;
    }
    return bitmap;
}

} // namespace

frmGotoBookmark::frmGotoBookmark(forms::Program& program, ServerState& state, clsBookMarkMgr& manager)
    : forms::Form(program, Layout(), "GotoBookmark.frm")
    , m_state(state)
    , m_manager(manager)
{
    // Pictures are added only while the image list is empty, so loading the window again does not
    // add the four keys twice. initialize names nodes by the keys "form", "class" and "no".
    Form_Load = [this] {
        if (forms::ImageList* images = ImageList1(); images && images->Count() == 0) {
            for (auto [key, kind] : {std::pair {"form", 'f'}, {"class", 'c'}, {"module", 'm'}, {"no", 'n'}})
                (void)images->Add(key, Page(kind));
        }
        CenterForm(*this);
    };
    if (forms::CommandButton* go = CmdGo())
        go->Click = [this] { Go(); };
    if (forms::CommandButton* remove = CmdDelete())
        remove->Click = [this] { Delete(); };
    if (forms::CommandButton* removeAll = CmdDeleteAll())
        removeAll->Click = [this] { DeleteAll(); };
    if (forms::CommandButton* close = CmdClose())
        close->Click = [this] { Unload(); };
    if (forms::CommandButton* help = CmdHelp())
        help->Click = [this] { m_state.ShowHelp(HelpContext); };
    if (forms::TreeView* tree = TreeView1()) {
        // A click selects the clicked node.
        tree->NodeClick = [tree](forms::Node& node) { tree->SetSelectedItem(&node); };
        tree->DblClick = [this] {
            // Go is enabled only when initialize found bookmarks, so double-clicking the "(No
            // Bookmarks Have Been Set)" node does nothing.
            if (forms::CommandButton* go = CmdGo(); go && go->Enabled())
                Go();
        };
    }
}

// Each accessor looks up the control by its layout name and may return null.
forms::Frame* frmGotoBookmark::Frame1() const { return Control<forms::Frame>("Frame1"); }
forms::TreeView* frmGotoBookmark::TreeView1() const { return Control<forms::TreeView>("TreeView1"); }
forms::ImageList* frmGotoBookmark::ImageList1() const { return Control<forms::ImageList>("ImageList1"); }
forms::CommandButton* frmGotoBookmark::CmdGo() const { return Control<forms::CommandButton>("cmdGo"); }
forms::CommandButton* frmGotoBookmark::CmdDelete() const { return Control<forms::CommandButton>("cmdDelete"); }
forms::CommandButton* frmGotoBookmark::CmdDeleteAll() const { return Control<forms::CommandButton>("cmdDeleteAll"); }
forms::CommandButton* frmGotoBookmark::CmdClose() const { return Control<forms::CommandButton>("cmdClose"); }
forms::CommandButton* frmGotoBookmark::CmdHelp() const { return Control<forms::CommandButton>("cmdHelp"); }

void frmGotoBookmark::initialize()
{
    forms::TreeView* tree = TreeView1();
    if (!IsLoaded() || !tree)
        return;
    // The image list is set on every rebuild, before any node names a picture.
    tree->SetImageList(ImageList1());
    tree->ClearNodes();
    // Bookmark positions run from 1 to Count.
    int16_t count = m_manager.Count();
    std::string project;
    if (count > 0) {
        tree->SetEnabled(true);
        for (int16_t i = 1; i <= count; ++i) {
            auto bookmark = m_manager.Bookmark(i);
            // A position without a bookmark gets no node, but later nodes keep their own positions
            // as tags: with position 2 empty, the nodes carry "1" and "3".
            if (!bookmark)
                continue;
            auto node = tree->AddNode({}, forms::tvwLast, {}, bookmark->Description(),
                bookmark->BMType() == CodeBookmark ? "class" : "form");
            if (node)
                (*node)->Tag = std::to_string(i);
        }
        tree->SetSelectedItem(tree->NodeAt(1));
        // The caption names the first bookmark's project. With no bookmarks it names the manager's
        // project file name, and "Project1" when that is empty. The "&" makes B the access key.
        if (auto first = m_manager.Bookmark(1))
            project = first->Project();
    } else {
        (void)tree->AddNode({}, forms::tvwLast, "NoBookmarks", "(No Bookmarks Have Been Set)", "no");
        tree->SetEnabled(false);
        project = m_manager.ProjectFileName();
    }
    for (forms::CommandButton* button : {CmdGo(), CmdDelete(), CmdDeleteAll()})
        if (button)
            button->SetEnabled(count > 0);
    if (forms::Frame* frame = Frame1())
        frame->SetCaption("&Bookmarks in " + (project.empty() ? std::string("Project1") : project));
    tree->Refresh();
}

void frmGotoBookmark::Go()
{
    forms::TreeView* tree = TreeView1();
    forms::Node* node = tree ? tree->SelectedItem() : nullptr;
    if (!node)
        return;
    // The tag turns back into a position. atoi gives 0 for a tag that does not start with digits.
    m_manager.GotoBookmark(static_cast<int16_t>(std::atoi(node->Tag.c_str())));
}

void frmGotoBookmark::Delete()
{
    forms::TreeView* tree = TreeView1();
    forms::Node* node = tree ? tree->SelectedItem() : nullptr;
    if (!node) {
        // Style 48 is the exclamation message box.
        m_state.MessageBox("Nothing Selected!", 48, "Remove Bookmark");
        return;
    }
    // The bookmark is removed and the store written, then the list is rebuilt so the tags match
    // the new positions.
    m_manager.RemoveBookmark(std::atoi(node->Tag.c_str()));
    m_manager.Serialize();
    initialize();
}

void frmGotoBookmark::DeleteAll()
{
    forms::TreeView* tree = TreeView1();
    // A disabled tree means initialize found no bookmarks, so nothing is asked or deleted.
    if (!tree || !tree->Enabled())
        return;
    // Style 36 is a Yes/No question owned by this window; only Yes goes on.
    if (m_state.MessageBox("Are you sure you want to delete all bookmarks?", 36, "Delete All Bookmarks", hWnd()) != win::IDYES)
        return;
    // Position 1 is removed until Count reaches zero. The list is then rebuilt in its empty state
    // before the store is written.
    while (m_manager.Count() > 0)
        m_manager.RemoveBookmark(1);
    initialize();
    m_manager.Serialize();
    if (forms::CommandButton* removeAll = CmdDeleteAll())
        removeAll->SetEnabled(false);
}

} // namespace server::utilities
