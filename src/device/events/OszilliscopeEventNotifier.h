#pragma once
// The oscilloscope notifier of a document: each notification posts a command event of type
// drevanEVT_SCOPE_NOTIFY with its own id to the target. It only posts, so the communication thread
// may call it.
#include "device/events/DrevanScopeEventNotifier.h"

#include <wx/event.h>

wxDECLARE_EVENT(drevanEVT_SCOPE_NOTIFY, wxThreadEvent);

class OszilliscopeEventNotifier : public DrevanScopeEventNotifier
{
public:
    static constexpr int kStartedId = 6046;
    static constexpr int kStoppedId = 6047;
    static constexpr int kErrorId = 6048;
    static constexpr int kLinkStateId = 6049;

    // Without a target nothing is posted.
    explicit OszilliscopeEventNotifier(wxEvtHandler* target, int startedId = kStartedId,
                                       int stoppedId = kStoppedId, int errorId = kErrorId,
                                       int linkStateId = kLinkStateId);

    // The result code as the event's integer.
    void NotifyStarted(int result) override;
    // The value (0) as the event's integer.
    void NotifyStopped(int value) override;
    // The error code as the event's integer.
    void NotifyError(int result) override;
    // The integer is 0: the receiver reads the link state itself.
    void NotifyLinkState(int state) override;

private:
    void Post(int id, int value) const;

    wxEvtHandler* m_target;
    int m_startedId;
    int m_stoppedId;
    int m_errorId;
    int m_linkStateId;
};
