#pragma once
// Shared pieces of the centre-panel tests: a stand-in item kind for values, so that panels of
// actual values get items while no value kind is linked, and a document of actual values.
#include "items/ControlItem.h"
#include "items/ControlItemFactory.h"
#include "items/ControlItemRegistry.h"

#include "gui/items/ItemTestDocument.h"

#include <wx/frame.h>

#include <cstdint>
#include <memory>

namespace centrepanels
{
// An item of fixed size for the value kind "EditwithLabel".
class FixedSizeItemFactory : public ControlItemFactory
{
public:
    FixedSizeItemFactory() : ControlItemFactory("EditwithLabel") {}
    ControlItem* Create(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                        wxWindowID id, const wxPoint& position, const wxSize&, long style,
                        const wxString& name) override
    {
        return new ControlItem(properties, document, parent, id, position, wxSize(160, 24), style, name);
    }
};

// Makes sure values get an item: the linked value kind when there is one, else the stand-in.
inline void EnsureValueItemKind()
{
    for (ControlItemFactory* factory : ControlItemRegistry::GetFactories())
        if (factory->GetName() == "EditwithLabel")
            return;
    static FixedSizeItemFactory standIn;
}

// Actual values 0x60001 onwards, each a double, until the document lists count readable ones
// (the definitions may keep some ids from the user).
inline void AddActualValues(ItemTestDocument& document, uint32_t count)
{
    for (uint32_t i = 0; document.GetActualValueIds().size() < count && i < 0xFFFF; ++i)
    {
        document.Set(0x60001 + i, "value", 1.5);
        document.Set(0x60001 + i, "group_index", static_cast<long>(i));
    }
}
} // namespace centrepanels
