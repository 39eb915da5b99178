// The add-in's members about the open project, the current control's display name, the OLE error
// flag, the server's modal dialogs and the IDE's file events.
#include "bridge/AddIn.h"

#include "bridge/FileControl.h"
#include "bridge/IdeAccess.h"
#include "platform/vb/Dispatch.h"

#include <cmath>
#include <vector>

namespace bridge {

using namespace ide_access;

namespace {

Value Components(const vb::Variant& vbInst)
{
    Value project = ActiveProject(vbInst);
    if (!project)
        return project;
    return Get(*project, "Components");
}

Value Component(const vb::Variant& vbInst, const vb::Variant& index)
{
    Value components = Components(vbInst);
    if (!components)
        return components;
    return Get(*components, "Item", index);
}

Value CurrentComponent(const vb::Variant& vbInst)
{
    Value project = ActiveProject(vbInst);
    // A failed ActiveProject passes its error straight through to the caller.
    Value selected = project ? Get(*project, "SelectedComponents") : project;
    if (!selected)
        return selected;
    // Item(0) is the first of the project's selected components.
    return Get(*selected, "Item", vb::Variant::Integer(0));
}

vb::Expected<std::string> TextOf(const Value& value)
{
    // TextOf and TruthOf let a single expression carry an earlier failure through to the
    // conversion.
    if (!value)
        return std::unexpected(value.error());
    return value->ToString();
}

vb::Expected<vb::Boolean> TruthOf(const Value& value)
{
    if (!value)
        return std::unexpected(value.error());
    return value->ToBoolean();
}

vb::CallResult Text(std::string value) { return com::Success(vb::Variant::String(std::move(value))); }

} // namespace

vb::CallResult AddIn::OleError(com::Args)
{
    // Each getter below first resets m_oleError to False and then passes to Flag whether its read
    // failed, so the value returned here depends on the last getter called.
    return com::Success(vb::Variant::Integer(m_oleError));
}

vb::CallResult AddIn::LoadProject(com::Args args)
{
    // True goes as LoadProject's second argument; the caller learns only whether the call
    // succeeded, and the error itself is dropped.
    vb::CallResult result = com::Call(m_module->vbInst, "LoadProject", args[0], vb::Variant::Bool(true));
    return com::Success(vb::Variant::Bool(result.Ok()));
}

vb::CallResult AddIn::GetProjectFileName(com::Args)
{
    m_oleError = vb::False;
    Value project = ActiveProject(m_module->vbInst);
    vb::Expected<std::string> name = TextOf(project ? Get(*project, "FileName") : project);
    Flag(!name);
    // On failure the caller gets an empty string, and the failure shows only through the OLE error
    // flag.
    return Text(name.value_or(""));
}

vb::CallResult AddIn::GetProjectIsDirty(com::Args)
{
    m_oleError = vb::False;
    Value project = ActiveProject(m_module->vbInst);
    vb::Expected<vb::Boolean> dirty = TruthOf(project ? Get(*project, "IsDirty") : project);
    Flag(!dirty);
    return com::Success(vb::Variant::Bool(dirty.value_or(vb::False) != vb::False));
}

vb::CallResult AddIn::GetAllProjectIsDirty(com::Args args)
{
    // The project itself is checked first, then each component by index from 0 to count - 1,
    // stopping at the first dirty one; with 3 components and component 1 dirty, components 0 and 1
    // are checked.
    if (GetProjectIsDirty(args).value.RawInt() != 0)
        return com::Success(vb::Variant::Bool(true));
    // The count comes through the getter, so a failed read gives 0 and no component is checked.
    int16_t count = static_cast<int16_t>(GetProjectComponentCount(args).value.RawInt());
    for (int16_t i = 0; i < count; ++i) {
        vb::Variant index = vb::Variant::Integer(i);
        std::array<vb::Arg, 1> list {vb::Arg(index)};
        if (GetProjectComponentIsDirty(com::Args(list)).value.RawInt() != 0)
            return com::Success(vb::Variant::Bool(true));
    }
    return com::Success(vb::Variant::Bool(false));
}

vb::CallResult AddIn::GetProjectComponentCount(com::Args)
{
    m_oleError = vb::False;
    Value components = Components(m_module->vbInst);
    vb::Expected<int32_t> count = components ? Count(*components) : std::unexpected(components.error());
    Flag(!count);
    // The count is narrowed to a 16-bit Integer for the caller.
    return com::Success(vb::Variant::Integer(static_cast<int16_t>(count.value_or(0))));
}

vb::CallResult AddIn::GetProjectComponentName(com::Args args)
{
    m_oleError = vb::False;
    Value component = Component(m_module->vbInst, args[0]);
    vb::Expected<std::string> name = TextOf(component ? Get(*component, "Name") : component);
    Flag(!name);
    return Text(name.value_or(""));
}

vb::CallResult AddIn::GetProjectComponentFileName(com::Args args)
{
    m_oleError = vb::False;
    Value component = Component(m_module->vbInst, args[0]);
    // FileNames(0) is the component's first file name.
    vb::Expected<std::string> name = TextOf(component ? Get(*component, "FileNames", vb::Variant::Integer(0)) : component);
    Flag(!name);
    return Text(name.value_or(""));
}

vb::CallResult AddIn::GetProjectComponentIsDirty(com::Args args)
{
    m_oleError = vb::False;
    Value component = Component(m_module->vbInst, args[0]);
    vb::Expected<vb::Boolean> dirty = TruthOf(component ? Get(*component, "IsDirty") : component);
    Flag(!dirty);
    // A dirty component is returned as Integer -1 and a clean one as 0; GetAllProjectIsDirty tests
    // only for nonzero.
    return com::Success(vb::Variant::Integer(dirty.value_or(vb::False) != vb::False ? -1 : 0));
}

vb::CallResult AddIn::GetProjectComponentIndex(com::Args args)
{
    vb::Expected<std::string> wanted = args.String(0);
    if (!wanted)
        return com::ArgError(wanted.error());
    // The search compares names exactly, case included, and returns the first matching index or
    // -1; each name read resets the OLE error flag, so afterwards the flag reflects the last name
    // read.
    int16_t count = static_cast<int16_t>(GetProjectComponentCount(args).value.RawInt());
    for (int16_t i = 0; i < count; ++i) {
        vb::Variant index = vb::Variant::Integer(i);
        std::array<vb::Arg, 1> list {vb::Arg(index)};
        if (GetProjectComponentName(com::Args(list)).value.RawString() == *wanted)
            return com::Success(vb::Variant::Integer(i));
    }
    return com::Success(vb::Variant::Integer(-1));
}

vb::CallResult AddIn::GetProjectCurrentComponentName(com::Args)
{
    m_oleError = vb::False;
    Value component = CurrentComponent(m_module->vbInst);
    vb::Expected<std::string> name = TextOf(component ? Get(*component, "Name") : component);
    Flag(!name);
    return Text(name.value_or(""));
}

vb::CallResult AddIn::GetProjectCurrentComponentFileName(com::Args)
{
    m_oleError = vb::False;
    Value component = CurrentComponent(m_module->vbInst);
    vb::Expected<std::string> name = TextOf(component ? Get(*component, "FileNames", vb::Variant::Integer(0)) : component);
    Flag(!name);
    return Text(name.value_or(""));
}

vb::CallResult AddIn::GetProjectCurrentComponentIsDirty(com::Args)
{
    m_oleError = vb::False;
    Value component = CurrentComponent(m_module->vbInst);
    vb::Expected<vb::Boolean> dirty = TruthOf(component ? Get(*component, "IsDirty") : component);
    Flag(!dirty);
    // This getter answers in text: "True", "False", or "" when the read failed.
    if (!dirty)
        return Text("");
    return Text(*dirty != vb::False ? "True" : "False");
}

vb::CallResult AddIn::GetCurrentControlNameLabel(com::Args args)
{
    m_oleError = vb::False;
    // Item(0) of the selected templates is the first selected control.
    Value control = Control(m_module->vbInst, true, vb::Variant::Integer(0), nullptr);
    vb::Expected<std::string> name = control ? TextPropertyOf(*control, "Name") : std::unexpected(control.error());
    Flag(!name);
    if (name && !name->empty()) {
        Value index = PropertyOf(*control, "Index");
        vb::Expected<double> number = index ? index->ToDouble() : std::unexpected(index.error());
        // An Index that reads as a number other than -1 is appended in parentheses, so Text1 with
        // Index 2 gives "Text1(2)"; a failed Index read or -1 gives the bare name.
        if (number && *number != -1)
            return Text(*name + "(" + vb::Variant::Double(*number).ToString().value_or("") + ")");
        return Text(*name);
    }
    // Nothing selected: the form names itself.
    vb::Variant prop = vb::Variant::String("Name");
    std::array<vb::Arg, 1> list {vb::Arg(prop)};
    (void)args;
    // The form's Name is fetched through GetCurrentFormProperty and returned as text, or "" if it
    // does not convert.
    vb::CallResult formName = GetCurrentFormProperty(com::Args(list));
    return Text(formName.value.ToString().value_or(""));
}

vb::CallResult AddIn::ShowModalDialog(com::Args args)
{
    // The IDE thread stays in this call while the server's dialog shows, so the IDE takes no
    // input until it closes.
    std::array<vb::Arg, 1> list {vb::Arg(args[0])};
    // The method name, the MB_ICONEXCLAMATION + MB_SYSTEMMODAL style and the single argument go to
    // CallServerRetrying; its outcome is dropped and the call always succeeds.
    CallServerRetrying("ShowModalDialog", MB_ICONEXCLAMATION + MB_SYSTEMMODAL, list);
    return com::Success();
}

vb::CallResult AddIn::FileControlEvent(com::Args args)
{
    // Without an event argument or a server there is nothing to tell, and the call still succeeds.
    if (!args.Has(0) || !m_server)
        return com::Success();
    vb::Expected<int16_t> event = args[0].ToInteger();
    // A project opened starts the server's per-project state afresh, as a new one does.
    if (!event || (*event != static_cast<int16_t>(FileEvent::AfterNewProject) && *event != static_cast<int16_t>(FileEvent::AfterOpenProject)))
        return com::Success();
    // A missing project name is sent as an empty Variant; NewProjectEvent's result is not checked.
    vb::Variant projectName = args.Has(1) ? args[1] : vb::Variant();
    com::Call(m_server, "NewProjectEvent", projectName);
    return com::Success();
}

} // namespace bridge
