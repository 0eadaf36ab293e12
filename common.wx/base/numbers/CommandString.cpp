/*
 * Splits a command text into one list of fields: field 0 is the name, the arguments follow. Parse
 * fills the list and the getters only index into it.
 */
#include "common.wx/base/numbers/CommandString.h"

#include <wx/tokenzr.h>

#include <cerrno>
#include <cstdint>
#include <cwchar>

CommandString::CommandString(const wxString& text) : m_text(text)
{
    Parse();
}

void CommandString::Parse()
{
    m_fields.clear();
    const int lastOpen = m_text.Find('(', true);
    // A field is added even when the name is empty, because GetName reads field 0 and
    // GetArgumentCount subtracts it.
    m_fields.Add(lastOpen > 0 ? m_text.Left(lastOpen) : wxString());

    const int firstOpen = m_text.Find('(');
    wxString arguments = firstOpen == wxNOT_FOUND ? wxString() : m_text.Mid(firstOpen + 1);
    const int lastClose = arguments.Find(')', true);
    arguments = lastClose > 0 ? arguments.Left(lastClose) : wxString();

    // Empty arguments in the middle are kept, so "f(1,,2)" has three arguments, the second one
    // empty.
    wxStringTokenizer tokens(arguments, ",");
    while (tokens.HasMoreTokens())
        m_fields.Add(tokens.GetNextToken());
}

wxString CommandString::GetFirstArgument(const wxString& defaultText) const
{
    return m_fields.size() >= 2 ? m_fields[1] : defaultText;
}

wxString CommandString::GetArgument(size_t index) const
{
    return index + 1 < m_fields.size() ? m_fields[index + 1] : wxString();
}

int32_t CommandString::GetIntArgument() const
{
    if (GetArgumentCount() != 1)
        return -1;
    // strtol of a 32-bit long: out-of-range values give the nearest limit.
    const long long value = std::wcstoll(m_fields[1].wc_str(), nullptr, 0);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}
