// The designer's view of a form and its controls.
#include "ide/Control.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace ide {

namespace {

// Property and member names match without regard to ASCII letter case, as forms::NamesEqual
// does; this one is inlined into the property lookups, which run on every late-bound read.
inline bool NamesEqual(std::string_view a, std::string_view b)
{
    // Names of different lengths cannot match; letters fold only within A to Z, so any other byte,
    // including a non-ASCII one, must be equal. "fontBOLD" matches "FontBold".
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x == y)
            continue;
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// Indexed by Geometry values: GeometryOf, LoadGeometry and WriteGeometry read a name as
// kGeometryNames[g], and AxisOf takes the even indices as the X axis.
constexpr std::string_view kGeometryNames[] = {"Left", "Top", "Width", "Height", "X1", "Y1", "X2", "Y2"};
// The scale properties of a scaled object, in the order VisitPropertyNames lists them.
constexpr std::string_view kScaleNames[] = {"ScaleHeight", "ScaleLeft", "ScaleMode", "ScaleTop", "ScaleWidth"};
// Names by ScaleMode value 0 to 7, written as the comment on a ScaleMode line; index 1 is the mode
// LoadGeometry falls back to and index 3 is the pixel scale that InPixelScale tests.
constexpr std::string_view kScaleModeNames[] = {"User", "Twip", "Point", "Pixel", "Character", "Inch", "Millimeter", "Centimeter"};

// The legacy font properties and the Font members they stand for.
struct LegacyFont {
    std::string_view property;
    std::string_view member;
};
// FontStrikethru and FontStrikeThrough both map to the one StrikeThrough member.
constexpr LegacyFont kLegacyFont[] = {
    {"FontBold", "Bold"}, {"FontItalic", "Italic"}, {"FontName", "Name"}, {"FontSize", "Size"},
    {"FontStrikethru", "StrikeThrough"}, {"FontStrikeThrough", "StrikeThrough"}, {"FontUnderline", "Underline"},
};

std::optional<double> ParseNumber(std::string_view text)
{
    double value = 0;
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// A value as a number, the way the language converts for a numeric property.
std::optional<double> ToNumber(const Value& value)
{
    switch (value.GetType()) {
    case Value::Type::Number:
    case Value::Type::Boolean:
        return value.AsNumber();
    case Value::Type::String:
        // True and False in any letter case give -1 and 0, as a numeric property takes them.
        if (NamesEqual(value.Text(), "True"))
            return -1.0;
        if (NamesEqual(value.Text(), "False"))
            return 0.0;
        return ParseNumber(value.Text());
    // Binary and any other kind of value have no number.
    default:
        return std::nullopt;
    }
}

std::unexpected<Error> WrongType(std::string_view name)
{
    return Fail(ErrorCode::WrongType, "Type mismatch: wrong type of value for property '" + std::string(name) + "'");
}

std::unexpected<Error> InvalidValue(std::string_view name)
{
    return Fail(ErrorCode::InvalidValue, "Invalid property value for '" + std::string(name) + "'");
}

struct TruthText {
    std::string value;
    std::string comment;
};

TruthText TruthValue(bool value)
{
    // The value text and its padded comment match the way the file writes truth values, so a
    // rewritten line looks like one the file held.
    return value ? TruthText {"-1", "  'True"} : TruthText {"0", "   'False"};
}

std::string HexLong(double value)
{
    char buffer[16];
    // The value goes through int32, so negatives come out in two's complement: 255 gives
    // "&H000000FF&" and -1 gives "&HFFFFFFFF&".
    std::snprintf(buffer, sizeof buffer, "&H%08X&", static_cast<unsigned>(static_cast<int32_t>(value)));
    return buffer;
}

// The value a property line holds, typed by what the catalogue knows of it or by its text.
Value ValueFromText(const forms::Property& property, const PropertyInfo* info)
{
    // Order matters: a companion reference stays binary, and a quoted string stays a string even
    // when it looks numeric. A number becomes a Boolean when the catalogue types it so or the line
    // reads as a truth value. Any other text is returned unparsed as a string.
    if (property.IsBinaryReference())
        return Value::Binary(property.ValueText());
    if (std::optional<std::string> text = property.String())
        return Value::String(std::move(*text));
    std::optional<double> number = property.Number();
    if (number && ((info && info->type == PropertyType::Boolean) || property.IsTruthValue()))
        return Value::Bool(*number != 0);
    if (number)
        return Value::Number(*number);
    return Value::String(property.ValueText());
}

Value ValueFromDefault(const PropertyInfo& info)
{
    // The default text is parsed through a throwaway block, so it follows the same typing rules as
    // a line in the file.
    forms::Block scratch;
    forms::Property& property = scratch.SetProperty(info.name, std::string(info.defaultText));
    return ValueFromText(property, &info);
}

// Compares at single precision, so a twips value that differs only past float precision counts as
// unchanged and the file's text is kept.
bool SameSingle(double a, double b) { return static_cast<float>(a) == static_cast<float>(b); }

} // namespace

// ---- DesignObject ----

DesignObject::DesignObject(forms::Block& block, FormModel* form, DesignObject* container)
    : m_block(&block)
    , m_class(&FindControlClass(block.ClassName()))
    , m_form(form)
    , m_container(container)
{
}

DesignObject::Geometry DesignObject::GeometryOf(std::string_view name)
{
    // The geometry names differ in length but for the line points, which differ in two letters.
    Geometry g;
    // Each length maps to one candidate, and the full case-insensitive compare at the end rejects
    // other names of that length; "Name" picks Left and then fails.
    switch (name.size()) {
    case 4: g = Left; break;
    case 3: g = Top; break;
    case 5: g = Width; break;
    case 6: g = Height; break;
    case 2: {
        // With two letters, a second letter '2' picks the end point and a first letter X or x
        // picks the X axis; anything else becomes Y1 or Y2 and is then checked.
        bool second = name[1] == '2';
        if (name[0] == 'X' || name[0] == 'x')
            g = second ? X2 : X1;
        else
            g = second ? Y2 : Y1;
        break;
    }
    default: return GeometryCount;
    }
    return NamesEqual(kGeometryNames[g], name) ? g : GeometryCount;
}

bool DesignObject::HasGeometry(Geometry g) const
{
    // X1 to Y2, the line's end points, depend on the class's line-point flag.
    switch (g) {
    case Left:
    case Top: return m_class->hasPosition;
    case Width:
    case Height: return m_class->hasSize;
    default: return m_class->hasLinePoints;
    }
}

namespace {

// By kGeometryNames index: Left, Width, X1 and X2 lie on the X axis, and every name except Width
// and Height is a position, which the frame converts differently from a size.
Axis AxisOf(int g) { return (g == 0 || g == 2 || g == 4 || g == 6) ? Axis::X : Axis::Y; }
bool IsPosition(int g) { return g != 2 && g != 3; }

} // namespace

ScaleFrame DesignObject::OwnFrame() const
{
    // A form's own position and size are on the screen, in twips.
    return m_container ? m_container->ChildFrame() : ScaleFrame {};
}

// A form with a numeric ClientWidth or ClientHeight uses it; any other object takes its outer size
// less the border, never below zero.
double DesignObject::Inner(Axis axis) const
{
    if (m_class->isForm) {
        const forms::Property* client = m_block->FindProperty(axis == Axis::X ? "ClientWidth" : "ClientHeight");
        if (client && client->Number())
            return *client->Number();
    }
    double outer = m_twips[axis == Axis::X ? Width : Height];
    return std::max(outer - (axis == Axis::X ? m_borderX : m_borderY), 0.0);
}

double DesignObject::ClientInsetTwips(Axis axis) const
{
    // Only a scaled control that is not a form has an inset, half its border on each side.
    if (!m_class->isScaled || m_class->isForm)
        return 0;
    return std::max((axis == Axis::X ? m_borderX : m_borderY) / 2, 0.0);
}

ScaleFrame DesignObject::ChildFrame() const
{
    // An unscaled class gives its children the default frame.
    if (!m_class->isScaled)
        return {};
    ScaleFrame frame;
    // In the user scale, the inner size spans ScaleWidth by ScaleHeight units from ScaleLeft and
    // ScaleTop; 3000 twips inside with ScaleWidth 100 gives 1/30 unit per twip. An inner size of
    // zero falls back to one unit per twip.
    if (m_scaleMode == 0) {
        double innerX = Inner(Axis::X);
        double innerY = Inner(Axis::Y);
        frame.originX = m_userLeft;
        frame.originY = m_userTop;
        frame.unitsPerTwipX = innerX > 0 ? m_userWidth / innerX : 1.0;
        frame.unitsPerTwipY = innerY > 0 ? m_userHeight / innerY : 1.0;
    } else {
        // Every other mode has a fixed unit size on each axis, with the origin of the default
        // frame.
        frame.unitsPerTwipX = 1.0 / TwipsPerUnit(m_scaleMode, Axis::X);
        frame.unitsPerTwipY = 1.0 / TwipsPerUnit(m_scaleMode, Axis::Y);
    }
    return frame;
}

void DesignObject::LoadGeometry()
{
    // The file keeps every position and size in twips, whatever the container's scale.
    for (int g = 0; g < GeometryCount; ++g) {
        // Geometry the class lacks is not read; a missing or non-numeric line reads as 0.
        if (!HasGeometry(static_cast<Geometry>(g)))
            continue;
        const forms::Property* property = m_block->FindProperty(kGeometryNames[g]);
        std::optional<double> twips = property ? property->Number() : std::nullopt;
        m_twips[g] = twips.value_or(0.0);
    }
    if (m_class->isForm) {
        // Forms saved by later versions of the IDE give only the client area.
        if (!m_block->FindProperty("Width"))
            m_twips[Width] = Inner(Axis::X) + 120;
        if (!m_block->FindProperty("Height"))
            m_twips[Height] = Inner(Axis::Y) + 405;
    }
    if (!m_class->isScaled)
        return;

    // The file's own scale lines, text and comment, are recorded so that WriteScaleProperties can
    // restore them when a value returns to what the file said.
    m_fileScaleLines.clear();
    for (std::string_view name : kScaleNames) {
        if (const forms::Property* line = m_block->FindProperty(name))
            m_fileScaleLines.push_back({std::string(name), line->ValueText(), line->Comment()});
    }
    const forms::Property* mode = m_block->FindProperty("ScaleMode");
    m_scaleMode = 1;
    // A missing, non-numeric or out-of-range ScaleMode falls back to 1.
    if (mode && mode->Number() && *mode->Number() >= 0 && *mode->Number() <= 7)
        m_scaleMode = static_cast<int>(*mode->Number());
    if (!m_class->isForm) {
        const forms::Property* border = m_block->FindProperty("BorderStyle");
        // The object is bordered unless BorderStyle is the number 0; a border is estimated at 4
        // pixels on each axis.
        bool bordered = !(border && border->Number() && *border->Number() == 0);
        m_borderX = m_borderY = bordered ? 4 * TwipsPerPixel : 0.0;
        // The inner size the IDE wrote wins over the border estimate.
        if (m_scaleMode != 0) {
            // Skipped in the user scale, where ScaleWidth and ScaleHeight count user units and do
            // not measure the inner size.
            const forms::Property* sw = m_block->FindProperty("ScaleWidth");
            const forms::Property* sh = m_block->FindProperty("ScaleHeight");
            if (sw && sw->Number())
                m_borderX = m_twips[Width] - *sw->Number() * TwipsPerUnit(m_scaleMode, Axis::X);
            if (sh && sh->Number())
                m_borderY = m_twips[Height] - *sh->Number() * TwipsPerUnit(m_scaleMode, Axis::Y);
        }
    }
    auto number = [&](std::string_view name, double fallback) {
        const forms::Property* property = m_block->FindProperty(name);
        return property && property->Number() ? *property->Number() : fallback;
    };
    // Read only after the border is settled, because a missing ScaleWidth or ScaleHeight defaults
    // to Inner, which subtracts that border.
    m_userLeft = number("ScaleLeft", 0);
    m_userTop = number("ScaleTop", 0);
    m_userWidth = number("ScaleWidth", Inner(Axis::X));
    m_userHeight = number("ScaleHeight", Inner(Axis::Y));
}

double DesignObject::ScaleValue(std::string_view name) const
{
    if (NamesEqual(name, "ScaleMode"))
        return m_scaleMode;
    // In the user scale the stored values answer, and any name other than the first three gives
    // ScaleHeight.
    if (m_scaleMode == 0) {
        if (NamesEqual(name, "ScaleLeft"))
            return m_userLeft;
        if (NamesEqual(name, "ScaleTop"))
            return m_userTop;
        if (NamesEqual(name, "ScaleWidth"))
            return m_userWidth;
        return m_userHeight;
    }
    // In a fixed mode the origin is 0 and the size is the inner size in that mode's units.
    if (NamesEqual(name, "ScaleLeft") || NamesEqual(name, "ScaleTop"))
        return 0;
    Axis axis = NamesEqual(name, "ScaleWidth") ? Axis::X : Axis::Y;
    return Inner(axis) / TwipsPerUnit(m_scaleMode, axis);
}

bool DesignObject::HasTabIndex() const
{
    // For classes marked tabIndexWhenListed, only an object whose block has the TabIndex line has
    // a tab index.
    return m_class->hasTabIndex && (!m_class->tabIndexWhenListed || m_block->FindProperty("TabIndex"));
}

const PropertyInfo* DesignObject::CatalogueEntry(std::string_view name) const
{
    // The search is linear and case-insensitive; the catalogue's own spelling is in the returned
    // entry.
    for (const PropertyInfo& info : m_class->properties) {
        if (NamesEqual(info.name, name))
            return &info;
    }
    return nullptr;
}

Expected<Value> DesignObject::GetProperty(std::string_view name) const
{
    // The checks run in a fixed order that PropertySpelling and VisitPropertyNames follow, so
    // Name, Index, geometry, scale and Font shadow any catalogue entry or file line of the same
    // name.
    if (NamesEqual(name, "Name"))
        return Value::String(Name());
    if (NamesEqual(name, "Index") && !m_class->isForm)
        return Value::Number(Index());
    if (Geometry g = GeometryOf(name); g != GeometryCount && HasGeometry(g))
        return Value::Number(static_cast<float>(ShownGeometry(g)));
    if (m_class->isScaled) {
        for (std::string_view scaleName : kScaleNames) {
            if (NamesEqual(scaleName, name)) {
                double value = ScaleValue(scaleName);
                // ScaleMode stays a whole number; the other scale values are rounded to float
                // precision.
                return Value::Number(NamesEqual(name, "ScaleMode") ? value : static_cast<float>(value));
            }
        }
    }
    bool hasFont = m_class->hasFont || m_block->FindGroup("Font");
    if (hasFont && NamesEqual(name, "Font"))
        return Value::FontObject();
    if (hasFont) {
        // Legacy names such as FontBold read the matching member of the object's effective font,
        // which may be a container's.
        for (const LegacyFont& legacy : kLegacyFont) {
            if (NamesEqual(legacy.property, name))
                return FontModel(const_cast<DesignObject&>(*this)).Get(legacy.member);
        }
    }
    if (NamesEqual(name, "TabIndex") && HasTabIndex()) {
        const forms::Property* property = m_block->FindProperty("TabIndex");
        // A TabIndex the class has but the file lacks reads as 0.
        return Value::Number(property && property->Number() ? *property->Number() : 0);
    }
    const PropertyInfo* info = CatalogueEntry(name);
    // A line in the file wins over the catalogue default; the catalogue only decides its type.
    if (const forms::Property* property = m_block->FindProperty(name))
        return ValueFromText(*property, info);
    if (info)
        return ValueFromDefault(*info);
    return Fail(ErrorCode::NoSuchProperty, "'" + Name() + "' has no property '" + std::string(name) + "'");
}

// Visits every property the object lists, in the order of their sources (a name may come twice);
// the visitor returns false to stop.
template<typename Visitor>
static void VisitPropertyNames(const ControlClass& cls, const forms::Block& block, const bool* hasGeometry, Visitor&& visit)
{
    // The order is that of GetProperty, except that legacy font names are never listed.
    if (!visit(std::string_view("Name")))
        return;
    if (!cls.isForm && !visit(std::string_view("Index")))
        return;
    for (size_t g = 0; g < std::size(kGeometryNames); ++g) {
        if (hasGeometry[g] && !visit(std::string_view(kGeometryNames[g])))
            return;
    }
    if (cls.isScaled) {
        for (std::string_view scaleName : kScaleNames) {
            if (!visit(scaleName))
                return;
        }
    }
    if ((cls.hasFont || block.FindGroup("Font")) && !visit(std::string_view("Font")))
        return;
    bool hasTabIndex = cls.hasTabIndex && (!cls.tabIndexWhenListed || block.FindProperty("TabIndex"));
    if (hasTabIndex && !visit(std::string_view("TabIndex")))
        return;
    for (const PropertyInfo& info : cls.properties) {
        if (!visit(std::string_view(info.name)))
            return;
    }
    // The block's own lines come last, so a line that the catalogue also names is visited twice.
    for (const forms::Property* property : block.Properties()) {
        if (!visit(std::string_view(property->Name())))
            return;
    }
}

std::vector<std::string> DesignObject::PropertyNames() const
{
    bool hasGeometry[GeometryCount];
    for (int g = 0; g < GeometryCount; ++g)
        hasGeometry[g] = HasGeometry(static_cast<Geometry>(g));
    std::vector<std::string> names;
    // Duplicates are dropped case-insensitively and the first spelling is kept, so "Caption" from
    // the catalogue wins over a file line "caption"; the result is then sorted with
    // forms::NameLess.
    VisitPropertyNames(*m_class, *m_block, hasGeometry, [&](std::string_view name) {
        for (const std::string& existing : names) {
            if (NamesEqual(existing, name))
                return true;
        }
        names.emplace_back(name);
        return true;
    });
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return forms::NameLess(a, b); });
    return names;
}

std::string DesignObject::ListedPropertyName(std::string_view name) const
{
    bool hasGeometry[GeometryCount];
    for (int g = 0; g < GeometryCount; ++g)
        hasGeometry[g] = HasGeometry(static_cast<Geometry>(g));
    std::string found;
    // Stops at the first listed spelling; the result is empty when the name is not listed at all.
    VisitPropertyNames(*m_class, *m_block, hasGeometry, [&](std::string_view listed) {
        if (!NamesEqual(listed, name))
            return true;
        found = listed;
        return false;
    });
    return found;
}

std::optional<std::string_view> DesignObject::PropertySpelling(std::string_view name) const
{
    // The special properties come first in the list as they do in GetProperty, so the one that
    // answers a name is also the first listed under it.
    if (NamesEqual(name, "Name"))
        return std::string_view("Name");
    if (!m_class->isForm && NamesEqual(name, "Index"))
        return std::string_view("Index");
    if (Geometry g = GeometryOf(name); g != GeometryCount && HasGeometry(g))
        return kGeometryNames[g];
    if (m_class->isScaled) {
        for (std::string_view scaleName : kScaleNames) {
            if (NamesEqual(scaleName, name))
                return scaleName;
        }
    }
    bool hasFont = m_class->hasFont || m_block->FindGroup("Font");
    if (hasFont && NamesEqual(name, "Font"))
        return std::string_view("Font");
    if (HasTabIndex() && NamesEqual(name, "TabIndex"))
        return std::string_view("TabIndex");
    if (const PropertyInfo* info = CatalogueEntry(name))
        return info->name;
    if (const forms::Property* property = m_block->FindProperty(name))
        return std::string_view(property->Name());
    if (hasFont) {
        for (const LegacyFont& legacy : kLegacyFont) {
            // A legacy font name is answered in the caller's own spelling, since it has no listed
            // form.
            if (NamesEqual(legacy.property, name))
                return name;
        }
    }
    return std::nullopt;
}

Expected<NamedValue> DesignObject::PropertyAt(int position) const
{
    // Positions index the sorted, deduplicated names, which are rebuilt on each call, so a
    // position names the same property only while the object's set of properties stays the same.
    std::vector<std::string> names = PropertyNames();
    if (position < 0 || position >= static_cast<int>(names.size()))
        return Fail(ErrorCode::NoSuchProperty, "No property at position " + std::to_string(position));
    Expected<Value> value = GetProperty(names[static_cast<size_t>(position)]);
    if (!value)
        return std::unexpected(value.error());
    return NamedValue {names[static_cast<size_t>(position)], std::move(*value)};
}

Expected<void> DesignObject::SetPropertyAt(int position, const Value& value)
{
    std::vector<std::string> names = PropertyNames();
    if (position < 0 || position >= static_cast<int>(names.size()))
        return Fail(ErrorCode::NoSuchProperty, "No property at position " + std::to_string(position));
    return SetProperty(names[static_cast<size_t>(position)], value);
}

Expected<FontModel> DesignObject::Font()
{
    // An object has a Font when its class has one or its block holds a Font group.
    if (!m_class->hasFont && !m_block->FindGroup("Font"))
        return Fail(ErrorCode::NoSuchProperty, "'" + Name() + "' has no property 'Font'");
    return FontModel(*this);
}

Expected<double> DesignObject::GetTwips(std::string_view name) const
{
    Geometry g = GeometryOf(name);
    if (g == GeometryCount || !HasGeometry(g))
        return Fail(ErrorCode::NoSuchProperty, "'" + Name() + "' has no property '" + std::string(name) + "'");
    // The raw twips the file keeps, free of any container scale.
    return m_twips[g];
}

Expected<void> DesignObject::SetTwips(std::string_view name, double twips)
{
    Geometry g = GeometryOf(name);
    if (g == GeometryCount || !HasGeometry(g))
        return Fail(ErrorCode::NoSuchProperty, "'" + Name() + "' has no property '" + std::string(name) + "'");
    // Rounded to a whole twip, with none of the container conversion that SetGeometry does.
    return SetGeometryTwips(g, std::nearbyint(twips));
}

bool DesignObject::InPixelScale() const
{
    // ScaleMode 3 is the "Pixel" entry of kScaleModeNames; a form has no container, so it is never
    // in pixel scale.
    return m_container && m_container->m_class->isScaled && m_container->m_scaleMode == 3;
}

double DesignObject::ShownGeometry(Geometry g) const
{
    // A container in pixels shows whole pixels, as the screen places its controls.
    if (InPixelScale())
        return std::nearbyint(m_twips[g] / TwipsPerPixel);
    // Other containers convert through their child frame, with the axis and position flag taken
    // from AxisOf and IsPosition.
    return OwnFrame().ToUnits(m_twips[g], AxisOf(g), IsPosition(g));
}

void DesignObject::WriteGeometry(Geometry g)
{
    // The text the file had stays while it still says the same number of twips.
    double twips = m_twips[g];
    forms::Property* property = m_block->FindProperty(kGeometryNames[g]);
    if (property) {
        std::optional<double> written = property->Number();
        // A line "1440" stays as written while the twips are still 1440 within float precision,
        // and is reformatted otherwise. A missing line is added only for a nonzero value, so zeros
        // the file left out stay out.
        if (!written || !SameSingle(*written, twips))
            property->SetValue(forms::FormatNumber(twips));
    } else if (!SameSingle(twips, 0)) {
        m_block->SetProperty(kGeometryNames[g], forms::FormatNumber(twips));
    }
}

void DesignObject::WriteScaleProperties()
{
    // For each scale line, when the file's original text says the same value within float
    // precision, that text and its comment come back, undoing earlier rewrites. Otherwise a line
    // that differs is reformatted, and a missing one is added only when addWhenMissing.
    auto write = [&](std::string_view name, double value, bool addWhenMissing, std::string comment) {
        forms::Property* property = m_block->FindProperty(name);
        for (const ScaleLine& line : m_fileScaleLines) {
            std::optional<double> was = ParseNumber(line.valueText);
            // The line must exist now; a line the file had that has since gone is handled by the
            // branches below.
            if (property && NamesEqual(line.name, name) && was && SameSingle(*was, value)) {
                if (property->ValueText() != line.valueText || property->Comment() != line.comment)
                    property->SetValue(line.valueText, line.comment);
                return;
            }
        }
        if (property) {
            std::optional<double> written = property->Number();
            if (!written || !SameSingle(*written, value))
                property->SetValue(forms::FormatNumber(value), std::move(comment));
        } else if (addWhenMissing) {
            m_block->SetProperty(name, forms::FormatNumber(value), std::move(comment));
        }
    };
    // ScaleMode is written only when it is not 1, with a comment naming the mode ("  'Pixel" for
    // 3); ScaleLeft and ScaleTop only when nonzero; the two sizes always.
    write("ScaleMode", m_scaleMode, m_scaleMode != 1, "  '" + std::string(kScaleModeNames[m_scaleMode]));
    write("ScaleHeight", ScaleValue("ScaleHeight"), true, {});
    write("ScaleWidth", ScaleValue("ScaleWidth"), true, {});
    double left = ScaleValue("ScaleLeft");
    double top = ScaleValue("ScaleTop");
    write("ScaleLeft", left, left != 0, {});
    write("ScaleTop", top, top != 0, {});
}

void DesignObject::Changed()
{
    // Every design object reaches its form's OnChange, which the form's component sets; the form
    // is its own m_form.
    if (m_form->OnChange)
        m_form->OnChange();
}

Expected<void> DesignObject::SetGeometry(Geometry g, double units)
{
    // A value in pixels places the control on a whole pixel; any other scale on a whole twip,
    // which is what the file keeps.
    double twips = InPixelScale() ? std::nearbyint(units) * TwipsPerPixel
                                  : std::nearbyint(OwnFrame().ToTwips(units, AxisOf(g), IsPosition(g)));
    // In a pixel container, 12.4 units rounds to 12 pixels, which are then turned into twips with
    // TwipsPerPixel.
    return SetGeometryTwips(g, twips);
}

Expected<void> DesignObject::SetGeometryTwips(Geometry g, double twips)
{
    // The change is taken before m_twips is overwritten, so ClientWidth and ClientHeight can move
    // by it; Width going from 4800 to 5000 grows ClientWidth by 200.
    double delta = twips - m_twips[g];
    m_twips[g] = twips;
    WriteGeometry(g);
    if (m_class->isForm && (g == Width || g == Height)) {
        // The client area follows the outer size.
        if (forms::Property* client = m_block->FindProperty(g == Width ? "ClientWidth" : "ClientHeight"); client && client->Number())
            client->SetValue(forms::FormatNumber(*client->Number() + delta));
    }
    // A size change alters a scaled object's fixed-mode ScaleWidth and ScaleHeight, so the scale
    // lines are written again.
    if (m_class->isScaled && (g == Width || g == Height)) {
        WriteScaleProperties();
    }
    Changed();
    return {};
}

Expected<void> DesignObject::SetScaleMode(int mode)
{
    // The same mode again changes nothing, so the scale lines keep the text they have.
    if (mode == m_scaleMode) {
        // Still calls Changed, which marks the component dirty.
        Changed();
        return {};
    }
    if (mode == 0 && m_scaleMode != 0) {
        // Switching to the user scale keeps the values the scale has now.
        m_userLeft = ScaleValue("ScaleLeft");
        m_userTop = ScaleValue("ScaleTop");
        m_userWidth = ScaleValue("ScaleWidth");
        m_userHeight = ScaleValue("ScaleHeight");
    }
    // The range 0 to 7 is checked by SetProperty. Leaving the user scale keeps the user values,
    // but ScaleValue ignores them until mode 0 returns.
    m_scaleMode = mode;
    WriteScaleProperties();
    Changed();
    return {};
}

Expected<void> DesignObject::SetScaleValue(std::string_view name, double value)
{
    // A zero width or height would leave ChildFrame with no user units per twip, so it is refused.
    if ((NamesEqual(name, "ScaleWidth") || NamesEqual(name, "ScaleHeight")) && value == 0)
        return InvalidValue(name);
    // The current values are captured first, so the other three keep what they show in the old
    // mode; setting any one of them switches the object to the user scale.
    m_userLeft = ScaleValue("ScaleLeft");
    m_userTop = ScaleValue("ScaleTop");
    m_userWidth = ScaleValue("ScaleWidth");
    m_userHeight = ScaleValue("ScaleHeight");
    if (NamesEqual(name, "ScaleLeft"))
        m_userLeft = value;
    else if (NamesEqual(name, "ScaleTop"))
        m_userTop = value;
    else if (NamesEqual(name, "ScaleWidth"))
        m_userWidth = value;
    else
        m_userHeight = value;
    m_scaleMode = 0;
    WriteScaleProperties();
    Changed();
    return {};
}

Expected<void> DesignObject::SetProperty(std::string_view name, const Value& value)
{
    if (NamesEqual(name, "Name")) {
        if (value.GetType() != Value::Type::String)
            return WrongType(name);
        if (value.Text().empty() || value.Text().find_first_of(" \t\"'()") != std::string::npos)
            return InvalidValue(name);
        m_block->SetName(value.Text());
        // NamesChanged lets the form redo its name lookup; renaming the form also rewrites its
        // VB_Name attribute, which FromBytes reads first for the component's name.
        m_form->NamesChanged();
        if (m_class->isForm)
            m_form->File().SetAttribute("VB_Name", forms::QuoteString(value.Text()));
        Changed();
        return {};
    }
    if (NamesEqual(name, "Index") && !m_class->isForm) {
        std::optional<double> number = ToNumber(value);
        if (!number)
            return WrongType(name);
        // Index takes whole numbers from -1 to 32767; -1 removes the Index line.
        if (*number < -1 || *number > 32767 || *number != std::floor(*number))
            return InvalidValue(name);
        if (*number < 0)
            m_block->RemoveProperty("Index");
        else
            m_block->SetProperty("Index", forms::FormatNumber(*number));
        m_form->NamesChanged();
        Changed();
        return {};
    }
    if (Geometry g = GeometryOf(name); g != GeometryCount && HasGeometry(g)) {
        std::optional<double> number = ToNumber(value);
        if (!number)
            return WrongType(name);
        // The number is in the container's units, as GetProperty shows it.
        return SetGeometry(g, *number);
    }
    if (m_class->isScaled) {
        for (std::string_view scaleName : kScaleNames) {
            if (!NamesEqual(scaleName, name))
                continue;
            std::optional<double> number = ToNumber(value);
            if (!number)
                return WrongType(name);
            // ScaleMode takes whole numbers 0 to 7; every other scale name sets that value and
            // switches to the user scale.
            if (NamesEqual(name, "ScaleMode")) {
                if (*number < 0 || *number > 7 || *number != std::floor(*number))
                    return InvalidValue(name);
                return SetScaleMode(static_cast<int>(*number));
            }
            return SetScaleValue(scaleName, *number);
        }
    }
    bool hasFont = m_class->hasFont || m_block->FindGroup("Font");
    if (hasFont && NamesEqual(name, "Font"))
        return Fail(ErrorCode::WrongType, "Set the members of 'Font' one by one");
    if (hasFont) {
        for (const LegacyFont& legacy : kLegacyFont) {
            if (NamesEqual(legacy.property, name))
                return FontModel(*this).Set(legacy.member, value);
        }
    }
    if (NamesEqual(name, "TabIndex") && HasTabIndex()) {
        std::optional<double> number = ToNumber(value);
        if (!number)
            return WrongType(name);
        // TabIndex goes through the form, which renumbers the tab order of every control.
        return m_form->SetTabIndex(*this, *number);
    }
    return SetPlainProperty(name, value);
}

Expected<void> DesignObject::SetPlainProperty(std::string_view name, const Value& value)
{
    const PropertyInfo* info = CatalogueEntry(name);
    forms::Property* existing = m_block->FindProperty(name);
    // A picture's reference into the binary companion file: the line is written when the object
    // first has one.
    if (!info && !existing && value.GetType() == Value::Type::Binary) {
        m_block->SetProperty(name, value.Text());
        Changed();
        return {};
    }
    if (!info && !existing)
        return Fail(ErrorCode::NoSuchProperty, "'" + Name() + "' has no property '" + std::string(name) + "'");

    PropertyType type = PropertyType::Number;
    bool hex = false;
    if (info) {
        type = info->type;
        // Hex is kept when the catalogue default or the existing line is written in &H form.
        hex = info->defaultText.starts_with("&H");
    }
    if (existing) {
        // A companion reference takes only another binary value.
        if (existing->IsBinaryReference()) {
            if (value.GetType() != Value::Type::Binary)
                return WrongType(name);
            existing->SetValue(value.Text());
            Changed();
            return {};
        }
        // Without a catalogue entry the type follows the existing line: quoted text is a String, a
        // truth value a Boolean, a number a Number, and anything else a String.
        if (!info) {
            if (existing->String())
                type = PropertyType::String;
            else if (existing->IsTruthValue())
                type = PropertyType::Boolean;
            else if (!existing->Number())
                type = PropertyType::String;
        }
        hex = hex || existing->ValueText().starts_with("&H");
    }

    std::string text;
    std::string comment;
    switch (type) {
    case PropertyType::String:
        // A String property quotes a string as it is, a Boolean as True or False, and a number in
        // its formatted form.
        if (value.GetType() == Value::Type::String)
            text = forms::QuoteString(value.Text());
        else if (value.GetType() == Value::Type::Boolean)
            text = forms::QuoteString(value.AsBool() ? "True" : "False");
        else if (value.GetType() == Value::Type::Number)
            text = forms::QuoteString(forms::FormatNumber(value.AsNumber()));
        else
            return WrongType(name);
        break;
    case PropertyType::Boolean: {
        std::optional<double> number = ToNumber(value);
        if (!number)
            return WrongType(name);
        TruthText truth = TruthValue(*number != 0);
        text = truth.value;
        comment = truth.comment;
        break;
    }
    case PropertyType::Number: {
        std::optional<double> number = ToNumber(value);
        if (!number)
            return WrongType(name);
        // A property whose default is written in &H form keeps hex, so 255 is written
        // "&H000000FF&".
        text = hex ? HexLong(*number) : forms::FormatNumber(*number);
        break;
    }
    }
    // A new line takes the catalogue's spelling, or else the caller's; an existing line keeps its
    // own name.
    std::string spelling = info ? std::string(info->name) : std::string(name);
    if (existing && existing->ValueText() == text) {
        Changed();
        return {}; // the same value: the line, with its comment, stays as it is
    }
    m_block->SetProperty(existing ? existing->Name() : spelling, text, comment);
    Changed();
    return {};
}

// ---- FontModel ----

namespace {

struct FontDefaults {
    // The font used when neither the object nor any of its containers has a Font group.
    std::string name = "MS Sans Serif";
    double size = 8.25;
};

const forms::Block* FontGroupOf(const DesignObject* object)
{
    // Walks up the containers, so a control without a Font group reads its container's, up to the
    // form.
    for (; object; object = object->Container()) {
        if (const forms::Block* group = object->Block().FindGroup("Font"))
            return group;
    }
    return nullptr;
}

} // namespace

Expected<Value> FontModel::Get(std::string_view member) const
{
    const forms::Block* group = FontGroupOf(m_owner);
    auto property = [&](std::string_view name) -> const forms::Property* { return group ? group->FindProperty(name) : nullptr; };
    auto truth = [&](std::string_view name) {
        const forms::Property* p = property(name);
        return Value::Bool(p && p->Number() && *p->Number() != 0);
    };
    if (NamesEqual(member, "Bold")) {
        // A Bold line wins; otherwise Weight 700 or more counts as bold, and 400 does not.
        if (const forms::Property* bold = property("Bold"))
            return Value::Bool(bold->Number() && *bold->Number() != 0);
        const forms::Property* weight = property("Weight");
        return Value::Bool(weight && weight->Number() && *weight->Number() >= 700);
    }
    if (NamesEqual(member, "Italic"))
        return truth("Italic");
    if (NamesEqual(member, "Underline"))
        return truth("Underline");
    // The StrikeThrough member reads the group's "Strikethrough" line.
    if (NamesEqual(member, "StrikeThrough"))
        return truth("Strikethrough");
    if (NamesEqual(member, "Name")) {
        const forms::Property* p = property("Name");
        return Value::String(p && p->String() ? *p->String() : FontDefaults {}.name);
    }
    if (NamesEqual(member, "Size")) {
        const forms::Property* p = property("Size");
        return Value::Number(p && p->Number() ? *p->Number() : FontDefaults {}.size);
    }
    return Fail(ErrorCode::NoSuchProperty, "Font has no member '" + std::string(member) + "'");
}

// Each of these members is handled in Get, so the dereference always finds a value.
bool FontModel::Bold() const { return Get("Bold")->AsBool(); }
bool FontModel::Italic() const { return Get("Italic")->AsBool(); }
std::string FontModel::Name() const { return Get("Name")->Text(); }
double FontModel::Size() const { return Get("Size")->AsNumber(); }
bool FontModel::StrikeThrough() const { return Get("StrikeThrough")->AsBool(); }
bool FontModel::Underline() const { return Get("Underline")->AsBool(); }

forms::Block& FontModel::OwnGroup()
{
    forms::Block& block = m_owner->Block();
    if (forms::Block* group = block.FindGroup("Font"))
        return *group;
    // A control showing its container's font gets a font of its own, starting from that one.
    bool older = m_owner->Form().File().Version().starts_with("4");
    // The inherited values are read before AddGroup, because afterwards FontGroupOf would find the
    // new, still empty group.
    FontModel inherited(*m_owner);
    std::string name = inherited.Name();
    double size = inherited.Size();
    bool bold = inherited.Bold();
    bool italic = inherited.Italic();
    bool underline = inherited.Underline();
    bool strike = inherited.StrikeThrough();
    // A file version starting with "4" gets a group without the id string, and member names with a
    // lower-case first letter, such as "name" and "size".
    forms::Block& group = block.AddGroup("Font", older ? "" : "{0BE35203-8F91-11CE-9DE3-00AA004BB851}");
    auto spell = [&](std::string_view name) {
        std::string text(name);
        if (older)
            text[0] = static_cast<char>(text[0] - 'A' + 'a');
        return text;
    };
    auto truth = [&](std::string_view name, bool value) {
        TruthText t = TruthValue(value);
        group.AppendProperty(spell(name), t.value, t.comment);
    };
    group.AppendProperty(spell("Name"), forms::QuoteString(name));
    group.AppendProperty(spell("Size"), forms::FormatNumber(size));
    group.AppendProperty(spell("Charset"), "0");
    // Bold is stored as Weight 700 or 400, next to Charset 0.
    group.AppendProperty(spell("Weight"), bold ? "700" : "400");
    truth("Underline", underline);
    truth("Italic", italic);
    truth("Strikethrough", strike);
    return group;
}

Expected<void> FontModel::SetMember(std::string_view member, std::string valueText, std::string comment)
{
    // OwnGroup runs first, so setting a member of an inherited font gives the control its own copy
    // before the change.
    forms::Block& group = OwnGroup();
    if (forms::Property* existing = group.FindProperty(member))
        existing->SetValue(std::move(valueText), std::move(comment));
    else
        group.SetProperty(member, std::move(valueText), std::move(comment));
    m_owner->Changed();
    return {};
}

Expected<void> FontModel::SetBold(bool bold)
{
    forms::Block& group = OwnGroup();
    // A Bold line, when the group has one, is kept in step; Weight is always written.
    if (group.FindProperty("Bold")) {
        TruthText t = TruthValue(bold);
        group.FindProperty("Bold")->SetValue(t.value, t.comment);
    }
    return SetMember("Weight", bold ? "700" : "400", {});
}

Expected<void> FontModel::SetItalic(bool italic)
{
    TruthText t = TruthValue(italic);
    return SetMember("Italic", t.value, t.comment);
}

Expected<void> FontModel::SetUnderline(bool underline)
{
    TruthText t = TruthValue(underline);
    return SetMember("Underline", t.value, t.comment);
}

Expected<void> FontModel::SetStrikeThrough(bool strikeThrough)
{
    TruthText t = TruthValue(strikeThrough);
    return SetMember("Strikethrough", t.value, t.comment);
}

Expected<void> FontModel::SetName(std::string name)
{
    if (name.empty())
        return InvalidValue("Name");
    return SetMember("Name", forms::QuoteString(name), {});
}

Expected<void> FontModel::SetSize(double size)
{
    // !(size > 0) also refuses NaN; any size above 2160 is invalid.
    if (!(size > 0) || size > 2160)
        return InvalidValue("Size");
    return SetMember("Size", forms::FormatNumber(size), {});
}

Expected<void> FontModel::Set(std::string_view member, const Value& value)
{
    if (NamesEqual(member, "Name")) {
        if (value.GetType() != Value::Type::String)
            return WrongType(member);
        return SetName(value.Text());
    }
    // The other members take numbers through ToNumber, so the string "True" sets Bold, since -1 is
    // nonzero.
    std::optional<double> number = ToNumber(value);
    if (!number)
        return WrongType(member);
    if (NamesEqual(member, "Size"))
        return SetSize(*number);
    if (NamesEqual(member, "Bold"))
        return SetBold(*number != 0);
    if (NamesEqual(member, "Italic"))
        return SetItalic(*number != 0);
    if (NamesEqual(member, "Underline"))
        return SetUnderline(*number != 0);
    if (NamesEqual(member, "StrikeThrough"))
        return SetStrikeThrough(*number != 0);
    return Fail(ErrorCode::NoSuchProperty, "Font has no member '" + std::string(member) + "'");
}

// ---- FormModel ----

FormModel::FormModel(forms::FormFile& file)
    : DesignObject(*file.Root(), this, nullptr)
    , m_file(&file)
{
    // The form's own geometry and scale are loaded before its children, whose frames read the
    // form's ChildFrame.
    LoadGeometry();
    AddChildren(*this);
}

void FormModel::AddChildren(DesignObject& container)
{
    // Depth first in file order, so m_templates lists every control in the order of the file; a
    // control inside a menu is held by the form.
    for (forms::Block* block : container.Block().Children()) {
        // Menus hang below each other, but their container is the form.
        DesignObject& holder = container.Class().name == "Menu" ? static_cast<DesignObject&>(*this) : container;
        auto control = std::make_unique<ControlModel>(*block, *this, holder);
        ControlModel& added = *control;
        // m_controls owns each control; m_templates and the holder's children keep pointers to it.
        m_controls.push_back(std::move(control));
        m_templates.push_back(&added);
        holder.m_children.push_back(&added);
        // Geometry is loaded once the control is linked to its holder and before its own children,
        // which need its frame.
        added.LoadGeometry();
        AddChildren(added);
    }
}

Expected<ControlModel*> FormModel::AddControl(std::string_view className, std::string_view namePrefix, double left,
    double top, double width, double height)
{
    std::string name;
    // Tries prefix1, prefix2 and so on until FindTemplate finds no control; with Command1 present,
    // "Command" gives Command2.
    for (int n = 1; name.empty(); ++n) {
        std::string candidate = std::string(namePrefix) + std::to_string(n);
        if (!FindTemplate(candidate))
            name = std::move(candidate);
    }
    forms::Block& block = Block().AddObject(className, name);
    auto control = std::make_unique<ControlModel>(block, *this, *this);
    ControlModel& added = *control;
    const ControlClass& kind = added.Class();
    if (kind.hasTabIndex) {
        // The new tab index is the count of controls that have tab indexes, which places it last.
        int tabIndex = 0;
        for (const ControlModel* other : m_templates)
            tabIndex += other->Class().hasTabIndex ? 1 : 0;
        block.SetProperty("TabIndex", std::to_string(tabIndex));
    }
    m_controls.push_back(std::move(control));
    m_templates.push_back(&added);
    m_children.push_back(&added);
    added.LoadGeometry();
    NamesChanged();
    // Geometry goes through SetProperty, so it is given in the form's units and written to the
    // file as twips.
    for (auto [property, value] : {std::pair {"Left", left}, std::pair {"Top", top}, std::pair {"Width", width},
             std::pair {"Height", height}}) {
        if (Expected<void> set = added.SetProperty(property, Value::Number(value)); !set)
            return std::unexpected(set.error());
    }
    Changed();
    return &added;
}

Expected<ControlModel*> FormModel::ControlAt(int position) const
{
    if (position < 0 || position >= ControlCount())
        return Fail(ErrorCode::NoSuchControl, "No control at position " + std::to_string(position) + " on '" + Name() + "'");
    return m_templates[static_cast<size_t>(position)];
}

size_t FormModel::FoldedHash::operator()(std::string_view name) const
{
    // The 64-bit FNV-1a hash over bytes with ASCII letters folded, so names that differ only in
    // letter case, such as "Text1" and "TEXT1", hash alike.
    uint64_t hash = 14695981039346656037ull;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        hash = (hash ^ ((u >= 'A' && u <= 'Z') ? u - 'A' + 'a' : u)) * 1099511628211ull;
    }
    return static_cast<size_t>(hash);
}

void FormModel::IndexNames() const
{
    // m_byName maps each name to its first position, and m_slots chains the later controls of that
    // name through next, in file order; Text1(0), Label1, Text1(1) give Text1 at 0 and
    // slots[0].next = 2.
    m_byName.clear();
    m_slots.assign(m_templates.size(), NameSlot {});
    std::vector<int> last(m_templates.size(), -1); // by the first position of a name: its last one
    for (size_t i = 0; i < m_templates.size(); ++i) {
        int position = static_cast<int>(i);
        m_slots[i].index = m_templates[i]->Index();
        auto [it, added] = m_byName.try_emplace(m_templates[i]->Name(), position);
        if (!added)
            m_slots[static_cast<size_t>(last[static_cast<size_t>(it->second)])].next = position;
        last[static_cast<size_t>(it->second)] = position;
    }
}

ControlModel* FormModel::FindTemplate(std::string_view name, std::optional<int> index) const
{
    if (m_byName.empty())
        IndexNames();
    auto it = m_byName.find(name);
    if (it == m_byName.end())
        return nullptr;
    // With no index, the first control of the name in file order answers; with one, the chain is
    // walked for the control with that Index.
    for (int position = it->second; position >= 0; position = m_slots[static_cast<size_t>(position)].next) {
        if (!index || m_slots[static_cast<size_t>(position)].index == *index)
            return m_templates[static_cast<size_t>(position)];
    }
    return nullptr;
}

Expected<ControlModel*> FormModel::FindControl(std::string_view name, std::optional<int> index) const
{
    if (ControlModel* control = FindTemplate(name, index))
        return control;
    std::string what(name);
    // The error names an array element as "Name(3)".
    if (index)
        what += "(" + std::to_string(*index) + ")";
    return Fail(ErrorCode::NoSuchControl, "No control '" + what + "' on '" + Name() + "'");
}

int FormModel::PositionOf(const DesignObject& control) const
{
    for (size_t i = 0; i < m_templates.size(); ++i) {
        if (m_templates[i] == &control)
            return static_cast<int>(i);
    }
    // -1 for the form itself and for any object that is not among the controls.
    return -1;
}

void FormModel::Select(ControlModel& control)
{
    // The selection keeps the order in which controls were picked, with no duplicates.
    if (!IsSelected(control))
        m_selection.push_back(&control);
}

void FormModel::Deselect(ControlModel& control) { std::erase(m_selection, &control); }

bool FormModel::IsSelected(const ControlModel& control) const
{
    return std::find(m_selection.begin(), m_selection.end(), &control) != m_selection.end();
}

Expected<void> FormModel::SetTabIndex(DesignObject& control, double newIndex)
{
    // Only whole numbers from 0 to 32767 are accepted.
    if (newIndex < 0 || newIndex > 32767 || newIndex != std::floor(newIndex))
        return InvalidValue("TabIndex");
    // The controls that have a tab index, in tab order; ties and gaps left by hand-edited files
    // are settled by file order.
    std::vector<DesignObject*> order;
    for (ControlModel* other : m_templates) {
        if (other->HasTabIndex())
            order.push_back(other);
    }
    auto indexOf = [](const DesignObject* object) {
        const forms::Property* property = object->Block().FindProperty("TabIndex");
        return property && property->Number() ? *property->Number() : 0.0;
    };
    // stable_sort keeps file order among equal tab indexes; a missing line counts as 0.
    std::stable_sort(order.begin(), order.end(), [&](const DesignObject* a, const DesignObject* b) { return indexOf(a) < indexOf(b); });
    std::erase(order, &control);
    // A new index past the end places the control last. With A 0, B 1 and C 2, setting C to 0
    // gives C, A, B, renumbered 0, 1, 2; only lines that differ are rewritten.
    size_t position = std::min(static_cast<size_t>(newIndex), order.size());
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(position), &control);
    for (size_t i = 0; i < order.size(); ++i) {
        const forms::Property* property = order[i]->Block().FindProperty("TabIndex");
        if (!property || !property->Number() || *property->Number() != static_cast<double>(i))
            order[i]->Block().SetProperty("TabIndex", std::to_string(i));
    }
    control.Changed();
    return {};
}

} // namespace ide
