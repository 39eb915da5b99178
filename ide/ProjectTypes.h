// Errors and property values of the IDE's project model.
#pragma once

#include <expected>
#include <string>
#include <utility>

namespace ide {

enum class ErrorCode {
    NoProject,       // no project is open
    NoActiveForm,    // no form designer is active
    NoSuchComponent,
    NoSuchControl,
    NoSuchProperty,
    WrongType,       // a value of the wrong type for the property
    InvalidValue,    // the right type, but outside what the property accepts
    FileNotFound,
    ParseFailed,     // a file could not be read: see file and line
    WriteFailed,
    Cancelled,       // a file-event listener cancelled the operation
};

// What went wrong, and for files which file and line.
struct Error {
    ErrorCode code = ErrorCode::NoSuchProperty;
    std::string message;
    std::string file;
    int line = 0;
};

template<typename T>
using Expected = std::expected<T, Error>;

inline std::unexpected<Error> Fail(ErrorCode code, std::string message)
{
    return std::unexpected(Error {code, std::move(message), {}, 0});
}

// A property's value as the model reports it. Numbers are the language's numbers (positions in
// the container's scale, colours as Longs); truth values are their own type so that a caller
// can hand back -1/0; binary values are references into the form's companion file, kept as text.
class Value {
public:
    enum class Type { Number, Boolean, String, Binary, Font };

    Value() = default;
    static Value Number(double number) { return Value(Type::Number, number, {}); }
    static Value Bool(bool value) { return Value(Type::Boolean, value ? -1.0 : 0.0, {}); }
    static Value String(std::string text) { return Value(Type::String, 0, std::move(text)); }
    static Value Binary(std::string reference) { return Value(Type::Binary, 0, std::move(reference)); }
    static Value FontObject() { return Value(Type::Font, 0, {}); }

    Type GetType() const { return m_type; }
    // The number of a Number or Boolean (-1 or 0).
    double AsNumber() const { return m_number; }
    bool AsBool() const { return m_number != 0; }
    // The text of a String or Binary.
    const std::string& Text() const { return m_text; }

    friend bool operator==(const Value&, const Value&) = default;

private:
    Value(Type type, double number, std::string text)
        : m_type(type)
        , m_number(number)
        , m_text(std::move(text))
    {
    }

    Type m_type = Type::Number;
    double m_number = 0;
    std::string m_text;
};

struct NamedValue {
    std::string name;
    Value value;
};

} // namespace ide
