// The binary companion file of a form (.frx): the records its property lines point at by offset,
// read in the layouts the IDE writes (pictures behind a 12-byte header, counted lists, long
// strings, the property blobs of other makers' controls) and written in the same layouts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// How a record is laid out, which follows from the property that points at it.
enum class RecordKind {
    // Picture, Icon, DownPicture, DisabledPicture, DragIcon, MouseIcon: length + 8, "lt\0\0", the
    // picture file's length, then the picture file (BMP, icon, cursor, GIF, JPEG or metafile).
    Picture,
    // List and ItemData: a 16-bit count, a 16-bit word kept as read, then each item as a 16-bit
    // length and its bytes; an empty list is its count alone.
    List,
    // A long string written $"Form1.frx":0000: a 32-bit length, then the bytes.
    LongString,
    // A text written "Form1.frx":0000 (a multi-line Text): an 8-bit length, or 0xFF and a 16-bit
    // length, then the bytes.
    Text,
    // Any other property (the saved state of another maker's control): a 32-bit length, then the
    // bytes. When these bytes are a saved picture object, the picture inside is found too.
    Blob,
};

// The record kind a property's reference calls for: `dollar` for the $"x.frx" form.
RecordKind KindForProperty(std::string_view property, bool dollar);
std::string_view KindName(RecordKind kind);

// A reference of a property line: "Form1.frx":0442 or $"Form1.frx":13E92.
struct CompanionReference {
    std::string fileName;
    size_t offset = 0;
    bool dollar = false;

    static std::optional<CompanionReference> Parse(std::string_view valueText);
    // The value text that names this record: "\"Form1.frx\":0442".
    std::string Text() const;
};

// One record as read: its bytes whole (header included), so that it can be written back as it was.
struct CompanionRecord {
    RecordKind kind = RecordKind::Blob;
    size_t offset = 0;
    std::string bytes;

    // The picture file inside a Picture record, or inside a Blob holding a saved picture object;
    // empty for an empty picture; nullopt when the record holds no picture.
    std::optional<std::string_view> PictureFile() const;
    // The items of a List record.
    std::vector<std::string> Items() const;
    // The text of a LongString or Text record.
    std::string TextValue() const;
};

// Reads the record at `offset`; the error says what was wrong ("the record at 0442 runs past the
// end of the file", "the record at 0000 has no picture signature").
std::expected<CompanionRecord, std::string> ReadRecord(std::string_view file, size_t offset, RecordKind kind);

// A Picture record holding `pictureFile`, in the IDE's layout.
std::string PictureRecord(std::string_view pictureFile);

// What the picture file of a record is, by its first bytes: "BMP", "icon", "cursor", "GIF",
// "JPEG", "metafile", or "unknown".
std::string_view PictureFileType(std::string_view pictureFile);

} // namespace forms
