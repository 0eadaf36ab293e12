/*
 * Packs the stimulation objects into the three records for the drive. For each object that exists,
 * its value goes into the input or output record and its manual override flag into the mask, at
 * positions fixed here. The records must be cleared before anything is packed, because SetBit only
 * ever turns bits on.
 */
#include "device/records/IOStimulation.h"

#include "common.wx/base/params/ParameterObjectVector.h"
#include "device/protocol/LittleEndian.h"
#include "device/records/NativeID.h"
#include "device/params/PropertyKeyNames.h"

#include <cstring>

namespace
{
const wxString kValue = wxS("value");

bool IsSet(const qzx::ParameterObjectVector& vector, NativeID id, const wxString& name)
{
    return vector.GetBool(static_cast<int32_t>(id), name, false);
}

// A bit of a little-endian word of the buffer.
void SetBit(uint8_t* word, int bit, bool on)
{
    // An off bit is left as it is and relies on the zeroed buffer. Bit 17 is bit 1 of byte 2.
    if (on)
        word[bit / 8] = static_cast<uint8_t>(word[bit / 8] | (1u << (bit % 8)));
}

float AnalogInput(const qzx::ParameterObjectVector& vector, NativeID id)
{
    // A missing type property counts as type 1, which gives the range of -10 to 10.
    const int32_t key = static_cast<int32_t>(id);
    return ScaleAnalogStimulus(vector.GetFloat(key, kValue, 0.0f),
                               vector.GetLong(key, wxS("analog input type"), 1));
}
} // namespace

void BuildIOStimulation(const qzx::ParameterObjectVector& vector, uint8_t (&mask)[4], uint8_t (&inputs)[24],
                        uint8_t (&outputs)[12])
{
    // The parameters are references to arrays, so sizeof yields the full 4, 24 and 12 bytes; with
    // plain pointers it would yield a pointer's size.
    std::memset(mask, 0, sizeof mask);
    std::memset(inputs, 0, sizeof inputs);
    std::memset(outputs, 0, sizeof outputs);
    const wxString manual = PropertyKey::kManualOverride;

    // Digital inputs 1 to 4: value bits of the input word, override bits 0 to 3.
    const NativeID digitalInputs[4] = {0xD000B, 0xD000C, 0xD000D, 0xD000E};
    for (int i = 0; i < 4; ++i)
    {
        if (!vector.HasObject(static_cast<int32_t>(digitalInputs[i])))
            continue;
        SetBit(inputs, i, IsSet(vector, digitalInputs[i], kValue));
        SetBit(mask, i, IsSet(vector, digitalInputs[i], manual));
    }
    // Analog inputs 1 and 2: floats at 8 and 12, override bits 5 and 6.
    const NativeID analogInputs[2] = {0xD0001, 0xD0002};
    for (int i = 0; i < 2; ++i)
    {
        if (!vector.HasObject(static_cast<int32_t>(analogInputs[i])))
            continue;
        // An object without a value is scaled from 0 and writes 2.5, while a missing object leaves
        // 0.
        LittleEndian::StoreF32(inputs + 8 + 4 * i, AnalogInput(vector, analogInputs[i]));
        // Mask bit 4 is skipped and stays 0.
        SetBit(mask, 5 + i, IsSet(vector, analogInputs[i], manual));
    }
    // Relays 1 and 2: bits 0 and 1 of output byte 1, override bits 16 and 17.
    const NativeID relays[2] = {0xD0029, 0xD002A};
    for (int i = 0; i < 2; ++i)
    {
        if (!vector.HasObject(static_cast<int32_t>(relays[i])))
            continue;
        SetBit(outputs + 1, i, IsSet(vector, relays[i], kValue));
        SetBit(mask, 16 + i, IsSet(vector, relays[i], manual));
    }
    // Digital outputs 1 and 2: output bytes 2 and 3, override bits 18 and 19.
    const NativeID digitalOutputs[2] = {0xD001F, 0xD0020};
    // Each of these outputs has a whole byte of 0 or 1, where the relays share one.
    for (int i = 0; i < 2; ++i)
    {
        if (!vector.HasObject(static_cast<int32_t>(digitalOutputs[i])))
            continue;
        outputs[2 + i] = IsSet(vector, digitalOutputs[i], kValue) ? 1 : 0;
        SetBit(mask, 18 + i, IsSet(vector, digitalOutputs[i], manual));
    }
    // Analog output 1: float at 4, not scaled, override bit 20.
    const int32_t analogOutput = 0xD0015;
    if (vector.HasObject(analogOutput))
    {
        LittleEndian::StoreF32(outputs + 4, vector.GetFloat(analogOutput, kValue, 0.0f));
        SetBit(mask, 20, IsSet(vector, analogOutput, manual));
    }
}

float ScaleAnalogStimulus(float value, int32_t analogInputType)
{
    const float hi = analogInputType == 2 ? 20.0f : 10.0f;
    const float lo = -hi;
    // A falling line: hi gives 0, 0 gives 2.5 and -hi gives 5. With hi 10, an input of 12 gives
    // -0.5.
    return (value - hi) * 5.0f / (lo - hi);
}
