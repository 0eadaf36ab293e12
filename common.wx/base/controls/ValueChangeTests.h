#pragma once
#include <wx/string.h>
#include <wx/variant.h>

#include <cstdint>

namespace qzx
{
// Change tests of the popup editors: the confirmed value against the value the edit started with.

// A copy of the value converted to the start value's kind; unchanged kind when that fails.
wxVariant ConvertToKindOf(const wxVariant& value, const wxVariant& start);
// The values differ (after converting the edited value to the start's kind).
bool IsVariantChanged(const wxVariant& edited, const wxVariant& start);
// Both as texts, which must both convert.
bool IsTextChanged(const wxVariant& edited, const wxVariant& start);
// Both as doubles within the tolerance; a start that is no number counts as unchanged, a NaN
// edit is a change only from a number.
bool IsDoubleChanged(const wxVariant& edited, const wxVariant& start, double relTolerance,
                     double absTolerance);
// Changed unless both convert to equal longs.
bool IsLongChanged(const wxVariant& edited, const wxVariant& start);

// The whole text as a double, as the double validator reads it (the thread's locale); false for
// anything else and for an overflow.
bool ParseDoubleCommit(const wxString& text, double& value);
// The double control's commit: the new number differs from the current one beyond the tolerance
// (a NaN never equals).
bool IsDoubleCommitChange(double current, double entered, double relTolerance, double absTolerance);

// Read-back of an Int32 control's label: "...h" as up to 16 hexadecimal digits of the 64-bit value
// shown; otherwise decimal, or hexadecimal after "0x", as the edit validator reads it (a leading zero
// is not octal); 0 for other texts.
int32_t ParseInt32Label(const wxString& label);
} // namespace qzx
