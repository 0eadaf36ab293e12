#pragma once
// The report of a failed connect.
#include "common.wx/base/texts/ResTextError.h"
#include "device/protocol/ResultCode.h"

#include <wx/string.h>

class wxWindow;

// Connect-failure texts (context "Application"); $1 is the port text, $2 the result in decimal.
namespace ConnectErrorTexts
{
extern qzx::ResTextError CannotOpenPort; // E102, result 2
extern qzx::ResTextError NotOnline;      // E105, result 3
extern qzx::ResTextError NoAnswer;       // E103, result 7
extern qzx::ResTextError NotAccessible;  // E104, result 30
extern qzx::ResTextError UnknownError;   // E109, any other result
} // namespace ConnectErrorTexts

// The text reported for a failed connect; empty for result 0.
wxString ConnectErrorText(ResultCode result, const wxString& portText);
// Reports a failed connect through the application's error report; nothing for result 0.
void ReportConnectError(ResultCode result, const wxString& portText, wxWindow* parent);
