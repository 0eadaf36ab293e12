#include "common/SplineFunction.h"

#include <cmath>

namespace qz
{

namespace
{

// Newton steps before the parameter search falls back to bisection.
constexpr int kMaxNewtonSteps = 50;
// Bisection halvings; 2^-64 of the chord length is far below the Newton tolerance.
constexpr int kMaxBisectionSteps = 64;

struct Cubic
{
    double c3, c2, c1, c0;
};

Cubic FirstCubic(double from, double to, double endTangent, double L)
{
    Cubic c{};
    c.c2 = 0.0;
    c.c3 = ((to - from) - L * endTangent) / (-2.0 * L * L * L);
    c.c1 = endTangent - 3.0 * c.c3 * L * L;
    c.c0 = from;
    return c;
}

Cubic MiddleCubic(double from, double to, double startTangent, double endTangent, double L)
{
    Cubic c{};
    c.c0 = from;
    c.c1 = startTangent;
    c.c2 = 3.0 * (to - from) / (L * L) - (2.0 * startTangent + endTangent) / L;
    c.c3 = (to - L * L * c.c2 - L * c.c1 - from) / (L * L * L);
    return c;
}

Cubic LastCubic(double from, double to, double startTangent, double L)
{
    Cubic c{};
    c.c0 = from;
    c.c1 = startTangent;
    c.c2 = 1.5 * ((to - from) - L * c.c1) / (L * L);
    c.c3 = (to - L * L * c.c2 - L * c.c1 - from) / (L * L * L);
    return c;
}

} // namespace

SplineFunction::~SplineFunction() = default;

SplineFunction::SplineFunction(SplinePoint from, SplinePoint to)
    : m_fromX(from.x), m_fromY(from.y), m_toX(to.x), m_toY(to.y),
      m_length(std::hypot(to.x - from.x, to.y - from.y))
{
}

SplineFunction SplineFunction::First(SplinePoint from, SplinePoint to, SplinePoint endTangent)
{
    return MakePiece(PieceKind::kFirst, from, to, {}, endTangent);
}

SplineFunction SplineFunction::Middle(SplinePoint from, SplinePoint to, SplinePoint startTangent,
                                      SplinePoint endTangent)
{
    return MakePiece(PieceKind::kMiddle, from, to, startTangent, endTangent);
}

SplineFunction SplineFunction::Last(SplinePoint from, SplinePoint to, SplinePoint startTangent)
{
    return MakePiece(PieceKind::kLast, from, to, startTangent, {});
}

SplineFunction SplineFunction::MakePiece(PieceKind kind, SplinePoint from, SplinePoint to,
                                         SplinePoint startTangent, SplinePoint endTangent)
{
    SplineFunction piece(from, to);
    const double L = piece.m_length;
    const auto cubic = [&](double a, double b, double ta, double tb)
    {
        switch (kind)
        {
        case PieceKind::kFirst:
            return FirstCubic(a, b, tb, L);
        case PieceKind::kMiddle:
            return MiddleCubic(a, b, ta, tb, L);
        default:
            return LastCubic(a, b, ta, L);
        }
    };
    const Cubic x = cubic(from.x, to.x, startTangent.x, endTangent.x);
    const Cubic y = cubic(from.y, to.y, startTangent.y, endTangent.y);
    piece.m_cx3 = x.c3, piece.m_cx2 = x.c2, piece.m_cx1 = x.c1, piece.m_cx0 = x.c0;
    piece.m_cy3 = y.c3, piece.m_cy2 = y.c2, piece.m_cy1 = y.c1, piece.m_cy0 = y.c0;
    piece.m_tangentX = endTangent.x; // the last piece is given none: its end tangent is 0
    piece.m_tangentY = endTangent.y;
    piece.FallBackToChordIfNotFinite();
    return piece;
}

// A piece too short for its cubic (the coefficients overflow or divide by zero) becomes the
// straight chord, so that it never yields NaN.
void SplineFunction::FallBackToChordIfNotFinite()
{
    const double all[] = {m_cx3, m_cx2, m_cx1, m_cx0, m_cy3, m_cy2, m_cy1, m_cy0};
    for (double c : all)
    {
        if (!std::isfinite(c))
        {
            const bool hasLength = m_length > 0.0 && std::isfinite(m_length);
            m_cx3 = m_cx2 = m_cy3 = m_cy2 = 0.0;
            m_cx1 = hasLength ? (m_toX - m_fromX) / m_length : 0.0;
            m_cy1 = hasLength ? (m_toY - m_fromY) / m_length : 0.0;
            m_cx0 = m_fromX;
            m_cy0 = m_fromY;
            return;
        }
    }
}

double SplineFunction::Evaluate(double x) const
{
    return YAt(FindParameter(x));
}

double SplineFunction::FindParameter(double x) const
{
    const double e = 0.000001 * m_length;
    double s = m_length / 2.0;
    for (int step = 0; step < kMaxNewtonSteps; ++step)
    {
        const double slope = (3.0 * m_cx3 * s + 2.0 * m_cx2) * s + m_cx1;
        s -= (XAt(s) - x) / slope;
        const double product = (XAt(s - e) - x) * (XAt(s + e) - x);
        if (!(product > 0.0)) // x lies between x(s - e) and x(s + e), or the product is NaN
        {
            if (std::isfinite(s) && s >= -e && s <= m_length + e)
                return s;
            break; // a root off the piece, or the step diverged
        }
    }
    return Bisect(x);
}

// Bisection over [0, L]; on a piece that contains x, x(0) and x(L) bracket it. Without a bracket
// the end whose x is nearer wins.
double SplineFunction::Bisect(double x) const
{
    double lo = 0.0;
    double hi = m_length;
    double fLo = XAt(lo) - x;
    double fHi = XAt(hi) - x;
    if (fLo == 0.0)
        return lo;
    if (fHi == 0.0)
        return hi;
    if (!(fLo * fHi < 0.0))
        return std::fabs(fHi) < std::fabs(fLo) ? hi : lo;
    for (int step = 0; step < kMaxBisectionSteps; ++step)
    {
        const double mid = lo + (hi - lo) / 2.0;
        if (mid <= lo || mid >= hi)
            break;
        const double fMid = XAt(mid) - x;
        if (fMid == 0.0)
            return mid;
        if ((fMid < 0.0) == (fLo < 0.0))
        {
            lo = mid;
            fLo = fMid;
        }
        else
        {
            hi = mid;
            fHi = fMid;
        }
    }
    return std::fabs(fHi) < std::fabs(fLo) ? hi : lo;
}

} // namespace qz
