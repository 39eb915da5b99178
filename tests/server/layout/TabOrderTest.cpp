// The tab-order tool with the whole system running: the manual run driven by clicks and keys as a
// developer gives them, what it paints and puts back, and AutoTab on our fixtures and the sample.
#include "server/layout/TabOrder.h"
#include "apps/RootSetup.h"
#include "apps/Session.h"
#include "ide/Ide.h"
#include "ide/IdeWindows.h"
#include "ide/Project.h"
#include "platform/forms/Button.h"
#include "platform/forms/Label.h"
#include "platform/forms/Program.h"
#include "platform/forms/Timer.h"
#include "platform/shell/Shell.h"
#include "platform/win/Desktop.h"
#include "platform/win/ScriptedUser.h"
#include "server/core/Connector.h"
#include "server/core/ServerState.h"
#include "platform/forms/CheckOption.h"
#include "server/layout/AutoTab.h"
#include "server/toolbar/TWKMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;
using server::layout::TabOrderTool;
using server::toolbar::TWKMain;

constexpr gfx::Color Red = gfx::RGB(255, 0, 0);
constexpr gfx::Color Yellow = gfx::RGB(255, 255, 0);

class TabOrderSystem : public ::testing::Test {
protected:
    void SetUp() override
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        m_base = stdfs::temp_directory_path()
            / ("twk-taborder-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        stdfs::remove_all(m_base);
        stdfs::create_directories(m_base);
        stdfs::copy(TWK_TAB_FIXTURES_DIR, m_base / "Fixtures", stdfs::copy_options::recursive);
        stdfs::copy(
            stdfs::path(TWK_EXAMPLES_DIR) / "Sample", m_base / "Sample", stdfs::copy_options::recursive);
        auto layout = apps::PrepareRoot(m_base / "root", std::nullopt);
        ASSERT_TRUE(layout.has_value()) << layout.error();
        m_session = std::make_unique<apps::Session>(*layout, m_err);
        apps::SessionOptions options;
        options.project = (m_base / "Fixtures" / "TabFixture.vbp").string();
        auto started = m_session->Start(options);
        ASSERT_TRUE(started.has_value()) << started.error();
        for (win::ProcessId pid : m_session->ServerProcesses())
            if (forms::Program* program = forms::Program::Of(Desktop(), pid))
                for (forms::Form* form : program->Forms())
                    if (auto* toolbar = dynamic_cast<TWKMain*>(form))
                        m_toolbar = toolbar;
        ASSERT_NE(m_toolbar, nullptr);
    }
    void TearDown() override
    {
        m_session.reset();
        stdfs::remove_all(m_base);
    }

    win::Desktop& Desktop() { return m_session->Desktop(); }
    win::ScriptedUser& User() { return Desktop().User(); }
    server::ServerState& State() { return m_toolbar->State(); }
    TabOrderTool& Tool()
    {
        TabOrderTool* tool = server::layout::TabOrder(State());
        EXPECT_NE(tool, nullptr) << "the tab-order tool is made by its first use";
        return *tool;
    }

    void OpenSample()
    {
        auto path = m_session->ToDrivePath((m_base / "Sample" / "Sample.vbp").string());
        ASSERT_TRUE(path.has_value()) << path.error();
        ASSERT_TRUE(m_session->Ide()->OpenProject(*path).has_value());
    }

    // The forms with children in pixel-scale and user-scale containers, saved in twips.
    void OpenScaled()
    {
        stdfs::copy(stdfs::path(TWK_FIXTURES_DIR) / "Scaled", m_base / "Scaled", stdfs::copy_options::recursive);
        auto path = m_session->ToDrivePath((m_base / "Scaled" / "Scaled.vbp").string());
        ASSERT_TRUE(path.has_value()) << path.error();
        ASSERT_TRUE(m_session->Ide()->OpenProject(*path).has_value());
    }

    // Brings the form's designer up and lets the toolbar follow it.
    win::HWND Designer(std::string_view form)
    {
        ide::Expected<win::HWND> designer = m_session->Ide()->ShowDesigner(form);
        EXPECT_TRUE(designer.has_value());
        Desktop().RunFor(300);
        return designer.value_or(0);
    }

    // The screen point in the middle of a control, as a person aims at it.
    win::Point PointOf(std::string_view form, std::string_view control)
    {
        win::HWND hwnd = m_session->Ide()->DesignerOf(form);
        auto* designer = Desktop().GetWindowAs<ide::DesignerWindow>(hwnd);
        ide::ControlModel* model = designer ? designer->Form().FindTemplate(control) : nullptr;
        EXPECT_NE(model, nullptr) << control;
        if (!model)
            return {};
        // The middle, or where another control in front leaves it showing.
        win::Rect r = designer->ControlRect(*model);
        win::Point p {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        for (int y = r.top; y < r.bottom && designer->HitTest(p) != model; ++y)
            for (int x = r.left; x < r.right && designer->HitTest(p) != model; ++x)
                p = {x, y};
        Desktop().ClientToScreen(hwnd, p);
        return p;
    }

    // Every control's tab index, -1 for one without, as "name=index" in collection order.
    std::string Indexes(std::string_view form)
    {
        ide::Project* project = m_session->Ide()->ActiveProject();
        ide::Expected<ide::Component*> component = project->FindComponent(form);
        EXPECT_TRUE(component.has_value());
        std::string out;
        for (const ide::ControlModel* control : (*component)->Form()->ControlTemplates()) {
            ide::Expected<ide::Value> index = control->GetProperty("TabIndex");
            out += (out.empty() ? "" : " ") + control->Name();
            if (control->Index() >= 0)
                out += "(" + std::to_string(control->Index()) + ")";
            out += "=" + (index ? std::to_string(static_cast<int>(index->AsNumber())) : std::string("-"));
        }
        return out;
    }

    double FormProperty(std::string_view form, std::string_view name)
    {
        ide::Expected<ide::Component*> component = m_session->Ide()->ActiveProject()->FindComponent(form);
        ide::Expected<ide::Value> value = (*component)->Form()->GetProperty(name);
        return value ? value->AsNumber() : -999;
    }

    // Runs a manual run: a press on the toolbar's Tab Order button, then what `script` queues. Each
    // action runs once the system is idle, which during the run is when it waits for the next one.
    void RunWith(const std::function<void()>& script)
    {
        std::optional<win::Rect> button = m_toolbar->ButtonScreenRect("ID_TABSET");
        ASSERT_TRUE(button.has_value());
        win::ScriptedUser::Batch batch(User());
        User().Click(win::Point {(button->left + button->right) / 2, (button->top + button->bottom) / 2});
        script();
    }
    void ClickOn(std::string_view form, std::string_view control) { User().Click(PointOf(form, control)); }
    void Type(std::string_view keys) { ASSERT_TRUE(User().TypeKeys(keys).has_value()); }
    void RightClickIn(std::string_view form)
    {
        win::Rect window = Desktop().WindowRect(m_session->Ide()->DesignerOf(form));
        User().RightClick(win::Point {window.right - 20, window.bottom - 20});
    }
    void Then(std::function<void()> check) { Desktop().EnqueueUserStep(std::move(check)); }

    std::string BannerText()
    {
        server::layout::TabFrm* banner = Tool().Banner();
        return banner && banner->IsLoaded() ? banner->CaptionText() : std::string("(no banner)");
    }

    // The background of the number painted for a control: red once numbered, yellow before.
    gfx::Color NumberBackground(std::string_view form, std::string_view control)
    {
        ide::Expected<ide::Component*> component = m_session->Ide()->ActiveProject()->FindComponent(form);
        ide::ControlModel* model = (*component)->Form()->FindTemplate(control);
        double left = *model->GetTwips("Left");
        double top = *model->GetTwips("Top");
        win::Rect client = Tool().ClientRect();
        int x = client.left + static_cast<int>(left / win::TwipsPerPixelX);
        int y = client.top + static_cast<int>(top / win::TwipsPerPixelY);
        // The number's patch lies left of the control's top-left corner, or above it where the
        // form's edge leaves no room on the left.
        gfx::Color beside = Desktop().Screen().GetPixel(x - 2, y + 2);
        if (beside == Yellow || beside == Red)
            return beside;
        return Desktop().Screen().GetPixel(x + 2, y - 2);
    }

    const std::vector<shell::BoxRecord>& Boxes() { return shell::Shell::Of(Desktop()).Boxes(); }

    stdfs::path m_base;
    std::ostringstream m_err;
    std::unique_ptr<apps::Session> m_session;
    TWKMain* m_toolbar = nullptr;
};


TEST_F(TabOrderSystem, ClicksNumberTheControlsInTurnAndWrapToZero)
{
    win::HWND designer = Designer("frmABC");
    State().Store().SetScreenSaverActive(true);
    ASSERT_FALSE(State().lockControlsOn);
    bool checkedDuring = false;
    Desktop().QueueMessageBoxAnswer(win::IDYES);
    RunWith([&] {
        Then([&] {
            EXPECT_EQ(BannerText(), " Set TabIndex: 0");
            EXPECT_TRUE(State().gbAwaitTabOrder);
            EXPECT_FALSE(State().Store().GetScreenSaverActive()) << "no screen saver during the run";
            EXPECT_TRUE(State().lockControlsOn) << "the controls must not move under the clicks";
            win::Rect clip;
            EXPECT_TRUE(Desktop().GetClipCursor(clip));
            EXPECT_EQ(clip, Tool().ClientRect());
            win::Rect client;
            Desktop().GetClientRect(designer, client);
            win::Point origin {0, 0};
            Desktop().ClientToScreen(designer, origin);
            EXPECT_EQ(Tool().ClientRect(), client.Offset(origin.x, origin.y))
                << "the client area as the run takes it";
            EXPECT_TRUE(Desktop().IsTopmost(designer));
            EXPECT_EQ(NumberBackground("frmABC", "A"), Yellow);
            checkedDuring = true;
        });
        ClickOn("frmABC", "C");
        ClickOn("frmABC", "A");
        Then([&] {
            EXPECT_EQ(BannerText(), " Set TabIndex:  2");
            EXPECT_EQ(NumberBackground("frmABC", "C"), Red);
            EXPECT_EQ(NumberBackground("frmABC", "A"), Red);
            EXPECT_EQ(NumberBackground("frmABC", "B"), Yellow);
        });
        ClickOn("frmABC", "B");
        Then([&] { EXPECT_EQ(Indexes("frmABC"), "A=1 B=2 C=0 linSep=- shpBox=-"); });
        ClickOn("frmABC", "C");
        Then([&] {
            EXPECT_EQ(BannerText(), " Set TabIndex:  1");
            for (const char* name : {"A", "B", "C"})
                EXPECT_EQ(NumberBackground("frmABC", name), Red)
                    << name << ": after the wrap every number is white on red";
        });
        RightClickIn("frmABC");
    });
    EXPECT_TRUE(checkedDuring);
    EXPECT_FALSE(Tool().Running());
    EXPECT_EQ(Indexes("frmABC"), "A=1 B=2 C=0 linSep=- shpBox=-") << "Yes keeps the changes";
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().text, "Would you like to keep the changes?");
    EXPECT_EQ(Boxes().back().style, 36u);
    EXPECT_EQ(Boxes().back().owner, designer);

    // Everything the run changed is as before.
    EXPECT_TRUE(State().Store().GetScreenSaverActive());
    EXPECT_FALSE(State().lockControlsOn);
    EXPECT_FALSE(m_session->Ide()->LockControls());
    win::Rect clip;
    Desktop().GetClipCursor(clip);
    EXPECT_EQ(clip, (win::Rect {0, 0, win::ScreenWidth, win::ScreenHeight})) << "the cursor is free";
    EXPECT_FALSE(State().gbAwaitTabOrder);
    EXPECT_FALSE(Desktop().IsTopmost(designer));
    EXPECT_TRUE(m_toolbar->Timer1()->Enabled()) << "the toolbar follows the IDE again";
    EXPECT_FALSE(m_toolbar->SystemCommandHookEnabled());
    EXPECT_EQ(Tool().Banner()->IsLoaded(), false);
}

TEST_F(TabOrderSystem, ANumberAboveTheLastIndexIsRefusedForASecond)
{
    Designer("frmABC");
    size_t beeps = Desktop().Beeps().size();
    std::vector<std::string> banners;
    Desktop().QueueMessageBoxAnswer(win::IDYES);
    RunWith([&] {
        Type("5");
        Then([&] { banners.push_back(BannerText()); });
        ClickOn("frmABC", "C");
        Then([&] {
            banners.push_back(BannerText());
            uint64_t now = Desktop().GetClock().Now();
            Desktop().ScheduleAt(now + 900, [&] { banners.push_back(BannerText()); });
            Desktop().ScheduleAt(now + 1100, [&] {
                banners.push_back(BannerText());
                RightClickIn("frmABC");
            });
        });
    });
    EXPECT_EQ(banners,
        (std::vector<std::string> {" Set TabIndex: 5", " Value too high (Max = 2)",
            " Value too high (Max = 2)", " Set TabIndex:  0"}));
    EXPECT_FALSE(Tool().Running());
    EXPECT_EQ(Indexes("frmABC"), "A=0 B=1 C=2 linSep=- shpBox=-") << "nothing changed";
    EXPECT_GT(Desktop().Beeps().size(), beeps);
}

TEST_F(TabOrderSystem, BackspaceAfterOneDigitRestoresTheNextIndex)
{
    Designer("frmABC");
    Desktop().QueueMessageBoxAnswer(win::IDYES);
    RunWith([&] {
        ClickOn("frmABC", "B");
        Type("2");
        Then([&] { EXPECT_EQ(BannerText(), " Set TabIndex: 2"); });
        Type("{BACKSPACE}");
        Then([&] { EXPECT_EQ(BannerText(), " Set TabIndex:  1"); });
        ClickOn("frmABC", "C");
        RightClickIn("frmABC");
    });
    EXPECT_EQ(Indexes("frmABC"), "A=2 B=0 C=1 linSep=- shpBox=-");
}

TEST_F(TabOrderSystem, LinesAndShapesAreNeverNumbered)
{
    Designer("frmABC");
    size_t beeps = Desktop().Beeps().size();
    RunWith([&] {
        ClickOn("frmABC", "linSep");
        ClickOn("frmABC", "shpBox");
        Then([&] {
            EXPECT_EQ(BannerText(), " Set TabIndex: 0");
            EXPECT_EQ(Desktop().Beeps().size(), beeps + 2);
        });
        RightClickIn("frmABC");
    });
    EXPECT_EQ(Indexes("frmABC"), "A=0 B=1 C=2 linSep=- shpBox=-");
    EXPECT_TRUE(Boxes().empty() || Boxes().back().text != "Would you like to keep the changes?")
        << "nothing was changed";
}

// The command buttons of frmMain lie under a shape, which takes their clicks in the designer: the
// list and its label are the controls a person can click there.
TEST_F(TabOrderSystem, TypedDigitsChooseTheIndexOnTheSamplesMainForm)
{
    OpenSample();
    Designer("frmMain");
    std::vector<std::string> after;
    Desktop().QueueMessageBoxAnswer(win::IDYES);
    RunWith([&] {
        Type("2");
        ClickOn("frmMain", "lstContacts");
        Then([&] { after.push_back(Indexes("frmMain")); });
        ClickOn("frmMain", "lblContacts");
        Then([&] {
            after.push_back(Indexes("frmMain"));
            EXPECT_EQ(BannerText(), " Set TabIndex:  4");
        });
        RightClickIn("frmMain");
    });
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NE(after[0].find("lstContacts=2"), std::string::npos) << after[0];
    EXPECT_NE(after[1].find("lblContacts=3"), std::string::npos) << after[1];
}

// Each set renumbers the others: the saved indexes go back lowest first. The screen saver that
// was off stays off, and Lock Controls that was on stays on.
TEST_F(TabOrderSystem, NoPutsEveryIndexBack)
{
    win::HWND designer = Designer("frmFour");
    State().Store().SetScreenSaverActive(false);
    m_session->Ide()->Command(1114);
    Desktop().RunFor(300);
    ASSERT_TRUE(State().lockControlsOn);
    Desktop().QueueMessageBoxAnswer(win::IDNO);
    RunWith([&] {
        ClickOn("frmFour", "T2");
        ClickOn("frmFour", "T3");
        Then([&] { EXPECT_EQ(Indexes("frmFour"), "T1=2 T2=0 T3=1 T4=3"); });
        RightClickIn("frmFour");
    });
    EXPECT_EQ(Indexes("frmFour"), "T1=0 T2=1 T3=3 T4=2");
    EXPECT_FALSE(State().Store().GetScreenSaverActive());
    EXPECT_TRUE(m_session->Ide()->LockControls());
    EXPECT_FALSE(Desktop().IsTopmost(designer));
}

TEST_F(TabOrderSystem, TheScreenSaveCommandEndsTheRun)
{
    win::HWND designer = Designer("frmABC");
    Desktop().QueueMessageBoxAnswer(win::IDYES);
    RunWith([&] {
        ClickOn("frmABC", "C");
        Then([&] { Desktop().SendMessage(designer, win::WM_SYSCOMMAND, win::SC_SCREENSAVE, 0); });
    });
    EXPECT_FALSE(Tool().Running());
    EXPECT_EQ(Indexes("frmABC"), "A=1 B=2 C=0 linSep=- shpBox=-");
}

TEST_F(TabOrderSystem, TheMenuCommandRunsTheSameTool)
{
    Designer("frmABC");
    Desktop().QueueMessageBoxAnswer(win::IDYES);
    {
        win::ScriptedUser::Batch batch(User());
        Then([&] { Desktop().PostMessage(State().Handles().mainWindow, win::WM_COMMAND, 10124, 0); });
        ClickOn("frmABC", "B");
        RightClickIn("frmABC");
    }
    EXPECT_EQ(Indexes("frmABC"), "A=1 B=0 C=2 linSep=- shpBox=-");
}

// ---- AutoTab ----

class AutoTabSystem : public TabOrderSystem {
protected:
    void RunAutoTab(std::string_view form)
    {
        Designer(form);
        Desktop().PostMessage(State().Handles().mainWindow, win::WM_COMMAND, 10125, 0);
        Desktop().RunFor(200);
        server::layout::AutoTab* dialog = Tool().AutoTabDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->Visible());
        dialog->Apply();
        Desktop().RunFor(200);
        EXPECT_FALSE(dialog->IsLoaded());
    }
};

TEST_F(AutoTabSystem, TheDialogSaysWhatItDoes)
{
    Designer("frmABC");
    Desktop().PostMessage(State().Handles().mainWindow, win::WM_COMMAND, 10125, 0);
    Desktop().RunFor(200);
    server::layout::AutoTab* dialog = Tool().AutoTabDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Caption(), "AutoTab");
    EXPECT_EQ(dialog->LblAutoTab()->Caption(),
        "Tarnwick can automatically set the tab order for a form in a left-to-right and top-to-bottom "
        "fashion.");
    EXPECT_TRUE(dialog->Topmost());
    EXPECT_TRUE(dialog->CmdOK()->Default());
    EXPECT_TRUE(dialog->CmdCancel()->Cancel());
    dialog->CmdCancel()->Click();
    EXPECT_FALSE(dialog->IsLoaded());
    EXPECT_EQ(Indexes("frmABC"), "A=0 B=1 C=2 linSep=- shpBox=-");
}

TEST_F(AutoTabSystem, NumbersInReadingOrderThroughContainersAndScales)
{
    RunAutoTab("frmAuto");
    EXPECT_EQ(Indexes("frmAuto"),
        "cmdRight=1 cmdLeft=0 txtLower=2 linSep=- shpBox=- tmrTick=- fraTabs=3 txtParked=5 txtShown=6 "
        "picPixels=4 "
        "txtDeep=7 mnuFile=- mnuExit=-");
    ide::Expected<ide::Component*> component = m_session->Ide()->ActiveProject()->FindComponent("frmAuto");
    EXPECT_EQ((*component)->Form()->FindTemplate("picPixels")->GetProperty("ScaleMode")->AsNumber(), 3);
    EXPECT_EQ(FormProperty("frmAuto", "ScaleMode"), 1);
}

TEST_F(AutoTabSystem, AUserScaleFormKeepsItsScale)
{
    RunAutoTab("frmUser");
    EXPECT_EQ(Indexes("frmUser"), "U1=1 U2=0");
    EXPECT_EQ(FormProperty("frmUser", "ScaleMode"), 0);
    EXPECT_EQ(FormProperty("frmUser", "ScaleWidth"), 100);
    EXPECT_EQ(FormProperty("frmUser", "ScaleHeight"), 100);
    EXPECT_EQ(FormProperty("frmUser", "ScaleLeft"), 0);
    EXPECT_EQ(FormProperty("frmUser", "ScaleTop"), 0);
}

TEST_F(AutoTabSystem, TheSamplesEntryForm)
{
    OpenSample();
    RunAutoTab("frmEntry");
    EXPECT_EQ(Indexes("frmEntry"),
        "fraName=0 txtLast=6 txtFirst=3 lblLast=7 lblFirst=4 fraPhone=8 optKind(0)=9 optKind(1)=10 "
        "optKind(2)=11 "
        "txtPhone=13 lblPhone=14 picPhoto=1 fraPhoto=2 chkPhoto=12 lblPhoto=5 txtNotes=16 cmdCancel=18 "
        "cmdOK=17 "
        "lblNotes=15 lblClock=19 linSeparator=- tmrClock=-");
}

// "Keep labels with their controls": each label comes just before the box it captions, even
// where it sits a little lower than the box; the choice is remembered for the next time.
TEST_F(AutoTabSystem, KeepLabelsWithTheirControls)
{
    OpenSample();
    Designer("frmEntry");
    Desktop().PostMessage(State().Handles().mainWindow, win::WM_COMMAND, 10125, 0);
    Desktop().RunFor(200);
    server::layout::AutoTab* dialog = Tool().AutoTabDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->ChkKeepLabels(), nullptr);
    EXPECT_EQ(dialog->ChkKeepLabels()->Value(), 0) << "off by default";
    EXPECT_EQ(dialog->ChkKeepLabels()->Caption(), "&Keep labels with their controls");
    dialog->ChkKeepLabels()->SetValue(1);
    dialog->Apply();
    Desktop().RunFor(200);
    ide::Expected<ide::Component*> component = m_session->Ide()->ActiveProject()->FindComponent("frmEntry");
    auto index = [&](std::string_view control) {
        return static_cast<int>((*component)->Form()->FindTemplate(control)->GetProperty("TabIndex")->AsNumber());
    };
    for (auto [label, box] : std::vector<std::pair<const char*, const char*>> {
             {"lblFirst", "txtFirst"}, {"lblLast", "txtLast"}, {"lblPhone", "txtPhone"}}) {
        EXPECT_EQ(index(label) + 1, index(box)) << label;
    }
    EXPECT_LT(index("txtFirst"), index("txtLast"));
    EXPECT_EQ(State().Store().GetRegSetting(server::layout::KeepLabelsSetting, "0"), "1");

    Desktop().PostMessage(State().Handles().mainWindow, win::WM_COMMAND, 10125, 0);
    Desktop().RunFor(200);
    dialog = Tool().AutoTabDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ChkKeepLabels()->Value(), 1) << "remembered";
    dialog->CmdCancel()->Click();
}

// The controls of pixel-scale and user-scale picture boxes go by where the file's twips put them.
TEST_F(AutoTabSystem, ControlsInScaledBoxesGoByTheirRealPlaces)
{
    OpenScaled();
    RunAutoTab("frmTwips");
    EXPECT_EQ(Indexes("frmTwips"),
        "picPix=0 chkLast=7 txtSecond=5 txtFirst=2 txtBeside=3 picUser=1 txtLower=6 txtUpper=4 cmdOK=8");
}

// The dialog stays open while the developer works on: when OK comes, the form may be gone.
TEST_F(AutoTabSystem, OkWithNoFormLeftSaysSoAndChangesNothing)
{
    win::HWND designer = Designer("frmABC");
    Desktop().PostMessage(State().Handles().mainWindow, win::WM_COMMAND, 10125, 0);
    Desktop().RunFor(200);
    server::layout::AutoTab* dialog = Tool().AutoTabDialog();
    ASSERT_NE(dialog, nullptr);
    Desktop().SendMessage(designer, win::WM_CLOSE, 0, 0);
    Desktop().RunFor(200);
    ASSERT_FALSE(Desktop().IsWindow(designer));
    Desktop().QueueMessageBoxAnswer(win::IDOK);
    dialog->Apply();
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().text, "frmABC is no longer open; the tab order was not changed.");
    EXPECT_EQ(Boxes().back().caption, "Tab Order");
    EXPECT_FALSE(dialog->IsLoaded());
    EXPECT_EQ(Indexes("frmABC"), "A=0 B=1 C=2 linSep=- shpBox=-");
}

// A bridge that cannot read the positions: AutoTab must not number by positions never read.
class PositionsFail final : public vb::Object {
public:
    explicit PositionsFail(std::shared_ptr<vb::Object> bridge)
        : m_bridge(std::move(bridge))
    {
    }
    vb::CallResult Invoke(std::string_view member, vb::CallKind kind, std::span<vb::Arg> args) override
    {
        if (member == "GetAllControlsPos") {
            m_failed = true;
            return vb::CallResult::Success(vb::Variant::Integer(-1));
        }
        if (member == "OleError" && m_failed) {
            m_failed = false;
            return vb::CallResult::Success(vb::Variant::Integer(-1));
        }
        m_failed = false;
        return m_bridge->Invoke(member, kind, args);
    }

private:
    std::shared_ptr<vb::Object> m_bridge;
    bool m_failed = false;
};

TEST_F(AutoTabSystem, PositionsThatCannotBeReadChangeNothing)
{
    Designer("frmAuto");
    std::shared_ptr<server::Connector> connector = State().RegisteredConnector();
    ASSERT_TRUE(connector);
    std::shared_ptr<vb::Object> bridge = connector->Bridge();
    connector->SetAddInPtr(std::make_shared<PositionsFail>(bridge), connector->IdeThread());
    Desktop().PostMessage(State().Handles().mainWindow, win::WM_COMMAND, 10125, 0);
    Desktop().RunFor(200);
    Desktop().QueueMessageBoxAnswer(win::IDOK);
    Tool().AutoTabDialog()->Apply();
    connector->SetAddInPtr(bridge, connector->IdeThread());
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().text, server::layout::PositionsUnreadText);
    EXPECT_EQ(Boxes().back().style, 48u);
    EXPECT_EQ(Indexes("frmAuto"),
        "cmdRight=0 cmdLeft=1 txtLower=2 linSep=- shpBox=- tmrTick=- fraTabs=3 txtParked=5 txtShown=4 "
        "picPixels=6 "
        "txtDeep=7 mnuFile=- mnuExit=-");
}

} // namespace
