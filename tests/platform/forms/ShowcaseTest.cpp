// The showcase form with each kind of control, built from its embedded file and shot as a picture
// for people to look at; and embedding through a library.
#include "FormsFixture.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Button.h"
#include "platform/forms/Embedded.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"

#include <filesystem>
#include <set>

namespace formstest {
// Declared here with no body in this document; the first test below calls it and expects 1 from
// it.
int EmbedProbeLibrary();

namespace {

using namespace forms;

// A strip of 4 x 2 coloured cells with a mark in each, like the toolbar's button faces.
Picture MakeStrip()
{
    // One colour per column; colors[col] indexes this array, so the strip's column count must stay
    // at 4.
    const gfx::Color colors[] = {gfx::RGB(192, 0, 0), gfx::RGB(0, 128, 0), gfx::RGB(0, 0, 192), gfx::RGB(192, 128, 0)};
    // The strip is 92 x 44 pixels (4 cells of 23 across, 2 cells of 22 down) on a light grey
    // ground.
    auto strip = std::make_shared<gfx::Bitmap>(4 * 23, 2 * 22, gfx::RGB(192, 192, 192));
    gfx::Painter p(*strip);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) {
            // Cells sit edge to edge: for example, col 2, row 1 starts at (46, 22) and is 23 x 22.
            gfx::Rect cell = gfx::Rect::FromSize(col * 23, row * 22, 23, 22);
            // The top row is raised and the bottom row sunken, so the strip holds each of the four
            // faces in two states.
            p.DrawEdge(cell, row == 0 ? gfx::Edge::Raised : gfx::Edge::Sunken);
            // The negative inflate shrinks the cell, so the coloured mark sits inside the drawn
            // edge instead of covering it.
            p.FillRect(cell.Inflate(-6, -6), colors[col]);
        }
    return strip;
}

TEST(EmbeddedForms, FilesOfALibraryReachThePrograms)
{
    // The library is called before its embedded form "embedprobe" is looked up by name.
    EXPECT_EQ(EmbedProbeLibrary(), 1);
    // The lookup result tests false when no embedded form has that name, as the last check shows.
    auto probe = EmbeddedFormText("embedprobe");
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe->starts_with("VERSION 5.00"));
    EXPECT_FALSE(EmbeddedFormText("NoSuchForm"));
}

TEST_F(FormsTest, ShowcaseFormBuildsEveryKindOfControlAndIsShot)
{
    // The form is built from the embedded text named "Showcase"; BuildError is empty on success,
    // and its message is printed otherwise.
    Form form(program, "Showcase");
    ASSERT_FALSE(form.BuildError()) << form.BuildError()->Message();
    std::set<std::string> classes;
    for (Control* c : form.Controls())
        classes.insert(c->ClassName());
    // Every class name the builder knows, except "VB.Menu", must belong to at least one built
    // control.
    for (const std::string& name : Builder::ClassNames()) {
        if (name != "VB.Menu") {
            EXPECT_TRUE(classes.contains(name)) << name << " is missing from the showcase";
        }
    }

    // The handler is assigned before Show, so it is in place whenever the form loads.
    form.Form_Load = [&] {
        auto* list = form.Control<ListBox>("lstButtons");
        for (const char* entry : {"Run", "Bookmarks", "Layout", "Code", "Pictures", "Utilities"})
            (void)list->AddItem(entry);
        // ListIndex counts from 0, so index 1 selects "Bookmarks".
        list->SetListIndex(1);
        auto* select = form.Control<ComboBox>("cboSelect");
        for (const char* entry : {"Selected Area", "Fixed Area", "Window", "Clipboard"})
            (void)select->AddItem(entry);
        select->SetListIndex(0);

        auto* clip = form.Control<PictureClip>("PictureClip1");
        // The clip needs its picture before any GraphicCell or Clip call below can cut from it.
        clip->SetPicture(MakeStrip());
        // Element 0 of Image1 comes from the form; elements 1 and 2 are created at run time by
        // LoadElement.
        auto* first = form.ControlArray<Image>("Image1", 0);
        first->SetPicture(*clip->GraphicCell(0));
        for (int i = 1; i < 3; ++i) {
            auto* image = dynamic_cast<Image*>(*form.LoadElement("Image1", i));
            image->SetPicture(*clip->GraphicCell(i));
            // Each loaded copy is placed 360 further right than element 0: at +360 and +720.
            image->SetLeft(first->Left() + i * 360);
            image->SetVisible(true);
        }
        form.Control<Image>("imgStretch")->SetPicture(*clip->GraphicCell(5));

        // The two 9 x 9 pieces start at 7 and 30 across, inside the first and second 23-wide cells
        // of the top row.
        auto* images = form.Control<ImageList>("ImageList1");
        (void)images->Add("form", *clip->Clip(7, 6, 9, 9));
        (void)images->Add("class", *clip->Clip(30, 6, 9, 9));
        auto* tree = form.Control<TreeView>("TreeView1");
        // The image list is attached before nodes are added, so the keys "form" and "class" on
        // each node can find their pictures.
        tree->SetImageList(images);
        (void)tree->AddNode("", 0, "p", "Project1", "form");
        (void)tree->AddNode("p", tvwChild, "f1", "Form1", "form");
        (void)tree->AddNode("p", tvwChild, "c1", "Class1", "class");
        // The root is expanded so that its two children appear in the shot.
        tree->FindNode("p")->SetExpanded(true);
        tree->SetSelectedItem(tree->FindNode("f1"));

        auto* zoom = form.Control<PictureBox>("picZoom");
        zoom->Cls();
        zoom->Line(10, 10, 120, 10, 0x000000C0);
        // FilledBox fills the rectangle with corners (10, 20) and (60, 60) instead of drawing a
        // line between them.
        zoom->Line(10, 20, 60, 60, 0x00008000, PictureBox::LineBox::FilledBox);
        // CurrentX and CurrentY set where the following Print places its text.
        zoom->SetCurrentX(70);
        zoom->SetCurrentY(30);
        zoom->Print("AutoRedraw");
        zoom->PaintPicture(clip->GetPicture(), 10, 80);
        form.Control<BRPict>("brPict")->SetNumberedProperty(14, 40);
    };
    // The form is moved before it is shown, so the picture shows it at its final place.
    form.Move(600, 900);
    form.Show();
    // Focus can only be given once the form is shown.
    form.Control<TextBox>("txtName")->SetFocus();
    // The desk is redrawn so that the saved screen has everything above on it.
    desk.UpdateScreen();

    // Form_Load never sets this value, so it checks what building the form gave the scroll bar.
    EXPECT_EQ(form.Control<HScrollBar>("scrZoomPercent")->Value(), 4);
    EXPECT_EQ(form.Control<BRPict>("brPict")->NumberedProperty(14), 40);
    EXPECT_EQ(form.Control<BRPict>("brPict")->NumberedProperty(6), 0) << "picZoom shows no Picture, only drawing";

    // The picture goes into the source tree's docs folder; create_directories does nothing if the
    // folder already exists.
    std::filesystem::path docs = std::filesystem::path(TWK_SOURCE_DIR) / "docs";
    std::filesystem::create_directories(docs);
    auto saved = desk.SaveScreen((docs / "forms-showcase.png").string());
    ASSERT_TRUE(saved) << saved.error();
}

} // namespace
} // namespace formstest
