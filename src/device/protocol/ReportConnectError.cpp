/*
 * Turns the result code of a connect into a message naming the port and passes it to the
 * application's error report. ReportConnectError does the reporting while ConnectErrorText only
 * picks and fills the text, so the wording can also be obtained without reporting anything.
 */
#include "device/protocol/ReportConnectError.h"

#include "device/DeviceServices.h"

namespace ConnectErrorTexts
{
qzx::ResTextError CannotOpenPort("Application", "E102", "E102 Cannot open serial port '$1'!");
qzx::ResTextError NotOnline("Application", "E105", "E105 Not online '$1'!");
qzx::ResTextError NoAnswer("Application", "E103", "E103 No answer received at serial port '$1'!");
qzx::ResTextError NotAccessible("Application", "E104", "E104 Address not accessible '$1'!");
qzx::ResTextError UnknownError("Application", "E109", "E109 Unknown error $2 at serial port '$1'!");
} // namespace ConnectErrorTexts

wxString ConnectErrorText(ResultCode result, const wxString& portText)
{
    using namespace ConnectErrorTexts;
    switch (result)
    {
    case Result::kOk:
        return wxString();
    case Result::PortNotAvailable:
        return CannotOpenPort.Format1(portText);
    case Result::kLinkNotOpen:
        return NotOnline.Format1(portText);
    case Result::kNoAnswer:
        return NoAnswer.Format1(portText);
    case Result::AddressNotAccessible:
        return NotAccessible.Format1(portText);
    default:
        // $2 carries the raw code, so a result without its own text stays identifiable: 9 yields
        // E109 with 9 in the message.
        return UnknownError.Format2(portText, wxString::Format("%d", result));
    }
}

void ReportConnectError(ResultCode result, const wxString& portText, wxWindow* parent)
{
    if (result != Result::kOk)
        DeviceServices::Get().ReportError(ConnectErrorText(result, portText), parent);
}
