/*
 * Routes writes to an object's properties through SetProperty, which stores into the property map
 * and reports real changes to an observer. The two copying methods use the same virtual call, so
 * an override sees their writes too, but they pass no observer.
 */
#include "common.wx/base/params/ParameterObject.h"

#include "common.wx/base/params/ParameterObjectObserver.h"

namespace qzx
{
ParameterObject::~ParameterObject() = default;

bool ParameterObject::SetProperty(const wxString& name, const wxVariant& value, SetMode mode,
                                  ParameterObjectObserver* observer)
{
    bool modified = false;
    const bool result = m_properties.Set(mode, name, value, &modified);
    // The report depends on modified, not on the result, and comes after the write, so the
    // observer can read the new value from the object.
    if (modified && observer)
        observer->OnPropertyChanged(m_id, this, name);
    return result;
}

bool ParameterObject::SetPropertyFrom(const PropertyMap& source, const wxString& target,
                                      const wxString& sourceName)
{
    const Property* p = source.Find(sourceName.empty() ? target : sourceName);
    if (!p)
        return true;
    // Taken out before the write, because adding to the same map could disturb p.
    const wxVariant value = p->GetValue(); // the source may be this object's own map
    return SetProperty(target, value, SetMode::AssignOrAdd, nullptr);
}

bool ParameterObject::SetPropertiesFrom(const PropertyMap& source)
{
    // Looping over a copy keeps the index and p steady while SetProperty changes m_properties.
    const PropertyMap copy(source); // the source may be this object's own map
    bool all = true;
    for (size_t i = 0; i < copy.GetCount(); ++i)
    {
        const Property* p = copy.GetAt(i);
        // A refused property does not stop the loop; the later ones are still copied.
        if (!SetProperty(p->GetName(), p->GetValue(), SetMode::AssignOrAdd, nullptr))
            all = false;
    }
    return all;
}

bool ParameterObject::ArePropertiesEqual(const wxString& first, const wxString& second, double relative,
                                         double absolute) const
{
    return m_properties.ArePropertiesEqual(first, second, relative, absolute);
}

bool ParameterObject::SetConvertible(const wxString& name, bool convertible)
{
    // Read before the change, and skipped for "*", which names no single property.
    const bool before = name != wxS("*") && m_properties.IsConvertible(name);
    m_properties.SetConvertible(name, convertible);
    return before;
}
} // namespace qzx
