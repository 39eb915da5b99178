// One component of a project.
#include "ide/Component.h"

#include "platform/forms/Companion.h"
#include "platform/gfx/ImageFile.h"
#include "platform/gfx/PictureFile.h"
#include "platform/gfx/SystemColors.h"

#include <algorithm>

#include <charconv>
#include <cstdio>

namespace ide {

Expected<std::unique_ptr<Component>> Component::FromBytes(ComponentKind kind, std::string_view bytes,
    const std::string& fileName, const std::string& listedName)
{
    // The shown name drops any directory, so "forms\frmEntry.frm" gives "frmEntry.frm"; parsing
    // and the last name fallback use it.
    std::string shownName = fileName;
    if (size_t slash = shownName.find_last_of("/\\"); slash != std::string::npos)
        shownName = shownName.substr(slash + 1);
    // Modules go through ParseModule; every other kind goes through Parse.
    forms::Result<forms::FormFile> parsed = kind == ComponentKind::Module
        ? forms::FormFile::ParseModule(bytes, shownName)
        : forms::FormFile::Parse(bytes, shownName);
    if (!parsed) {
        const forms::ParseError& error = parsed.error();
        // The error keeps the full file name and the parser's line.
        return std::unexpected(Error {ErrorCode::ParseFailed, error.Message(), fileName, error.line});
    }
    std::unique_ptr<Component> component(new Component);
    component->m_kind = kind;
    component->m_fileName = fileName;
    component->m_file = std::make_unique<forms::FormFile>(std::move(*parsed));
    forms::FormFile& file = *component->m_file;
    // The name comes from the VB_Name attribute, then the root block's name, then the project's
    // listed name, and last the shown name up to its first dot ("frmEntry.frm" gives "frmEntry").
    if (std::optional<std::string> name = file.AttributeValue("VB_Name"))
        component->m_name = *name;
    else if (file.Root() && !file.Root()->Name().empty())
        component->m_name = file.Root()->Name();
    else if (!listedName.empty())
        component->m_name = listedName;
    else
        component->m_name = shownName.substr(0, shownName.find('.'));
    // Only forms and user controls that have a root block get a designer model.
    if ((kind == ComponentKind::Form || kind == ComponentKind::UserControl) && file.Root()) {
        component->m_form = std::make_unique<FormModel>(file);
        Component* self = component.get();
        // The component owns the model through m_form, so the raw self pointer lasts as long as
        // the lambda; every design change renames the component after the form and marks it dirty.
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
    // Reached only by a value outside the four kinds.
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
    // The form's own name is tried first, then the controls; FindTemplate with no index gives the
    // first control of that name in file order.
    if (forms::NamesEqual(form.Name(), name))
        return &form;
    return form.FindTemplate(name);
}

// How pictures are filed: by the object's name, with its index for an element of a control array.
std::string PictureKey(const forms::Block& block)
{
    // "Image1" with Index 3 gives "Image1(3)"; a block with a negative index gives its bare name.
    return block.Index() >= 0 ? block.Name() + "(" + std::to_string(block.Index()) + ")" : block.Name();
}

std::string Hex(size_t offset)
{
    char hex[24];
    // At least four upper-case hex digits, so offset 26 gives "001A".
    std::snprintf(hex, sizeof hex, "%04zX", offset);
    return hex;
}

// Calls visit(owner, property) for every property line that points into the companion file, in
// file order; `owner` is the object block the line belongs to (also for lines inside a group).
template<typename Visit>
void EachReference(forms::Block& block, forms::Block& owner, Visit&& visit)
{
    // Object blocks become the owner of the lines below them; other groups, such as a Font group,
    // keep the enclosing object as owner.
    for (forms::Entry& entry : block.Entries()) {
        if (entry.property && entry.property->IsBinaryReference())
            visit(owner, *entry.property);
        else if (entry.block)
            EachReference(*entry.block, entry.block->GetKind() == forms::Block::Kind::Object ? *entry.block : owner, visit);
    }
}

} // namespace

Expected<void> Component::SetPicture(std::string_view objectName, const gfx::Bitmap& picture)
{
    // Only a form or user control has objects; any other component fails with NoSuchControl.
    DesignObject* object = m_form ? ObjectNamed(*m_form, objectName) : nullptr;
    if (!object)
        return Fail(ErrorCode::NoSuchControl, "'" + m_name + "' has no object '" + std::string(objectName) + "'");
    // The picture goes both into the shown pictures and into the pasted ones that WriteCompanion
    // appends.
    std::string key = PictureKey(object->Block());
    m_pictures[key] = picture;
    m_changedPictures[key] = picture;
    // The record's place is settled when the form is saved: after every record there is now.
    forms::CompanionReference reference {CompanionName(m_fileName.empty() ? m_name : m_fileName), m_companion.size()};
    return object->SetProperty("Picture", Value::Binary(reference.Text()));
}

const gfx::Bitmap* Component::Picture(std::string_view objectName) const
{
    auto found = m_pictures.find(objectName);
    return found == m_pictures.end() ? nullptr : &found->second;
}

const gfx::Bitmap* Component::Picture(const DesignObject& object) const
{
    // Looks up the same key that PictureKey gives SetPicture, so an array element finds its own
    // picture.
    return Picture(PictureKey(object.Block()));
}

std::string Component::CompanionName(const std::string& formPath) const
{
    // The directory and the last extension go, so "C:\proj\frmEntry.frm" gives "frmEntry.frx"; a
    // name with no dot keeps all of itself.
    std::string name = formPath;
    if (size_t slash = name.find_last_of("/\\"); slash != std::string::npos)
        name = name.substr(slash + 1);
    if (size_t dot = name.find_last_of('.'); dot != std::string::npos)
        name = name.substr(0, dot);
    return name + ".frx";
}

std::string Component::WriteCompanion(const std::string& formPath)
{
    std::string companion = CompanionName(formPath);
    // The bytes as read or last saved are the base; records are appended to a copy, so m_companion
    // changes only in CompanionSaved.
    std::string bytes = m_companion;
    forms::Block* root = m_file->Root();
    if (!root)
        return bytes;
    if (!m_changedPictures.empty()) {
        // A line that points past the end of the file as read (a missing or cut-short file) must
        // not come to point into a new record: the new ones start behind it, after a run of zeros
        // that still reads as no record.
        size_t start = bytes.size();
        EachReference(*root, *root, [&](forms::Block& owner, forms::Property& property) {
            // Lines for pasted pictures are left out of this reach, since the loop below rewrites
            // them to point at new records.
            bool pasted = forms::NamesEqual(property.Name(), "Picture") && m_changedPictures.contains(PictureKey(owner));
            auto reference = forms::CompanionReference::Parse(property.ValueText());
            if (!pasted && reference && reference->offset >= bytes.size())
                start = std::max(start, reference->offset + 12);
        });
        bytes.resize(start, '\0');
        // m_changedPictures iterates in its NameOrder, so the new records are appended in that
        // order.
        for (const auto& [key, picture] : m_changedPictures) {
            DesignObject* object = nullptr;
            if (m_form && forms::NamesEqual(PictureKey(m_form->Block()), key))
                object = m_form.get();
            for (ControlModel* control : m_form ? m_form->ControlTemplates() : std::vector<ControlModel*> {})
                if (!object && forms::NamesEqual(PictureKey(control->Block()), key))
                    object = control;
            // A key that no longer names the form or any control writes no record.
            if (!object)
                continue;
            std::vector<uint8_t> file = gfx::EncodeBmp(picture);
            // Each new record starts at the current end, so the Picture line points at the record
            // appended right after it.
            forms::CompanionReference reference {companion, bytes.size()};
            (void)object->SetProperty("Picture", Value::Binary(reference.Text()));
            bytes += forms::PictureRecord(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
        }
    }
    // Saved under another name, the form's lines name the companion file of that name.
    EachReference(*root, *root, [&](forms::Block&, forms::Property& property) {
        auto reference = forms::CompanionReference::Parse(property.ValueText());
        if (reference && reference->fileName != companion) {
            reference->fileName = companion;
            property.SetValue(reference->Text(), property.Comment());
        }
    });
    return bytes;
}

// Once the written bytes become the base, the pasted pictures are cleared; until this call, a
// later WriteCompanion appends them again from the old base.
void Component::CompanionSaved(std::string bytes)
{
    m_companion = std::move(bytes);
    m_changedPictures.clear();
}

void Component::ReadCompanion(std::optional<std::string_view> bytes, const std::string& companionFile)
{
    // All earlier results are cleared first, so reading again does not add to the counts or
    // notices.
    m_pictures.clear();
    m_changedPictures.clear();
    m_notices.clear();
    m_counts = {};
    m_companion = bytes ? std::string(*bytes) : std::string();
    forms::Block* root = m_file->Root();
    if (!root)
        return;
    gfx::Color face = gfx::SystemColor(gfx::COLOR_BTNFACE);
    EachReference(*root, *root, [&](forms::Block& owner, forms::Property& property) {
        auto reference = forms::CompanionReference::Parse(property.ValueText());
        if (!reference)
            return;
        // Notices name the given file, or else the file the line itself names.
        std::string file = companionFile.empty() ? reference->fileName : companionFile;
        std::string where = file + ": " + PictureKey(owner) + "." + property.Name() + " at " + Hex(reference->offset) + ": ";
        // Without bytes, every reference gets a notice and adds nothing to the counts.
        if (!bytes) {
            m_notices.push_back(where + "the file is missing");
            return;
        }
        // The record's kind follows from the property name and the reference's dollar flag.
        forms::RecordKind kind = forms::KindForProperty(property.Name(), reference->dollar);
        std::expected<forms::CompanionRecord, std::string> record = forms::ReadRecord(*bytes, reference->offset, kind);
        if (!record) {
            m_notices.push_back(where + record.error());
            return;
        }
        ++m_counts.records;
        std::optional<std::string_view> pictureFile = record->PictureFile();
        // A record that holds no picture counts as decoded, or as kept as bytes when it is a blob.
        if (!pictureFile) {
            if (record->kind == forms::RecordKind::Blob)
                ++m_counts.keptAsBytes;
            else
                ++m_counts.decoded;
            return;
        }
        if (pictureFile->empty()) { // an empty picture: the property was cleared
            ++m_counts.decoded;
            return;
        }
        std::expected<gfx::Bitmap, std::string> picture = gfx::DecodePicture(*pictureFile, face);
        if (!picture) {
            ++m_counts.keptAsBytes;
            m_notices.push_back(where + picture.error() + "; kept as it is and shown empty");
            return;
        }
        ++m_counts.decoded;
        ++m_counts.pictures;
        // Only Picture lines whose value does not start with '$' become shown pictures; other
        // picture properties are counted but not kept.
        if (forms::NamesEqual(property.Name(), "Picture") && property.ValueText().front() != '$')
            m_pictures[PictureKey(owner)] = std::move(*picture);
    });
}

void Component::MarkDirty()
{
    // The flag is set before OnChange, so the handler already sees the component as dirty.
    m_dirty = true;
    if (OnChange)
        OnChange();
}

} // namespace ide
