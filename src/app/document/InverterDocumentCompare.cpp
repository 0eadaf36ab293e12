/*
 * Keeps a second pair of values beside each parameter's own, so that a parameter set from
 * elsewhere can be compared with the document's, and compares the two data sets held in "value"
 * and "value_2". The compare values are ordinary properties of the objects in m_parameters, so
 * setting, clearing and testing them all work on that shared vector. The default file name is
 * derived here too, from m_firmwareVersion, and has to be updated again after that changes.
 */
#include "app/document/InverterDocument.h"

#include "common.wx/base/params/ParameterObjectFilterAND.h"
#include "common.wx/base/system/FileUtilities.h"
#include "device/params/DifferentPropertyValuesFilter.h"
#include "device/params/DrevanZRPNativeIDFilter.h"
#include "device/records/NativeID.h"

namespace
{
const wxString kValue = wxS("value");
const wxString kValue2 = wxS("value_2");
const wxString kCompareValue = wxS("compare_value");
const wxString kCompareValue2 = wxS("compare_value_2");

// Stands for a property the source lacks: a null variant, unequal to every real value.
wxVariant PropertyOrNull(const qzx::ParameterObjectVector& source, int32_t id, const wxString& name)
{
    if (!source.HasProperty(id, name))
        return wxVariant();
    return source.GetVariant(id, name, wxVariant());
}
} // namespace

void InverterDocument::SetCompareValues(const qzx::ParameterObjectVector& source)
{
    // Without this, a parameter the source lacks would keep the compare values of the previous
    // source. Listeners are told twice per call: here with the values gone, and at the end with
    // the new ones.
    ClearCompareValues();
    for (size_t i = 0; i < source.GetCount(); ++i)
    {
        const int32_t id = source.GetIdAt(i);
        if (NativeIDKind(static_cast<uint32_t>(id)) != IDKind::kParameter || !m_parameters.HasObject(id))
            continue;
        // Both properties are set even when the source object lacks them, so their presence shows
        // that the source had the parameter, not that it had a value.
        m_parameters.SetProperty(id, kCompareValue, PropertyOrNull(source, id, kValue), SetMode::AssignOrAdd);
        m_parameters.SetProperty(id, kCompareValue2, PropertyOrNull(source, id, kValue2),
                                 SetMode::AssignOrAdd);
    }
    NotifyListeners(kCompareValuesId);
}

void InverterDocument::ClearCompareValues()
{
    for (size_t i = 0; i < m_parameters.GetCount(); ++i)
    {
        const int32_t id = m_parameters.GetIdAt(i);
        if (NativeIDKind(static_cast<uint32_t>(id)) != IDKind::kParameter)
            continue;
        m_parameters.RemoveProperty(id, kCompareValue);
        m_parameters.RemoveProperty(id, kCompareValue2);
    }
    NotifyListeners(kCompareValuesId);
}

bool InverterDocument::HasCompareValues() const
{
    // One parameter stands for the whole set: the answer is true only if both the document and the
    // source had this object when the compare values were set.
    return m_parameters.HasProperty(static_cast<int32_t>(kCompareMarkId), kCompareValue);
}

bool InverterDocument::HasDataSets() const
{
    // A missing object or value counts as 0, thus as no data sets.
    return m_parameters.GetLong(static_cast<int32_t>(kDataSetsId), kValue, 0) != 0;
}

bool InverterDocument::ArePropertiesEqual(uint32_t nativeId, const wxString& first,
                                          const wxString& second) const
{
    const qzx::ParameterObject* object = m_parameters.FindObject(static_cast<int32_t>(nativeId));
    return object != nullptr && object->ArePropertiesEqual(first, second, kCompareRelative, kCompareAbsolute);
}

std::vector<uint32_t> InverterDocument::CollectDifferingDataSetIds(const std::vector<uint32_t>& ids,
                                                                   const wxString& name, double relative,
                                                                   double absolute) const
{
    const DrevanZRPNativeIDFilter listed(ids);
    const DifferentPropertyValuesFilter differing(name, kValue2, relative, absolute);
    const qzx::ParameterObjectFilterAND filter(listed, differing);
    qzx::ParameterIdList found;
    m_parameters.GetIds(found, &filter);
    return std::vector<uint32_t>(found.begin(), found.end());
}

void InverterDocument::UpdateDefaultFileName()
{
    const uint32_t version = static_cast<uint32_t>(m_firmwareVersion);
    if (version == 0xFFFFFFFFu || version == 0)
    {
        m_defaultFileName.clear();
        return;
    }
    wxFileName path = wxFileName::DirName(GetExecutableDir());
    path.AppendDir(wxS("files"));
    // The major number is in the upper 16 bits, the minor in the lower: 0x0003000C gives
    // "03.12.default".
    path.SetFullName(wxString::Format(wxS("%02d.%02d"), static_cast<int>(version >> 16),
                                      static_cast<int>(version & 0xFFFF)) +
                     wxS(".default"));
    m_defaultFileName = path.GetFullPath();
}
