#pragma once
// Definition access for tests: a template, group names and a language id set by the test. Installs
// itself for its lifetime.
#include "common.wx/base/params/ParameterObjectVector.h"
#include "device/definitions/DefinitionAccess.h"

#include <wx/string.h>

#include <cstdint>
#include <map>

namespace testsupport
{
class FakeDefinitionAccess : public DefinitionAccess
{
public:
    FakeDefinitionAccess();
    ~FakeDefinitionAccess() override;

    qzx::ParameterObjectVector& GetDefinitions() override { return definitions; }
    wxString GetGroupName(uint32_t group) override;
    wxString GetLanguageId() override { return languageId; }

    // Creates the definition of the id when missing and sets the property (AssignOrAdd).
    void Define(uint32_t id, const wxString& name, const wxVariant& value);

    qzx::ParameterObjectVector definitions;
    std::map<uint32_t, wxString> groupNames;
    wxString languageId = "en_US";

private:
    DefinitionAccess* m_previous;
};
} // namespace testsupport
