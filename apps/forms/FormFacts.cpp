// Reading a form file's controls, places, tab indexes and access keys, and walking its tab order.
#include "apps/forms/FormFacts.h"

#include "ide/ControlClass.h"
#include "platform/forms/FormFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>

namespace apps::formfacts {

namespace {

using ::forms::Block;
using ::forms::NamesEqual;

// The part after the last dot, or the whole name when it has none: "VB.CommandButton" gives
// "CommandButton".
std::string_view BaseClass(std::string_view className)
{
    size_t dot = className.rfind('.');
    return dot == std::string_view::npos ? className : className.substr(dot + 1);
}

// Case-insensitive search that compares bytes through tolower on unsigned char, so bytes above
// 0x7F compare as they are.
bool Contains(std::string_view text, std::string_view part)
{
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
               [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); })
        != text.end();
}

// Whether a control of the class can take the focus. The IDE's own classes are known; of other
// libraries' controls, labels, frames, panels, pictures and bars are taken to be passive and the
// rest to take the focus, as their tab index suggests.
bool ClassCanFocus(std::string_view className)
{
    // Matched against the base name without regard to case and before the "VB." test, so
    // "VB.Label" and "VB.Frame" are passive even though the IDE's other classes take the focus.
    static constexpr std::array<std::string_view, 16> passive {"Label", "Frame", "Image", "Shape", "Line", "Timer",
        "Data", "Menu", "ImageList", "ProgressBar", "StatusBar", "Toolbar", "CoolBar", "Animation", "CommonDialog",
        "SSPanel"};
    std::string_view base = BaseClass(className);
    for (std::string_view name : passive) {
        if (NamesEqual(base, name))
            return false;
    }
    // Other libraries fall through to a name test: a base such as "ThemedLabel" or "ToolPanel"
    // counts as passive, anything else as focusable.
    if (className.size() > 3 && NamesEqual(className.substr(0, 3), "VB."))
        return true;
    return !Contains(base, "Label") && !Contains(base, "Frame") && !Contains(base, "Panel");
}

// found reports whether the property reads as a number at all, so NaN or infinity sets it yet
// returns fallback. A finite value is clamped to half the int32 range (3e9 becomes 1073741823) and
// then rounded to nearest, halves away from zero (2.5 gives 3).
int32_t NumberOf(const Block& block, std::string_view name, int32_t fallback, bool* found = nullptr)
{
    const ::forms::Property* property = block.FindProperty(name);
    std::optional<double> value = property ? property->Number() : std::nullopt;
    if (found)
        *found = value.has_value();
    if (!value || !std::isfinite(*value))
        return fallback;
    double clamped = std::clamp(*value, double {std::numeric_limits<int32_t>::min() / 2},
        double {std::numeric_limits<int32_t>::max() / 2});
    return static_cast<int32_t>(std::lround(clamped));
}

// Any nonzero number is true (VB's -1 as much as 1); an absent or non-numeric property gives
// fallback.
bool TruthOf(const Block& block, std::string_view name, bool fallback)
{
    bool found = false;
    int32_t value = NumberOf(block, name, 0, &found);
    return found ? value != 0 : fallback;
}

// Drops a UTF-8 byte order mark, splits on '\n' and strips one trailing '\r'; a final newline adds
// no empty line, and empty input gives no lines.
std::vector<std::string> TextLines(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        std::string_view line
            = bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// Re-derives the line numbers the parsed tree does not carry, counting from the root's Begin line
// while walking the tree in file order; it fills form.controls as it goes.
struct Walker {
    FormFacts& form;
    int line = 0;

    // One line per property and kept line, a Begin and an End line per block.
    void Walk(const Block& block, int container, bool isForm)
    {
        // slot is this block's position in form.controls, or -1 for the root and for blocks that
        // are not objects. Describe runs before the Begin line is counted, so beginLine is the
        // Begin line itself.
        int slot = -1;
        if (!isForm && block.GetKind() == Block::Kind::Object) {
            slot = static_cast<int>(form.controls.size());
            form.controls.push_back(Describe(block, container));
            if (container >= 0)
                form.controls[static_cast<size_t>(container)].isContainer = true;
        }
        ++line;
        for (const ::forms::Entry& entry : block.Entries()) {
            if (entry.property) {
                if (slot >= 0 && NamesEqual(entry.property->Name(), "TabIndex"))
                    form.controls[static_cast<size_t>(slot)].tabIndexLine = line;
                ++line;
            } else if (entry.block) {
                // A control's children hang under its slot and the form's under -1; a block that
                // is not an object passes on the container it was given, so controls inside it
                // attach to the nearest enclosing control.
                Walk(*entry.block, slot >= 0 ? slot : isForm ? -1 : container, false);
            } else {
                ++line;
            }
        }
        ++line;
    }

    // Must run after its container's entry exists, since origin reads that entry's place; Walk's
    // parent-first order ensures it. A frame at Left 120 holding a button at Left 240 puts the
    // button at place.left 360. The sums are done in 64 bits and clamped to int32.
    FormControl Describe(const Block& block, int container)
    {
        FormControl c;
        c.name = block.Name();
        c.index = block.Index();
        c.className = block.ClassName();
        c.container = container;
        c.beginLine = line;
        c.isMenu = NamesEqual(BaseClass(c.className), "Menu");
        bool hasLeft = false;
        bool hasTop = false;
        c.rect.left = NumberOf(block, "Left", 0, &hasLeft);
        c.rect.top = NumberOf(block, "Top", 0, &hasTop);
        // A negative Width or Height is kept as 0.
        c.rect.width = std::max(0, NumberOf(block, "Width", 0));
        c.rect.height = std::max(0, NumberOf(block, "Height", 0));
        c.hasPosition = hasLeft && hasTop;
        TwipRect origin = container >= 0 ? form.controls[static_cast<size_t>(container)].place : TwipRect {};
        c.place = c.rect;
        c.place.left = static_cast<int32_t>(std::clamp<int64_t>(int64_t {origin.left} + c.rect.left,
            std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
        c.place.top = static_cast<int32_t>(std::clamp<int64_t>(int64_t {origin.top} + c.rect.top,
            std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
        // A control of the IDE's own classes that lists no TabIndex has the index 0; one of another
        // library has a tab index only when its file lists one.
        const ide::ControlClass& kind = ide::FindControlClass(c.className);
        bool listed = false;
        int32_t tabIndex = NumberOf(block, "TabIndex", -1, &listed);
        // A class that needs TabIndex listed gets a tab index only when the file lists one;
        // otherwise an unlisted one means 0. A listed value outside 0..32767 gives -1.
        if (kind.hasTabIndex && (listed || !kind.tabIndexWhenListed))
            c.tabIndex = !listed ? 0 : tabIndex >= 0 && tabIndex <= 32767 ? tabIndex : -1;
        // TabStop, Visible and Enabled are true unless the file says otherwise.
        c.tabStop = TruthOf(block, "TabStop", true);
        c.visible = TruthOf(block, "Visible", true);
        c.enabled = TruthOf(block, "Enabled", true);
        c.canFocus = !c.isMenu && ClassCanFocus(c.className);
        if (const ::forms::Property* caption = block.FindProperty("Caption")) {
            if (std::optional<std::string> text = caption->String()) {
                c.hasCaption = true;
                c.caption = *text;
                // With UseMnemonic off, an "&" in the caption is plain text and gives no access
                // key.
                bool mnemonic = TruthOf(block, "UseMnemonic", true);
                if (mnemonic)
                    c.accessKey = AccessKeyOf(c.caption);
            }
        }
        return c;
    }
};

} // namespace

std::string FormControl::DisplayName() const
{
    return index >= 0 ? name + "(" + std::to_string(index) + ")" : name;
}

// The tab indexes in control order, as a vector the caller may alter and hand back to TabSequence
// or AccessKeyTarget.
std::vector<int32_t> FormFacts::TabIndexes() const
{
    std::vector<int32_t> out;
    out.reserve(controls.size());
    for (const FormControl& c : controls)
        out.push_back(c.tabIndex);
    return out;
}

// Walks up the container chain, so a control inside a hidden or disabled frame is unreachable.
// Reaching the form (-1) or an out-of-range position ends the walk with true; the step bound stops
// a cycle.
bool FormFacts::Reachable(int control) const
{
    for (size_t steps = 0; control >= 0 && static_cast<size_t>(control) < controls.size() && steps <= controls.size();
         ++steps) {
        const FormControl& c = controls[static_cast<size_t>(control)];
        if (!c.visible || !c.enabled)
            return false;
        control = c.container;
    }
    return true;
}

// Only strict ancestors count: a control is not inside itself, and -1 never matches because the
// walk stops there.
bool FormFacts::Inside(int control, int container) const
{
    if (control < 0 || static_cast<size_t>(control) >= controls.size())
        return false;
    int at = controls[static_cast<size_t>(control)].container;
    for (size_t steps = 0; at >= 0 && static_cast<size_t>(at) < controls.size() && steps <= controls.size(); ++steps) {
        if (at == container)
            return true;
        at = controls[static_cast<size_t>(at)].container;
    }
    return false;
}

std::string FactsProblem::Message() const
{
    // "file:12: what", or "file: what" when the line is 0 or less.
    return line > 0 ? file + ":" + std::to_string(line) + ": " + what : file + ": " + what;
}

// The first "&" not doubled decides: "Save && E&xit" gives "X". A space or control character after
// it, or a trailing "&", gives no key. A byte at or above 0x80 is returned alone, unchanged.
std::string AccessKeyOf(std::string_view caption)
{
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        auto c = static_cast<unsigned char>(caption[i + 1]);
        if (c == ' ' || c < 0x20)
            return {};
        return std::string(1, static_cast<char>(c < 0x80 ? std::toupper(c) : c));
    }
    return {};
}

// The parser's error line is kept in the problem. The root must be an object block, and
// ClientWidth and ClientHeight fall back to Width and Height.
std::expected<FormFacts, FactsProblem> ReadFormFacts(std::string_view bytes, std::string file)
{
    ::forms::Result<::forms::FormFile> parsed = ::forms::FormFile::Parse(bytes, file);
    if (!parsed)
        return std::unexpected(FactsProblem {file, parsed.error().line, "expected " + parsed.error().expected});
    const Block* root = parsed->Root();
    if (!root || root->GetKind() != Block::Kind::Object)
        return std::unexpected(FactsProblem {file, 0, "not a form"});
    FormFacts form;
    form.file = std::move(file);
    form.name = root->Name();
    form.className = root->ClassName();
    form.rightToLeft = TruthOf(*root, "RightToLeft", false);
    form.client.width = NumberOf(*root, "ClientWidth", NumberOf(*root, "Width", 0));
    form.client.height = NumberOf(*root, "ClientHeight", NumberOf(*root, "Height", 0));
    form.code = parsed->Code();

    std::vector<std::string> lines = TextLines(bytes);
    auto first = std::find(lines.begin(), lines.end(), root->BeginLine().text);
    Walker walker {form, first == lines.end() ? 1 : static_cast<int>(first - lines.begin()) + 1};
    form.beginLine = walker.line;
    walker.Walk(*root, -1, true);
    // A control of another library that holds controls is a panel or a resizer, not a field.
    for (FormControl& c : form.controls) {
        // Runs after the walk because isContainer is set only when a child is found.
        if (c.isContainer && !(c.className.size() > 3 && NamesEqual(c.className.substr(0, 3), "VB.")))
            c.canFocus = false;
    }
    return form;
}

// tabIndexes may differ from the form's own, which lets a caller try another order. The stable
// sort keeps file order among equal indexes: indexes 2, 0, 2 give [1, 0, 2].
std::vector<int> TabSequence(const FormFacts& form, std::span<const int32_t> tabIndexes)
{
    std::vector<int> sequence;
    for (size_t i = 0; i < form.controls.size() && i < tabIndexes.size(); ++i) {
        const FormControl& c = form.controls[i];
        if (c.canFocus && tabIndexes[i] >= 0 && c.tabStop && form.Reachable(static_cast<int>(i)))
            sequence.push_back(static_cast<int>(i));
    }
    std::stable_sort(sequence.begin(), sequence.end(),
        [&](int a, int b) { return tabIndexes[static_cast<size_t>(a)] < tabIndexes[static_cast<size_t>(b)]; });
    return sequence;
}

std::vector<int> TabSequence(const FormFacts& form)
{
    std::vector<int32_t> indexes = form.TabIndexes();
    return TabSequence(form, indexes);
}

// A control that takes the focus is its own target if reachable. A passive one, such as a label,
// needs a tab index and passes the focus to the next control by tab index that can take it and is
// reachable. The search wraps around the end, skips the control itself and ignores TabStop. A
// label at 3 before a text box at 4 reaches the text box.
int AccessKeyTarget(const FormFacts& form, int control, std::span<const int32_t> tabIndexes)
{
    if (control < 0 || static_cast<size_t>(control) >= form.controls.size()
        || static_cast<size_t>(control) >= tabIndexes.size())
        return -1;
    const FormControl& c = form.controls[static_cast<size_t>(control)];
    if (c.accessKey.empty() || c.isMenu)
        return -1;
    if (c.canFocus)
        return form.Reachable(control) ? control : -1;
    if (tabIndexes[static_cast<size_t>(control)] < 0)
        return -1;
    std::vector<int> byIndex;
    for (size_t i = 0; i < form.controls.size() && i < tabIndexes.size(); ++i) {
        if (tabIndexes[i] >= 0)
            byIndex.push_back(static_cast<int>(i));
    }
    std::stable_sort(byIndex.begin(), byIndex.end(),
        [&](int a, int b) { return tabIndexes[static_cast<size_t>(a)] < tabIndexes[static_cast<size_t>(b)]; });
    // The control is always in byIndex, because its own tab index was checked to be non-negative.
    auto at = std::find(byIndex.begin(), byIndex.end(), control);
    size_t start = static_cast<size_t>(at - byIndex.begin());
    for (size_t step = 1; step < byIndex.size(); ++step) {
        int next = byIndex[(start + step) % byIndex.size()];
        if (form.controls[static_cast<size_t>(next)].canFocus && form.Reachable(next))
            return next;
    }
    return -1;
}

int AccessKeyTarget(const FormFacts& form, int control)
{
    std::vector<int32_t> indexes = form.TabIndexes();
    return AccessKeyTarget(form, control, indexes);
}

} // namespace apps::formfacts
