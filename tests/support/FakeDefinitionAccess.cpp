/*
 * Serves the test's own definitions, group names and language id through DefinitionAccess while an
 * instance lives; the destructor reinstalls the previous access, so nested instances must end in
 * reverse order.
 */
#include "FakeDefinitionAccess.h"

namespace testsupport
{
FakeDefinitionAccess::FakeDefinitionAccess() : m_previous(DefinitionAccess::Install(this)) {}

FakeDefinitionAccess::~FakeDefinitionAccess()
{
    DefinitionAccess::Install(m_previous);
}

wxString FakeDefinitionAccess::GetGroupName(uint32_t group)
{
    const auto it = groupNames.find(group);
    return it == groupNames.end() ? wxString() : it->second;
}

void FakeDefinitionAccess::Define(uint32_t id, const wxString& name, const wxVariant& value)
{
    definitions.CreateAndSetProperty(static_cast<int32_t>(id), name, value, SetMode::AssignOrAdd);
}
} // namespace testsupport
