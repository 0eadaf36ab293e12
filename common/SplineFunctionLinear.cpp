/*
 * Draws the straight line with the cubic base's fields: slope and offset go into m_cy1 and m_cy0,
 * and Evaluate uses x itself as the parameter.
 */
#include "common/SplineFunctionLinear.h"

namespace qz
{

SplineFunctionLinear::SplineFunctionLinear(SplinePoint a, SplinePoint b, double rangeFrom, double rangeTo)
{
    m_fromX = rangeFrom;
    m_toX = rangeTo;
    m_cy1 = b.x == a.x ? 0.0 : (b.y - a.y) / (b.x - a.x);
    m_cy0 = a.y - a.x * m_cy1;
}

double SplineFunctionLinear::Evaluate(double x) const
{
    return m_cy1 * x + m_cy0;
}

} // namespace qz
