// The automation objects of the IDE: tables of members over the project model.
#include "ide/ObjectModel.h"

#include "platform/com/Members.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace ide {

namespace {

using vb::CallResult;
using vb::Variant;

// Forwards to com::Raise so the calls below stay short; number is one of the err codes and text is
// the message the script caller sees.
CallResult Raise(int32_t number, std::string text) { return com::Raise(number, std::move(text)); }

// A caller reading properties in a loop makes and drops an object per call: the blocks of the
// objects of one kind are kept for the next one instead of going back to the heap. Each thread
// keeps its own few blocks and frees them when it ends.
template<typename T>
class Recycler {
public:
    using value_type = T;

    // The allocator holds no state, since every instance uses the same per-thread pool. So default
    // and converting construction copy nothing and operator== always answers true, which lets
    // allocate_shared rebind it to its combined control-block type.
    Recycler() = default;
    template<typename U>
    Recycler(const Recycler<U>&) noexcept
    {
    }

    // Only single-object requests reuse a kept block; allocate_shared asks for exactly one object
    // of the rebound type. Kept blocks came from std::allocator<T> for this same T, so a reused
    // block has the right size and alignment.
    T* allocate(size_t n)
    {
        Pool* pool = Kept();
        if (n == 1 && pool && !pool->blocks.empty()) {
            void* block = pool->blocks.back();
            pool->blocks.pop_back();
            return static_cast<T*>(block);
        }
        // Array requests, an empty pool, or a thread whose pool was already destroyed fall back to
        // the heap.
        return std::allocator<T>().allocate(n);
    }

    // Keeps at most kKept blocks per thread and per rebound type. With 32 blocks already held, the
    // next freed block goes straight back to std::allocator.
    void deallocate(T* block, size_t n)
    {
        Pool* pool = Kept();
        if (n == 1 && pool && pool->blocks.size() < kKept) {
            pool->blocks.push_back(block);
            return;
        }
        std::allocator<T>().deallocate(block, n);
    }

    friend bool operator==(const Recycler&, const Recycler&) { return true; }

private:
    // The cap applies separately for each T, since each instantiation has its own pool.
    static constexpr size_t kKept = 32;
    struct Pool {
        std::vector<void*> blocks;
        // The pool never holds more than kKept pointers, so after this reserve push_back in
        // deallocate never reallocates.
        Pool() { blocks.reserve(kKept); }
        // Runs at thread exit. It frees every kept block and sets t_gone, so objects destroyed
        // later on this thread (for example by statics) bypass the dead pool.
        ~Pool()
        {
            for (void* block : blocks)
                std::allocator<T>().deallocate(static_cast<T*>(block), 1);
            t_gone = true;
        }
    };
    // Objects that outlive the thread's pool (held by statics) go back to the heap.
    static inline thread_local bool t_gone = false;
    // t_gone is tested first so that the pool is never touched after its destructor has run.
    // Callers treat null as "use the heap".
    static Pool* Kept()
    {
        if (t_gone)
            return nullptr;
        // A function-local thread_local, constructed on the first call in each thread and
        // destroyed when that thread ends.
        static thread_local Pool pool;
        return &pool;
    }
};

// Builds a T inside one Recycler-managed block, which holds both the shared_ptr control block and
// the object, and returns it as an object Variant. Every automation object handed out below is
// made this way, except the application and file-control objects.
template<typename T, typename... A>
Variant MakeObject(A&&... args)
{
    return Variant::Object(std::allocate_shared<T>(Recycler<T>(), std::forward<A>(args)...));
}

// Where a form, control, property or font object finds its model object again.
struct DesignRef {
    // host and generation together detect that the project has been replaced since the reference
    // was made.
    ModelHost* host = nullptr;
    uint64_t generation = 0;
    Component* component = nullptr;
    DesignObject* object = nullptr; // the form or a control

    // Three checks must all pass before object is returned: a host is set, its generation still
    // equals the one recorded, and a project is open. Any failure becomes NoActiveForm, which
    // RaiseModelError reports as ObjectNotSet.
    Expected<DesignObject*> Resolve() const
    {
        if (!host || host->Generation() != generation || !host->CurrentProject())
            return Fail(ErrorCode::NoActiveForm, "The form is no longer open");
        return object;
    }
};

class FontObject;

// A property value as a Variant; the Font property becomes a font object.
Variant PropertyVariant(const DesignRef& ref, const Value& value);

// A view of the Font value of one form or control. It holds only the reference, so each read or
// write looks the font up again and sees the model as it is now.
class FontObject final : public com::DispatchObject<FontObject> {
public:
    explicit FontObject(DesignRef ref)
        : m_ref(ref)
    {
    }

    // Each of the six members gets a getter and a putter built from its own name. The table is a
    // function-local static, built on first use and shared by all font objects.
    static const com::Members<FontObject>& MemberTable()
    {
        static const com::Members<FontObject> members = com::Members<FontObject>()
            .Property("Bold", Getter("Bold"), Putter("Bold"))
            .Property("Italic", Getter("Italic"), Putter("Italic"))
            .Property("Name", Getter("Name"), Putter("Name"))
            .Property("Size", Getter("Size"), Putter("Size"))
            .Property("StrikeThrough", Getter("StrikeThrough"), Putter("StrikeThrough"))
            .Property("Underline", Getter("Underline"), Putter("Underline"));
        return members;
    }

private:
    using Handler = com::Members<FontObject>::Handler;
    // The member name is captured by value, so each handler keeps its own copy after the table is
    // built.
    static Handler Getter(std::string member)
    {
        return [member](FontObject& self, com::Args) { return self.Get(member); };
    }
    static Handler Putter(std::string member)
    {
        // The new value is taken from the last argument passed to the put.
        return [member](FontObject& self, com::Args args) { return self.Put(member, args[args.Size() - 1]); };
    }

    // Resolves the reference, fetches the object's font, then reads the member. An error at any
    // step goes through RaiseModelError, so a closed form raises ObjectNotSet.
    CallResult Get(const std::string& member)
    {
        auto object = m_ref.Resolve();
        if (!object)
            return RaiseModelError(object.error());
        auto font = (*object)->Font();
        if (!font)
            return RaiseModelError(font.error());
        auto value = font->Get(member);
        if (!value)
            return RaiseModelError(value.error());
        return com::Success(ValueToVariant(*value));
    }

    // Reads the current value first so VariantToValue converts the new Variant to that member's
    // type. If the member currently holds a Boolean, the Variant goes through ToBoolean; if it
    // holds a string, through ToString.
    CallResult Put(const std::string& member, const Variant& newValue)
    {
        auto object = m_ref.Resolve();
        if (!object)
            return RaiseModelError(object.error());
        auto font = (*object)->Font();
        if (!font)
            return RaiseModelError(font.error());
        auto current = font->Get(member);
        if (!current)
            return RaiseModelError(current.error());
        auto value = VariantToValue(newValue, &*current);
        if (!value)
            return RaiseModelError(value.error());
        if (auto set = font->Set(member, *value); !set)
            return RaiseModelError(set.error());
        // The host is notified only after the set succeeds; a failed conversion or set leaves the
        // model untouched and sends no notice.
        m_ref.host->ModelChanged();
        return com::Success();
    }

    DesignRef m_ref;
};

// ValueToVariant gives Empty for a Font, so a Font property instead becomes a FontObject over the
// same reference. Every other type converts directly.
Variant PropertyVariant(const DesignRef& ref, const Value& value)
{
    if (value.GetType() == Value::Type::Font)
        return MakeObject<FontObject>(ref);
    return ValueToVariant(value);
}

// One named property of a form or control. Name returns the stored spelling, Value reads and
// writes through the reference, and NumIndices always answers 0.
class PropertyObject final : public com::DispatchObject<PropertyObject> {
public:
    PropertyObject(DesignRef ref, std::string_view name)
        : m_ref(ref)
        , m_name(name)
    {
    }

    static const com::Members<PropertyObject>& MemberTable()
    {
        static const com::Members<PropertyObject> members = com::Members<PropertyObject>()
            .Property("Name", [](PropertyObject& self, com::Args) { return com::Success(Variant::String(self.m_name)); })
            .Property("Value", &PropertyObject::GetValue, &PropertyObject::PutValue)
            .Property("NumIndices", [](PropertyObject&, com::Args) { return com::Success(Variant::Integer(0)); });
        return members;
    }

private:
    // A Font-typed property comes back as a FontObject (through PropertyVariant), so a caller can
    // go on to set its members.
    CallResult GetValue(com::Args)
    {
        auto object = m_ref.Resolve();
        if (!object)
            return RaiseModelError(object.error());
        auto value = (*object)->GetProperty(m_name);
        if (!value)
            return RaiseModelError(value.error());
        return com::Success(PropertyVariant(m_ref, *value));
    }

    // The current value fixes the target type, as in FontObject::Put. A Font property therefore
    // fails with WrongType, raised as TypeMismatch, because fonts are changed only through their
    // members.
    CallResult PutValue(com::Args args)
    {
        auto object = m_ref.Resolve();
        if (!object)
            return RaiseModelError(object.error());
        auto current = (*object)->GetProperty(m_name);
        if (!current)
            return RaiseModelError(current.error());
        auto value = VariantToValue(args[args.Size() - 1], &*current);
        if (!value)
            return RaiseModelError(value.error());
        if (auto set = (*object)->SetProperty(m_name, *value); !set)
            return RaiseModelError(set.error());
        m_ref.host->ModelChanged();
        return com::Success();
    }

    DesignRef m_ref;
    // The spelling the object itself reported (from PropertySpelling or PropertyAt), not the text
    // the caller typed.
    std::string m_name;
};

// A collection's members: Count, and Item by position or name (with more index arguments for
// some collections). T provides both.
template<typename T, com::Arity ItemArity>
class CollectionObject : public com::DispatchObject<T> {
public:
    // Gives each collection T a Count property and an Item method. ItemArity lets control
    // templates accept an optional second, index argument ({1, 1}) while other collections take
    // exactly one ({1, 0}).
    static const com::Members<T>& MemberTable()
    {
        static const com::Members<T> members
            = com::Members<T>().Property("Count", &T::Count).Method("Item", ItemArity, &T::Item);
        return members;
    }
};

class PropertiesObject final : public CollectionObject<PropertiesObject, com::Arity {1, 0}> {
public:
    explicit PropertiesObject(DesignRef ref)
        : m_ref(ref)
    {
    }

    CallResult Count(com::Args)
    {
        // Resolved on every call, so a collection object that outlives its form raises instead of
        // counting.
        auto object = m_ref.Resolve();
        if (!object)
            return RaiseModelError(object.error());
        // The count is returned as a 16-bit Integer Variant.
        return com::Success(Variant::Integer(static_cast<int16_t>((*object)->PropertyCount())));
    }

    CallResult Item(com::Args args)
    {
        auto object = m_ref.Resolve();
        if (!object)
            return RaiseModelError(object.error());
        // A property is named by its name or numbered by its 0-based position.
        const Variant& which = args[0];
        // A string is looked up through PropertySpelling; an unknown name becomes NoSuchProperty,
        // which is raised as NotSupported.
        if (which.Type() == vb::VarType::String) {
            std::optional<std::string_view> spelling = (*object)->PropertySpelling(which.RawString());
            if (!spelling)
                return RaiseModelError(Fail(ErrorCode::NoSuchProperty, "No property " + which.RawString()).error());
            return com::Success(MakeObject<PropertyObject>(m_ref, *spelling));
        }
        // Any other Variant that converts to a long is taken as a 0-based position, so Item(0) is
        // the first property. PropertyAt does the range check, and its error is raised as is.
        auto position = which.ToLong();
        if (!position)
            return RaiseModelError(Fail(ErrorCode::WrongType, "A property is named by its name or position").error());
        auto entry = (*object)->PropertyAt(*position);
        if (!entry)
            return RaiseModelError(entry.error());
        return com::Success(MakeObject<PropertyObject>(m_ref, entry->name));
    }

private:
    DesignRef m_ref;
};

// Declared early because ControlObject::Container, defined after FormObject, can return a form
// object.
class FormObject;

// A control template: its properties, class name and container.
class ControlObject final : public com::DispatchObject<ControlObject> {
public:
    explicit ControlObject(DesignRef ref)
        : m_ref(ref)
    {
    }

    static const com::Members<ControlObject>& MemberTable();

private:
    // With an argument, a temporary PropertiesObject answers at once, so Properties("Caption")
    // yields the property object without building a collection. Item resolves the reference
    // itself, which is why the check here comes only on the path without an argument.
    CallResult Properties(com::Args args)
    {
        // Properties(name) is the collection's Item, which finds the object itself.
        if (args.Has(0))
            return PropertiesObject(m_ref).Item(args);
        auto object = m_ref.Resolve();
        if (!object)
            return RaiseModelError(object.error());
        return com::Success(MakeObject<PropertiesObject>(m_ref));
    }

    CallResult ClassName(com::Args)
    {
        auto object = m_ref.Resolve();
        if (!object)
            return RaiseModelError(object.error());
        return com::Success(Variant::String((*object)->ClassName()));
    }

    // Defined after FormObject, whose full type it needs when the container is the form.
    CallResult Container(com::Args);

    DesignRef m_ref;
};

// A collection of control templates: all of the form's, or the selected ones in selection order.
class ControlTemplatesObject final : public CollectionObject<ControlTemplatesObject, com::Arity {1, 1}> {
public:
    ControlTemplatesObject(DesignRef form, bool selected)
        : m_form(form)
        , m_selected(selected)
    {
    }

    CallResult Count(com::Args)
    {
        // Counts whichever list m_selected picks, and narrows it to a 16-bit Integer as Count does
        // for properties.
        auto form = Form();
        if (!form)
            return RaiseModelError(form.error());
        return com::Success(Variant::Integer(static_cast<int16_t>(List(**form).size())));
    }

    CallResult Item(com::Args args)
    {
        auto form = Form();
        if (!form)
            return RaiseModelError(form.error());
        // The list is a reference to the form's own vector and is only read while this call runs.
        const std::vector<ControlModel*>& list = List(**form);
        const Variant& id = args[0];
        ControlModel* found = nullptr;
        // A string names a control, with an optional second argument for its index. A bad index
        // argument is reported as an argument error, not as a model error.
        if (id.Type() == vb::VarType::String) {
            std::optional<int> index;
            if (args.Has(1)) {
                auto number = args.Integer(1);
                if (!number)
                    return com::ArgError(number.error());
                index = *number;
            }
            // For all templates the form's FindTemplate searches. For the selection, the first
            // control in selection order whose name matches under com::NameEquals wins, and Index
            // is compared only when one was given. For example, Item("Text1", 2) matches the
            // selected Text1 whose Index() is 2.
            if (!m_selected) {
                found = (*form)->FindTemplate(id.RawString(), index);
            } else {
                for (ControlModel* control : list) {
                    if (com::NameEquals(control->Name(), id.RawString()) && (!index || control->Index() == *index)) {
                        found = control;
                        break;
                    }
                }
            }
            if (!found)
                return Raise(err::ElementNotFound, "Element not found");
        } else {
            // A number is a 0-based position in the list. Negative values and values at or past
            // the size raise ElementNotFound, so Item(3) on a three-element list fails.
            auto position = id.ToLong();
            if (!position)
                return com::ArgError(position.error());
            if (*position < 0 || *position >= static_cast<int32_t>(list.size()))
                return Raise(err::ElementNotFound, "Element not found");
            found = list[*position];
        }
        // Copies the form's reference and only swaps the object, so the new control object is
        // guarded by the same host and generation check.
        DesignRef ref = m_form;
        ref.object = found;
        return com::Success(MakeObject<ControlObject>(ref));
    }

private:
    Expected<FormModel*> Form() const
    {
        // Resolves whatever object the reference points at, then uses that object's Form(), so the
        // templates are those of its form.
        auto object = m_form.Resolve();
        if (!object)
            return std::unexpected(object.error());
        return &(*object)->Form();
    }
    const std::vector<ControlModel*>& List(FormModel& form) const
    {
        // The selected list is in selection order; the other list is the form's full set of
        // templates.
        return m_selected ? form.SelectedControlTemplates() : form.ControlTemplates();
    }

    DesignRef m_form;
    bool m_selected;
};

// The active form: its own properties and its control templates.
class FormObject final : public com::DispatchObject<FormObject> {
public:
    explicit FormObject(DesignRef ref)
        : m_ref(ref)
    {
    }

    // Properties takes an optional name, and the two template properties take up to two arguments
    // (name and index). ClassName resolves the reference itself, while Container always raises
    // NotSupported for a form.
    static const com::Members<FormObject>& MemberTable()
    {
        static const com::Members<FormObject> members = com::Members<FormObject>()
            .Property("Properties", &FormObject::Properties, {}, {0, 1})
            .Property("ControlTemplates", [](FormObject& self, com::Args args) { return self.Templates(args, false); }, {}, {0, 2})
            .Property("SelectedControlTemplates", [](FormObject& self, com::Args args) { return self.Templates(args, true); }, {}, {0, 2})
            .Property("ClassName", [](FormObject& self, com::Args) -> CallResult {
                auto object = self.m_ref.Resolve();
                if (!object)
                    return RaiseModelError(object.error());
                return com::Success(Variant::String((*object)->ClassName()));
            })
            .Property("Container", [](FormObject&, com::Args) { return Raise(err::NotSupported, "A form has no container"); });
        return members;
    }

private:
    CallResult Properties(com::Args args)
    {
        // Properties(name) is the collection's Item, which finds the object itself.
        if (args.Has(0))
            return PropertiesObject(m_ref).Item(args);
        auto object = m_ref.Resolve();
        if (!object)
            return RaiseModelError(object.error());
        return com::Success(MakeObject<PropertiesObject>(m_ref));
    }

    // ControlTemplates("Command1") or ControlTemplates("Command1", 3) goes straight to Item.
    // Without arguments, the caller gets the collection object.
    CallResult Templates(com::Args args, bool selected)
    {
        // ControlTemplates(name) is the collection's Item, which finds the form itself.
        if (args.Has(0))
            return ControlTemplatesObject(m_ref, selected).Item(args);
        auto object = m_ref.Resolve();
        if (!object)
            return RaiseModelError(object.error());
        return com::Success(MakeObject<ControlTemplatesObject>(m_ref, selected));
    }

    DesignRef m_ref;
};

// Defined here rather than in the class because the table can be written in one place after
// FormObject is complete; Properties takes an optional name, as on the form.
const com::Members<ControlObject>& ControlObject::MemberTable()
{
    static const com::Members<ControlObject> members = com::Members<ControlObject>()
        .Property("Properties", &ControlObject::Properties, {}, {0, 1})
        .Property("ClassName", &ControlObject::ClassName)
        .Property("Container", &ControlObject::Container);
    return members;
}

// A control with no container raises NotSupported. Otherwise the wrapper type follows the
// container: a FormObject if it reports IsForm, a ControlObject otherwise.
CallResult ControlObject::Container(com::Args)
{
    auto object = m_ref.Resolve();
    if (!object)
        return RaiseModelError(object.error());
    DesignObject* container = (*object)->Container();
    if (!container)
        return Raise(err::NotSupported, "A form has no container");
    DesignRef ref = m_ref;
    ref.object = container;
    if (container->IsForm())
        return com::Success(MakeObject<FormObject>(ref));
    return com::Success(MakeObject<ControlObject>(ref));
}

// The project-level counterpart of DesignRef: it records the host and the generation current when
// the reference was made.
struct ProjectRef {
    ModelHost* host = nullptr;
    uint64_t generation = 0;

    // Fails with NoProject, raised as ObjectNotSet, when no project is open or the host's
    // generation has moved on since the reference was made.
    Expected<Project*> Resolve() const
    {
        Project* project = host->CurrentProject();
        if (!project || host->Generation() != generation)
            return Fail(ErrorCode::NoProject, "The project is no longer open");
        return project;
    }
};

// One project component, reached through the project reference. Each member resolves first, so a
// component object raises once its project is replaced.
class ComponentObject final : public com::DispatchObject<ComponentObject> {
public:
    ComponentObject(ProjectRef ref, Component* component)
        : m_ref(ref)
        , m_component(component)
    {
    }

    static const com::Members<ComponentObject>& MemberTable()
    {
        static const com::Members<ComponentObject> members = com::Members<ComponentObject>()
            .Property("Name", [](ComponentObject& self, com::Args) -> CallResult {
                auto c = self.Resolve();
                if (!c)
                    return RaiseModelError(c.error());
                return com::Success(Variant::String((*c)->Name()));
            })
            .Property("IsDirty", [](ComponentObject& self, com::Args) -> CallResult {
                auto c = self.Resolve();
                if (!c)
                    return RaiseModelError(c.error());
                return com::Success(Variant::Bool((*c)->IsDirty()));
            })
            .Property("FileCount", [](ComponentObject& self, com::Args) -> CallResult {
                auto c = self.Resolve();
                if (!c)
                    return RaiseModelError(c.error());
                // FileCount always reports 1, and FileNames accepts only index 0 to match; any
                // other index raises SubscriptOutOfRange.
                return com::Success(Variant::Integer(1));
            })
            .Property("FileNames", [](ComponentObject& self, com::Args args) -> CallResult {
                auto c = self.Resolve();
                if (!c)
                    return RaiseModelError(c.error());
                auto index = args.Integer(0);
                if (!index)
                    return com::ArgError(index.error());
                if (*index != 0)
                    return Raise(err::SubscriptOutOfRange, "Subscript out of range");
                return com::Success(Variant::String((*c)->FileName()));
            }, {}, {1, 0});
        return members;
    }

private:
    // Only the project reference is checked; the stored component pointer is returned as it is.
    Expected<Component*> Resolve() const
    {
        auto project = m_ref.Resolve();
        if (!project)
            return std::unexpected(project.error());
        return m_component;
    }

    ProjectRef m_ref;
    Component* m_component;
};

// The project's components, either all of them or only the selected ones, indexed by name or by
// 0-based position.
class ComponentsObject final : public CollectionObject<ComponentsObject, com::Arity {1, 0}> {
public:
    ComponentsObject(ProjectRef ref, bool selected)
        : m_ref(ref)
        , m_selected(selected)
    {
    }

    CallResult Count(com::Args)
    {
        auto project = m_ref.Resolve();
        if (!project)
            return RaiseModelError(project.error());
        return com::Success(Variant::Integer(static_cast<int16_t>(List(**project).size())));
    }

    CallResult Item(com::Args args)
    {
        auto project = m_ref.Resolve();
        if (!project)
            return RaiseModelError(project.error());
        // List returns the project's vector by value, so the copy here stays stable for the whole
        // lookup.
        std::vector<Component*> list = List(**project);
        // A string selects the first component whose name matches under com::NameEquals; no match
        // raises ElementNotFound.
        if (args[0].Type() == vb::VarType::String) {
            for (Component* component : list) {
                if (com::NameEquals(component->Name(), args[0].RawString()))
                    return com::Success(MakeObject<ComponentObject>(m_ref, component));
            }
            return Raise(err::ElementNotFound, "Element not found");
        }
        // Otherwise the argument must convert to a Long position, with the same 0-based range
        // check as the control templates.
        auto position = args.Long(0);
        if (!position)
            return com::ArgError(position.error());
        if (*position < 0 || *position >= static_cast<int32_t>(list.size()))
            return Raise(err::ElementNotFound, "Element not found");
        return com::Success(MakeObject<ComponentObject>(m_ref, list[*position]));
    }

private:
    std::vector<Component*> List(Project& project) const
    {
        return m_selected ? project.SelectedComponents() : project.Components();
    }

    ProjectRef m_ref;
    bool m_selected;
};

// The open project as an automation object: its file name, name, dirty flag, component collections
// and active form.
class ProjectObject final : public com::DispatchObject<ProjectObject> {
public:
    explicit ProjectObject(ProjectRef ref)
        : m_ref(ref)
    {
    }

    static const com::Members<ProjectObject>& MemberTable()
    {
        static const com::Members<ProjectObject> members = com::Members<ProjectObject>()
            .Property("FileName", [](ProjectObject& self, com::Args) -> CallResult {
                auto project = self.m_ref.Resolve();
                if (!project)
                    return RaiseModelError(project.error());
                return com::Success(Variant::String((*project)->FileName()));
            })
            .Property("Name", [](ProjectObject& self, com::Args) -> CallResult {
                auto project = self.m_ref.Resolve();
                if (!project)
                    return RaiseModelError(project.error());
                return com::Success(Variant::String((*project)->Name()));
            })
            .Property("IsDirty", [](ProjectObject& self, com::Args) -> CallResult {
                auto project = self.m_ref.Resolve();
                if (!project)
                    return RaiseModelError(project.error());
                return com::Success(Variant::Bool((*project)->IsDirty()));
            })
            .Property("Components", [](ProjectObject& self, com::Args args) { return self.Collection(args, false); }, {}, {0, 1})
            .Property("SelectedComponents", [](ProjectObject& self, com::Args args) { return self.Collection(args, true); }, {}, {0, 1})
            .Property("ActiveForm", &ProjectObject::ActiveForm);
        return members;
    }

private:
    // The project is resolved first, so Components("x") with no open project raises ObjectNotSet
    // before any lookup. A name or position goes to Item at once; no argument gives the
    // collection.
    CallResult Collection(com::Args args, bool selected)
    {
        auto project = m_ref.Resolve();
        if (!project)
            return RaiseModelError(project.error());
        ComponentsObject components(m_ref, selected);
        if (args.Has(0))
            return components.Item(args);
        return com::Success(MakeObject<ComponentsObject>(m_ref, selected));
    }

    // Only the form and its component are recorded: owner ends as the last component whose Form()
    // is the active form, or null if none holds it.
    CallResult ActiveForm(com::Args)
    {
        auto project = m_ref.Resolve();
        if (!project)
            return RaiseModelError(project.error());
        auto form = (*project)->ActiveForm();
        if (!form)
            return RaiseModelError(form.error());
        Component* owner = nullptr;
        for (Component* component : (*project)->Components()) {
            if (component->Form() == *form)
                owner = component;
        }
        // The reference takes this project's generation, so the form object stops working when the
        // project is replaced.
        return com::Success(MakeObject<FormObject>(DesignRef {m_ref.host, m_ref.generation, owner, *form}));
    }

    ProjectRef m_ref;
};

// Event connection for callers: ConnectEvents passes the sink object to the host and returns its
// cookie as a Long, and DisconnectEvents hands that cookie back. An unknown cookie raises
// InvalidPropertyValue.
class FileControlObject final : public com::DispatchObject<FileControlObject> {
public:
    explicit FileControlObject(ModelHost& host)
        : m_host(&host)
    {
    }

    static const com::Members<FileControlObject>& MemberTable()
    {
        static const com::Members<FileControlObject> members = com::Members<FileControlObject>()
            .Method("ConnectEvents", {1, 0}, [](FileControlObject& self, com::Args args) -> CallResult {
                std::shared_ptr<vb::Object> sink = args.Object(0);
                if (!sink)
                    return Raise(err::TypeMismatch, "The event sink must be an object");
                return com::Success(Variant::Long(self.m_host->ConnectSink(std::move(sink))));
            })
            .Method("DisconnectEvents", {1, 0}, [](FileControlObject& self, com::Args args) -> CallResult {
                auto cookie = args.Long(0);
                if (!cookie)
                    return com::ArgError(cookie.error());
                if (!self.m_host->DisconnectSink(*cookie))
                    return Raise(err::InvalidPropertyValue, "No events are connected under this cookie");
                return com::Success();
            });
        return members;
    }

private:
    ModelHost* m_host;
};

// The root object. It holds the host and a single file-control object created with it, so every
// read of FileControl returns that same object.
class ApplicationObject final : public com::DispatchObject<ApplicationObject> {
public:
    explicit ApplicationObject(ModelHost& host)
        : m_host(&host)
        , m_fileControl(std::make_shared<FileControlObject>(host))
    {
    }

    static const com::Members<ApplicationObject>& MemberTable()
    {
        static const com::Members<ApplicationObject> members = com::Members<ApplicationObject>()
            .Property("ActiveProject", [](ApplicationObject& self, com::Args) -> CallResult {
                // With no project open, the read raises ObjectNotSet instead of returning an
                // object that would fail on first use.
                if (!self.m_host->CurrentProject())
                    return Raise(err::ObjectNotSet, "No project is open");
                // Each read builds a new ProjectObject bound to the generation current at that
                // moment.
                return com::Success(MakeObject<ProjectObject>(ProjectRef {self.m_host, self.m_host->Generation()}));
            })
            .Property("FileControl", [](ApplicationObject& self, com::Args) {
                return com::Success(Variant::Object(self.m_fileControl));
            })
            .Property("Version", [](ApplicationObject&, com::Args) { return com::Success(Variant::String("4.00")); })
            .Method("LoadProject", {1, 1}, [](ApplicationObject& self, com::Args args) -> CallResult {
                auto name = args.String(0);
                if (!name)
                    return com::ArgError(name.error());
                // A failed load is mapped through RaiseModelError, so a parse error carries the
                // file and line in its message.
                if (auto loaded = self.m_host->LoadProjectFile(*name); !loaded)
                    return RaiseModelError(loaded.error());
                return com::Success();
            });
        return members;
    }

private:
    ModelHost* m_host;
    std::shared_ptr<FileControlObject> m_fileControl;
};

} // namespace

// The only entry point that creates automation objects: everything else is reached from the object
// returned here.
std::shared_ptr<vb::Object> MakeApplicationObject(ModelHost& host)
{
    return std::make_shared<ApplicationObject>(host);
}

// Maps model error codes to the err codes callers see. Both "nothing open" codes become
// ObjectNotSet, and both lookup misses become ElementNotFound.
vb::CallResult RaiseModelError(const Error& error)
{
    switch (error.code) {
    case ErrorCode::NoProject:
    case ErrorCode::NoActiveForm:
        return Raise(err::ObjectNotSet, error.message);
    case ErrorCode::NoSuchComponent:
    case ErrorCode::NoSuchControl:
        return Raise(err::ElementNotFound, error.message);
    case ErrorCode::NoSuchProperty:
        return Raise(err::NotSupported, error.message);
    case ErrorCode::WrongType:
        return Raise(err::TypeMismatch, error.message);
    case ErrorCode::InvalidValue:
        return Raise(err::InvalidPropertyValue, error.message);
    case ErrorCode::FileNotFound:
        return Raise(err::FileNotFound, error.message);
    case ErrorCode::ParseFailed: {
        std::string text = error.message;
        if (!error.file.empty())
            text = error.file + (error.line ? "(" + std::to_string(error.line) + ")" : "") + ": " + text;
        return Raise(err::BadFileFormat, text);
    }
    case ErrorCode::WriteFailed:
        return Raise(err::WriteFailed, error.message);
    case ErrorCode::Cancelled:
        return Raise(err::InvalidPropertyValue, error.message);
    }
    // Reached only by a code outside the cases above.
    return Raise(err::InvalidPropertyValue, error.message);
}

// Converts a model value to the narrowest fitting Variant. Binary data is handed out as its text,
// and a Font has no scalar form, so it gives Empty.
vb::Variant ValueToVariant(const Value& value)
{
    switch (value.GetType()) {
    case Value::Type::Boolean:
        return Variant::Bool(value.AsBool());
    case Value::Type::String:
    case Value::Type::Binary:
        return Variant::String(value.Text());
    case Value::Type::Font:
        return Variant();
    case Value::Type::Number: {
        double n = value.AsNumber();
        // Whole numbers in the 16-bit range become Integer, those in the 32-bit range become Long,
        // and everything else becomes Double. So 1440 gives Integer, 40000 gives Long, and 2.5 or
        // 3e9 give Double.
        if (n == std::floor(n) && n >= std::numeric_limits<int16_t>::min() && n <= std::numeric_limits<int16_t>::max())
            return Variant::Integer(static_cast<int16_t>(n));
        if (n == std::floor(n) && n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
            return Variant::Long(static_cast<int32_t>(n));
        return Variant::Double(n);
    }
    }
    return Variant();
}

// The target type is that of the current value, or Number when there is none. Objects, arrays and
// error Variants are rejected first, whatever the target type.
Expected<Value> VariantToValue(const vb::Variant& variant, const Value* current)
{
    Value::Type wanted = current ? current->GetType() : Value::Type::Number;
    if (variant.IsObject() || variant.IsArray() || variant.Type() == vb::VarType::Error)
        return Fail(ErrorCode::WrongType, "Type mismatch");
    switch (wanted) {
    case Value::Type::String:
    case Value::Type::Binary: {
        auto text = variant.ToString();
        if (!text)
            return Fail(ErrorCode::WrongType, "Type mismatch");
        return Value::String(*text);
    }
    case Value::Type::Boolean: {
        auto truth = variant.ToBoolean();
        if (!truth)
            return Fail(ErrorCode::WrongType, "Type mismatch");
        return Value::Bool(*truth != 0);
    }
    case Value::Type::Font:
        // A Font cannot be assigned whole; callers must go through the FontObject's members.
        return Fail(ErrorCode::WrongType, "The font is set through its members");
    case Value::Type::Number:
        break;
    }
    if (variant.Type() == vb::VarType::String && !variant.IsNumeric())
        return Fail(ErrorCode::WrongType, "Type mismatch");
    auto number = variant.ToDouble();
    if (!number)
        return Fail(ErrorCode::WrongType, "Type mismatch");
    return Value::Number(*number);
}

} // namespace ide
