// The keyed button set: adding, inserting and deleting while the positions stay 0 to n-1.
#include "server/toolbar/Buttons.h"

#include "platform/vb/Strings.h"
#include "server/toolbar/ToolCatalogue.h"

#include <algorithm>

namespace server::toolbar {

namespace {

// The runtime error numbers this set raises; the header says which call gives which.
constexpr int32_t SubscriptOutOfRange = 9;
constexpr int32_t InvalidCall = 5;
constexpr int32_t KeyInUse = 457;

// An optional number: the fallback when the caller left it out or gave something that is not a
// number; a number beyond 16 bits is the overflow error.
vb::Expected<int16_t> NumberOr(const OptionalArg& arg, int16_t fallback)
{
    // No argument, or one that is not numeric, gives the fallback, so a text passed for group is
    // taken as left out rather than as an error.
    if (!arg || !arg->IsNumeric())
        return fallback;
    return arg->ToInteger();
}

// The tip takes any value as text; only a left-out tip becomes "0".
vb::Expected<std::string> TipOr(const OptionalArg& arg)
{
    // Unlike the numbers, a present tip is converted whatever its type, so only a failed
    // conversion to text is an error here.
    if (!arg || arg->IsMissing())
        return std::string("0");
    return arg->ToString();
}

vb::Expected<Button> MakeButton(std::string_view id, int16_t imageIndex, int16_t toolNum, int16_t row,
    const OptionalArg& tip, const OptionalArg& group, const OptionalArg& enabled, const OptionalArg& toggle,
    const OptionalArg& value)
{
    // The fields are filled on a local copy and every error returns before the set is touched,
    // which is how a failed Add or Insert changes nothing.
    Button button;
    button.id = std::string(id);
    button.imageIndex = imageIndex;
    button.toolNum = toolNum;
    button.row = row;
    auto tipText = TipOr(tip);
    if (!tipText)
        return std::unexpected(tipText.error());
    button.tip = std::move(*tipText);
    struct Optional {
        int16_t* field;
        const OptionalArg& arg;
        int16_t fallback;
    };
    // Applied in the order group, enabled, toggle, Value; the first argument that fails conversion
    // ends the build. Each entry refers to the caller's argument, which outlives the loop.
    for (const Optional& optional :
        {Optional {&button.group, group, 0}, Optional {&button.enabled, enabled, vb::True},
            Optional {&button.toggle, toggle, 0}, Optional {&button.Value, value, 0}}) {
        auto number = NumberOr(optional.arg, optional.fallback);
        if (!number)
            return std::unexpected(number.error());
        *optional.field = *number;
    }
    return button;
}

} // namespace

std::optional<size_t> Buttons::Find(std::string_view id) const
{
    // A linear search in insertion order with a text StrComp, so "id_start" finds "ID_START".
    auto at = std::ranges::find_if(m_buttons,
        [id](const auto& button) { return vb::StrComp(button->id, id, vb::CompareMethod::Text) == 0; });
    if (at == m_buttons.end())
        return std::nullopt;
    return static_cast<size_t>(at - m_buttons.begin());
}

vb::Expected<void> Buttons::Place(Button button, size_t place)
{
    // The key is checked before Rows is raised, so a duplicate leaves Rows and the order as they
    // were.
    if (Find(button.id))
        return std::unexpected(vb::MakeError(KeyInUse));
    // Rows only grows: adding a row-2 button makes it 2, and removing buttons never lowers it.
    Rows = std::max(Rows, button.row);
    // place must be at most the count; Add, BtnAdd and StdAdd give the count, which appends at the
    // end.
    m_buttons.insert(
        m_buttons.begin() + static_cast<std::ptrdiff_t>(place), std::make_unique<Button>(std::move(button)));
    return {};
}

vb::Expected<void> Buttons::Add(std::string_view id, int16_t imageIndex, int16_t toolNum, int16_t row,
    const OptionalArg& tip, const OptionalArg& group, const OptionalArg& enabled, const OptionalArg& toggle,
    const OptionalArg& value)
{
    auto button = MakeButton(id, imageIndex, toolNum, row, tip, group, enabled, toggle, value);
    if (!button)
        return std::unexpected(button.error());
    return Place(std::move(*button), m_buttons.size());
}

vb::Expected<void> Buttons::BtnAdd(Button button)
{
    return Place(std::move(button), m_buttons.size());
}

vb::Expected<void> Buttons::StdAdd(
    int16_t stdBtn, int16_t imageIndex, int16_t row, const OptionalArg& enabled, const OptionalArg& value)
{
    // The catalogue index is 0-based; anything outside 0 to ToolCount-1 is rejected before the
    // catalogue is read.
    if (stdBtn < 0 || stdBtn >= ToolCount)
        return std::unexpected(vb::MakeError(SubscriptOutOfRange));
    const Tool& tool = ToolCatalogue()[static_cast<size_t>(stdBtn)];
    Button button;
    button.id = std::string(tool.id);
    button.toolNum = tool.toolNum;
    button.tip = std::string(tool.tip);
    button.group = tool.group;
    button.toggle = tool.toggle;
    button.imageIndex = imageIndex;
    button.row = row;
    // Both optional numbers are converted before Place, so a bad enabled or value argument adds
    // nothing.
    auto enabledValue = NumberOr(enabled, vb::True);
    if (!enabledValue)
        return std::unexpected(enabledValue.error());
    auto downValue = NumberOr(value, vb::False);
    if (!downValue)
        return std::unexpected(downValue.error());
    button.enabled = *enabledValue;
    button.Value = *downValue;
    return Place(std::move(button), m_buttons.size());
}

vb::Expected<void> Buttons::Insert(std::string_view relId, std::string_view id, int16_t imageIndex,
    int16_t toolNum, int16_t row, const OptionalArg& tip, const OptionalArg& group,
    const OptionalArg& enabled, const OptionalArg& toggle, const OptionalArg& value)
{
    auto button = MakeButton(id, imageIndex, toolNum, row, tip, group, enabled, toggle, value);
    if (!button)
        return std::unexpected(button.error());
    // Without a relative key the button goes at the end; relId is compared exactly, so only the
    // text -1 means that.
    size_t place = m_buttons.size();
    if (relId != "-1") {
        auto before = Find(relId);
        if (!before)
            return std::unexpected(vb::MakeError(InvalidCall));
        place = *before;
    }
    if (auto placed = Place(std::move(*button), place); !placed)
        return placed;
    // Place put the new button at place; it is skipped so that only the others shift. Example:
    // buttons at positions 0, 1 and 2 and an insert at imageIndex 1 move the old 1 and 2 to 2 and
    // 3.
    const Button* inserted = m_buttons[place].get();
    for (auto& other : m_buttons) {
        if (other.get() != inserted && other->imageIndex >= imageIndex)
            ++other->imageIndex;
    }
    return {};
}

void Buttons::Delete(int16_t index)
{
    // The button is found by its position, not its insertion place; the positions above it then
    // close the gap. Example: deleting 1 of 0, 1, 2, 3 leaves 0, 1, 2.
    auto at = std::ranges::find_if(
        m_buttons, [index](const auto& button) { return button->imageIndex == index; });
    if (at == m_buttons.end())
        return;
    m_buttons.erase(at);
    for (auto& button : m_buttons) {
        if (button->imageIndex > index)
            --button->imageIndex;
    }
}

Button* Buttons::Item(std::string_view id)
{
    auto place = Find(id);
    return place ? m_buttons[*place].get() : nullptr;
}

Button* Buttons::Item(int32_t oneBasedNumber)
{
    // 1-based: 1 is the first button added; 0 or more than Count gives null.
    if (oneBasedNumber < 1 || oneBasedNumber > Count())
        return nullptr;
    return m_buttons[static_cast<size_t>(oneBasedNumber - 1)].get();
}

const Button* Buttons::Item(std::string_view id) const
{
    // Reuses the non-const lookup, which changes nothing in the set.
    return const_cast<Buttons*>(this)->Item(id);
}
const Button* Buttons::Item(int32_t oneBasedNumber) const
{
    return const_cast<Buttons*>(this)->Item(oneBasedNumber);
}

vb::Expected<Button*> Buttons::BtnGet(int16_t oneBasedNumber)
{
    // The braces pick the numeric overload rather than the key lookup.
    if (Button* button = Item(int32_t {oneBasedNumber}))
        return button;
    return std::unexpected(vb::MakeError(SubscriptOutOfRange));
}

int16_t Buttons::imageIndex(std::string_view id) const
{
    const Button* button = Item(id);
    return button ? button->imageIndex : int16_t {-1};
}

int16_t Buttons::toolNum(std::string_view id) const
{
    const Button* button = Item(id);
    return button ? button->toolNum : int16_t {-1};
}

std::optional<std::string> Buttons::IDByImageIndex(int16_t position) const
{
    // If two buttons share a position, the first in insertion order wins.
    for (const Button& button : *this) {
        if (button.imageIndex == position)
            return button.id;
    }
    return std::nullopt;
}

Button* Buttons::AtPosition(int16_t position)
{
    for (Button& button : *this) {
        if (button.imageIndex == position)
            return &button;
    }
    return nullptr;
}

void Buttons::Clear()
{
    m_buttons.clear();
}

void Buttons::Reset()
{
    // Swapping with an empty temporary store frees the old memory along with the temporary; clear
    // alone keeps the vector's capacity.
    Store().swap(m_buttons);
}

} // namespace server::toolbar
