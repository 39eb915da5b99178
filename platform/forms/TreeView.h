// The tree view with its nodes, and the image list whose pictures the nodes show by key.
#pragma once

#include "platform/forms/Control.h"

#include <map>

namespace forms {

class ImageList : public ControlOf<ImageList> {
public:
    ImageList() : ControlOf("ComctlLib.ImageList") { m_visible = false; }

    std::string Kind() const override { return "ImageList"; }
    bool HasTabIndex() const override { return false; }

    // ListImages.Add: a picture under a key; error 35602 for a key in use.
    vb::Expected<void> Add(std::string key, Picture picture);
    Picture Find(std::string_view key) const;
    int Count() const { return static_cast<int>(m_images.size()); }
    void Clear() { m_images.clear(); }
    int ImageWidth() const { return m_imageWidth; }
    int ImageHeight() const { return m_imageHeight; }

    bool ApplyProperty(const Property& property) override;

protected:
    std::string WindowClassName() const override { return "TwkImageList"; }

private:
    std::vector<std::pair<std::string, Picture>> m_images;
    int m_imageWidth = 16;
    int m_imageHeight = 16;
};

// Relationships of Nodes.Add.
constexpr int tvwFirst = 0;
constexpr int tvwLast = 1;
constexpr int tvwNext = 2;
constexpr int tvwPrevious = 3;
constexpr int tvwChild = 4;

class TreeView;

class Node {
public:
    const std::string& Key() const { return m_key; }
    const std::string& Text() const { return m_text; }
    void SetText(std::string text);
    // The key of its picture in the tree's image list.
    const std::string& Image() const { return m_image; }
    void SetImage(std::string key);
    std::string Tag;
    Node* Parent() const { return m_parent; }
    const std::vector<Node*>& Children() const { return m_children; }
    bool Expanded() const { return m_expanded; }
    void SetExpanded(bool expanded);
    bool Selected() const;
    // 1-based position in the tree's Nodes collection.
    int Index() const;

private:
    friend class TreeView;
    TreeView* m_tree = nullptr;
    std::string m_key;
    std::string m_text;
    std::string m_image;
    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
    bool m_expanded = false;
};

class TreeView : public ControlOf<TreeView> {
public:
    TreeView() : ControlOf("ComctlLib.TreeView") { m_backColor = 0x80000005; m_foreColor = 0x80000008; }
    TreeView(const TreeView& other);

    std::string Kind() const override { return "TreeView"; }
    bool CanFocus() const override { return true; }

    void SetImageList(ImageList* images);
    ImageList* GetImageList() const { return m_imageList; }
    // Nodes.Add([relative], [relationship], [key], text, [image]). Errors: 35602 key in use,
    // 35601 relative not found.
    vb::Expected<Node*> AddNode(std::string_view relative, int relationship, std::string key, std::string text,
        std::string image = {});
    vb::Expected<void> RemoveNode(std::string_view key);
    void ClearNodes();
    int NodeCount() const { return static_cast<int>(m_nodes.size()); }
    // Nodes(i), 1-based, or Nodes(key).
    Node* NodeAt(int index) const;
    Node* FindNode(std::string_view key) const;
    Node* SelectedItem() const { return m_selected; }
    void SetSelectedItem(Node* node);
    int Indentation() const { return m_indentation; }
    // Style 0 to 7; from 4 on the nodes hang on dotted tree lines (the default is 7).
    int Style() const { return m_style; }

    std::function<void(Node&)> NodeClick;
    std::function<void(Node&)> Expand;
    std::function<void(Node&)> Collapse;

    std::string Text() const override { return m_selected ? m_selected->Text() : std::string(); }
    std::string ValueText() const override { return m_selected ? std::to_string(m_selected->Index()) : std::string(); }
    bool ApplyProperty(const Property& property) override;

protected:
    std::string WindowClassName() const override { return "TwkTreeView"; }
    void PaintControl(gfx::Painter& painter, gfx::Rect client) override;
    void OnMouseDown(int button, int shift, gfx::Point client) override;
    void OnDoubleClick(gfx::Point client) override;
    bool OnKeyDown(int keyCode, int shift) override;

private:
    friend class Node;
    // The nodes shown, top to bottom, with their depth.
    std::vector<std::pair<Node*, int>> VisibleRows() const;
    int RowHeight() const;
    void Unlink(Node* node);

    std::vector<std::unique_ptr<Node>> m_nodes;
    std::vector<Node*> m_roots;
    Node* m_selected = nullptr;
    ImageList* m_imageList = nullptr;
    int m_indentation = 19;
    int m_style = 7;
    int m_topRow = 0;
};

} // namespace forms
