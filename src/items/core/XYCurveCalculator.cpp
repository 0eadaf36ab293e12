/*
 * Samples up to four programs over an x range into point buffers, and reads the id from a
 * parameter reference.
 */
#include "items/core/XYCurveCalculator.h"

#include <cerrno>
#include <cstdlib>

bool XYCurveCalculator::Recalculate(RPNCalculator::Handle* const programs[kCurveCount],
                                    qz::RPNCalcVar* provider, double xMin, double xMax, unsigned samples,
                                    ValuePairBuffer* const curves[kCurveCount])
{
    if (samples < 2)
        return false;
    for (unsigned k = 0; k < kCurveCount; ++k)
        if (curves[k])
            curves[k]->Clear();
    // Both ends are included: 0 to 10 with 11 samples gives a step of 1. The check for two samples
    // keeps the divisor above zero.
    const double step = (xMax - xMin) / (samples - 1);
    for (unsigned i = 0; i < samples; ++i)
    {
        const double x = xMin + i * step;
        // Register 0 carries x; it is set in the four programs before the first one is evaluated.
        for (unsigned k = 0; k < kCurveCount; ++k)
            RPNCalculator::SetRegister0(programs[k], x);
        for (unsigned k = 0; k < kCurveCount; ++k)
            if (curves[k] && !RPNCalculator::IsEmpty(programs[k]))
                curves[k]->Append(x, RPNCalculator::Evaluate(programs[k], provider, nullptr));
    }
    return true;
}

bool XYCurveCalculator::ParseParameterReference(const wxString& text, uint32_t& id)
{
    if (!IsParameterReference(text))
        return false;
    // 10 is the length of "parameter:".
    const std::string number = text.Mid(10).ToStdString();
    if (number.empty())
        return false;
    char* end = nullptr;
    // strtoull reports overflow through errno but does not clear it on success.
    errno = 0;
    const unsigned long long value = std::strtoull(number.c_str(), &end, 0);
    // strtoull accepts a minus sign and wraps the number, hence the test for it. The id is written
    // just on success, so a failed call leaves the caller's value alone.
    if (errno != 0 || *end != '\0' || value > 0xFFFFFFFFull || number[0] == '-')
        return false;
    id = static_cast<uint32_t>(value);
    return true;
}
