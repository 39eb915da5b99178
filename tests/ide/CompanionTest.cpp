// A form with many pictures in its companion file (tests/ide/fixtures, made by
// tools/frx/make-frx-fixture.py): every record reads, a pasted picture saved leaves every other
// record byte for byte where it was, and a missing, short or garbled file still opens with notices.
#include "ide/Project.h"
#include "ide/ProjectHost.h"
#include "platform/forms/Companion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace stdfs = std::filesystem;
using namespace ide;

// Reads the whole file in binary mode, so line endings and the companion's bytes come back exactly
// as stored.
std::string ReadAll(const stdfs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Writes in binary mode so the project text keeps its CRLF line ends.
void WriteAll(const stdfs::path& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }

// Every reference of a form file: "owner.Property" to its reference.
std::map<std::string, forms::CompanionReference> References(const std::string& formBytes)
{
    // Keys look like "picLogo.Picture"; a later property with the same owner and name would
    // overwrite an earlier one.
    std::map<std::string, forms::CompanionReference> found;
    auto file = forms::FormFile::Parse(formBytes, "frmGallery.frm");
    EXPECT_TRUE(file);
    // The lambda takes itself as its first argument so it can recurse into nested blocks; the
    // owner passed down is the nearest enclosing object block's name, so a property inside any
    // other kind of block counts for that object.
    auto walk = [&](auto& self, const forms::Block& block, const std::string& owner) -> void {
        for (const forms::Entry& entry : block.Entries()) {
            if (entry.property && entry.property->IsBinaryReference())
                found[owner + "." + entry.property->Name()] = *forms::CompanionReference::Parse(entry.property->ValueText());
            else if (entry.block)
                self(self, *entry.block, entry.block->GetKind() == forms::Block::Kind::Object ? entry.block->Name() : owner);
        }
    };
    // Starts at the root block under the form's own name, so form-level references such as
    // "frmGallery.Icon" get the form as owner.
    walk(walk, *file->Root(), file->Root()->Name());
    return found;
}

// Returns what follows the last colon of the reference's text, the position as notices print it,
// so expected notice strings can be built without formatting the offset here.
std::string Hex(const forms::CompanionReference& reference)
{
    std::string text = reference.Text();
    return text.substr(text.rfind(':') + 1);
}

// Each test gets its own temporary folder holding a copy of the two fixture files and a one-form
// project, so saving never touches the fixtures themselves.
class GalleryFolder : public testing::Test {
protected:
    void SetUp() override
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id in the folder name keep tests, and runs in parallel
        // processes, from sharing a folder.
        m_folder = stdfs::temp_directory_path() / ("twk-frx-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        // Clears anything left by an earlier run with the same name before the fixtures are
        // copied; copy_file would fail if a target already existed.
        stdfs::remove_all(m_folder);
        stdfs::create_directories(m_folder);
        for (const char* name : {"frmGallery.frm", "frmGallery.frx"})
            stdfs::copy_file(stdfs::path(TWK_IDE_FIXTURES) / name, m_folder / name);
        WriteAll(m_folder / "Gallery.vbp", "Type=Exe\r\nForm=frmGallery.frm\r\nStartup=\"frmGallery\"\r\nName=\"Gallery\"\r\n");
    }
    void TearDown() override { stdfs::remove_all(m_folder); }

    std::string Path(const char* name) const { return (m_folder / name).string(); }
    // Loads the project through the given host and returns its form, so the component lives only
    // as long as that host.
    Component& Open(ProjectHost& host)
    {
        Expected<Project*> project = host.LoadProject(Path("Gallery.vbp"));
        EXPECT_TRUE(project) << project.error().message;
        return **(*project)->FindComponent("frmGallery");
    }

    stdfs::path m_folder;
    // Handed to every ProjectHost the tests create, so a form reopened by a second host reads the
    // same files on disk.
    HostProjectFiles m_files;
};

TEST_F(GalleryFolder, EveryRecordReadsAndOnlyTheMetafileIsToldAsNotDrawn)
{
    ProjectHost host(m_files);
    Component& form = Open(host);
    const Component::CompanionCounts& counts = form.Counts();
    // The counts add up: 17 decoded plus 1 kept as bytes make the 18 records.
    EXPECT_EQ(counts.records, 18);
    EXPECT_EQ(counts.pictures, 12) << "the icons, cursors, JPEG, GIF and every BMP";
    EXPECT_EQ(counts.decoded, 17) << "the pictures, the empty one, the list, its item data, the texts";
    EXPECT_EQ(counts.keptAsBytes, 1);
    ASSERT_EQ(form.CompanionNotices().size(), 1u);
    // Only the text before ": a metafile" is compared; the expected offset comes from the form
    // written back from memory, not from the fixture file.
    EXPECT_EQ(form.CompanionNotices()[0].substr(0, form.CompanionNotices()[0].find(": a metafile")),
        "frmGallery.frx: imgMeta.Picture at " + Hex(References(form.Write())["imgMeta.Picture"]));
    for (const char* shown : {"picLogo", "imgStar", "imgMono", "imgRamp", "imgTrue", "imgAlpha", "imgGray", "cmdOK", "cmdCancel"})
        EXPECT_TRUE(form.Picture(shown)) << shown;
    EXPECT_FALSE(form.Picture("imgMeta"));
    EXPECT_FALSE(form.Picture("imgEmpty"));
}

TEST_F(GalleryFolder, APastedPictureSavedLeavesEveryOtherRecordByteForByte)
{
    const std::string oldForm = ReadAll(m_folder / "frmGallery.frm");
    const std::string oldCompanion = ReadAll(m_folder / "frmGallery.frx");
    gfx::Bitmap pasted(5, 4, gfx::RGB(12, 34, 56));
    // Pictures of the untouched controls, captured before the paste, to compare with the ones read
    // after reopening.
    std::map<std::string, gfx::Bitmap> before;
    {
        // The host lives in this block so the project is saved and released before the files are
        // read back.
        ProjectHost host(m_files);
        Component& form = Open(host);
        for (const char* name : {"picLogo", "imgStar", "imgRamp", "imgTrue", "cmdOK", "cmdCancel"})
            before[name] = *form.Picture(name);
        ASSERT_TRUE(form.SetPicture("imgMono", pasted));
        ASSERT_TRUE(host.ActiveProject()->Save());
    }
    const std::string newForm = ReadAll(m_folder / "frmGallery.frm");
    const std::string newCompanion = ReadAll(m_folder / "frmGallery.frx");
    // The old companion must be a prefix of the new one: the save appends and rewrites nothing
    // already there.
    EXPECT_TRUE(newCompanion.starts_with(oldCompanion)) << "records are only ever added";

    auto oldReferences = References(oldForm);
    auto newReferences = References(newForm);
    ASSERT_EQ(oldReferences.size(), newReferences.size());
    for (const auto& [where, reference] : oldReferences) {
        SCOPED_TRACE(where);
        if (where == "imgMono.Picture") {
            // The pasted picture's record starts exactly where the old file ended.
            EXPECT_EQ(newReferences[where].offset, oldCompanion.size());
            continue;
        }
        EXPECT_EQ(newReferences[where].Text(), reference.Text()) << "the line points where it did";
        // The record kind depends on the property name after the dot and on the reference's dollar
        // flag, so both readings use the same kind.
        forms::RecordKind kind = forms::KindForProperty(where.substr(where.find('.') + 1), reference.dollar);
        auto oldRecord = forms::ReadRecord(oldCompanion, reference.offset, kind);
        auto newRecord = forms::ReadRecord(newCompanion, newReferences[where].offset, kind);
        ASSERT_TRUE(oldRecord && newRecord);
        // Compares the record's bytes read at the old and new offsets, not just the offsets, so a
        // record moved or rewritten in place would show here.
        EXPECT_EQ(newRecord->bytes, oldRecord->bytes);
    }
    // The form file changed in that one line only.
    std::string expected = oldForm;
    // The line is built with the padding the fixture uses, so replacing it in the old text yields
    // exactly the expected new form file.
    std::string oldLine = "Picture         =   " + oldReferences["imgMono.Picture"].Text();
    expected.replace(expected.find(oldLine), oldLine.size(), "Picture         =   " + newReferences["imgMono.Picture"].Text());
    EXPECT_EQ(newForm, expected);

    // A fresh host reads the saved files from disk, proving the pasted and untouched pictures
    // round-trip.
    ProjectHost host(m_files);
    Component& reopened = Open(host);
    ASSERT_TRUE(reopened.Picture("imgMono"));
    EXPECT_EQ(*reopened.Picture("imgMono"), pasted);
    for (const auto& [name, picture] : before)
        EXPECT_EQ(*reopened.Picture(name), picture) << name;
    EXPECT_EQ(reopened.CompanionNotices().size(), 1u) << "still only the metafile";
}

TEST_F(GalleryFolder, AMissingShortOrGarbledFileOpensTheFormWithNotices)
{
    const std::string companion = ReadAll(m_folder / "frmGallery.frx");
    auto references = References(ReadAll(m_folder / "frmGallery.frm"));
    // Byte offset of the logo picture's record, used to truncate or alter the companion at a known
    // spot.
    size_t logo = references["picLogo.Picture"].offset;
    struct Case {
        const char* name;
        std::optional<std::string> bytes;
        std::string notice; // one of the notices
        size_t least;       // at least this many notices
    } cases[] = {
        {"missing", std::nullopt, "frmGallery.frx: frmGallery.Icon at 0000: the file is missing", references.size()},
        {"cut short", companion.substr(0, logo + 100), "frmGallery.frx: picLogo.Picture at " + Hex(references["picLogo.Picture"]) + ": the picture record at " + Hex(references["picLogo.Picture"]) + " runs past the end of the file", 10},
        {"garbled", std::string(companion).replace(logo + 4, 2, "LT"), "frmGallery.frx: picLogo.Picture at " + Hex(references["picLogo.Picture"]) + ": the picture record at " + Hex(references["picLogo.Picture"]) + " has no picture signature", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing first means the missing case leaves no file, and the other cases write their
        // bytes to a new file.
        stdfs::remove(m_folder / "frmGallery.frx");
        if (c.bytes)
            WriteAll(m_folder / "frmGallery.frx", *c.bytes);
        ProjectHost host(m_files);
        Component& form = Open(host);
        const std::vector<std::string>& notices = form.CompanionNotices();
        EXPECT_GE(notices.size(), c.least);
        EXPECT_NE(std::find(notices.begin(), notices.end(), c.notice), notices.end()) << (notices.empty() ? "" : notices[0]);
        // A paste saved now does not let any old line point into the new record.
        ASSERT_TRUE(form.SetPicture("imgMono", gfx::Bitmap(2, 2, gfx::RGB(1, 2, 3))));
        ASSERT_TRUE(host.ActiveProject()->Save());
        std::string written = ReadAll(m_folder / "frmGallery.frx");
        // Offset of the record the paste appended, read back from the saved form file.
        size_t added = References(ReadAll(m_folder / "frmGallery.frm"))["imgMono.Picture"].offset;
        for (const auto& [where, reference] : references) {
            if (where == "imgMono.Picture")
                continue;
            // Every other reference must lie before the new record or at or past the end of the
            // written file; any position from the new record's start to the end would make an old
            // line read the pasted picture.
            EXPECT_TRUE(reference.offset < added || reference.offset >= written.size()) << where;
        }
    }
}

} // namespace
