#pragma once
#include <wx/string.h>

#include <ostream>

// Lets GoogleTest print wxString values as readable text in failure messages.
inline void PrintTo(const wxString& text, std::ostream* os)
{
    *os << '"' << text.utf8_string() << '"';
}
