/*
 * Builds the stimulation records from a parameter vector and checks the input, output and mask
 * bytes. Values are written whether or not an object is overridden manually; the override flag
 * only decides its mask bit.
 */
#include "device/records/IOStimulation.h"

#include "common.wx/base/params/ParameterObjectVector.h"
#include "common.wx/base/values/VariantConversion.h"
#include "device/protocol/LittleEndian.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
struct Records
{
    uint8_t mask[4];
    uint8_t inputs[24];
    uint8_t outputs[12];

    explicit Records(const qzx::ParameterObjectVector& vector)
    {
        // The fill pattern makes a zero byte proof that the builder cleared it.
        std::memset(this, 0xAA, sizeof *this); // everything must be cleared
        BuildIOStimulation(vector, mask, inputs, outputs);
    }
    uint32_t Mask() const { return LittleEndian::LoadU32(mask); }
    uint32_t InputWord() const { return LittleEndian::LoadU32(inputs); }
    float Input(size_t offset) const { return LittleEndian::LoadF32(inputs + offset); }
};

// Sets the value together with the override flag.
void Set(qzx::ParameterObjectVector& vector, int32_t id, const wxVariant& value, bool manual)
{
    vector.CreateAndSetProperty(id, "value", value, SetMode::AssignOrAdd);
    vector.SetProperty(id, "manual override", wxVariant(manual), SetMode::AssignOrAdd);
}

TEST(IOStimulationTest, ScaleAnalogStimulus)
{
    // The results fit 2.5 - x / 4 for type 1 and 2.5 - x / 8 for type 2, so 5 gives 1.25 and
    // 1.875.
    EXPECT_FLOAT_EQ(ScaleAnalogStimulus(5.0f, 1), 1.25f);
    EXPECT_FLOAT_EQ(ScaleAnalogStimulus(5.0f, 2), 1.875f);
    EXPECT_FLOAT_EQ(ScaleAnalogStimulus(-10.0f, 1), 5.0f);
    EXPECT_FLOAT_EQ(ScaleAnalogStimulus(0.0f, 0), 2.5f);
    EXPECT_FLOAT_EQ(ScaleAnalogStimulus(20.0f, 2), 0.0f);
    EXPECT_FLOAT_EQ(ScaleAnalogStimulus(30.0f, 1), -5.0f); // not clamped
}

TEST(IOStimulationTest, EmptyVectorGivesClearedRecords)
{
    qzx::ParameterObjectVector vector;
    const Records r(vector);
    for (const uint8_t byte : r.mask)
        EXPECT_EQ(byte, 0);
    for (const uint8_t byte : r.inputs)
        EXPECT_EQ(byte, 0);
    for (const uint8_t byte : r.outputs)
        EXPECT_EQ(byte, 0);
}

TEST(IOStimulationTest, OneDigitalInput)
{
    qzx::ParameterObjectVector vector;
    Set(vector, 0xD000C, wxVariant(true), true);
    const Records r(vector);
    // The digital inputs start with 0xD000B at bit 0, so 0xD000C is bit 1 in both words.
    EXPECT_EQ(r.InputWord(), 2u);
    EXPECT_EQ(r.Mask(), 2u);
}

TEST(IOStimulationTest, EveryFieldFromItsObject)
{
    qzx::ParameterObjectVector vector;
    Set(vector, 0xD000B, wxVariant(true), false);
    Set(vector, 0xD000E, wxVariant(true), true);
    Set(vector, 0xD0001, wxVariant(5.0), true);
    Set(vector, 0xD0002, wxVariant(5.0), false);
    vector.SetProperty(0xD0002, "analog input type", MakeLongVariant(2), SetMode::AssignOrAdd);
    Set(vector, 0xD0029, wxVariant(false), true);
    Set(vector, 0xD002A, wxVariant(true), true);
    Set(vector, 0xD001F, wxVariant(true), true);
    // Any nonzero number counts as on: the 7 is sent as 1.
    Set(vector, 0xD0020, MakeLongVariant(7), false);
    Set(vector, 0xD0015, wxVariant(3.5), true);
    vector.CreateObject(0xD0005); // not a stimulation object

    const Records r(vector);
    // Bits 0 and 3 are set, but only bit 3 appears in the mask, because 0xD000B is not overridden.
    EXPECT_EQ(r.InputWord(), 0x9u);
    EXPECT_FLOAT_EQ(r.Input(4), 0.0f);
    // 0xD0001 has no input type and is scaled as type 1, while 0xD0002 uses its type 2.
    EXPECT_FLOAT_EQ(r.Input(8), 1.25f);
    EXPECT_FLOAT_EQ(r.Input(12), 1.875f);
    EXPECT_FLOAT_EQ(r.Input(16), 0.0f);
    EXPECT_EQ(r.outputs[0], 0);
    EXPECT_EQ(r.outputs[1], 0x2);
    EXPECT_EQ(r.outputs[2], 1);
    EXPECT_EQ(r.outputs[3], 1);
    EXPECT_FLOAT_EQ(LittleEndian::LoadF32(r.outputs + 4), 3.5f);
    // One bit for each of the six overridden objects. 0xD0029 counts although its value is false.
    EXPECT_EQ(r.Mask(), (1u << 3) | (1u << 5) | (1u << 16) | (1u << 17) | (1u << 18) | (1u << 20));
}
} // namespace
