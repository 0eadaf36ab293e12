#pragma once

#include "common/CharacteristicCurve.h"

#include <array>
#include <cstdint>

// Ten characteristic curves, numbered 0 to 9.
class CurveSet
{
public:
    static constexpr uint32_t kCurveCount = 10;

    // index must be below kCurveCount.
    CharacteristicCurve& operator[](uint32_t index) { return m_curves[index]; }

private:
    std::array<CharacteristicCurve, kCurveCount> m_curves;
};

// Replaces the points of curve index; false for an index above 9 or a malformed text.
bool SetCurvePoints(uint32_t index, const wchar_t* text, CurveSet& curves);

// Curve index at x; the default for an index above 9 or where the curve gives no value.
double EvaluateCurve(double x, double defaultValue, uint32_t index, CurveSet& curves);
