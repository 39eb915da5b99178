// The add-in's late-bound access to the IDE's object model.
#include "bridge/IdeAccess.h"

#include "platform/vb/Dispatch.h"
#include "platform/vb/Strings.h"

namespace bridge::ide_access {

// A call that threw keeps its own error only when that error carries a number or a description;
// otherwise the status's generic error stands in, and a busy callee gets RPC_E_CALL_REJECTED as
// its number, so a caller can tell a rejected call from other failures.
vb::Error ErrorOf(const vb::CallResult& result)
{
    if (result.status == vb::CallStatus::Exception && (result.error.number != 0 || !result.error.description.empty()))
        return result.error;
    vb::Error error = vb::CallResult::Status(result.status).error;
    if (result.status == vb::CallStatus::Busy)
        error.number = vb::RPC_E_CALL_REJECTED;
    return error;
}

// On success the call's value is moved out; on any other status the error comes from ErrorOf, so
// every getter reports failures the same way.
Value Take(vb::CallResult result)
{
    if (!result.Ok())
        return std::unexpected(ErrorOf(result));
    return std::move(result.value);
}

Value ActiveProject(const vb::Variant& vbInst)
{
    return Get(vbInst, "ActiveProject");
}

Value ActiveForm(const vb::Variant& vbInst)
{
    // Each link of VBInst.ActiveProject.ActiveForm returns at the first failure with that link's
    // error, so the caller sees where the chain broke.
    Value project = ActiveProject(vbInst);
    if (!project)
        return project;
    return Get(*project, "ActiveForm");
}

Value Templates(const vb::Variant& vbInst, bool selected)
{
    Value form = ActiveForm(vbInst);
    if (!form)
        return form;
    // selected reads the form's current selection (SelectedControlTemplates) instead of every
    // control on it (ControlTemplates).
    return Get(*form, selected ? "SelectedControlTemplates" : "ControlTemplates");
}

vb::Expected<int32_t> Count(const vb::Variant& collection)
{
    Value count = Get(collection, "Count");
    if (!count)
        return std::unexpected(count.error());
    // The count is converted with ToLong; a Count that cannot convert becomes the error.
    return count->ToLong();
}

vb::Expected<int32_t> ControlCount(const vb::Variant& vbInst, bool selected)
{
    Value templates = Templates(vbInst, selected);
    if (!templates)
        return std::unexpected(templates.error());
    return Count(*templates);
}

Value ItemOf(const vb::Variant& collection, const vb::Variant& id, const vb::Variant* index)
{
    // With an index, Item gets two arguments, the name and the control-array index; without one,
    // the single id may be a position or a name.
    if (index)
        return Get(collection, "Item", id, *index);
    return Get(collection, "Item", id);
}

Value Control(const vb::Variant& vbInst, bool selected, const vb::Variant& id, const vb::Variant* index)
{
    Value templates = Templates(vbInst, selected);
    if (!templates)
        return templates;
    return ItemOf(*templates, id, index);
}

namespace {
// Properties(name): the collection's item in one call, as the language's default member does.
vb::CallResult PropertyObject(const vb::Variant& object, std::string_view name)
{
    vb::Arg which(vb::Variant::String(std::string(name)));
    // Properties is invoked as a method with the name as its only argument and yields the property
    // object, whose Value the callers then read or write in a second call.
    return com::Invoke(object, "Properties", vb::CallKind::Method, std::span<vb::Arg>(&which, 1));
}
} // namespace

Value PropertyOf(const vb::Variant& object, std::string_view name)
{
    vb::CallResult property = PropertyObject(object, name);
    if (!property.Ok())
        return std::unexpected(ErrorOf(property));
    // A failure in either call, the lookup or the Value read, comes back as an error value.
    return Take(com::Invoke(property.value, "Value", vb::CallKind::Method, {}));
}

Done SetPropertyOf(const vb::Variant& object, std::string_view name, const vb::Variant& value)
{
    vb::CallResult property = PropertyObject(object, name);
    if (!property.Ok())
        return std::unexpected(ErrorOf(property));
    return Put(property.value, "Value", value);
}

vb::Expected<std::string> TextPropertyOf(const vb::Variant& object, std::string_view name)
{
    Value value = PropertyOf(object, name);
    if (!value)
        return std::unexpected(value.error());
    return value->ToString();
}

bool TextEquals(std::string_view a, std::string_view b, bool ignoreCase)
{
    // StrComp returns 0 for equal strings; Text comparison ignores case and Binary compares
    // exactly.
    return vb::StrComp(a, b, ignoreCase ? vb::CompareMethod::Text : vb::CompareMethod::Binary) == 0;
}

bool IsTheForm(const vb::Variant& object, const std::string& formName, bool nameIgnoresCase)
{
    // An unreadable Name counts as "not the form" rather than as an error.
    vb::Expected<std::string> name = TextPropertyOf(object, "Name");
    if (!name || !TextEquals(*name, formName, nameIgnoresCase))
        return false;
    // A control may share its form's name: only a form's class makes it the form.
    Value className = Get(object, "ClassName");
    // An unreadable or unconvertible ClassName gives an empty text, which still counts as the
    // form; for example, an object named like the form whose class cannot be read is taken as the
    // form.
    std::string text = className ? className->ToString().value_or(std::string()) : std::string();
    return text.empty() || text == "VB.Form" || text == "VB.MDIForm" || text == "VB.UserControl" || text == "VB.PropertyPage"
        || text == "VB.UserDocument";
}

vb::Expected<bool> IsScaled(const vb::Variant& container, const std::string& formName, bool nameIgnoresCase)
{
    // Unlike IsTheForm, an unreadable Name is reported as an error here rather than answered with
    // false.
    vb::Expected<std::string> name = TextPropertyOf(container, "Name");
    if (!name)
        return std::unexpected(name.error());
    Value className = Get(container, "ClassName");
    // For the form, only VB.MDIForm gives false; any other class, or a ClassName that could not be
    // read, gives true.
    if (IsTheForm(container, formName, nameIgnoresCase)) {
        // An MDI form has no scale of its own: the controls on it are measured in twips.
        return !(className && className->ToString().value_or(std::string()) == "VB.MDIForm");
    }
    // Any other container must have a readable class; only a picture box is scaled, so a frame
    // gives false.
    if (!className)
        return std::unexpected(className.error());
    vb::Expected<std::string> text = className->ToString();
    if (!text)
        return std::unexpected(text.error());
    return *text == "VB.PictureBox";
}

vb::Expected<SavedScale> SwitchToTwips(const vb::Variant& container, bool scaled)
{
    SavedScale saved;
    // object is set before any early return, so RestoreScale can take every result this returns.
    saved.object = container;
    if (!scaled)
        return saved;
    Value mode = PropertyOf(container, "ScaleMode");
    if (!mode)
        return std::unexpected(mode.error());
    vb::Expected<int16_t> modeNumber = mode->ToInteger();
    if (!modeNumber)
        return std::unexpected(modeNumber.error());
    saved.mode = *modeNumber;
    // Mode 1 is twips already: changed stays false and there is nothing to restore.
    if (saved.mode == 1)
        return saved;
    // A user-defined scale (mode 0) must be read before ScaleMode changes, because the switch
    // replaces these four values; any read failure stops before anything is written.
    if (saved.mode == 0) {
        std::pair<const char*, vb::Variant*> values[] = {
            {"ScaleWidth", &saved.width}, {"ScaleHeight", &saved.height}, {"ScaleTop", &saved.top}, {"ScaleLeft", &saved.left}};
        for (auto& [name, target] : values) {
            Value value = PropertyOf(container, name);
            if (!value)
                return std::unexpected(value.error());
            *target = std::move(*value);
        }
    }
    if (Done switched = SetPropertyOf(container, "ScaleMode", vb::Variant::Integer(1)); !switched)
        return std::unexpected(switched.error());
    // changed is set only once the switch has succeeded, so a failed switch leaves nothing to
    // undo.
    saved.changed = true;
    return saved;
}

Done RestoreScale(const SavedScale& saved)
{
    if (!saved.changed)
        return {};
    // The mode goes back first; for any mode but 0 that is the whole restore, and its outcome is
    // the result.
    Done result = SetPropertyOf(saved.object, "ScaleMode", vb::Variant::Integer(saved.mode));
    if (saved.mode != 0)
        return result;
    std::pair<const char*, const vb::Variant*> values[] = {
        {"ScaleWidth", &saved.width}, {"ScaleHeight", &saved.height}, {"ScaleTop", &saved.top}, {"ScaleLeft", &saved.left}};
    for (auto& [name, value] : values) {
        // Each value goes back even when another could not: the user's scale is worth every part.
        Done put = SetPropertyOf(saved.object, name, *value);
        // Only the first failure is kept: a failed mode write stays the result, otherwise the
        // first failed value write replaces the success.
        if (!put && result)
            result = put;
    }
    return result;
}

} // namespace bridge::ide_access
