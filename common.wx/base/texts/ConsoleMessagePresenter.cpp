#include "common.wx/base/texts/ConsoleMessagePresenter.h"

#include "common.wx/base/system/ConsoleOutput.h"

namespace qzx
{
int ConsoleMessagePresenter::Present(const MessageRequest& request)
{
    // An error box goes to the error stream whole, its details included.
    const bool error = (request.style & MSG_ICON_MASK) == MSG_ICON_ERROR;
    const auto write = [error](const wxString& line)
    { error ? WriteConsoleError(line) : WriteConsoleLine(line); };
    // A heading such as "Errors in file '$1':\n" ends in a line break that the console line has already.
    wxString message = request.message;
    while (message.EndsWith(wxS("\n")))
        message.RemoveLast();
    write(message);
    if (request.details)
        for (const wxString& line : *request.details)
            write(line);
    return request.CloseAnswer();
}
} // namespace qzx
