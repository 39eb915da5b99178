// One component of a project: a form, a code module, a class or a user control, with its file.
#pragma once

#include "ide/Control.h"
#include "ide/ProjectEvents.h"
#include "ide/ProjectFile.h"
#include "ide/ProjectTypes.h"
#include "platform/forms/FormFile.h"
#include "platform/gfx/Bitmap.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ide {

enum class ComponentKind { Form, Module, Class, UserControl };

class Component {
public:
    // Reads a component from its file's bytes; a file that cannot be read fails with its line.
    static Expected<std::unique_ptr<Component>> FromBytes(ComponentKind kind, std::string_view bytes,
        const std::string& fileName, const std::string& listedName);

    const std::string& Name() const { return m_name; }
    ComponentKind Kind() const { return m_kind; }
    FileType GetFileType() const;
    bool IsDirty() const { return m_dirty; }
    // FileNames(0): where the component is saved; empty for one that never was.
    const std::string& FileName() const { return m_fileName; }

    // The code after the form block and attributes.
    const std::string& Code() const { return m_file->Code(); }
    void SetCode(std::string code);

    // The designer's model of a form or user control; null for modules and classes.
    FormModel* Form() { return m_form.get(); }
    const FormModel* Form() const { return m_form.get(); }
    forms::FormFile& File() { return *m_file; }

    // The bytes the component saves as.
    std::string Write() const { return m_file->Write(); }

    void MarkDirty();

    // The pictures of the form's objects (the form's own under its name; an array element as
    // "Name(3)"), kept in the form's binary companion file: pasting one sets the object's Picture,
    // saving writes the companion file, loading reads it back.
    Expected<void> SetPicture(std::string_view objectName, const gfx::Bitmap& picture);
    const gfx::Bitmap* Picture(std::string_view objectName) const;
    const gfx::Bitmap* Picture(const DesignObject& object) const;
    // Whether saving the form writes a companion file: it has one, or a picture was pasted.
    bool HasPictures() const { return !m_companion.empty() || !m_changedPictures.empty(); }
    // The companion file's name beside the form file ("frmEntry.frx").
    std::string CompanionName(const std::string& formPath) const;
    // The companion file's bytes for a save to `formPath`. Records are only ever added: every
    // record read stays at its offset with its bytes, and each pasted picture is appended as a new
    // record, so that no property line of the form points elsewhere than before. The form's lines
    // that name a pasted picture, or a companion file of another name, are rewritten to match.
    std::string WriteCompanion(const std::string& formPath);
    // After both files of a save are written: the bytes written are the companion file now.
    void CompanionSaved(std::string bytes);
    // Reads every record the form's property lines point at. A record that cannot be read or
    // decoded is kept as bytes (an unreadable picture shows empty) and told in a notice naming
    // the file, the property and the offset. `companionFile` is the file's name for the notices;
    // nullopt bytes mean the file is missing.
    void ReadCompanion(std::optional<std::string_view> bytes, const std::string& companionFile = {});
    const std::vector<std::string>& CompanionNotices() const { return m_notices; }
    // What the reading found, for reports over many forms.
    struct CompanionCounts {
        int records = 0;  // references read as records
        int decoded = 0;  // records whose content was understood (pictures drawn, lists, texts)
        int keptAsBytes = 0; // records kept only as bytes (other makers' data, metafiles, undecodable)
        int pictures = 0; // pictures decoded
    };
    const CompanionCounts& Counts() const { return m_counts; }

    // Called after every change, so that the project follows.
    std::function<void()> OnChange;

private:
    friend class Project;
    Component() = default;

    ComponentKind m_kind = ComponentKind::Form;
    std::string m_name;
    std::string m_fileName;
    bool m_dirty = false;
    std::unique_ptr<forms::FormFile> m_file;
    std::unique_ptr<FormModel> m_form;
    ProjectFile::Entry* m_entry = nullptr; // its line in the project file
    struct NameOrder {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return forms::NameLess(a, b); }
    };
    std::map<std::string, gfx::Bitmap, NameOrder> m_pictures;
    std::map<std::string, gfx::Bitmap, NameOrder> m_changedPictures; // pasted, not yet saved
    std::string m_companion;                                          // the companion file as read or last saved
    std::vector<std::string> m_notices;
    CompanionCounts m_counts;
};

} // namespace ide
