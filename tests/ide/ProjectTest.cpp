// Projects on disk: the sample opens and saves byte for byte, edits reach only their lines,
// missing and damaged files are reported, and the file events come at the right moments.
#include "ide/Project.h"
#include "ide/ProjectHost.h"
#include "platform/gfx/Bitmap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace stdfs = std::filesystem;
using namespace ide;

// Reads the whole file in binary mode so CR LF pairs come back unchanged, which every
// byte-for-byte comparison below depends on.
std::string ReadAll(const stdfs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Binary mode writes the text exactly, with no newline translation. Opening the stream truncates
// the file, so the given text replaces everything that was there.
void WriteAll(const stdfs::path& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A fresh copy of the sample project in a folder of its own.
class SampleFolder : public testing::Test {
protected:
    // Each test gets its own folder, named from the test name and the process id, so tests and
    // parallel runs never share files. Any leftover folder from an earlier run is removed before
    // the sample is copied in.
    void SetUp() override
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        // For example, test OpensAndSavesUnchangedByteForByte in process 4242 works in
        // <temp>/twk-ide-OpensAndSavesUnchangedByteForByte-4242.
        m_folder = stdfs::temp_directory_path() / ("twk-ide-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        stdfs::remove_all(m_folder);
        stdfs::create_directories(m_folder);
        // Only the top-level entries of the sample are copied, each keeping its file name. The
        // entry count checked after a save starts from this copy.
        for (const auto& entry : stdfs::directory_iterator(TWK_EXAMPLES_DIR "/Sample"))
            stdfs::copy_file(entry.path(), m_folder / entry.path().filename());
    }
    // Removes the folder and whatever the test wrote into it.
    void TearDown() override { stdfs::remove_all(m_folder); }

    // Returns a full path as a string, because the project reports its file names as strings and
    // the tests compare them directly.
    std::string Path(const char* name) const { return (m_folder / name).string(); }

    stdfs::path m_folder;
    // The file layer passed to every ProjectHost a test creates.
    HostProjectFiles m_files;
};

// Loads the sample and checks what it contains. It then checks that writing each file reproduces
// its bytes, and that saving a clean project leaves the component files untouched.
TEST_F(SampleFolder, OpensAndSavesUnchangedByteForByte)
{
    ProjectHost host(m_files);
    Expected<Project*> project = host.LoadProject(Path("Sample.vbp"));
    // On failure, the assertion prints the message carried by the Expected.
    ASSERT_TRUE(project) << project.error().message;
    Project& p = **project;
    EXPECT_EQ(p.Name(), "AddressBook");
    EXPECT_TRUE(p.MissingFiles().empty());
    // Components are indexed in the order the project file lists them, and the module comes
    // fourth.
    ASSERT_EQ(p.ComponentCount(), 4);
    EXPECT_EQ(p.Components()[3]->Name(), "modAddress");
    EXPECT_EQ(p.Components()[3]->Kind(), ComponentKind::Module);
    EXPECT_EQ(p.SelectedComponents().at(0)->Name(), "frmMain");

    // Writing every component, dirty or not, gives the bytes that were read.
    for (Component* component : p.Components())
        EXPECT_EQ(component->Write(), ReadAll(component->FileName())) << component->Name();
    // The project file itself also round-trips unchanged.
    EXPECT_EQ(p.File().Write(), ReadAll(Path("Sample.vbp")));

    // Records the modification time so the check after the save can show that a clean component
    // was not rewritten.
    auto before = stdfs::last_write_time(Path("frmMain.frm"));
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(stdfs::last_write_time(Path("frmMain.frm")), before) << "a clean component is not written";
}

// One property change marks only its form and the project dirty. Saving then rewrites just that
// property's line and clears both dirty flags.
TEST_F(SampleFolder, OnePropertyChangeRewritesOneLineAndClearsDirtyOnSave)
{
    std::string original = ReadAll(Path("frmEntry.frm"));
    ProjectHost host(m_files);
    Project& p = **host.LoadProject(Path("Sample.vbp"));
    Component& entry = **p.FindComponent("frmEntry");
    ControlModel& ok = **entry.Form()->FindControl("cmdOK");
    EXPECT_FALSE(p.IsDirty());

    // cmdOK's Left goes from 3960 in the sample to 3840.
    ASSERT_TRUE(ok.SetProperty("Left", Value::Number(3840)));
    EXPECT_TRUE(entry.IsDirty());
    EXPECT_TRUE(p.IsDirty());
    // Other forms stay clean.
    EXPECT_FALSE((*p.FindComponent("frmMain"))->IsDirty());

    ASSERT_TRUE(p.Save());
    EXPECT_FALSE(entry.IsDirty());
    EXPECT_FALSE(p.IsDirty());
    std::string saved = ReadAll(Path("frmEntry.frm"));
    std::string expected = original;
    // The match is anchored on the Left line followed by TabIndex 17, so it finds cmdOK's Left and
    // not another control's.
    size_t at = expected.find("      Left            =   3960\r\n      TabIndex        =   17");
    ASSERT_NE(at, std::string::npos);
    // The 32 characters cover exactly one Left line: 6 spaces, "Left", 12 spaces, "=", 3 spaces,
    // four digits and CR LF. The replacement has the same length, so only the digits differ.
    expected.replace(at, 32, "      Left            =   3840\r\n");
    EXPECT_EQ(saved, expected);
    // Sample.vbp and its four component files make five entries. Still five after the save means
    // the save left no temporary file behind.
    EXPECT_EQ(std::distance(stdfs::directory_iterator(m_folder), stdfs::directory_iterator()), 5) << "no temporary left beside the files";
}

// Pictures set on a control and on the form itself are saved to a companion .frx. They read back
// equal after the first save, and again after a later save that rewrites the companion from what
// was loaded.
TEST_F(SampleFolder, PastedPicturesSurviveSaveReopenAndASecondSave)
{
    // A 3x2 bitmap with distinct pixels: red is 0, 60 or 120 by column, green is 0 or 100 by row,
    // and blue is always 7.
    gfx::Bitmap photo(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            photo.SetPixel(x, y, gfx::RGB(static_cast<uint8_t>(60 * x), static_cast<uint8_t>(100 * y), 7));
    // A uniform 2x2 bitmap, set as the form's own picture by passing the form name.
    gfx::Bitmap back(2, 2, gfx::RGB(1, 2, 3));
    {
        // The host lives in an inner block, so its project is gone before the reopening loop loads
        // it again.
        ProjectHost host(m_files);
        Project& p = **host.LoadProject(Path("Sample.vbp"));
        Component& entry = **p.FindComponent("frmEntry");
        ASSERT_TRUE(entry.SetPicture("picPhoto", photo));
        ASSERT_TRUE(entry.SetPicture("frmEntry", back));
        ASSERT_TRUE(p.Save());
    }
    ASSERT_TRUE(stdfs::exists(Path("frmEntry.frx")));
    // Run 0 reads what the first save wrote. Run 1 reads what run 0's save wrote, after a change
    // to cmdOK's Left only.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "reopened" : "reopened after a second save");
        ProjectHost host(m_files);
        Project& p = **host.LoadProject(Path("Sample.vbp"));
        Component& entry = **p.FindComponent("frmEntry");
        ASSERT_TRUE(entry.Picture("picPhoto"));
        EXPECT_EQ(*entry.Picture("picPhoto"), photo);
        ASSERT_TRUE(entry.Picture("frmEntry"));
        EXPECT_EQ(*entry.Picture("frmEntry"), back);
        // Another change saved: the companion file is written again from what was read.
        ASSERT_TRUE((*entry.Form()->FindControl("cmdOK"))->SetProperty("Left", Value::Number(3840 + run)));
        ASSERT_TRUE(p.Save());
    }
}

// Checks the text from DumpProject. It has a "form <name>" heading per form, then one line per
// control in collection order. Each line holds the name, a number, the class, the container, four
// position and size values and a last number, with "-" for each value the control does not have.
TEST_F(SampleFolder, DumpListsEveryFormsControlsInCollectionOrder)
{
    ProjectHost host(m_files);
    Project& p = **host.LoadProject(Path("Sample.vbp"));
    std::string dump = DumpProject(p);
    using testing::HasSubstr;
    EXPECT_THAT(dump, testing::StartsWith("form frmMain\ncmdDelete -1 VB.CommandButton frmMain 4080 1440 1215 375 4\n"));
    EXPECT_THAT(dump, HasSubstr("\nform frmEntry\nfraName -1 VB.Frame frmEntry 120 120 4095 1215 0\n"));
    EXPECT_THAT(dump, HasSubstr("\noptKind 2 VB.OptionButton fraPhone 2520 300 1095 255 8\n"));
    // A container need not be the form: fraPhoto sits in picPhoto.
    EXPECT_THAT(dump, HasSubstr("\nfraPhoto -1 VB.Frame picPhoto 8 8 125 157 12\n"));
    EXPECT_THAT(dump, HasSubstr("\nlinSeparator -1 VB.Line frmEntry - - - - -\ntmrClock -1 VB.Timer frmEntry 2760 4320 - - -\n"));
    EXPECT_THAT(dump, HasSubstr("\nmnuFileSep -1 VB.Menu frmMain - - - - -\n"));
    // The module has no controls, so it appears nowhere in the dump.
    EXPECT_EQ(dump.find("modAddress"), std::string::npos);
}

// The project file is rewritten with names whose case differs from the files on disk. It also
// lists a form and a class whose files do not exist, plus a garbled reference line. The load still
// succeeds, keeps the two components it can find and reports the two it cannot.
TEST_F(SampleFolder, ListedNamesInAnyCaseAndMissingFilesStillOpen)
{
    WriteAll(Path("Sample.vbp"), "Form=FRMMAIN.FRM\r\nForm=sub\\Gone.frm\r\nModule=modAddress; .\\MODADDRESS.bas\r\n"
                                 "Class=clsGone; clsGone.cls\r\nReference=*\\G{garbled\r\nName=\"X\"\r\n");
    ProjectHost host(m_files);
    Expected<Project*> project = host.LoadProject(Path("Sample.vbp"));
    ASSERT_TRUE(project) << project.error().message;
    Project& p = **project;
    ASSERT_EQ(p.ComponentCount(), 2);
    // Component file names take the case found on disk, and the ".\" prefix on the module's path
    // is dropped.
    EXPECT_EQ(p.Components()[0]->FileName(), Path("frmMain.frm"));
    EXPECT_EQ(p.Components()[1]->FileName(), Path("modAddress.bas"));
    ASSERT_EQ(p.MissingFiles().size(), 2u);
    // listedPath keeps the text exactly as written in the project file, and key records which kind
    // of line listed the file.
    EXPECT_EQ(p.MissingFiles()[0].listedPath, "sub\\Gone.frm");
    EXPECT_EQ(p.MissingFiles()[1].key, "Class");
}

// When a damaged form fails the load, the error gives the file, line and message, and the host
// keeps the project that was already open. A missing project file fails with FileNotFound and also
// leaves it in place.
TEST_F(SampleFolder, DamagedFormFailsTheLoadAndKeepsTheOpenProject)
{
    ProjectHost host(m_files);
    Project* first = *host.LoadProject(Path("Sample.vbp"));

    std::string entry = ReadAll(Path("frmEntry.frm"));
    // The 11 characters removed are "      End\r\n" (6 spaces, End, CR LF) just before the
    // fraPhone frame, leaving one Begin without its End.
    entry.erase(entry.find("      End\r\n   End\r\n   Begin VB.Frame fraPhone"), 11); // drop one End
    // The file is also cut at its attribute section, so the parser reaches the end of the file
    // while still expecting that End.
    WriteAll(Path("frmEntry.frm"), entry.substr(0, entry.find("Attribute VB_Name")));
    Expected<Project*> second = host.LoadProject(Path("Sample.vbp"));
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().code, ErrorCode::ParseFailed);
    EXPECT_EQ(second.error().file, Path("frmEntry.frm"));
    EXPECT_GT(second.error().line, 100);
    // The message takes the form file(line): description.
    EXPECT_THAT(second.error().message, testing::MatchesRegex("frmEntry\\.frm\\([0-9]+\\): expected 'End' before end of file"));
    // The failed load does not replace the active project, which still has its four components.
    EXPECT_EQ(host.ActiveProject(), first);
    EXPECT_EQ(first->ComponentCount(), 4);

    Expected<Project*> nowhere = host.LoadProject(Path("Nowhere.vbp"));
    ASSERT_FALSE(nowhere);
    EXPECT_EQ(nowhere.error().code, ErrorCode::FileNotFound);
    EXPECT_EQ(host.ActiveProject(), first);
}

// Records the events as text, and can cancel a write.
struct Recorder : FileEvents {
    // One string per event, with paths reduced to their file names so the expectations do not
    // depend on the temporary folder.
    std::vector<std::string> seen;
    // The file name whose write request gets cancelled.
    std::string cancelWriteOf;

    void AfterAddFile(const std::string& f) override { seen.push_back("add " + Base(f)); }
    void AfterCloseFile(const std::vector<std::string>& f) override { seen.push_back("close " + std::to_string(f.size())); }
    void AfterNewProject(const std::string& name) override { seen.push_back("new " + name); }
    void AfterOpenProject(const std::string& f) override { seen.push_back("open " + Base(f)); }
    void AfterRemoveFile(const std::string& f) override { seen.push_back("remove " + Base(f)); }
    // The test expects ok to be -1 after each successful write.
    void AfterWriteFile(const std::string& f, int16_t ok) override { seen.push_back("wrote " + Base(f) + " " + std::to_string(ok)); }
    void BeforeLoadFile(const std::vector<std::string>& f) override { seen.push_back("load " + std::to_string(f.size())); }
    void RequestWriteFile(const std::string& f, bool& cancel) override
    {
        seen.push_back("request " + Base(f));
        // Each request sets cancel afresh, true only for the named file, so one cancelled file
        // does not stop the others.
        cancel = Base(f) == cancelWriteOf;
    }
    // Replaces only the file name part of the proposed path and keeps its folder, so an unsaved
    // form is written as Renamed.frm beside the project.
    void DoGetNewFileName(FileType, std::string& name, const std::string&, bool&) override
    {
        seen.push_back("name? " + Base(name));
        name = stdfs::path(name).replace_filename("Renamed.frm").string();
    }
    static std::string Base(const std::string& f) { return stdfs::path(f).filename().string(); }
};

// Checks when each file event fires, for load, removal, save, a cancelled write, a new project,
// SaveAs, adding a file and disconnecting.
TEST_F(SampleFolder, FileEventsComeAtTheRightMoments)
{
    ProjectHost host(m_files);
    Recorder recorder;
    // The cookie identifies this connection when it is disconnected at the end.
    int32_t cookie = host.ConnectEvents(recorder);

    Project& p = **host.LoadProject(Path("Sample.vbp"));
    // For the sample, BeforeLoadFile receives five paths, then AfterOpenProject fires for the
    // project file.
    EXPECT_THAT(recorder.seen, testing::ElementsAre("load 5", "open Sample.vbp"));

    recorder.seen.clear();
    ASSERT_TRUE((*p.FindComponent("frmAbout"))->Form()->SetProperty("Caption", Value::String("About")));
    ASSERT_TRUE(p.RemoveComponent(**p.FindComponent("modAddress")));
    ASSERT_TRUE(p.Save());
    // The remove event fires when the component is removed, before the save. The save then
    // requests and writes only the dirty form, followed by the project file, which changed because
    // it lost a component.
    EXPECT_THAT(recorder.seen, testing::ElementsAre("remove modAddress.bas", "request frmAbout.frm", "wrote frmAbout.frm -1",
                                   "request Sample.vbp", "wrote Sample.vbp -1"));
    // The saved project file no longer lists any module.
    EXPECT_EQ(ReadAll(Path("Sample.vbp")).find("Module="), std::string::npos);

    // A cancelled write keeps the component dirty and the save reports it.
    recorder.seen.clear();
    // From now on, the write request for frmMain.frm is cancelled.
    recorder.cancelWriteOf = "frmMain.frm";
    ASSERT_TRUE((*p.FindComponent("frmMain"))->Form()->SetProperty("Caption", Value::String("Book")));
    Expected<void> cancelled = p.Save();
    ASSERT_FALSE(cancelled);
    // Save fails with Cancelled instead of silently skipping the file, and frmMain stays dirty so
    // a later save will try it again.
    EXPECT_EQ(cancelled.error().code, ErrorCode::Cancelled);
    EXPECT_TRUE((*p.FindComponent("frmMain"))->IsDirty());

    recorder.seen.clear();
    host.NewProject();
    // Creating a new project first closes the four open components in one event, then announces
    // the new project as Project1.
    EXPECT_THAT(recorder.seen, testing::ElementsAre("close 4", "new Project1"));
    recorder.seen.clear();
    Project& fresh = *host.ActiveProject();
    // The new project's form has no file yet, so SaveAs asks for a name, starting from Form1.frm.
    // The recorder renames it, and the write events use the new name.
    ASSERT_TRUE(fresh.SaveAs(Path("New.vbp")));
    EXPECT_THAT(recorder.seen, testing::ElementsAre("name? Form1.frm", "request Renamed.frm", "wrote Renamed.frm -1",
                                   "request New.vbp", "wrote New.vbp -1"));
    // The written project file lists the renamed form and the project name, each on a CR LF line.
    EXPECT_EQ(ReadAll(Path("New.vbp")), "Form=Renamed.frm\r\nName=\"Project1\"\r\n");

    recorder.seen.clear();
    // Adding an existing file raises a single event and marks the project dirty.
    ASSERT_TRUE(fresh.AddFile(Path("modAddress.bas")));
    EXPECT_THAT(recorder.seen, testing::ElementsAre("add modAddress.bas"));
    EXPECT_TRUE(fresh.IsDirty());

    // Once disconnected, the recorder sees nothing, even from NewProject.
    EXPECT_TRUE(host.DisconnectEvents(cookie));
    recorder.seen.clear();
    host.NewProject();
    EXPECT_TRUE(recorder.seen.empty());
}

// Checks the active-form rules and the error codes for failed component lookups.
TEST_F(SampleFolder, ActiveFormAndComponentLookups)
{
    ProjectHost host(m_files);
    Project& p = **host.LoadProject(Path("Sample.vbp"));
    // A freshly loaded project has no active form.
    EXPECT_EQ(p.ActiveForm().error().code, ErrorCode::NoActiveForm);
    // A module cannot become the active form, and the attempt reports the same NoActiveForm code.
    EXPECT_EQ(p.SetActiveForm(**p.FindComponent("modAddress")).error().code, ErrorCode::NoActiveForm);
    // The lookup matches names without regard to case.
    ASSERT_TRUE(p.SetActiveForm(**p.FindComponent("FRMENTRY")));
    EXPECT_EQ((*p.ActiveForm())->Name(), "frmEntry");
    EXPECT_EQ(p.FindComponent("nothing").error().code, ErrorCode::NoSuchComponent);
    // With four components, index 4 is out of range.
    EXPECT_EQ(p.ComponentAt(4).error().code, ErrorCode::NoSuchComponent);
    // Code returns the module's source text.
    EXPECT_THAT((*p.FindComponent("modAddress"))->Code(), testing::HasSubstr("Sub AddContact(c As Contact)"));
}

} // namespace
