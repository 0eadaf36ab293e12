/*
 * Turns a kind name or a device value's id into a new control item. The path by id asks the
 * document, through a query, which kind suits, writes the binding into the property map and then
 * joins the path by name. When that path yields null, CreateControlItemOrDummy falls back to a
 * placeholder.
 */
#include "items/ControlItemFactory.h"

#include "items/ControlItem.h"
#include "items/ControlItemDummy.h"
#include "items/ControlItemRegistry.h"
#include "items/DocumentItemQuery.h"
#include "items/core/DefaultControlItemKind.h"

ControlItemFactory::ControlItemFactory(const wxString& kindName) : m_name(kindName)
{
    // Only the pointer is kept, so the factory has to live as long as lookups can happen.
    ControlItemRegistry::Register(this);
}

ControlItem* CreateControlItem(const wxString& kindName, const PropertyMap& properties,
                               InverterDocument* document, wxWindow* parent, wxWindowID id,
                               const wxPoint& position, const wxSize& size, long style, const wxString& name)
{
    // The first match in registration order wins; a later factory of the same name is not reached
    // here.
    for (ControlItemFactory* factory : ControlItemRegistry::GetFactories())
        if (factory->GetName() == kindName)
            return factory->Create(properties, document, parent, id, position, size, style, name);
    return nullptr;
}

ControlItem* CreateDefaultControlItem(InverterDocument* document, uint32_t nativeId, wxWindow* parent,
                                      wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                                      const wxString& name, PropertyMap properties)
{
    if (!document)
        return nullptr;
    const auto choice = ChooseDefaultControlItemKind(DocumentItemQuery(*document), nativeId);
    if (!choice)
        return nullptr;
    properties.SetULong("valueid", nativeId);
    properties.SetULong("paramobjid", choice->paramId);
    properties.SetString("displayed property", choice->displayed);
    // Without a choice here, a "readonly" that the caller put into the map stays as it was.
    if (choice->readOnly)
        properties.SetBool("readonly", *choice->readOnly);
    return CreateControlItem(choice->kind, properties, document, parent, id, position, size, style, name);
}

ControlItem* CreateControlItemOrDummy(uint32_t nativeId, InverterDocument* document, wxWindow* parent,
                                      wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                                      const wxString& name, PropertyMap properties)
{
    if (ControlItem* item =
            CreateDefaultControlItem(document, nativeId, parent, id, position, size, style, name, properties))
        return item;
    // The call above worked on its own copy of the map, so "valueid" has to be set again here.
    properties.SetULong("valueid", nativeId);
    return new ControlItemDummy(properties, document, parent, id, position, wxSize(0, 0), style, name);
}
