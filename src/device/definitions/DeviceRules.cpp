/*
 * Small stateless rules on access levels, parameter groups and device types. Only the device-type
 * check has a side effect, an error report for an unknown index.
 */
#include "device/definitions/DeviceRules.h"

#include "common.wx/base/texts/SoftwareErrorTexts.h"
#include "device/DeviceServices.h"
#include "device/commands/DeviceTypeReport.h"

namespace
{
// Source path named in the internal error reports of this file.
constexpr const char* kSourcePath = ".\\src\\ZRPDataTypes";

void ReportDefaultCase(long value, int line)
{
    DeviceServices::Get().ShowErrorMessage(
        qzx::SoftwareErrorTexts::FormatDefaultCase(value, kSourcePath, line), nullptr);
}
} // namespace

int AccessLevelClass(int level)
{
    if (level <= 2)
        return 0;
    return level <= 4 ? 1 : 2;
}

bool IsHiddenGroup(uint32_t group)
{
    return group == 31 || group == 63;
}

bool IsSupportedByDeviceType(int deviceTypeIndex, uint32_t mask)
{
    // This range check also keeps the shift below from getting a negative or oversized count.
    if (deviceTypeIndex < 0 || deviceTypeIndex > 4)
    {
        if (TakeDeviceTypeReport()) // once per connection
            ReportDefaultCase(deviceTypeIndex, __LINE__);
        return true;
    }
    // With mask 5 (binary 101), index 2 gives true and index 1 gives false.
    return (mask >> deviceTypeIndex) & 1;
}
