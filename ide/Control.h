// The designer's view of a form: the form and its controls with their properties, geometry in
// the container's scale, tab order, fonts and the selection, all kept in step with the form file.
#pragma once

#include "ide/ControlClass.h"
#include "ide/ProjectTypes.h"
#include "ide/Scale.h"
#include "platform/forms/FormFile.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ide {

class DesignObject;
class FormModel;

// The Font property as an object. A control without a font of its own shows its container's.
class FontModel {
public:
    explicit FontModel(DesignObject& owner)
        : m_owner(&owner)
    {
    }

    bool Bold() const;
    bool Italic() const;
    std::string Name() const;
    double Size() const;
    bool StrikeThrough() const;
    bool Underline() const;

    Expected<void> SetBold(bool bold);
    Expected<void> SetItalic(bool italic);
    Expected<void> SetName(std::string name);
    Expected<void> SetSize(double size);
    Expected<void> SetStrikeThrough(bool strikeThrough);
    Expected<void> SetUnderline(bool underline);

    // A member by its name ("Bold", "Size"...), as a late-bound caller reaches it.
    Expected<Value> Get(std::string_view member) const;
    Expected<void> Set(std::string_view member, const Value& value);

private:
    forms::Block& OwnGroup();
    Expected<void> SetMember(std::string_view member, std::string valueText, std::string comment);
    DesignObject* m_owner;
};

// What the form and its controls share: properties by name and by position, geometry in the
// container's scale, and for forms and picture boxes a scale of their own.
class DesignObject {
public:
    virtual ~DesignObject() = default;
    DesignObject(const DesignObject&) = delete;
    DesignObject& operator=(const DesignObject&) = delete;

    const std::string& Name() const { return m_block->Name(); }
    // The control-array index, -1 outside an array.
    int Index() const { return m_block->Index(); }
    // "VB.CommandButton", as written in the form file.
    const std::string& ClassName() const { return m_block->ClassName(); }
    const ControlClass& Class() const { return *m_class; }
    // The form or the frame or picture box that holds this control; null for the form.
    DesignObject* Container() const { return m_container; }
    FormModel& Form() const { return *m_form; }
    bool IsForm() const { return m_container == nullptr; }

    // Whether the object has a TabIndex: by its class, and for another library's control by its block.
    bool HasTabIndex() const;

    Expected<Value> GetProperty(std::string_view name) const;
    Expected<void> SetProperty(std::string_view name, const Value& value);
    bool HasProperty(std::string_view name) const { return GetProperty(name).has_value(); }

    // The properties in the order the Properties collection lists them (alphabetical).
    std::vector<std::string> PropertyNames() const;
    // The listed spelling of a property name matched without regard to case, without building the
    // whole list; empty when the object does not list it.
    std::string ListedPropertyName(std::string_view name) const;
    // The spelling a property object of this name carries: the listed one, or the name as given
    // for a property that is not listed (the legacy font properties); nothing when the object has
    // no such property. The view is valid until the object's properties change.
    std::optional<std::string_view> PropertySpelling(std::string_view name) const;
    int PropertyCount() const { return static_cast<int>(PropertyNames().size()); }
    Expected<NamedValue> PropertyAt(int position) const;
    Expected<void> SetPropertyAt(int position, const Value& value);

    // The font, for objects that have one.
    Expected<FontModel> Font();

    // Geometry in twips, whatever the container's scale.
    Expected<double> GetTwips(std::string_view name) const;
    Expected<void> SetTwips(std::string_view name, double twips);

    // For forms and picture boxes: the scale their controls are measured in.
    int ScaleMode() const { return m_scaleMode; }
    // For a picture box, how far inside its outer edge its controls' origin lies (half its
    // border), in twips; 0 for other objects.
    double ClientInsetTwips(Axis axis) const;
    ScaleFrame ChildFrame() const;

    forms::Block& Block() { return *m_block; }
    const forms::Block& Block() const { return *m_block; }
    const std::vector<DesignObject*>& Children() const { return m_children; }

protected:
    DesignObject(forms::Block& block, FormModel* form, DesignObject* container);
    void LoadGeometry();

private:
    friend class FontModel;
    friend class FormModel;

    enum Geometry { Left, Top, Width, Height, X1, Y1, X2, Y2, GeometryCount };
    static Geometry GeometryOf(std::string_view name); // GeometryCount for any other name
    bool HasGeometry(Geometry g) const;
    ScaleFrame OwnFrame() const; // the scale this object's own geometry is written in
    double Inner(Axis axis) const;
    double ScaleValue(std::string_view name) const;
    void WriteGeometry(Geometry g);
    void WriteScaleProperties();
    bool InPixelScale() const; // whether the container measures this object in pixels
    double ShownGeometry(Geometry g) const; // a position or size in the container's scale
    Expected<void> SetGeometry(Geometry g, double units);
    Expected<void> SetGeometryTwips(Geometry g, double twips);
    Expected<void> SetScaleMode(int mode);
    Expected<void> SetScaleValue(std::string_view name, double value);
    Expected<void> SetPlainProperty(std::string_view name, const Value& value);
    const PropertyInfo* CatalogueEntry(std::string_view name) const;
    void Changed();

    forms::Block* m_block;
    const ControlClass* m_class;
    FormModel* m_form;
    DesignObject* m_container;
    std::vector<DesignObject*> m_children;
    std::array<double, GeometryCount> m_twips {};

    // Scaled objects only.
    int m_scaleMode = 1;
    double m_userLeft = 0;
    double m_userTop = 0;
    double m_userWidth = 1;
    double m_userHeight = 1;
    double m_borderX = 0; // Width minus the inner width, in twips
    double m_borderY = 0;
    // The scale lines as the file had them, given back when a value returns to what they said.
    struct ScaleLine {
        std::string name;
        std::string valueText;
        std::string comment;
    };
    std::vector<ScaleLine> m_fileScaleLines;
};

class ControlModel : public DesignObject {
public:
    ControlModel(forms::Block& block, FormModel& form, DesignObject& container)
        : DesignObject(block, &form, &container)
    {
    }
};

class FormModel : public DesignObject {
public:
    // Builds the model over the file's form block; the file must outlive the model.
    explicit FormModel(forms::FormFile& file);

    // Every control of the form in collection order: the file's order, depth first.
    const std::vector<ControlModel*>& ControlTemplates() const { return m_templates; }
    int ControlCount() const { return static_cast<int>(m_templates.size()); }
    Expected<ControlModel*> ControlAt(int position) const;
    // By name (any letter case) and, for an element of a control array, its index; without an
    // index the first control of that name.
    Expected<ControlModel*> FindControl(std::string_view name, std::optional<int> index = std::nullopt) const;
    // The same lookup without building an error: null when there is no such control.
    ControlModel* FindTemplate(std::string_view name, std::optional<int> index = std::nullopt) const;
    int PositionOf(const DesignObject& control) const;
    // Places a new control of a class ("VB.CommandButton") on the form itself, last in the
    // collection, with the lowest free name that begins with namePrefix ("Command1") and the
    // given position and size in the form's scale.
    Expected<ControlModel*> AddControl(std::string_view className, std::string_view namePrefix, double left, double top,
        double width, double height);
    // Takes a control and the controls inside it off the form and out of its file; the tab
    // indexes of the others close over the gap.
    void RemoveControl(ControlModel& control);

    // The selection in the order the user made it.
    const std::vector<ControlModel*>& SelectedControlTemplates() const { return m_selection; }
    void Select(ControlModel& control);
    void Deselect(ControlModel& control);
    void ClearSelection() { m_selection.clear(); }
    bool IsSelected(const ControlModel& control) const;

    forms::FormFile& File() { return *m_file; }

    // Called after every change to the form.
    std::function<void()> OnChange;

private:
    friend class DesignObject;
    void AddChildren(DesignObject& container);
    Expected<void> SetTabIndex(DesignObject& control, double newIndex);
    // A control's name or index changed: the name index is built again on the next lookup.
    void NamesChanged() { m_byName.clear(); }
    void IndexNames() const;

    // Controls by name without regard to letter case: the first position of each name, and for
    // each position the next one of the same name, so that control arrays keep file order.
    struct FoldedHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const;
    };
    struct FoldedEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return forms::NamesEqual(a, b); }
    };
    struct NameSlot {
        int index = -1; // the control-array index
        int next = -1;  // the next position with the same name
    };

    forms::FormFile* m_file;
    std::vector<std::unique_ptr<ControlModel>> m_controls;
    std::vector<ControlModel*> m_templates;
    std::vector<ControlModel*> m_selection;
    mutable std::unordered_map<std::string, int, FoldedHash, FoldedEqual> m_byName;
    mutable std::vector<NameSlot> m_slots;
};

} // namespace ide
