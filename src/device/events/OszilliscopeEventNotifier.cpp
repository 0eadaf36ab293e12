/*
 * Turns the communication thread's oscilloscope notifications into queued events. All four calls
 * go through Post and share one event type, so the receiver tells them apart by id.
 */
#include "device/events/OszilliscopeEventNotifier.h"

wxDEFINE_EVENT(drevanEVT_SCOPE_NOTIFY, wxThreadEvent);

OszilliscopeEventNotifier::OszilliscopeEventNotifier(wxEvtHandler* target, int startedId, int stoppedId,
                                                     int errorId, int linkStateId)
    : m_target(target), m_startedId(startedId), m_stoppedId(stoppedId), m_errorId(errorId),
      m_linkStateId(linkStateId)
{
}

void OszilliscopeEventNotifier::NotifyStarted(int result)
{
    Post(m_startedId, result);
}

void OszilliscopeEventNotifier::NotifyStopped(int value)
{
    Post(m_stoppedId, value);
}

void OszilliscopeEventNotifier::NotifyError(int result)
{
    Post(m_errorId, result);
}

void OszilliscopeEventNotifier::NotifyLinkState(int)
{
    Post(m_linkStateId, 0);
}

void OszilliscopeEventNotifier::Post(int id, int value) const
{
    // The target is not owned and must outlive the calls made here.
    if (!m_target)
        return;
    wxThreadEvent event(drevanEVT_SCOPE_NOTIFY, id);
    event.SetInt(value);
    // wxQueueEvent takes ownership and deletes the event after handling, so it needs a heap copy,
    // not the local one.
    wxQueueEvent(m_target, event.Clone());
}
