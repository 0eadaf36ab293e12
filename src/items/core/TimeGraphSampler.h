#pragma once
// The sampling of the time graph: up to four curves of (fraction of the time window, value),
// scrolled on once the window is full, and the index where the mean window starts. The clock is
// injected (milliseconds), so that a run can be simulated.
#include "common/ValuePairBuffer.h"

#include <cstdint>
#include <functional>

class TimeGraphSampler
{
public:
    static constexpr unsigned kCurveCount = 4;
    static constexpr unsigned kMaxPoints = 100000;
    static constexpr double kDefaultWindow = 30.0;
    static constexpr double kDefaultInterval = 0.05;

    using Clock = std::function<int64_t()>;

    // One curve's input of a sample: absent curves get no point.
    struct Input
    {
        bool present = false;
        double value = 0.0;
        double scaleLow = 0.0;
        double scaleHigh = 0.0;
    };
    // What the graph must show after a sample.
    struct Result
    {
        bool restarted = false; // ranges back to x 0 ... 1, y 0 ... 1 before the points
        double x = 0.0;         // elapsed fraction of the window
        bool scrolled = false;  // x ranges of the present curves are (x - 1, x)
    };

    TimeGraphSampler(Clock clock, double interval);

    // A window <= 0 or not finite keeps the current one; the origin is reset either way.
    void SetWindow(double seconds);
    double GetWindow() const { return m_window; }
    double GetInterval() const { return m_interval; }
    // trunc(window / interval), at most kMaxPoints.
    unsigned GetCapacity() const;
    // The next sample starts a new time axis.
    void ResetOrigin() { m_originValid = false; }
    bool HasOrigin() const { return m_originValid; }

    // Appends the present inputs to their curves (buffers of the graph) and moves the mean start
    // so that it stays at the first point of the last window of the first curve.
    Result Sample(ValuePairBuffer* const curves[kCurveCount], const Input inputs[kCurveCount]);
    unsigned GetMeanStart() const { return m_meanStart; }

private:
    Clock m_clock;
    double m_window = kDefaultWindow;
    double m_interval;
    bool m_originValid = false;
    int64_t m_origin = 0;
    unsigned m_meanStart = 0;
};
