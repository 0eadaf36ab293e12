#pragma once
// Access-level classes, hidden groups and the device-type support masks.
#include <cstdint>

// 0 for levels up to 2, 1 for 3 and 4, 2 for 5 and above.
int AccessLevelClass(int level);
// Groups 31 and 63 are hidden.
bool IsHiddenGroup(uint32_t group);
// The mask bit of the device-type index (0 to 4, the byte of table 179); another index reports the
// internal default-case error and answers true.
bool IsSupportedByDeviceType(int deviceTypeIndex, uint32_t mask);
