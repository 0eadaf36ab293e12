/*
 * Writes the console line here unless the installed presenter will write it for the box; a quiet
 * run gets the line and no box.
 */
#include "app/core/startup/ReportErrorLine.h"

#include "app/core/startup/BatchMessagePresenter.h"
#include "common.wx/base/system/ConsoleOutput.h"
#include "common.wx/base/texts/ShowMessage.h"

void ReportErrorLine(wxWindow* parent, const wxString& message, bool quiet)
{
    if (quiet)
    {
        WriteConsoleError(message);
        return;
    }
    if (!dynamic_cast<BatchMessagePresenter*>(&qzx::MessagePresenter::Get()))
        WriteConsoleError(message);
    ShowErrorMessage(parent, message);
}
