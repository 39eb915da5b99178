// Late-bound dispatch: an object answers calls by member name with Variant arguments.
#pragma once

#include "platform/vb/Variant.h"

#include <span>
#include <string>
#include <string_view>

namespace vb {

// HRESULTs of the automation layer that the system tells apart.
inline constexpr int32_t S_OK = 0;
inline constexpr int32_t RPC_E_CALL_REJECTED = static_cast<int32_t>(0x80010001); // the callee is busy
inline constexpr int32_t DISP_E_MEMBERNOTFOUND = static_cast<int32_t>(0x80020003);
inline constexpr int32_t DISP_E_TYPEMISMATCH = static_cast<int32_t>(0x80020005);
inline constexpr int32_t DISP_E_UNKNOWNNAME = static_cast<int32_t>(0x80020006);
inline constexpr int32_t DISP_E_EXCEPTION = static_cast<int32_t>(0x80020009);
inline constexpr int32_t DISP_E_PARAMNOTFOUND = static_cast<int32_t>(0x80020004);
inline constexpr int32_t DISP_E_BADPARAMCOUNT = static_cast<int32_t>(0x8002000E);

enum class CallStatus {
    Ok,
    MemberNotFound, // no member of that name
    BadArgCount,    // too few or too many arguments
    TypeMismatch,   // an argument of the wrong type
    Busy,           // the callee's thread is in a modal loop and rejected the call
    Exception,      // the callee raised a runtime error: see number and description
};

// What a call returns: the status, the result, and for Exception the callee's error.
struct CallResult {
    CallStatus status = CallStatus::Ok;
    Variant value;
    Error error;

    bool Ok() const { return status == CallStatus::Ok; }
    int32_t HResult() const;
    static CallResult Success(Variant v = {}) { return {CallStatus::Ok, std::move(v), {}}; }
    static CallResult Raise(int32_t number, std::string description = {});
    static CallResult Status(CallStatus s);
};

// One positional argument: by value, by reference to the caller's variable (the callee may
// write back, which is how arrays travel in both directions), or missing.
class Arg {
public:
    Arg() : m_value(Variant::Missing()) { } // a missing optional argument
    Arg(Variant value) : m_value(std::move(value)) { }
    static Arg ByRef(Variant& target)
    {
        Arg a;
        a.m_ref = &target;
        return a;
    }
    static Arg Missing() { return Arg(); }

    bool IsByRef() const { return m_ref != nullptr; }
    bool IsMissing() const { return !m_ref && m_value.IsMissing(); }
    Variant& Value() { return m_ref ? *m_ref : m_value; }
    const Variant& Value() const { return m_ref ? *m_ref : m_value; }

private:
    Variant m_value;
    Variant* m_ref = nullptr;
};

enum class CallKind {
    Method,      // a method call or a property read (the runtime does not tell them apart)
    PropertyPut, // an assignment: the last argument is the new value
};

// An automation object. Implementations live in platform/com (tables of members, proxies across
// processes) and in the classes that the system exposes.
class Object {
public:
    virtual ~Object() = default;
    virtual CallResult Invoke(std::string_view member, CallKind kind, std::span<Arg> args) = 0;
};

} // namespace vb
