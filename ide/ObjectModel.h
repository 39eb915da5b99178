// The IDE's automation object model as an add-in reaches it by late-bound calls: the application
// object, its file control, the project, components, the active form, control templates, their
// properties and fonts. Every object looks its model object up afresh on each call, so one kept
// past a project change answers with an error instead of reaching a closed project.
#pragma once

#include "ide/Project.h"
#include "ide/ProjectTypes.h"
#include "platform/vb/Dispatch.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ide {

// The runtime errors the object model raises.
namespace err {
inline constexpr int32_t ObjectNotSet = 91;      // no project, no active form, a stale object
inline constexpr int32_t SubscriptOutOfRange = 9;
inline constexpr int32_t TypeMismatch = 13;
inline constexpr int32_t InvalidPropertyValue = 380;
inline constexpr int32_t NotSupported = 438;     // the object has no such property
inline constexpr int32_t ElementNotFound = 35601; // no such control, component or property
inline constexpr int32_t FileNotFound = 53;
inline constexpr int32_t BadFileFormat = 321;
inline constexpr int32_t WriteFailed = 75;
} // namespace err

// What the object model needs from the IDE.
class ModelHost {
public:
    virtual ~ModelHost() = default;
    virtual Project* CurrentProject() = 0;
    // Changes whenever the open project is replaced or a component goes away.
    virtual uint64_t Generation() const = 0;
    virtual Expected<void> LoadProjectFile(const std::string& path) = 0;
    virtual int32_t ConnectSink(std::shared_ptr<vb::Object> sink) = 0;
    virtual bool DisconnectSink(int32_t cookie) = 0;
    // A form or control changed through the object model: designers repaint.
    virtual void ModelChanged() = 0;
};

// The application object handed to ConnectAddIn.
std::shared_ptr<vb::Object> MakeApplicationObject(ModelHost& host);

// The runtime error for a model error.
vb::CallResult RaiseModelError(const Error& error);

// Conversions between property values and Variants. Fonts are made by the caller.
vb::Variant ValueToVariant(const Value& value);
// The new value for a property whose current value is `current`, converted as the language does
// on assignment (a number into a text property, "True" into a truth value...).
Expected<Value> VariantToValue(const vb::Variant& variant, const Value* current);

} // namespace ide
