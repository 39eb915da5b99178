// Building forms from their files: the control classes by name, properties, fonts, nesting and
// the tab order.
#include "platform/forms/Builder.h"

#include "platform/forms/Button.h"
#include "platform/forms/CheckOption.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/Shapes.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/TreeView.h"

#include <algorithm>
#include <map>

namespace forms {

namespace {

// Orders the factory map with NameLess, so class names are looked up by that comparison rather
// than by plain byte order.
struct NameLessThan {
    bool operator()(const std::string& a, const std::string& b) const { return NameLess(a, b); }
};

// One factory per control type; each builds a default-constructed control of type T.
template<class T> std::unique_ptr<Control> Make() { return std::make_unique<T>(); }

// Built once on first use and shared afterwards. Its key order is also the order ClassNames
// returns.
const std::map<std::string, Builder::Factory, NameLessThan>& Factories()
{
    static const std::map<std::string, Builder::Factory, NameLessThan> factories = {
        {"VB.CommandButton", Make<CommandButton>},
        {"VB.Label", Make<Label>},
        {"VB.TextBox", Make<TextBox>},
        {"VB.ListBox", Make<ListBox>},
        {"VB.ComboBox", Make<ComboBox>},
        {"VB.CheckBox", Make<CheckBox>},
        {"VB.OptionButton", Make<OptionButton>},
        {"VB.Frame", Make<Frame>},
        {"VB.PictureBox", Make<PictureBox>},
        {"VB.Image", Make<Image>},
        {"VB.Timer", Make<Timer>},
        {"VB.HScrollBar", Make<HScrollBar>},
        {"VB.VScrollBar", Make<VScrollBar>},
        {"VB.Line", Make<LineControl>},
        {"VB.Shape", Make<Shape>},
        {"VB.Menu", Make<Menu>},
        {"Ctl3D.Check", Make<CheckBox3D>},
        {"Ctl3D.Option", Make<OptionButton3D>},
        {"Ctl3D.Frame", Make<Frame3D>},
        {"Ctl3D.Panel", Make<Panel3D>},
        {"TabCtl.TabStrip", Make<TabStrip>},
        {"ComctlLib.TreeView", Make<TreeView>},
        {"ComctlLib.ImageList", Make<ImageList>},
        {"Spin.SpinButton", Make<SpinButton>},
        {"PicClip.PictureClip", Make<PictureClip>},
        {"MSComDlg.CommonDialog", Make<CommonDialog>},
        {"BRPictLib.BRPict", Make<BRPict>},
    };
    return factories;
}

// True only when the property reads as a number other than 0; a value that is not a number counts
// as false.
bool Truth(const Property& p)
{
    auto n = p.Number();
    return n && *n != 0;
}

// Uses the property's string value, or its text as written when it is not a string, so a numeric
// caption yields its written text.
std::string Text(const Property& p) { return p.String().value_or(p.ValueText()); }

} // namespace

// Returns nullptr for a class name the map does not hold; BuildForm turns that into a ParseError
// naming the class and control.
std::unique_ptr<Control> Builder::Create(std::string_view className)
{
    auto it = Factories().find(std::string(className));
    if (it == Factories().end())
        return nullptr;
    return it->second();
}

std::vector<std::string> Builder::ClassNames()
{
    std::vector<std::string> names;
    for (const auto& [name, factory] : Factories())
        names.push_back(name);
    return names;
}

// Handles the Font-prefixed properties written directly on a form or control. It returns false for
// any other name so the caller can treat it as unhandled. A FontSize that is not a number keeps
// the current size.
bool Builder::ApplyFontProperty(gfx::FontSpec& font, const Property& p)
{
    const std::string& n = p.Name();
    if (NamesEqual(n, "FontName"))
        font.name = Text(p);
    else if (NamesEqual(n, "FontSize"))
        font.size = p.Number().value_or(font.size);
    else if (NamesEqual(n, "FontBold"))
        font.bold = Truth(p);
    else if (NamesEqual(n, "FontItalic"))
        font.italic = Truth(p);
    else if (NamesEqual(n, "FontUnderline"))
        font.underline = Truth(p);
    else if (NamesEqual(n, "FontStrikethru"))
        font.strikeThrough = Truth(p);
    else
        return false;
    return true;
}

// Handles a nested Font group, whose names drop the Font prefix, and ignores names it does not
// know. Weight reads as 400 when absent or not numeric, and 600 or more means bold: 700 sets bold,
// 400 clears it. The group is read in order, so a later Bold overrides Weight.
void Builder::ApplyFontGroup(gfx::FontSpec& font, const Block& group)
{
    for (const Property* p : group.Properties()) {
        const std::string& n = p->Name();
        if (NamesEqual(n, "Name"))
            font.name = Text(*p);
        else if (NamesEqual(n, "Size"))
            font.size = p->Number().value_or(font.size);
        else if (NamesEqual(n, "Weight"))
            font.bold = p->Number().value_or(400) >= 600;
        else if (NamesEqual(n, "Bold"))
            font.bold = Truth(*p);
        else if (NamesEqual(n, "Italic"))
            font.italic = Truth(*p);
        else if (NamesEqual(n, "Underline"))
            font.underline = Truth(*p);
        else if (NamesEqual(n, "Strikethrough") || NamesEqual(n, "Strikethru"))
            font.strikeThrough = Truth(*p);
    }
}

// Reads the root block's properties into the form, builds the controls recursively, then sets the
// tab order. It returns the first error, and controls built before that error stay on the form.
std::optional<ParseError> Builder::BuildForm(Form& form, const FormFile& file)
{
    const Block* root = file.Root();
    // Only a VB.Form or VB.MDIForm root is accepted; anything else returns at once with the form
    // untouched.
    if (!root || !(NamesEqual(root->ClassName(), "VB.Form") || NamesEqual(root->ClassName(), "VB.MDIForm")))
        return ParseError {file.FileName(), 1, "a form block 'Begin VB.Form'"};
    form.m_name = root->Name();
    for (const Property* p : root->Properties()) {
        const std::string& n = p->Name();
        // A value that is not a number reads as 0.
        auto number = [&] { return p->Number().value_or(0); };
        if (NamesEqual(n, "Caption"))
            form.m_caption = Text(*p);
        else if (NamesEqual(n, "BorderStyle"))
            form.m_borderStyle = static_cast<int>(number());
        else if (NamesEqual(n, "ControlBox"))
            form.m_controlBox = Truth(*p);
        else if (NamesEqual(n, "MinButton"))
            form.m_minButton = Truth(*p);
        else if (NamesEqual(n, "MaxButton"))
            form.m_maxButton = Truth(*p);
        else if (NamesEqual(n, "ShowInTaskbar"))
            form.m_showInTaskbar = Truth(*p);
        else if (NamesEqual(n, "Left"))
            form.m_twLeft = number();
        else if (NamesEqual(n, "Top"))
            form.m_twTop = number();
        else if (NamesEqual(n, "Width"))
            form.m_twWidth = number();
        else if (NamesEqual(n, "Height"))
            form.m_twHeight = number();
        else if (NamesEqual(n, "ClientLeft"))
            form.m_twLeft = number();
        else if (NamesEqual(n, "ClientTop"))
            form.m_twTop = number();
        else if (NamesEqual(n, "ClientWidth"))
            form.m_clientTwWidth = number();
        else if (NamesEqual(n, "ClientHeight"))
            form.m_clientTwHeight = number();
        else if (NamesEqual(n, "ScaleMode"))
            form.m_scale.mode = static_cast<int>(number());
        else if (NamesEqual(n, "ScaleWidth"))
            form.m_scale.width = number();
        else if (NamesEqual(n, "ScaleHeight"))
            form.m_scale.height = number();
        else if (NamesEqual(n, "ScaleLeft"))
            form.m_scale.left = number();
        else if (NamesEqual(n, "ScaleTop"))
            form.m_scale.top = number();
        else if (NamesEqual(n, "HelpContextID"))
            form.m_helpContextId = static_cast<int>(number());
        else if (NamesEqual(n, "KeyPreview"))
            form.m_keyPreview = Truth(*p);
        else if (NamesEqual(n, "BackColor"))
            form.m_backColor = static_cast<uint32_t>(static_cast<int64_t>(number()));
        else if (NamesEqual(n, "ForeColor"))
            form.m_foreColor = static_cast<uint32_t>(static_cast<int64_t>(number()));
        else if (NamesEqual(n, "Enabled"))
            form.m_enabled = Truth(*p);
        else if (NamesEqual(n, "WindowState"))
            form.m_windowState = static_cast<int>(number());
        else if (NamesEqual(n, "StartUpPosition"))
            form.m_startUpPosition = static_cast<int>(number());
        else if (NamesEqual(n, "Tag"))
            form.m_tag = Text(*p);
        else if (NamesEqual(n, "MousePointer"))
            form.m_mousePointer = static_cast<int>(number());
        else
            Builder::ApplyFontProperty(form.m_font, *p);
    }
    // A file with both the window size and the client size is sized by the window size.
    if (form.m_clientTwWidth >= 0 && root->FindProperty("Width") && root->FindProperty("ClientWidth"))
        form.m_clientTwWidth = form.m_clientTwHeight = -1;
    // The Font group is applied after the root's own properties, so its values win over FontName,
    // FontSize and the like read above.
    if (const Block* font = root->FindGroup("Font"))
        ApplyFontGroup(form.m_font, *font);

    // Set at the first unknown control class. build checks it before each child and stops making
    // controls.
    std::optional<ParseError> error;
    // Walks a block's children depth-first in file order. A child is passed on as the container
    // only when it is a container control; otherwise its children join the same container as the
    // child itself.
    std::function<void(const Block&, Control*)> build = [&](const Block& parent, Control* container) {
        for (const Block* block : parent.Children()) {
            if (error)
                return;
            std::unique_ptr<Control> control = Create(block->ClassName());
            if (!control) {
                error = ParseError {file.FileName(), 0,
                    "a known control class instead of '" + block->ClassName() + "' for '" + block->Name() + "'"};
                return;
            }
            // Kept as a raw pointer because ownership moves into the form with AddControl below.
            Control* raw = control.get();
            raw->m_name = block->Name();
            raw->m_index = block->Index();
            // Each control starts with the form's finished font, so one with no font properties of
            // its own inherits it.
            raw->m_font = form.m_font;
            form.AddControl(std::move(control), container);
            // Properties the control does not take are offered to its font. Names that neither
            // handles are ignored without an error.
            for (const Property* p : block->Properties())
                if (!raw->ApplyProperty(*p))
                    ApplyFontProperty(raw->m_font, *p);
            // As on the form, the Font group comes after the single properties and wins over them.
            if (const Block* font = block->FindGroup("Font"))
                ApplyFontGroup(raw->m_font, *font);
            // Called once every property and the font are applied, so it sees their final values.
            raw->OnCaptionChanged();
            build(*block, raw->IsContainer() ? raw : container);
        }
    };
    build(*root, nullptr);

    // The tab order: by the file's tab indexes, ties in file order, numbered again from 0.
    std::vector<Control*> ordered;
    // Only controls with a tab index enter the tab list.
    for (const auto& c : form.m_controls)
        if (c->HasTabIndex())
            ordered.push_back(c.get());
    // stable_sort keeps file order among equal indexes. Indexes 3, 1, 3 order as the second
    // control, then the first, then the third, and are renumbered 0, 1, 2.
    std::stable_sort(ordered.begin(), ordered.end(), [](Control* a, Control* b) { return a->m_tabIndex < b->m_tabIndex; });
    // The list holds pointers, so the renumbering below shows through it without changing the
    // order.
    form.m_tabList = ordered;
    for (size_t i = 0; i < ordered.size(); ++i)
        ordered[i]->m_tabIndex = static_cast<int>(i);
    // After an unknown control class, the tab order is still built from the controls made up to
    // that point.
    return error;
}

} // namespace forms
