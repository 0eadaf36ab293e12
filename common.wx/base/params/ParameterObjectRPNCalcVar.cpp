/*
 * Connects formula variables to object properties. Registering splits a name into object id and
 * property and returns its index; reads and writes then look the object up in the vector each
 * time, so it may be created after its variable is registered.
 */
#include "common.wx/base/params/ParameterObjectRPNCalcVar.h"

#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/params/ParameterObjectVector.h"

namespace qzx
{
int ParameterObjectRPNCalcVar::RegisterVariable(const char* name)
{
    if (!name)
        return -1;
    const wxString text(name, *wxConvCurrent);
    const int colon = text.Find(':');
    const wxString idPart = colon == wxNOT_FOUND ? text : text.Left(colon);
    uint32_t id = 0;
    if (!StringToUInt32(idPart, 0, id))
        return -1;
    // Only the first colon splits: "5:a:b" names property "a:b" of object 5.
    const wxString property = colon == wxNOT_FOUND ? wxString(wxS("value")) : text.Mid(colon + 1);
    // The same name registered twice gets two indexes.
    m_variables.push_back({id, property});
    return int(m_variables.size() - 1);
}

const ParameterObjectRPNCalcVar::Variable* ParameterObjectRPNCalcVar::At(int id) const
{
    // The pointer lasts only until the next registration, which may move the list.
    return id >= 0 && size_t(id) < m_variables.size() ? &m_variables[id] : nullptr;
}

double ParameterObjectRPNCalcVar::GetValue(int id)
{
    const Variable* v = At(id);
    // Object ids are signed, so "0xFFFFFFFF" addresses object -1.
    return v ? m_vector.GetDouble(int32_t(v->objectId), v->property, 0.0) : 0.0;
}

bool ParameterObjectRPNCalcVar::SetValue(int id, double value)
{
    const Variable* v = At(id);
    return v &&
           m_vector.SetProperty(int32_t(v->objectId), v->property, wxVariant(value), SetMode::AssignOrAdd);
}

uint32_t ParameterObjectRPNCalcVar::GetIdAt(int id) const
{
    const Variable* v = At(id);
    return v ? v->objectId : 0;
}
} // namespace qzx
