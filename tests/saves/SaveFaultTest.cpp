// Every save the system makes, under a full disk, a read-only folder and a file held by another
// program: the old file stays whole, no temporary is left behind, the caller hears of the failure,
// and the same save succeeds once the fault is gone.
#include "apps/forms/FormSources.h"
#include "apps/forms/Commands.h"
#include "ide/DriveProjectFiles.h"
#include "ide/Project.h"
#include "ide/ProjectFiles.h"
#include "platform/fs/FileSystem.h"
#include "platform/reg/Profile.h"
#include "platform/reg/Registry.h"
#include "server/codeman/CodeLibrary.h"
#include "server/codeman/UserApi.h"
#include "server/core/Settings.h"
#include "server/picture/PictureFile.h"
#include "server/toolbar/Buttons.h"
#include "server/toolbar/ToolCatalogue.h"
#include "server/toolbar/ToolbarFile.h"
#include "server/utilities/BookmarkFile.h"
#include "server/utilities/RunPrograms.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>

namespace {

namespace stdfs = std::filesystem;

// A host folder serving as drive C:, with the Windows folder, the program folder and a copy of the
// sample project (plus one module the project does not list yet).
struct HostFolder {
    HostFolder()
    {
        std::random_device random;
        root = stdfs::temp_directory_path() / ("twk-saves-" + std::to_string(random()));
        stdfs::create_directories(root / "WINDOWS");
        stdfs::create_directories(root / "TWK");
        stdfs::create_directories(root / "VB");
        stdfs::copy(stdfs::path(TWK_EXAMPLES_DIR) / "Sample", root / "VB" / "SAMPLE", stdfs::copy_options::recursive);
        std::ofstream(root / "VB" / "SAMPLE" / "modExtra.bas", std::ios::binary) << "Attribute VB_Name = \"modExtra\"\r\n";
    }
    ~HostFolder() { stdfs::remove_all(root); }
    HostFolder(const HostFolder&) = delete;
    HostFolder& operator=(const HostFolder&) = delete;

    stdfs::path root;
};

// One simulated machine whose every writer consults the same fault injector.
struct Machine : HostFolder {
    Machine() { EXPECT_TRUE(files.Mount('C', root)); }

    // The sample project, opened through drive paths or through host paths on first use.
    ide::Project& DriveProject() { return Open(driveProject, driveFiles, "C:\\VB\\SAMPLE\\Sample.vbp"); }
    ide::Project& HostProject() { return Open(hostProject, hostFiles, (root / "VB" / "SAMPLE" / "Sample.vbp").string()); }

    fs::FaultInjector faults;
    fs::FileSystem files { &faults };
    reg::Registry registry { root / "WINDOWS" / "REGISTRY.DAT", &faults };
    reg::Profile profile { files };
    server::SettingsStore settings { registry, files, "C:\\TWK" };
    ide::DriveProjectFiles driveFiles { files };
    ide::HostProjectFiles hostFiles { &faults };
    std::unique_ptr<ide::Project> driveProject;
    std::unique_ptr<ide::Project> hostProject;
    std::string text; // what the next save writes

private:
    static ide::Project& Open(std::unique_ptr<ide::Project>& project, ide::ProjectFiles& through, const std::string& path)
    {
        if (!project) {
            auto loaded = ide::Project::Load(through, path, nullptr);
            EXPECT_TRUE(loaded) << loaded.error().message;
            project = std::move(*loaded);
        }
        return *project;
    }
};

// A save and the file it replaces. `change` (optional) prepares a change that the save then writes
// and writes nothing itself; `save` writes the machine's text and returns whether it reports
// success.
struct Save {
    const char* name;
    const char* file; // below the machine's root
    std::function<bool(Machine&)> save;
    std::function<void(Machine&)> change = {};
    const char* faultName = nullptr; // the file the save writes first, when it is not `file`
};

bool SaveForm(ide::Project& project, const std::string& caption)
{
    auto form = project.FindComponent("frmMain");
    return form && (*form)->Form()->SetProperty("Caption", ide::Value::String(caption)) && project.Save();
}

// A picture pasted into the form and saved: the text picks the picture's width, so each save
// writes other bytes.
bool SavePicture(ide::Project& project, const std::string& text)
{
    auto form = project.FindComponent("frmEntry");
    gfx::Bitmap picture(static_cast<int>(text.size()), 2, gfx::RGB(90, 60, 30));
    return form && (*form)->SetPicture("picPhoto", picture) && project.Save();
}

bool SaveModule(ide::Project& project, const std::string& comment)
{
    auto module = project.FindComponent("modAddress");
    if (!module)
        return false;
    (*module)->SetCode("' " + comment + "\r\n");
    return project.Save().has_value();
}

bool SaveOutputFile(fs::FileSystem& files, const std::string& text)
{
    bool opened = files.Open("C:\\TWK\\OUTPUT.TXT", fs::OpenMode::Output, 1).has_value();
    bool printed = opened && files.Print(1, text).has_value();
    bool closed = files.Close(1).has_value();
    return opened && printed && closed;
}

// The user code library adds a routine through TWKCODE.TMP; an empty library to begin with keeps
// the backup in the folder from the first save on.
bool SaveRoutine(Machine& m)
{
    if (!m.files.FileExists("C:\\TWK\\TWKCODE.TDF") && !m.files.WriteAllBytes("C:\\TWK\\TWKCODE.TDF", ""))
        return false;
    server::codeman::CodeLibrary library(m.files, "C:\\TWK\\");
    return library.Load() && library.Add({m.text, "", "", "Sub " + m.text + "()"}).has_value();
}

// Later saves join with a line each.
const Save Saves[] = {
    { "registry store", "WINDOWS/REGISTRY.DAT", [](Machine& m) { m.registry.SetString(reg::HKEY_CURRENT_USER, "Software\\Brellick\\Test", "Value", m.text); return !m.registry.SaveError(); } },
    { "profile file", "WINDOWS/TWK.INI", [](Machine& m) { return m.profile.WritePrivateProfileString("Test", "Value", m.text, "TWK.INI"); } },
    { "settings", "WINDOWS/REGISTRY.DAT", [](Machine& m) { m.settings.Values().codeManagerWin31HelpPath = m.text; return m.settings.SaveSettings().has_value(); } },
    { "form, drive paths", "VB/SAMPLE/frmMain.frm", [](Machine& m) { return SaveForm(m.DriveProject(), m.text); } },
    { "module, drive paths", "VB/SAMPLE/modAddress.bas", [](Machine& m) { return SaveModule(m.DriveProject(), m.text); } },
    { "project, drive paths", "VB/SAMPLE/Sample.vbp", [](Machine& m) { return m.DriveProject().Save().has_value(); }, [](Machine& m) { EXPECT_TRUE(m.DriveProject().AddFile("C:\\VB\\SAMPLE\\modExtra.bas")); } },
    { "form's companion file, drive paths", "VB/SAMPLE/frmEntry.frx", [](Machine& m) { return SavePicture(m.DriveProject(), m.text); } },
    { "form, host paths", "VB/SAMPLE/frmMain.frm", [](Machine& m) { return SaveForm(m.HostProject(), m.text); } },
    { "form's companion file, host paths", "VB/SAMPLE/frmEntry.frx", [](Machine& m) { return SavePicture(m.HostProject(), m.text); } },
    { "module, host paths", "VB/SAMPLE/modAddress.bas", [](Machine& m) { return SaveModule(m.HostProject(), m.text); } },
    { "project, host paths", "VB/SAMPLE/Sample.vbp", [](Machine& m) { return m.HostProject().Save().has_value(); }, [](Machine& m) { EXPECT_TRUE(m.HostProject().AddFile((m.root / "VB" / "SAMPLE" / "modExtra.bas").string())); } },
    { "file written with Open, Print and Close", "TWK/OUTPUT.TXT", [](Machine& m) { return SaveOutputFile(m.files, m.text); } },
    { "run programs list", "TWK/TWKPROG.TDF", [](Machine& m) {
         server::utilities::RunLists lists;
         lists.Of(server::utilities::RunKind::Document).push_back({"C:\\TWK\\" + std::to_string(m.text.size()) + ".TXT", "Notes"});
         return server::utilities::WriteRunPrograms(m.files, "C:\\TWK\\TWKPROG.TDF", lists).has_value(); } },
    { "comment templates", "TWK/TWKCOMM.TDF", [](Machine& m) { return server::WriteCommentTemplates(m.files, "C:\\TWK\\TWKCOMM.TDF", {m.text, "b", "a"}).has_value(); } },
    { "toolbar file", "TWK/TWKTOOLS.TDF", [](Machine& m) {
         server::toolbar::Buttons set;
         server::toolbar::LoadDefaultToolbar(set);
         // The text picks the layout: a different one for each save of the table's run.
         set.Delete(static_cast<int16_t>(m.text.size() % 16));
         return server::toolbar::SaveToolbarFile(set, m.files, "C:\\TWK").has_value(); } },
    { "bookmark file", "VB/SAMPLE/Sample.TWK", [](Machine& m) {
         server::utilities::clsBookMark bookmark;
         bookmark.SetBMType(server::utilities::DesignerBookmark);
         bookmark.SetContainer(m.text);
         return server::utilities::WriteBookmarkFile(m.files, "C:\\VB\\SAMPLE\\Sample.TWK", {bookmark}, "C:\\VB\\SAMPLE\\Sample.vbp").has_value(); } },
    { "user code library", "TWK/TWKCODE.TDF", SaveRoutine, {}, "TWKCODE.TMP" },
    { "user API list", "TWK/TWKUAPI.TDF", [](Machine& m) { return server::codeman::WriteUserApiList(m.files, "C:\\TWK\\", {{"C:\\A.BAS", m.text, ""}}).has_value(); } },
    { "form fixed by twk-forms taborder", "VB/SAMPLE/frmEntry.frm", [](Machine& m) {
         return apps::formfacts::WriteFormFile((m.root / "VB" / "SAMPLE" / "frmEntry.frm").string(), m.text, &m.faults).has_value(); } },
    { "captured picture", "TWK/PICTURE.BMP", [](Machine& m) {
         // The text picks the picture's size: another size, and so other bytes, for each save.
         gfx::Bitmap picture(static_cast<int>(m.text.size()), 3, gfx::RGB(10, 20, 30));
         return server::picture::SaveBitmapFile(m.files, "C:\\TWK\\PICTURE.BMP", picture).has_value(); } },
    { "picture of a form change", "TWK/CHANGE.PNG", [](Machine& m) {
         // The new version's caption is the text, so each save draws another picture.
         auto form = fs::ReadHostFile(m.root / "VB" / "SAMPLE" / "frmAbout.frm");
         std::string changed = form ? *form : "";
         if (size_t at = changed.find("About Address Book"); at != std::string::npos)
             changed.replace(at, 18, m.text);
         std::ofstream(m.root / "VB" / "SAMPLE" / "frmAbout2.frm", std::ios::binary) << changed;
         std::ostringstream err;
         return apps::forms::SaveChangePicture((m.root / "VB" / "SAMPLE" / "frmAbout.frm").string(),
                    (m.root / "VB" / "SAMPLE" / "frmAbout2.frm").string(), (m.root / "TWK" / "CHANGE.PNG").string(), 15,
                    err, &m.faults) != 2; } },
};

struct Fault {
    const char* name;
    fs::SaveStep step;
    fs::SaveFault fault;
};

const Fault Faults[] = {
    { "the disk fills while the bytes are written", fs::SaveStep::Write, fs::SaveFault::DiskFull },
    { "the folder is read-only", fs::SaveStep::Write, fs::SaveFault::ReadOnlyFolder },
    { "the disk fills when the bytes are flushed", fs::SaveStep::Flush, fs::SaveFault::DiskFull },
    { "another program holds the file", fs::SaveStep::Rename, fs::SaveFault::LockedFile },
};

std::string ReadHost(const stdfs::path& path)
{
    auto bytes = fs::ReadHostFile(path);
    return bytes ? *bytes : "<missing>";
}

std::set<std::string> Entries(const stdfs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : stdfs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(SaveFaults, EverySaveKeepsTheOldFileReportsTheFaultAndSucceedsOnRetry)
{
    for (const Save& save : Saves) {
        for (const Fault& fault : Faults) {
            SCOPED_TRACE(std::string(save.name) + " when " + fault.name);
            Machine m;
            const stdfs::path target = m.root / save.file;
            m.text = "first";
            ASSERT_TRUE(save.save(m)) << "the save works without a fault";
            const std::string old = ReadHost(target);
            const std::set<std::string> entries = Entries(target.parent_path());

            m.text = "second";
            if (save.change)
                save.change(m);
            m.faults.Arm(fault.step, fault.fault, save.faultName ? save.faultName : target.filename().string());
            EXPECT_FALSE(save.save(m)) << "the caller hears of the failure";
            EXPECT_GT(m.faults.Hits(), 0) << "the save never reached the fault";
            EXPECT_EQ(ReadHost(target), old) << "the old file is whole";
            EXPECT_EQ(Entries(target.parent_path()), entries) << "no temporary is left behind";

            m.faults.Clear();
            EXPECT_TRUE(save.save(m)) << "the same save succeeds once the fault is gone";
            EXPECT_NE(ReadHost(target), old);
            EXPECT_EQ(Entries(target.parent_path()), entries);
        }
    }
}

// A form and its companion file are saved together or not at all: whichever of the two fails,
// both keep their old bytes, and the old form still finds its pictures.
TEST(SaveFaults, AFormAndItsCompanionFileKeepTheirOldBytesTogether)
{
    for (const char* failing : {"frmEntry.frx", "frmEntry.frm"}) {
        for (const Fault& fault : Faults) {
            SCOPED_TRACE(std::string(failing) + " fails when " + fault.name);
            Machine m;
            const stdfs::path folder = m.root / "VB" / "SAMPLE";
            ASSERT_TRUE(SavePicture(m.HostProject(), "first"));
            const std::string oldForm = ReadHost(folder / "frmEntry.frm");
            const std::string oldCompanion = ReadHost(folder / "frmEntry.frx");
            const std::set<std::string> entries = Entries(folder);

            m.faults.Arm(fault.step, fault.fault, failing);
            EXPECT_FALSE(SavePicture(m.HostProject(), "second"));
            EXPECT_EQ(ReadHost(folder / "frmEntry.frm"), oldForm);
            EXPECT_EQ(ReadHost(folder / "frmEntry.frx"), oldCompanion);
            EXPECT_EQ(Entries(folder), entries);

            m.faults.Clear();
            EXPECT_TRUE(m.HostProject().Save());
            EXPECT_NE(ReadHost(folder / "frmEntry.frm"), oldForm);
            EXPECT_TRUE(ReadHost(folder / "frmEntry.frx").starts_with(oldCompanion)) << "the records written before stay where they were";
        }
    }
}

} // namespace

// A form file marked read-only is not replaced by the IDE's save, through drive paths or host
// paths: the save reports it and the file keeps its bytes and its mode.
TEST(SaveFaults, AReadOnlyFormIsNotReplaced)
{
    for (bool drive : {true, false}) {
        SCOPED_TRACE(drive ? "drive paths" : "host paths");
        Machine m;
        const stdfs::path form = m.root / "VB" / "SAMPLE" / "frmMain.frm";
        const std::string old = ReadHost(form);
        stdfs::permissions(form, stdfs::perms::owner_read | stdfs::perms::group_read | stdfs::perms::others_read);
        ide::Project& project = drive ? m.DriveProject() : m.HostProject();
        auto component = project.FindComponent("frmMain");
        ASSERT_TRUE(component.has_value());
        ASSERT_TRUE((*component)->Form()->SetProperty("Caption", ide::Value::String("changed")));
        ide::Expected<void> saved = project.Save();
        ASSERT_FALSE(saved.has_value());
        EXPECT_NE(saved.error().file.find("frmMain.frm"), std::string::npos) << saved.error().file;
        EXPECT_EQ(ReadHost(form), old);
        EXPECT_EQ(stdfs::status(form).permissions() & stdfs::perms::all,
            stdfs::perms::owner_read | stdfs::perms::group_read | stdfs::perms::others_read);
        stdfs::permissions(form, stdfs::perms::owner_read | stdfs::perms::owner_write);
        EXPECT_TRUE(project.Save().has_value()) << "saved once the file may be written";
    }
}
