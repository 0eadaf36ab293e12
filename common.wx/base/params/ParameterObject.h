#pragma once
#include "common.wx/base/values/PropertyMap.h"

#include <wx/string.h>
#include <wx/variant.h>

#include <cstdint>

namespace qzx
{
class ParameterObjectObserver;

// One device datum or configuration object: a 32-bit id (a NativeID for device data) and its
// named values.
class ParameterObject
{
public:
    explicit ParameterObject(int32_t id) : m_id(id) {}
    virtual ~ParameterObject();

    // PropertyMap::Set; an added property or a changed value is told to the observer.
    virtual bool SetProperty(const wxString& name, const wxVariant& value, SetMode mode,
                             ParameterObjectObserver* observer);

    // Copies the source's property of sourceName (of target when empty) through SetProperty with
    // AssignOrAdd; true without change when the source lacks it.
    bool SetPropertyFrom(const PropertyMap& source, const wxString& target,
                         const wxString& sourceName = wxString());
    // Every source property through SetProperty with AssignOrAdd; false when any was refused.
    bool SetPropertiesFrom(const PropertyMap& source);
    bool ArePropertiesEqual(const wxString& first, const wxString& second, double relative,
                            double absolute) const;
    // Sets the convertible flag of one property or of all ("*"); returns the flag the named
    // property had before (false when absent and for "*").
    bool SetConvertible(const wxString& name, bool convertible);

    int32_t GetId() const { return m_id; }
    PropertyMap& GetProperties() { return m_properties; }
    const PropertyMap& GetProperties() const { return m_properties; }

private:
    const int32_t m_id;
    PropertyMap m_properties;
};
} // namespace qzx
