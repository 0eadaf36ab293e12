/*
 * Recognises serial port names among the arguments and maps them to device paths.
 */
#include "app/core/startup/PortArgument.h"

namespace
{
const wxString kPortScheme = wxS("serial://");
}

bool IsPortArgument(const wxString& argument)
{
    if (argument.length() < 3 || argument.Left(3).Lower() != wxS("com"))
        return false;
    // "COM12" leaves "12", a port; "company.txt" leaves "pany.txt", a file.
    return argument.Mid(3).IsNumber();
}

wxString PortDevicePath(const wxString& argument)
{
    return kPortScheme + argument;
}

bool IsPortHistoryEntry(const wxString& entry)
{
    return entry.StartsWith(kPortScheme);
}
