#pragma once
// Invisible placeholder of size 0 x 0 for an id that no kind suits; lists skip it, but its map
// keeps "valueid" so that the id can still be dragged and saved.
#include "items/ControlItem.h"

class ControlItemDummy : public ControlItem
{
public:
    ControlItemDummy(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                     wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                     const wxString& name);

    bool AcceptsFocus() const override { return false; }
    bool IsListed() override { return false; }
    bool NeedsValues() override { return false; }

protected:
    wxSize DoGetBestSize() const override { return wxSize(0, 0); }
};
