#pragma once
// The text of a grid cell from its property map ("value", "value_table",
// "value_table_generate_template", "prec", "unit").
#include "common.wx/base/values/PropertyMap.h"

#include <wx/string.h>

// withoutUnit: an empty unit and no blank before it (the CSV form).
wxString FormatPropertyValue(const PropertyMap& properties, bool withoutUnit = false);
