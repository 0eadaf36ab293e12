#include "device/events/OszilliscopeEventNotifier.h"

wxDEFINE_EVENT(drevanEVT_SCOPE_NOTIFY, wxThreadEvent);

OszilliscopeEventNotifier::OszilliscopeEventNotifier(wxEvtHandler* target, int startedId, int stoppedId,
                                                     int errorId, int linkStateId)
    : target_(target), startedId_(startedId), stoppedId_(stoppedId), errorId_(errorId),
      linkStateId_(linkStateId)
{
}

void OszilliscopeEventNotifier::OnScopeStarted(ResultCode result)
{
    Post(startedId_, result);
}

void OszilliscopeEventNotifier::OnScopeStopped(int value)
{
    Post(stoppedId_, value);
}

void OszilliscopeEventNotifier::OnScopeError(ResultCode result)
{
    Post(errorId_, result);
}

void OszilliscopeEventNotifier::OnScopeLinkState(bool)
{
    Post(linkStateId_, 0);
}

void OszilliscopeEventNotifier::Post(int id, int value) const
{
    if (!target_)
        return;
    wxThreadEvent event(drevanEVT_SCOPE_NOTIFY, id);
    event.SetInt(value);
    wxQueueEvent(target_, event.Clone());
}
