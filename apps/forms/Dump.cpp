// twk-forms dump: the form file read straight from the one reader of the format, its places
// added up through the containers, its captions decoded and its keyboard facts worked out.
#include "apps/forms/Dump.h"

#include "apps/forms/CodePage.h"
#include "ide/ControlClass.h"
#include "platform/win/Desktop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace apps::forms {

namespace {

using ::forms::Block;
using ::forms::NamesEqual;
using ::forms::Property;

// True when the name matches any name in the list under NamesEqual, the same comparison this file
// uses for class, group and companion names.
bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names)
{
    return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return NamesEqual(n, name); });
}

// The class without its library: "CommandButton" for "VB.CommandButton".
std::string_view BareClass(std::string_view className)
{
    // Only the part after the last dot is kept, so a class written without a library comes back
    // whole.
    size_t dot = className.rfind('.');
    return dot == std::string_view::npos ? className : className.substr(dot + 1);
}

bool IsIntrinsic(std::string_view className)
{
    // A class with no library part, or one whose library is "VB", counts as built in. "VB.Label"
    // and "Label" both qualify; "Lib.Label" does not.
    size_t dot = className.find('.');
    return dot == std::string_view::npos || NamesEqual(className.substr(0, dot), "VB");
}

bool IsWindowed(std::string_view className)
{
    // A control is windowless only when it is a built-in class named in this list. Every class
    // from another library is taken to have a window.
    return !(IsIntrinsic(className)
        && IsOneOf(BareClass(className), {"Label", "Line", "Shape", "Image", "Timer", "Menu"}));
}

std::optional<double> NumberOf(const Block& block, std::string_view name)
{
    // The result is empty both when the block lacks the property and when its value does not read
    // as a number.
    const Property* property = block.FindProperty(name);
    return property ? property->Number() : std::nullopt;
}

int32_t Twips(double value)
{
    // nearbyint rounds in the current rounding mode, which is round-half-to-even by default, so
    // 1200.5 gives 1200. The clamp keeps the cast within int32_t, because converting a value
    // beyond its range would be undefined.
    return static_cast<int32_t>(std::clamp(std::nearbyint(value), -2147483648.0, 2147483647.0));
}

int32_t Pixels(int32_t twips)
{
    // The same horizontal factor is used for every coordinate, vertical ones included. If
    // TwipsPerPixelX were 15, 1200 twips would give 80 pixels.
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(twips) / win::TwipsPerPixelX));
}

// The Charset of the font a control draws with: its own font, or its container's.
std::optional<int> CharsetOf(const Block* block)
{
    // The search walks up through Parent(), so the nearest block whose Font group holds a numeric
    // Charset decides. A Font group without one lets the search go on upward.
    for (; block; block = block->Parent()) {
        if (const Block* font = block->FindGroup("Font")) {
            if (const Property* charset = font->FindProperty("Charset"); charset && charset->Number())
                return static_cast<int>(*charset->Number());
        }
    }
    return std::nullopt;
}

void Flatten(const Block& group, const std::string& prefix, std::vector<RawProperty>& out)
{
    // Each level of nested property groups adds its name and a dot, so Charset inside Font becomes
    // "Font.Charset". Object entries are skipped because they are dumped as controls of their own.
    for (const ::forms::Entry& entry : group.Entries()) {
        if (entry.property)
            out.push_back({prefix + entry.property->Name(), entry.property->ValueText()});
        else if (entry.block && entry.block->GetKind() == Block::Kind::PropertyGroup)
            Flatten(*entry.block, prefix + entry.block->Name() + ".", out);
    }
}

bool Interpreted(std::string_view name)
{
    // DumpForm turns these properties into fields (place, caption, index, tab index), so they are
    // left out of the raw list. Only direct properties are checked; members of property groups are
    // flattened whatever their names.
    return IsOneOf(name, {"Index", "Left", "Top", "Width", "Height", "X1", "Y1", "X2", "Y2", "Caption", "TabIndex"});
}

// The controls in collection order with their Begin lines.
void Collect(const Block& block, int parent, int& line, std::vector<const Block*>& blocks,
    std::vector<std::pair<int, int>>& lines)
{
    int self = static_cast<int>(blocks.size());
    blocks.push_back(&block);
    lines.push_back({parent, line});
    // This counts the Begin line itself; the End line is counted after the entries.
    ++line;
    for (const ::forms::Entry& entry : block.Entries()) {
        // A nested object records this block as its parent. A property group gets -2 but still
        // counts its own lines.
        if (entry.block && entry.block->GetKind() == Block::Kind::Object)
            Collect(*entry.block, self, line, blocks, lines);
        else if (entry.block)
            Collect(*entry.block, -2, line, blocks, lines);
        else
            ++line;
    }
    ++line;
}

// Returns the number of the first line equal to text, skipping a UTF-8 byte order mark and the
// carriage return of CRLF line ends. When no line matches it returns 1, and the Begin lines are
// then counted from the top of the file.
int FirstLineOf(std::string_view bytes, const std::string& text)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    int number = 1;
    size_t start = 0;
    // start can equal the size after a final newline, so the empty last line is still compared
    // before the loop breaks.
    while (start <= bytes.size()) {
        size_t end = bytes.find('\n', start);
        std::string_view line = bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line == text)
            return number;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
        ++number;
    }
    return 1;
}

ObjectReference ReadObjectReference(const std::string& text)
{
    // Example: "{G}#2.0#0; lib.ocx" gives guid "{G}", version "2.0" and library "lib.ocx". Without
    // a ";" the library stays empty, and without a "#" the version does.
    ObjectReference ref;
    ref.text = text;
    auto trim = [](std::string s) {
        size_t first = s.find_first_not_of(" \t\"");
        size_t last = s.find_last_not_of(" \t\"");
        // Spaces, tabs and double quotes are trimmed from both ends; text made only of those
        // characters becomes empty.
        return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
    };
    size_t semicolon = text.find(';');
    std::string id = trim(text.substr(0, semicolon));
    if (semicolon != std::string::npos)
        ref.library = trim(text.substr(semicolon + 1));
    size_t hash = id.find('#');
    ref.guid = id.substr(0, hash);
    if (hash != std::string::npos) {
        size_t next = id.find('#', hash + 1);
        // The version ends at the second "#", or runs to the end of the id when there is none.
        ref.version = id.substr(hash + 1, next == std::string::npos ? std::string::npos : next - hash - 1);
    }
    return ref;
}

// The key after the first single "&" of a caption: "N" for "&Name", none for "Salt && Pepper".
std::string AccessKeyOf(const std::string& caption)
{
    // The loop stops one character short because a trailing "&" has nothing after it to mark.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        // "&&" stands for a literal ampersand. Skipping its second byte keeps "&&N" from giving
        // the key N.
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        auto c = static_cast<unsigned char>(caption[i + 1]);
        // ASCII keys are upper-cased, so "&name" and "&Name" give the same key. Any other
        // character is returned as its whole UTF-8 sequence, unchanged.
        if (c < 0x80)
            return std::string(1, static_cast<char>(std::toupper(c)));
        // The length comes from the UTF-8 lead byte: 110xxxxx starts two bytes, 1110xxxx three and
        // 11110xxx four. Any other byte is taken alone, and substr stops at the caption's end if
        // the sequence is cut short.
        size_t length = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        return caption.substr(i + 1, length);
    }
    return {};
}

bool Off(const Block& block, std::string_view name)
{
    // True only when the property is present and reads as zero. An absent or non-numeric value
    // counts as on.
    std::optional<double> value = NumberOf(block, name);
    return value && *value == 0;
}

} // namespace

std::string DumpControl::DisplayName() const
{
    // Example: "cmdOK(2)" for index 2. A control with index -1, which includes the form itself,
    // shows its plain name.
    return index >= 0 ? name + "(" + std::to_string(index) + ")" : name;
}

std::vector<std::pair<int, int32_t>> CurrentTabSequence(const std::vector<const Block*>& controls)
{
    // Pairs each control's slot in controls with its tab index, ordered by index. Slot 0, the
    // form, is never included.
    std::vector<std::pair<int, int32_t>> sequence;
    for (size_t i = 1; i < controls.size(); ++i) {
        const Block& block = *controls[i];
        const ide::ControlClass& cls = ide::FindControlClass(block.ClassName());
        const Property* listed = block.FindProperty("TabIndex");
        // A class without TabIndex is left out. So is a class that counts only when its TabIndex
        // is listed, when this file does not list one.
        if (!cls.hasTabIndex || (cls.tabIndexWhenListed && !listed))
            continue;
        // The check reads the index through the add-in, which takes whole numbers of 0 to 32767.
        double value = listed && listed->Number() ? *listed->Number() : 0;
        // A negative value, a value above 32767 or one with a fractional part takes the control
        // out of the sequence.
        if (value < 0 || value > 32767 || value != std::floor(value))
            continue;
        sequence.push_back({static_cast<int>(i), static_cast<int32_t>(value)});
    }
    // The sort is stable, so controls with equal indexes keep collection order. Two controls both
    // at TabIndex 0 stay in the order the file gives them.
    std::stable_sort(sequence.begin(), sequence.end(),
        [](const auto& a, const auto& b) { return a.second < b.second; });
    return sequence;
}

std::string CompanionOf(std::string_view valueText)
{
    // Reads the companion name from a value like $"frmEntry.frx":0034, returning "frmEntry.frx".
    // The result is empty unless a closing quote is followed directly by a colon.
    if (valueText.starts_with("$"))
        valueText.remove_prefix(1);
    // Searching from position 1 passes over the opening quote.
    size_t close = valueText.find('"', 1);
    if (!valueText.starts_with("\"") || close == std::string_view::npos || close + 1 >= valueText.size()
        || valueText[close + 1] != ':')
        return {};
    return std::string(valueText.substr(1, close - 1));
}

namespace {

std::string LowerText(std::string_view text)
{
    // Companion names are lower-cased byte by byte before lookup, so the Companions map is
    // searched with lower-case keys only.
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::optional<size_t> OffsetOf(std::string_view valueText)
{
    // Parses the hex digits after the last colon: "...":0034 gives 52. No digits, more than eight
    // digits or any non-hex character gives no offset.
    size_t colon = valueText.rfind(':');
    if (colon == std::string_view::npos || colon + 1 >= valueText.size() || colon + 9 < valueText.size())
        return std::nullopt;
    size_t offset = 0;
    for (char c : valueText.substr(colon + 1)) {
        int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
            : (c >= 'A' && c <= 'F')                            ? c - 'A' + 10
            : (c >= 'a' && c <= 'f')                            ? c - 'a' + 10
                                                                : -1;
        if (digit < 0)
            return std::nullopt;
        offset = offset * 16 + static_cast<size_t>(digit);
    }
    return offset;
}

// What the records of the companion files hold, by reference: a picture record by the length its
// header gives, any other up to the next record the form refers to.
class Records {
public:
    Records(const Block& root, const Companions& companions)
        : m_companions(companions)
    {
        // Offsets are gathered only when there are companions. m_companions is held by reference,
        // so the map passed in must outlive this object.
        if (!companions.empty())
            Collect(root);
        // The offsets are sorted so Describe can find the next record by binary search. Duplicate
        // offsets stay in the list.
        for (auto& [name, offsets] : m_offsets)
            std::sort(offsets.begin(), offsets.end());
    }

    std::string Describe(std::string_view valueText) const
    {
        // Returns "N bytes fnv1a64 H" for the record a reference points at. It returns empty when
        // the name, offset or file is missing, or when the offset lies past the file's end.
        std::string name = LowerText(CompanionOf(valueText));
        std::optional<size_t> offset = OffsetOf(valueText);
        auto file = m_companions.find(name);
        if (name.empty() || !offset || file == m_companions.end() || *offset >= file->second.size())
            return {};
        const std::string& bytes = file->second;
        const std::vector<size_t>& offsets = m_offsets.at(name);
        // upper_bound skips offsets equal to this one and finds the next referenced record, which
        // bounds this one. The last record runs to the end of the file.
        auto next = std::upper_bound(offsets.begin(), offsets.end(), *offset);
        size_t end = next == offsets.end() ? bytes.size() : std::min(*next, bytes.size());
        // When the four bytes after the first four are "lt" and two zero bytes, bytes 8 to 11 give
        // a little-endian length of data after the 12-byte header. Example: length bytes 10 00 00
        // 00 give 16, so the record spans 28 bytes. The check at 336 subtracts rather than adds,
        // so the sum cannot overflow.
        if (*offset + 12 <= bytes.size() && bytes.compare(*offset + 4, 4, std::string("lt\0\0", 4)) == 0) {
            auto at = [&](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(bytes[*offset + i])); };
            size_t length = at(8) | at(9) << 8 | at(10) << 16 | at(11) << 24;
            if (length <= bytes.size() - *offset - 12)
                end = *offset + 12 + length;
        }
        // This is FNV-1a over 64 bits: each byte is XORed in, then multiplied by the prime.
        // Identical records in two versions give identical text without printing their bytes.
        uint64_t digest = 14695981039346656037ull;
        for (size_t i = *offset; i < end; ++i) {
            digest ^= static_cast<unsigned char>(bytes[i]);
            digest *= 1099511628211ull;
        }
        char text[64];
        std::snprintf(text, sizeof text, "%zu bytes fnv1a64 %016llx", end - *offset, static_cast<unsigned long long>(digest));
        return text;
    }

private:
    // Walks all blocks, objects and property groups alike, and files each binary reference's
    // offset under its lower-cased companion name.
    void Collect(const Block& block)
    {
        for (const ::forms::Entry& entry : block.Entries()) {
            if (entry.property && entry.property->IsBinaryReference()) {
                std::string name = LowerText(CompanionOf(entry.property->ValueText()));
                if (std::optional<size_t> offset = OffsetOf(entry.property->ValueText()); offset && !name.empty())
                    m_offsets[name].push_back(*offset);
            } else if (entry.block) {
                Collect(*entry.block);
            }
        }
    }

    const Companions& m_companions;
    std::map<std::string, std::vector<size_t>> m_offsets;
};

} // namespace

std::vector<std::string> CompanionNames(const ::forms::FormFile& file)
{
    // Returns each companion file named anywhere in the form once. Duplicates are compared with
    // NamesEqual, and the first spelling met is kept. The explicit stack visits a block's child
    // blocks last-first, so the order of names follows this walk, not the file.
    std::vector<std::string> names;
    std::vector<const Block*> pending;
    if (file.Root())
        pending.push_back(file.Root());
    while (!pending.empty()) {
        const Block* block = pending.back();
        pending.pop_back();
        for (const ::forms::Entry& entry : block->Entries()) {
            if (entry.block)
                pending.push_back(entry.block.get());
            else if (entry.property && entry.property->IsBinaryReference()) {
                std::string name = CompanionOf(entry.property->ValueText());
                bool known = std::any_of(names.begin(), names.end(), [&](const std::string& n) { return NamesEqual(n, name); });
                if (!name.empty() && !known)
                    names.push_back(name);
            }
        }
    }
    return names;
}

FormDump DumpForm(const ::forms::FormFile& file, std::string_view bytes, const std::string& fallbackCodePage,
    const Companions& companions)
{
    // When no block up the chain gives a Charset, fallbackCodePage is used.
    auto codePageOf = [&](const Block* block) {
        std::optional<int> charset = CharsetOf(block);
        // Charsets 0 and 1 name the system's own code page.
        return !charset || *charset == 1 ? fallbackCodePage : CodePageOfCharset(*charset);
    };
    FormDump dump;
    dump.file = file.FileName();
    dump.version = file.Version();
    for (const std::string& text : file.ObjectReferences())
        dump.objects.push_back(ReadObjectReference(text));
    for (const ::forms::Attribute& attribute : file.Attributes())
        dump.attributes.push_back({attribute.name, attribute.valueText});
    dump.code = file.Code();
    const Block* root = file.Root();
    // Without a root, the file-level facts are returned with no controls, tab sequence or access
    // keys.
    if (!root)
        return dump;
    // If the bytes are valid UTF-8, that decides for the whole file: captions, names and values
    // stay UTF-8 and no Charset is consulted.
    bool utf8 = IsUtf8Text(bytes);
    Records records(*root, companions);
    dump.codePage = utf8 ? "utf-8" : codePageOf(root);

    std::vector<const Block*> blocks;
    std::vector<std::pair<int, int>> where;
    // Begin lines are counted from the line holding the root's Begin text, so the lines above it
    // are not counted.
    int line = FirstLineOf(bytes, root->BeginLine().text);
    Collect(*root, -1, line, blocks, where);
    std::vector<const Block*> objects;
    for (size_t i = 0; i < blocks.size(); ++i) {
        // Only object blocks become controls. Because property groups are skipped, a control's
        // position can differ from its slot in blocks, and objects maps positions back to blocks.
        if (where[i].first == -2)
            continue;
        const Block& block = *blocks[i];
        DumpControl control;
        control.className = block.ClassName();
        control.name = block.Name();
        // The form gets index -1 whatever its own Index property holds.
        control.index = objects.empty() ? -1 : block.Index();
        control.line = where[i].second;
        if (where[i].first >= 0) {
            // Collect places a parent before its children, so the parent is already in objects.
            // Its place there equals its position in dump.controls, because both are filled in
            // step.
            auto parent = std::find(objects.begin(), objects.end(), blocks[static_cast<size_t>(where[i].first)]);
            control.parent = static_cast<int>(parent - objects.begin());
        }
        // The form always counts as windowed.
        control.windowed = objects.empty() || IsWindowed(block.ClassName());
        objects.push_back(&block);

        std::optional<double> left = NumberOf(block, "Left");
        std::optional<double> top = NumberOf(block, "Top");
        std::optional<double> width = NumberOf(block, "Width");
        std::optional<double> height = NumberOf(block, "Height");
        std::optional<double> x1 = NumberOf(block, "X1"), y1 = NumberOf(block, "Y1");
        std::optional<double> x2 = NumberOf(block, "X2"), y2 = NumberOf(block, "Y2");
        // A line control gives two ends, and its box is their bounding rectangle. Example: X1 900
        // and X2 300 give left 300 and width 600. A missing coordinate counts as 0.
        if (x1 || y1 || x2 || y2) {
            control.hasRect = true;
            double ax = x1.value_or(0), ay = y1.value_or(0), bx = x2.value_or(0), by = y2.value_or(0);
            control.twips = {Twips(std::min(ax, bx)), Twips(std::min(ay, by)), Twips(std::fabs(bx - ax)),
                Twips(std::fabs(by - ay))};
        } else if (left || top || width || height) {
            control.hasRect = true;
            control.twips = {Twips(left.value_or(0)), Twips(top.value_or(0)), Twips(width.value_or(0)),
                Twips(height.value_or(0))};
        }
        if (control.parent < 0) {
            // The form's own place is its window on the screen; what it holds is placed in its
            // client area.
            control.formTwips = {0, 0, Twips(NumberOf(block, "ClientWidth").value_or(control.twips.width)),
                Twips(NumberOf(block, "ClientHeight").value_or(control.twips.height))};
            control.hasRect = true;
        } else {
            const DumpControl& container = dump.controls[static_cast<size_t>(control.parent)];
            // Controls placed directly on the form keep their own place, which is already in
            // client coordinates. Deeper controls add their container's form place, which already
            // sums all containers above it. Example: a frame at 600,300 on the form with a button
            // at 120,240 inside gives the button 720,540.
            bool inForm = container.parent < 0;
            control.formTwips = control.twips;
            control.formTwips.left += inForm ? 0 : container.formTwips.left;
            control.formTwips.top += inForm ? 0 : container.formTwips.top;
        }
        control.formPixels = {Pixels(control.formTwips.left), Pixels(control.formTwips.top),
            Pixels(control.formTwips.width), Pixels(control.formTwips.height)};

        if (const Property* caption = block.FindProperty("Caption")) {
            control.hasCaption = true;
            // A caption stored in a companion file is kept as its reference text and described
            // through its record instead of being decoded. The code page "frx" marks such a
            // caption for later steps.
            if (caption->IsBinaryReference()) {
                control.caption = caption->ValueText();
                control.captionCodePage = "frx";
                control.captionRecord = records.Describe(caption->ValueText());
            } else {
                control.captionCodePage = utf8 ? "utf-8" : codePageOf(&block);
                // String() gives the text of a quoted value. When it gives none, the value is
                // decoded as written.
                control.caption
                    = DecodeToUtf8(caption->String().value_or(caption->ValueText()), control.captionCodePage);
            }
        }
        // Direct properties other than the interpreted ones are listed, and property groups are
        // flattened. Nested objects are skipped.
        for (const ::forms::Entry& entry : block.Entries()) {
            if (entry.property && !Interpreted(entry.property->Name()))
                control.properties.push_back({entry.property->Name(), entry.property->ValueText()});
            else if (entry.block && entry.block->GetKind() == Block::Kind::PropertyGroup)
                Flatten(*entry.block, entry.block->Name() + ".", control.properties);
        }
        // Names and values are given in UTF-8 like the captions: identifiers in the form's code
        // page, values in the one of the control's font.
        std::string valueCodePage = utf8 ? "utf-8" : codePageOf(&block);
        // The class name is decoded only after IsWindowed has used the raw name. Identifiers use
        // the form's code page, while values use the code page of the control's font.
        control.className = DecodeToUtf8(control.className, dump.codePage);
        control.name = DecodeToUtf8(control.name, dump.codePage);
        for (RawProperty& property : control.properties) {
            // The record is described before decoding, because Records parses the reference text
            // as written.
            if (!CompanionOf(property.value).empty())
                property.record = records.Describe(property.value);
            property.name = DecodeToUtf8(property.name, dump.codePage);
            property.value = DecodeToUtf8(property.value, valueCodePage);
        }
        dump.controls.push_back(std::move(control));
    }
    for (RawProperty& attribute : dump.attributes)
        attribute.value = DecodeToUtf8(attribute.value, dump.codePage);

    // Tab positions are slots in objects, which match control positions because the two were
    // filled in step.
    for (const auto& [position, tabIndex] : CurrentTabSequence(objects)) {
        dump.tabSequence.push_back(position);
        dump.controls[static_cast<size_t>(position)].tabIndex = tabIndex;
    }

    // A control takes the focus when it is a window in the tab sequence that is neither a label
    // nor a frame, and it and its containers are enabled and visible.
    auto takesFocus = [&](int position) {
        const DumpControl& control = dump.controls[static_cast<size_t>(position)];
        // Windowless controls, controls outside the tab sequence, and built-in frames and labels
        // never take the focus.
        if (!control.windowed || control.tabIndex < 0
            || (IsIntrinsic(control.className) && IsOneOf(BareClass(control.className), {"Frame", "Label"})))
            return false;
        // Checks the control itself, then each container, ending at the form, whose parent is -1.
        for (int at = position; at >= 0; at = dump.controls[static_cast<size_t>(at)].parent) {
            if (Off(*objects[static_cast<size_t>(at)], "Enabled") || Off(*objects[static_cast<size_t>(at)], "Visible"))
                return false;
        }
        return true;
    };
    // The loop starts at 1, so the form's own caption never gives an access key.
    for (size_t i = 1; i < dump.controls.size(); ++i) {
        const DumpControl& control = dump.controls[i];
        // Captions stored in companion files and built-in menu captions give no key here.
        if (!control.hasCaption || control.captionCodePage == "frx"
            || (IsIntrinsic(control.className) && NamesEqual(BareClass(control.className), "Menu")))
            continue;
        std::string key = AccessKeyOf(control.caption);
        if (key.empty())
            continue;
        // The target starts at -1 and stays there when nothing takes the key.
        AccessKey access {key, static_cast<int>(i), -1};
        int self = static_cast<int>(i);
        if (takesFocus(self)) {
            access.target = self;
        } else if (control.tabIndex >= 0) {
            // A label or a frame hands its key to the next control in the tab sequence that takes
            // the focus, going round to the start.
            auto at = std::find(dump.tabSequence.begin(), dump.tabSequence.end(), self);
            size_t from = static_cast<size_t>(at - dump.tabSequence.begin());
            // Example: with the sequence lblName, txtName, cmdOK, the search from lblName tries
            // txtName first, then cmdOK if txtName is disabled. The search stops before coming
            // back round to the control itself.
            for (size_t step = 1; step < dump.tabSequence.size(); ++step) {
                int candidate = dump.tabSequence[(from + step) % dump.tabSequence.size()];
                if (takesFocus(candidate)) {
                    access.target = candidate;
                    break;
                }
            }
        }
        dump.accessKeys.push_back(std::move(access));
    }
    return dump;
}

// ---- Writing ----

std::string JsonString(std::string_view text)
{
    std::string out = "\"";
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

namespace {

// Text that is not UTF-8 (a name or value in a code page) is given in the file's code page.
std::string Json(std::string_view text, const std::string& codePage)
{
    // Text that is already valid UTF-8 is written as it is. Other text is decoded, with 1252
    // standing in for "utf-8" and "frx", which name no single-byte table.
    if (IsUtf8Text(text))
        return JsonString(text);
    return JsonString(DecodeToUtf8(text, codePage == "utf-8" || codePage == "frx" ? "1252" : codePage));
}

std::string RectJson(const Rect& r)
{
    return "{\"left\": " + std::to_string(r.left) + ", \"top\": " + std::to_string(r.top) + ", \"width\": "
        + std::to_string(r.width) + ", \"height\": " + std::to_string(r.height) + "}";
}

void ControlJson(const FormDump& dump, size_t position, const std::vector<std::vector<size_t>>& children,
    const std::string& indent, std::string& out)
{
    // Writes one control, then its children recursively, each level indented two spaces more.
    // children holds, for each position, the positions of the controls it contains.
    const DumpControl& c = dump.controls[position];
    const std::string& cp = dump.codePage;
    out += "{\"class\": " + Json(c.className, cp) + ", \"name\": " + Json(c.name, cp)
        + ", \"index\": " + std::to_string(c.index) + ", \"line\": " + std::to_string(c.line);
    if (c.hasRect)
        out += ",\n" + indent + " \"twips\": " + RectJson(c.twips) + ",\n" + indent + " \"formTwips\": "
            + RectJson(c.formTwips) + ",\n" + indent + " \"formPixels\": " + RectJson(c.formPixels);
    if (c.hasCaption)
        out += ",\n" + indent + " \"caption\": {\"text\": " + Json(c.caption, cp)
            + ", \"codePage\": " + JsonString(c.captionCodePage)
            + (c.captionRecord.empty() ? "" : ", \"record\": " + JsonString(c.captionRecord)) + "}";
    // tabIndex is -1 for a control outside the tab sequence.
    out += ",\n" + indent + " \"windowed\": " + (c.windowed ? "true" : "false") + ", \"tabIndex\": "
        + std::to_string(c.tabIndex) + ",\n" + indent + " \"properties\": [";
    for (size_t i = 0; i < c.properties.size(); ++i) {
        out += i ? ", " : "";
        out += "{\"name\": " + Json(c.properties[i].name, cp) + ", \"value\": " + Json(c.properties[i].value, cp)
            + (c.properties[i].record.empty() ? "" : ", \"record\": " + JsonString(c.properties[i].record)) + "}";
    }
    out += "],\n" + indent + " \"controls\": [";
    const std::vector<size_t>& kids = children[position];
    for (size_t i = 0; i < kids.size(); ++i) {
        out += (i ? ",\n" : "\n") + indent + "  ";
        ControlJson(dump, kids[i], children, indent + "  ", out);
    }
    out += "]}";
}

std::string NameAt(const FormDump& dump, int position)
{
    // Gives an empty name for position -1.
    return position < 0 ? std::string() : dump.controls[static_cast<size_t>(position)].DisplayName();
}

} // namespace

std::string DumpJson(const std::vector<FormDump>& dumps)
{
    // Writes a JSON array with one object per dump: the file facts, then the tab sequence and
    // access keys by display name, then the control tree under "form".
    std::string out = "[";
    for (size_t f = 0; f < dumps.size(); ++f) {
        const FormDump& dump = dumps[f];
        const std::string& cp = dump.codePage;
        out += f ? ",\n" : "\n";
        // The file name is decoded with 1252 when it is not UTF-8, never with the form's code
        // page.
        out += "{\"file\": " + Json(dump.file, "1252") + ", \"version\": " + JsonString(dump.version)
            + ", \"codePage\": " + JsonString(dump.codePage) + ",\n \"objects\": [";
        for (size_t i = 0; i < dump.objects.size(); ++i) {
            const ObjectReference& o = dump.objects[i];
            out += i ? ",\n  " : "\n  ";
            out += "{\"text\": " + Json(o.text, cp) + ", \"guid\": " + Json(o.guid, cp) + ", \"version\": "
                + Json(o.version, cp) + ", \"library\": " + Json(o.library, cp) + "}";
        }
        out += "],\n \"attributes\": [";
        for (size_t i = 0; i < dump.attributes.size(); ++i)
            out += (i ? ", " : "") + std::string("{\"name\": ") + Json(dump.attributes[i].name, cp) + ", \"value\": "
                + Json(dump.attributes[i].value, cp) + "}";
        out += "],\n \"tabSequence\": [";
        for (size_t i = 0; i < dump.tabSequence.size(); ++i)
            out += (i ? ", " : "") + Json(NameAt(dump, dump.tabSequence[i]), cp);
        out += "],\n \"accessKeys\": [";
        for (size_t i = 0; i < dump.accessKeys.size(); ++i) {
            const AccessKey& key = dump.accessKeys[i];
            out += i ? ",\n  " : "\n  ";
            out += "{\"key\": " + JsonString(key.key) + ", \"control\": " + Json(NameAt(dump, key.control), cp)
                + ", \"target\": " + (key.target < 0 ? std::string("null") : Json(NameAt(dump, key.target), cp)) + "}";
        }
        out += "],\n \"form\": ";
        // The children lists are built from parent links, skipping position 0 because the form's
        // parent is -1. Controls are in collection order, so each list follows the file's order.
        std::vector<std::vector<size_t>> children(dump.controls.size());
        for (size_t i = 1; i < dump.controls.size(); ++i)
            children[static_cast<size_t>(dump.controls[i].parent)].push_back(i);
        // A dump with no controls, which happens when the file has no root, writes null for the
        // form.
        if (dump.controls.empty())
            out += "null";
        else
            ControlJson(dump, 0, children, " ", out);
        out += "}";
    }
    return out + "\n]\n";
}

std::string DumpText(const FormDump& dump)
{
    // The header line shows the form's name, or "(no form)" when there are no controls.
    std::string out = dump.file + ": " + (dump.controls.empty() ? std::string("(no form)") : dump.controls[0].name)
        + ", version " + dump.version + ", code page " + dump.codePage + "\n";
    for (const ObjectReference& o : dump.objects)
        out += "  uses " + (o.library.empty() ? o.text : o.library) + " " + o.guid + " " + o.version + "\n";
    for (size_t i = 0; i < dump.controls.size(); ++i) {
        const DumpControl& c = dump.controls[i];
        int depth = 0;
        // depth counts the containers above the control. The form is indented two spaces, its
        // controls four, and each property two spaces deeper than its control.
        for (int at = c.parent; at >= 0; at = dump.controls[static_cast<size_t>(at)].parent)
            ++depth;
        out += std::string(2 + 2 * static_cast<size_t>(depth), ' ') + c.className + " " + c.DisplayName();
        if (c.hasRect)
            out += " at " + std::to_string(c.formTwips.left) + "," + std::to_string(c.formTwips.top) + " size "
                + std::to_string(c.formTwips.width) + "x" + std::to_string(c.formTwips.height) + " twips ("
                + std::to_string(c.formPixels.left) + "," + std::to_string(c.formPixels.top) + " "
                + std::to_string(c.formPixels.width) + "x" + std::to_string(c.formPixels.height) + " px)";
        if (c.hasCaption)
            out += " caption " + JsonString(c.caption) + " [" + c.captionCodePage + "]";
        if (!c.windowed)
            out += " windowless";
        if (c.tabIndex >= 0)
            out += " tab " + std::to_string(c.tabIndex);
        out += "\n";
        for (const RawProperty& p : c.properties)
            out += std::string(4 + 2 * static_cast<size_t>(depth), ' ') + p.name + " = " + p.value + "\n";
    }
    out += "  tab sequence:";
    for (int position : dump.tabSequence)
        out += " " + NameAt(dump, position);
    out += "\n";
    // A key with no target shows "(nothing)".
    for (const AccessKey& key : dump.accessKeys)
        out += "  access key " + key.key + ": " + NameAt(dump, key.control) + " -> "
            + (key.target < 0 ? std::string("(nothing)") : NameAt(dump, key.target)) + "\n";
    return out;
}

} // namespace apps::forms
