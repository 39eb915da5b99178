// The records of a form's binary companion file.
#include "platform/forms/Companion.h"

#include "platform/forms/FormFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace forms {

namespace {

// The four bytes that follow the 32-bit total length in a Picture record; ReadRecord checks for
// them at offset 4 and PictureRecord writes them there.
constexpr std::string_view PictureSignature {"lt\0\0", 4};
// The class identifier a saved picture object starts with.
constexpr std::string_view PictureObjectId {"\x04\x52\xe3\x0b\x91\x8f\xce\x11\x9d\xe3\x00\xaa\x00\x4b\xb8\x51", 16};

// Reads a little-endian 16-bit value with no bounds check, so two bytes must remain at `at`; for
// example the bytes 0x42 0x04 give 0x0442.
uint32_t Word(std::string_view bytes, size_t at)
{
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
}

// Low word first, so four bytes must remain at `at`; the bytes 0x10 0x00 0x00 0x00 give 16.
uint32_t DWord(std::string_view bytes, size_t at)
{
    return Word(bytes, at) | Word(bytes, at + 2) << 16;
}

// Low byte first, the layout Word reads back.
void PutWord(std::string& out, uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

// Low word first, the layout DWord reads back.
void PutDWord(std::string& out, uint32_t value)
{
    PutWord(out, value & 0xFFFF);
    PutWord(out, value >> 16);
}

// At least four upper-case hex digits, zero-padded, growing past four when needed: 0x442 gives
// "0442" and 0x13E92 gives "13E92", the forms CompanionReference::Parse accepts.
std::string Hex(size_t offset)
{
    char text[24];
    std::snprintf(text, sizeof text, "%04zX", offset);
    return text;
}

// The length of a List record that starts at `at`, or nullopt when its items run past the end.
std::optional<size_t> ListLength(std::string_view file, size_t at)
{
    // The checks subtract from file.size() so that nothing wraps; they rely on at < file.size(),
    // which ReadRecord ensures before calling.
    if (file.size() - at < 2)
        return std::nullopt;
    size_t count = Word(file, at);
    if (count == 0) // an empty list is its count alone
        return 2;
    // A non-empty list also holds the second 16-bit word, so its items start at at + 4. Example:
    // count 2 with items "ab" and "c" gives 4 + (2 + 2) + (2 + 1) = 11 bytes.
    if (file.size() - at < 4)
        return std::nullopt;
    size_t pos = at + 4;
    // Each item's length word and bytes are checked before they are skipped, so a truncated item
    // gives nullopt instead of a position past the end.
    for (size_t i = 0; i < count; ++i) {
        if (file.size() - pos < 2)
            return std::nullopt;
        size_t length = Word(file, pos);
        pos += 2;
        if (file.size() - pos < length)
            return std::nullopt;
        pos += length;
    }
    return pos - at;
}

} // namespace

// The $ form decides the kind before the name is looked at; names are matched with NamesEqual, and
// any name not listed is a Blob.
RecordKind KindForProperty(std::string_view property, bool dollar)
{
    if (dollar)
        return RecordKind::LongString;
    for (std::string_view name : {"Picture", "Icon", "DownPicture", "DisabledPicture", "DragIcon", "MouseIcon"})
        if (NamesEqual(property, name))
            return RecordKind::Picture;
    if (NamesEqual(property, "List") || NamesEqual(property, "ItemData"))
        return RecordKind::List;
    if (NamesEqual(property, "Text"))
        return RecordKind::Text;
    return RecordKind::Blob;
}

std::string_view KindName(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Picture: return "picture";
    case RecordKind::List: return "list";
    case RecordKind::LongString: return "long string";
    case RecordKind::Text: return "text";
    case RecordKind::Blob: return "property data";
    }
    return "record";
}

// Accepts an optional $, a quoted file name, a colon and 1 to 12 hex digits; anything after the
// digits is ignored. Example: $"Form1.frx":13E92 gives dollar true, fileName Form1.frx, offset
// 0x13E92.
std::optional<CompanionReference> CompanionReference::Parse(std::string_view text)
{
    CompanionReference reference;
    if (text.starts_with('$')) {
        reference.dollar = true;
        text.remove_prefix(1);
    }
    if (!text.starts_with('"'))
        return std::nullopt;
    size_t close = text.find('"', 1);
    // close + 2 > size is tested first, so text[close + 1] is read only when it exists.
    if (close == std::string_view::npos || close + 2 > text.size() || text[close + 1] != ':')
        return std::nullopt;
    reference.fileName = std::string(text.substr(1, close - 1));
    std::string_view hex = text.substr(close + 2);
    size_t end = 0;
    while (end < hex.size() && std::isxdigit(static_cast<unsigned char>(hex[end])))
        ++end;
    // No digits, or more than 12, makes the reference invalid.
    if (end == 0 || end > 12)
        return std::nullopt;
    std::from_chars(hex.data(), hex.data() + end, reference.offset, 16);
    return reference;
}

// Rebuilds the text in the shape Parse reads, with the offset padded by Hex.
std::string CompanionReference::Text() const
{
    return (dollar ? "$\"" : "\"") + fileName + "\":" + Hex(offset);
}

// The returned view points into `bytes`, so it is valid only while this record lives and is
// unchanged.
std::optional<std::string_view> CompanionRecord::PictureFile() const
{
    std::string_view all = bytes;
    size_t header = 0;
    // A Picture record has a 12-byte header; a Blob counts as a picture only when the class
    // identifier is at byte 4 and the signature at byte 20, the shape ReadRecord re-kinds to Blob.
    if (kind == RecordKind::Picture)
        header = 12;
    else if (kind == RecordKind::Blob && all.size() >= 28 && all.substr(4, 16) == PictureObjectId
        && all.substr(20, 4) == PictureSignature)
        header = 28; // the length, the class, the signature and the picture's length
    else
        return std::nullopt;
    // ReadRecord never yields a Picture record shorter than its header, but a record whose bytes
    // were set otherwise gives nullopt here.
    if (all.size() < header)
        return std::nullopt;
    return all.substr(header);
}

// Reads the List layout without failing: it stops when fewer than two bytes remain for a length,
// and an item that runs past the end is cut short. pos never passes bytes.size(), so the
// subtraction in the loop cannot wrap.
std::vector<std::string> CompanionRecord::Items() const
{
    std::vector<std::string> items;
    if (kind != RecordKind::List || bytes.size() < 4)
        return items;
    size_t count = Word(bytes, 0);
    size_t pos = 4;
    for (size_t i = 0; i < count && bytes.size() - pos >= 2; ++i) {
        size_t length = Word(bytes, pos);
        pos += 2;
        items.push_back(bytes.substr(pos, length));
        pos += std::min(length, bytes.size() - pos);
    }
    return items;
}

// Drops the length header (4 bytes for LongString, 1 or 3 for Text, depending on the 0xFF marker)
// and keeps the rest, which ReadRecord has already cut to the stated length.
std::string CompanionRecord::TextValue() const
{
    if (kind == RecordKind::LongString)
        return bytes.size() >= 4 ? bytes.substr(4) : std::string();
    if (kind == RecordKind::Text && !bytes.empty())
        return bytes.substr(static_cast<uint8_t>(bytes[0]) == 0xFF ? 3 : 1);
    return {};
}

// Every error message starts with the kind and offset, for example "the list record at 0442", so
// the caller can report it as it stands.
std::expected<CompanionRecord, std::string> ReadRecord(std::string_view file, size_t offset, RecordKind kind)
{
    std::string at = "the " + std::string(KindName(kind)) + " record at " + Hex(offset);
    if (offset >= file.size())
        return std::unexpected(at + " lies past the end of the file (" + std::to_string(file.size()) + " bytes)");
    size_t available = file.size() - offset;
    CompanionRecord record;
    record.kind = kind;
    record.offset = offset;
    size_t length = 0;
    switch (kind) {
    case RecordKind::Picture: {
        if (available < 12)
            return std::unexpected(at + " is cut short in its header");
        // Without the signature, a picture object's class identifier at offset 4 turns the record
        // into a Blob with a 32-bit length prefix; PictureFile then finds the picture 28 bytes in.
        if (file.substr(offset + 4, 4) != PictureSignature) {
            // Another maker's control saves its pictures as picture objects behind a length.
            if (available >= 20 && file.substr(offset + 4, 16) == PictureObjectId) {
                record.kind = RecordKind::Blob;
                length = 4 + static_cast<size_t>(DWord(file, offset));
                break;
            }
            return std::unexpected(at + " has no picture signature");
        }
        // The total counts the signature and the inner length: a 100-byte picture has total 108
        // and inner length 100, giving a 112-byte record.
        size_t total = DWord(file, offset);
        size_t data = DWord(file, offset + 8);
        if (total != data + 8)
            return std::unexpected(at + " gives two lengths that disagree");
        length = 12 + data;
        break;
    }
    case RecordKind::List: {
        std::optional<size_t> listLength = ListLength(file, offset);
        if (!listLength)
            return std::unexpected(at + " runs past the end of the file");
        length = *listLength;
        break;
    }
    case RecordKind::LongString:
    case RecordKind::Blob:
        if (available < 4)
            return std::unexpected(at + " is cut short in its length");
        length = 4 + static_cast<size_t>(DWord(file, offset));
        break;
    // A first byte below 0xFF is the length itself (0x05 gives 6 bytes in all); 0xFF is followed
    // by a 16-bit length, so FF 00 01 gives 3 + 256 bytes.
    case RecordKind::Text:
        if (static_cast<uint8_t>(file[offset]) != 0xFF)
            length = 1 + static_cast<uint8_t>(file[offset]);
        else if (available < 3)
            return std::unexpected(at + " is cut short in its length");
        else
            length = 3 + Word(file, offset + 1);
        break;
    }
    // Lengths come from the file's own bytes, so this one check catches every kind whose stated
    // size overruns the file.
    if (length > available)
        return std::unexpected(at + " runs past the end of the file");
    record.bytes = std::string(file.substr(offset, length));
    return record;
}

// Writes the layout ReadRecord expects, total = size + 8, so its length check passes; a 100-byte
// BMP becomes a 112-byte record.
std::string PictureRecord(std::string_view pictureFile)
{
    std::string out;
    PutDWord(out, static_cast<uint32_t>(pictureFile.size() + 8));
    out += PictureSignature;
    PutDWord(out, static_cast<uint32_t>(pictureFile.size()));
    out += pictureFile;
    return out;
}

// Tests leading bytes in a fixed order; a metafile is matched by any of three signatures, the last
// being " EMF" at byte 40, which needs at least 44 bytes.
std::string_view PictureFileType(std::string_view file)
{
    if (file.starts_with("BM"))
        return "BMP";
    if (file.starts_with(std::string_view("\0\0\1\0", 4)))
        return "icon";
    if (file.starts_with(std::string_view("\0\0\2\0", 4)))
        return "cursor";
    if (file.starts_with("GIF8"))
        return "GIF";
    if (file.starts_with("\xFF\xD8"))
        return "JPEG";
    if (file.starts_with("\xD7\xCD\xC6\x9A") || file.starts_with(std::string_view("\1\0\x09\0", 4))
        || (file.size() >= 44 && file.substr(40, 4) == " EMF"))
        return "metafile";
    return "unknown";
}

} // namespace forms
