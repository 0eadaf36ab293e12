#pragma once
// Whether a value suits a parameter: a key of its "value_table", else inside "limit_lo" and
// "limit_hi" with the single-precision tolerance.
#include "common.wx/base/values/PropertyMap.h"

bool IsParameterValueValid(double value, const PropertyMap& parameter);
