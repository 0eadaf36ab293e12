/*
 * Judges a value against a reference widened by a tolerance that grows with the reference's own
 * magnitude, not with the tested value. Swapping the arguments can therefore change an answer near
 * the edge.
 */
#include "common/ApproxCompare.h"

#include <cmath>

double ApproxTolerance(double v, double rel, double abs)
{
    return std::fabs(v) * rel + abs;
}

bool IsApproxEqual(double a, double b, double rel, double abs)
{
    const double tol = ApproxTolerance(b, rel, abs);
    return b - tol <= a && a <= b + tol;
}

bool IsApproxZero(double x, double rel, double abs)
{
    // With a reference of 0 the relative part vanishes, so only abs decides.
    return IsApproxEqual(x, 0.0, rel, abs);
}

bool IsApproxGreaterOrEqual(double a, double b, double rel, double abs)
{
    return a >= b - ApproxTolerance(b, rel, abs);
}

bool IsApproxLessOrEqual(double a, double b, double rel, double abs)
{
    return a <= b + ApproxTolerance(b, rel, abs);
}

bool IsDefinitelyGreater(double a, double b, double rel, double abs)
{
    return a > b + ApproxTolerance(b, rel, abs);
}

bool IsApproxInRange(double x, double lo, double hi, double rel, double abs)
{
    return lo - ApproxTolerance(lo, rel, abs) <= x && x <= hi + ApproxTolerance(hi, rel, abs);
}

bool IsNaN(double x)
{
    return std::isnan(x);
}

double ClampApprox(double x, double lo, double hi, double rel, double abs)
{
    // An x just outside the range but within tolerance comes back unchanged, so the result can lie
    // slightly beyond lo or hi.
    if (x < lo - ApproxTolerance(lo, rel, abs))
        return lo;
    if (x > hi + ApproxTolerance(hi, rel, abs))
        return hi;
    return x;
}
