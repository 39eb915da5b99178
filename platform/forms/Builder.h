// Builds a form's controls from its parsed form file: the control classes by their form-file
// names, nesting into containers, properties and control-array indexes.
#pragma once

#include "platform/forms/FormFile.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gfx {
struct FontSpec;
}

namespace forms {

class Control;
class Form;

class Builder {
public:
    using Factory = std::function<std::unique_ptr<Control>()>;

    // Fills the form from the file; the error names the file and what was expected.
    static std::optional<ParseError> BuildForm(Form& form, const FormFile& file);
    // A new control of a form-file class ("VB.CommandButton", "Ctl3D.Panel"); null for a class
    // the framework does not provide.
    static std::unique_ptr<Control> Create(std::string_view className);
    // The form-file classes the framework provides.
    static std::vector<std::string> ClassNames();
    // Applies a `BeginProperty Font` group or the older FontName/FontSize/FontBold lines; false
    // for a property that is not about the font.
    static bool ApplyFontProperty(gfx::FontSpec& font, const Property& property);
    static void ApplyFontGroup(gfx::FontSpec& font, const Block& group);
};

} // namespace forms
