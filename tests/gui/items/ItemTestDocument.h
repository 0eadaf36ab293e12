#pragma once
// A device document for window tests of panels and control items: objects set directly, and the
// registrations of its listener lists counted.
#include "app/document/InverterDocument.h"

#include <wx/variant.h>

#include <cstddef>
#include <cstdint>

class ItemTestDocument : public InverterDocument
{
public:
    void Set(uint32_t id, const wxString& name, const wxVariant& value)
    {
        GetParameters().CreateAndSetProperty(static_cast<int32_t>(id), name, value, SetMode::AssignOrAdd);
    }
    // Registrations of the handler in the value, request and scope lists.
    size_t CountRegistrations(const wxEvtHandler* handler) const
    {
        size_t count = 0;
        for (const auto* list : {&m_valueListeners, &m_requestListeners, &m_scopeListeners})
            for (const ValueListener& listener : *list)
                count += listener.handler == handler;
        return count;
    }
    void AddRequestListenerFor(wxEvtHandler* handler) { AddRequestListener(handler, 6047, 0x70058); }
};
