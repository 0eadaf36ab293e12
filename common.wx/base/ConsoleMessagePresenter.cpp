/*
 * Prints a message request to the console, with errors going to the error output, then its detail
 * lines, and returns the request's close answer without asking anybody.
 */
#include "common.wx/base/ConsoleMessagePresenter.h"

#include "common.wx/base/ConsoleOutput.h"

namespace qzx
{
int ConsoleMessagePresenter::Present(const MessageRequest& request)
{
    if ((request.style & MSG_ICON_MASK) == MSG_ICON_ERROR)
        WriteConsoleError(request.message);
    else
        WriteConsoleLine(request.message);
    if (request.details)
        for (const wxString& line : *request.details)
            WriteConsoleLine(line);
    return request.CloseAnswer();
}
} // namespace qzx
