/*
 * Second half of the reduction: Keep collects the points chosen for each pixel column, and Clip
 * turns neighbouring pairs into segments cut to the enlarged plot box. AddSegment joins segments
 * that meet into one poly-line, so the run lengths always add up to the number of points. Clip
 * sets the box before any segment is added.
 */
#include "scope/core/TraceReducer.h"

#include <cmath>

namespace
{
bool operator==(const ScopePoint& a, const ScopePoint& b)
{
    return a.x == b.x && a.y == b.y;
}

int RoundToInt(double v)
{
    return int(std::lround(v));
}
} // namespace

void TraceReducer::Keep(const ScopePoint& point)
{
    // A column with a single point offers it four times, as first, lowest, highest and last; only
    // one copy stays.
    if (m_kept.empty() || !(m_kept.back() == point))
        m_kept.push_back(point);
}

void TraceReducer::Clip(int width, int height)
{
    m_boxRight = double(width - 1) + kMargin;
    m_boxBottom = double(height - 1) + kMargin;
    // A lone point has no segment, so it becomes a run of length 1 if it lies in the box.
    if (m_kept.size() == 1)
    {
        const ScopePoint& p = m_kept.front();
        if (p.x >= -kMargin && p.x <= m_boxRight && p.y >= -kMargin && p.y <= m_boxBottom)
        {
            m_points = m_kept;
            m_runs.push_back(1);
        }
        return;
    }
    for (size_t i = 1; i < m_kept.size(); ++i)
        AddSegment(m_kept[i - 1], m_kept[i]);
}

void TraceReducer::AddSegment(const ScopePoint& from, const ScopePoint& to)
{
    const double minX = -kMargin, maxX = m_boxRight, minY = -kMargin, maxY = m_boxBottom;
    ScopePoint a = from, b = to;
    const bool inside = from.x >= minX && from.x <= maxX && from.y >= minY && from.y <= maxY &&
                        to.x >= minX && to.x <= maxX && to.y >= minY && to.y <= maxY;
    if (!inside)
    {
        // Liang-Barsky clipping of the segment to the box.
        const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
        double t0 = 0.0, t1 = 1.0;
        const double p[4] = {-dx, dx, -dy, dy};
        // Negative p marks an edge being entered, positive p one being left. From x = -165536 to
        // 34464 with y = 0, the left edge gives t = -100000 / -200000 = 0.5, so the segment starts
        // at x = -65536.
        const double q[4] = {from.x - minX, maxX - from.x, from.y - minY, maxY - from.y};
        for (int k = 0; k < 4; ++k)
        {
            if (p[k] == 0.0)
            {
                if (q[k] < 0.0)
                    return;
                continue;
            }
            const double t = q[k] / p[k];
            if (p[k] < 0.0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            if (t0 > t1)
                return;
        }
        a = {RoundToInt(from.x + t0 * dx), RoundToInt(from.y + t0 * dy)};
        b = {RoundToInt(from.x + t1 * dx), RoundToInt(from.y + t1 * dy)};
    }
    // A segment cut at the box edge usually starts elsewhere than the last point, which opens a
    // new run; joining them would draw a line the trace does not have.
    if (!m_runs.empty() && m_points.back() == a)
    {
        m_points.push_back(b);
        ++m_runs.back();
        return;
    }
    m_points.push_back(a);
    m_points.push_back(b);
    m_runs.push_back(2);
}
