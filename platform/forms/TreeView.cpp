// The tree view's nodes, layout and painting, and the image list.
#include "platform/forms/TreeView.h"

#include "platform/forms/FormFile.h"
#include "platform/forms/Look.h"
#include "platform/gfx/SystemColors.h"
#include "platform/win/Desktop.h"

#include <algorithm>

namespace forms {

using namespace win;

// ---- ImageList ----

vb::Expected<void> ImageList::Add(std::string key, Picture picture)
{
    // Keys must be unique by NamesEqual; images with empty keys may repeat.
    if (!key.empty() && Find(key))
        return std::unexpected(vb::MakeError(35602, "Key is not unique in collection"));
    // The first picture sets the list's image size and later pictures leave it alone: a first
    // 32×32 picture makes ImageWidth and ImageHeight 32, which RowHeight then uses.
    if (m_images.empty() && picture) {
        m_imageWidth = picture->Width();
        m_imageHeight = picture->Height();
    }
    m_images.emplace_back(std::move(key), std::move(picture));
    return {};
}

Picture ImageList::Find(std::string_view key) const
{
    // Linear search; the first image whose key matches by NamesEqual wins.
    for (const auto& [k, picture] : m_images)
        if (NamesEqual(k, key))
            return picture;
    return nullptr;
}

bool ImageList::ApplyProperty(const Property& p)
{
    // A property without a number falls back to 16 pixels.
    if (NamesEqual(p.Name(), "ImageWidth"))
        m_imageWidth = static_cast<int>(p.Number().value_or(16));
    else if (NamesEqual(p.Name(), "ImageHeight"))
        m_imageHeight = static_cast<int>(p.Number().value_or(16));
    else if (p.Name().starts_with("_") || NamesEqual(p.Name(), "MaskColor") || NamesEqual(p.Name(), "UseMaskColor")
        || NamesEqual(p.Name(), "Visible"))
        ; // An image list is never seen at run time.
    else
        return Control::ApplyProperty(p);
    return true;
}

// ---- Node ----

void Node::SetText(std::string text)
{
    m_text = std::move(text);
    m_tree->Invalidate();
}

void Node::SetImage(std::string key)
{
    m_image = std::move(key);
    m_tree->Invalidate();
}

void Node::SetExpanded(bool expanded)
{
    // Setting the same state raises neither Expand nor Collapse.
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    m_tree->Invalidate();
    if (expanded && m_tree->Expand)
        m_tree->Expand(*this);
    else if (!expanded && m_tree->Collapse)
        m_tree->Collapse(*this);
}

bool Node::Selected() const { return m_tree->m_selected == this; }

int Node::Index() const
{
    // The position is the order in which nodes were added, not their place in the tree; removing a
    // node shifts the later ones down by one.
    for (size_t i = 0; i < m_tree->m_nodes.size(); ++i)
        if (m_tree->m_nodes[i].get() == this)
            return static_cast<int>(i) + 1;
    return 0;
}

// ---- TreeView ----

TreeView::TreeView(const TreeView& other)
    : ControlOf(other)
    , NodeClick(other.NodeClick)
    , Expand(other.Expand)
    , Collapse(other.Collapse)
    , m_imageList(other.m_imageList)
    , m_indentation(other.m_indentation)
{
}

void TreeView::SetImageList(ImageList* images)
{
    m_imageList = images;
    Invalidate();
}

vb::Expected<Node*> TreeView::AddNode(std::string_view relative, int relationship, std::string key, std::string text,
    std::string image)
{
    // Keys are checked before anything is built, so a failed add leaves the tree unchanged.
    if (!key.empty() && FindNode(key))
        return std::unexpected(vb::MakeError(35602, "Key is not unique in collection"));
    Node* anchor = nullptr;
    if (!relative.empty()) {
        anchor = FindNode(relative);
        if (!anchor)
            return std::unexpected(vb::MakeError(35601, "Element not found"));
    }
    auto node = std::make_unique<Node>();
    node->m_tree = this;
    node->m_key = std::move(key);
    node->m_text = std::move(text);
    node->m_image = std::move(image);
    Node* raw = node.get();
    // tvwChild appends the new node as the anchor's last child.
    if (anchor && relationship == tvwChild) {
        raw->m_parent = anchor;
        anchor->m_children.push_back(raw);
    } else {
        // Any other relationship makes the node a sibling of the anchor, under the anchor's parent
        // or among the roots.
        Node* parent = anchor ? anchor->m_parent : nullptr;
        std::vector<Node*>& siblings = parent ? parent->m_children : m_roots;
        raw->m_parent = parent;
        auto at = anchor ? std::find(siblings.begin(), siblings.end(), anchor) : siblings.end();
        // Without an anchor the relationship is ignored and the node goes last among the roots.
        // With siblings A, B, C and anchor B: tvwFirst gives X A B C, tvwNext A B X C, tvwPrevious
        // A X B C, and tvwLast or any other value A B C X.
        switch (anchor ? relationship : tvwLast) {
        case tvwFirst:
            siblings.insert(siblings.begin(), raw);
            break;
        case tvwNext:
            siblings.insert(at == siblings.end() ? at : at + 1, raw);
            break;
        case tvwPrevious:
            siblings.insert(at, raw);
            break;
        default:
            siblings.push_back(raw);
            break;
        }
    }
    // m_nodes owns every node; the vectors of children and roots only point into it.
    m_nodes.push_back(std::move(node));
    Invalidate();
    return raw;
}

void TreeView::Unlink(Node* node)
{
    // Iterates over a copy because each child's Unlink erases it from node->m_children; children
    // go first so the whole subtree leaves m_nodes.
    for (Node* child : std::vector<Node*>(node->m_children))
        Unlink(child);
    std::vector<Node*>& siblings = node->m_parent ? node->m_parent->m_children : m_roots;
    std::erase(siblings, node);
    if (m_selected == node)
        m_selected = nullptr;
    // Erasing the owning pointer destroys the node, so this must be the last use of node.
    std::erase_if(m_nodes, [node](const auto& n) { return n.get() == node; });
}

vb::Expected<void> TreeView::RemoveNode(std::string_view key)
{
    Node* node = FindNode(key);
    if (!node)
        return std::unexpected(vb::MakeError(35601, "Element not found"));
    Unlink(node);
    Invalidate();
    return {};
}

void TreeView::ClearNodes()
{
    m_roots.clear();
    m_nodes.clear();
    m_selected = nullptr;
    m_topRow = 0;
    Invalidate();
}

// Nodes are numbered from 1, so index 1 is m_nodes[0]; anything outside 1 to NodeCount gives null.
Node* TreeView::NodeAt(int index) const
{
    if (index < 1 || index > NodeCount())
        return nullptr;
    return m_nodes[static_cast<size_t>(index - 1)].get();
}

Node* TreeView::FindNode(std::string_view key) const
{
    for (const auto& n : m_nodes)
        if (!n->m_key.empty() && NamesEqual(n->m_key, key))
            return n.get();
    return nullptr;
}

void TreeView::SetSelectedItem(Node* node)
{
    m_selected = node;
    // Selecting a node shows it: its ancestors open.
    for (Node* p = node ? node->m_parent : nullptr; p; p = p->m_parent)
        p->m_expanded = true;
    Invalidate();
}

std::vector<std::pair<Node*, int>> TreeView::VisibleRows() const
{
    std::vector<std::pair<Node*, int>> rows;
    // Depth-first and parents before children; the children of a collapsed node are skipped. A
    // collapsed root R with child C and a second root S gives the rows (R,0), (S,0).
    std::function<void(const std::vector<Node*>&, int)> walk = [&](const std::vector<Node*>& nodes, int depth) {
        for (Node* n : nodes) {
            rows.emplace_back(n, depth);
            if (n->m_expanded)
                walk(n->m_children, depth + 1);
        }
    };
    walk(m_roots, 0);
    return rows;
}

int TreeView::RowHeight() const
{
    int image = m_imageList ? m_imageList->ImageHeight() : 0;
    // The taller of the text plus 2 and the image height plus 1: text 13 pixels high with 16-pixel
    // images gives 17.
    return std::max(gfx::GetTextMetrics(m_font).height + 2, image + 1);
}

bool TreeView::ApplyProperty(const Property& p)
{
    if (NamesEqual(p.Name(), "Indentation"))
        m_indentation = std::max(8, static_cast<int>(p.Number().value_or(19 * 15) / TwipsPerPixel));
    else if (NamesEqual(p.Name(), "Style"))
        m_style = std::clamp(static_cast<int>(p.Number().value_or(7)), 0, 7);
    else if (p.Name().starts_with("_") || NamesEqual(p.Name(), "LineStyle")
        || NamesEqual(p.Name(), "ImageList") || NamesEqual(p.Name(), "LabelEdit") || NamesEqual(p.Name(), "PathSeparator")
        || NamesEqual(p.Name(), "Sorted") || NamesEqual(p.Name(), "Appearance") || NamesEqual(p.Name(), "BorderStyle")
        || NamesEqual(p.Name(), "HideSelection"))
        ;
    else
        return Control::ApplyProperty(p);
    return true;
}

void TreeView::PaintControl(gfx::Painter& p, gfx::Rect r)
{
    bool enabled = IsEffectivelyEnabled();
    p.FillRect(r, ResolvedBackColor());
    p.DrawEdge(r, gfx::Edge::Sunken);
    gfx::Rect inner = r.Inflate(-2, -2);
    p.IntersectClip(inner);
    p.SetBkMode(gfx::BkMode::Transparent);
    int height = RowHeight();
    auto rows = VisibleRows();
    gfx::Pen dotted {look::Shadow(), 1, gfx::PenStyle::Dot};
    // Drawing starts at the scrolled-to row and stops at the first row below the inner area.
    for (size_t i = static_cast<size_t>(m_topRow); i < rows.size(); ++i) {
        auto [node, depth] = rows[i];
        int y = inner.top + static_cast<int>(i - static_cast<size_t>(m_topRow)) * height;
        if (y >= inner.bottom)
            break;
        // A depth-2 row with indentation 19 and inner.left 2 puts the box at x 44 and the label at
        // 63; OnMouseDown repeats this geometry.
        int x = inner.left + 4 + depth * m_indentation;
        int mid = y + height / 2;
        if (m_style >= 4) {
            p.SetPen(dotted);
            p.Line({x + 4, mid}, {x + m_indentation - 2, mid});
        }
        if (!node->m_children.empty()) {
            // A 9×9 box centred on the row; the horizontal bar is always drawn and the vertical
            // bar only on collapsed nodes, giving a plus or a minus.
            gfx::Rect box = gfx::Rect::FromSize(x, mid - 4, 9, 9);
            p.FillRect(box, ResolvedBackColor());
            p.SetPen({look::Shadow(), 1, gfx::PenStyle::Solid});
            p.SetBrush(std::nullopt);
            p.Rectangle(box);
            p.FillRect({box.left + 2, mid, box.right - 2, mid + 1}, look::WindowText());
            if (!node->m_expanded)
                p.FillRect({box.left + 4, box.top + 2, box.left + 5, box.bottom - 2}, look::WindowText());
        }
        int textX = x + m_indentation;
        if (m_imageList) {
            // An image key that the list does not hold leaves the label where it would be with no
            // image.
            if (Picture picture = m_imageList->Find(node->m_image)) {
                p.BitBlt(gfx::Rect::FromSize(textX, y + (height - picture->Height()) / 2, picture->Width(), picture->Height()),
                    *picture, {0, 0});
                textX += picture->Width() + 3;
            }
        }
        int textWidth = gfx::TextWidth(m_font, node->m_text) + 4;
        gfx::Rect label = gfx::Rect::FromSize(textX, y, textWidth, height);
        bool selected = node == m_selected;
        // The highlight colour only when the tree has focus; without focus the selected node keeps
        // a face-coloured band.
        if (selected && HasFocus())
            p.FillRect(label, gfx::SystemColor(gfx::COLOR_HIGHLIGHT));
        else if (selected)
            p.FillRect(label, look::Face());
        p.SetTextColor(!enabled ? look::Shadow() : selected && HasFocus() ? gfx::SystemColor(gfx::COLOR_HIGHLIGHTTEXT) : ResolvedForeColor());
        p.TextOut({textX + 2, y + 1}, node->m_text);
    }
}

void TreeView::OnMouseDown(int button, int, gfx::Point client)
{
    if (button != vbLeftButton)
        return;
    auto rows = VisibleRows();
    // Subtracts the 2-pixel border that painting insets by. Since integer division rounds toward
    // zero, y = 1 would still give row m_topRow, which is why client.y < 2 is rejected on its own.
    size_t row = static_cast<size_t>(m_topRow + (client.y - 2) / RowHeight());
    if (client.y < 2 || row >= rows.size())
        return;
    auto [node, depth] = rows[row];
    int x = 2 + 4 + depth * m_indentation;
    // The 10-pixel hit area covers the 9-pixel box; a click there toggles the node without
    // selecting it.
    if (!node->m_children.empty() && client.x >= x && client.x < x + 10) {
        node->SetExpanded(!node->m_expanded);
        return;
    }
    // A click anywhere else on the row selects the node, and NodeClick is raised even if it was
    // already selected.
    m_selected = node;
    Invalidate();
    if (NodeClick)
        NodeClick(*node);
}

void TreeView::OnDoubleClick(gfx::Point client)
{
    (void)client;
    // The double click toggles the node the first click selected, then raises DblClick.
    if (m_selected && !m_selected->m_children.empty())
        m_selected->SetExpanded(!m_selected->m_expanded);
    if (DblClick)
        DblClick();
}

bool TreeView::OnKeyDown(int keyCode, int)
{
    auto rows = VisibleRows();
    if (rows.empty())
        return false;
    // With no node selected the search leaves at at 0, so Up or Home picks the first row and Down
    // the second.
    int at = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].first == m_selected)
            at = static_cast<int>(i);
    int to = at;
    switch (static_cast<UINT>(keyCode)) {
    case VK_UP:
        to = std::max(0, at - 1);
        break;
    case VK_DOWN:
        to = std::min(static_cast<int>(rows.size()) - 1, at + 1);
        break;
    case VK_HOME:
        to = 0;
        break;
    case VK_END:
        to = static_cast<int>(rows.size()) - 1;
        break;
    // Right and Left only open or close the selected node; they never move the selection.
    case VK_RIGHT:
        if (m_selected)
            m_selected->SetExpanded(true);
        return true;
    case VK_LEFT:
        if (m_selected)
            m_selected->SetExpanded(false);
        return true;
    default:
        return false;
    }
    Node* node = rows[static_cast<size_t>(to)].first;
    // NodeClick is raised only when the selection actually moves, so Up on the first row raises
    // nothing.
    if (node != m_selected) {
        m_selected = node;
        Invalidate();
        if (NodeClick)
            NodeClick(*node);
    }
    return true;
}

} // namespace forms
