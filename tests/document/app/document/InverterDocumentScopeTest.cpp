// The device document's oscilloscope: scope data, control modes, the acquisition state driven by
// the thread's notifications, and the stop before a disconnect.
#include "app/document/InverterDocument.h"
#include "common.wx/base/scope/ScopeDisplayData.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common/ScopeRawData.h"
#include "device/events/OszilliscopeEventNotifier.h"
#include "support/RecordingDeviceServices.h"
#include "support/ScriptedThreads.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <chrono>
#include <vector>

namespace
{
using namespace std::chrono_literals;

// Events that a worker thread or the document queues wait until someone processes them, and no
// event loop runs in these tests. Each check that depends on a queued event therefore needs this
// call first.
void Drain()
{
    wxAppConsole::GetInstance()->ProcessPendingEvents();
}

// Drains on the calling thread in every round of the wait, because the state only moves when the
// thread's queued notifications are handled here. The optional idle step runs after the drain, so
// it sees what those notifications changed.
bool PumpUntil(const std::function<bool()>& pred, const std::function<void()>& idle = {})
{
    return testsupport::WaitUntil(pred, 10s,
                                  [&]
                                  {
                                      Drain();
                                      if (idle)
                                          idle();
                                  });
}

// Keeps the message codes of the scope notifications.
class ScopeListener : public wxEvtHandler
{
public:
    ScopeListener()
    {
        // Bound without an id, so a notification sent under a wrong id is still caught and fails
        // the check on 6184 instead of being lost.
        Bind(wxEVT_COMMAND_ENTER,
             [this](wxCommandEvent& e)
             {
                 EXPECT_EQ(6184, e.GetId());
                 codes.push_back(e.GetExtraLong());
             });
    }
    std::vector<long> codes;
};

// ProcessEvent runs the handler before it returns, so a test can check the state right after this
// call without draining. The value is the thread's result: 0 for success, otherwise an error
// number such as 4201.
void Notify(InverterDocument& document, int id, int value)
{
    wxThreadEvent event(drevanEVT_SCOPE_NOTIFY, id);
    event.SetInt(value);
    document.ProcessEvent(event);
}

// Holds a sample store without display data, as a loaded recording may leave it.
class StoreOnlyDocument : public InverterDocument
{
public:
    // The document keeps ownership; the returned pointer is only borrowed. The store starts at 1
    // channel and 8 samples, so a later resize to 4 and 64 is visible in both numbers.
    qz::ScopeRawData* MakeStore()
    {
        m_scopeRawData = std::make_unique<qz::ScopeRawData>(1, 8, false);
        return m_scopeRawData.get();
    }
};

class InverterDocumentScopeTest : public testing::Test
{
protected:
    // As fixture members these two exist before a test body creates its document and are destroyed
    // after it, so they cover the document's whole life.
    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
};
} // namespace

TEST_F(InverterDocumentScopeTest, FileDocumentHasScopeDataButCannotRecord)
{
    InverterDocument document;
    EXPECT_FALSE(document.CanShowOscilloscope());
    EXPECT_EQ(0, document.GetScopeState());
    EXPECT_EQ(4, document.ControlOscilloscope(1, 1000, 10, false, false, false)); // no data, no thread
    ScopeDisplayData* scope = document.GetScope(2, 16);
    ASSERT_NE(nullptr, scope);
    // The size counts only on the first call. A later call returns the same object and ignores 4
    // and 64, which the 2 channels and 16 samples below confirm.
    EXPECT_EQ(scope, document.GetScope(4, 64));
    EXPECT_EQ(2u, scope->GetRawData().GetChannelCount());
    EXPECT_EQ(16u, scope->GetRawData().GetMaxSamples());
    // Without a port there is no receive buffer; the tests that set a port before asking for the
    // scope expect one.
    EXPECT_EQ(nullptr, scope->GetRawData().GetReceiveBuffer());
    EXPECT_EQ(0u, scope->GetRawData().GetValidChannelCount());
    // A slot without a signal carries the id of "Off": setting 0 leaves it unused.
    EXPECT_EQ(0, scope->GetChannelId(1));
    scope->SetChannelId(1, 0x60049);
    scope->SetChannelId(1, 0);
    EXPECT_EQ(0u, scope->GetValidChannelCount());
    EXPECT_TRUE(document.CanShowOscilloscope());
    EXPECT_EQ(InverterDocument::kScopeStopped, document.GetScopeState());

    // Scope data alone is not enough: without a thread the start still returns 4, and the state
    // must not be left at a requested start.
    EXPECT_EQ(4, document.ControlOscilloscope(1, 1000, 10, false, false, false));
    EXPECT_EQ(InverterDocument::kScopeStopped, document.GetScopeState());
    EXPECT_EQ(4, document.ControlOscilloscope(2, 0, 0, false, false, false));
    EXPECT_EQ(0, document.ControlOscilloscope(0, 0, 0, false, false, false));
    document.SetScopeState(InverterDocument::kScopeComplete);
    // Mode 3 takes a completed recording back to stopped and needs no thread for it, unlike modes
    // 1 and 2, which return 4 here.
    EXPECT_EQ(0, document.ControlOscilloscope(3, 0, 0, false, false, false));
    EXPECT_EQ(InverterDocument::kScopeStopped, document.GetScopeState());
    EXPECT_TRUE(messages.Messages().empty());

    // An unknown mode also returns 0, so the return value does not tell it from success; only the
    // message does.
    EXPECT_EQ(0, document.ControlOscilloscope(5, 0, 0, false, false, false));
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_TRUE(messages.Messages()[0].message.StartsWith("E99998")) << messages.Messages()[0].message;
    EXPECT_TRUE(messages.Messages()[0].message.Contains("value=5"));
}

TEST_F(InverterDocumentScopeTest, StoreWithoutDisplayDataIsResized)
{
    StoreOnlyDocument document;
    document.SetPort("COM7");
    qz::ScopeRawData* store = document.MakeStore();
    store->SetChannelId(0, 0x60049);
    ScopeDisplayData* scope = document.GetScope(4, 64);
    ASSERT_NE(nullptr, scope);
    // The document adopts the existing store instead of replacing it, so pointers to it stay valid
    // over the resize. The channel set above is cleared by it, hence no valid channel afterwards.
    EXPECT_EQ(store, &scope->GetRawData());
    EXPECT_EQ(4u, store->GetChannelCount());
    EXPECT_EQ(64u, store->GetMaxSamples());
    EXPECT_NE(nullptr, store->GetReceiveBuffer());
    EXPECT_EQ(0u, store->GetValidChannelCount());
    EXPECT_EQ(4u, scope->GetChannelCount());
}

TEST_F(InverterDocumentScopeTest, NotificationsMoveTheState)
{
    InverterDocument document;
    document.SetPort("COM7");
    ScopeDisplayData* scope = document.GetScope(4, 64);
    ASSERT_NE(nullptr, scope);
    EXPECT_NE(nullptr, scope->GetRawData().GetReceiveBuffer()); // online: the thread fills a ring
    ScopeListener listener;
    document.RegisterScopeListener(&listener);

    document.SetScopeState(InverterDocument::kScopeStartRequested);
    Notify(document, InverterDocument::ID_SCOPE_STARTED, 0);
    EXPECT_EQ(InverterDocument::kScopeRecording, document.GetScopeState());
    Notify(document, InverterDocument::ID_SCOPE_ERROR, 4202); // reported, the recording goes on
    Notify(document, InverterDocument::ID_SCOPE_DATA, 0);
    EXPECT_EQ(InverterDocument::kScopeRecording, document.GetScopeState());
    // No channel was configured: nothing was recorded.
    Notify(document, InverterDocument::ID_SCOPE_STOPPED, 0);
    EXPECT_EQ(InverterDocument::kScopeStopped, document.GetScopeState());

    document.SetScopeState(InverterDocument::kScopeStartRequested);
    // A start answered with a non-zero value falls back from requested to stopped and never passes
    // through recording.
    Notify(document, InverterDocument::ID_SCOPE_STARTED, 4201);
    EXPECT_EQ(InverterDocument::kScopeStopped, document.GetScopeState());

    // A channel, but stopped before its first sample: back to idle.
    scope->SetChannelId(1, 0x60049);
    document.SetScopeState(InverterDocument::kScopeRecording);
    Notify(document, InverterDocument::ID_SCOPE_STOPPED, 0);
    EXPECT_EQ(InverterDocument::kScopeStopped, document.GetScopeState());

    std::vector<double> sample{1.0};
    // The record holds one value because one of the four channels is in use. This single stored
    // sample is what turns the next stop into complete instead of stopped.
    ASSERT_TRUE(scope->GetRawData().AddRecord(sample));
    document.SetScopeState(InverterDocument::kScopeRecording);
    Notify(document, InverterDocument::ID_SCOPE_STOPPED, 0);
    EXPECT_EQ(InverterDocument::kScopeComplete, document.GetScopeState());

    Drain();
    // Seven notifications lead to four codes. The successful start is silent, 4202 arrives as 42
    // and 4201 as 41, and of the two stops after that only one is passed on.
    EXPECT_EQ((std::vector<long>{42, 0, 41, 0}), listener.codes);
}

TEST_F(InverterDocumentScopeTest, RecordingOnAScriptedDriveCompletesBeforeADisconnect)
{
    auto drive = testsupport::ScriptedSession::MakeDrive();
    drive->tables[1] = testsupport::LinkBytes(8, 0); // the entry of the first status, one float
    testsupport::ScriptedThreads threads(drive);
    InverterDocument document;
    ASSERT_TRUE(document.OpenDevice("serial://COM7"));
    ASSERT_TRUE(PumpUntil([&] { return document.GetState() == InverterDocument::kStateConnected; }));
    ScopeDisplayData* scope = document.GetScope(4, 1024);
    ASSERT_NE(nullptr, scope);
    scope->SetChannelId(0, 0x60049);

    EXPECT_EQ(0, document.ControlOscilloscope(1, 60000, 5, true, false, false));
    EXPECT_EQ(InverterDocument::kScopeStartRequested, document.GetScopeState());
    // Waits for the requested state to end, not for recording, so a refused start fails at the
    // next check and does not use up the ten seconds.
    ASSERT_TRUE(
        PumpUntil([&] { return document.GetScopeState() != InverterDocument::kScopeStartRequested; }));
    ASSERT_EQ(InverterDocument::kScopeRecording, document.GetScopeState());

    // Nothing is pumped between this call and the checks, so Disconnect itself has to bring the
    // recording to complete before it returns.
    document.Disconnect();
    EXPECT_FALSE(document.HasComThread());
    EXPECT_EQ(InverterDocument::kScopeComplete, document.GetScopeState());
    Drain(); // the late stop notification changes nothing
    EXPECT_EQ(InverterDocument::kScopeComplete, document.GetScopeState());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(InverterDocumentScopeTest, SimulatorRecordsTwoChannels)
{
    InverterDocument document;
    ASSERT_TRUE(document.OpenDevice("serial://Simulator"));
    ASSERT_TRUE(PumpUntil([&] { return document.GetState() == InverterDocument::kStateConnected; }));
    ScopeDisplayData* scope = document.GetScope(4, 0x60000);
    ASSERT_NE(nullptr, scope);
    // As the oscilloscope panel chooses them: the output frequency and a status bit.
    scope->SetChannelId(0, 0x60049);
    // Slot 1 stays empty on purpose: the valid count below is 2, the number of used slots, not the
    // highest slot in use.
    scope->SetChannelId(2, 0x30002);
    ScopeListener listener;
    document.RegisterScopeListener(&listener);

    ASSERT_EQ(0, document.ControlOscilloscope(1, 60000, 5, true, false, false));
    ASSERT_TRUE(PumpUntil([&] { return document.GetScopeState() == InverterDocument::kScopeRecording; }));
    ASSERT_TRUE(PumpUntil([&] { return scope->GetStoredCount() >= 3; }, [&] { scope->Update(); }));
    EXPECT_GT(scope->GetConvertedCount(), 0u);

    ASSERT_EQ(0, document.ControlOscilloscope(2, 0, 0, false, false, false));
    // The stop call only hands over the request. Complete follows once the thread's notification
    // is handled, so this needs pumping, unlike Disconnect.
    ASSERT_TRUE(PumpUntil([&] { return document.GetScopeState() == InverterDocument::kScopeComplete; }));
    EXPECT_EQ(2u, scope->GetValidChannelCount());
    EXPECT_TRUE(listener.codes.empty());
    EXPECT_TRUE(messages.Messages().empty());
    // The listener is declared after the document and is destroyed first, so the device is closed
    // while its registered listener still exists.
    document.CloseDevice();
}
