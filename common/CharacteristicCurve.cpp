/*
 * Turns a list of points into a row of segments and answers a query with the first segment whose
 * range holds x. Adding or replacing points discards the segments, and Evaluate rebuilds them when
 * it finds none. Each inner point gets one direction, computed from its two neighbours and shared
 * by the pieces meeting there. The straight end lines are made last because they sample the pieces
 * already built.
 */
#include "common/CharacteristicCurve.h"

#include "common/CLocaleGuard.h"
#include "common/SplineFunctionLinear.h"

#include <cfloat>
#include <cmath>
#include <cwchar>
#include <cwctype>

namespace
{

using qz::SplinePoint;

const wchar_t* SkipBlanks(const wchar_t* p)
{
    while (*p != L'\0' && std::iswspace(static_cast<wint_t>(*p)))
        ++p;
    return p;
}

bool ReadNumber(const wchar_t*& p, double& value)
{
    // On failure p stays where it was; on success it moves just past the number.
    wchar_t* end = nullptr;
    value = std::wcstod(p, &end);
    if (end == p)
        return false;
    p = end;
    return true;
}

// One component of the direction at an inner point from its neighbours' components and the
// chord lengths to them.
double TangentComponent(double previous, double current, double next, double L1, double L2)
{
    const double d1 = current - previous;
    const double d2 = next - current;
    // The component turns back at this point, so the signed slopes are averaged: 0.8 and -0.4 give
    // 0.2.
    if (d1 * d2 < 0.0)
        return (d1 / L1 + d2 / L2) / 2.0;
    // Otherwise the geometric mean is used: slopes 0.9 and 0.4 give 0.6, and a flat side gives 0.
    // The root loses the sign, which the next line restores from the overall direction.
    const double t = std::sqrt((std::fabs(d1) / L1) * (std::fabs(d2) / L2));
    return previous > next ? -t : t;
}

SplinePoint Tangent(SplinePoint previous, SplinePoint current, SplinePoint next)
{
    // Both lengths become divisors, so neighbouring points must differ; BuildSegments drops
    // repeats for this reason.
    const double L1 = std::hypot(current.x - previous.x, current.y - previous.y);
    const double L2 = std::hypot(next.x - current.x, next.y - current.y);
    return {TangentComponent(previous.x, current.x, next.x, L1, L2),
            TangentComponent(previous.y, current.y, next.y, L1, L2)};
}

} // namespace

CharacteristicCurve::CharacteristicCurve() = default;
CharacteristicCurve::~CharacteristicCurve() = default;
CharacteristicCurve::CharacteristicCurve(CharacteristicCurve&&) noexcept = default;
CharacteristicCurve& CharacteristicCurve::operator=(CharacteristicCurve&&) noexcept = default;

bool CharacteristicCurve::SetPoints(const wchar_t* text)
{
    // The old points go before the text is read, so a null or malformed text does not bring them
    // back.
    m_xValues.clear();
    m_yValues.clear();
    ClearSegments();
    return ParsePoints(text);
}

bool CharacteristicCurve::ParsePoints(const wchar_t* text)
{
    if (text == nullptr)
        return true;
    const CLocaleGuard cLocale(LC_ALL);
    const wchar_t* p = text;
    // In "0;1|2;3|" the last bar is stepped over and the end test at the top of the loop accepts
    // the text. "0;1||2;3" fails, since the second bar is not a number.
    while (true)
    {
        p = SkipBlanks(p);
        if (*p == L'\0')
            break;
        double x = 0.0;
        double y = 0.0;
        if (!ReadNumber(p, x))
            return false;
        p = SkipBlanks(p);
        if (*p != L';')
            return false;
        p = SkipBlanks(p + 1);
        if (!ReadNumber(p, y))
            return false;
        AddPoint(x, y);
        p = SkipBlanks(p);
        if (*p == L'\0')
            break;
        if (*p != L'|')
            return false;
        ++p;
    }
    ClearSegments();
    return true;
}

void CharacteristicCurve::AddPoint(double x, double y)
{
    m_xValues.push_back(x);
    m_yValues.push_back(y);
    ClearSegments();
}

void CharacteristicCurve::ClearSegments()
{
    m_segments.clear();
}

void CharacteristicCurve::BuildSegments()
{
    ClearSegments();
    // A point repeating its predecessor adds no piece: a piece of length 0 has no direction.
    std::vector<SplinePoint> points;
    points.reserve(m_xValues.size());
    for (size_t i = 0; i < m_xValues.size(); ++i)
    {
        const SplinePoint point{m_xValues[i], m_yValues[i]};
        if (points.empty() || point.x != points.back().x || point.y != points.back().y)
            points.push_back(point);
    }

    const size_t n = points.size();
    if (n == 0)
        return;
    // Without an inner point there is no direction to compute, so one straight line covers the
    // whole axis. For a single point both its ends are that point.
    if (n < 3)
    {
        m_segments.push_back(
            std::make_unique<qz::SplineFunctionLinear>(points.front(), points.back(), -DBL_MAX, DBL_MAX));
        return;
    }

    SplinePoint tangent = Tangent(points[0], points[1], points[2]);
    m_segments.push_back(
        std::make_unique<qz::SplineFunction>(qz::SplineFunction::First(points[0], points[1], tangent)));
    // Five points give First for 0-1, Middle for 1-2 and 2-3, and Last for 3-4; three points skip
    // the loop. Handing the end direction on as the next start direction keeps the joins smooth.
    for (size_t k = 1; k + 2 < n; ++k)
    {
        const SplinePoint endTangent = Tangent(points[k], points[k + 1], points[k + 2]);
        m_segments.push_back(std::make_unique<qz::SplineFunction>(
            qz::SplineFunction::Middle(points[k], points[k + 1], tangent, endTangent)));
        tangent = endTangent;
    }
    const SplinePoint& from = points[n - 2];
    const SplinePoint& to = points[n - 1];
    m_segments.push_back(std::make_unique<qz::SplineFunction>(qz::SplineFunction::Last(from, to, tangent)));

    // The outer lines continue the curve as built so far: its value is that of the first segment
    // holding x, which on points that turn back in x need not be the outer piece itself.
    const double xa = points[0].x + 0.001 * (points[1].x - points[0].x);
    // The sample lies a thousandth of the way into the first piece: for x from 0 to 10 it is taken
    // at 0.01. The line through it and points[0] carries the slope outward.
    const SplinePoint a{xa, SegmentValue(xa, *m_segments.front())};
    // Once inserted, the left line also takes part in the lookup for b below, so the order of the
    // two ends matters when points turn back in x.
    m_segments.insert(m_segments.begin(),
                      std::make_unique<qz::SplineFunctionLinear>(points[0], a, -DBL_MAX, points[0].x));
    const double xb = to.x - 0.001 * (to.x - from.x);
    const SplinePoint b{xb, SegmentValue(xb, *m_segments.back())};
    m_segments.push_back(std::make_unique<qz::SplineFunctionLinear>(b, to, to.x, DBL_MAX));
}

double CharacteristicCurve::SegmentValue(double x, const qz::SplineFunction& fallback) const
{
    for (const auto& segment : m_segments)
    {
        if (segment->ContainsX(x))
            return segment->Evaluate(x);
    }
    return fallback.Evaluate(x);
}

double CharacteristicCurve::Evaluate(double x, double defaultValue)
{
    // Evaluation can thus modify the curve; simultaneous calls on one curve need outside locking.
    if (m_segments.empty() && !m_xValues.empty())
        BuildSegments();
    for (const auto& segment : m_segments)
    {
        if (segment->ContainsX(x))
            return segment->Evaluate(x);
    }
    return defaultValue;
}
