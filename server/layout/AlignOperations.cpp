// The alignment engine: AlignIt with its snapshot and messages, the wait for a reference click,
// the operations that move and size the selected controls, the centring steps, the grid and the
// zoom.
#include "platform/forms/Label.h"
#include "platform/forms/Program.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/vb/Math.h"
#include "platform/vb/Strings.h"
#include "platform/win/Desktop.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"
#include "server/layout/AlignNotice.h"
#include "server/layout/AlignPal.h"
#include "server/layout/Bridge.h"
#include "server/toolbar/TWKMain.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace server::layout {

namespace {

using win::HWND;

// How long one pass of the reference wait sleeps.
constexpr uint32_t WaitPassMs = 250;
// A client point far outside any form: a press there clears the designer's selection.
constexpr int ClearSelectionPoint = 8192;
// How far the cursor moves before the hint follows it, and where the hint then goes.
constexpr int HintFollowSlack = 2;
constexpr win::Point HintOffset {16, 9};
constexpr uint32_t HintYellow = 0x0000FFFF; // RGB 255, 255, 0
constexpr uint32_t HintRed = 0x000000FF; // RGB 255, 0, 0
constexpr int MessageStyle = 48; // exclamation icon, OK button
constexpr std::string_view NoticeObject = "AlignNotice";

std::string_view SelectExactlyOne = "Select Exactly One Control";
std::string_view InvalidReference = "Invalid Reference";
std::string_view ContainerMustBeSame = "Container Must Be Same";

bool SameText(std::string_view a, std::string_view b)
{
    return vb::StrComp(a, b, vb::CompareMethod::Text) == 0;
}

double Rounded(double value)
{
    return vb::RoundHalfEven(value);
}

int32_t RoundedKey(double value)
{
    double rounded = vb::RoundHalfEven(value);
    return static_cast<int32_t>(std::clamp(
        rounded, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())));
}

// Element i of an array held by a variant; Empty when there is none.
vb::Variant Element(const vb::Variant& array, int32_t i)
{
    const vb::Array* elements = array.RawArray();
    if (!elements)
        return {};
    vb::Expected<const vb::Variant*> element = elements->At(i);
    return element ? **element : vb::Variant();
}

// The selected controls' values of one property, in the IDE's selection order, into an array
// sized 0 to count; returns the count the bridge gives (-1 when it could not count).
int32_t ReadSelected(ServerState& state, vb::Variant& into, std::string_view prop)
{
    vb::CallResult result
        = CallBridge(state, "GetAllSelectedControlsProperty", com::Ref(into), std::string(prop));
    return static_cast<int32_t>(NumberOf(result).value_or(-1));
}

int32_t SelectedCount(ServerState& state)
{
    return static_cast<int32_t>(NumberOf(CallBridge(state, "GetSelectedControlsCount")).value_or(-1));
}

// Moves the selected controls so that they sit in the middle of their container along one axis.
// A measure that cannot be read in twips ends the centring before anything moves.
void CentreSelection(ServerState& state, bool horizontal)
{
    std::string_view startProp = horizontal ? "Left" : "Top";
    std::string_view lengthProp = horizontal ? "Width" : "Height";
    int32_t n = SelectedCount(state);
    if (n < 1)
        return;
    std::vector<vb::Variant> names;
    std::vector<vb::Variant> indexes;
    std::vector<Extent> extents;
    for (int32_t i = 0; i < n; ++i) {
        vb::CallResult name = CallBridge(state, "GetSelectedControlProperty", vb::Variant::Long(i), "Name");
        vb::CallResult index = CallBridge(state, "GetSelectedControlProperty", vb::Variant::Long(i), "Index");
        if (!name.Ok() || !index.Ok())
            return;
        std::optional<double> start = NumberOf(
            CallBridge(state, "GetControlSizeInTwips", std::string(startProp), TextOf(name), index.value));
        std::optional<double> length = NumberOf(
            CallBridge(state, "GetControlSizeInTwips", std::string(lengthProp), TextOf(name), index.value));
        if (!start || !length)
            return;
        names.push_back(name.value);
        indexes.push_back(index.value);
        extents.push_back({*start, *length});
    }
    std::string formName = TextOf(CallBridge(state, "GetCurrentFormProperty", "Name"));
    std::string container
        = TextOf(CallBridge(state, "GetSelectedControlContainerName", vb::Variant::Long(0)));
    bool onForm = SameText(container, formName);
    double frame = 0;
    std::optional<double> size;
    win::Desktop& desktop = state.Desktop();
    auto containerSize = [&](std::string_view prop) {
        return NumberOf(CallBridge(
            state, "GetContainerSizeInTwips", std::string(prop), names.back().ToString().value_or(""), indexes.back()));
    };
    if (!onForm) {
        // Inside a picture box the controls sit in its inner area, within its border; a frame
        // has no inner scale and places them from its outer edge.
        size = containerSize(horizontal ? "ScaleWidth" : "ScaleHeight");
        if (!size)
            size = containerSize(horizontal ? "Width" : "Height");
    } else if (horizontal) {
        // On the form the container's width is the window's outer width, one frame on each side.
        size = containerSize("Width");
        frame = desktop.GetSystemMetrics(win::SM_CXFRAME) * double(win::TwipsPerPixelX);
    } else {
        win::Rect client;
        if (HWND designer = state.Ide().FormWindows()[1]; designer && desktop.GetClientRect(designer, client))
            size = client.Height() * double(win::TwipsPerPixelY);
    }
    if (!size)
        return;
    std::optional<double> offset = CentringOffset(extents, *size, frame);
    if (!offset)
        return;
    for (size_t i = 0; i < names.size(); ++i)
        CallBridge(state, "SetControlSizeInTwips", std::string(startProp), vb::Variant::Double(*offset),
            names[i].ToString().value_or(""), indexes[i]);
}

// The hint while the engine waits: its text, its colour and where it stands.
class ReferenceHint {
public:
    explicit ReferenceHint(ServerState& state)
        : m_state(state)
        , m_box(state.Hint())
    {
    }

    void Show(std::string_view text)
    {
        m_state.ShowHint(0, -1000, text);
        m_state.SetTopmost(m_box.hWnd(), true);
        m_box.SetBackColor(HintYellow);
    }

    // A complaint turns the hint red and says what is wrong; the first one keeps the hint's text.
    void Complain(std::string_view complaint)
    {
        if (!m_complaining) {
            m_savedText = Text();
            m_box.SetBackColor(HintRed);
            m_complaining = true;
        }
        SetText(complaint);
    }

    // Back to yellow and the text from before the complaints.
    void Calm()
    {
        if (!m_complaining)
            return;
        m_box.SetBackColor(HintYellow);
        SetText(m_savedText);
        m_complaining = false;
    }

    // The hint follows the cursor once it has moved more than a little.
    void Follow(win::Point cursor)
    {
        if (std::abs(cursor.x - m_placed.x) <= HintFollowSlack
            && std::abs(cursor.y - m_placed.y) <= HintFollowSlack)
            return;
        m_placed = cursor;
        forms::Screen& screen = m_box.GetProgram().GetScreen();
        m_box.Move(double(cursor.x + HintOffset.x) * screen.TwipsPerPixelX(),
            double(cursor.y + HintOffset.y) * screen.TwipsPerPixelY());
        m_box.Refresh();
        m_state.SetTopmost(m_box.hWnd(), true);
        m_state.Desktop().DoEvents();
    }

    void Hide() { m_state.HideHint(); }

private:
    std::string Text() const
    {
        forms::Label* tip = m_box.Tip();
        return tip ? tip->Caption() : std::string();
    }

    void SetText(std::string_view text)
    {
        forms::Label* tip = m_box.Tip();
        if (!tip || tip->Caption() == text)
            return;
        tip->SetCaption(std::string(text));
        m_box.Move(m_box.Left(), m_box.Top(), tip->Width() + 70, tip->Height() + 50);
        m_box.Refresh();
    }

    ServerState& m_state;
    HintBox& m_box;
    bool m_complaining = false;
    std::string m_savedText;
    win::Point m_placed {0, 0};
};

} // namespace

// What every operation reads first, and hands to the undo store when it completes.
struct AlignPal::Snapshot {
    std::string formName;
    int16_t controlsCount = -1;
    int32_t selected = 0;
    Arrangement values;
};

// The control accepted as reference, by the Name and Index it had when it was accepted.
struct AlignPal::Reference {
    vb::Variant name;
    vb::Variant index;
};

void AlignPal::AlignIt(int16_t rnIndex)
{
    std::span<const AlignOperation> operations = AlignOperations();
    if (rnIndex < 0 || static_cast<size_t>(rnIndex) >= operations.size())
        return;
    const AlignOperation& operation = operations[static_cast<size_t>(rnIndex)];
    win::Desktop& desktop = m_state.Desktop();
    forms::Screen& screen = GetProgram().GetScreen();
    screen.SetMousePointer(forms::vbHourglass);

    Snapshot snapshot;
    snapshot.formName = FormName();
    snapshot.controlsCount
        = static_cast<int16_t>(NumberOf(CallBridge(m_state, "GetControlsCount")).value_or(-1));
    snapshot.selected = SelectedCount(m_state);
    snapshot.values = Arrangement::Sized(snapshot.selected);
    ReadSelected(m_state, snapshot.values.names, "Name");
    ReadSelected(m_state, snapshot.values.indexes, "Index");
    ReadSelected(m_state, snapshot.values.lefts, "Left");
    ReadSelected(m_state, snapshot.values.tops, "Top");
    ReadSelected(m_state, snapshot.values.widths, "Width");
    ReadSelected(m_state, snapshot.values.heights, "Height");
    m_state.Ide().FindFormWindows();
    m_currentOperation = rnIndex;

    auto message = [&](const std::string& text) { m_state.MessageBox(text, MessageStyle, operation.name); };
    auto valid = [&](SelectionType type) {
        return TruthOf(CallBridge(m_state, "IsValidAlignmentSelection", static_cast<int16_t>(type)), false);
    };
    bool completed = false;
    if (rnIndex == CenterBothIndex || rnIndex == CenterHorizIndex || rnIndex == CenterVertIndex) {
        if (snapshot.selected < 1) {
            message(NothingSelectedMessage(operation));
        } else if (valid(SelectionType::Whole)) {
            if (rnIndex != CenterVertIndex)
                CenterHoriz();
            if (rnIndex != CenterHorizIndex)
                CenterVert();
            completed = true;
        } else {
            message(MissingPropertiesMessage(operation));
        }
    } else if (rnIndex == SwitchIndex) {
        if (snapshot.selected != 2) {
            message(NotTwoSelectedMessage(operation));
        } else if (!valid(SelectionType::Position)) {
            message(MissingPropertiesMessage(operation));
        } else if (!SameContainer()) {
            // Positions in two containers are numbers in two scales from two origins: exchanged,
            // they would put each control somewhere the user never pointed at.
            message(std::string(ContainerMustBeSame));
        } else {
            SwitchPositions();
            completed = true;
        }
    } else {
        completed = RunWithReference(operation, snapshot);
    }

    desktop.DoEvents();
    if (completed) {
        PositionMemory().Save(snapshot.formName, snapshot.controlsCount,
            static_cast<int16_t>(snapshot.selected), snapshot.values);
        SetButtonEnable("ID_ALIGNUNDO", -1);
        SetButtonEnable("ID_ALIGNREDO", 0);
        desktop.DoEvents();
    }
    screen.SetMousePointer(forms::vbDefault);
}

bool AlignPal::RunWithReference(const AlignOperation& operation, const Snapshot& snapshot)
{
    if (snapshot.selected < 1) {
        m_state.MessageBox(NothingSelectedMessage(operation), MessageStyle, operation.name);
        return false;
    }
    if (!TruthOf(
            CallBridge(m_state, "IsValidAlignmentSelection", static_cast<int16_t>(operation.type)), false)) {
        m_state.MessageBox(MissingPropertiesMessage(operation), MessageStyle, operation.name);
        return false;
    }
    std::string requiredContainer
        = TextOf(CallBridge(m_state, "GetControlContainerProperty", vb::Variant::Long(0), "Name"));
    toolbar::TWKMain* toolbar = Toolbar();
    if (toolbar)
        toolbar->StopTimer();
    Arrangement working = Arrangement::Sized(snapshot.selected);
    int32_t count = ReadSelected(m_state, working.names, "Name");
    ReadSelected(m_state, working.indexes, "Index");

    std::optional<Reference> reference = WaitForReference(operation, requiredContainer);
    if (reference)
        ApplyOperation(operation, working, std::max(count, 0), *reference);
    toolbar = Toolbar();

    win::Desktop& desktop = m_state.Desktop();
    if (HWND designer = m_state.Ide().FormWindows()[1])
        m_state.SetTopmost(designer, false);
    desktop.ClipCursor(nullptr);
    desktop.DoEvents();
    if (toolbar && !m_state.shuttingDown) {
        if (forms::Timer* timer = toolbar->Timer1())
            timer->SetEnabled(true);
    }
    if (!reference && !m_state.shuttingDown)
        ShowNotice();
    return reference.has_value();
}

std::optional<AlignPal::Reference> AlignPal::WaitForReference(
    const AlignOperation& operation, const std::string& requiredContainer)
{
    win::Desktop& desktop = m_state.Desktop();
    const IdeHandles& handles = m_state.Handles();
    HWND designer = m_state.Ide().FormWindows()[1];
    toolbar::TWKMain* toolbar = Toolbar();

    // The press and release far outside every control clear the designer's selection.
    desktop.DoEvents();
    if (designer) {
        desktop.SendMessage(
            designer, win::WM_LBUTTONDOWN, 0, win::MAKELPARAM(ClearSelectionPoint, ClearSelectionPoint));
        desktop.DoEvents();
        desktop.SendMessage(
            designer, win::WM_LBUTTONUP, 0, win::MAKELPARAM(ClearSelectionPoint, ClearSelectionPoint));
        desktop.DoEvents();
    }

    // The cursor goes to the middle of the form and stays on it until the wait ends.
    GetProgram().GetScreen().SetMousePointer(forms::vbDefault);
    if (designer) {
        win::Rect area = desktop.WindowRect(designer);
        int frameX = desktop.GetSystemMetrics(win::SM_CXFRAME);
        area.left += frameX;
        area.right -= frameX;
        area.top += desktop.GetSystemMetrics(win::SM_CYCAPTION) + frameX
            + (desktop.GetMenu(designer) ? desktop.GetSystemMetrics(win::SM_CYMENU) : 0);
        area.bottom -= desktop.GetSystemMetrics(win::SM_CYFRAME);
        desktop.SetFocus(designer);
        desktop.SetCursorPos(area.left + static_cast<int>(Rounded(area.Width() / 2.0)),
            area.top + static_cast<int>(Rounded(area.Height() / 2.0)));
        desktop.ClipCursor(&area);
    }

    // With the controls locked the click on the reference cannot drag it.
    bool lockSent = false;
    if (!m_state.lockControlsOn) {
        desktop.SendMessage(handles.mainWindow, win::WM_COMMAND, toolbar::IdeLockControlsCommand, 0);
        lockSent = true;
    }
    desktop.DoEvents();
    if (designer)
        m_state.SetTopmost(designer, true);
    desktop.DoEvents();

    ReferenceHint hint(m_state);
    hint.Show("Set Reference for " + std::string(operation.name));
    if (toolbar && designer)
        toolbar->SubClass4().AddHwnd(designer);
    // The screen saver starting ends the wait as a right-click does.
    bool systemHookWasOn = toolbar && toolbar->SystemCommandHookEnabled();
    if (toolbar)
        toolbar->SetSystemCommandHookEnabled(true);
    m_state.gbAwaitReference = true;

    std::optional<Reference> accepted;
    while (m_state.gbAwaitReference && !accepted) {
        int32_t k = SelectedCount(m_state);
        std::optional<std::string_view> complaint;
        if (k >= 2) {
            complaint = SelectExactlyOne;
        } else if (k == 1) {
            std::string container
                = TextOf(CallBridge(m_state, "GetControlContainerProperty", vb::Variant::Long(0), "Name"));
            if (!TruthOf(
                    CallBridge(m_state, "IsValidAlignmentSelection", static_cast<int16_t>(operation.type)),
                    false)) {
                complaint = InvalidReference;
            } else if (!requiredContainer.empty() && !container.empty()
                && !SameText(container, requiredContainer)) {
                complaint = ContainerMustBeSame;
            } else {
                // The reference is named now: a click after this pass cannot swap it.
                vb::CallResult name
                    = CallBridge(m_state, "GetSelectedControlProperty", vb::Variant::Long(0), "Name");
                vb::CallResult index
                    = CallBridge(m_state, "GetSelectedControlProperty", vb::Variant::Long(0), "Index");
                if (name.Ok() && index.Ok()) {
                    hint.Calm();
                    accepted = Reference {name.value, index.value};
                }
            }
        } else if (k == 0) {
            hint.Calm();
        }
        if (complaint)
            hint.Complain(*complaint);
        if (m_state.gbAwaitReference && !accepted)
            hint.Follow(desktop.CursorPos());

        // Every pass sleeps its whole time, also when a right-click has just ended the wait: the
        // release of that click then still comes while the designer's subclasser swallows it.
        bool due = false;
        win::UINT_PTR timer = desktop.SetTimer(
            0, 0, WaitPassMs, [&due](HWND, win::UINT, win::UINT_PTR, win::DWORD) { due = true; });
        win::ModalResult pass
            = desktop.RunModalLoop(desktop.GetCurrentThreadId(), [&] { return due || m_state.shuttingDown; });
        desktop.KillTimer(0, timer);
        // Nothing is left that could click, or the server is going: the wait is over.
        if (pass != win::ModalResult::Done || m_state.shuttingDown)
            m_state.gbAwaitReference = false;
    }
    // The toolbar may have gone while the wait lasted.
    toolbar = Toolbar();

    hint.Hide();
    if (toolbar && designer)
        toolbar->SubClass4().RemoveHwnd(designer);
    if (toolbar)
        toolbar->SetSystemCommandHookEnabled(systemHookWasOn);
    desktop.DoEvents();
    if (lockSent)
        desktop.SendMessage(handles.mainWindow, win::WM_COMMAND, toolbar::IdeLockControlsCommand, 0);

    if (!m_state.gbAwaitReference)
        return std::nullopt;
    m_state.gbAwaitReference = false;
    return accepted;
}

void AlignPal::ApplyOperation(
    const AlignOperation& operation, const Arrangement& working, int32_t count, const Reference& reference)
{
    if (operation.index == ColumnAlignIndex || operation.index == RowAlignIndex)
        return StackControls(operation, working, count, reference);

    auto referenceValue = [&](std::string_view prop) {
        return NumberOf(
            CallBridge(m_state, "GetControlProperty", reference.name, std::string(prop), reference.index));
    };
    auto isReference = [&](int32_t i) {
        return SameText(
                   Element(working.names, i).ToString().value_or(""), reference.name.ToString().value_or(""))
            && Element(working.indexes, i) == reference.index;
    };
    auto read = [&](int32_t i, std::string_view prop) {
        return NumberOf(CallBridge(m_state, "GetControlProperty", Element(working.names, i),
            std::string(prop), Element(working.indexes, i)));
    };
    auto write = [&](int32_t i, std::string_view prop, double value) {
        CallBridge(m_state, "SetControlProperty", Element(working.names, i), std::string(prop),
            vb::Variant::Double(value), Element(working.indexes, i));
    };
    // Every selected control, the reference too (its own value leaves it where it is), or every
    // control but the reference.
    auto everySelected = [&](std::string_view prop, double value) {
        for (int32_t i = 0; i < count; ++i)
            write(i, prop, value);
    };
    auto everyOther = [&](std::string_view prop, double value) {
        for (int32_t i = 0; i < count; ++i) {
            if (!isReference(i))
                write(i, prop, value);
        }
    };

    switch (operation.index) {
    case AlignLeftIndex:
    case AlignTopIndex: {
        std::string_view prop = operation.index == AlignLeftIndex ? "Left" : "Top";
        if (std::optional<double> value = referenceValue(prop))
            everySelected(prop, *value);
        break;
    }
    case AlignRightIndex:
    case AlignBottomIndex: {
        bool right = operation.index == AlignRightIndex;
        std::optional<double> start = referenceValue(right ? "Left" : "Top");
        std::optional<double> length = referenceValue(right ? "Width" : "Height");
        if (!start || !length)
            break;
        for (int32_t i = 0; i < count; ++i) {
            if (std::optional<double> own = read(i, right ? "Width" : "Height"))
                write(i, right ? "Left" : "Top", (*start + *length) - *own);
        }
        break;
    }
    case SizeBothIndex: {
        std::optional<double> height = referenceValue("Height");
        std::optional<double> width = referenceValue("Width");
        if (height)
            everyOther("Height", *height);
        if (width)
            everyOther("Width", *width);
        break;
    }
    case SizeWidthIndex:
    case SizeHeightIndex: {
        std::string_view prop = operation.index == SizeWidthIndex ? "Width" : "Height";
        if (std::optional<double> value = referenceValue(prop))
            everyOther(prop, *value);
        break;
    }
    default:
        break;
    }
}

void AlignPal::StackControls(
    const AlignOperation& operation, const Arrangement& working, int32_t count, const Reference& reference)
{
    bool column = operation.index == ColumnAlignIndex;
    std::string_view alignProp = column ? "Left" : "Top";
    std::string_view keyProp = column ? "Top" : "Left";
    std::string_view sizeProp = column ? "Height" : "Width";

    // The form's own scale is put back exactly as it was, a user-defined one included.
    vb::CallResult savedMode = CallBridge(m_state, "GetCurrentFormProperty", "ScaleMode");
    std::optional<double> mode = NumberOf(savedMode);
    std::vector<std::pair<std::string_view, vb::Variant>> userScale;
    if (mode && *mode == 0) {
        for (std::string_view prop : {"ScaleWidth", "ScaleHeight", "ScaleTop", "ScaleLeft"}) {
            vb::CallResult value = CallBridge(m_state, "GetCurrentFormProperty", std::string(prop));
            if (value.Ok())
                userScale.emplace_back(prop, value.value);
        }
    }
    CallBridge(m_state, "SetCurrentFormProperty", "ScaleMode", vb::Variant::Integer(1));

    auto referenceValue = [&](std::string_view prop) {
        return NumberOf(
            CallBridge(m_state, "GetControlProperty", reference.name, std::string(prop), reference.index));
    };
    std::optional<double> refAlign = referenceValue(alignProp);
    std::optional<double> refKey = referenceValue(keyProp);
    std::optional<double> refSize = referenceValue(sizeProp);
    if (refAlign && refKey && refSize) {
        // The gap is in screen pixels.
        forms::TextBox* box = column ? TxtVertSpace() : TxtHorSpace();
        double twipsPerPixel = column ? win::TwipsPerPixelY : win::TwipsPerPixelX;
        std::optional<double> refSizeTwips = NumberOf(CallBridge(m_state, "GetControlSizeInTwips",
            std::string(sizeProp), reference.name.ToString().value_or(""), reference.index));

        std::optional<size_t> referenceAt;
        auto isReference = [&](int32_t i) {
            return SameText(Element(working.names, i).ToString().value_or(""),
                       reference.name.ToString().value_or(""))
                && Element(working.indexes, i) == reference.index;
        };
        for (int32_t i = 0; i < count; ++i) {
            if (isReference(i)) {
                referenceAt = static_cast<size_t>(i);
                continue;
            }
            CallBridge(m_state, "SetControlProperty", Element(working.names, i), std::string(alignProp),
                vb::Variant::Double(*refAlign), Element(working.indexes, i));
        }
        // The run is laid out in twips and each control moved by its difference in twips: a
        // coarse user scale in the container would round the steps into overlaps.
        auto inTwips = [&](int32_t i, std::string_view prop) {
            return NumberOf(CallBridge(m_state, "GetControlSizeInTwips", std::string(prop),
                Element(working.names, i).ToString().value_or(""), Element(working.indexes, i)));
        };
        std::vector<int32_t> keys(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i)
            keys[static_cast<size_t>(i)] = RoundedKey(inTwips(i, keyProp).value_or(0));
        std::optional<double> refKeyTwips = NumberOf(CallBridge(m_state, "GetControlSizeInTwips", std::string(keyProp),
            reference.name.ToString().value_or(""), reference.index));
        double gapTwips = SpacingNumber(box ? box->Text() : std::string()) * twipsPerPixel;
        double next = Rounded(refKeyTwips.value_or(0) + refSizeTwips.value_or(0));
        for (size_t at : StackSequence(keys, referenceAt)) {
            int32_t i = static_cast<int32_t>(at);
            std::optional<double> current = inTwips(i, keyProp);
            if (!current)
                continue;
            CallBridge(m_state, "SetControlSizeInTwips", std::string(keyProp), vb::Variant::Double(next + gapTwips - *current),
                Element(working.names, i).ToString().value_or(""), Element(working.indexes, i));
            next = Rounded(next + gapTwips + inTwips(i, sizeProp).value_or(0));
        }
    }

    if (mode) {
        CallBridge(m_state, "SetCurrentFormProperty", "ScaleMode", savedMode.value);
        for (const auto& [prop, value] : userScale)
            CallBridge(m_state, "SetCurrentFormProperty", std::string(prop), value);
    }
}

bool AlignPal::SameContainer()
{
    std::string first = TextOf(CallBridge(m_state, "GetControlContainerProperty", vb::Variant::Long(0), "Name"));
    std::string second = TextOf(CallBridge(m_state, "GetControlContainerProperty", vb::Variant::Long(1), "Name"));
    return SameText(first, second);
}

void AlignPal::SwitchPositions()
{
    auto read = [&](int32_t i, std::string_view prop) {
        vb::CallResult value
            = CallBridge(m_state, "GetSelectedControlProperty", vb::Variant::Long(i), std::string(prop));
        return value.Ok() ? value.value : vb::Variant();
    };
    auto write = [&](int32_t i, std::string_view prop, const vb::Variant& value) {
        CallBridge(m_state, "SetSelectedControlProperty", vb::Variant::Long(i), std::string(prop), value);
    };
    vb::Variant top0 = read(0, "Top");
    vb::Variant left0 = read(0, "Left");
    vb::Variant top1 = read(1, "Top");
    vb::Variant left1 = read(1, "Left");
    write(0, "Top", top1);
    write(1, "Top", top0);
    write(0, "Left", left1);
    write(1, "Left", left0);
}

void AlignPal::CenterHoriz()
{
    CentreSelection(m_state, true);
}

void AlignPal::CenterVert()
{
    m_state.Ide().FindFormWindows();
    CentreSelection(m_state, false);
}

void AlignPal::GridBtn()
{
    win::Desktop& desktop = m_state.Desktop();
    desktop.SetFocus(m_state.Handles().mainWindow);
    (void)desktop.SendKeys("%TO%G{ENTER}");
}

void AlignPal::ZoomBtn()
{
    RunStep(m_state.Tools().state.showZoom);
}

void AlignPal::ShowNotice()
{
    AlignNotice* notice = m_state.Tools().Object<AlignNotice>(NoticeObject);
    if (!notice) {
        auto made = std::make_shared<AlignNotice>(m_state);
        notice = made.get();
        m_state.Tools().objects[std::string(NoticeObject)] = std::move(made);
    }
    notice->ShowNotice();
}

} // namespace server::layout
