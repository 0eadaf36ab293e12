/*
 * Holds small rules about access levels, parameter groups and device types; only an invalid device
 * type has a side effect, an error message.
 */
#include "device/DeviceRules.h"

#include "device/DeviceServices.h"

#include <wx/string.h>

namespace
{
// Source path named in the internal error reports of this file.
constexpr const char* kSourcePath = ".\\src\\ZRPDataTypes";

void ReportDefaultCase(long value, int line)
{
    wxString text =
        "E99998 Software: Unexpected default case encountered, \nvalue=$1 in file \n'$2' \nat line $3";
    text.Replace("$1", wxString::Format("%ld", value));
    text.Replace("$2", kSourcePath);
    text.Replace("$3", wxString::Format("%d", line));
    DeviceServices::Get().ShowErrorMessage(text, nullptr);
}
} // namespace

int AccessLevelClass(int level)
{
    // Levels up to 2 give class 0, levels 3 and 4 give 1, and higher ones give 2.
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
    if (deviceTypeIndex < 0 || deviceTypeIndex > 4)
    {
        // An index outside 0 to 4 is reported and then treated as supported; returning here also
        // keeps the shift below in range.
        ReportDefaultCase(deviceTypeIndex, __LINE__);
        return true;
    }
    // Bit n stands for type n: mask 5 (binary 101) supports types 0 and 2 but not 1.
    return (mask >> deviceTypeIndex) & 1;
}
