#pragma once
// What the choice of a default control item asks of a document; the program answers through the
// device document, the tests through a fake.
#include <wx/string.h>

#include <cstdint>

class ControlItemQuery
{
public:
    virtual ~ControlItemQuery() = default;
    // The second data set is in use.
    virtual bool HasDataSets() const = 0;
    virtual bool HasObject(uint32_t nativeId) const = 0;
    // The access level allows reading / writing the object.
    virtual bool CanRead(uint32_t nativeId) const = 0;
    virtual bool CanWrite(uint32_t nativeId) const = 0;
    virtual bool HasProperty(uint32_t nativeId, const wxString& name) const = 0;
    virtual bool GetBool(uint32_t nativeId, const wxString& name, bool defaultValue) const = 0;
    // The variant type name of the property equals the type name.
    virtual bool IsPropertyType(uint32_t nativeId, const wxString& name, const wxString& typeName) const = 0;
};
