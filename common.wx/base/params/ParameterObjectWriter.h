#pragma once
#include "common.wx/base/values/PropertyMap.h"

#include <wx/string.h>

namespace qzx
{
// Stores one parameter object for a ParameterObjectVectorWriter.
class ParameterObjectWriter
{
public:
    virtual ~ParameterObjectWriter();

    virtual bool Begin() = 0;
    // The id as "#" and eight lower-case hexadecimal digits.
    virtual bool WriteId(const wxString& idText) = 0;
    virtual bool WriteProperties(const PropertyMap& properties) = 0;
    virtual bool End() = 0;
};
} // namespace qzx
