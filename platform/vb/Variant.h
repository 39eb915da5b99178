// The runtime's Variant: the one value type that crosses every late-bound call.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

// A runtime error as the language reports it: a number (6 overflow, 13 type mismatch, 53 file
// not found...) and its description.
struct Error {
    int32_t number = 0;
    std::string description;
    std::string source;
};

template<typename T>
using Expected = std::expected<T, Error>;

// Makes the runtime's standard error for a number ("Overflow" for 6, and so on).
Error MakeError(int32_t number, std::string description = {});

// Truth values are 16-bit integers: -1 true, 0 false.
using Boolean = int16_t;
inline constexpr Boolean True = -1;
inline constexpr Boolean False = 0;
inline constexpr Boolean FromBool(bool b) { return b ? True : False; }

enum class VarType : uint8_t {
    Empty,
    Integer, // 16-bit
    Long,    // 32-bit
    Single,
    Double,
    String,
    Boolean, // 16-bit, -1 / 0
    Date,    // days since 30 Dec 1899, time as the fraction
    Object,  // a dispatch reference (see Dispatch.h); may be Nothing
    Error,   // an error value; also the "missing" optional argument
    Array,
};

class Object;
class Variant;

// An array of Variants or of Strings with bounds, as the runtime keeps it. Arrays are 0-based in
// this system, but a lower bound is kept for fidelity.
class Array {
public:
    Array() = default;
    Array(VarType elementType, int32_t lowerBound, int32_t upperBound);

    VarType ElementType() const { return m_elementType; }
    int32_t LBound() const { return m_lowerBound; }
    // Defined after Variant: a vector's size needs its element type complete.
    int32_t UBound() const;
    size_t Size() const;

    // ReDim (Preserve keeps the elements that still fit).
    void ReDim(int32_t lowerBound, int32_t upperBound, bool preserve);

    // Element access by the runtime index; an index outside the bounds is error 9.
    Expected<Variant*> At(int32_t index);
    Expected<const Variant*> At(int32_t index) const;
    Variant& operator[](int32_t index);             // asserts on a bad index: our own bug only
    const Variant& operator[](int32_t index) const; // asserts on a bad index: our own bug only

    std::vector<Variant>& Elements() { return m_elements; }
    const std::vector<Variant>& Elements() const { return m_elements; }

private:
    VarType m_elementType = VarType::Empty; // Empty for an array of Variant, String for String()
    int32_t m_lowerBound = 0;
    std::vector<Variant> m_elements;
};

class Variant {
public:
    Variant() = default;
    Variant(const Variant& other);
    Variant(Variant&& other) noexcept = default;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept = default;
    ~Variant();

    static Variant Integer(int16_t v);
    static Variant Long(int32_t v);
    static Variant Single(float v);
    static Variant Double(double v);
    static Variant String(std::string v);
    static Variant Bool(bool v);
    static Variant Date(double v);
    static Variant Object(std::shared_ptr<vb::Object> v); // nullptr is Nothing
    static Variant ErrorValue(int32_t scode);
    static Variant Missing(); // the error value DISP_E_PARAMNOTFOUND, as an omitted optional
    static Variant FromArray(vb::Array array);

    // Convenience constructors for the common cases.
    Variant(int16_t v) : Variant(Integer(v)) { }
    Variant(int32_t v) : Variant(Long(v)) { }
    Variant(double v) : Variant(Double(v)) { }
    Variant(const char* v) : Variant(String(v)) { }
    Variant(std::string v) : Variant(String(std::move(v))) { }

    VarType Type() const { return m_type; }
    bool IsEmpty() const { return m_type == VarType::Empty; }
    bool IsMissing() const;
    bool IsNumeric() const; // Integer..Double, Boolean, Date, or a string that converts
    bool IsArray() const { return m_type == VarType::Array; }
    bool IsObject() const { return m_type == VarType::Object; }

    // Raw access without conversion; valid only for the matching type.
    int32_t RawInt() const { return m_int; }
    double RawDouble() const { return m_double; }
    const std::string& RawString() const { return m_string; }
    const std::shared_ptr<vb::Object>& RawObject() const { return m_object; }
    vb::Array* RawArray() { return m_array.get(); }
    const vb::Array* RawArray() const { return m_array.get(); }

    // Conversions with the runtime's rules (CInt, CLng, CSng, CDbl, CStr, CBool, CDate).
    Expected<int16_t> ToInteger() const;
    Expected<int32_t> ToLong() const;
    Expected<float> ToSingle() const;
    Expected<double> ToDouble() const;
    Expected<std::string> ToString() const;
    Expected<Boolean> ToBoolean() const;
    Expected<double> ToDate() const;

    // Value equality as the runtime's "=" compares (numbers numerically, strings binary).
    friend bool operator==(const Variant& a, const Variant& b);

private:
    static Variant WithInt(VarType type, int32_t v);
    static Variant WithDouble(VarType type, double v);

    VarType m_type = VarType::Empty;
    int32_t m_int = 0;     // Integer, Long, Boolean, Error
    double m_double = 0.0; // Single, Double, Date
    std::string m_string;
    std::shared_ptr<vb::Object> m_object;
    std::unique_ptr<vb::Array> m_array; // deep-copied with the Variant, as the runtime copies arrays
};

inline int32_t Array::UBound() const { return m_lowerBound + static_cast<int32_t>(m_elements.size()) - 1; }
inline size_t Array::Size() const { return m_elements.size(); }

// The small factories and the destructor are inline: every late-bound call makes and drops several
// Variants.
inline Variant::~Variant() = default;

inline Variant Variant::WithInt(VarType type, int32_t v)
{
    Variant result;
    result.m_type = type;
    result.m_int = v;
    return result;
}

inline Variant Variant::WithDouble(VarType type, double v)
{
    Variant result;
    result.m_type = type;
    result.m_double = v;
    return result;
}

inline Variant Variant::Integer(int16_t v) { return WithInt(VarType::Integer, v); }
inline Variant Variant::Long(int32_t v) { return WithInt(VarType::Long, v); }
inline Variant Variant::Bool(bool v) { return WithInt(VarType::Boolean, FromBool(v)); }
inline Variant Variant::ErrorValue(int32_t scode) { return WithInt(VarType::Error, scode); }
inline Variant Variant::Single(float v) { return WithDouble(VarType::Single, v); }
inline Variant Variant::Double(double v) { return WithDouble(VarType::Double, v); }
inline Variant Variant::Date(double v) { return WithDouble(VarType::Date, v); }

inline Variant Variant::String(std::string v)
{
    Variant result;
    result.m_type = VarType::String;
    result.m_string = std::move(v);
    return result;
}

inline Variant Variant::Object(std::shared_ptr<vb::Object> v)
{
    Variant result;
    result.m_type = VarType::Object;
    result.m_object = std::move(v);
    return result;
}

} // namespace vb
