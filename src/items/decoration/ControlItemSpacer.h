/*
 * Declares a passive panel item that shows a fixed colour, takes no focus and asks for no values.
 */
#pragma once
// An empty area in the spacer colour.
#include "items/ControlItem.h"

class ControlItemSpacer : public ControlItem
{
public:
    static const wxColour& GetSpacerColour();

    ControlItemSpacer(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                      wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                      const wxString& name);

    bool AcceptsFocus() const override { return false; }
    bool NeedsValues() override { return false; }

protected:
    // The size wx uses where no explicit size is given.
    wxSize DoGetBestSize() const override { return wxSize(100, 30); }
};
