/*
 * Collects object ids from the observer notifications; the vector keeps their order and the set
 * filters out repeats.
 */
#include "common.wx/base/params/ModifiedOrCreatedCollector.h"

namespace qzx
{
void ModifiedOrCreatedCollector::Record(int32_t id)
{
    // insert reports whether the id is new, so a repeat leaves the list untouched.
    if (m_seen.insert(id).second)
        m_ids.push_back(id);
}

void ModifiedOrCreatedCollector::Clear()
{
    // Both go together; an id left in m_seen would never be listed again.
    m_ids.clear();
    m_seen.clear();
}

bool ModifiedOrCreatedCollector::OnObjectCreated(int32_t id, ParameterObject*)
{
    Record(id);
    return true;
}

bool ModifiedOrCreatedCollector::OnPropertyChanged(int32_t id, ParameterObject*, const wxString&)
{
    Record(id);
    return true;
}

bool ModifiedOrCreatedCollector::OnSpare3(int32_t id, ParameterObject*)
{
    Record(id);
    return true;
}

bool ModifiedOrCreatedCollector::OnSpare4(int32_t id, ParameterObject*)
{
    Record(id);
    return true;
}
} // namespace qzx
