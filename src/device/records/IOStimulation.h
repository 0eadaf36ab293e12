#pragma once
// The IO stimulation records written to the drive (tables 153, 154, 155), built from the program-side
// objects of the inputs and outputs that the PC overrides.
#include <cstdint>

namespace qzx
{
class ParameterObjectVector;
}

// Clears the three records, then fills the override mask (4 bytes), the input values (24 bytes) and
// the output values (12 bytes) from the kind-13 objects; missing objects leave their fields 0.
void BuildIOStimulation(const qzx::ParameterObjectVector& vector, uint8_t (&mask)[4], uint8_t (&inputs)[24],
                        uint8_t (&outputs)[12]);
// An analog input value of -hi..+hi (hi 20 for type 2, else 10) as the drive's 5..0, in single
// precision, not clamped.
float ScaleAnalogStimulus(float value, int32_t analogInputType);
