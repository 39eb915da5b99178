// Automation objects whose members are a table of names, and the caller's helpers to call them.
#pragma once

#include "platform/vb/Dispatch.h"
#include "platform/vb/Variant.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace com {

// Results a member or a caller commonly returns.
inline vb::CallResult Success(vb::Variant value = {}) { return vb::CallResult {vb::CallStatus::Ok, std::move(value), {}}; }
vb::CallResult Raise(int32_t number, std::string description = {});
vb::CallResult StatusOnly(vb::CallStatus status);
// Turns a failed argument conversion into the call's result: a type mismatch stays a type
// mismatch, anything else (an overflow) is raised with its number.
vb::CallResult ArgError(const vb::Error& error);

// Member names are compared without regard to case, as the language does. Only ASCII letters
// fold, as the C locale's tolower does.
inline unsigned char FoldName(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

inline bool NameLess(std::string_view a, std::string_view b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return FoldName(x) < FoldName(y); });
}

inline bool NameEquals(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && FoldName(a[i]) != FoldName(b[i]))
            return false;
    }
    return true;
}

// A key of a name that is the same for every letter case of it: its length and its first and
// last letters, which tell most member names of one class apart without reading the rest.
inline uint64_t NameKey(std::string_view name)
{
    if (name.empty())
        return 0;
    return (static_cast<uint64_t>(name.size()) << 16) | (static_cast<uint64_t>(FoldName(name.front())) << 8) | FoldName(name.back());
}

// The arguments of one call as a member's handler sees them.
class Args {
public:
    explicit Args(std::span<vb::Arg> args)
        : m_args(args)
    {
    }

    size_t Size() const { return m_args.size(); }
    // True when the caller gave argument i (an omitted optional argument is not given).
    bool Has(size_t i) const { return i < m_args.size() && !m_args[i].IsMissing(); }
    bool IsByRef(size_t i) const { return i < m_args.size() && m_args[i].IsByRef(); }

    // The argument's value; for a by-reference argument this is the caller's own variable, so
    // writing to it writes back.
    vb::Variant& operator[](size_t i) { return m_args[i].Value(); }
    const vb::Variant& operator[](size_t i) const { return m_args[i].Value(); }

    // Conversions with the runtime's rules; a missing argument converts as Empty would.
    vb::Expected<int16_t> Integer(size_t i) const;
    vb::Expected<int32_t> Long(size_t i) const;
    vb::Expected<double> Double(size_t i) const;
    vb::Expected<std::string> String(size_t i) const;
    vb::Expected<vb::Boolean> Boolean(size_t i) const;
    // The object of an object argument; Nothing and non-objects give null.
    std::shared_ptr<vb::Object> Object(size_t i) const;
    // The array of an array argument (by reference, the caller's array), or null.
    vb::Array* Array(size_t i);

    std::span<vb::Arg> Raw() const { return m_args; }

private:
    const vb::Variant* ValueOrNull(size_t i) const;

    std::span<vb::Arg> m_args;
};

// How many arguments a member takes: the required ones first, then optional trailing ones.
struct Arity {
    int required = 0;
    int optional = 0;
};

// A class's members by name. Built once per class (usually a function-local static) and shared by
// all its objects:
//
//     static const com::Members<Connector> members = com::Members<Connector>()
//         .Method("GetPercentDone", {}, &Connector::GetPercentDone)
//         .Method("GetControlProperty", {2, 1}, &Connector::GetControlProperty)
//         .Property("Caption", &Connector::GetCaption, &Connector::PutCaption);
//
// A property's put handler receives the index arguments followed by the new value.
template<typename T>
class Members {
public:
    using Handler = std::function<vb::CallResult(T&, Args)>;

    Members&& Method(std::string_view name, Arity arity, Handler handler) &&
    {
        Add({std::string(name), arity, std::move(handler), {}});
        return std::move(*this);
    }
    Members&& Property(std::string_view name, Handler get, Handler put = {}, Arity indexes = {}) &&
    {
        Add({std::string(name), indexes, std::move(get), std::move(put)});
        return std::move(*this);
    }

    vb::CallResult Invoke(T& self, std::string_view name, vb::CallKind kind, std::span<vb::Arg> args) const
    {
        const Entry* it = Find(name);
        if (!it)
            return StatusOnly(vb::CallStatus::MemberNotFound);
        const Handler& handler = kind == vb::CallKind::PropertyPut ? it->put : it->call;
        if (!handler)
            return StatusOnly(vb::CallStatus::MemberNotFound);
        int extra = kind == vb::CallKind::PropertyPut ? 1 : 0;
        if (!ArgumentsFit(it->arity, extra, args))
            return StatusOnly(vb::CallStatus::BadArgCount);
        return handler(self, Args(args));
    }

    bool Has(std::string_view name) const { return Find(name) != nullptr; }

private:
    struct Entry {
        std::string name;
        Arity arity;
        Handler call; // a method, or a property's get
        Handler put;
        uint64_t key = 0;
    };

    // The entries are kept in the order of their names' keys: a lookup compares whole names only
    // where the keys agree.
    const Entry* Find(std::string_view name) const
    {
        uint64_t key = NameKey(name);
        auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key, [](const Entry& e, uint64_t k) { return e.key < k; });
        for (; it != m_entries.end() && it->key == key; ++it) {
            if (NameEquals(it->name, name))
                return &*it;
        }
        return nullptr;
    }

    void Add(Entry entry)
    {
        entry.key = NameKey(entry.name);
        auto it = std::lower_bound(m_entries.begin(), m_entries.end(), entry.key, [](const Entry& e, uint64_t k) { return e.key < k; });
        while (it != m_entries.end() && it->key == entry.key && NameLess(it->name, entry.name))
            ++it;
        m_entries.insert(it, std::move(entry));
    }

    // The required arguments must be given (a missing value in their place does not count), and
    // no more than the declared ones may come. For a property put the new value comes last.
    static bool ArgumentsFit(Arity arity, int extra, std::span<vb::Arg> args)
    {
        int count = static_cast<int>(args.size());
        if (count < arity.required + extra || count > arity.required + arity.optional + extra)
            return false;
        for (int i = 0; i < arity.required; ++i) {
            if (args[i].IsMissing())
                return false;
        }
        return extra == 0 || !args[count - 1].IsMissing();
    }

    std::vector<Entry> m_entries;
};

// Base of an automation class whose members come from a table: T provides
// `static const com::Members<T>& MemberTable();`.
template<typename T>
class DispatchObject : public vb::Object {
public:
    vb::CallResult Invoke(std::string_view member, vb::CallKind kind, std::span<vb::Arg> args) override
    {
        return T::MemberTable().Invoke(static_cast<T&>(*this), member, kind, args);
    }
};

// --- The caller's side ---

// A by-reference argument: the callee may write into the caller's variable.
inline vb::Arg Ref(vb::Variant& target) { return vb::Arg::ByRef(target); }
inline vb::Arg Missing() { return vb::Arg::Missing(); }

namespace detail {
inline vb::Arg ToArg(vb::Arg a) { return a; }
inline vb::Arg ToArg(vb::Variant v) { return vb::Arg(std::move(v)); }
inline vb::Arg ToArg(bool b) { return vb::Arg(vb::Variant::Bool(b)); }
template<typename T>
    requires std::is_base_of_v<vb::Object, T>
vb::Arg ToArg(std::shared_ptr<T> object)
{
    return vb::Arg(vb::Variant::Object(std::move(object)));
}
template<typename A>
    requires std::is_constructible_v<vb::Variant, A&&>
vb::Arg ToArg(A&& a)
{
    return vb::Arg(vb::Variant(std::forward<A>(a)));
}
vb::CallResult NotAnObject();
} // namespace detail

vb::CallResult Invoke(vb::Object& object, std::string_view member, vb::CallKind kind, std::span<vb::Arg> args);
vb::CallResult Invoke(const vb::Variant& object, std::string_view member, vb::CallKind kind, std::span<vb::Arg> args);

// Calls a method or reads a property by name: com::Call(connector, "SetAddInPtr", com::Ref(addIn), threadId).
// The object is a vb::Object&, a std::shared_ptr<vb::Object> or a Variant holding one.
template<typename O, typename... A>
vb::CallResult Call(O&& object, std::string_view member, A&&... args)
{
    std::array<vb::Arg, sizeof...(A)> list {detail::ToArg(std::forward<A>(args))...};
    if constexpr (std::is_convertible_v<O&&, const std::shared_ptr<vb::Object>&>) {
        const std::shared_ptr<vb::Object>& pointer = object;
        if (!pointer)
            return detail::NotAnObject();
        return Invoke(*pointer, member, vb::CallKind::Method, list);
    } else {
        return Invoke(object, member, vb::CallKind::Method, list);
    }
}

template<typename O, typename... A>
vb::CallResult Get(O&& object, std::string_view property, A&&... indexes)
{
    return Call(std::forward<O>(object), property, std::forward<A>(indexes)...);
}

// Assigns a property: the value comes after any index arguments.
template<typename O, typename... A>
vb::CallResult Put(O&& object, std::string_view property, A&&... indexesThenValue)
{
    std::array<vb::Arg, sizeof...(A)> list {detail::ToArg(std::forward<A>(indexesThenValue))...};
    if constexpr (std::is_convertible_v<O&&, const std::shared_ptr<vb::Object>&>) {
        const std::shared_ptr<vb::Object>& pointer = object;
        if (!pointer)
            return detail::NotAnObject();
        return Invoke(*pointer, property, vb::CallKind::PropertyPut, list);
    } else {
        return Invoke(object, property, vb::CallKind::PropertyPut, list);
    }
}

} // namespace com
