#pragma once
// One column of the parameter grid: the property it shows and how it is edited.
#include "common.wx/base/values/PropertyMap.h"

#include <wx/string.h>

struct ParameterGridColumn
{
    int column = -1;        // the grid column it was appended at
    wxString key;           // the parameter-object property shown
    bool editable = false;  // by mode and access level
    PropertyMap properties; // handed to the editor and the text formatter
};
