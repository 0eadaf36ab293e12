#pragma once
// Message codes: the program's numbered E2xx messages for the outcome of a device operation
// (0 success, 1 to 48 one message each).
#include "device/protocol/ResultCode.h"

#include <wx/string.h>

// The message code of a device or link result. A result outside the known ones shows the
// internal default-case error and gives 7 (unknown communication error).
int TranslateResultCode(ResultCode result);
// The message of a code with the prefix in place of "$1"; codes without a message give E299 with
// the code in decimal.
wxString FormatResultCodeText(const wxString& prefix, int messageCode);
// The same, and the port in place of the "$2" of the message of another drive on the port (E226).
wxString FormatResultCodeText(const wxString& prefix, int messageCode, const wxString& port);
