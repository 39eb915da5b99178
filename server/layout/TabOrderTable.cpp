// Reading the tab table through the bridge's members.
#include "server/layout/TabOrderTable.h"

#include "platform/com/Members.h"
#include "platform/vb/Variant.h"

#include <cmath>

namespace server::layout {

namespace {

vb::Variant VariantArray(int32_t upper)
{
    return vb::Variant::FromArray(vb::Array(vb::VarType::Empty, 0, upper));
}

int32_t LongAt(const vb::Array* array, int32_t i)
{
    if (!array || i < 0 || i >= static_cast<int32_t>(array->Size()))
        return 0;
    return (*array)[i].ToLong().value_or(0);
}

} // namespace

// Counts only places whose tabIndex is 0 or more, so controls that TabIndexOf marked with -1 are
// left out.
int32_t TabTable::CountIndexed() const
{
    int32_t count = 0;
    for (const TabPlace& place : places)
        count += place.tabIndex >= 0 ? 1 : 0;
    return count;
}

// TabIndexes, Lefts and Tops all walk places in the same order, so element i of each belongs to
// the same control, as DrawTabNumbers expects of its three spans.
std::vector<int32_t> TabTable::TabIndexes() const
{
    std::vector<int32_t> out;
    for (const TabPlace& place : places)
        out.push_back(place.tabIndex);
    return out;
}

std::vector<int32_t> TabTable::Lefts() const
{
    std::vector<int32_t> out;
    for (const TabPlace& place : places)
        out.push_back(place.left);
    return out;
}

std::vector<int32_t> TabTable::Tops() const
{
    std::vector<int32_t> out;
    for (const TabPlace& place : places)
        out.push_back(place.top);
    return out;
}

// Only the four numeric variant types are taken, so a string such as "3" or an Empty element gives
// -1. Examples: 2.0 gives 2, while 2.5, -1 and 40000 all give -1.
int32_t TabIndexOf(const vb::Variant& value)
{
    switch (value.Type()) {
    case vb::VarType::Integer:
    case vb::VarType::Long:
    case vb::VarType::Single:
    case vb::VarType::Double: {
        double number = value.ToDouble().value_or(-1);
        if (number >= 0 && number <= 32767 && number == std::floor(number))
            return static_cast<int32_t>(number);
        return -1;
    }
    default:
        return -1;
    }
}

// A failed call and a value that does not convert to a Long both give -1, the same as no active
// form.
int32_t ControlCount(vb::Object& bridge)
{
    vb::CallResult count = com::Call(bridge, "GetControlsCount");
    return count.Ok() ? count.value.ToLong().value_or(-1) : -1;
}

// If the call to OleError itself fails, that reads as no failure.
bool OleFailed(vb::Object& bridge)
{
    vb::CallResult flag = com::Call(bridge, "OleError");
    return flag.Ok() && flag.value.ToLong().value_or(0) != 0;
}

TabTable ReadTabTable(vb::Object& bridge, int32_t count, bool* positionsFailed)
{
    // The bridge counts the controls by the arrays' upper bound: 0 to count for count controls.
    vb::Variant lefts = VariantArray(count);
    vb::Variant tops = VariantArray(count);
    // OleError is asked right after GetAllControlsPos and before the next bridge call, so it
    // reports on the position call only.
    com::Call(bridge, "GetAllControlsPos", com::Ref(lefts), com::Ref(tops));
    if (positionsFailed)
        *positionsFailed = OleFailed(bridge);
    vb::Variant indexes = VariantArray(count);
    // The result of this call is not looked at. A missing or short array leaves place.tabIndex as
    // TabPlace sets it.
    com::Call(bridge, "GetAllControlsProperty", com::Ref(indexes), "TabIndex");

    TabTable table;
    const vb::Array* x = indexes.RawArray();
    // Only slots 0 to count - 1 are read. The extra slot at index count of each array is never
    // used. A missing position reads as 0 through LongAt.
    for (int32_t i = 0; i < count; ++i) {
        TabPlace place;
        if (x && i < static_cast<int32_t>(x->Size()))
            place.tabIndex = TabIndexOf((*x)[i]);
        place.left = LongAt(lefts.RawArray(), i);
        place.top = LongAt(tops.RawArray(), i);
        table.places.push_back(place);
    }
    return table;
}

} // namespace server::layout
