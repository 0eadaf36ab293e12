#include "params/core/TransferItemNames.h"

#include "common.wx/base/params/ParameterObjectVector.h"
#include "device/params/ObjectReportTexts.h"
#include "device/params/PropertyKeyNames.h"

namespace
{
wxString HexId(NativeID id)
{
    return wxString::Format("#%08lX", static_cast<unsigned long>(id));
}
} // namespace

wxString DescribeTransferItem(NativeID id, const qzx::ParameterObjectVector& vector)
{
    const auto key = static_cast<int32_t>(id);
    const wxString index = wxString::Format("%d", static_cast<int>(NativeIDIndex(id)));
    switch (NativeIDKind(id))
    {
    case IDKind::kParameter:
        return ObjectReportTexts::ParameterTitle.Format2(vector.GetString(key, PropertyKey::kDrevanId, index),
                                                         vector.GetString(key, wxS("label"), HexId(id)));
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
