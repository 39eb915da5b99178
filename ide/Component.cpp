// One component of a project.
#include "ide/Component.h"

#include "platform/gfx/ImageFile.h"

#include <charconv>
#include <cstdio>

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

namespace {

DesignObject* ObjectNamed(FormModel& form, std::string_view name)
{
    if (forms::NamesEqual(form.Name(), name))
        return &form;
    return form.FindTemplate(name);
}

// "frmEntry.frx":0000, the Picture line's reference to a record of the companion file.
std::string Reference(const std::string& companion, size_t offset)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "%04zX", offset);
    return "\"" + companion + "\":" + hex;
}

} // namespace

Expected<void> Component::SetPicture(std::string_view objectName, const gfx::Bitmap& picture)
{
    DesignObject* object = m_form ? ObjectNamed(*m_form, objectName) : nullptr;
    if (!object)
        return Fail(ErrorCode::NoSuchControl, "'" + m_name + "' has no object '" + std::string(objectName) + "'");
    std::string name = object->Name();
    m_pictures[name] = picture;
    // The record's place is settled when the form is saved.
    return object->SetProperty("Picture", Value::Binary(Reference(CompanionName(m_fileName.empty() ? m_name : m_fileName), 0)));
}

const gfx::Bitmap* Component::Picture(std::string_view objectName) const
{
    auto found = m_pictures.find(objectName);
    return found == m_pictures.end() ? nullptr : &found->second;
}

std::string Component::CompanionName(const std::string& formPath) const
{
    std::string name = formPath;
    if (size_t slash = name.find_last_of("/\\"); slash != std::string::npos)
        name = name.substr(slash + 1);
    if (size_t dot = name.find_last_of('.'); dot != std::string::npos)
        name = name.substr(0, dot);
    return name + ".frx";
}

std::string Component::WriteCompanion(const std::string& formPath)
{
    std::string bytes;
    std::string companion = CompanionName(formPath);
    for (const auto& [name, picture] : m_pictures) {
        DesignObject* object = m_form ? ObjectNamed(*m_form, name) : nullptr;
        if (!object)
            continue;
        // Each record is a whole bitmap file, which carries its own length.
        std::vector<uint8_t> record = gfx::EncodeBmp(picture);
        (void)object->SetProperty("Picture", Value::Binary(Reference(companion, bytes.size())));
        bytes.append(record.begin(), record.end());
    }
    return bytes;
}

void Component::ReadCompanion(std::string_view bytes)
{
    if (!m_form)
        return;
    std::vector<DesignObject*> objects {m_form.get()};
    for (ControlModel* control : m_form->ControlTemplates())
        objects.push_back(control);
    for (DesignObject* object : objects) {
        Expected<Value> value = object->GetProperty("Picture");
        if (!value || value->GetType() != Value::Type::Binary)
            continue;
        std::string_view text = value->Text();
        size_t colon = text.find_last_of(':');
        if (colon == std::string_view::npos)
            continue;
        size_t offset = 0;
        std::string_view hex = text.substr(colon + 1);
        if (std::from_chars(hex.data(), hex.data() + hex.size(), offset, 16).ec != std::errc() || offset + 6 > bytes.size())
            continue;
        auto at = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + i])); };
        size_t length = at(2) | at(3) << 8 | at(4) << 16 | at(5) << 24;
        if (length > bytes.size() - offset)
            continue;
        std::string_view record = bytes.substr(offset, length);
        auto picture = gfx::DecodeBmp(std::vector<uint8_t>(record.begin(), record.end()));
        if (picture)
            m_pictures[object->Name()] = std::move(*picture);
    }
}

void Component::MarkDirty()
{
    m_dirty = true;
    if (OnChange)
        OnChange();
}

} // namespace ide
