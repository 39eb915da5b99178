// The add-in's members that read and change the active form: controls, selection, properties,
// positions in twips through scaled containers, and whole arrays of values in one call.
#include "bridge/AddIn.h"

#include "bridge/IdeAccess.h"

#include <array>
#include <cmath>
#include <vector>

namespace bridge {

using namespace ide_access;

namespace {

const vb::Variant* OptionalArg(com::Args& args, size_t i)
{
    // Null when the caller left the optional argument out, so callees can tell a missing index
    // from a given one.
    return args.Has(i) ? &args[i] : nullptr;
}

// Writes one element of a caller's array; false when there is no such element.
bool Store(vb::Array* array, int32_t index, vb::Variant value)
{
    // Nothing is written when the caller passed no array or the index is outside its bounds;
    // callers turn false into the error flag.
    if (!array)
        return false;
    vb::Expected<vb::Variant*> element = array->At(index);
    if (!element)
        return false;
    **element = std::move(value);
    return true;
}

const vb::Variant* Element(const vb::Array* array, int32_t index)
{
    // The read-only twin of Store: null for no array or an index outside its bounds.
    if (!array)
        return nullptr;
    vb::Expected<const vb::Variant*> element = array->At(index);
    return element ? *element : nullptr;
}

// The number of controls an array of names describes: its upper bound, 0 without one.
int32_t NamedCount(const vb::Array* names)
{
    // An array with bounds 0 to 3 gives 3 and an empty array 0; callers loop from 0 up to one less
    // than this.
    return names && names->Size() > 0 ? names->UBound() : 0;
}

// Each helper wraps a result in the Variant type the late-bound caller expects: Long, Integer,
// Boolean or String.
vb::CallResult Long(int32_t value) { return com::Success(vb::Variant::Long(value)); }
vb::CallResult Integer(int16_t value) { return com::Success(vb::Variant::Integer(value)); }
vb::CallResult Bool(bool value) { return com::Success(vb::Variant::Bool(value)); }
vb::CallResult Text(std::string value) { return com::Success(vb::Variant::String(std::move(value))); }

vb::CallResult Failed(const vb::Error& error)
{
    // Passes a failed IDE access back to the caller as a raised error; most members here instead
    // return a sentinel and set m_oleError.
    return com::Raise(error.number, error.description);
}

} // namespace

vb::CallResult AddIn::GetControlsCount(com::Args)
{
    // m_oleError is cleared at entry and set by Flag when the count fails; the result is then -1.
    m_oleError = vb::False;
    vb::Expected<int32_t> count = ControlCount(m_module->vbInst, false);
    Flag(!count);
    return Long(count.value_or(-1));
}

vb::CallResult AddIn::GetSelectedControlsCount(com::Args)
{
    m_oleError = vb::False;
    vb::Expected<int32_t> count = ControlCount(m_module->vbInst, true);
    Flag(!count);
    return Long(count.value_or(-1));
}

vb::CallResult AddIn::GetCurrentFormProperty(com::Args args)
{
    m_oleError = vb::False;
    vb::Expected<std::string> prop = args.String(0);
    // A property name that is not text is raised as an argument error before the form is touched;
    // the flag has already been cleared.
    if (!prop)
        return com::ArgError(prop.error());
    Value form = ActiveForm(m_module->vbInst);
    // When there is no active form its error passes through into value, so one Flag covers both
    // steps; the result is then an empty Variant.
    Value value = form ? PropertyOf(*form, *prop) : form;
    Flag(!value);
    return com::Success(value.value_or(vb::Variant()));
}

vb::CallResult AddIn::SetCurrentFormProperty(com::Args args)
{
    m_oleError = vb::False;
    vb::Expected<std::string> prop = args.String(0);
    if (!prop)
        return com::ArgError(prop.error());
    Value form = ActiveForm(m_module->vbInst);
    // Answers 0 on success and -1 when there is no active form or the property refuses the value.
    bool ok = form && SetPropertyOf(*form, *prop, args[1]).has_value();
    Flag(!ok);
    return Integer(ok ? 0 : -1);
}

vb::CallResult AddIn::GetCurrentFormAllProperties(com::Args args)
{
    m_oleError = vb::False;
    // Either array may be missing; the first write into a missing array then fails and stops the
    // loop with the flag set.
    vb::Array* names = args.Array(0);
    vb::Array* values = args.Array(1);
    int16_t written = 0;
    Value form = ActiveForm(m_module->vbInst);
    Value properties = form ? Get(*form, "Properties") : form;
    vb::Expected<int32_t> count = properties ? Count(*properties) : std::unexpected(properties.error());
    // Any failure up to the count answers 0 entries written, with the flag set.
    if (!count) {
        Flag(true);
        return Integer(0);
    }
    // Property i goes to element i of both arrays; with 40 properties and arrays bounded 0 to 29,
    // 30 pairs are written, the loop stops and the flag is set.
    for (int32_t i = 0; i < *count; ++i) {
        Value property = Get(*properties, "Item", vb::Variant::Long(i));
        Value name = property ? Get(*property, "Name") : property;
        Value value = name ? Get(*property, "Value") : name;
        if (!value || !Store(names, i, *name) || !Store(values, i, *value)) {
            Flag(true);
            break;
        }
        ++written;
    }
    return Integer(written);
}

// Arguments: 0 the control's name, 1 the property, 2 an optional index; the control is sought
// among all controls or only the selected ones.
vb::CallResult AddIn::ReadControlProperty(com::Args args, bool selected)
{
    m_oleError = vb::False;
    vb::Expected<std::string> prop = args.String(1);
    if (!prop)
        return com::ArgError(prop.error());
    Value control = Control(m_module->vbInst, selected, args[0], OptionalArg(args, 2));
    Value value = control ? PropertyOf(*control, *prop) : control;
    Flag(!value);
    return com::Success(value.value_or(vb::Variant()));
}

// Same layout as the read, with the new value at 2 and the optional index moved to 3; answers 0 or
// -1.
vb::CallResult AddIn::WriteControlProperty(com::Args args, bool selected)
{
    m_oleError = vb::False;
    vb::Expected<std::string> prop = args.String(1);
    if (!prop)
        return com::ArgError(prop.error());
    Value control = Control(m_module->vbInst, selected, args[0], OptionalArg(args, 3));
    bool ok = control && SetPropertyOf(*control, *prop, args[2]).has_value();
    Flag(!ok);
    return Integer(ok ? 0 : -1);
}

vb::CallResult AddIn::GetControlProperty(com::Args args) { return ReadControlProperty(args, false); }

vb::CallResult AddIn::GetSelectedControlProperty(com::Args args) { return ReadControlProperty(args, true); }

vb::CallResult AddIn::SetControlProperty(com::Args args) { return WriteControlProperty(args, false); }

vb::CallResult AddIn::SetSelectedControlProperty(com::Args args) { return WriteControlProperty(args, true); }

vb::CallResult AddIn::GetSelectedControlClass(com::Args args)
{
    m_oleError = vb::False;
    // Always searches the selection, with the optional index at 1; any failure answers "" with the
    // flag set.
    Value control = Control(m_module->vbInst, true, args[0], OptionalArg(args, 1));
    Value className = control ? Get(*control, "ClassName") : control;
    vb::Expected<std::string> text = className ? className->ToString() : std::unexpected(className.error());
    Flag(!text);
    return Text(text.value_or(""));
}

namespace {
vb::Expected<std::string> ContainerName(const vb::Variant& vbInst, bool selected, com::Args& args)
{
    // Any failure along control, container and name is passed up unchanged.
    Value control = Control(vbInst, selected, args[0], OptionalArg(args, 1));
    Value container = control ? Get(*control, "Container") : control;
    if (!container)
        return std::unexpected(container.error());
    return TextPropertyOf(*container, "Name");
}

vb::Expected<int16_t> ContainerIndex(const vb::Variant& vbInst, bool selected, com::Args& args)
{
    Value control = Control(vbInst, selected, args[0], OptionalArg(args, 1));
    Value container = control ? Get(*control, "Container") : control;
    // The container's Index, narrowed to 16 bits by ToInteger.
    Value index = container ? PropertyOf(*container, "Index") : container;
    if (!index)
        return std::unexpected(index.error());
    return index->ToInteger();
}
} // namespace

vb::CallResult AddIn::GetControlContainerName(com::Args args)
{
    m_oleError = vb::False;
    vb::Expected<std::string> name = ContainerName(m_module->vbInst, false, args);
    Flag(!name);
    return Text(name.value_or(""));
}

vb::CallResult AddIn::GetSelectedControlContainerName(com::Args args)
{
    m_oleError = vb::False;
    vb::Expected<std::string> name = ContainerName(m_module->vbInst, true, args);
    Flag(!name);
    return Text(name.value_or(""));
}

vb::CallResult AddIn::GetControlContainerIndex(com::Args args)
{
    m_oleError = vb::False;
    vb::Expected<int16_t> index = ContainerIndex(m_module->vbInst, false, args);
    Flag(!index);
    // Answers 0 on failure, which callers can tell from a real index only through the flag.
    return Integer(index.value_or(0));
}

vb::CallResult AddIn::GetSelectedControlContainerIndex(com::Args args)
{
    m_oleError = vb::False;
    vb::Expected<int16_t> index = ContainerIndex(m_module->vbInst, true, args);
    Flag(!index);
    return Integer(index.value_or(0));
}

vb::CallResult AddIn::GetControlContainerProperty(com::Args args)
{
    m_oleError = vb::False;
    vb::Expected<std::string> prop = args.String(1);
    if (!prop)
        return com::ArgError(prop.error());
    // Searches the selected controls. A container that is not an object, or is a null object,
    // answers "" without setting the flag.
    Value control = Control(m_module->vbInst, true, args[0], OptionalArg(args, 2));
    Value container = control ? Get(*control, "Container") : control;
    if (container && (!container->IsObject() || !container->RawObject()))
        return Text("");
    Value value = container ? PropertyOf(*container, *prop) : container;
    Flag(!value);
    return com::Success(value.value_or(vb::Variant()));
}

vb::CallResult AddIn::GetControlContainerId(com::Args args)
{
    m_oleError = vb::False;
    const vb::Variant& vbInst = m_module->vbInst;
    vb::Expected<std::string> containerName = ContainerName(vbInst, false, args);
    // Both are read before any check; the index may fail on its own, and then only the name is
    // used to find the container.
    vb::Expected<int16_t> containerIndex = ContainerIndex(vbInst, false, args);
    if (!containerName) {
        Flag(true);
        return Integer(-1);
    }
    Value form = ActiveForm(vbInst);
    vb::Expected<std::string> formName = form ? TextPropertyOf(*form, "Name") : std::unexpected(form.error());
    // A control placed directly on the form has the form as its container, which answers -1
    // without setting the flag.
    if (formName && *containerName == *formName)
        return Integer(-1);
    // Otherwise the answer is the container's position among all controls: Frame1(0) and Frame1(1)
    // at positions 4 and 5 give 5 for a container Frame1 with Index 1, and 4 when its index cannot
    // be read.
    Value templates = Templates(vbInst, false);
    vb::Expected<int32_t> count = templates ? Count(*templates) : std::unexpected(templates.error());
    if (!count) {
        Flag(true);
        return Integer(-1);
    }
    for (int32_t i = 0; i < *count; ++i) {
        Value control = ItemOf(*templates, vb::Variant::Long(i));
        vb::Expected<std::string> name = control ? TextPropertyOf(*control, "Name") : std::unexpected(control.error());
        if (!name || *name != *containerName)
            continue;
        if (!containerIndex)
            return Integer(static_cast<int16_t>(i));
        Value index = PropertyOf(*control, "Index");
        vb::Expected<int16_t> number = index ? index->ToInteger() : std::unexpected(index.error());
        if (number && *number == *containerIndex)
            return Integer(static_cast<int16_t>(i));
    }
    // No matching control answers -1 with the flag still clear.
    return Integer(-1);
}

namespace {
// Reads one property of every control (or selected control) into value(0..count-1).
vb::CallResult ReadAll(const vb::Variant& vbInst, bool selected, com::Args& args, vb::Boolean& flag)
{
    // flag is the add-in's m_oleError, passed by reference, so these free functions clear and set
    // it as the members do.
    flag = vb::False;
    // Arguments: 0 the values array, 1 the property name.
    vb::Expected<std::string> prop = args.String(1);
    if (!prop)
        return com::ArgError(prop.error());
    Value templates = Templates(vbInst, selected);
    vb::Expected<int32_t> count = templates ? Count(*templates) : std::unexpected(templates.error());
    if (!count) {
        flag = vb::True;
        // -1 when the controls cannot be counted; otherwise the count, even if some reads or
        // writes failed.
        return Integer(-1);
    }
    vb::Array* values = args.Array(0);
    for (int32_t i = 0; i < *count; ++i) {
        Value control = ItemOf(*templates, vb::Variant::Long(i));
        Value value = control ? PropertyOf(*control, *prop) : control;
        if (value) {
            if (!Store(values, i, std::move(*value)))
                flag = vb::True;
            continue;
        }
        flag = vb::True;
        // A failed read still fills the element, with "" when it held text and Integer -1
        // otherwise, so an element that held a string keeps that kind.
        const vb::Variant* old = Element(values, i);
        bool holdsText = old && old->Type() == vb::VarType::String;
        if (!Store(values, i, holdsText ? vb::Variant::String("") : vb::Variant::Integer(-1)))
            flag = vb::True;
    }
    return Integer(static_cast<int16_t>(*count));
}

vb::CallResult WriteAll(const vb::Variant& vbInst, bool selected, com::Args& args, vb::Boolean& flag)
{
    flag = vb::False;
    // Arguments: 0 the property name, 1 the one value given to every control; a control that
    // refuses sets the flag and the loop goes on to the rest.
    vb::Expected<std::string> prop = args.String(0);
    if (!prop)
        return com::ArgError(prop.error());
    Value templates = Templates(vbInst, selected);
    vb::Expected<int32_t> count = templates ? Count(*templates) : std::unexpected(templates.error());
    if (!count) {
        flag = vb::True;
        return Integer(-1);
    }
    for (int32_t i = 0; i < *count; ++i) {
        Value control = ItemOf(*templates, vb::Variant::Long(i));
        if (!control || !SetPropertyOf(*control, *prop, args[1]))
            flag = vb::True;
    }
    return Integer(static_cast<int16_t>(*count));
}
} // namespace

vb::CallResult AddIn::GetAllControlsProperty(com::Args args)
{
    return ReadAll(m_module->vbInst, false, args, m_oleError);
}

vb::CallResult AddIn::GetAllSelectedControlsProperty(com::Args args)
{
    return ReadAll(m_module->vbInst, true, args, m_oleError);
}

vb::CallResult AddIn::SetAllControlsProperty(com::Args args)
{
    return WriteAll(m_module->vbInst, false, args, m_oleError);
}

vb::CallResult AddIn::SetAllSelectedControlsProperty(com::Args args)
{
    return WriteAll(m_module->vbInst, true, args, m_oleError);
}

vb::CallResult AddIn::GetAllControlsPos(com::Args args)
{
    m_oleError = vb::False;
    const vb::Variant& vbInst = m_module->vbInst;
    Value form = ActiveForm(vbInst);
    // Reads the active form's ControlTemplates directly; the form stays in hand because its name
    // is needed to stop each walk at the form.
    Value templates = form ? Get(*form, "ControlTemplates") : form;
    vb::Expected<int32_t> count = templates ? Count(*templates) : std::unexpected(templates.error());
    if (!count) {
        Flag(true);
        return Integer(-1);
    }
    // form is known to be valid here, since the count succeeded only through it.
    vb::Expected<std::string> formName = TextPropertyOf(*form, "Name");
    if (!formName) {
        Flag(true);
        // Without the form's name no container can be recognised as the form, so the count is
        // returned with nothing filled.
        return Integer(static_cast<int16_t>(*count));
    }
    vb::Array* lefts = args.Array(0);
    vb::Array* tops = args.Array(1);

    // Offsets are summed in 32 bits: a control parked far outside its form (hidden tab pages sit
    // at -75000) or deep in nested containers exceeds a 16-bit sum of twips, and one such control
    // must not end the filling for every control after it.
    auto addRounded = [](int32_t sum, double value) {
        return static_cast<int32_t>(std::nearbyint(static_cast<double>(sum) + value));
    };
    int32_t previousX = 0;
    int32_t previousY = 0;
    for (int32_t i = 0; i < *count; ++i) {
        Value control = ItemOf(*templates, vb::Variant::Long(i));
        if (!control) {
            Flag(true);
            break;
        }
        // A control whose TabIndex cannot be read gets the last filled control's position, or (0,
        // 0) before any, instead of its own.
        if (!PropertyOf(*control, "TabIndex")) {
            Store(lefts, i, vb::Variant::Long(previousX));
            Store(tops, i, vb::Variant::Long(previousY));
            continue;
        }
        int32_t x = 0;
        int32_t y = 0;
        // object walks outward from the control through its containers; each object's Left and Top
        // are read in its container's scale, switched to twips for the read.
        vb::Variant object = *control;
        Value container = Get(object, "Container");
        bool firstLevelFailed = !container;
        for (int level = 0; container; ++level) {
            vb::Expected<bool> scaled = IsScaled(*container, *formName, false);
            vb::Expected<SavedScale> saved = scaled ? SwitchToTwips(*container, *scaled) : std::unexpected(scaled.error());
            Value left = saved ? PropertyOf(object, "Left") : std::unexpected(saved.error());
            Value top = left ? PropertyOf(object, "Top") : left;
            // The scale goes back as soon as both reads are done, before the values are converted,
            // so a failed conversion never leaves it switched.
            if (saved)
                RestoreScale(*saved);
            vb::Expected<double> dx = top ? left->ToDouble() : std::unexpected(top.error());
            vb::Expected<double> dy = dx ? top->ToDouble() : std::unexpected(dx.error());
            if (!dy) {
                // Further out, a failure only ends this control's walk.
                firstLevelFailed = level == 0;
                break;
            }
            // A control at Left 120 inside a frame at Left 1500 on the form sums to x = 1620;
            // rounding happens at each step.
            x = addRounded(x, *dx);
            y = addRounded(y, *dy);
            // The walk stops after the offsets within the form; the form's own position is never
            // added.
            if (IsTheForm(*container, *formName, false))
                break;
            object = *container;
            container = Get(object, "Container");
        }
        // Elements before this control keep their filled values; this one and all later ones stay
        // untouched, with the flag set.
        if (firstLevelFailed) {
            Flag(true);
            break;
        }
        Store(lefts, i, vb::Variant::Long(x));
        Store(tops, i, vb::Variant::Long(y));
        previousX = x;
        previousY = y;
    }
    // The count is returned even when the filling stopped early.
    return Integer(static_cast<int16_t>(*count));
}

vb::CallResult AddIn::GetNamedControlsProperty(com::Args args)
{
    m_oleError = vb::False;
    Value templates = Templates(m_module->vbInst, false);
    if (!templates) {
        Flag(true);
        return Bool(false);
    }
    // Arguments: 1 the names, 2 the indexes, 3 to 6 the output arrays for Left, Top, Width and
    // Height; argument 0 is not read here.
    const vb::Array* names = args.Array(1);
    const vb::Array* indexes = args.Array(2);
    std::array<vb::Array*, 4> outputs {args.Array(3), args.Array(4), args.Array(5), args.Array(6)};
    static constexpr std::array<const char*, 4> measures {"Left", "Top", "Width", "Height"};
    int32_t n = NamedCount(names);
    for (int32_t i = 0; i < n; ++i) {
        const vb::Variant* name = Element(names, i);
        const vb::Variant* index = Element(indexes, i);
        // A name or index element missing from its array counts as a failed lookup: the control is
        // skipped and the flag set.
        Value control = name && index ? ItemOf(*templates, *name, index) : Value(std::unexpected(vb::MakeError(9)));
        if (!control) {
            Flag(true);
            continue;
        }
        // Each measure is read on its own; a failed read or store sets the flag but the other
        // measures are still read.
        for (size_t m = 0; m < measures.size(); ++m) {
            Value value = PropertyOf(*control, measures[m]);
            if (!value || !Store(outputs[m], i, std::move(*value)))
                Flag(true);
        }
    }
    // True whenever the controls could be reached, whatever failed afterwards; failures show only
    // in the flag.
    return Bool(true);
}

vb::CallResult AddIn::SetControlsPositionSize(com::Args args)
{
    m_oleError = vb::False;
    Value templates = Templates(m_module->vbInst, false);
    // Arguments: 0 the names, 1 the indexes, 2 to 5 the new Left, Top, Width and Height.
    const vb::Array* names = args.Array(0);
    if (!templates || !names) {
        Flag(true);
        return Integer(-1);
    }
    const vb::Array* indexes = args.Array(1);
    std::array<const vb::Array*, 4> inputs {args.Array(2), args.Array(3), args.Array(4), args.Array(5)};
    static constexpr std::array<const char*, 4> measures {"Left", "Top", "Width", "Height"};
    int32_t n = NamedCount(names);
    for (int32_t i = 0; i < n; ++i) {
        const vb::Variant* name = Element(names, i);
        const vb::Variant* index = Element(indexes, i);
        Value control = name && index ? ItemOf(*templates, *name, index) : Value(std::unexpected(vb::MakeError(9)));
        if (!control) {
            Flag(true);
            continue;
        }
        // Each measure is its own step: a control that refuses one still takes the others.
        for (size_t m = 0; m < measures.size(); ++m) {
            const vb::Variant* value = Element(inputs[m], i);
            if (!value || !SetPropertyOf(*control, measures[m], *value))
                Flag(true);
        }
    }
    // Answers the number of names tried, not the number of controls changed.
    return Integer(static_cast<int16_t>(n));
}

vb::CallResult AddIn::GetSelectedControlAllProperties(com::Args args)
{
    // Arguments: 0 the control's name, 1 and 2 the names and values filled, 3 an optional index;
    // the control is sought among the selected ones.
    m_oleError = vb::False;
    vb::Array* names = args.Array(1);
    vb::Array* values = args.Array(2);
    Value control = Control(m_module->vbInst, true, args[0], OptionalArg(args, 3));
    Value properties = control ? Get(*control, "Properties") : control;
    vb::Expected<int32_t> count = properties ? Count(*properties) : std::unexpected(properties.error());
    if (!count) {
        Flag(true);
        return Integer(0);
    }
    // A font is one property of the control but six entries for the caller.
    static constexpr std::array<std::pair<const char*, const char*>, 6> fontEntries {{
        {"FontBold", "Bold"},
        {"FontItalic", "Italic"},
        {"FontName", "Name"},
        {"FontSize", "Size"},
        {"FontStrikeThrough", "StrikeThrough"},
        {"FontUnderline", "Underline"},
    }};
    int16_t written = 0;
    // Both arrays are filled at the same running position, so names and values stay paired even
    // when the font expands into several entries.
    auto write = [&](vb::Variant name, vb::Variant value) {
        if (!Store(names, written, std::move(name)) || !Store(values, written, std::move(value)))
            return false;
        ++written;
        return true;
    };
    for (int32_t p = 0; p < *count; ++p) {
        Value property = Get(*properties, "Item", vb::Variant::Long(p));
        Value name = property ? Get(*property, "Name") : property;
        Value value = name ? Get(*property, "Value") : name;
        vb::Expected<std::string> nameText = value ? name->ToString() : std::unexpected(value.error());
        bool ok = nameText.has_value();
        // With 30 properties, one of them Font, 35 pairs are written: the font's six parts take
        // the place of its one entry.
        if (ok && *nameText == "Font") {
            for (const auto& [entry, member] : fontEntries) {
                Value part = Get(*value, member);
                ok = part && write(vb::Variant::String(entry), std::move(*part));
                if (!ok)
                    break;
            }
        } else if (ok) {
            ok = write(vb::Variant::String(*nameText), std::move(*value));
        }
        // Any failure stops the walk; pairs already written, including a font's earlier parts,
        // stay and are counted.
        if (!ok) {
            Flag(true);
            break;
        }
    }
    return Integer(written);
}

vb::CallResult AddIn::IsValidFormAndControlsCount(com::Args args)
{
    vb::Expected<std::string> formName = args.String(0);
    vb::Expected<int16_t> expectedCount = args.Integer(1);
    if (!formName)
        return com::ArgError(formName.error());
    if (!expectedCount)
        return com::ArgError(expectedCount.error());
    // Without an active form the remembered positions belong to nothing on screen: answering
    // false keeps the layout tools from applying them.
    Value form = ActiveForm(m_module->vbInst);
    vb::Expected<std::string> name = form ? TextPropertyOf(*form, "Name") : std::unexpected(form.error());
    Value templates = name ? Get(*form, "ControlTemplates") : std::unexpected(name.error());
    vb::Expected<int32_t> count = templates ? Count(*templates) : std::unexpected(templates.error());
    if (!count)
        return Bool(false);
    // True only when the active form's name matches formName and it holds exactly expectedCount
    // controls.
    return Bool(TextEquals(*name, *formName, true) && *count == *expectedCount);
}

vb::CallResult AddIn::IsValidAlignmentSelection(com::Args args)
{
    vb::Expected<int16_t> type = args.Integer(0);
    if (!type)
        return com::ArgError(type.error());
    static const std::vector<const char*> sizes {"Width", "Height"};
    static const std::vector<const char*> both {"Top", "Left", "Width", "Height"};
    static const std::vector<const char*> positions {"Top", "Left"};
    // Type 0 needs Width and Height, type 1 all four measures, any other value Top and Left.
    const std::vector<const char*>& required = *type == 0 ? sizes : *type == 1 ? both : positions;
    Value templates = Templates(m_module->vbInst, true);
    vb::Expected<int32_t> count = templates ? Count(*templates) : std::unexpected(templates.error());
    // When the selection cannot be counted the answer is true.
    if (!count)
        return Bool(true);
    for (int32_t i = 0; i < *count; ++i) {
        Value control = ItemOf(*templates, vb::Variant::Long(i));
        for (const char* prop : required) {
            // A control that cannot be fetched or lacks a required property makes the selection
            // invalid; an empty selection is valid.
            if (!control || !PropertyOf(*control, prop))
                return Bool(false);
        }
    }
    return Bool(true);
}

namespace {
// The control named by vsControl (and vvIndex when given) on the active form, with the form.
struct NamedControl {
    vb::Variant form;
    vb::Variant control;
    vb::Variant container;
    std::string formName;
};

// nameAt and indexAt say where the control's name and optional index sit, since the members place
// them differently.
vb::Expected<NamedControl> FindNamedControl(const vb::Variant& vbInst, com::Args& args, size_t nameAt, size_t indexAt)
{
    NamedControl found;
    Value form = ActiveForm(vbInst);
    if (!form)
        return std::unexpected(form.error());
    found.form = *form;
    Value templates = Get(found.form, "ControlTemplates");
    Value control = templates ? ItemOf(*templates, args[nameAt], OptionalArg(args, indexAt)) : templates;
    Value container = control ? Get(*control, "Container") : control;
    // The form's name is read only after control and container succeed; an earlier error passes
    // through unchanged.
    vb::Expected<std::string> formName = container ? TextPropertyOf(found.form, "Name") : std::unexpected(container.error());
    if (!formName)
        return std::unexpected(formName.error());
    found.control = *control;
    found.container = *container;
    found.formName = *formName;
    return found;
}

// Runs step inside the three steps of a twips conversion on scaleObject. The scale goes back
// even when the step fails, so the user's scale is never left switched.
template<typename Step>
vb::Expected<vb::Variant> InTwips(const vb::Variant& scaleObject, const std::string& formName, Step&& step)
{
    vb::Expected<bool> scaled = IsScaled(scaleObject, formName, false);
    if (!scaled)
        return std::unexpected(scaled.error());
    vb::Expected<SavedScale> saved = SwitchToTwips(scaleObject, *scaled);
    if (!saved)
        return std::unexpected(saved.error());
    vb::Expected<vb::Variant> result = step();
    // Restoring runs whenever the switch succeeded; its failure is reported only when the step
    // itself succeeded, so a step's own error comes first.
    Done restored = RestoreScale(*saved);
    if (result && !restored)
        return std::unexpected(restored.error());
    return result;
}
} // namespace

vb::CallResult AddIn::GetControlSizeInTwips(com::Args args)
{
    vb::Expected<std::string> prop = args.String(0);
    if (!prop)
        return com::ArgError(prop.error());
    // Arguments: 0 the property, 1 the control's name, 2 an optional index; the property is read
    // in twips of the control's container, and failures are raised.
    vb::Expected<NamedControl> found = FindNamedControl(m_module->vbInst, args, 1, 2);
    if (!found)
        return Failed(found.error());
    vb::Expected<vb::Variant> value = InTwips(found->container, found->formName,
        [&] { return PropertyOf(found->control, *prop); });
    if (!value)
        return Failed(value.error());
    return com::Success(std::move(*value));
}

vb::CallResult AddIn::GetContainerSizeInTwips(com::Args args)
{
    vb::Expected<std::string> prop = args.String(0);
    if (!prop)
        return com::ArgError(prop.error());
    vb::Expected<NamedControl> found = FindNamedControl(m_module->vbInst, args, 1, 2);
    if (!found)
        return Failed(found.error());
    // What scales the container's own measures is the container's container.
    vb::Expected<std::string> containerName = TextPropertyOf(found->container, "Name");
    if (!containerName)
        return Failed(containerName.error());
    vb::Variant scaleObject = found->form;
    // The inner size (ScaleWidth, ScaleHeight) is in the container's own scale; the outer
    // measures in the scale of the container's container.
    bool inner = TextEquals(*prop, "ScaleWidth", true) || TextEquals(*prop, "ScaleHeight", true);
    if (inner) {
        scaleObject = found->container;
    } else if (!IsTheForm(found->container, found->formName, true)) {
        Value outer = Get(found->container, "Container");
        if (!outer)
            return Failed(outer.error());
        scaleObject = *outer;
    }
    vb::Expected<vb::Variant> value = InTwips(scaleObject, found->formName,
        [&] { return PropertyOf(found->container, *prop); });
    if (!value)
        return Failed(value.error());
    return com::Success(std::move(*value));
}

vb::CallResult AddIn::SetControlSizeInTwips(com::Args args)
{
    vb::Expected<std::string> prop = args.String(0);
    vb::Expected<double> difference = args.Double(1);
    // Arguments: 0 the property, 1 the difference, 2 the control's name, 3 an optional index; a
    // Width of 1440 with difference -120 is written back as 1320, all in twips of the container.
    if (!prop || !difference)
        return Integer(-1);
    vb::Expected<NamedControl> found = FindNamedControl(m_module->vbInst, args, 2, 3);
    if (!found)
        return Integer(-1);
    InTwips(found->container, found->formName, [&]() -> vb::Expected<vb::Variant> {
        Value current = PropertyOf(found->control, *prop);
        vb::Expected<double> number = current ? current->ToDouble() : std::unexpected(current.error());
        if (!number)
            return std::unexpected(number.error());
        Done moved = SetPropertyOf(found->control, *prop, vb::Variant::Double(*number + *difference));
        if (!moved)
            return std::unexpected(moved.error());
        return vb::Variant();
    });
    return Integer(-1);
}

} // namespace bridge
