#pragma once
#include <cstdint>

// Conversions of doubles to integers that are defined for every double.

// The double rounded toward zero and clamped to the type's range; NaN gives 0.
int32_t ClampToInt32(double value);
uint32_t ClampToUInt32(double value);
