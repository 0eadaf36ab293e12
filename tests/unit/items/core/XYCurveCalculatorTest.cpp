/*
 * Checks how XYCurveCalculator turns compiled RPN formulas into curve points and how it reads
 * parameter references. The fixture pairs four programs with four buffers by index; Recalculate
 * supplies x in register 0, runs the programs over an evenly spaced range with both ends included,
 * and stores x and y as a pair.
 */
#include "items/core/XYCurveCalculator.h"

#include <gtest/gtest.h>

namespace
{
class XYCurveCalculatorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The second handle is created but never compiled, which is how a curve without a formula
        // looks to Recalculate.
        for (RPNCalculator::Handle& program : handles)
            RPNCalculator::Create(&program);
        // y = x, (no formula 2), y = x * x, y = x + x.
        RPNCalculator::Compile(&handles[0], nullptr, "pushreg 0");
        RPNCalculator::Compile(&handles[2], nullptr, "pushreg 0|pushreg 0|*");
        RPNCalculator::Compile(&handles[3], nullptr, "pushreg 0|pushreg 0|+");
    }
    void TearDown() override
    {
        for (RPNCalculator::Handle& program : handles)
            RPNCalculator::Destroy(&program);
    }

    RPNCalculator::Handle handles[4];
    RPNCalculator::Handle* programs[4] = {&handles[0], &handles[1], &handles[2], &handles[3]};
    ValuePairBuffer buffers[4];
    ValuePairBuffer* curves[4] = {&buffers[0], &buffers[1], &buffers[2], &buffers[3]};
};
} // namespace

TEST_F(XYCurveCalculatorTest, TwoSamplesGiveALineAndAnEmptyFormulaNoCurve)
{
    ASSERT_TRUE(XYCurveCalculator::Recalculate(programs, nullptr, 0.0, 100.0, 2, curves));
    // The step is 100 / (2 - 1), so x is 0 and 100; at x = 100 the square gives 10000 and the sum
    // 200.
    ASSERT_EQ(2u, buffers[0].GetCount());
    EXPECT_EQ(0.0, buffers[0].At(0)[0]);
    EXPECT_EQ(100.0, buffers[0].At(1)[0]);
    EXPECT_EQ(100.0, buffers[0].At(1)[1]);
    EXPECT_EQ(0u, buffers[1].GetCount());
    EXPECT_EQ(10000.0, buffers[2].At(1)[1]);
    EXPECT_EQ(200.0, buffers[3].At(1)[1]);
}

TEST_F(XYCurveCalculatorTest, EvenlySpacedAndRebuiltEachTime)
{
    for (ValuePairBuffer& buffer : buffers)
        buffer.SetCapacity(5);
    ASSERT_TRUE(XYCurveCalculator::Recalculate(programs, nullptr, -1.0, 1.0, 5, curves));
    // The repeated call must still leave five points. The step is 2 / (5 - 1) = 0.5, so the second
    // one is x = -0.5, y = 0.25.
    ASSERT_TRUE(XYCurveCalculator::Recalculate(programs, nullptr, -1.0, 1.0, 5, curves));
    ASSERT_EQ(5u, buffers[2].GetCount());
    EXPECT_DOUBLE_EQ(-0.5, buffers[2].At(1)[0]);
    EXPECT_DOUBLE_EQ(0.25, buffers[2].At(1)[1]);
}

TEST_F(XYCurveCalculatorTest, FewerThanTwoSamplesChangeNothing)
{
    // A point placed beforehand shows that a refused call does not clear the buffers.
    buffers[0].Append(3.0, 4.0);
    EXPECT_FALSE(XYCurveCalculator::Recalculate(programs, nullptr, 0.0, 1.0, 0, curves));
    EXPECT_FALSE(XYCurveCalculator::Recalculate(programs, nullptr, 0.0, 1.0, 1, curves));
    EXPECT_EQ(1u, buffers[0].GetCount());
    EXPECT_EQ(0u, buffers[2].GetCount());
}

TEST(XYCurveCalculator, ParameterReferences)
{
    uint32_t id = 0;
    EXPECT_TRUE(XYCurveCalculator::ParseParameterReference("parameter:0x20144", id));
    EXPECT_EQ(0x20144u, id);
    // The base follows the prefix as in C: a leading 0 means octal, so 010 is 8.
    EXPECT_TRUE(XYCurveCalculator::ParseParameterReference("parameter:010", id));
    EXPECT_EQ(8u, id);
    // Refused are a missing number, trailing characters, a sign, 2^32 as one more than uint32_t
    // holds, and a missing or differently cased prefix.
    for (const char* bad : {"parameter:", "parameter:abc", "parameter:12x", "parameter:-1",
                            "parameter:0x100000000", "0x20144", "Parameter:1"})
        EXPECT_FALSE(XYCurveCalculator::ParseParameterReference(bad, id)) << bad;
}
