/*
 * Decides whether an edited value differs from the start value, and reads numbers from entered
 * text and labels. The tests convert copies to a common type and leave their arguments alone. They
 * differ when a conversion fails: the text and double tests then report no change, the long test
 * reports one.
 */
#include "common.wx/base/controls/ValueChangeTests.h"

#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/values/VariantConversion.h"
#include "common/ApproxCompare.h"

#include <cmath>
#include <cstdint>

namespace qzx
{
namespace
{
bool ConvertedCopy(const wxVariant& value, const wxChar* typeName, wxVariant& out)
{
    out = value;
    return ConvertVariantType(out, typeName);
}

bool ToDouble(const wxVariant& value, double& number)
{
    wxVariant copy;
    if (!ConvertedCopy(value, wxT("double"), copy))
        return false;
    number = copy.GetDouble();
    return true;
}
} // namespace

wxVariant ConvertToKindOf(const wxVariant& value, const wxVariant& start)
{
    wxVariant copy = value;
    // The result is not checked here. IsVariantChanged compares the types afterwards, so a value
    // that did not take the start's type counts as changed.
    ConvertVariantTypeString(start.GetType(), copy);
    return copy;
}

bool IsVariantChanged(const wxVariant& edited, const wxVariant& start)
{
    const wxVariant value = ConvertToKindOf(edited, start);
    // Null is settled first: two nulls are no change, a null against a value is one.
    if (value.IsNull() || start.IsNull())
        return value.IsNull() != start.IsNull();
    if (value.GetType() != start.GetType())
        return true;
    return value != start;
}

bool IsTextChanged(const wxVariant& edited, const wxVariant& start)
{
    wxVariant a;
    wxVariant b;
    if (!ConvertedCopy(edited, wxT("string"), a) || !ConvertedCopy(start, wxT("string"), b))
        return false;
    return a.GetString() != b.GetString();
}

bool IsDoubleChanged(const wxVariant& edited, const wxVariant& start, double relTolerance,
                     double absTolerance)
{
    double entered = 0;
    if (!ToDouble(edited, entered))
        return false;
    double old = entered;
    // A start value that is no number gives way to the entered one, which is then compared with
    // itself.
    if (!ToDouble(start, old))
        old = entered;
    // NaN is equal to nothing, itself included, so it is handled before the tolerance comparison.
    // Entered over a number it is a change, over another NaN it is not.
    if (std::isnan(entered))
        return !std::isnan(old);
    if (std::isnan(old))
        return false;
    return !IsApproxEqual(entered, old, relTolerance, absTolerance);
}

bool IsLongChanged(const wxVariant& edited, const wxVariant& start)
{
    wxVariant a;
    wxVariant b;
    if (!ConvertedCopy(edited, wxT("long"), a) || !ConvertedCopy(start, wxT("long"), b))
        return true;
    return a.GetLong() != b.GetLong();
}

bool ParseDoubleCommit(const wxString& text, double& value)
{
    double parsed = 0;
    // The whole text must be a number, so "12 kg" fails, and an infinite result is refused too.
    // The caller's value is written only on success.
    if (!text.ToDouble(&parsed) || std::isinf(parsed))
        return false;
    value = parsed;
    return true;
}

bool IsDoubleCommitChange(double current, double entered, double relTolerance, double absTolerance)
{
    return !IsApproxEqual(entered, current, relTolerance, absTolerance);
}

int32_t ParseInt32Label(const wxString& label)
{
    if (label.EndsWith("h"))
    {
        const wxString digits = label.Left(label.length() - 1);
        // Sixteen hexadecimal digits fill the 64 bits exactly, so the shifts below lose nothing. A
        // lone "h" gives 0.
        if (digits.empty() || digits.length() > 16)
            return 0;
        uint64_t value = 0;
        for (const wxUniChar c : digits)
        {
            const int ch = static_cast<int>(c.GetValue());
            int digit;
            if (ch >= '0' && ch <= '9')
                digit = ch - '0';
            else if (ch >= 'A' && ch <= 'F')
                digit = ch - 'A' + 10;
            else if (ch >= 'a' && ch <= 'f')
                digit = ch - 'a' + 10;
            else
                return 0;
            // For "1Ah" the value goes from 1 to 1 * 16 + 10 = 26.
            value = (value << 4) | static_cast<uint64_t>(digit);
        }
        // Only the low 32 bits count and are taken as a signed number: "FFFFFFFFh" gives -1, and
        // so does "1FFFFFFFFh".
        return static_cast<int32_t>(static_cast<uint32_t>(value & 0xFFFFFFFFu));
    }
    int32_t value = 0;
    // An unreadable label gives 0, which the caller cannot tell from a label that says 0.
    return StringToInt32(label, HexPrefixOrDecimalBase(label), value) ? value : 0;
}
} // namespace qzx
