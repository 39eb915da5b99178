// Reading the reading-flow table through the bridge's members.
#include "server/layout/TabFlowTable.h"

#include "platform/com/Members.h"
#include "platform/vb/Variant.h"

#include <algorithm>
#include <cctype>

namespace server::layout {

namespace {

// Every element starts as an empty text: a control that lacks the property keeps it, so a
// missing TabStop is told apart from a True one (-1).
std::vector<vb::Variant> ReadAllOf(vb::Object& bridge, int32_t count, std::string_view property)
{
    // Bounds 0 to count, one element more than is returned.
    vb::Array array(vb::VarType::Empty, 0, count);
    for (int32_t i = 0; i <= count; ++i)
        array[i] = vb::Variant::String("");
    vb::Variant values = vb::Variant::FromArray(std::move(array));
    // values is passed by reference for the bridge to fill. The call's result is not looked at, so
    // when the call fails every element stays "".
    com::Call(bridge, "GetAllControlsProperty", com::Ref(values), std::string(property));
    std::vector<vb::Variant> out;
    const vb::Array* read = values.RawArray();
    // Only elements 0 to count - 1 are returned. An element beyond the array the bridge left is
    // returned as "".
    for (int32_t i = 0; i < count; ++i)
        out.push_back(read && i < static_cast<int32_t>(read->Size()) ? (*read)[i] : vb::Variant::String(""));
    return out;
}

// A String value is what the code takes to mean the bridge filled in nothing for that control.
bool IsText(const vb::Variant& value) { return value.Type() == vb::VarType::String; }

std::string Lower(std::string text)
{
    // Lowercases byte by byte, so names compare without regard to case.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

bool HasAccessKey(std::string_view caption)
{
    // The loop stops before the last character, so a trailing "&" gives no key. Only the first
    // single "&" decides: in "& B &C" the space after the first "&" returns false. "&&Save" has no
    // key, while "Save && &Exit" has one.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return caption[i + 1] != ' ';
    }
    return false;
}

std::vector<FlowControl> ReadFlowTable(vb::Object& bridge, const TabTable& table)
{
    auto count = static_cast<int32_t>(table.places.size());
    std::vector<vb::Variant> names = ReadAllOf(bridge, count, "Name");
    std::vector<vb::Variant> indexes = ReadAllOf(bridge, count, "Index");
    std::vector<vb::Variant> captions = ReadAllOf(bridge, count, "Caption");
    std::vector<vb::Variant> tabStops = ReadAllOf(bridge, count, "TabStop");
    std::vector<vb::Variant> mnemonics = ReadAllOf(bridge, count, "UseMnemonic");
    vb::CallResult formName = com::Call(bridge, "GetCurrentFormProperty", std::string("Name"));
    // The form's lowercased name lets controls placed directly on the form be recognised below.
    // When it cannot be read, it is "".
    std::string form = formName.Ok() ? Lower(formName.value.ToString().value_or("")) : "";

    std::vector<FlowControl> out;
    for (int32_t i = 0; i < count; ++i) {
        const TabPlace& place = table.places[static_cast<size_t>(i)];
        FlowControl c;
        c.tabIndex = place.tabIndex;
        c.left = place.left;
        c.top = place.top;
        // The size in twips under any scale of the container, asked by name (and index in an array).
        const vb::Variant& name = names[static_cast<size_t>(i)];
        const vb::Variant& arrayIndex = indexes[static_cast<size_t>(i)];
        auto twips = [&](const char* property) {
            // An Index left as text means the control is not in an array, so it is asked for by
            // name alone.
            vb::CallResult size = IsText(arrayIndex)
                ? com::Call(bridge, "GetControlSizeInTwips", std::string(property), name)
                : com::Call(bridge, "GetControlSizeInTwips", std::string(property), name, arrayIndex);
            return size.Ok() ? size.value.ToLong().value_or(0) : 0;
        };
        // A failed call gives 0, and a negative size is clamped to 0.
        c.width = std::max(0, twips("Width"));
        c.height = std::max(0, twips("Height"));
        // Any TabStop the bridge returned, True or False, counts as taking the focus. Only a
        // control lacking the property does not.
        c.canFocus = !IsText(tabStops[static_cast<size_t>(i)]);
        // A missing UseMnemonic counts as on; otherwise it is on when nonzero.
        bool mnemonic = IsText(mnemonics[static_cast<size_t>(i)]) || mnemonics[static_cast<size_t>(i)].ToLong().value_or(-1) != 0;
        const vb::Variant& caption = captions[static_cast<size_t>(i)];
        c.accessKey = mnemonic && IsText(caption) && HasAccessKey(caption.ToString().value_or(""));
        const vb::Variant& index = indexes[static_cast<size_t>(i)];
        // A numeric Index of 0 or more makes the control an array element. The array name is
        // lowercased like the container names it is later compared with.
        if (!IsText(index) && index.ToLong().value_or(-1) >= 0) {
            c.array = Lower(names[static_cast<size_t>(i)].ToString().value_or(""));
            c.arrayIndex = index.ToLong().value_or(-1);
        }
        out.push_back(std::move(c));
    }
    // The container by its name and, for an element of an array, its index.
    for (int32_t i = 0; i < count; ++i) {
        vb::CallResult name = com::Call(bridge, "GetControlContainerName", vb::Variant::Long(i));
        std::string container = name.Ok() ? Lower(name.value.ToString().value_or("")) : "";
        // With no container name, or the form's own name, the control stays on the form (-1).
        if (container.empty() || container == form)
            continue;
        vb::CallResult index = com::Call(bridge, "GetControlContainerIndex", vb::Variant::Long(i));
        // The container's index is used only when the call succeeded and the bridge reports no OLE
        // failure; otherwise it is -1.
        bool indexed = index.Ok() && !OleFailed(bridge);
        int32_t containerIndex = indexed ? index.value.ToLong().value_or(-1) : -1;
        // The first control with the container's name is taken, skipping the control itself. An
        // array element matches only when its index equals containerIndex. With no match, the
        // container stays -1.
        for (int32_t k = 0; k < count; ++k) {
            if (k == i || Lower(names[static_cast<size_t>(k)].ToString().value_or("")) != container)
                continue;
            if (out[static_cast<size_t>(k)].arrayIndex >= 0 && out[static_cast<size_t>(k)].arrayIndex != containerIndex)
                continue;
            out[static_cast<size_t>(i)].container = k;
            break;
        }
    }
    return out;
}

FlowDirection ReadFlowDirection(vb::Object& bridge)
{
    vb::CallResult value = com::Call(bridge, "GetCurrentFormProperty", std::string("RightToLeft"));
    // A failed read or an OLE failure gives left to right.
    bool rightToLeft = value.Ok() && !OleFailed(bridge) && value.value.ToLong().value_or(0) != 0;
    return rightToLeft ? FlowDirection::RightToLeft : FlowDirection::LeftToRight;
}

} // namespace server::layout
