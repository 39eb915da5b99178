// Result helpers, argument conversions and the caller's entry points.
#include "platform/com/Members.h"

namespace com {

vb::CallResult Raise(int32_t number, std::string description)
{
    vb::CallResult result;
    result.status = vb::CallStatus::Exception;
    result.error = vb::MakeError(number, std::move(description));
    return result;
}

vb::CallResult StatusOnly(vb::CallStatus status)
{
    vb::CallResult result;
    result.status = status;
    return result;
}

// Error 13 becomes a bare TypeMismatch status with no error attached; any other number is raised
// as an exception carrying the error as given.
vb::CallResult ArgError(const vb::Error& error)
{
    if (error.number == 13)
        return StatusOnly(vb::CallStatus::TypeMismatch);
    vb::CallResult result;
    result.status = vb::CallStatus::Exception;
    result.error = error;
    return result;
}

// Null both for an index past the end and for an omitted argument, since Has checks both.
const vb::Variant* Args::ValueOrNull(size_t i) const
{
    return Has(i) ? &m_args[i].Value() : nullptr;
}

vb::Expected<int16_t> Args::Integer(size_t i) const
{
    const vb::Variant* v = ValueOrNull(i);
    // A missing argument gives 0 with no error, as Empty would; a given one converts by the
    // Variant's own rules and may fail.
    return v ? v->ToInteger() : vb::Expected<int16_t>(0);
}

vb::Expected<int32_t> Args::Long(size_t i) const
{
    const vb::Variant* v = ValueOrNull(i);
    return v ? v->ToLong() : vb::Expected<int32_t>(0);
}

vb::Expected<double> Args::Double(size_t i) const
{
    const vb::Variant* v = ValueOrNull(i);
    return v ? v->ToDouble() : vb::Expected<double>(0.0);
}

vb::Expected<std::string> Args::String(size_t i) const
{
    const vb::Variant* v = ValueOrNull(i);
    return v ? v->ToString() : vb::Expected<std::string>(std::string());
}

vb::Expected<vb::Boolean> Args::Boolean(size_t i) const
{
    const vb::Variant* v = ValueOrNull(i);
    return v ? v->ToBoolean() : vb::Expected<vb::Boolean>(vb::False);
}

std::shared_ptr<vb::Object> Args::Object(size_t i) const
{
    const vb::Variant* v = ValueOrNull(i);
    // Nothing and non-object values both give null rather than an error, so a handler cannot tell
    // them apart here.
    return v && v->IsObject() ? v->RawObject() : nullptr;
}

// Not const: the pointer reaches into the argument's variable, which for a by-reference argument
// is the caller's own array.
vb::Array* Args::Array(size_t i)
{
    if (!Has(i))
        return nullptr;
    vb::Variant& v = m_args[i].Value();
    return v.IsArray() ? v.RawArray() : nullptr;
}

namespace detail {
vb::CallResult NotAnObject()
{
    return Raise(91);
}
} // namespace detail

vb::CallResult Invoke(vb::Object& object, std::string_view member, vb::CallKind kind, std::span<vb::Arg> args)
{
    return object.Invoke(member, kind, args);
}

vb::CallResult Invoke(const vb::Variant& object, std::string_view member, vb::CallKind kind, std::span<vb::Arg> args)
{
    // A Variant that is not an object, or that holds no object pointer, fails the same way Call
    // does for a null shared_ptr.
    if (!object.IsObject() || !object.RawObject())
        return detail::NotAnObject();
    return object.RawObject()->Invoke(member, kind, args);
}

} // namespace com
