/*
 * Holds one atomic flag, armed at start, that a single taker clears.
 */
#include "device/commands/DeviceTypeReport.h"

#include <atomic>

namespace
{
std::atomic<bool> armed{true};
}

void ArmDeviceTypeReport()
{
    armed.store(true);
}

bool TakeDeviceTypeReport()
{
    // The exchange reads and clears in one step, so two simultaneous callers cannot both get true.
    return armed.exchange(false);
}
