#pragma once
// The curves of the XY graph: up to four programs y = f(x) evaluated at evenly spaced x.
#include "common/RPNCalculator.h"
#include "common/ValuePairBuffer.h"

#include <wx/string.h>

#include <cstdint>

namespace qz
{
class RPNCalcVar;
}

class XYCurveCalculator
{
public:
    static constexpr unsigned kCurveCount = 4;
    // Samples above this are refused.
    static constexpr unsigned kMaxSamples = 100000;

    // With 2 samples or more: every curve emptied, then for each program that is not empty the
    // points (x, f(x)) for x from xMin to xMax inclusive; false (nothing changed) otherwise.
    static bool Recalculate(RPNCalculator::Handle* const programs[kCurveCount], qz::RPNCalcVar* provider,
                            double xMin, double xMax, unsigned samples,
                            ValuePairBuffer* const curves[kCurveCount]);
    // The native id of a "parameter:<number>" text ("0x" hexadecimal, a leading 0 octal); false when
    // the text has no such prefix or the number is not one.
    static bool ParseParameterReference(const wxString& text, uint32_t& id);
    static bool IsParameterReference(const wxString& text) { return text.StartsWith("parameter:"); }
};
