// Reading order, restore order, the typed index and the painted number's text.
#include "server/layout/TabOrderEngine.h"

#include <algorithm>
#include <utility>

namespace server::layout {

namespace {

// Top first, then Left; a Left far outside the form (a control parked on a hidden tab page at
// -75000) never reaches into the Top, as it would in one key of Top x 65536 + Left.
bool Before(const TabPlace& a, const TabPlace& b)
{
    return a.top != b.top ? a.top < b.top : a.left < b.left;
}

} // namespace

std::vector<int> ReadingOrder(std::span<const TabPlace> places)
{
    std::vector<int> positions;
    for (size_t p = 0; p < places.size(); ++p) {
        if (places[p].tabIndex >= 0)
            positions.push_back(static_cast<int>(p));
    }
    // The exchange sort of the tool: for each place i, any later control that comes before it is
    // swapped in. Controls at the same place are never exchanged with each other.
    size_t m = positions.size();
    for (size_t i = 0; i < m; ++i) {
        for (size_t j = i; j < m; ++j) {
            if (Before(places[static_cast<size_t>(positions[j])], places[static_cast<size_t>(positions[i])]))
                std::swap(positions[i], positions[j]);
        }
    }
    return positions;
}

std::vector<int32_t> ReadingOrderIndexes(std::span<const TabPlace> places)
{
    std::vector<int32_t> indexes(places.size(), -1);
    std::vector<int> order = ReadingOrder(places);
    for (size_t i = 0; i < order.size(); ++i)
        indexes[static_cast<size_t>(order[i])] = static_cast<int32_t>(i);
    return indexes;
}

std::vector<int> RestoreOrder(std::span<const int32_t> savedIndexes)
{
    std::vector<int> positions;
    for (size_t p = 0; p < savedIndexes.size(); ++p) {
        if (savedIndexes[p] >= 0)
            positions.push_back(static_cast<int>(p));
    }
    std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
        return savedIndexes[static_cast<size_t>(a)] < savedIndexes[static_cast<size_t>(b)];
    });
    return positions;
}

KeyEffect ApplyTabOrderKey(TypedIndex& typed, uint32_t vk, bool keyUp)
{
    constexpr uint32_t Backspace = 8;
    constexpr uint32_t Escape = 27;
    if (!keyUp) {
        typed.keyDown = true;
        return KeyEffect::None;
    }
    if (!typed.keyDown)
        return KeyEffect::None;
    typed.keyDown = false;

    int digit = -1;
    if (vk >= '0' && vk <= '9')
        digit = static_cast<int>(vk - '0');
    else if (vk >= 96 && vk <= 105)
        digit = static_cast<int>(vk - 96);
    if (digit >= 0) {
        if (typed.digits.empty())
            typed.remembered = typed.next;
        if (typed.digits.size() < 3)
            typed.digits += static_cast<char>('0' + digit);
        return KeyEffect::DigitsChanged;
    }
    // With nothing typed there is nothing to take back: the next index stays.
    if (vk == Backspace && typed.digits.empty())
        return KeyEffect::None;
    bool dropAll = (vk == Backspace && typed.digits.size() < 2) || (vk == Escape && !typed.digits.empty());
    if (dropAll) {
        typed.digits.clear();
        typed.next = typed.remembered;
        return KeyEffect::NextRestored;
    }
    if (vk == Backspace) {
        typed.digits.pop_back();
        return KeyEffect::DigitsChanged;
    }
    return KeyEffect::None;
}

int TabNumberPadding(int controlCount)
{
    if (controlCount <= 9)
        return 2;
    if (controlCount >= 100)
        return 8;
    return 6;
}

std::string StrOf(int32_t value)
{
    return (value >= 0 ? " " : "") + std::to_string(value);
}

std::string TabNumberText(int32_t tabIndex)
{
    return StrOf(tabIndex) + "  ";
}

} // namespace server::layout
