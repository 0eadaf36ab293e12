/*
 * Joins the generic object vector to the program's definitions: a new object is filled from the
 * definition of its id, and moved objects have their texts derived afterwards. Group names come
 * from a local table for the low numbers and from DefinitionAccess for the rest.
 */
#include "device/params/DrevanParameterObjectVector.h"

#include "device/definitions/DefinitionAccess.h"
#include "device/definitions/DefinitionTexts.h"

DrevanParameterObjectVector::DrevanParameterObjectVector() : m_resolver(*this) {}

DrevanParameterObjectVector::~DrevanParameterObjectVector() = default;

bool DrevanParameterObjectVector::CreateObject(int32_t id, qzx::ParameterObjectObserver* observer)
{
    if (!qzx::ParameterObjectVector::CreateObject(id, observer))
        return false;
    const qzx::ParameterObjectVector& definitions = DefinitionAccess::Get().GetDefinitions();
    // When this vector is itself the definitions, the lookup would find the object just created
    // and copy it onto itself.
    if (&definitions != this)
        if (const qzx::ParameterObject* definition = definitions.FindObject(id))
            SetPropertiesFrom(id, definition->GetProperties());
    return true;
}

void DrevanParameterObjectVector::MoveFrom(qzx::ParameterObjectVector& source,
                                           const qzx::ParameterIdList* ids)
{
    // The ids are fixed before the move, so the loop below does not depend on what the source
    // still holds.
    qzx::ParameterIdList working;
    if (ids)
        working = *ids;
    else
        source.GetIds(working);
    qzx::ParameterObjectVector::MoveFrom(source, &working);
    for (const int32_t id : working)
        ApplyDefinitionTexts(*this, static_cast<uint32_t>(id));
}

wxString DrevanParameterObjectVector::GetText(uint32_t n) const
{
    if (n < kGroupNameCount)
        return m_groupNames[n];
    return DefinitionAccess::Get().GetGroupName(n);
}

void DrevanParameterObjectVector::SetGroupName(uint32_t slot, const wxString& name)
{
    if (slot < kGroupNameCount)
        m_groupNames[slot] = name;
}
