#pragma once
#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/gui/validators/TextValidator.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>

namespace qzx
{
// The common part of the integer validators: a 32-bit range, the checker of the form and the
// conversion in the base (0: decimal, or hexadecimal after "0x"; a leading zero is not octal). A text
// that does not convert, or whose value does not fit in 32 bits, is an invalid number.
template <class Derived, typename T, int Base, class Checker>
class TextValidatorInteger : public TextValidator
{
    static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t>);

public:
    explicit TextValidatorInteger(T minimum = std::numeric_limits<T>::min(),
                                  T maximum = std::numeric_limits<T>::max())
        : TextValidator(std::make_unique<Checker>()), m_minimum(minimum), m_maximum(maximum)
    {
    }

    wxObject* Clone() const override { return new Derived(static_cast<const Derived&>(*this)); }

    int CheckValue(const wxString& text) const override
    {
        T value = 0;
        const int base = Base == 0 ? HexPrefixOrDecimalBase(text) : Base;
        bool converted;
        if constexpr (std::is_same_v<T, int32_t>)
            converted = StringToInt32(text, base, value);
        else
            converted = StringToUInt32(text, base, value);
        return CheckRange(converted, value, m_minimum, m_maximum);
    }

    void SetRange(T minimum, T maximum)
    {
        m_minimum = minimum;
        m_maximum = maximum;
    }

private:
    T m_minimum;
    T m_maximum;
};
} // namespace qzx
