#pragma once
#include "common.wx/base/values/PropertyMap.h"

#include <wx/string.h>

namespace qzx
{
// Reads one stored parameter object for a ParameterObjectVectorReader. The text reads give an
// empty text for what is not stored.
class ParameterObjectReader
{
public:
    virtual ~ParameterObjectReader();

    virtual bool Begin() = 0;
    virtual bool ReadId(wxString& idText) = 0;
    virtual bool ReadValue(wxString& valueText) = 0;
    virtual bool ReadType(wxString& typeText) = 0;
    // Fills the map with AssignOrAdd.
    virtual bool ReadProperties(PropertyMap& properties) = 0;
    virtual bool End() = 0;
};
} // namespace qzx
