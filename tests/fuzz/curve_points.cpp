// Curve point texts ("x;y|x;y|..."): set on a curve of a curve set and evaluated at and between
// the points, beyond them and at non-finite places.
#include "common/CurveSet.h"
#include "support/FuzzEnvironment.h"

#include <cmath>
#include <limits>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::InitFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint32_t index = data[0] % 12; // 10 and 11 are refused
    const wxString text = fuzzsupport::BytesAsUtf8Text(data + 1, size - 1);

    CurveSet curves;
    SetCurvePoints(index, text.wc_str(), curves);
    if (index >= CurveSet::kCurveCount)
    {
        EvaluateCurve(0.0, 1.0, index, curves);
        return 0;
    }
    CharacteristicCurve& curve = curves[index];
    const std::vector<double> xs = curve.GetXValues();
    for (size_t i = 0; i < xs.size(); ++i)
    {
        EvaluateCurve(xs[i], 0.0, index, curves);
        if (i + 1 < xs.size())
            curve.Evaluate((xs[i] + xs[i + 1]) / 2, 0.0);
    }
    for (double x : {0.0, -1e300, 1e300, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::denorm_min()})
        curve.Evaluate(x, 0.0);

    // The same text appended once more to the points read.
    curve.ParsePoints(text.wc_str());
    if (!curve.GetXValues().empty())
        curve.Evaluate(curve.GetXValues().back(), 0.0);
    return 0;
}
