#pragma once
// A hot spot over the background picture: draws nothing but the clickable frame.
#include "items/decoration/ControlItemClickable.h"

class ControlItemRect : public ControlItemClickable
{
public:
    ControlItemRect(const PropertyMap& properties, InverterDocument* document, wxWindow* parent,
                    wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                    const wxString& name);
};
