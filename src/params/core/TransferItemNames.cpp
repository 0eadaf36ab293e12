#include "params/core/TransferItemNames.h"

#include "common.wx/base/params/ParameterObjectVector.h"
#include "device/params/ObjectReportTexts.h"
#include "device/params/PropertyKeyNames.h"
#include "params/core/TransferTexts.h"

namespace
{
wxString HexId(NativeID id)
{
    return wxString::Format("#%08lX", static_cast<unsigned long>(id));
}

// A parameter as its grid row shows it: the number without its padding and the name; one without
// a number by its index, as the administration's Index column shows it. Group index 0 places a
// parameter in no group: its number text ("0.000") is no number.
wxString DescribeParameter(NativeID id, const qzx::ParameterObjectVector& vector, const wxString& index)
{
    const auto key = static_cast<int32_t>(id);
    wxString number = vector.GetString(key, PropertyKey::kDrevanId, wxString()).Strip(wxString::both);
    if (number.empty() || vector.GetLong(key, PropertyKey::kGroupIndex, -1) == 0)
        number = TransferTexts::ParameterIndex.Format1(index);
    const wxString name = vector.GetString(key, wxS("label"), wxString()).Strip(wxString::both);
    if (name.empty())
        return TransferTexts::ParameterNumber.Format1(number);
    return ObjectReportTexts::ParameterTitle.Format2(number, name);
}
} // namespace

wxString DescribeTransferItem(NativeID id, const qzx::ParameterObjectVector& vector)
{
    const wxString index = wxString::Format("%d", static_cast<int>(NativeIDIndex(id)));
    switch (NativeIDKind(id))
    {
    case IDKind::kParameter:
        return DescribeParameter(id, vector, index);
    case IDKind::kMMI:
        return ObjectReportTexts::MMITitle.Format1(index);
    default:
        return HexId(id);
    }
}

bool IsOptionalParameter(NativeID id)
{
    static const NativeID kFirst = ParameterIndexToNativeID(358);
    static const NativeID kLast = ParameterIndexToNativeID(361);
    static const NativeID kSingle = ParameterIndexToNativeID(165);
    return (id >= kFirst && id <= kLast) || id == kSingle;
}
