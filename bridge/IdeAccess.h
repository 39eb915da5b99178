// Late-bound reads and writes on the IDE's object model, each an error value, and the switch of a
// scaled container to twips and back. Shared by the add-in's members; not for other layers.
#pragma once

#include "platform/com/Members.h"
#include "platform/vb/Variant.h"

#include <optional>
#include <string>
#include <string_view>

namespace bridge::ide_access {

using Value = vb::Expected<vb::Variant>;
using Done = vb::Expected<void>;

// A failed call as the runtime error a caller reports.
vb::Error ErrorOf(const vb::CallResult& result);
Value Take(vb::CallResult result);

template<typename... A>
Value Get(const vb::Variant& object, std::string_view member, A&&... args)
{
    return Take(com::Call(object, member, std::forward<A>(args)...));
}

template<typename... A>
Done Put(const vb::Variant& object, std::string_view member, A&&... indexesThenValue)
{
    vb::CallResult result = com::Put(object, member, std::forward<A>(indexesThenValue)...);
    if (!result.Ok())
        return std::unexpected(ErrorOf(result));
    return {};
}

// VBInst.ActiveProject, .ActiveForm, and the form's (selected) control templates.
Value ActiveProject(const vb::Variant& vbInst);
Value ActiveForm(const vb::Variant& vbInst);
Value Templates(const vb::Variant& vbInst, bool selected);
vb::Expected<int32_t> Count(const vb::Variant& collection);
vb::Expected<int32_t> ControlCount(const vb::Variant& vbInst, bool selected);
// A control by position or name, and by name and control-array index when index is given.
Value Control(const vb::Variant& vbInst, bool selected, const vb::Variant& id, const vb::Variant* index);
Value ItemOf(const vb::Variant& collection, const vb::Variant& id, const vb::Variant* index = nullptr);

// Properties(name) of a control or form.
Value PropertyOf(const vb::Variant& object, std::string_view name);
Done SetPropertyOf(const vb::Variant& object, std::string_view name, const vb::Variant& value);
vb::Expected<std::string> TextPropertyOf(const vb::Variant& object, std::string_view name);

// Whether an object is the form itself: its name is the form's and its class a form's (a frame
// may carry its form's name).
bool IsTheForm(const vb::Variant& object, const std::string& formName, bool nameIgnoresCase);

// Whether a container measures its controls in a scale of its own: the form (its Name equals
// the form's) and picture boxes do; frames and the like always use twips, and so does an MDI
// form, which has no scale.
vb::Expected<bool> IsScaled(const vb::Variant& container, const std::string& formName, bool nameIgnoresCase);

// A scaled container switched to twips for one read or write, and what it must get back.
struct SavedScale {
    vb::Variant object;
    bool changed = false;
    int16_t mode = 1;
    vb::Variant width, height, top, left; // user-defined scale only
};

// Remembers the scale and switches to twips; nothing happens to a container that is not scaled
// or already in twips.
vb::Expected<SavedScale> SwitchToTwips(const vb::Variant& container, bool scaled);
// Puts the scale back: for a user-defined scale its mode, then ScaleWidth, ScaleHeight, ScaleTop
// and ScaleLeft in that order, which leaves all four exactly as they were.
Done RestoreScale(const SavedScale& saved);

bool TextEquals(std::string_view a, std::string_view b, bool ignoreCase);

} // namespace bridge::ide_access
