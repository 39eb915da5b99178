// One component of a project.
#include "ide/Component.h"

namespace ide {

Expected<std::unique_ptr<Component>> Component::FromBytes(ComponentKind kind, std::string_view bytes,
    const std::string& fileName, const std::string& listedName)
{
    std::string shownName = fileName;
    if (size_t slash = shownName.find_last_of("/\\"); slash != std::string::npos)
        shownName = shownName.substr(slash + 1);
    forms::Result<forms::FormFile> parsed = kind == ComponentKind::Module
        ? forms::FormFile::ParseModule(bytes, shownName)
        : forms::FormFile::Parse(bytes, shownName);
    if (!parsed) {
        const forms::ParseError& error = parsed.error();
        return std::unexpected(Error {ErrorCode::ParseFailed, error.Message(), fileName, error.line});
    }
    std::unique_ptr<Component> component(new Component);
    component->m_kind = kind;
    component->m_fileName = fileName;
    component->m_file = std::make_unique<forms::FormFile>(std::move(*parsed));
    forms::FormFile& file = *component->m_file;
    if (std::optional<std::string> name = file.AttributeValue("VB_Name"))
        component->m_name = *name;
    else if (file.Root() && !file.Root()->Name().empty())
        component->m_name = file.Root()->Name();
    else if (!listedName.empty())
        component->m_name = listedName;
    else
        component->m_name = shownName.substr(0, shownName.find('.'));
    if ((kind == ComponentKind::Form || kind == ComponentKind::UserControl) && file.Root()) {
        component->m_form = std::make_unique<FormModel>(file);
        Component* self = component.get();
        component->m_form->OnChange = [self] {
            self->m_name = self->m_form->Name();
            self->MarkDirty();
        };
    }
    return component;
}

FileType Component::GetFileType() const
{
    switch (m_kind) {
    case ComponentKind::Form: return FileType::Form;
    case ComponentKind::Module: return FileType::Module;
    case ComponentKind::Class: return FileType::Class;
    case ComponentKind::UserControl: return FileType::UserControl;
    }
    return FileType::Form;
}

void Component::SetCode(std::string code)
{
    m_file->SetCode(std::move(code));
    MarkDirty();
}

void Component::MarkDirty()
{
    m_dirty = true;
    if (OnChange)
        OnChange();
}

} // namespace ide
