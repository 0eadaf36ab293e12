#pragma once
// What the program's parameter objects use of the parameter definitions and the language files:
// the definition template, the group names of the device-text files and the current language id.
// The default answers from the program's definition template and language files; tests install
// their own.
#include <wx/string.h>

#include <cstdint>

namespace qzx
{
class ParameterObjectVector;
}

class DefinitionAccess
{
public:
    virtual ~DefinitionAccess() = default;

    // The definition template: one object per defined id with its defined properties, loaded on
    // first use.
    virtual qzx::ParameterObjectVector& GetDefinitions() = 0;
    // The name that a "group" row of the device-text files gave to the group; empty when none.
    virtual wxString GetGroupName(uint32_t group) = 0;
    // The language id of the texts the user reads ("en_US" at start).
    virtual wxString GetLanguageId() = 0;

    // The installed access, else the program's definitions.
    static DefinitionAccess& Get();
    // Installs an access (not owned) and returns the one installed before; null restores the default.
    static DefinitionAccess* Install(DefinitionAccess* access);
};
