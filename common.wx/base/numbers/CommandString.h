#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>

// A command text "name(arg1,arg2,...)" split into its name and arguments.
class CommandString
{
public:
    explicit CommandString(const wxString& text);

    // Splits the text again: the name is the text before the last "(", the arguments the text
    // between the first "(" and the last ")", split at ",".
    void Parse();

    const wxString& GetName() const { return m_fields[0]; }
    size_t GetArgumentCount() const { return m_fields.size() - 1; }
    // The first argument, or the default when there is none.
    wxString GetFirstArgument(const wxString& defaultText) const;
    // Argument index (0 = the first), or an empty text.
    wxString GetArgument(size_t index) const;
    // The only argument as a C integer ("0x" hexadecimal, leading "0" octal) read as far as it goes;
    // -1 unless there is exactly one argument.
    int32_t GetIntArgument() const;
    const wxString& GetText() const { return m_text; }

private:
    wxString m_text;
    wxArrayString m_fields;
};
