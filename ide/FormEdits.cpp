// The designer's edits that take controls away from a form.
#include "ide/Control.h"

#include <algorithm>

namespace ide {

void FormModel::RemoveControl(ControlModel& control)
{
    // The control and every control inside it, deepest last.
    std::vector<DesignObject*> gone {&control};
    for (size_t i = 0; i < gone.size(); ++i)
        for (DesignObject* child : gone[i]->Children())
            gone.push_back(child);
    auto isGone = [&](const DesignObject* object) { return std::ranges::find(gone, object) != gone.end(); };

    // The tab order closes over the gap: the controls that stay keep their order, numbered from 0.
    std::vector<ControlModel*> order;
    for (ControlModel* other : m_templates)
        if (other->HasTabIndex() && !isGone(other))
            order.push_back(other);
    auto indexOf = [](const DesignObject* object) {
        const forms::Property* property = object->Block().FindProperty("TabIndex");
        return property && property->Number() ? *property->Number() : 0.0;
    };
    std::ranges::stable_sort(order, [&](const DesignObject* a, const DesignObject* b) { return indexOf(a) < indexOf(b); });

    forms::Block& block = control.Block();
    DesignObject* container = control.m_container;
    std::erase_if(m_selection, isGone);
    std::erase_if(m_templates, isGone);
    if (container)
        std::erase(container->m_children, &control);
    if (forms::Block* parent = block.Parent())
        std::erase_if(parent->Entries(), [&](const forms::Entry& entry) { return entry.block.get() == &block; });
    std::erase_if(m_controls, [&](const std::unique_ptr<ControlModel>& owned) { return isGone(owned.get()); });
    for (size_t i = 0; i < order.size(); ++i)
        if (indexOf(order[i]) != static_cast<double>(i))
            order[i]->Block().SetProperty("TabIndex", std::to_string(i));
    NamesChanged();
    Changed();
}

} // namespace ide
