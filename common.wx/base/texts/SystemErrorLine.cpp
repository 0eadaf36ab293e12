/*
 * Appends a readable line about a system error to a message through the shared text ErrorSystem.
 */
#include "common.wx/base/texts/SystemErrorLine.h"

#include "common.wx/base/numbers/NumberText.h"
#include "common.wx/base/texts/StandardTexts.h"

wxString AddSystemErrorLine(const wxString& message, uint32_t systemError)
{
    if (systemError == 0)
        return message;
    // Zero padding keeps eight digits: code 31 becomes "0000001FH".
    const wxString number = wxString::Format(wxS("%08XH"), static_cast<unsigned>(systemError));
    const wxString line =
        qzx::StandardTexts::ErrorSystem.Format2(number, FormatSystemError(static_cast<int>(systemError)));
    // An empty message gives no leading line break.
    return message.empty() ? line : message + wxS("\n") + line;
}
