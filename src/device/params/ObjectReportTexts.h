#pragma once
// Texts that name parameter objects in messages and reports.
#include "common.wx/base/texts/ResText.h"
#include "common.wx/base/texts/ResTextError.h"
#include "device/records/NativeID.h"

#include <wx/arrstr.h>
#include <wx/string.h>

namespace qzx
{
class ParameterObjectVector;
}

// The texts (context "Application") that name an object in messages.
namespace ObjectReportTexts
{
extern qzx::ResText ParameterTitle;           // "Parameter", $1 the index and id, $2 the label
extern qzx::ResText MMITitle;                 // "MMI data", $1 the index
extern qzx::ResTextError MissingLanguageData; // E541, $1 the object title
} // namespace ObjectReportTexts

// "Parameter <index> :<drevan_id> <label>:" for parameters, "MMI data <index>:" for MMI items, else
// the id as "#%08lX".
wxString FormatObjectTitle(NativeID id, const qzx::ParameterObjectVector& vector);
// Appends E541 for every visible object (pwl_rd below 5, no error history, counter or kind 15)
// whose definition is missing or has no label.
void CollectMissingLabelErrors(const qzx::ParameterObjectVector& vector, wxArrayString& list);
