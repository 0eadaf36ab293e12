#include "device/definitions/DefinitionAccess.h"

#include "common.wx/base/texts/LanguageFiles.h"
#include "device/definitions/ParameterDefinitions.h"

namespace
{
// The program's definition template, loaded on first use, and the language of the loaded texts.
class DefaultDefinitionAccess final : public DefinitionAccess
{
public:
    qzx::ParameterObjectVector& GetDefinitions() override { return GetParameterDefinitions(); }
    wxString GetGroupName(uint32_t group) override { return GetDefinitionGroupName(group); }
    wxString GetLanguageId() override { return ::GetLanguageId(); }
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
