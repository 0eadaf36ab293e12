#pragma once
// Creation of control items by kind name: one factory object per kind, registered by its
// construction, and the default kind for a device value.
#include "common.wx/base/values/PropertyMap.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>

class ControlItem;
class InverterDocument;
class wxWindow;

class ControlItemFactory
{
public:
    // Keeps the name and appends the factory to the registry (made on the first registration).
    explicit ControlItemFactory(const wxString& kindName);
    virtual ~ControlItemFactory() = default;
    ControlItemFactory(const ControlItemFactory&) = delete;
    ControlItemFactory& operator=(const ControlItemFactory&) = delete;

    // A new item of the kind; it belongs to its parent window.
    virtual ControlItem* Create(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                                wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                                const wxString& name) = 0;

    const wxString& GetName() const { return m_name; }

private:
    wxString m_name;
};

// The item of the first factory whose name equals the kind name exactly; null when none has it.
ControlItem* CreateControlItem(const wxString& kindName, const PropertyMap& properties,
                               InverterDocument* document, wxWindow* parent, wxWindowID id,
                               const wxPoint& position, const wxSize& size, long style, const wxString& name);
// The item of the kind that suits the device value; "valueid", "paramobjid", "displayed property"
// (and "readonly" for the choice and edit kinds) are written into the map first. Null without
// document or when no kind suits the id.
ControlItem* CreateDefaultControlItem(InverterDocument* document, uint32_t nativeId, wxWindow* parent,
                                      wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                                      const wxString& name, PropertyMap properties);
// CreateDefaultControlItem, else an unbound placeholder of size 0 x 0 that carries "valueid".
ControlItem* CreateControlItemOrDummy(uint32_t nativeId, InverterDocument* document, wxWindow* parent,
                                      wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                                      const wxString& name, PropertyMap properties);

// Declares the factory of a kind: a class named after the item class with "Factory" appended and
// its one static instance; extra style bits are added to the style passed in.
#define DREVAN_CONTROL_ITEM_FACTORY(ItemClass, kindName, extraStyle)                                         \
    namespace                                                                                                \
    {                                                                                                        \
    class ItemClass##Factory : public ControlItemFactory                                                     \
    {                                                                                                        \
    public:                                                                                                  \
        ItemClass##Factory() : ControlItemFactory(kindName) {}                                               \
        ControlItem* Create(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,     \
                            wxWindowID id, const wxPoint& position, const wxSize& size, long style,          \
                            const wxString& name) override                                                   \
        {                                                                                                    \
            return new ItemClass(properties, document, parent, id, position, size, style | (extraStyle),     \
                                 name);                                                                      \
        }                                                                                                    \
    };                                                                                                       \
    ItemClass##Factory s_##ItemClass##Factory;                                                               \
    }
