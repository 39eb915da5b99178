// The records of a form's companion file, kind by kind: what each layout reads, and what a record
// cut short, with a wrong signature or past the end of the file gives.
#include "platform/forms/Companion.h"

#include <gtest/gtest.h>

namespace {

using forms::RecordKind;
using namespace std::string_literals;

// Four bytes, lowest first; for example, 300 gives 2C 01 00 00.
std::string DWord(uint32_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)}; }
// Two bytes, lowest first; any bits above the sixteenth are dropped, so 300 gives 2C 01.
std::string Word(uint32_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }

// A fixed sixteen-byte prefix used as given; a record that starts with it after its length is read
// back as a Blob that still holds a picture.
const std::string PictureObjectId = "\x04\x52\xe3\x0b\x91\x8f\xce\x11\x9d\xe3\x00\xaa\x00\x4b\xb8\x51"s;

TEST(CompanionRecords, EachLayoutReadsItsRecordWholeOrSaysWhatIsWrong)
{
    // Starts with "BM", which PictureFileType reports as BMP.
    std::string bmp = "BM" + std::string(20, 'x');
    std::string picture = forms::PictureRecord(bmp);
    // A two-byte count of 2 and a further word, then each item as a two-byte length and its bytes:
    // 3 "Red", 5 "Green".
    std::string list = Word(2) + Word(5) + Word(3) + "Red" + Word(5) + "Green";
    // A four-byte length of 5, then the five bytes.
    std::string longString = DWord(5) + "Hello";
    // A one-byte length of 4, then the text.
    std::string shortText = "\x04" "Text"s;
    // A first byte of 0xFF is followed by a two-byte length, here 300, so texts longer than one
    // byte can count still fit.
    std::string longText = "\xFF"s + Word(300) + std::string(300, 't');
    // The outer length 28 counts everything after it: 16 prefix bytes, the 4-byte signature, the
    // 4-byte inner length and the 4 bytes it covers.
    std::string object = DWord(24 + 4) + PictureObjectId + "lt\0\0"s + DWord(4) + "GIF8";
    std::string blob = DWord(3) + "abc";
    // Junk after each record shows that a read stops at the record's own length; junk before the
    // picture, read at offset 4, shows that reading starts at the offset.
    const std::string junk = "TAIL";
    struct Case {
        const char* name;
        std::string file;
        size_t offset;
        RecordKind kind;
        std::string record; // the record read, or empty when it fails
        std::string error;  // what the failure says
    } cases[] = {
        {"picture", junk + picture + junk, 4, RecordKind::Picture, picture, ""},
        {"empty picture", forms::PictureRecord(""), 0, RecordKind::Picture, forms::PictureRecord(""), ""},
        {"list", list + junk, 0, RecordKind::List, list, ""},
        {"empty list", Word(0) + junk, 0, RecordKind::List, Word(0), ""},
        {"long string", longString + junk, 0, RecordKind::LongString, longString, ""},
        {"short text", shortText + junk, 0, RecordKind::Text, shortText, ""},
        {"text of 300 bytes", longText + junk, 0, RecordKind::Text, longText, ""},
        {"picture object of another maker's control", object + junk, 0, RecordKind::Picture, object, ""},
        {"property data", blob + junk, 0, RecordKind::Blob, blob, ""},
        {"picture cut short", picture.substr(0, 20), 0, RecordKind::Picture, "", "the picture record at 0000 runs past the end of the file"},
        {"picture header cut short", picture.substr(0, 10), 0, RecordKind::Picture, "", "the picture record at 0000 is cut short in its header"},
        {"wrong signature", DWord(28) + "LT\0\0"s + DWord(20) + std::string(20, 'x'), 0, RecordKind::Picture, "", "the picture record at 0000 has no picture signature"},
        {"lengths that disagree", DWord(29) + "lt\0\0"s + DWord(20) + std::string(20, 'x'), 0, RecordKind::Picture, "", "the picture record at 0000 gives two lengths that disagree"},
        {"list cut short", list.substr(0, list.size() - 1), 0, RecordKind::List, "", "the list record at 0000 runs past the end of the file"},
        {"long string cut short", longString.substr(0, 6), 0, RecordKind::LongString, "", "the long string record at 0000 runs past the end of the file"},
        {"offset past the end", picture, 0x442, RecordKind::Picture, "", "the picture record at 0442 lies past the end of the file (" + std::to_string(picture.size()) + " bytes)"},
    };
    // The error texts give the offset as at least four hex digits, so 0 prints as 0000 and 0x442
    // as 0442.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ReadRecord yields either a record, with its bytes and the offset it started at, or an
        // error string.
        auto record = forms::ReadRecord(c.file, c.offset, c.kind);
        if (c.record.empty()) {
            ASSERT_FALSE(record);
            EXPECT_EQ(record.error(), c.error);
            continue;
        }
        ASSERT_TRUE(record) << record.error();
        EXPECT_EQ(record->bytes, c.record);
        EXPECT_EQ(record->offset, c.offset);
    }
}

TEST(CompanionRecords, ContentsOfEachKind)
{
    std::string bmp = "BM" + std::string(20, 'x');
    auto picture = forms::ReadRecord(forms::PictureRecord(bmp), 0, RecordKind::Picture);
    ASSERT_TRUE(picture);
    // PictureFile returns only the picture bytes inside the record, which here are exactly bmp.
    EXPECT_EQ(picture->PictureFile(), std::optional<std::string_view>(bmp));
    EXPECT_EQ(forms::PictureFileType(*picture->PictureFile()), "BMP");

    std::string object = DWord(24 + 4) + PictureObjectId + "lt\0\0"s + DWord(4) + "GIF8";
    auto inObject = forms::ReadRecord(object, 0, RecordKind::Picture);
    ASSERT_TRUE(inObject);
    // Asked for a Picture, a record carrying the prefix comes back as a Blob, yet PictureFile
    // still finds the four bytes after the signature and the inner length.
    EXPECT_EQ(inObject->kind, RecordKind::Blob);
    EXPECT_EQ(inObject->PictureFile(), std::optional<std::string_view>("GIF8"));

    auto list = forms::ReadRecord(Word(2) + Word(5) + Word(3) + "Red" + Word(5) + "Green", 0, RecordKind::List);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Items(), (std::vector<std::string> {"Red", "Green"}));
    EXPECT_FALSE(list->PictureFile());

    // The 0xFF form is also accepted for a short length, here 3.
    auto text = forms::ReadRecord("\xFF"s + Word(3) + "abc", 0, RecordKind::Text);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->TextValue(), "abc");
    auto longString = forms::ReadRecord(DWord(5) + "Hello", 0, RecordKind::LongString);
    ASSERT_TRUE(longString);
    EXPECT_EQ(longString->TextValue(), "Hello");
}

TEST(CompanionRecords, PropertiesCallForTheirLayoutAndReferencesReadBack)
{
    // Names match without regard to case, as "mouseicon" shows; with the second argument true,
    // Caption reads as a LongString.
    EXPECT_EQ(forms::KindForProperty("DownPicture", false), RecordKind::Picture);
    EXPECT_EQ(forms::KindForProperty("mouseicon", false), RecordKind::Picture);
    EXPECT_EQ(forms::KindForProperty("ItemData", false), RecordKind::List);
    EXPECT_EQ(forms::KindForProperty("Caption", true), RecordKind::LongString);
    EXPECT_EQ(forms::KindForProperty("Text", false), RecordKind::Text);
    EXPECT_EQ(forms::KindForProperty("OleObjectBlob", false), RecordKind::Blob);

    // The form is an optional $, a quoted file name, a colon and a hexadecimal offset, here
    // 0x13E92.
    auto reference = forms::CompanionReference::Parse("$\"Form1.frx\":13E92");
    ASSERT_TRUE(reference);
    EXPECT_TRUE(reference->dollar);
    EXPECT_EQ(reference->fileName, "Form1.frx");
    EXPECT_EQ(reference->offset, 0x13E92u);
    EXPECT_EQ(reference->Text(), "$\"Form1.frx\":13E92");
    // Without the dollar flag, Text omits the $ and pads the offset to four hex digits, so 0x42
    // prints as 0042.
    EXPECT_EQ((forms::CompanionReference {"a.frx", 0x42}).Text(), "\"a.frx\":0042");
    // A quoted name with no colon and offset is refused.
    EXPECT_FALSE(forms::CompanionReference::Parse("\"Form1\""));
}

} // namespace
