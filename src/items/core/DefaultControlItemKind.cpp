/*
 * Picks a control item kind for a device value by testing from the most specific rule to the most
 * general: fixed ids, raw tables, value tables, then the type of the displayed property. The first
 * match returns, so the order of the tests is part of the result.
 */
#include "items/core/DefaultControlItemKind.h"

#include "device/records/NativeID.h"

namespace
{
constexpr uint32_t kSecondDataSetKind = 16;
} // namespace

std::optional<DefaultControlItemKind> ChooseDefaultControlItemKind(const ControlItemQuery& query,
                                                                   uint32_t nativeId)
{
    DefaultControlItemKind choice;
    choice.displayed = "value";
    choice.paramId = nativeId;
    // An id of the second data set binds to its normalised id and shows value_2, so the checks
    // below look at that id and the type tests at value_2.
    if (NativeIDKind(nativeId) == kSecondDataSetKind)
    {
        choice.paramId = NormaliseNativeID(nativeId);
        choice.displayed = "value_2";
        if (query.GetBool(choice.paramId, "no_data_set", false) || !query.HasDataSets())
            return std::nullopt;
    }
    const uint32_t pid = choice.paramId;
    if (!query.HasObject(pid) || !query.CanRead(pid))
        return std::nullopt;
    const bool readOnly = !query.CanWrite(pid);

    switch (pid)
    {
    case 0xD005B:
        choice.kind = "ItemSetpointController";
        return choice;
    case 0xD005E:
        choice.kind = "ItemPCOnOff";
        return choice;
    case 0xD005D:
        choice.kind = "CtrlItemPCSetpoint";
        return choice;
    case 0xD005C:
        choice.kind = "ControlItemPushButton";
        return choice;
    default:
        break;
    }
    if (IsRawTableID(pid))
    {
        choice.kind = "ListCtrlError";
        return choice;
    }
    // This precedes the type tests so that a bool or number with a value table becomes a choice,
    // not a LED or an edit field.
    if (query.HasProperty(pid, "value_table"))
    {
        choice.kind = "ChoiceWithLabel";
        choice.readOnly = readOnly;
        return choice;
    }
    if (query.IsPropertyType(pid, choice.displayed, "bool"))
    {
        choice.kind = "ItemWithLed";
        return choice;
    }
    for (const char* type : {"double", "long", "ulong", "string"})
        if (query.IsPropertyType(pid, choice.displayed, type))
        {
            choice.kind = "EditwithLabel";
            choice.readOnly = readOnly;
            return choice;
        }
    return std::nullopt;
}
