/*
 * Checks a floating-point text against a range whose limits are widened by a relative and an
 * absolute tolerance. The base class calls CheckValue once the syntax has passed.
 */
#include "common.wx/gui/validators/TextValidatorDouble.h"

#include "common.wx/base/numbers/SyntaxCheckerDouble.h"
#include "common/ApproxCompare.h"

namespace qzx
{
wxIMPLEMENT_DYNAMIC_CLASS(TextValidatorDouble, TextValidator);

TextValidatorDouble::TextValidatorDouble(double minimum, double maximum, double relTolerance,
                                         double absTolerance)
    : TextValidator(std::make_unique<SyntaxCheckerDouble>()), m_minimum(minimum), m_maximum(maximum),
      m_relTolerance(relTolerance), m_absTolerance(absTolerance)
{
}

int TextValidatorDouble::CheckValue(const wxString& text) const
{
    double value = 0;
    if (!text.ToDouble(&value))
        return kInvalidNumber;
    if (!IsApproxGreaterOrEqual(value, m_minimum, m_relTolerance, m_absTolerance))
        return kTooSmall;
    // With a maximum of 10, a relative tolerance of 0.01 and an absolute one of 0, the limit is
    // 10.1: 10.05 passes and 10.2 is too large.
    if (!IsApproxLessOrEqual(value, m_maximum, m_relTolerance, m_absTolerance))
        return kTooLarge;
    return kValid;
}

// Affects only this object: after SetValidator, change the clone held by the window.
void TextValidatorDouble::SetRange(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void TextValidatorDouble::SetTolerance(double relative, double absolute)
{
    m_relTolerance = relative;
    m_absTolerance = absolute;
}
} // namespace qzx
