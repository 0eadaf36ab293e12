#pragma once
#include "common.wx/base/values/ColourValue.h"
#include "common.wx/base/values/ColourVariantData.h"
#include "common.wx/base/values/PropertyMap.h"

#include <wx/colour.h>
#include <wx/variant.h>

// The step between the headless colours of named values and wxColour. Colour kinds in a
// PropertyMap hold a ColourValue; windows read and store wxColour through these functions.

inline wxColour ToWxColour(const ColourValue& colour)
{
    return colour.IsOk() ? wxColour(colour.Red(), colour.Green(), colour.Blue(), colour.Alpha()) : wxColour();
}

inline ColourValue FromWxColour(const wxColour& colour)
{
    return colour.IsOk() ? ColourValue(colour.Red(), colour.Green(), colour.Blue(), colour.Alpha())
                         : ColourValue();
}

// A "wxColour" value for a PropertyMap (wxWidgets' own colour variant is not understood there).
inline wxVariant MakeColourVariant(const wxColour& colour)
{
    return MakeColourVariant(FromWxColour(colour));
}

// PropertyMap::GetAsColour and PropertyMap::GetColour as wxColour.
inline wxColour GetAsWxColour(const PropertyMap& map, const wxString& name, const wxColour& defaultValue)
{
    return ToWxColour(map.GetAsColour(name, FromWxColour(defaultValue)));
}

inline wxColour GetWxColour(const PropertyMap& map, const wxString& name)
{
    return ToWxColour(map.GetColour(name));
}
