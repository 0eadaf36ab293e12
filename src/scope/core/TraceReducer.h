#pragma once
// The part of a trace that a plot shows, reduced to what its pixels can show: per pixel column the
// first, lowest, highest and last point in time order, the segments clipped to a margin around the
// plot. Drawn as poly-lines it lights the same pixels as the whole trace.
#include "common.wx/base/scope/ScopeDisplayData.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class TraceReducer
{
public:
    // Distance in pixels around the plot to which segments are clipped; far inside the range that
    // the drawing back end represents exactly.
    static constexpr int kMargin = 1 << 16;

    // Reduces count points whose x never decreases, read through pointAt(index) -> ScopePoint, for a
    // plot of width x height pixels (origin at its top-left). Reads only the points in the visible
    // columns plus one on each side (found by bisection).
    template <class PointAt>
    void Reduce(int64_t count, PointAt pointAt, int width, int height);
    void Reduce(const ScopePoint* points, int64_t count, int width, int height)
    {
        Reduce(
            count, [points](int64_t n) { return points[n]; }, width, height);
    }

    // The reduced points; GetRuns gives the lengths of the poly-lines they form, in order.
    const std::vector<ScopePoint>& GetPoints() const { return m_points; }
    const std::vector<int>& GetRuns() const { return m_runs; }

private:
    template <class PointAt>
    static int64_t FirstAbove(int64_t count, PointAt& pointAt, int x);
    void Keep(const ScopePoint& point);

    // Turns the kept points into clipped poly-lines.
    void Clip(int width, int height);
    void AddSegment(const ScopePoint& from, const ScopePoint& to);

    // The clipping box of the current reduction.
    double m_boxRight = 0.0;
    double m_boxBottom = 0.0;

    std::vector<ScopePoint> m_kept;
    std::vector<ScopePoint> m_points;
    std::vector<int> m_runs;
};

// The first index whose point lies right of column x (count when none does).
template <class PointAt>
int64_t TraceReducer::FirstAbove(int64_t count, PointAt& pointAt, int x)
{
    int64_t low = 0;
    int64_t high = count;
    while (low < high)
    {
        const int64_t middle = low + (high - low) / 2;
        if (pointAt(middle).x > x)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

template <class PointAt>
void TraceReducer::Reduce(int64_t count, PointAt pointAt, int width, int height)
{
    m_kept.clear();
    m_points.clear();
    m_runs.clear();
    if (count <= 0 || width <= 0 || height <= 0)
        return;
    const int64_t begin = std::max<int64_t>(FirstAbove(count, pointAt, -1) - 1, 0);
    const int64_t end = std::min<int64_t>(FirstAbove(count, pointAt, width - 1) + 1, count);

    // Every point is read once: the one that ends a column starts the next.
    int64_t n = begin;
    ScopePoint p = pointAt(n);
    while (n < end)
    {
        const ScopePoint first = p;
        ScopePoint lowest = first, highest = first, last = first;
        int64_t lowestAt = n, highestAt = n;
        int64_t m = n + 1;
        for (; m < end; ++m)
        {
            p = pointAt(m);
            if (p.x != first.x)
                break;
            if (p.y < lowest.y)
                lowest = p, lowestAt = m;
            if (p.y > highest.y)
                highest = p, highestAt = m;
            last = p;
        }
        const bool lowestFirst = lowestAt <= highestAt;
        Keep(first);
        Keep(lowestFirst ? lowest : highest);
        Keep(lowestFirst ? highest : lowest);
        Keep(last);
        n = m;
    }
    Clip(width, height);
}
