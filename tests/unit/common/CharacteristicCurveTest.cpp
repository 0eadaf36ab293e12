/*
 * Checks curves given as x;y points and evaluated at an arbitrary x, and a set of such curves
 * addressed by an index up to 9. The number of points, with repeated neighbours counted once,
 * picks the shape: none gives the caller's fallback, one a constant, two a line, three or more a
 * chain of cubic pieces with straight lines beyond both ends. Points arrive singly or as text, and
 * the shape must follow later changes. Expected values come from worked formulas or from
 * evaluating the curve nearby.
 */
#include "common/CurveSet.h"
#include "support/ScopedThreadLocale.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <limits>

namespace
{

// Passed as the fallback, so it marks the answer for a curve without points or for an x that is
// infinite or NaN.
constexpr double missing = -999.0;
constexpr double inf = std::numeric_limits<double>::infinity();

double At(CharacteristicCurve& curve, double x)
{
    return curve.Evaluate(x, missing);
}

CharacteristicCurve CurveOf(const wchar_t* text)
{
    CharacteristicCurve curve;
    EXPECT_TRUE(curve.SetPoints(text));
    return curve;
}

} // namespace

TEST(CharacteristicCurve, OnePointGivesAConstant)
{
    CharacteristicCurve curve = CurveOf(L"2;5");
    for (double x : {-DBL_MAX, -1e6, 0.0, 2.0, 7.5, 1e300, DBL_MAX})
        EXPECT_EQ(At(curve, x), 5.0) << x;
    EXPECT_EQ(At(curve, inf), missing);
    EXPECT_EQ(At(curve, -inf), missing);
    EXPECT_EQ(At(curve, NAN), missing);
}

TEST(CharacteristicCurve, TwoPointsGiveTheLineThroughThem)
{
    CharacteristicCurve curve = CurveOf(L"1;3|2;5");
    for (double x : {-1e6, -3.0, 1.0, 1.5, 2.0, 10.0, 1e6})
        EXPECT_DOUBLE_EQ(At(curve, x), 2.0 * x + 1.0) << x;

    CharacteristicCurve vertical = CurveOf(L"1;3|1;8");
    // Both points share x = 1, so there is no slope to compute; the first point's y, 3, is the
    // answer.
    EXPECT_EQ(At(vertical, 100.0), 3.0);
}

TEST(CharacteristicCurve, ThreeOrMorePointsPassThroughEachAndContinueAlongTheOuterLines)
{
    const std::vector<std::pair<double, double>> points = {{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}};
    for (size_t count : {3u, 4u, 5u})
    {
        SCOPED_TRACE(count);
        CharacteristicCurve curve;
        for (size_t i = 0; i < count; ++i)
            curve.AddPoint(points[i].first, points[i].second);
        for (size_t i = 0; i < count; ++i)
            EXPECT_NEAR(At(curve, points[i].first), points[i].second, 1e-4) << points[i].first;

        // Between the points the curve stays near the parabola the points lie on.
        const double last = points[count - 1].first;
        for (double x = 0.05; x < last; x += 0.1)
            EXPECT_NEAR(At(curve, x), x * x, 0.5) << x;

        // Beyond the ends: straight lines through the end points, sloped like the curve there.
        const double yLast = points[count - 1].second;
        // One unit past the end already lies on the outer line, so the rise over that unit is its
        // slope, and 100 units must rise 100 times as much.
        const double upperSlope = At(curve, last + 1.0) - yLast;
        EXPECT_NEAR(At(curve, last + 100.0), yLast + 100.0 * upperSlope, 1e-6);
        EXPECT_NEAR(upperSlope, (yLast - At(curve, last - 1e-3)) / 1e-3, 0.05);
        // The curve starts at (0, 0), so its value at -1 is minus the slope.
        const double lowerSlope = -At(curve, -1.0);
        EXPECT_NEAR(At(curve, -50.0), -50.0 * lowerSlope, 1e-6);
        EXPECT_NEAR(lowerSlope, At(curve, 1e-3) / 1e-3, 0.05);
    }
}

TEST(CharacteristicCurve, PiecesFollowTheirCubics)
{
    // Points on a zigzag with unit steps in x: every piece has x(s) = x_k + s / sqrt(2), so y(x) is
    // the piece's y cubic over u = x - x_k: first piece 1.5u - 0.5u^3 (no curvature at the start),
    // middle piece 1 - 3u^2 + 2u^3 (both end tangents flat), last piece 1 - 1.5u^2 + 0.5u^3.
    CharacteristicCurve three = CurveOf(L"0;0|1;1|2;0");
    const std::pair<double, double> onThree[] = {
        {0.5, 0.6875}, {0.25, 0.3671875}, {1.5, 0.6875}, {1.75, 0.3671875}};
    for (const auto& [x, y] : onThree)
        EXPECT_NEAR(At(three, x), y, 1e-9) << x;
    // The outer lines run through the end points and the curve 1/1000 of a step inside them.
    const double inside = 1.5e-3 - 0.5e-9;
    // At u = 0.001 the first piece gives 0.0014999995, so the line's slope is 1.4999995. Both x =
    // -1 and x = 3 lie one unit outside an end point of height 0, hence the same expected value.
    EXPECT_NEAR(At(three, -1.0), -inside / 1e-3, 1e-9);
    EXPECT_NEAR(At(three, 3.0), -inside / 1e-3, 1e-9);

    CharacteristicCurve four = CurveOf(L"0;0|1;1|2;0|3;1");
    const std::pair<double, double> onFour[] = {{0.5, 0.6875}, {1.25, 0.84375}, {1.5, 0.5}, {2.5, 0.3125}};
    for (const auto& [x, y] : onFour)
        EXPECT_NEAR(At(four, x), y, 1e-9) << x;
}

TEST(CharacteristicCurve, OuterLinesContinueTheCurveWherePointsTurnBack)
{
    // The first piece runs to x = 5 and so also answers just inside the last point (x = 3): the
    // upper line (answering beyond x = 5) starts from the curve's value there, not the last piece's.
    CharacteristicCurve curve = CurveOf(L"0;0|5;1|1;2|3;3");
    // The last step in x is 2, and a thousandth of it puts xb at 2.998.
    const double xb = 3.0 - 0.001 * (3.0 - 1.0);
    const double slope = (3.0 - At(curve, xb)) / (3.0 - xb);
    EXPECT_NEAR(At(curve, 10.0), 3.0 + 7.0 * slope, 1e-6);
}

TEST(CharacteristicCurve, PointTextParsing)
{
    struct Case
    {
        const wchar_t* text;
        bool ok;
        size_t points;
    };
    // A refused text keeps the points read before the bad one. A trailing | and blanks around
    // numbers are accepted, an empty entry between two bars is not, and 0x10 is read as 16.
    const Case cases[] = {
        {L"", true, 0},
        {L"  \t ", true, 0},
        {L"1;2", true, 1},
        {L"1;2|", true, 1},
        {L" 1 ; 2 | 3 ;\t4 |  ", true, 2},
        {L"-1.5e1;+2|0x10;.5", true, 2},
        {L"1;2|3 4", false, 1},
        {L"1;2|3;", false, 1},
        {L"1;2|;4", false, 1},
        {L"1;2 3;4", false, 1},
        {L"1;2||3;4", false, 1},
        {L";2", false, 0},
        {L"a;2", false, 0},
        {L"1,5;2", false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        CharacteristicCurve curve;
        // This point must be gone afterwards: a count one too high would mean that SetPoints added
        // to it instead of replacing it.
        curve.AddPoint(100.0, 100.0);
        EXPECT_EQ(curve.SetPoints(c.text), c.ok);
        EXPECT_EQ(curve.GetXValues().size(), c.points);
        EXPECT_EQ(curve.GetYValues().size(), c.points);
    }
    CharacteristicCurve curve = CurveOf(L"-1.5e1;+2|0x10;.5");
    EXPECT_EQ(curve.GetXValues(), (std::vector<double>{-15.0, 16.0}));
    EXPECT_EQ(curve.GetYValues(), (std::vector<double>{2.0, 0.5}));

    CharacteristicCurve empty = CurveOf(L"");
    EXPECT_EQ(At(empty, 1.0), missing);
}

TEST(CharacteristicCurve, NumbersUseADecimalPointUnderAnyLocale)
{
    testsupport::ScopedThreadLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.IsOk());
    CharacteristicCurve curve;
    EXPECT_TRUE(curve.SetPoints(L"0.5;1.25|1.5;2"));
    EXPECT_EQ(curve.GetYValues(), (std::vector<double>{1.25, 2.0}));
    EXPECT_FALSE(curve.SetPoints(L"0,5;1"));
    // The caller's German locale must still be in place after a successful and a failed parse.
    EXPECT_STREQ(localeconv()->decimal_point, ",");
}

TEST(CharacteristicCurve, ChangingPointsRebuildsTheSegments)
{
    CharacteristicCurve curve = CurveOf(L"0;1");
    // After this evaluation, segments kept from the single point would still give 1 at x = 5,
    // where the line y = x + 1 through both points gives 6.
    EXPECT_EQ(At(curve, 5.0), 1.0);
    curve.AddPoint(1.0, 2.0);
    EXPECT_DOUBLE_EQ(At(curve, 5.0), 6.0);
    EXPECT_TRUE(curve.ParsePoints(L"2;4"));
    EXPECT_NEAR(At(curve, 2.0), 4.0, 1e-4);
    EXPECT_TRUE(curve.SetPoints(L"0;7"));
    EXPECT_EQ(At(curve, 5.0), 7.0);
}

TEST(CharacteristicCurve, RepeatedPointsAreTakenOnce)
{
    // Only direct neighbours repeat here. Dropping them can change the shape: 1;2 three times is
    // the constant 2, and 1;2 twice followed by 3;6 is the line y = 2x.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"0;0|1;1|1;1|2;4|3;9", L"0;0|1;1|2;4|3;9"},
        {L"0;0|0;0|1;1|2;4", L"0;0|1;1|2;4"},
        {L"0;0|1;1|2;4|2;4", L"0;0|1;1|2;4"},
        {L"0;0|1;1|1;1|1;1|2;4", L"0;0|1;1|2;4"},
        {L"1;2|1;2|1;2", L"1;2"},
        {L"1;2|1;2|3;6", L"1;2|3;6"},
    };
    for (const auto& [repeated, once] : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(repeated)));
        CharacteristicCurve curve = CurveOf(repeated);
        CharacteristicCurve expected = CurveOf(once);
        for (double x = -2.0; x <= 5.0; x += 0.125)
        {
            // Two equal infinities would pass the comparison below, so finiteness is checked on
            // its own.
            EXPECT_TRUE(std::isfinite(At(curve, x))) << x;
            EXPECT_EQ(At(curve, x), At(expected, x)) << x;
        }
    }
}

TEST(CharacteristicCurve, PieceWhereNewtonDoesNotConvergeStillAnswers)
{
    // A step: on the middle piece x(s) turns back, and Newton's method cycles at x = 1.37.
    CharacteristicCurve curve = CurveOf(L"0;0|1;0|2;10|3;10");
    const double y = At(curve, 1.37);
    EXPECT_TRUE(std::isfinite(y));
    // The points span 0 to 10 in y; the curve may overshoot by one unit on either side.
    EXPECT_GE(y, -1.0);
    EXPECT_LE(y, 11.0);
    for (double x = 1.0; x <= 2.0; x += 0.01)
    {
        const double value = At(curve, x);
        EXPECT_TRUE(std::isfinite(value) && value >= -1.0 && value <= 11.0) << x << " " << value;
    }
}

TEST(CurveSet, IndexAboveNineIsRefused)
{
    CurveSet curves;
    EXPECT_FALSE(SetCurvePoints(10, L"1;2", curves));
    EXPECT_FALSE(SetCurvePoints(0xFFFFFFFF, L"1;2", curves));
    EXPECT_EQ(EvaluateCurve(1.0, missing, 10, curves), missing);

    EXPECT_TRUE(SetCurvePoints(9, L"1;2|2;3", curves));
    EXPECT_DOUBLE_EQ(EvaluateCurve(4.0, missing, 9, curves), 5.0);
    EXPECT_EQ(EvaluateCurve(4.0, missing, 8, curves), missing);
    // The call fails at the letter x, yet the point 1;2 stays, which makes curve 8 the constant 2.
    EXPECT_FALSE(SetCurvePoints(8, L"1;2|x", curves));
    EXPECT_EQ(EvaluateCurve(4.0, missing, 8, curves), 2.0);
}
