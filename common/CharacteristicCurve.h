#pragma once

#include "common/SplineFunction.h"

#include <memory>
#include <vector>

// A curve y = f(x) through a list of points: parametric cubic pieces between the points,
// straight lines beyond the first and the last one. The pieces are built on the first
// evaluation after the points change.
class CharacteristicCurve
{
public:
    CharacteristicCurve();
    ~CharacteristicCurve();
    CharacteristicCurve(CharacteristicCurve&&) noexcept;
    CharacteristicCurve& operator=(CharacteristicCurve&&) noexcept;

    // Replaces the points by those of the text (see ParsePoints).
    bool SetPoints(const wchar_t* text);
    // Appends the points of "x;y|x;y|..." (a "|" after the last pair is allowed, an empty or
    // null text holds none). Numbers are read with a decimal point whatever the caller's
    // locale. False on a malformed text; the pairs before the error stay.
    bool ParsePoints(const wchar_t* text);
    void AddPoint(double x, double y);

    // y at x; the default where no piece or line answers (no points, x not finite).
    double Evaluate(double x, double defaultValue);

    void BuildSegments();
    void ClearSegments();

    const std::vector<double>& GetXValues() const { return m_xValues; }
    const std::vector<double>& GetYValues() const { return m_yValues; }

private:
    // y of the first segment whose range holds x; the fallback's y when none does.
    double SegmentValue(double x, const qz::SplineFunction& fallback) const;

    std::vector<double> m_xValues;
    std::vector<double> m_yValues;
    std::vector<std::unique_ptr<qz::SplineFunction>> m_segments;
};
