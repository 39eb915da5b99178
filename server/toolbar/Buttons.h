// The toolbar's button records and the keyed set that holds them with its layout metrics.
#pragma once

#include "platform/vb/Variant.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server::toolbar {

// One image button of the toolbar or of the alignment palette.
struct Button {
    int16_t group = 0; // the tool's category; a change of category between neighbours widens the gap
    std::string tip; // the tooltip text
    std::string id; // "ID_START"; the button's key in its set
    int16_t imageIndex = 0; // the position: 0 for the first button, row 1 first, then row 2
    int16_t row = 1; // 1 or 2
    int16_t toggle = 0; // -1 stays down or up alternately at each press, 0 push button
    int16_t toolNum = 0; // the column of the button's images in the picture strip
    int16_t enabled = -1;
    int16_t Value = 0; // -1 down, 0 up
    int16_t Visible = 0;
};

// An optional argument as the late-bound caller gives it: absent, or a variant that counts as
// omitted when it is not numeric (or, for the tip, when it is the missing value).
using OptionalArg = std::optional<vb::Variant>;

// A set of buttons in insertion order, keyed by id without regard to case, as the runtime's
// collection keys them. Every operation keeps the positions of the n buttons at 0 to n-1 in
// insertion order, provided the caller gives Add and BtnAdd the next free position and Insert a
// position that matches its place; the file writer relies on that order.
class Buttons {
public:
    // Lengths in twips.
    int16_t Left = 0;
    int16_t Top = 0;
    int16_t Height = 0;
    int16_t Width = 0;
    int16_t BtnSpacing = 0;
    int16_t GroupSpacing = 0;
    int16_t RowSpacing = 0;
    int16_t Rows = 0; // the highest row ever added; only grows

    // Appends a button. Omitted: tip "0", group 0, enabled -1, toggle 0, Value 0. An id already in
    // the set is error 457, a given number beyond 16 bits error 6; a failed add changes nothing.
    vb::Expected<void> Add(std::string_view id, int16_t imageIndex, int16_t toolNum, int16_t row,
        const OptionalArg& tip = {}, const OptionalArg& group = {}, const OptionalArg& enabled = {},
        const OptionalArg& toggle = {}, const OptionalArg& value = {});
    // Appends a button as it is, under its id; raises Rows like Add.
    vb::Expected<void> BtnAdd(Button button);
    // Appends the catalogue's tool stdBtn (0 to 34, else error 9) at imageIndex in row.
    vb::Expected<void> StdAdd(int16_t stdBtn, int16_t imageIndex, int16_t row,
        const OptionalArg& enabled = {}, const OptionalArg& value = {});
    // As Add, but placed just before the button keyed relId ("-1": at the end; an unknown key is
    // error 5); every other button at imageIndex or later then moves one position up.
    vb::Expected<void> Insert(std::string_view relId, std::string_view id, int16_t imageIndex,
        int16_t toolNum, int16_t row, const OptionalArg& tip = {}, const OptionalArg& group = {},
        const OptionalArg& enabled = {}, const OptionalArg& toggle = {}, const OptionalArg& value = {});
    // Removes the button at a position; the buttons after it move one position down. A position
    // that holds no button changes nothing.
    void Delete(int16_t index);

    // Lookups never fail: no such button gives null, -1 or nullopt.
    Button* Item(std::string_view id);
    Button* Item(int32_t oneBasedNumber);
    const Button* Item(std::string_view id) const;
    const Button* Item(int32_t oneBasedNumber) const;
    vb::Expected<Button*> BtnGet(int16_t oneBasedNumber); // error 9 when out of range
    int16_t imageIndex(std::string_view id) const;
    int16_t toolNum(std::string_view id) const;
    // The id of the first button, in insertion order, at that position.
    std::optional<std::string> IDByImageIndex(int16_t position) const;
    Button* AtPosition(int16_t position);
    int32_t Count() const { return static_cast<int32_t>(m_buttons.size()); }

    // Both empty the set and keep Rows and the metrics; Reset also gives the store's memory back.
    void Clear();
    void Reset();

    // Iteration over the buttons in insertion order.
    template<typename Value, typename Inner> class Iterator {
    public:
        using value_type = Value;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(Inner at)
            : m_at(at)
        {
        }
        Value& operator*() const { return **m_at; }
        Value* operator->() const { return m_at->get(); }
        Iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_at == other.m_at; }

    private:
        Inner m_at {};
    };
    using Store = std::vector<std::unique_ptr<Button>>;
    using iterator = Iterator<Button, Store::const_iterator>;
    using const_iterator = Iterator<const Button, Store::const_iterator>;
    iterator begin() { return iterator(m_buttons.cbegin()); }
    iterator end() { return iterator(m_buttons.cend()); }
    const_iterator begin() const { return const_iterator(m_buttons.cbegin()); }
    const_iterator end() const { return const_iterator(m_buttons.cend()); }

private:
    // The 0-based place of the button keyed id, compared without regard to case.
    std::optional<size_t> Find(std::string_view id) const;
    // Puts a button at a place in the insertion order; the key must be free.
    vb::Expected<void> Place(Button button, size_t place);

    // Each button lives in a block of its own, so a pointer to it stays valid while the set grows.
    Store m_buttons;
};

} // namespace server::toolbar
