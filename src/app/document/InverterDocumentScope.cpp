// The document's side of the oscilloscope: the scope data, start, stop and reset of a recording,
// the acquisition state that follows the communication thread's notifications, and the stop
// before the link goes.
#include "app/document/InverterDocument.h"

#include "common.wx/base/scope/ScopeDisplayData.h"
#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/base/texts/SoftwareErrorTexts.h"
#include "common/ScopeRawData.h"
#include "device/commands/DeviceCommands.h"
#include "device/commands/DrevanComThread.h"
#include "device/events/OszilliscopeEventNotifier.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>
#include <optional>
#include <thread>

namespace
{
// A slot that samples nothing: the id of the "Off" signal.
constexpr int32_t kUnusedChannel = 0;
// The stop before a disconnect: checks of the state and the pause between them.
constexpr int kStopChecks = 40;
constexpr auto kStopCheckPause = std::chrono::milliseconds(50);
constexpr int kMessageNoThread = 4;

// Control modes of ControlOscilloscope.
enum ScopeControl : int
{
    kControlNothing = 0,
    kControlStart = 1,
    kControlStop = 2,
    kControlReset = 3,
};
} // namespace

ScopeDisplayData* InverterDocument::GetScope(uint32_t channelCount, uint32_t sampleCount)
{
    if (m_scopeDisplayData)
        return m_scopeDisplayData.get();
    if (m_comThread)
    {
        // The thread must not fill a store that is being replaced.
        m_comThread->SetScopeSink(nullptr);
        m_comThread->SetScopeNotifier(nullptr);
    }
    bool allocated = true;
    if (m_scopeRawData)
        allocated = m_scopeRawData->Allocate(sampleCount, channelCount, IsOnline());
    else
    {
        m_scopeRawData = std::make_unique<qz::ScopeRawData>();
        allocated = m_scopeRawData->Allocate(sampleCount, channelCount, IsOnline());
    }
    if (!allocated)
        return nullptr;
    m_scopeRawData->ResetChannelIds(kUnusedChannel);
    if (!m_scopeNotifier)
        m_scopeNotifier = std::make_unique<OszilliscopeEventNotifier>(
            this, ID_SCOPE_STARTED, ID_SCOPE_STOPPED, ID_SCOPE_ERROR, ID_SCOPE_DATA);
    if (m_comThread)
    {
        m_comThread->SetScopeSink(m_scopeRawData.get());
        m_comThread->SetScopeNotifier(m_scopeNotifier.get());
    }
    m_scopeDisplayData = std::make_unique<ScopeDisplayData>(*m_scopeRawData);
    return m_scopeDisplayData.get();
}

int InverterDocument::ControlOscilloscope(int mode, uint32_t durationMs, uint32_t intervalMs, bool rollMode,
                                          bool stopOnError, bool stopOnVirtualOutput)
{
    switch (mode)
    {
    case kControlNothing:
        return 0;
    case kControlStart:
        if (!StartOscilloscope(m_comThread, durationMs, intervalMs, rollMode, stopOnError,
                               stopOnVirtualOutput))
            return kMessageNoThread;
        SetScopeState(kScopeStartRequested);
        return 0;
    case kControlStop:
        return StopOscilloscope(m_comThread) ? 0 : kMessageNoThread;
    case kControlReset:
        SetScopeState(kScopeStopped);
        return 0;
    default:
        ShowErrorMessage(GetDocumentWindow(),
                         qzx::SoftwareErrorTexts::FormatDefaultCase(mode, "inverterDocument", __LINE__));
        return 0;
    }
}

int InverterDocument::GetScopeState() const
{
    return m_scopeDisplayData ? static_cast<int>(m_scopeDisplayData->GetState()) : 0;
}

void InverterDocument::SetScopeState(int state)
{
    if (!m_scopeDisplayData || GetScopeState() == state)
        return;
    m_scopeDisplayData->SetState(static_cast<ScopeDisplayData::State>(state));
    m_recordingUnsaved = state == kScopeComplete;
    UpdateAllViews();
}

bool InverterDocument::HasUnsavedRecording() const
{
    return m_recordingUnsaved && GetScopeState() == kScopeComplete;
}

void InverterDocument::StopScope()
{
    if (!m_comThread || GetScopeState() != kScopeRecording)
        return;
    std::optional<wxBusyCursor> busy;
    // wxTheApp would cast a console application to wxApp.
    if (const wxAppConsole* app = wxAppConsole::GetInstance(); app && app->IsGUI())
        busy.emplace();
    ControlOscilloscope(kControlStop, 0, 0, false, false, false);
    // The stop notification is handled only after this wait, on this thread.
    for (int i = 0; i < kStopChecks && GetScopeState() == kScopeRecording; ++i)
        std::this_thread::sleep_for(kStopCheckPause);
    if (GetScopeState() == kScopeRecording)
    {
        m_scopeDisplayData->SetState(ScopeDisplayData::State::kComplete);
        m_recordingUnsaved = true;
    }
}

void InverterDocument::OnScopeStarted(wxThreadEvent& event)
{
    if (event.GetInt() == 0)
    {
        SetScopeState(kScopeRecording);
        return;
    }
    NotifyScopeListenersWithResult(event.GetInt());
    SetScopeState(kScopeStopped);
}

void InverterDocument::OnScopeStopped(wxThreadEvent& event)
{
    if (m_scopeDisplayData)
        m_scopeDisplayData->Update();
    // A recording stopped before its first sample holds nothing to show or save.
    if (m_scopeRawData && m_scopeRawData->GetValidChannelCount() > 0 && m_scopeRawData->GetStoredCount() > 0)
    {
        SetScopeState(kScopeComplete);
        return;
    }
    SetScopeState(kScopeStopped);
    NotifyScopeListenersWithResult(event.GetInt());
}

void InverterDocument::OnScopeError(wxThreadEvent& event)
{
    NotifyScopeListenersWithResult(event.GetInt());
}

void InverterDocument::OnScopeData(wxThreadEvent&)
{
    UpdateAllViews();
}
