#pragma once
// Which kind of control item suits a device value by its id, its value table and its value type.
#include "items/core/ControlItemQuery.h"

#include <wx/string.h>

#include <cstdint>
#include <optional>

struct DefaultControlItemKind
{
    wxString kind;                // factory name of the kind
    uint32_t paramId = 0;         // the id the item binds to ("paramobjid")
    wxString displayed;           // "displayed property": "value" or "value_2"
    std::optional<bool> readOnly; // "readonly", set only for the choice and edit kinds
};

// The kind for the id, or none when the id has no object, is above the access level, is a
// second-data-set id without data sets, or has a value of no suitable type.
std::optional<DefaultControlItemKind> ChooseDefaultControlItemKind(const ControlItemQuery& query,
                                                                   uint32_t nativeId);
