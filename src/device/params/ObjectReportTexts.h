#pragma once
// Texts that name parameter objects in messages and reports.
#include "device/records/NativeID.h"

#include <wx/arrstr.h>
#include <wx/string.h>

namespace qzx
{
class ParameterObjectVector;
}

// "Parameter <index> :<drevan_id> <label>:" for parameters, "MMI data <index>:" for MMI items, else
// the id as "#%08lX".
wxString FormatObjectTitle(NativeID id, const qzx::ParameterObjectVector& vector);
// Appends E541 for every visible object (pwl_rd below 5, no error history, counter or kind 15)
// whose definition is missing or has no label.
void CollectMissingLabelErrors(const qzx::ParameterObjectVector& vector, wxArrayString& list);
