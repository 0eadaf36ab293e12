#pragma once
// The texts of the side bar's value log: header fields, time stamps and values.
#include <wx/datetime.h>
#include <wx/string.h>
#include <wx/variant.h>

// The header field of a logged value: the label; for a parameter the data-set text (value 1 or
// value 2, as the item shows it); then " [unit]" when there is a unit.
wxString FormatSideBarLogHeader(const wxString& label, bool isParameter, bool secondDataSet,
                                const wxString& unit, const wxString& value1Text, const wxString& value2Text);
// The local time as "%x %H:%M:%S", the decimal separator and the milliseconds as three digits.
wxString FormatSideBarLogTime(const wxDateTime& time, const wxString& decimalSeparator);
// A double with the precision (negative: automatic) and no unit; any other value as its text.
wxString FormatSideBarLogValue(const wxVariant& value, int precision);
