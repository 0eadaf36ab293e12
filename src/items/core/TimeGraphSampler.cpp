/*
 * Turns clock readings into x values, as fractions of the time window, and appends one point per
 * present curve. The first sample after a reset fixes the origin and reports a restart; later ones
 * report scrolling once x passes 1. The mean start is an index into the first curve and must
 * follow it when old points drop out.
 */
#include "items/core/TimeGraphSampler.h"

#include <cmath>

TimeGraphSampler::TimeGraphSampler(Clock clock, double interval)
    : m_clock(std::move(clock)), m_interval(interval)
{
}

void TimeGraphSampler::SetWindow(double seconds)
{
    if (seconds > 0.0 && std::isfinite(seconds))
        m_window = seconds;
    // Points already stored are fractions of the former window, so the time axis has to start
    // again.
    m_originValid = false;
}

unsigned TimeGraphSampler::GetCapacity() const
{
    const double points = std::trunc(m_window / m_interval);
    // The negated test also catches NaN, before the cast to unsigned.
    if (!(points >= 0.0))
        return 0;
    if (points >= kMaxPoints)
        return kMaxPoints;
    return static_cast<unsigned>(points);
}

TimeGraphSampler::Result TimeGraphSampler::Sample(ValuePairBuffer* const curves[kCurveCount],
                                                  const Input inputs[kCurveCount])
{
    Result result;
    const int64_t now = m_clock();
    if (!m_originValid)
    {
        m_originValid = true;
        m_origin = now;
        m_meanStart = 0;
        result.restarted = true;
    }
    // Milliseconds to seconds to fraction: 15000 ms in a window of 30 s give 0.5.
    result.x = static_cast<double>(now - m_origin) * 0.001 / m_window;
    result.scrolled = result.x > 1.0;
    for (unsigned k = 0; k < kCurveCount; ++k)
    {
        if (!inputs[k].present || !curves[k])
            continue;
        ValuePairBuffer& buffer = *curves[k];
        // A full first curve drops its oldest point: the window's first point moves down by one.
        if (k == 0 && buffer.GetCount() >= buffer.GetCapacity() && m_meanStart > 0)
            --m_meanStart;
        buffer.Append(result.x, inputs[k].value);
    }
    const ValuePairBuffer* first = curves[0];
    if (first && first->GetCount() > 0)
    {
        const unsigned last = first->GetCount() - 1;
        if (m_meanStart > last)
            m_meanStart = last;
        // Stops at the last point at the latest, so the mean window is not left empty.
        while (m_meanStart < last && first->GetX(result.x, m_meanStart) < result.x - 1.0)
            ++m_meanStart;
    }
    return result;
}
