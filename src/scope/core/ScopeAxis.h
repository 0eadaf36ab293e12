#pragma once
// The arithmetic of the oscilloscope's control panels: the time-scale and duration steps, the
// 1-2-5 series, the clamping of the time window, the shown duration, the sample count and the
// limits every typed or stored value passes.
#include <wx/string.h>

#include <cstdint>

class ScopeAxis
{
public:
    // One step of a table: seconds, the value shown and its unit prefix ("s", "min", "h", "d").
    struct Step
    {
        double seconds;
        double shown;
        const char* unit;
    };
    // A value with its unit text as a control shows it.
    struct Shown
    {
        double value;
        wxString unit;
    };

    static constexpr int kTimeScaleSteps = 18;
    static constexpr int kDurationSteps = 19;
    static constexpr double kMinTimePerDiv = 0.1;
    static constexpr double kMaxTimePerDiv = 43200.0;
    static constexpr double kMinDuration = 1.0;
    static constexpr double kMaxDuration = 345600.0;
    static constexpr double kMinInterval = 0.02;
    static constexpr double kMaxInterval = 30.0;
    static constexpr double kMaxChannelPosition = 5.0;
    static constexpr int kDivisions = 10;
    // The margin of a window edge against the newest sample or the duration, seconds.
    static constexpr double kEdgeMargin = 0.05;

    static const Step& TimeScaleStep(int step);
    static const Step& DurationStep(int step);
    // The unit text of a time-scale step: its prefix, "/" and the division text.
    static wxString TimeScaleUnit(int step, const wxString& divText);

    // Seconds of a value shown with the unit: "min" and "min/"+div are minutes, "h" hours, "d"
    // days; any other unit text leaves the value as it is.
    static double ToSeconds(double value, const wxString& unit, const wxString& divText);

    static double NextScaleStepUp(double x);
    static double NextScaleStepDown(double x);

    static int FindTimeScaleStepAbove(double secondsPerDiv);
    static int FindTimeScaleStepBelow(double secondsPerDiv, double sampleInterval);
    static int FindDurationStepAbove(double seconds);
    static int FindDurationStepBelow(double seconds);
    // The first step whose ten divisions cover the duration.
    static int FitTimeScaleStep(double durationSeconds);

    // The time position (divisions) clamped so that the window starts at or after time 0 and ends
    // at most one division past the duration.
    static double ClampTimePosition(double position, double duration, double secondsPerDiv);
    // The position (before clamping) that keeps the old window's edge or centre at the new scale.
    static double KeepTimeWindow(double oldStart, double oldEnd, double duration, double secondsPerDiv);

    // The duration as the duration control shows it: minutes from a rounded-up 60 s on.
    static Shown ShownDuration(double seconds);
    static int64_t CalcSampleCount(double durationSeconds, double intervalSeconds);
    // Seconds as the start command's milliseconds, truncated.
    static uint32_t ToMilliseconds(double seconds);

    // The limits of stored and typed settings.
    static bool IsValidTimePerDiv(double seconds);
    static bool IsValidDuration(double seconds);
    static bool IsValidInterval(double seconds);
    static bool IsValidScale(double value);
    static bool IsValidPosition(double value);
};
