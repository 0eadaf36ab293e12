#include "scope/core/TraceReducer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <vector>

namespace
{
constexpr int kWidth = 300;
constexpr int kHeight = 200;

struct Column
{
    int lowest = std::numeric_limits<int>::max();
    int highest = std::numeric_limits<int>::min();
};

// Lowest and highest row per visible column of the points.
std::map<int, Column> Columns(const std::vector<ScopePoint>& points)
{
    std::map<int, Column> columns;
    for (const ScopePoint& p : points)
    {
        if (p.x < 0 || p.x >= kWidth)
            continue;
        Column& c = columns[p.x];
        c.lowest = std::min(c.lowest, p.y);
        c.highest = std::max(c.highest, p.y);
    }
    return columns;
}

// The reduced trace is the full one with points left out: a subsequence in time order, each
// column's extremes kept, and every step from one column to the next kept as it is.
void ExpectFaithful(const std::vector<ScopePoint>& full, const TraceReducer& reducer)
{
    const std::vector<ScopePoint>& reduced = reducer.GetPoints();
    ASSERT_EQ(reducer.GetRuns().size(), full.empty() ? 0u : 1u);
    auto same = [](const ScopePoint& a, const ScopePoint& b) { return a.x == b.x && a.y == b.y; };
    size_t at = 0;
    for (const ScopePoint& p : reduced)
    {
        while (at < full.size() && !same(full[at], p))
            ++at;
        ASSERT_LT(at++, full.size()) << "a point that is not in the trace, or out of order";
    }
    const std::map<int, Column> want = Columns(full);
    const std::map<int, Column> got = Columns(reduced);
    ASSERT_EQ(want.size(), got.size());
    for (const auto& [x, column] : want)
    {
        EXPECT_EQ(got.at(x).lowest, column.lowest) << "column " << x;
        EXPECT_EQ(got.at(x).highest, column.highest) << "column " << x;
    }
    for (size_t i = 1; i < full.size(); ++i)
    {
        if (full[i].x == full[i - 1].x || full[i].x < 0 || full[i - 1].x >= kWidth)
            continue;
        bool kept = false;
        for (size_t k = 1; k < reduced.size() && !kept; ++k)
            kept = same(reduced[k - 1], full[i - 1]) && same(reduced[k], full[i]);
        ASSERT_TRUE(kept) << "the step into column " << full[i].x << " is lost";
    }
    EXPECT_LE(reduced.size(), 4u * want.size() + 2u);
}

// x from time with several samples per column; y from the values.
std::vector<ScopePoint> Trace(const std::vector<int>& ys, double samplesPerColumn, int firstX = 0)
{
    std::vector<ScopePoint> points;
    for (size_t i = 0; i < ys.size(); ++i)
        points.push_back({firstX + int(std::floor(double(i) / samplesPerColumn)), ys[i]});
    return points;
}
} // namespace

TEST(TraceReducer, KeepsEveryColumnsExtremesAndStepsOfWalksStepsSpikesAndGaps)
{
    std::mt19937 random(43);
    std::vector<int> walk, steps, spikes, gaps;
    int y = kHeight / 2;
    for (int i = 0; i < 20000; ++i)
    {
        y = std::clamp(y + int(random() % 7) - 3, 0, kHeight - 1);
        walk.push_back(y);
        steps.push_back((i / 977) % 2 ? 20 : 180);
        spikes.push_back(i % 1231 == 0 ? -5000 : (i % 1500 == 7 ? kHeight + 3000 : 100));
        // A NaN value is converted to row 0.
        gaps.push_back(i % 300 < 20 ? 0 : y);
    }
    for (const auto& ys : {walk, steps, spikes, gaps})
    {
        for (double perColumn : {66.7, 1.0, 0.25})
        {
            SCOPED_TRACE(perColumn);
            const std::vector<ScopePoint> full = Trace(ys, perColumn, -40);
            TraceReducer reducer;
            reducer.Reduce(full.data(), int64_t(full.size()), kWidth, kHeight);
            ExpectFaithful(full, reducer);
        }
    }
}

TEST(TraceReducer, ReadsOnlyTheVisiblePointsOfAZoomedTrace)
{
    // 100 points per column over 100 times the plot width: 1 % is visible.
    const int64_t count = int64_t(kWidth) * 100 * 100;
    const int64_t firstVisible = count / 2;
    auto pointAt = [&](int64_t n) { return ScopePoint{int((n - firstVisible) / 100), int(n % 97)}; };
    int64_t reads = 0, outside = 0;
    TraceReducer reducer;
    reducer.Reduce(
        count,
        [&](int64_t n)
        {
            ++reads;
            if (n < firstVisible - 100 || n > firstVisible + int64_t(kWidth) * 100)
                ++outside;
            return pointAt(n);
        },
        kWidth, kHeight);
    EXPECT_LE(reads, int64_t(kWidth) * 100 + 101 + 64) << "every visible point once, and the bisection";
    EXPECT_LE(outside, 64) << "only the bisection reads points out of view";
    EXPECT_LE(reducer.GetPoints().size(), size_t(4 * kWidth + 2));
    EXPECT_EQ(reducer.GetPoints().front().x, -1);
    EXPECT_EQ(reducer.GetPoints().back().x, kWidth);
}

TEST(TraceReducer, ClipsFarSegmentsToTheMarginKeepingTheirSlope)
{
    const int far = 1 << 30;
    // In, far up and back: the way up and the way down become two poly-lines.
    const std::vector<ScopePoint> trace{{10, 100}, {20, -far}, {30, 100}, {40, 50}};
    TraceReducer reducer;
    reducer.Reduce(trace.data(), 4, kWidth, kHeight);
    ASSERT_EQ(reducer.GetRuns(), (std::vector<int>{2, 3}));
    const std::vector<ScopePoint>& p = reducer.GetPoints();
    EXPECT_EQ(p[0].x, 10);
    EXPECT_EQ(p[1].y, -TraceReducer::kMargin);
    EXPECT_EQ(p[2].y, -TraceReducer::kMargin);
    EXPECT_EQ(p[3].x, 30);
    EXPECT_EQ(p[4].x, 40);
    // Slope kept: the clipped ends lie on the original segments.
    const double slope = double(-far - 100) / 10.0;
    EXPECT_NEAR(p[1].x, 10 + (p[1].y - 100) / slope, 1.0);
    EXPECT_NEAR(p[2].x, 30 - (p[2].y - 100) / slope, 1.0);

    // A segment or a point wholly outside the box draws nothing; a single point stays one.
    const std::vector<ScopePoint> outside{{-far, -far}, {-far + 5, -far}};
    reducer.Reduce(outside.data(), 2, kWidth, kHeight);
    EXPECT_TRUE(reducer.GetPoints().empty());
    const ScopePoint one{5, 5};
    reducer.Reduce(&one, 1, kWidth, kHeight);
    EXPECT_EQ(reducer.GetRuns(), std::vector<int>{1});
    reducer.Reduce(&one, 0, kWidth, kHeight);
    EXPECT_TRUE(reducer.GetRuns().empty());
}
