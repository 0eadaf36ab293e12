/*
 * Connects one handler to the listed device event types and keeps a clone of each event received.
 * Queued events stay pending until Drain runs them on the calling thread, so a test decides when
 * the kept list grows. WaitFor combines this with a condition and a deadline.
 */
#include "ReplyCollector.h"

#include "TestEnvironment.h"

#include "device/events/DrevanCommandReplyWxEvent.h"
#include "device/events/DrevanConnectInfoWxEvent.h"
#include "device/events/DrevanOscilloscopeWxEvent.h"
#include "device/events/DrevanParameterSetWxEvent.h"
#include "device/events/DrevanResultWxEvent.h"
#include "device/events/DrevanValueWxEvent.h"
#include "device/events/DrevanWriteFlashRecordReplyWxEvent.h"
#include "device/events/OszilliscopeEventNotifier.h"

namespace testsupport
{
ReplyCollector::ReplyCollector()
{
    for (const wxEventType type :
         {wxEventType(drevanEVT_VALUE), wxEventType(drevanEVT_CONNECT_INFO),
          wxEventType(drevanEVT_PARAMETER_SET), wxEventType(drevanEVT_ERROR_ACK_REPLY),
          wxEventType(drevanEVT_COMMAND_REPLY), wxEventType(drevanEVT_WRITE_FLASH_RECORD_REPLY),
          wxEventType(drevanEVT_DISCONNECT_INFO), wxEventType(drevanEVT_START_SELFCOM_REPLY),
          wxEventType(drevanEVT_OSCILLOSCOPE), wxEventType(drevanEVT_SEND_SETPOINT_REPLY),
          wxEventType(drevanEVT_SEND_REMOTE_ONOFF_REPLY), wxEventType(drevanEVT_SCOPE_NOTIFY)})
        Connect(type, wxEventHandler(ReplyCollector::Keep));
}

void ReplyCollector::Drain()
{
    // Loops because other threads may queue more events while the pending ones are handled.
    while (HasQueuedEvents())
        ProcessPendingEvents();
}

bool ReplyCollector::WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds timeout)
{
    Drain();
    // A condition that already holds returns at once; otherwise Drain is handed to WaitUntil,
    // since pred may depend on events still to come.
    return pred() || WaitUntil(pred, timeout, [this] { Drain(); });
}

// The cast is unchecked, so type must be one whose events are wxThreadEvent objects. The collector
// keeps ownership of the results.
std::vector<const wxThreadEvent*> ReplyCollector::OfType(wxEventType type) const
{
    std::vector<const wxThreadEvent*> found;
    for (const auto& event : m_events)
        if (event->GetEventType() == type)
            found.push_back(static_cast<const wxThreadEvent*>(event.get()));
    return found;
}

bool ReplyCollector::HasQueuedEvents()
{
    // Queuing threads change the list under this same lock.
    wxCriticalSectionLocker lock(m_pendingEventsLock);
    return m_pendingEvents && !m_pendingEvents->IsEmpty();
}

std::vector<wxEventType> ReplyCollector::Types() const
{
    std::vector<wxEventType> types;
    for (const auto& event : m_events)
        types.push_back(event->GetEventType());
    return types;
}
} // namespace testsupport
