#pragma once
#include "common.wx/gui/validators/TextValidator.h"

#include <cfloat>

namespace qzx
{
// A floating-point number within a range widened by a tolerance.
class TextValidatorDouble : public TextValidator
{
public:
    explicit TextValidatorDouble(double minimum = -DBL_MAX, double maximum = DBL_MAX,
                                 double relTolerance = DBL_EPSILON, double absTolerance = DBL_MIN);
    TextValidatorDouble(const TextValidatorDouble& other) = default;

    wxObject* Clone() const override { return new TextValidatorDouble(*this); }
    // The whole text as a number in the thread's locale; a limit is widened by
    // |limit| * relative + absolute.
    int CheckValue(const wxString& text) const override;

    void SetRange(double minimum, double maximum);
    void SetTolerance(double relative, double absolute);

private:
    double m_minimum;
    double m_maximum;
    double m_relTolerance;
    double m_absTolerance;

    wxDECLARE_DYNAMIC_CLASS(TextValidatorDouble);
};
} // namespace qzx
