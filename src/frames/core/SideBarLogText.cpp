/*
 * Turns a logged value's label, time stamp and value into strings, keeping no state between calls.
 */
#include "frames/core/SideBarLogText.h"

#include "common.wx/base/numbers/NumberText.h"

wxString FormatSideBarLogHeader(const wxString& label, bool isParameter, bool secondDataSet,
                                const wxString& unit, const wxString& value1Text, const wxString& value2Text)
{
    wxString text = label;
    if (isParameter)
        text += secondDataSet ? value2Text : value1Text;
    if (!unit.empty())
        text += " [" + unit + "]";
    return text;
}

wxString FormatSideBarLogTime(const wxDateTime& time, const wxString& decimalSeparator)
{
    // The milliseconds are padded with zeros: 7 ms after 12:00:05 with "." as separator ends in
    // "12:00:05.007".
    return wxString::Format("%s%s%03d", time.Format("%x %H:%M:%S"), decimalSeparator,
                            static_cast<int>(time.GetMillisecond()));
}

wxString FormatSideBarLogValue(const wxVariant& value, int precision)
{
    if (value.IsNull())
        return wxString();
    // Only the type name "double" takes the precision; a long 5 stays "5".
    if (value.GetType() == "double")
        return FormatDouble(value.GetDouble(), precision, -1, wxString(), wxString());
    return value.MakeString();
}
