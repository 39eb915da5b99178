// The table of alignment operations, their messages, and the arithmetic of stacking, centring and
// spacing.
#include "server/layout/AlignEngine.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>

namespace server::layout {

namespace {

// Each entry sits at the position equal to its index, because AlignIt picks operations[rnIndex]
// from this table. The centring and Switch operations wait for no reference click.
constexpr std::array<AlignOperation, 13> Operations {{
    {AlignLeftIndex, "ID_ALIGNLEFT", "Left Align", true, SelectionType::Position},
    {AlignRightIndex, "ID_ALIGNRIGHT", "Right Align", true, SelectionType::Whole},
    {AlignTopIndex, "ID_ALIGNTOP", "Top Align", true, SelectionType::Position},
    {AlignBottomIndex, "ID_ALIGNBOTTOM", "Bottom Align", true, SelectionType::Whole},
    {ColumnAlignIndex, "ID_ALIGNCOL", "Column Align", true, SelectionType::Whole},
    {RowAlignIndex, "ID_ALIGNROW", "Row Align", true, SelectionType::Whole},
    {SizeBothIndex, "ID_ALIGNSIZEBOTH", "Size", true, SelectionType::Size},
    {CenterBothIndex, "ID_ALIGNFORMCENTER", "Center on Container", false, SelectionType::Whole},
    {SizeWidthIndex, "ID_ALIGNSIZEWIDE", "Size Width", true, SelectionType::Size},
    {CenterHorizIndex, "ID_ALIGNFORMCENTERH", "Center Horizontally", false, SelectionType::Whole},
    {SizeHeightIndex, "ID_ALIGNSIZEHI", "Size Height", true, SelectionType::Size},
    {CenterVertIndex, "ID_ALIGNFORMCENTERV", "Center Vertically", false, SelectionType::Whole},
    {SwitchIndex, "ID_ALIGNSWITCH", "Switch Control Positions", false, SelectionType::Position},
}};

// Every message starts with the quoted name, for example The "Size" alignment operation...
std::string Opening(const AlignOperation& operation) { return "The \"" + std::string(operation.name) + "\""; }

} // namespace

std::span<const AlignOperation> AlignOperations() { return Operations; }

// A linear search with an exact, case-sensitive match on the button id.
const AlignOperation* OperationForButton(std::string_view id)
{
    for (const AlignOperation& operation : Operations) {
        if (operation.buttonId == id)
            return &operation;
    }
    return nullptr;
}

std::string NothingSelectedMessage(const AlignOperation& operation)
{
    return Opening(operation) + " alignment operation requires that you have one or more controls selected.";
}

std::string MissingPropertiesMessage(const AlignOperation& operation)
{
    // Size breaks out to the Width and Height message after the switch, which also covers any
    // value outside the enum.
    switch (operation.type) {
    case SelectionType::Position:
        return Opening(operation) + " alignment operation requires the selected objects to have Top and Left properties.";
    case SelectionType::Whole:
        return Opening(operation)
            + " alignment operation requires the selected objects to have Top, Left, Width, and Height properties.";
    case SelectionType::Size:
        break;
    }
    return Opening(operation) + " alignment operation requires the selected objects to have Width and Height properties.";
}

std::string NotTwoSelectedMessage(const AlignOperation& operation)
{
    return Opening(operation) + " alignment operation requires that you have exactly two controls selected.";
}

// The sort runs on copies; position[i] keeps the caller's index beside its key. Tops 5, 5, 3 give
// positions 2, 1, 0: at i=0 the 3 is swapped with the first 5, and at i=1 the equal 5s stay. The
// pass count is quadratic in the count.
std::vector<size_t> StackSequence(std::span<const int32_t> keys, std::optional<size_t> reference)
{
    std::vector<int32_t> key(keys.begin(), keys.end());
    std::vector<size_t> position(keys.size());
    std::iota(position.begin(), position.end(), size_t {0});
    for (size_t i = 0; i < key.size(); ++i) {
        for (size_t j = i; j < key.size(); ++j) {
            if (key[j] < key[i]) {
                std::swap(key[i], key[j]);
                std::swap(position[i], position[j]);
            }
        }
    }
    // The reference is erased only after sorting, so it shapes the order like any other key. A
    // reference outside the range removes nothing.
    if (reference)
        std::erase(position, *reference);
    return position;
}

// Starts 100 and 500 with lengths 200 and 100 span 100 to 600. In a container of 1000 with frame
// 0, the result is (1000 - 500) / 2 - 100 = 150.
std::optional<double> CentringOffset(std::span<const Extent> controls, double container, double frameTwips)
{
    if (controls.empty())
        return std::nullopt;
    double low = controls.front().start;
    double high = controls.front().start + controls.front().length;
    for (const Extent& control : controls) {
        low = std::min(low, control.start);
        high = std::max(high, control.start + control.length);
    }
    return (container - (high - low)) / 2 - low - frameTwips;
}

int32_t SpacingNumber(std::string_view text)
{
    int32_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        // The guard stops once number exceeds 214748363, so the next digit can never overflow
        // int32_t.
        if (number > (std::numeric_limits<int32_t>::max() - 9) / 10)
            break;
        // "12px" gives 12, and "x12" or an empty text gives 0.
        number = number * 10 + (c - '0');
    }
    return number;
}

std::string SpacingDigits(std::string_view text)
{
    // Digits are kept from anywhere in the text and everything else is dropped: "a1b23" keeps
    // "12".
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9' && digits.size() < 2)
            digits += c;
    }
    return digits;
}

} // namespace server::layout
