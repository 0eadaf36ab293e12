/*
 * Decides whether the PROFINET item is shown: readiness and connection are tested first, then mark
 * 21 wins whatever the firmware, and the version is compared last.
 */
#include "frames/core/CommandStateFlags.h"

#include "device/records/FirmwareVersion.h"

namespace
{
constexpr uint32_t kProfinetMark = 21;
constexpr uint32_t kOddFirmwareMark = 4711;
constexpr uint32_t kProfinetFirmware = 0x30056;
} // namespace

bool IsProfinetShown(bool ready, bool connected, uint32_t mark, uint32_t firmwareVersion)
{
    if (!ready || !connected)
        return false;
    if (mark == kProfinetMark)
        return true;
    return !IsVersionAtLeast(firmwareVersion, kProfinetFirmware) && mark != kOddFirmwareMark;
}
