// The alignment operations and the arithmetic they share, apart from the bridge and the windows:
// the table of operations with their messages, the stacking order of Column and Row Align, the
// centring offset, and the number a spacing box holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace server::layout {

// What the selected controls must all have for an operation: 0 Width and Height; 1 Top, Left,
// Width and Height; 2 Top and Left.
enum class SelectionType : int16_t { Size = 0, Whole = 1, Position = 2 };

struct AlignOperation {
    int16_t index;            // as AlignIt takes it
    std::string_view buttonId; // the palette button that starts it
    std::string_view name;     // the title of its messages and the end of its hint
    bool reference;            // waits for a click on a reference control
    SelectionType type;
};

inline constexpr int16_t AlignLeftIndex = 0;
inline constexpr int16_t AlignRightIndex = 1;
inline constexpr int16_t AlignTopIndex = 2;
inline constexpr int16_t AlignBottomIndex = 3;
inline constexpr int16_t ColumnAlignIndex = 4;
inline constexpr int16_t RowAlignIndex = 5;
inline constexpr int16_t SizeBothIndex = 6;
inline constexpr int16_t CenterBothIndex = 7;
inline constexpr int16_t SizeWidthIndex = 8;
inline constexpr int16_t CenterHorizIndex = 9;
inline constexpr int16_t SizeHeightIndex = 10;
inline constexpr int16_t CenterVertIndex = 11;
inline constexpr int16_t SwitchIndex = 12;

// The thirteen operations, by index.
std::span<const AlignOperation> AlignOperations();
// The operation a palette button starts; null for any other id.
const AlignOperation* OperationForButton(std::string_view id);

// The messages that end an operation without change: nothing selected, a selection without the
// needed properties (ending by the operation's type), and Switch without exactly two controls.
std::string NothingSelectedMessage(const AlignOperation& operation);
std::string MissingPropertiesMessage(const AlignOperation& operation);
std::string NotTwoSelectedMessage(const AlignOperation& operation);

// The order in which Column and Row Align stack the working list: positions sorted by their key
// (a Top or a Left) with an exchange sort that never exchanges equal keys but is not stable, so
// that tops 5, 5, 3 stack as 3, the second 5, the first 5. The reference keeps its place in the
// sort but is left out of the result, which holds every other position once, however many there
// are.
std::vector<size_t> StackSequence(std::span<const int32_t> keys, std::optional<size_t> reference);

// One control's extent along the axis being centred, in twips.
struct Extent {
    double start = 0;  // Left or Top
    double length = 0; // Width or Height
};

// How far the group of controls moves so that it sits in the middle of its container: the
// smallest start and the largest end are taken over the controls (from the first one, so that a
// group wholly left of or above the container's origin is measured right). frameTwips is taken
// off as well, for a container whose size counts a window frame on each side. Nullopt for an empty
// group.
std::optional<double> CentringOffset(std::span<const Extent> controls, double container, double frameTwips);

// The gap in pixels that a spacing box's text gives: the value of its leading digits, or 0 when
// it has none.
int32_t SpacingNumber(std::string_view text);
// What a spacing box keeps of a text typed or pasted into it: its digits, at most two.
std::string SpacingDigits(std::string_view text);

} // namespace server::layout
