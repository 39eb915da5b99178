// The add-in's design-surface members against the sample project's forms, called as the server
// calls them: positions in twips through nested and scaled containers, the user's scale kept,
// the arrays filled in one call, the selection checks, and the failures with no active form.
#include "Fixture.h"

#include "ide/Project.h"

#include <gmock/gmock.h>

namespace bridge_test {
namespace {

using vb::Variant;

// Reads one measure of a control in twips; a missing value becomes -99999, so any equality or
// nearness check against a real position fails instead of passing by accident.
double Twips(ide::ControlModel& control, std::string_view name)
{
    return control.GetTwips(name).value_or(-99999);
}

// Converts a variant the bridge wrote into a number; a variant with no numeric reading becomes
// -99999, so the checks that use it fail visibly.
double Number(const Variant& v)
{
    return v.ToDouble().value_or(-99999);
}

class DesignSurfaceTest : public BridgeTest {
public:
    // Every test starts with the IDE, the add-in and the recording server running, and with
    // frmEntry active with nothing selected.
    void SetUp() override
    {
        Start();
        form = &Activate("frmEntry");
    }

    // Gives the control's position in the form's control list, which is the index the bridge uses
    // in the arrays it fills; index picks one element of a control array such as optKind.
    int Position(std::string_view name, std::optional<int> index = {})
    {
        return form->PositionOf(ControlOf("frmEntry", name, index));
    }

    // picPhoto with a user-defined scale whose four values are anything but round.
    void GiveThePictureBoxAUserScale()
    {
        // The ASSERTs end only this helper on failure, so a test calling it goes on with whatever
        // scale was set.
        ide::ControlModel& box = ControlOf("frmEntry", "picPhoto");
        ASSERT_TRUE(box.SetProperty("ScaleMode", ide::Value::Number(0)).has_value());
        ASSERT_TRUE(box.SetProperty("ScaleLeft", ide::Value::Number(-12.5)).has_value());
        ASSERT_TRUE(box.SetProperty("ScaleTop", ide::Value::Number(7.25)).has_value());
        ASSERT_TRUE(box.SetProperty("ScaleWidth", ide::Value::Number(1000)).has_value());
        ASSERT_TRUE(box.SetProperty("ScaleHeight", ide::Value::Number(-400)).has_value());
    }

    // Reads the five scale properties in a fixed order, so two readings compare as whole vectors;
    // an unreadable property shows up as -99999.
    std::vector<double> ScaleOfThePictureBox()
    {
        ide::ControlModel& box = ControlOf("frmEntry", "picPhoto");
        std::vector<double> values;
        for (const char* name : {"ScaleMode", "ScaleLeft", "ScaleTop", "ScaleWidth", "ScaleHeight"})
            values.push_back(box.GetProperty(name).value_or(ide::Value::Number(-99999)).AsNumber());
        return values;
    }

    ide::FormModel* form = nullptr;
};

TEST_F(DesignSurfaceTest, AbsolutePositionsSumEveryContainerInTwips)
{
    // The arrays run 0..count, so they have one spare slot beyond the count of controls.
    int count = Bridge("GetControlsCount").value.RawInt();
    Variant lefts = VariantArray(count);
    Variant tops = VariantArray(count);
    // One call fills both arrays, and its answer is the number of controls it covered.
    vb::CallResult result = Bridge("GetAllControlsPos", com::Ref(lefts), com::Ref(tops));
    ASSERT_EQ(result.value.RawInt(), count);
    const vb::Array& l = *lefts.RawArray();
    const vb::Array& t = *tops.RawArray();

    // A check box in a frame in a pixel-scale picture box: 120 twips in the frame, 8 pixels of
    // the box, and the box's own 4320 twips on the form.
    int check = Position("chkPhoto");
    // Worked example: the check box's 120 twips in the frame, the frame's 8 pixels at 15 twips
    // each (120) in the pixel-scale box, and the box's 4320 on the form give 4560.
    EXPECT_EQ(Number(l[check]), 120 + 8 * 15 + 4320);
    // The same sum downward, outermost first this time: the box's 1920, the frame's 8 pixels (120)
    // and the check box's 120 give 2160.
    EXPECT_EQ(Number(t[check]), 1920 + 8 * 15 + 120);
    // optKind(2) sits one container deep, so its twips are its own offset plus its container's.
    int option = Position("optKind", 2);
    EXPECT_EQ(Number(l[option]), 2520 + 120);
    EXPECT_EQ(Number(t[option]), 300 + 1440);
    int ok = Position("cmdOK");
    // cmdOK lies on the form itself, so its absolute Left is only its own 3960.
    EXPECT_EQ(Number(l[ok]), 3960);
    // A line and a timer have no tab index: they repeat the control walked before them.
    int clock = Position("lblClock");
    for (const char* name : {"linSeparator", "tmrClock"}) {
        EXPECT_EQ(Number(l[Position(name)]), Number(l[clock])) << name;
        EXPECT_EQ(Number(t[Position(name)]), Number(t[clock])) << name;
    }
    // The pixel box is still in pixels (ScaleMode 3), so reading twips did not leave its scale
    // changed.
    EXPECT_EQ(ControlOf("frmEntry", "picPhoto").ScaleMode(), 3);
    // OleError reads 0 after a member succeeded; the failure tests below expect -1.
    EXPECT_EQ(Bridge("OleError").value.RawInt(), 0);
}

TEST_F(DesignSurfaceTest, UserScaleComesBackExactlyAfterEveryTwipsMember)
{
    GiveThePictureBoxAUserScale();
    std::vector<double> before = ScaleOfThePictureBox();
    // The control count comes from the form model here, not from the bridge, so this test makes no
    // bridge call before the table.
    int count = form->ControlCount();
    Variant lefts = VariantArray(count);
    Variant tops = VariantArray(count);
    // Each of the four members that speak in twips touches picPhoto or a control inside it:
    // fraPhoto's container is picPhoto, and chkPhoto's container is fraPhoto.
    const std::pair<const char*, std::function<vb::CallResult()>> members[] = {
        {"GetAllControlsPos", [&] { return Bridge("GetAllControlsPos", com::Ref(lefts), com::Ref(tops)); }},
        {"GetControlSizeInTwips", [&] { return Bridge("GetControlSizeInTwips", "Left", "fraPhoto"); }},
        {"GetContainerSizeInTwips", [&] { return Bridge("GetContainerSizeInTwips", "Width", "chkPhoto"); }},
        {"SetControlSizeInTwips", [&] { return Bridge("SetControlSizeInTwips", "Top", Variant::Integer(0), "fraPhoto"); }},
    };
    // The scale is compared after each call separately, so a member that leaves picPhoto's user
    // scale changed is reported under its own name.
    for (const auto& [name, call] : members) {
        vb::CallResult result = call();
        EXPECT_TRUE(result.Ok()) << name;
        EXPECT_EQ(ScaleOfThePictureBox(), before) << name;
    }
    // The reading itself was in twips.
    vb::CallResult left = Bridge("GetControlSizeInTwips", "Left", "fraPhoto");
    // The frame's Left is compared with the model's twips within half a twip, since the user scale
    // makes the converted value fractional.
    EXPECT_NEAR(Number(left.value), Twips(ControlOf("frmEntry", "fraPhoto"), "Left"), 0.5);
}

TEST_F(DesignSurfaceTest, SetControlSizeInTwipsMovesByTheDifference)
{
    // The three depths test the conversion at each level: no container scale, a pixel-scale
    // container, and a frame inside that container.
    const char* controls[] = {"cmdOK", "fraPhoto", "chkPhoto"}; // on the form, in a pixel box, in a frame there
    for (const char* name : controls) {
        SCOPED_TRACE(name);
        ide::ControlModel& control = ControlOf("frmEntry", name);
        // The position before the call, so the test checks a move of 120 twips rather than an
        // absolute value.
        double before = Twips(control, "Left");
        vb::CallResult result = Bridge("SetControlSizeInTwips", "Left", Variant::Integer(120), name);
        // -1 is the bridge's true.
        EXPECT_EQ(result.value.RawInt(), -1);
        // The control moved by exactly the 120 twips passed, whatever the scale of its container.
        EXPECT_NEAR(Twips(control, "Left"), before + 120, 0.5);
    }
    // Setting through twips also leaves the picture box in pixels.
    EXPECT_EQ(ControlOf("frmEntry", "picPhoto").ScaleMode(), 3);
    // A control that is not there changes nothing and still answers -1.
    EXPECT_EQ(Bridge("SetControlSizeInTwips", "Left", Variant::Integer(120), "cmdNothing").value.RawInt(), -1);
}

TEST_F(DesignSurfaceTest, ContainerSizeInTwipsReadsTheContainerInItsContainersScale)
{
    vb::CallResult frame = Bridge("GetContainerSizeInTwips", "Width", "chkPhoto");
    // chkPhoto's container is fraPhoto, so the width read is the frame's, converted to twips from
    // picPhoto's pixel scale.
    EXPECT_NEAR(Number(frame.value), Twips(ControlOf("frmEntry", "fraPhoto"), "Width"), 0.5);
    // An unknown control is the caller's error, not a quiet empty answer.
    EXPECT_FALSE(Bridge("GetControlSizeInTwips", "Left", "cmdNothing").Ok());
}

TEST_F(DesignSurfaceTest, AlignmentSelectionNeedsTheMeasuresOfTheOperation)
{
    // selection names the controls selected before the call, type is the alignment operation
    // passed to the member, and valid is the expected answer.
    struct Case {
        std::vector<std::string> selection;
        int16_t type;
        bool valid;
    };
    const Case cases[] = {
        {{"tmrClock"}, 0, false},        // a timer has no size
        {{}, 0, true},                   // nothing selected: nothing to refuse
        {{"cmdOK", "txtNotes"}, 1, true},
        {{"cmdOK", "linSeparator"}, 2, false}, // a line has no Left or Top
        {{"tmrClock"}, 2, true},
    };
    for (const Case& c : cases) {
        Activate("frmEntry", c.selection);
        // Activate reselects from scratch on each case, so no case inherits the previous
        // selection.
        vb::CallResult result = Bridge("IsValidAlignmentSelection", Variant::Integer(c.type));
        // The bridge answers -1 for a valid selection and 0 for an invalid one.
        EXPECT_EQ(result.value.RawInt(), c.valid ? -1 : 0)
            << testing::PrintToString(c.selection) << " type " << c.type;
    }
}

TEST_F(DesignSurfaceTest, ContainerIdIsThePositionOfTheContainer)
{
    // A control placed on the form itself has no container control and answers -1.
    EXPECT_EQ(Bridge("GetControlContainerId", "cmdOK").value.RawInt(), -1);
    // The id is the container's position in the form's control list, the same numbering Position
    // uses.
    EXPECT_EQ(Bridge("GetControlContainerId", "chkPhoto").value.RawInt(), Position("fraPhoto"));
    EXPECT_EQ(Bridge("GetControlContainerId", "optKind", Variant::Integer(1)).value.RawInt(), Position("fraPhone"));
    EXPECT_EQ(Bridge("OleError").value.RawInt(), 0);
    // fraPhoto's container is reported by name: picPhoto.
    EXPECT_EQ(Bridge("GetControlContainerName", "fraPhoto").value.RawString(), "picPhoto");
}

TEST_F(DesignSurfaceTest, AllPropertiesOfASelectedControlSpellTheFontOutInSixEntries)
{
    Activate("frmEntry", {"cmdOK"});
    int properties = ControlOf("frmEntry", "cmdOK").PropertyCount();
    // The single Font entry is replaced by six Font* entries, a net five more than PropertyCount;
    // the arrays run 0..properties+5, one slot beyond that.
    Variant names = StringArray(properties + 5);
    Variant values = VariantArray(properties + 5);
    vb::CallResult result = Bridge("GetSelectedControlAllProperties", Variant::Integer(0), com::Ref(names), com::Ref(values));
    // The answer is the number of entries written: properties + 5.
    ASSERT_EQ(result.value.RawInt(), properties + 5);
    std::vector<std::string> written;
    // Only the entries the bridge reported are read, so the spare last slot is not checked.
    for (int i = 0; i < properties + 5; ++i)
        written.push_back(names.RawArray()->Elements()[i].RawString());
    auto bold = std::find(written.begin(), written.end(), "FontBold");
    ASSERT_NE(bold, written.end());
    EXPECT_THAT(std::vector<std::string>(bold, bold + 6), testing::ElementsAre("FontBold", "FontItalic", "FontName", "FontSize",
        "FontStrikeThrough", "FontUnderline"));
    // No entry named Font remains once it has been spelled out.
    EXPECT_EQ(std::count(written.begin(), written.end(), "Font"), 0);
    size_t at = bold - written.begin();
    // The six entries are in alphabetical order, so FontName is two after FontBold and FontSize
    // three after it; these are the sample button's font values.
    EXPECT_EQ(values.RawArray()->Elements()[at + 2].ToString().value_or(""), "MS Sans Serif");
    EXPECT_EQ(Number(values.RawArray()->Elements()[at + 3]), 8.25);
}

TEST_F(DesignSurfaceTest, NamedPositionsTravelBothWaysInOneCallEach)
{
    // Arrays of 0 to 3 describe three controls; the fourth entry is not used.
    Variant names = VariantArray(3);
    // An index of -1 names a control that is not in a control array; 1 selects optKind(1).
    Variant indexes = VariantArray(3);
    Variant lefts = VariantArray(3), tops = VariantArray(3), widths = VariantArray(3), heights = VariantArray(3);
    const char* targets[] = {"cmdOK", "optKind", "txtNotes", "lblNotes"};
    const int16_t targetIndexes[] = {-1, 1, -1, -1};
    // All four slots are filled, including lblNotes in slot 3, so a member that read past the
    // three controls would move lblNotes.
    for (int i = 0; i < 4; ++i) {
        (*names.RawArray())[i] = Variant::String(targets[i]);
        (*indexes.RawArray())[i] = Variant::Integer(targetIndexes[i]);
        (*lefts.RawArray())[i] = Variant::Integer(static_cast<int16_t>(100 + i));
        (*tops.RawArray())[i] = Variant::Integer(static_cast<int16_t>(200 + i));
        (*widths.RawArray())[i] = Variant::Integer(static_cast<int16_t>(300 + i));
        (*heights.RawArray())[i] = Variant::Integer(static_cast<int16_t>(250 + i));
    }
    // lblNotes' Left before the call, to show afterward that slot 3 was ignored.
    double notesLeft = Twips(ControlOf("frmEntry", "lblNotes"), "Left");
    vb::CallResult set = Bridge("SetControlsPositionSize", com::Ref(names), com::Ref(indexes), com::Ref(lefts), com::Ref(tops),
        com::Ref(widths), com::Ref(heights));
    // Three controls were positioned: the count of array elements the member used.
    EXPECT_EQ(set.value.RawInt(), 3);
    // Worked from the fill loop: slot 0 gives cmdOK Left 100, slot 1 gives optKind(1) Top 201, and
    // slot 2 gives txtNotes Height 252.
    EXPECT_EQ(Twips(ControlOf("frmEntry", "cmdOK"), "Left"), 100);
    EXPECT_EQ(Twips(ControlOf("frmEntry", "optKind", 1), "Top"), 201);
    EXPECT_EQ(Twips(ControlOf("frmEntry", "txtNotes"), "Height"), 252);
    EXPECT_EQ(Twips(ControlOf("frmEntry", "lblNotes"), "Left"), notesLeft);

    // Fresh arrays for the read, so the values checked below can only come from the member.
    Variant readLefts = VariantArray(3), readTops = VariantArray(3), readWidths = VariantArray(3), readHeights = VariantArray(3);
    vb::CallResult got = Bridge("GetNamedControlsProperty", "frmEntry", com::Ref(names), com::Ref(indexes), com::Ref(readLefts),
        com::Ref(readTops), com::Ref(readWidths), com::Ref(readHeights));
    // The read answers -1 (true) rather than a count.
    EXPECT_EQ(got.value.RawInt(), -1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Number((*readLefts.RawArray())[i]), 100 + i);
        EXPECT_EQ(Number((*readHeights.RawArray())[i]), 250 + i);
    }
    // Slot 3 stays Empty, so the read also stopped after three controls.
    EXPECT_TRUE((*readLefts.RawArray())[3].IsEmpty());
}

TEST_F(DesignSurfaceTest, OnePropertyOfEveryControlFallsBackWhereAControlLacksIt)
{
    int count = form->ControlCount();
    Variant captions = VariantArray(count);
    int timer = Position("tmrClock");
    int line = Position("linSeparator");
    (*captions.RawArray())[line] = Variant::String("kept as text");
    vb::CallResult result = Bridge("GetAllControlsProperty", com::Ref(captions), "Caption");
    EXPECT_EQ(result.value.RawInt(), count);
    // Controls with a Caption get its value.
    EXPECT_EQ((*captions.RawArray())[Position("cmdOK")].RawString(), "OK");
    // A control lacking the property gets the number -1 in an empty slot, and the line's string
    // slot comes back as an empty string.
    EXPECT_EQ(Number((*captions.RawArray())[timer]), -1);
    EXPECT_EQ((*captions.RawArray())[line].RawString(), "");
    // The member still answers the full count, but OleError reports that some control lacked the
    // property.
    EXPECT_EQ(Bridge("OleError").value.RawInt(), -1);
}

TEST_F(DesignSurfaceTest, SelectedControlsTakeOneValueTogether)
{
    Activate("frmEntry", {"cmdOK", "cmdCancel"});
    // The answer is the number of selected controls that were set.
    EXPECT_EQ(Bridge("SetAllSelectedControlsProperty", "Top", Variant::Integer(600)).value.RawInt(), 2);
    // Three slots (0..2) for two selected controls.
    Variant tops = VariantArray(2);
    EXPECT_EQ(Bridge("GetAllSelectedControlsProperty", com::Ref(tops), "Top").value.RawInt(), 2);
    EXPECT_EQ(Number((*tops.RawArray())[0]), 600);
    EXPECT_EQ(Number((*tops.RawArray())[1]), 600);
    // txtNotes is not selected, so its Top keeps its 3120.
    EXPECT_EQ(Twips(ControlOf("frmEntry", "txtNotes"), "Top"), 3120);
    // Index 1 is the second control selected, cmdCancel.
    EXPECT_EQ(Bridge("GetSelectedControlClass", Variant::Integer(1)).value.RawString(), "VB.CommandButton");
}

TEST_F(DesignSurfaceTest, WithoutAnActiveFormEveryMemberAnswersItsFailureValue)
{
    // With no active form, every member below has nothing to work on.
    ide->ActiveProject()->ClearActiveForm();
    struct Case {
        const char* member;
        std::function<vb::CallResult(DesignSurfaceTest&)> call;
        Variant expected;
    };
    // Each case pairs a member with the exact value and type it gives on failure: the Long -1, the
    // Integer -1, the Empty variant, an empty string, 0 or False.
    const Case cases[] = {
        {"GetControlsCount", [](DesignSurfaceTest& t) { return t.Bridge("GetControlsCount"); }, Variant::Long(-1)},
        {"GetSelectedControlsCount", [](DesignSurfaceTest& t) { return t.Bridge("GetSelectedControlsCount"); }, Variant::Long(-1)},
        {"GetCurrentFormProperty", [](DesignSurfaceTest& t) { return t.Bridge("GetCurrentFormProperty", "Name"); }, Variant()},
        {"SetCurrentFormProperty", [](DesignSurfaceTest& t) { return t.Bridge("SetCurrentFormProperty", "Caption", "x"); }, Variant::Integer(-1)},
        {"GetControlProperty", [](DesignSurfaceTest& t) { return t.Bridge("GetControlProperty", "cmdOK", "Left"); }, Variant()},
        {"SetControlProperty", [](DesignSurfaceTest& t) { return t.Bridge("SetControlProperty", "cmdOK", "Left", Variant::Integer(0)); }, Variant::Integer(-1)},
        {"GetSelectedControlClass", [](DesignSurfaceTest& t) { return t.Bridge("GetSelectedControlClass", Variant::Integer(0)); }, Variant::String("")},
        {"GetControlContainerIndex", [](DesignSurfaceTest& t) { return t.Bridge("GetControlContainerIndex", "cmdOK"); }, Variant::Integer(0)},
        {"GetControlContainerId", [](DesignSurfaceTest& t) { return t.Bridge("GetControlContainerId", "cmdOK"); }, Variant::Integer(-1)},
        {"SetAllControlsProperty", [](DesignSurfaceTest& t) { return t.Bridge("SetAllControlsProperty", "Top", Variant::Integer(0)); }, Variant::Integer(-1)},
        {"GetNamedControlsProperty", [](DesignSurfaceTest& t) {
             // Six one-element arrays: enough arguments for the member to reach its form check.
             Variant a = VariantArray(1), b = VariantArray(1), c = VariantArray(1), d = VariantArray(1), e = VariantArray(1), f = VariantArray(1);
             return t.Bridge("GetNamedControlsProperty", "frmEntry", com::Ref(a), com::Ref(b), com::Ref(c), com::Ref(d), com::Ref(e), com::Ref(f));
         }, Variant::Bool(false)},
    };
    for (const Case& c : cases) {
        vb::CallResult result = c.call(*this);
        EXPECT_TRUE(result.Ok()) << c.member;
        // The type is checked as well as the value, so the Integer -1 and the Long -1 are told
        // apart.
        EXPECT_EQ(result.value.Type(), c.expected.Type()) << c.member;
        // Two Empty variants count as a match even when == does not treat them as equal.
        EXPECT_TRUE(result.value == c.expected || (result.value.IsEmpty() && c.expected.IsEmpty())) << c.member;
        // Each failure sets the OleError flag.
        EXPECT_EQ(Bridge("OleError").value.RawInt(), -1) << c.member;
    }
    // The remembered layout belongs to no form on screen now.
    EXPECT_EQ(Bridge("IsValidFormAndControlsCount", "frmEntry", Variant::Integer(22)).value.RawInt(), 0);
    // With nothing selected there is nothing to refuse, so the alignment check still answers -1.
    EXPECT_EQ(Bridge("IsValidAlignmentSelection", Variant::Integer(0)).value.RawInt(), -1);
    // A member that works clears the flag again.
    Bridge("GetProjectFileName");
    // After a member that succeeds, OleError is back to 0.
    EXPECT_EQ(Bridge("OleError").value.RawInt(), 0);
}

TEST_F(DesignSurfaceTest, FormCheckComparesNameWithoutCaseAndTheCount)
{
    Variant count = Variant::Integer(static_cast<int16_t>(form->ControlCount()));
    // The form name matches regardless of case as long as the count equals the form's control
    // count.
    EXPECT_EQ(Bridge("IsValidFormAndControlsCount", "FRMENTRY", count).value.RawInt(), -1);
    // Another form's name fails even with the right count.
    EXPECT_EQ(Bridge("IsValidFormAndControlsCount", "frmMain", count).value.RawInt(), 0);
    // The right name with the wrong count fails as well.
    EXPECT_EQ(Bridge("IsValidFormAndControlsCount", "frmEntry", Variant::Integer(3)).value.RawInt(), 0);
}

} // namespace
} // namespace bridge_test
