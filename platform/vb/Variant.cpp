// The runtime's Variant and its arrays.
#include "platform/vb/Variant.h"

#include "platform/vb/Dispatch.h"

#include <cassert>

namespace vb {

Error MakeError(int32_t number, std::string description)
{
    Error error;
    error.number = number;
    error.description = std::move(description);
    return error;
}

Array::Array(VarType elementType, int32_t lowerBound, int32_t upperBound)
    : m_elementType(elementType)
    , m_lowerBound(lowerBound)
{
    if (upperBound >= lowerBound)
        m_elements.resize(static_cast<size_t>(upperBound - lowerBound + 1));
}

void Array::ReDim(int32_t lowerBound, int32_t upperBound, bool preserve)
{
    size_t size = upperBound >= lowerBound ? static_cast<size_t>(upperBound - lowerBound + 1) : 0;
    m_lowerBound = lowerBound;
    if (!preserve)
        m_elements.clear();
    m_elements.resize(size);
}

Variant::Variant(const Variant& other)
    : m_type(other.m_type)
    , m_int(other.m_int)
    , m_double(other.m_double)
    , m_string(other.m_string)
    , m_object(other.m_object)
    , m_array(other.m_array ? std::make_unique<vb::Array>(*other.m_array) : nullptr)
{
}

Variant& Variant::operator=(const Variant& other)
{
    if (this != &other) {
        Variant copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Variant::~Variant() = default;

} // namespace vb
