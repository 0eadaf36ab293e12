#pragma once

#include "common/SplineFunction.h"

namespace qz
{

// A straight line y = slope x + offset answering for the x range [rangeFrom, rangeTo].
class SplineFunctionLinear : public SplineFunction
{
public:
    // The line through a and b; a horizontal line through a when both have the same x.
    SplineFunctionLinear(SplinePoint a, SplinePoint b, double rangeFrom, double rangeTo);

    double Evaluate(double x) const override;

    double GetSlope() const { return m_cy1; }
    double GetOffset() const { return m_cy0; }
};

} // namespace qz
