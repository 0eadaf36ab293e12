#include "common/SplineFunctionLinear.h"

namespace qz
{

SplineFunctionLinear::SplineFunctionLinear(SplinePoint a, SplinePoint b, double rangeFrom, double rangeTo)
{
    fromX = rangeFrom;
    toX = rangeTo;
    cy1 = b.x == a.x ? 0.0 : (b.y - a.y) / (b.x - a.x);
    cy0 = a.y - a.x * cy1;
}

double SplineFunctionLinear::Evaluate(double x) const
{
    return cy1 * x + cy0;
}

} // namespace qz
