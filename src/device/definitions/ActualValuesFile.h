#pragma once
// "actualvalues.csv" of the developer folder: actual values (kind 6) that only developers see.
#include <wx/string.h>

class wxWindow;

namespace qzx
{
class ParameterObjectVector;
}

// Reads the file from the developer folder when the access level is 4 or more; otherwise nothing.
void ReadActualValuesFile(wxWindow* parent, qzx::ParameterObjectVector& vector);
// Reads the file whatever the access level. A missing file is no error; one that cannot be opened
// shows E1003; line errors are shown in one message.
void ReadActualValuesFile(wxWindow* parent, qzx::ParameterObjectVector& vector, const wxString& path);
