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

    // The pictures of the form's objects (the form's own under its name), kept in the form's
    // binary companion file: pasting one sets the object's Picture, saving writes the companion
    // file, loading reads it back.
    Expected<void> SetPicture(std::string_view objectName, const gfx::Bitmap& picture);
    const gfx::Bitmap* Picture(std::string_view objectName) const;
    bool HasPictures() const { return !m_pictures.empty(); }
    // The companion file's name beside the form file ("frmEntry.frx") and its bytes, with each
    // object's Picture pointing at its record; the form file's text changes with it.
    std::string CompanionName(const std::string& formPath) const;
    std::string WriteCompanion(const std::string& formPath);
    // Reads the records the Picture properties point at from the companion file's bytes.
    void ReadCompanion(std::string_view bytes);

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
};

} // namespace ide
