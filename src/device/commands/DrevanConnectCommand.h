#pragma once
// Connects the thread's session to a port ("COMn" or "Simulator") at a baud rate.
#include "device/commands/DrevanCommandProcessor.h"

#include <wx/string.h>
#include <cstdint>

class DrevanConnectCommand : public DrevanCommandProcessor
{
public:
    DrevanConnectCommand(wxEvtHandler* replyWindow, const wxString& portText, int32_t baud);

    ResultCode Execute(DrevanComThread* thread) override;

private:
    wxString m_portText;
    int32_t m_baud;
};
