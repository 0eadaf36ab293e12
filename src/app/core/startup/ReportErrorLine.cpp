#include "app/core/startup/ReportErrorLine.h"

#include "common.wx/base/system/ConsoleOutput.h"
#include "common.wx/base/texts/ShowMessage.h"

void ReportErrorLine(wxWindow* parent, const wxString& message, bool quiet)
{
    WriteConsoleError(message);
    if (!quiet)
        ShowErrorMessage(parent, message);
}
