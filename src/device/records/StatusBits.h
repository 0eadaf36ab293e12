#pragma once
// Status bits in raw values (such as oscilloscope samples) and the drive tables of oscilloscope channels.
#include "device/records/NativeID.h"

#include <cstdint>

// 0 or 1: the bit of the raw value that the status id stands for, as the firmware lays it out.
int GetStatusBit(uint32_t rawValue, uint32_t firmwareVersion, NativeID id);
// 1 for status-bit ids, 2 for unsigned integer samples (0x70098, 0x700B9), 0 for float samples.
int GetScopeValueType(NativeID id);
// The id with its low byte replaced by the drive table that carries the value on the oscilloscope.
NativeID MapScopeChannelID(NativeID id, uint32_t firmwareVersion);
