#include "device/DefinitionAccess.h"

#include "common.wx/base/ParameterObjectVector.h"

namespace
{
// Until the definition files are loaded here, the template is empty and the language English.
class DefaultDefinitionAccess final : public DefinitionAccess
{
public:
    qzx::ParameterObjectVector& GetDefinitions() override { return m_definitions; }
    wxString GetGroupName(uint32_t) override { return wxString(); }
    wxString GetLanguageId() override { return wxS("en_US"); }

private:
    qzx::ParameterObjectVector m_definitions;
};

DefinitionAccess* installed = nullptr; // GUI thread only
} // namespace

DefinitionAccess& DefinitionAccess::Get()
{
    if (installed)
        return *installed;
    static DefaultDefinitionAccess defaultAccess;
    return defaultAccess;
}

DefinitionAccess* DefinitionAccess::Install(DefinitionAccess* access)
{
    DefinitionAccess* previous = installed;
    installed = access;
    return previous;
}
