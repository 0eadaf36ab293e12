#pragma once
// How the transfer dialogs name an item in error texts, and which parameters a drive may lack.
#include "device/records/NativeID.h"

#include <wx/string.h>

namespace qzx
{
class ParameterObjectVector;
}

// A parameter as its grid row names it: "Parameter <drevan_id> <label>:" without the number's
// padding, "Parameter <drevan_id>:" without a label, "index <index>" in place of a missing number
// and of the number of a parameter in no group (group index 0);
// "MMI data <index>:", or the id as "#%08lX".
wxString DescribeTransferItem(NativeID id, const qzx::ParameterObjectVector& vector);
// Parameters 165 and 358 to 361, which older drives do not know.
bool IsOptionalParameter(NativeID id);
