// The runtime's Variant and its arrays.
#include "platform/vb/Variant.h"

#include "platform/vb/DateTime.h"
#include "platform/vb/Dispatch.h"
#include "platform/vb/Math.h"
#include "platform/vb/Strings.h"

#include <cassert>
#include <cmath>
#include <limits>

namespace vb {

namespace {

// One number-to-description pair used by MakeError's lookup.
struct ErrorText {
    int32_t number;
    const char* description;
};

// MakeError searches this table in order. A number not listed gets the generic description.
constexpr ErrorText StandardErrors[] = {
    {3, "Return without GoSub"},
    {5, "Invalid procedure call or argument"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript out of range"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {61, "Disk full"},
    {62, "Input past end of file"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {70, "Permission denied"},
    {71, "Disk not ready"},
    {75, "Path/File access error"},
    {76, "Path not found"},
    {91, "Object variable or With block variable not set"},
    {93, "Invalid pattern string"},
    {94, "Invalid use of Null"},
    {424, "Object required"},
    {438, "Object doesn't support this property or method"},
    {440, "Automation error"},
    {448, "Named argument not found"},
    {449, "Argument not optional"},
    {450, "Wrong number of arguments or invalid property assignment"},
    {457, "This key is already associated with an element of this collection"},
};

// Equal only when the lengths match and every byte matches after UpperChar.
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return StrComp(a, b, CompareMethod::Text) == 0;
}

std::optional<Boolean> BooleanWord(std::string_view text)
{
    std::string trimmed = Trim(text);
    if (EqualsNoCase(trimmed, "True"))
        return True;
    if (EqualsNoCase(trimmed, "False"))
        return False;
    return std::nullopt;
}

Error ObjectConversionError(const std::shared_ptr<Object>& object)
{
    // The runtime has no default member to fall back on here: Nothing is "not set", any other
    // object simply is not a number or a text.
    return MakeError(object ? 13 : 91);
}

} // namespace

// A non-empty description is kept as given, even for a listed number. An empty one is looked up in
// StandardErrors or set to the generic text. So MakeError(5) gets "Invalid procedure call or
// argument" and MakeError(1000) the generic text.
Error MakeError(int32_t number, std::string description)
{
    Error error;
    error.number = number;
    if (description.empty()) {
        for (const ErrorText& text : StandardErrors) {
            if (text.number == number) {
                description = text.description;
                break;
            }
        }
        if (description.empty())
            description = "Application-defined or object-defined error";
    }
    error.description = std::move(description);
    return error;
}

// Construction goes through ReDim without preserve. Bounds with upperBound below lowerBound give
// an empty array.
Array::Array(VarType elementType, int32_t lowerBound, int32_t upperBound)
    : m_elementType(elementType)
    , m_lowerBound(lowerBound)
{
    ReDim(lowerBound, upperBound, false);
}

void Array::ReDim(int32_t lowerBound, int32_t upperBound, bool preserve)
{
    // The count is computed in 64 bits so that upperBound - lowerBound + 1 cannot overflow 32
    // bits. Bounds (1, 3) give 3 elements and (0, -1) give none.
    int64_t count = static_cast<int64_t>(upperBound) - lowerBound + 1;
    size_t size = count > 0 ? static_cast<size_t>(count) : 0;
    m_lowerBound = lowerBound;
    // With preserve, kept elements stay at the same offsets from the new lower bound, and only the
    // tail is cut or padded. So after ReDim Preserve from 0..2 to 1..3, the old element 0 answers
    // to index 1.
    if (!preserve)
        m_elements.clear();
    // A String array's elements start as empty strings, a Variant array's as Empty.
    Variant blank = m_elementType == VarType::String ? Variant::String({}) : Variant();
    // New slots get the blank value under preserve as well.
    m_elements.resize(size, blank);
}

Expected<Variant*> Array::At(int32_t index)
{
    // The offset is taken in 64 bits. An index below the lower bound or past the last element is
    // error 9; for bounds 1..3, index 4 gives offset 3 and error 9.
    int64_t offset = static_cast<int64_t>(index) - m_lowerBound;
    if (offset < 0 || offset >= static_cast<int64_t>(m_elements.size()))
        return std::unexpected(MakeError(9));
    return &m_elements[static_cast<size_t>(offset)];
}

Expected<const Variant*> Array::At(int32_t index) const
{
    int64_t offset = static_cast<int64_t>(index) - m_lowerBound;
    if (offset < 0 || offset >= static_cast<int64_t>(m_elements.size()))
        return std::unexpected(MakeError(9));
    return &m_elements[static_cast<size_t>(offset)];
}

// Callers must pass an index in range; the assert is the only check here.
Variant& Array::operator[](int32_t index)
{
    auto element = At(index);
    assert(element && "array index out of bounds");
    return **element;
}

const Variant& Array::operator[](int32_t index) const
{
    auto element = At(index);
    assert(element && "array index out of bounds");
    return **element;
}

// An Array is deep-copied, so two Variants never share elements. The other members are copied
// member by member.
Variant::Variant(const Variant& other)
    : m_type(other.m_type)
    , m_int(other.m_int)
    , m_double(other.m_double)
    , m_string(other.m_string)
    , m_object(other.m_object)
    , m_array(other.m_array ? std::make_unique<vb::Array>(*other.m_array) : nullptr)
{
}

// A full copy is built first and then move-assigned. An exception while copying therefore leaves
// this Variant unchanged, and self-assignment does nothing.
Variant& Variant::operator=(const Variant& other)
{
    if (this != &other) {
        Variant copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Missing is an Error value with DISP_E_PARAMNOTFOUND, the code IsMissing tests for. Other Error
// codes are not missing.
Variant Variant::Missing()
{
    return ErrorValue(DISP_E_PARAMNOTFOUND);
}

Variant Variant::FromArray(vb::Array array)
{
    Variant result;
    result.m_type = VarType::Array;
    result.m_array = std::make_unique<vb::Array>(std::move(array));
    return result;
}

bool Variant::IsMissing() const
{
    return m_type == VarType::Error && m_int == DISP_E_PARAMNOTFOUND;
}

bool Variant::IsNumeric() const
{
    switch (m_type) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Boolean:
    case VarType::Date:
        return true;
    case VarType::String:
        return ParseNumeric(m_string).has_value() || BooleanWord(m_string).has_value();
    default:
        return false;
    }
}

Expected<double> Variant::ToDouble() const
{
    // Integer, Long and Boolean are held in m_int; Single, Double and Date in m_double. A String
    // is read as a number first, then as True/False. Object gives 91 for Nothing and 13 otherwise;
    // Error and Array give 13.
    switch (m_type) {
    case VarType::Empty:
        return 0.0;
    case VarType::Integer:
    case VarType::Long:
    case VarType::Boolean:
        return static_cast<double>(m_int);
    case VarType::Single:
    case VarType::Double:
    case VarType::Date:
        return m_double;
    case VarType::String:
        if (auto number = ParseNumeric(m_string))
            return *number;
        if (auto truth = BooleanWord(m_string))
            return static_cast<double>(*truth);
        return std::unexpected(MakeError(13));
    case VarType::Object:
        return std::unexpected(ObjectConversionError(m_object));
    case VarType::Error:
    case VarType::Array:
        break;
    }
    return std::unexpected(MakeError(13));
}

Expected<int16_t> Variant::ToInteger() const
{
    if (m_type == VarType::Integer || m_type == VarType::Boolean)
        return static_cast<int16_t>(m_int);
    auto number = ToDouble();
    if (!number)
        return std::unexpected(number.error());
    return CInt(*number);
}

Expected<int32_t> Variant::ToLong() const
{
    // Integer, Long and Boolean come straight from m_int; the rest round half to even through
    // CLng.
    if (m_type == VarType::Integer || m_type == VarType::Long || m_type == VarType::Boolean)
        return m_int;
    auto number = ToDouble();
    if (!number)
        return std::unexpected(number.error());
    return CLng(*number);
}

Expected<float> Variant::ToSingle() const
{
    auto number = ToDouble();
    if (!number)
        return std::unexpected(number.error());
    // Only finite values beyond float's largest magnitude are error 6. Infinities and NaN are
    // passed through the cast.
    if (std::isfinite(*number) && std::fabs(*number) > std::numeric_limits<float>::max())
        return std::unexpected(MakeError(6));
    return static_cast<float>(*number);
}

Expected<std::string> Variant::ToString() const
{
    switch (m_type) {
    case VarType::Empty:
        return std::string();
    case VarType::Integer:
    case VarType::Long:
        // Integer and Long use plain decimal digits. Single prints with 7 significant digits and
        // Double with 15.
        return std::to_string(m_int);
    case VarType::Single:
        return NumberText(m_double, 7);
    case VarType::Double:
        return NumberText(m_double, 15);
    case VarType::Boolean:
        // Any non-zero m_int reads as "True".
        return std::string(m_int ? "True" : "False");
    case VarType::Date:
        return GeneralDateText(m_double);
    case VarType::String:
        return m_string;
    case VarType::Object:
        return std::unexpected(ObjectConversionError(m_object));
    case VarType::Error:
    case VarType::Array:
        break;
    }
    return std::unexpected(MakeError(13));
}

Expected<Boolean> Variant::ToBoolean() const
{
    if (m_type == VarType::String) {
        if (auto truth = BooleanWord(m_string))
            return *truth;
    }
    auto number = ToDouble();
    if (!number)
        return std::unexpected(number.error());
    return FromBool(*number != 0.0);
}

Expected<double> Variant::ToDate() const
{
    double date = 0.0;
    // ParseDateText is tried first, and only when it fails is the text read as a plain number. The
    // True/False words are not accepted on this path and give error 13.
    if (m_type == VarType::String) {
        if (auto parsed = ParseDateText(m_string)) {
            date = *parsed;
        } else if (auto number = ParseNumeric(m_string)) {
            date = *number;
        } else {
            return std::unexpected(MakeError(13));
        }
    } else {
        auto number = ToDouble();
        if (!number)
            return std::unexpected(number.error());
        date = *number;
    }
    // The negated test also rejects NaN, which fails both comparisons. A value up to 1e-6 above
    // MaxDate is still accepted.
    if (!(date >= MinDate && date < MaxDate + 1e-6))
        return std::unexpected(MakeError(6));
    return date;
}

bool operator==(const Variant& a, const Variant& b)
{
    // Matches the non-String cases of IsNumeric. A numeric String is not a numeric kind here, so
    // the String "5" does not equal the Integer 5.
    auto numericKind = [](VarType type) {
        switch (type) {
        case VarType::Integer:
        case VarType::Long:
        case VarType::Single:
        case VarType::Double:
        case VarType::Boolean:
        case VarType::Date:
            return true;
        default:
            return false;
        }
    };
    VarType ta = a.Type();
    VarType tb = b.Type();
    // Empty equals both 0 and "".
    if (ta == VarType::Empty && tb == VarType::Empty)
        return true;
    if (ta == VarType::Empty)
        return tb == VarType::String ? b.RawString().empty() : numericKind(tb) && *b.ToDouble() == 0.0;
    if (tb == VarType::Empty)
        return b == a;
    // Numeric kinds compare by double value across types, so Integer 1 equals Double 1.0.
    if (numericKind(ta) && numericKind(tb))
        return *a.ToDouble() == *b.ToDouble();
    if (ta != tb)
        return false;
    switch (ta) {
    case VarType::String:
        // Byte-exact comparison, so case matters.
        return a.RawString() == b.RawString();
    case VarType::Object:
        // Objects are equal only when their RawObject values are equal, not by content.
        return a.RawObject() == b.RawObject();
    case VarType::Error:
        return a.RawInt() == b.RawInt();
    case VarType::Array: {
        const vb::Array& x = *a.RawArray();
        const vb::Array& y = *b.RawArray();
        // Arrays are equal when their lower bounds and Elements() are equal; the element type is
        // not compared.
        return x.LBound() == y.LBound() && x.Elements() == y.Elements();
    }
    default:
        return false;
    }
}

} // namespace vb
