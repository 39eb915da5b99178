// Loading, saving and the contents of a project.
#include "ide/Project.h"

#include "ide/ProjectHost.h"
#include "platform/gfx/OutlineText.h"

#include <algorithm>
#include <cassert>

namespace ide {

namespace {

// Maps a project-file entry key to a component kind by comparing with forms::NamesEqual. Any other
// key gives nullopt, so Load passes over every entry that does not list a component.
std::optional<ComponentKind> KindOfKey(std::string_view key)
{
    if (forms::NamesEqual(key, "Form"))
        return ComponentKind::Form;
    if (forms::NamesEqual(key, "Module"))
        return ComponentKind::Module;
    if (forms::NamesEqual(key, "Class"))
        return ComponentKind::Class;
    if (forms::NamesEqual(key, "UserControl"))
        return ComponentKind::UserControl;
    return std::nullopt;
}

// Chooses the kind from the text after the last dot, so "Main.bas" gives Module. A path with no
// dot, or an unknown extension, gives nullopt, which AddFile reports as a parse failure naming the
// path.
std::optional<ComponentKind> KindOfPath(std::string_view path)
{
    size_t dot = path.find_last_of('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    std::string_view extension = path.substr(dot + 1);
    if (forms::NamesEqual(extension, "frm"))
        return ComponentKind::Form;
    if (forms::NamesEqual(extension, "bas"))
        return ComponentKind::Module;
    if (forms::NamesEqual(extension, "cls"))
        return ComponentKind::Class;
    if (forms::NamesEqual(extension, "ctl"))
        return ComponentKind::UserControl;
    return std::nullopt;
}

// The reverse of KindOfKey. The return after the switch is reached only by a value outside the
// four enumerators and falls back to the form key.
std::string_view KeyOf(ComponentKind kind)
{
    switch (kind) {
    case ComponentKind::Form: return "Form";
    case ComponentKind::Module: return "Module";
    case ComponentKind::Class: return "Class";
    case ComponentKind::UserControl: return "UserControl";
    }
    return "Form";
}

// SaveComponent uses this to name a file for a component that has none: Module2 gets the folder, a
// separator and "Module2.bas".
std::string_view ExtensionOf(ComponentKind kind)
{
    switch (kind) {
    case ComponentKind::Form: return ".frm";
    case ComponentKind::Module: return ".bas";
    case ComponentKind::Class: return ".cls";
    case ComponentKind::UserControl: return ".ctl";
    }
    return ".frm";
}

// The line a project file gives a component.
std::string ListingFor(ComponentKind kind, const std::string& name, const std::string& listedPath)
{
    // Modules and classes are listed as "name; path", so Module1 at Module1.bas gives "Module1;
    // Module1.bas". Forms and user controls list only the path.
    if (kind == ComponentKind::Module || kind == ComponentKind::Class)
        return name + "; " + listedPath;
    return listedPath;
}

// Template for a new form. AddNewComponent replaces every "Form1" in it with the new form's name,
// so the form's name, caption, link topic and VB_Name all follow.
constexpr std::string_view kNewForm =
    "VERSION 4.00\r\n"
    "Begin VB.Form Form1 \r\n"
    "   Caption         =   \"Form1\"\r\n"
    "   ClientHeight    =   3195\r\n"
    "   ClientLeft      =   1140\r\n"
    "   ClientTop       =   1515\r\n"
    "   ClientWidth     =   4680\r\n"
    "   Height          =   3600\r\n"
    "   Left            =   1080\r\n"
    "   LinkTopic       =   \"Form1\"\r\n"
    "   ScaleHeight     =   3195\r\n"
    "   ScaleWidth      =   4680\r\n"
    "   Top             =   1170\r\n"
    "   Width           =   4800\r\n"
    "End\r\n"
    "Attribute VB_Name = \"Form1\"\r\n"
    "Attribute VB_Creatable = False\r\n"
    "Attribute VB_Exposed = False\r\n";

// A new project file holds only its name, so Name() reads Project1 and no component is listed
// until one is saved or added from a file.
constexpr std::string_view kNewProject = "Name=\"Project1\"\r\n";

} // namespace

namespace {

// A form's records come from its binary companion file beside it.
void ReadCompanionOf(ProjectFiles& files, Component& component, const std::string& formPath)
{
    // Only components with a designer have a companion file; modules and classes return here.
    if (!component.Form())
        return;
    std::string companion = component.CompanionName(formPath);
    std::optional<std::string> found = files.FindListedFile(files.FolderOf(formPath), companion);
    // A companion that is missing or cannot be read reaches ReadCompanion as nullopt. The
    // component still learns the companion name it expects.
    Expected<std::string> bytes = found ? files.ReadFile(*found) : Expected<std::string>(std::string());
    component.ReadCompanion(found && bytes ? std::optional<std::string_view>(*bytes) : std::nullopt, companion);
}

} // namespace

Expected<std::unique_ptr<Project>> Project::Load(ProjectFiles& files, const std::string& path, FileEventSinks* sinks)
{
    // A project file that cannot be read fails before any sink hears of the load.
    Expected<std::string> bytes = files.ReadFile(path);
    if (!bytes)
        return std::unexpected(bytes.error());
    std::unique_ptr<Project> project(new Project(files, sinks));
    project->m_fileName = path;
    project->m_file = ProjectFile::Parse(*bytes);
    std::string folder = files.FolderOf(path);

    struct Listed {
        ProjectFile::Entry* entry;
        ComponentKind kind;
        std::string path;
    };
    // Files are found first and read second, so BeforeLoadFile receives the project path followed
    // by every listed component file that exists, before any component is parsed.
    std::vector<Listed> listed;
    std::vector<std::string> loading {path};
    for (const auto& entry : project->m_file.Entries()) {
        std::optional<ComponentKind> kind = KindOfKey(entry->key);
        if (!kind)
            continue;
        std::optional<std::string> found = files.FindListedFile(folder, entry->ListedPath());
        // A listed file that cannot be found is recorded in m_missing with its key and listed
        // path, and the load carries on. A file that is found but fails to read or parse fails the
        // whole load.
        if (!found) {
            project->m_missing.push_back({entry->key, entry->ListedPath()});
            continue;
        }
        // The entry stays owned by m_file. The component keeps this pointer so that saving and
        // removing can reach its line in the project file.
        listed.push_back({entry.get(), *kind, *found});
        loading.push_back(*found);
    }
    project->FireEvents([&](FileEvents& sink) { sink.BeforeLoadFile(loading); });

    for (const Listed& item : listed) {
        Expected<std::string> componentBytes = files.ReadFile(item.path);
        if (!componentBytes)
            return std::unexpected(componentBytes.error());
        Expected<std::unique_ptr<Component>> component =
            Component::FromBytes(item.kind, *componentBytes, item.path, item.entry->ListedName());
        if (!component)
            return std::unexpected(component.error());
        // A form's pictures come from its binary companion file, when it has one.
        ReadCompanionOf(files, **component, item.path);
        (*component)->m_entry = item.entry;
        project->Adopt(std::move(*component));
    }
    // The first component becomes selected; an empty project selects nothing.
    project->m_selected = project->m_components.empty() ? nullptr : project->m_components.front().get();
    return project;
}

std::unique_ptr<Project> Project::New(ProjectFiles& files, FileEventSinks* sinks)
{
    std::unique_ptr<Project> project(new Project(files, sinks));
    project->m_file = ProjectFile::Parse(kNewProject);
    // The template is constant, so its parse is expected to succeed; the assert checks this in
    // debug builds.
    Expected<std::unique_ptr<Component>> form = Component::FromBytes(ComponentKind::Form, kNewForm, "", "Form1");
    assert(form && "the new-form template parses");
    (*form)->m_fileName.clear();
    project->Adopt(std::move(*form));
    project->m_selected = project->m_components.front().get();
    // The next Save writes the project file even if no component changed.
    project->m_listChanged = true;
    return project;
}

void Project::Adopt(std::unique_ptr<Component> component)
{
    // Every adopted component reports edits to MarkDirty. The lambda captures this, so the project
    // must outlive the component, which its ownership through m_components provides.
    component->OnChange = [this] { MarkDirty(); };
    m_components.push_back(std::move(component));
}

// A project file without a Name entry still reports Project1.
std::string Project::Name() const { return m_file.Value("Name").value_or("Project1"); }

std::vector<Component*> Project::Components() const
{
    std::vector<Component*> out;
    for (const auto& component : m_components)
        out.push_back(component.get());
    return out;
}

Expected<Component*> Project::ComponentAt(int position) const
{
    // Positions are zero-based: with three components, 0 to 2 succeed and both -1 and 3 fail with
    // NoSuchComponent.
    if (position < 0 || position >= ComponentCount())
        return Fail(ErrorCode::NoSuchComponent, "No component at position " + std::to_string(position));
    return m_components[static_cast<size_t>(position)].get();
}

Expected<Component*> Project::FindComponent(std::string_view name) const
{
    // The first match in list order wins.
    for (const auto& component : m_components) {
        if (forms::NamesEqual(component->Name(), name))
            return component.get();
    }
    return Fail(ErrorCode::NoSuchComponent, "No component '" + std::string(name) + "'");
}

std::vector<Component*> Project::SelectedComponents() const
{
    // At most one component is selected, so the vector is empty or holds that one.
    if (!m_selected)
        return {};
    return {m_selected};
}

void Project::SelectComponent(Component& component) { m_selected = &component; }

Expected<FormModel*> Project::ActiveForm() const
{
    // RemoveComponent clears m_activeForm when it removes that component; an active component that
    // has no form is refused as well.
    if (!m_activeForm || !m_activeForm->Form())
        return Fail(ErrorCode::NoActiveForm, "No form is active");
    return m_activeForm->Form();
}

Expected<void> Project::SetActiveForm(Component& component)
{
    if (!component.Form())
        return Fail(ErrorCode::NoActiveForm, "'" + component.Name() + "' has no designer");
    m_activeForm = &component;
    return {};
}

Expected<void> Project::WriteFile(const std::string& path, const std::string& bytes)
{
    // If a sink sets cancel, the write is refused before the disk is touched.
    bool cancel = false;
    FireEvents([&](FileEvents& sink) { sink.RequestWriteFile(path, cancel); });
    if (cancel)
        return Fail(ErrorCode::Cancelled, "Writing '" + path + "' was cancelled");
    Expected<void> written = m_files->WriteFileAtomically(path, bytes);
    // AfterWriteFile gets -1 for a written file and 0 for a failed one.
    int16_t success = written ? -1 : 0;
    FireEvents([&](FileEvents& sink) { sink.AfterWriteFile(path, success); });
    return written;
}

Expected<void> Project::SaveComponent(Component& component)
{
    std::string path = component.m_fileName;
    // A component without a file name gets one beside the project file: the component's name plus
    // its kind's extension. A backslash is used as the separator when the project path contains
    // one, otherwise a slash. Sinks are offered the proposed path and may cancel.
    if (path.empty()) {
        if (m_fileName.empty())
            return Fail(ErrorCode::WriteFailed, "Save the project under a file name first");
        std::string folder = m_files->FolderOf(m_fileName);
        std::string separator = m_fileName.find('\\') != std::string::npos ? "\\" : "/";
        path = folder + separator + component.Name() + std::string(ExtensionOf(component.Kind()));
        bool cancel = false;
        FireEvents([&](FileEvents& sink) { sink.DoGetNewFileName(component.GetFileType(), path, "", cancel); });
        if (cancel)
            return Fail(ErrorCode::Cancelled, "Saving '" + component.Name() + "' was cancelled");
    }
    // A form and its companion file are saved together or not at all: the companion file goes
    // first, and when the form file then cannot be written, the companion file gets its old bytes
    // back, so that the old form finds its records where it expects them.
    std::optional<std::string> companionPath;
    std::optional<std::string> oldCompanion;
    std::string pictures;
    // Pictures are prepared before any write, so a form with pictures never reaches disk without
    // its companion bytes.
    if (component.HasPictures()) {
        std::string separator = path.find('\\') != std::string::npos ? "\\" : "/";
        std::string folder = m_files->FolderOf(path);
        pictures = component.WriteCompanion(path);
        // A companion file already listed in the folder is reused where it was found. Otherwise it
        // goes beside the form under CompanionName.
        companionPath = m_files->FindListedFile(folder, component.CompanionName(path))
            .value_or(folder + separator + component.CompanionName(path));
        if (Expected<std::string> old = m_files->ReadFile(*companionPath))
            oldCompanion = std::move(*old);
        // An unchanged companion is not rewritten, so a later failure of the form write leaves
        // nothing to restore.
        if (!oldCompanion || *oldCompanion != pictures) {
            Expected<void> written = WriteFile(*companionPath, pictures);
            if (!written)
                return written;
        }
    }
    Expected<void> written = WriteFile(path, component.Write());
    if (!written) {
        // Rollback restores the old companion bytes if they were replaced, or removes a companion
        // that did not exist before. Errors from this cleanup are ignored, so the caller sees the
        // form write's error.
        if (companionPath && oldCompanion && *oldCompanion != pictures)
            (void)m_files->WriteFileAtomically(*companionPath, *oldCompanion);
        else if (companionPath && !oldCompanion)
            (void)m_files->RemoveFile(*companionPath);
        return written;
    }
    // The written companion bytes are recorded only once the form file is on disk too.
    if (companionPath)
        component.CompanionSaved(std::move(pictures));
    // A component saved for the first time gets its project-file line now, listed relative to the
    // project's folder, and the project file is flagged for rewriting.
    if (!component.m_entry) {
        std::string listed = m_files->ListedPathFor(m_files->FolderOf(m_fileName), path);
        component.m_entry = &m_file.AddComponent(std::string(KeyOf(component.Kind())),
            ListingFor(component.Kind(), component.Name(), listed));
        m_listChanged = true;
    }
    // The file name and clean state change only after every write succeeded. A failed save leaves
    // the component dirty or unnamed, so a later Save tries it again.
    component.m_fileName = path;
    component.m_dirty = false;
    return {};
}

Expected<void> Project::Save()
{
    if (m_fileName.empty())
        return Fail(ErrorCode::WriteFailed, "Save the project under a file name first");
    // Components are saved in list order, and the first failure stops the loop. Those already
    // saved stay saved, and the project file is then not written.
    for (const auto& component : m_components) {
        if (component->IsDirty() || component->FileName().empty()) {
            Expected<void> saved = SaveComponent(*component);
            if (!saved)
                return saved;
        }
    }
    // The project file is rewritten only when its component list or its own name changed.
    if (m_listChanged) {
        Expected<void> written = WriteFile(m_fileName, m_file.Write());
        if (!written)
            return written;
        m_listChanged = false;
    }
    // The project is marked clean only when every step above succeeded.
    m_dirty = false;
    return {};
}

Expected<void> Project::SaveAs(const std::string& projectPath)
{
    std::string old = m_fileName;
    // A rename is announced only when there was an old name that differs, so the first SaveAs of a
    // new project fires no rename events.
    if (!old.empty() && old != projectPath) {
        bool cancel = false;
        FireEvents([&](FileEvents& sink) { sink.RequestChangeFileName(FileType::Project, projectPath, old, cancel); });
        if (cancel)
            return Fail(ErrorCode::Cancelled, "Renaming the project was cancelled");
    }
    // Save needs m_fileName set first. m_listChanged makes it write the project file at the new
    // path even if nothing else changed.
    m_fileName = projectPath;
    m_listChanged = true;
    Expected<void> saved = Save();
    if (saved && !old.empty() && old != projectPath)
        FireEvents([&](FileEvents& sink) { sink.AfterChangeFileName(FileType::Project, projectPath, old); });
    return saved;
}

Expected<Component*> Project::AddNewComponent(ComponentKind kind)
{
    // Only forms and modules have a template here; classes and user controls are refused.
    if (kind != ComponentKind::Form && kind != ComponentKind::Module)
        return Fail(ErrorCode::InvalidValue, "Only forms and modules can be added new");
    std::string prefix = kind == ComponentKind::Form ? "Form" : "Module";
    // Picks the lowest unused number: with Form1 and Form3 present, Form2 is chosen.
    int number = 1;
    while (FindComponent(prefix + std::to_string(number)))
        ++number;
    std::string name = prefix + std::to_string(number);
    std::string bytes;
    if (kind == ComponentKind::Form) {
        bytes = kNewForm;
        // The search resumes past the inserted name, so a name that itself contains "Form1", such
        // as Form10, is not replaced again. The 5 is the length of "Form1".
        for (size_t at = bytes.find("Form1"); at != std::string::npos; at = bytes.find("Form1", at + name.size()))
            bytes.replace(at, 5, name);
    } else {
        // A new module holds only its VB_Name attribute.
        bytes = "Attribute VB_Name = \"" + name + "\"\r\n";
    }
    Expected<std::unique_ptr<Component>> component = Component::FromBytes(kind, bytes, "", name);
    if (!component)
        return std::unexpected(component.error());
    Component* added = component->get();
    // With no file name and a dirty flag, the next Save picks a path and writes the component. It
    // has no entry yet, so its line is added at that save.
    added->m_fileName.clear();
    added->m_dirty = true;
    Adopt(std::move(*component));
    m_listChanged = true;
    MarkDirty();
    return added;
}

Expected<Component*> Project::AddFile(const std::string& path)
{
    std::optional<ComponentKind> kind = KindOfPath(path);
    if (!kind)
        return std::unexpected(Error {ErrorCode::ParseFailed, "Not a form, module or class file: '" + path + "'", path, 0});
    Expected<std::string> bytes = m_files->ReadFile(path);
    if (!bytes)
        return std::unexpected(bytes.error());
    Expected<std::unique_ptr<Component>> component = Component::FromBytes(*kind, *bytes, path, {});
    if (!component)
        return std::unexpected(component.error());
    ReadCompanionOf(*m_files, **component, path);
    // The listed path is relative to the project's folder, or to the file's own folder while the
    // project has no file name.
    std::string folder = m_fileName.empty() ? m_files->FolderOf(path) : m_files->FolderOf(m_fileName);
    std::string listed = m_files->ListedPathFor(folder, path);
    (*component)->m_entry = &m_file.AddComponent(std::string(KeyOf(*kind)), ListingFor(*kind, (*component)->Name(), listed));
    Component* added = component->get();
    Adopt(std::move(*component));
    m_listChanged = true;
    MarkDirty();
    FireEvents([&](FileEvents& sink) { sink.AfterAddFile(path); });
    return added;
}

Expected<void> Project::RemoveComponent(Component& component)
{
    // The component is found by address, so one from another project fails with NoSuchComponent.
    auto it = std::find_if(m_components.begin(), m_components.end(), [&](const auto& c) { return c.get() == &component; });
    if (it == m_components.end())
        return Fail(ErrorCode::NoSuchComponent, "The component is not in the project");
    // The file name is copied because erase destroys the component before the sinks are told.
    std::string fileName = component.FileName();
    // The entry is removed while the component still exists, since m_entry points into m_file.
    if (component.m_entry)
        m_file.Remove(*component.m_entry);
    if (m_activeForm == &component)
        m_activeForm = nullptr;
    m_components.erase(it);
    // When the selected component is removed, selection moves to the first remaining one.
    if (m_selected == &component)
        m_selected = m_components.empty() ? nullptr : m_components.front().get();
    m_listChanged = true;
    MarkDirty();
    FireEvents([&](FileEvents& sink) { sink.AfterRemoveFile(fileName); });
    return {};
}

// The project file comes first, then each component that has a file; unsaved components are left
// out.
std::vector<std::string> Project::FileNames() const
{
    std::vector<std::string> names;
    if (!m_fileName.empty())
        names.push_back(m_fileName);
    for (const auto& component : m_components) {
        if (!component->FileName().empty())
            names.push_back(component->FileName());
    }
    return names;
}

// ---- Dump ----

std::string PrintControls(const FormModel& form)
{
    std::string out;
    // Names are in the code page of the system that saved the form; the terminal reads UTF-8.
    int charset = 0;
    if (const forms::Block* font = form.Block().FindGroup("Font"))
        if (const forms::Property* set = font->FindProperty("Charset"); set && set->Number())
            charset = static_cast<int>(*set->Number());
    auto shown = [charset](const std::string& name) {
        // Names made only of ASCII bytes are printed unchanged.
        bool plain = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        return plain ? name : gfx::CodePageToUtf8(name, charset);
    };
    // A missing or non-numeric property prints as "-".
    auto measure = [](const ControlModel& control, std::string_view name) -> std::string {
        Expected<Value> value = control.GetProperty(name);
        if (!value || value->GetType() != Value::Type::Number)
            return "-";
        return forms::FormatNumber(value->AsNumber());
    };
    // Each control template gives one line: name, index, class, container name, then Left, Top,
    // Width, Height and TabIndex, separated by spaces.
    for (const ControlModel* control : form.ControlTemplates()) {
        out += shown(control->Name());
        out += ' ';
        out += std::to_string(control->Index());
        out += ' ';
        out += control->ClassName();
        out += ' ';
        out += shown(control->Container()->Name());
        for (std::string_view name : {"Left", "Top", "Width", "Height", "TabIndex"}) {
            out += ' ';
            out += measure(*control, name);
        }
        out += '\n';
    }
    return out;
}

std::string DumpProject(const Project& project)
{
    std::string out;
    for (const Component* component : project.Components()) {
        // Only forms with a designer model are dumped, each under a "form <name>" line.
        if (component->Kind() != ComponentKind::Form || !component->Form())
            continue;
        out += "form " + component->Name() + "\n";
        out += PrintControls(*component->Form());
    }
    return out;
}

// ---- ProjectHost ----

void ProjectHost::CloseProject()
{
    if (!m_project)
        return;
    // The file names are collected before the project is destroyed, so that AfterCloseFile can
    // list them.
    std::vector<std::string> names = m_project->FileNames();
    m_project.reset();
    m_sinks.Each([&](FileEvents& sink) { sink.AfterCloseFile(names); });
}

Expected<Project*> ProjectHost::LoadProject(const std::string& path)
{
    // The new project is fully loaded before the old one is closed, so a failed load leaves the
    // open project as it was.
    Expected<std::unique_ptr<Project>> loaded = Project::Load(*m_files, path, &m_sinks);
    if (!loaded)
        return std::unexpected(loaded.error());
    // Sinks hear AfterCloseFile for the old project before AfterOpenProject for the new one.
    CloseProject();
    m_project = std::move(*loaded);
    m_sinks.Each([&](FileEvents& sink) { sink.AfterOpenProject(path); });
    return m_project.get();
}

Project& ProjectHost::NewProject()
{
    CloseProject();
    // The new project's sinks are the host's own, so later file events reach the same listeners.
    m_project = Project::New(*m_files, &m_sinks);
    std::string name = m_project->Name();
    m_sinks.Each([&](FileEvents& sink) { sink.AfterNewProject(name); });
    return *m_project;
}

} // namespace ide
