// The tab-order tool's rules that need no window and no IDE: the reading order AutoTab numbers
// by, the order in which saved indexes are put back, the keys typed during a manual run and the
// blanks that clear the place of a painted number. The server's tool and the command-line checker
// both order forms through ReadingOrder, so the two can never disagree.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace server::layout {

// One control of the tab table: its tab index (-1 when it has none) and its place on the form,
// Left and Top in twips from the form's client origin, summed over its containers.
struct TabPlace {
    int32_t tabIndex = -1;
    int32_t left = 0;
    int32_t top = 0;
};

// The positions of the controls that have a tab index, in reading order: by Top and, among
// equal Tops, by Left, both compared as 32-bit numbers. The sort is the tool's own exchange sort,
// which never swaps two controls at exactly the same place but may still carry one past the
// other; the order of such controls is the tool's. AutoTab gives position i of the result the tab
// index i.
std::vector<int> ReadingOrder(std::span<const TabPlace> places);

// The tab index reading order gives each control, by position; -1 for a control without one.
std::vector<int32_t> ReadingOrderIndexes(std::span<const TabPlace> places);

// The positions whose saved tab index is 0 or more, lowest saved index first. Setting a tab index
// renumbers the other controls, and only this order gives every control its saved index back.
std::vector<int> RestoreOrder(std::span<const int32_t> savedIndexes);

// The digits typed during a manual run and the next index they choose.
struct TypedIndex {
    int16_t next = 0; // the index the next click gives
    std::string digits; // at most three
    int16_t remembered = 0; // the next index as it was when the first digit was typed
    bool keyDown = false; // a key went down since the last key-up that counted
};

// What a key did to the run's banner.
enum class KeyEffect {
    None, // nothing to show
    DigitsChanged, // the banner shows the typed digits
    NextRestored, // the typed digits were dropped: the banner shows the next index again
};

// One key message of the run: a key-down only marks; a key-up counts when a mark is set. Digits
// come from the main keys (48 to 57) and the keypad (96 to 105); Backspace drops the last digit,
// or with one drops it and takes the remembered index back, and with none does nothing; Esc with
// digits typed drops them all and takes the remembered index back.
KeyEffect ApplyTabOrderKey(TypedIndex& typed, uint32_t vk, bool keyUp);

// How many blanks clear the place of a number before it is painted, by the number of controls:
// 2 up to 9 controls, 6 up to 99, 8 from 100.
int TabNumberPadding(int controlCount);

// The text painted for a tab index: one leading blank, the number, two blanks.
std::string TabNumberText(int32_t tabIndex);

// The number as the language's Str gives it: a leading blank for a number of 0 or more.
std::string StrOf(int32_t value);

} // namespace server::layout
