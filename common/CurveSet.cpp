/*
 * Range-checks the index, because CurveSet's operator[] does not, and then leaves parsing or
 * evaluation to the chosen curve.
 */
#include "common/CurveSet.h"

bool SetCurvePoints(uint32_t index, const wchar_t* text, CurveSet& curves)
{
    if (index >= CurveSet::kCurveCount)
        return false;
    return curves[index].SetPoints(text);
}

double EvaluateCurve(double x, double defaultValue, uint32_t index, CurveSet& curves)
{
    if (index >= CurveSet::kCurveCount)
        return defaultValue;
    return curves[index].Evaluate(x, defaultValue);
}
