/*
 * Drives a device document through connecting, losing and leaving a drive, and through its
 * listeners, requests, object texts and save question. Answers from the communication thread reach
 * the document as queued events, so a test usually makes a call, pumps the queue until a state is
 * reached, and then checks. Scripted threads and drives replace the real link and have to exist
 * before the device is opened. Errors reported through the device services and message boxes are
 * recorded separately, which lets a test tell which of the two ways an error took.
 */
#include "app/document/DisconnectGuard.h"
#include "app/document/InverterDocument.h"
#include "app/core/CommandTexts.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanConnectInfoWxEvent.h"
#include "support/RecordingDeviceServices.h"
#include "support/ScriptedSession.h"
#include "support/ScriptedThreads.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/timer.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using testsupport::LinkCall;
using testsupport::ScriptedDrive;
using testsupport::ScriptedSession;
using testsupport::ScriptedThreads;

// Handles the queued events of every handler.
void Drain()
{
    wxAppConsole::GetInstance()->ProcessPendingEvents();
}

// Handles the queued events until pred holds (at most 10 s).
template <class Pred>
bool PumpUntil(wxEvtHandler&, Pred pred)
{
    // The steady clock keeps the limit independent of changes to the system time. The condition is
    // tested before the limit, so a condition that already holds succeeds even when the time is
    // up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Drain();
        // Asked again after the drain so that a condition just fulfilled by an event returns
        // without another 5 ms sleep.
        if (!pred())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Keeps the command-enter notifications it is given.
class Listener : public wxEvtHandler
{
public:
    Listener()
    {
        // The event's int carries the id of the object that changed, and its own id is the one
        // chosen at registration. Recording both shows which registration was served.
        Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent& e) { got.push_back({e.GetId(), e.GetInt()}); });
    }
    struct Got
    {
        int id;
        int nativeId;
    };
    std::vector<Got> got;
};

class InverterDocumentTest : public testing::Test
{
protected:
    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
};
} // namespace

TEST(CommandTexts, AreNameAndArgumentList)
{
    EXPECT_EQ("add2sidebar(65540)", FormatCommandInt("add2sidebar", 65540));
    // An empty name still yields the brackets, so the result is never an empty text.
    EXPECT_EQ("()", FormatCommand(""));
    EXPECT_EQ("deviceconnect(COM7)", FormatCommandString(CommandNames::kDeviceConnect, "COM7"));
}

TEST_F(InverterDocumentTest, PrintableNameAndEnableTests)
{
    InverterDocument document;
    EXPECT_EQ("new file", document.GetUserReadableName());
    EXPECT_FALSE(document.IsOnline());
    document.SetFilename("/data/pump.inv", false);
    EXPECT_EQ("pump.inv", document.GetUserReadableName());
    document.SetPort("COM7");
    EXPECT_EQ("COM7|pump.inv", document.GetUserReadableName());
    EXPECT_TRUE(document.IsOnline());

    // Without "pwl_rd" every level reads; without "pwl_wr" writing needs level 10.
    document.GetParameters().CreateObject(0x20001);
    services.accessLevel = 0;
    EXPECT_TRUE(document.CanRead(0x20001));
    // 9 and 10 are the two sides of the limit: writing is refused just below it and allowed
    // exactly on it.
    services.accessLevel = 9;
    EXPECT_FALSE(document.CanWrite(0x20001));
    services.accessLevel = 10;
    EXPECT_TRUE(document.CanWrite(0x20001));
    EXPECT_EQ(nullptr, document.GetDocumentWindow());
}

TEST_F(InverterDocumentTest, ListenersAreToldByQueuedEvents)
{
    InverterDocument document;
    Listener first, second;
    document.RegisterListener(&first, 6001, 0x70058);
    document.RegisterListener(&first, 6001, 0x70058); // the same triple once
    document.RegisterListener(&second, 6002, 0x10007);
    document.RegisterListener(nullptr, 6001, 0x70058); // gets nothing
    document.NotifyDriveState();
    EXPECT_TRUE(first.got.empty()); // queued, not processed in the caller
    Drain();
    Drain();
    // A drive state notification covers both 0x70058 and 0x10007, so each listener hears it once,
    // and the repeated registration adds no second event.
    ASSERT_EQ(1u, first.got.size());
    EXPECT_EQ(6001, first.got[0].id);
    EXPECT_EQ(0x70058, first.got[0].nativeId);
    ASSERT_EQ(1u, second.got.size());
    EXPECT_EQ(0x10007, second.got[0].nativeId);

    // The same handler with another event id is a second registration.
    document.RegisterListener(&second, 6003, 0x10007);
    document.NotifyListenersOfIds({0x10007});
    Drain();
    ASSERT_EQ(3u, second.got.size());
    EXPECT_EQ(6002, second.got[1].id);
    EXPECT_EQ(6003, second.got[2].id);
    // Drops both registrations of this handler at once. With one made anew, the next notification
    // raises its count from 3 to 4; a leftover would make it 5.
    document.UnregisterListener(&second);
    document.RegisterListener(&second, 6002, 0x10007);

    document.UnregisterListener(&first);
    document.NotifyDriveState();
    Drain();
    Drain();
    EXPECT_EQ(1u, first.got.size());
    EXPECT_EQ(4u, second.got.size());
}

TEST_F(InverterDocumentTest, AListOfIdsRegistersEachTripleOnceInListOrder)
{
    InverterDocument document;
    Listener first, second;
    document.RegisterListener(&first, 6001, 0x20002);
    document.RegisterListener(&second, 6001, 0x20001);
    // 0x20002 is known already, 0x20003 is listed twice; the other handler's 0x20001 is its own.
    document.RegisterListener(&first, 6001, {0x20001, 0x20002, 0x20003, 0x20003, 0x20004});
    // The event id is part of the triple, so 0x20001 is registered a second time under 6005. The
    // vector is spelled out because a braced single number would select the overload for one id.
    document.RegisterListener(&first, 6005, std::vector<uint32_t>{0x20001});
    // The ids are notified in reverse to show that events follow this list and not the
    // registration order. Within one id the registration order holds: 0x20001 arrives for 6001 and
    // then for 6005.
    document.NotifyListenersOfIds({0x20004, 0x20003, 0x20002, 0x20001});
    Drain();
    std::vector<std::pair<int, int>> got;
    for (const Listener::Got& g : first.got)
        got.emplace_back(g.id, g.nativeId);
    const std::vector<std::pair<int, int>> expected = {
        {6001, 0x20004}, {6001, 0x20003}, {6001, 0x20002}, {6001, 0x20001}, {6005, 0x20001}};
    EXPECT_EQ(expected, got);
    ASSERT_EQ(1u, second.got.size());
    EXPECT_EQ(0x20001, second.got[0].nativeId);
}

TEST_F(InverterDocumentTest, OpenDeviceConnectsThroughTheThread)
{
    ScriptedThreads threads(ScriptedSession::MakeDrive(0x0305));
    InverterDocument document;
    ASSERT_TRUE(document.OpenDevice("serial://COM7"));
    EXPECT_EQ("COM7", document.GetPort());
    EXPECT_EQ("COM7", document.GetTitle());
    EXPECT_EQ(InverterDocument::kStateConnecting, document.GetState());
    // Waiting for the connecting state to end, whatever comes next, lets a failed connect show up
    // at once in the check below.
    ASSERT_TRUE(
        PumpUntil(document, [&] { return document.GetState() != InverterDocument::kStateConnecting; }));
    EXPECT_EQ(InverterDocument::kStateConnected, document.GetState());
    // The two bytes of the drive's version are spread over two 16-bit halves: 0x0305 becomes
    // 0x30005, with 3 in the upper half and 5 in the lower.
    EXPECT_EQ(0x30005u, document.GetFirmwareVersion());
    EXPECT_EQ(2, document.GetDeviceType());
    // An odd version marks object 0x700C1.
    EXPECT_EQ(4711u, document.GetParameters().GetULong(0x700C1, "value", 0));
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_TRUE(services.reported.empty());
}

TEST_F(InverterDocumentTest, EvenVersionLeavesTheMarkAlone)
{
    // The low byte 0x88 is even, so object 0x700C1 is not even created, whereas 0x0305 gives it
    // the value 4711.
    ScriptedThreads threads(ScriptedSession::MakeDrive(0x0388));
    InverterDocument document;
    ASSERT_TRUE(document.OpenDevice("serial://COM7"));
    ASSERT_TRUE(
        PumpUntil(document, [&] { return document.GetState() == InverterDocument::kStateConnected; }));
    EXPECT_FALSE(document.GetParameters().HasObject(0x700C1));
}

TEST_F(InverterDocumentTest, ConnectErrorIsReportedAndTheStoppedThreadHeld)
{
    auto drive = ScriptedSession::MakeDrive();
    // Makes the port fail inside the session. The thread is still created and starts, and its
    // failure comes back as a connect answer.
    drive->comPortResult = 2;
    ScriptedThreads threads(drive);
    InverterDocument document;
    ASSERT_TRUE(document.OpenDevice("serial://COM7"));
    ASSERT_TRUE(
        PumpUntil(document, [&] { return document.GetState() != InverterDocument::kStateConnecting; }));
    EXPECT_EQ(InverterDocument::kStateDisconnected, document.GetState());
    // A failed connect goes to the device services and not into a message box, so the message
    // recorder is still empty further down.
    ASSERT_EQ(1u, services.reported.size());
    EXPECT_TRUE(services.reported[0].StartsWith("E102")) << services.reported[0];
    EXPECT_TRUE(services.reported[0].Contains("COM7"));

    // The stopped thread is still held: a new connect fails silently until it is destroyed.
    EXPECT_TRUE(document.HasComThread());
    EXPECT_FALSE(document.Reconnect(""));
    EXPECT_TRUE(messages.Messages().empty());
    // Still one thread made: the failed Reconnect gave up before asking for a second one.
    EXPECT_EQ(1, threads.made);
}

TEST_F(InverterDocumentTest, ErrorWhileConnectedShowsNothing)
{
    InverterDocument document;
    Listener listener;
    document.RegisterListener(&listener, 6001, 0x10007);
    // The same loss is tried in both states in which a connection counts as established; neither
    // may change or bring up an error.
    for (int state : {InverterDocument::kStateConnected, InverterDocument::kStateReady})
    {
        document.SetReady();
        if (state == InverterDocument::kStateConnected)
        {
            // Reach 6 through a successful connect info in state 4.
            ScriptedThreads threads;
            ASSERT_TRUE(document.OpenDevice("serial://COM7"));
            ASSERT_TRUE(PumpUntil(document,
                                  [&] { return document.GetState() == InverterDocument::kStateConnected; }));
            // The scripted threads end with this block, so the device has to be closed before
            // that. Closing leaves the state at connected, and the loss below relies on it.
            document.CloseDevice();
        }
        // A non-zero connect answer, handed straight to the handler. While connecting it would be
        // an error to report; here the state stays as it is.
        DrevanConnectInfoWxEvent lost(3);
        document.ProcessEvent(lost);
        EXPECT_EQ(state, document.GetState());
    }
    EXPECT_TRUE(services.reported.empty());
    EXPECT_TRUE(messages.Messages().empty());
    Drain();
    EXPECT_FALSE(listener.got.empty());
}

TEST_F(InverterDocumentTest, ConnectTimeoutShowsE100WhileFailed)
{
    ScriptedThreads threads;
    // With the thread refused, no connect answer can arrive, so the time-out alone decides what
    // happens next.
    threads.refuse = true;
    InverterDocument document;
    document.OpenDevice("serial://COM7"); // no thread: the state stays 3
    int stateInBox = -1;
    // Created after OpenDevice so that it records only the time-out boxes and not the message
    // about the refused thread. Its callback runs while the box is up, the one moment at which the
    // failed state can be seen; once the box is closed the state is disconnected.
    qzx::MessageRecorder recorder(
        [&](const qzx::MessageRequest&)
        {
            stateInBox = document.GetState();
            return wxID_CLOSE;
        });
    // The timer is never started. It only lends its id to the event, so the document's handler is
    // reached without waiting for real time.
    wxTimer timer(&document, InverterDocument::ID_CONNECT_TIMER);
    wxTimerEvent expired(timer);
    document.ProcessEvent(expired);
    ASSERT_EQ(1u, recorder.Messages().size());
    EXPECT_EQ("E100 Communication DLL hanging!", recorder.Messages()[0].message);
    EXPECT_EQ(InverterDocument::kStateFailed, stateInBox);
    EXPECT_EQ(InverterDocument::kStateDisconnected, document.GetState());

    // In the ready state the box appears again, but the state survives it.
    document.SetReady();
    document.ProcessEvent(expired);
    EXPECT_EQ(2u, recorder.Messages().size());
    EXPECT_EQ(InverterDocument::kStateReady, document.GetState());
}

TEST_F(InverterDocumentTest, ConnectInfoWaitingInTheQueueBeatsTheTimeout)
{
    ScriptedThreads threads;
    threads.refuse = true;
    InverterDocument document;
    document.OpenDevice("serial://COM7");
    messages.Take(); // the refused thread
    wxTimer timer(&document, InverterDocument::ID_CONNECT_TIMER);
    wxTimerEvent expired(timer);

    // The thread's answer is queued, but the window thread was busy until the timer fired.
    std::thread([&document] { wxQueueEvent(&document, new DrevanConnectInfoWxEvent(0)); }).join();
    document.ProcessEvent(expired);
    EXPECT_TRUE(messages.Messages().empty());
    // The time-out handler only notices the waiting answer and does not process it, so the state
    // is still opening until the queue is drained.
    EXPECT_EQ(InverterDocument::kStateOpening, document.GetState());

    // Handled, the answer no longer counts: a later time-out is reported.
    Drain();
    document.ProcessEvent(expired);
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("E100 Communication DLL hanging!", messages.Messages()[0].message);
}

TEST_F(InverterDocumentTest, SecondRealSessionIsRefusedWithAMessage)
{
    ScriptedThreads threads;
    threads.refuse = true;
    InverterDocument document;
    EXPECT_FALSE(document.OpenDevice("serial://COM7"));
    // A refused thread does not reset the state: it stays at opening although OpenDevice has
    // returned false.
    EXPECT_EQ(InverterDocument::kStateOpening, document.GetState());
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("Unable to start communication thread", messages.Messages()[0].message);
    EXPECT_EQ("Error", messages.Messages()[0].caption);
}

TEST_F(InverterDocumentTest, AnotherDriveOnThePortLeavesAnOfflineCopy)
{
    ScriptedThreads threads;
    InverterDocument document;
    auto& objects = document.GetParameters();
    // The label and value of this object become the start of the offline copy's file name, "Device
    // type OLD40 A-1", which is checked at the end.
    objects.CreateAndSetProperty(0x50006, "value", wxVariant("OLD40 A-1"), SetMode::AssignOrAdd);
    objects.SetProperty(0x50006, "label", wxVariant("Device type"), SetMode::AssignOrAdd);
    // The document is bound to a drive of another serial than the one on the port.
    DriveIdentity old;
    // Writes the serial at offset 11 of the identification block, eight characters without a
    // terminating zero. The serial has no blank, unlike the value set above.
    std::memcpy(old.identification.Data() + 11, "OLD40A-1", 8);
    // The first identity checked is accepted and becomes the bound one. The scripted drive then
    // answers with another, which makes the document let go of the port.
    ASSERT_TRUE(document.GetDriveBinding()->Check(old));
    ASSERT_TRUE(document.OpenDevice("serial://COM7"));
    // The emptied port is the sign to wait for, since the state still reads connecting after the
    // document has left the drive.
    ASSERT_TRUE(PumpUntil(document, [&] { return document.GetPort().empty(); }));
    EXPECT_FALSE(document.HasComThread());
    EXPECT_TRUE(document.IsOfflineCopy());
    EXPECT_EQ("Device type OLD40 A-1 (firmware 00.00, device type index 0)", document.GetFilename());
    EXPECT_EQ(InverterDocument::kStateConnecting, document.GetState());
}

TEST_F(InverterDocumentTest, SaveQuestionOnlyDiscardsOnTheUsersChoice)
{
    struct Case
    {
        bool answered;
        int answer;
        bool mayClose;
    };
    // Only wxID_CLOSE lets the document close. Abort, a box without a queued answer and even
    // wxID_SAVE all keep it open, so changes cannot get lost by accident.
    for (const Case& c : {Case{true, wxID_CLOSE, true}, Case{true, wxID_ABORT, false}, Case{false, 0, false},
                          Case{true, wxID_SAVE, false}})
    {
        qzx::MessageRecorder recorder;
        if (c.answered)
            recorder.QueueAnswer(c.answer);
        InverterDocument document;
        document.SetFilename("/data/pump.inv", false);
        document.SetDocumentSaved(true);
        // The document is first not ready, then ready but unmodified, and only then modified. Just
        // the last step may ask, so the recorder ends up with exactly one message.
        EXPECT_TRUE(document.OnSaveModified()) << "not ready: no question";
        document.SetReady();
        EXPECT_TRUE(document.OnSaveModified()) << "not modified: no question";
        document.Modify(true);
        EXPECT_EQ(c.mayClose, document.OnSaveModified()) << c.answer;
        ASSERT_EQ(1u, recorder.Messages().size());
        EXPECT_EQ("File 'pump.inv' has changed. Do you want to save changes?",
                  recorder.Messages()[0].message);
        EXPECT_EQ("&Discard and close", recorder.Messages()[0].labels[1]);
    }
}

TEST_F(InverterDocumentTest, GuardTakesTheDocumentOffItsPortAndBack)
{
    ScriptedThreads threads;
    {
        // A document without a port gives the guard nothing to take off, so there is nothing to
        // give back and Release returns false.
        InverterDocument file;
        DisconnectGuard guard(&file);
        EXPECT_FALSE(guard.IsDisconnected());
        EXPECT_EQ("", guard.GetPort());
        EXPECT_FALSE(guard.Release());
    }
    InverterDocument document;
    ASSERT_TRUE(document.OpenDevice("serial://COM7"));
    {
        DisconnectGuard guard(&document);
        EXPECT_TRUE(guard.IsDisconnected());
        EXPECT_FALSE(document.HasComThread());
        EXPECT_EQ("COM7", guard.GetPort());
        // Release connects again at once and reports it with true. A second call finds the work
        // done and must not start another thread.
        EXPECT_TRUE(guard.Release());
        EXPECT_TRUE(document.HasComThread());
        EXPECT_FALSE(guard.Release()); // idempotent
    }
    {
        DisconnectGuard guard(&document);
        EXPECT_FALSE(document.HasComThread());
    } // released on destruction
    EXPECT_TRUE(document.HasComThread());
    // One thread from OpenDevice, one from the explicit release and one from the second guard's
    // destructor make three.
    EXPECT_EQ(3, threads.made);
}

TEST_F(InverterDocumentTest, SimulatorReachesConnected)
{
    // No scripted threads are set up here: the simulator port is served without them and still
    // passes through connecting to connected.
    InverterDocument document;
    ASSERT_TRUE(document.OpenDevice("serial://Simulator"));
    EXPECT_TRUE(document.IsSimulator());
    ASSERT_TRUE(
        PumpUntil(document, [&] { return document.GetState() != InverterDocument::kStateConnecting; }));
    EXPECT_EQ(InverterDocument::kStateConnected, document.GetState());
}

TEST_F(InverterDocumentTest, ThreadBlockedInItsLinkIsGivenUp)
{
    // The scripted answer below uses these four by reference on the communication thread. They
    // must outlive that thread, which is why the test does not return before the wait at its end.
    std::mutex lock;
    std::condition_variable changed;
    bool blocked = false;
    bool release = false;
    auto drive = ScriptedSession::MakeDrive();
    drive->onTable = [&](const LinkCall&) -> std::optional<ScriptedDrive::Answer>
    {
        std::unique_lock<std::mutex> hold(lock);
        blocked = true;
        changed.notify_all();
        // The wait gives up the mutex while it blocks, so the test can take the lock to read the
        // first flag and to set the second.
        changed.wait(hold, [&] { return release; });
        return std::nullopt;
    };
    ScriptedThreads threads(drive);
    auto document = std::make_unique<InverterDocument>();
    ASSERT_TRUE(document->OpenDevice("serial://COM7"));
    {
        std::unique_lock<std::mutex> hold(lock);
        // Destroying may only begin once the thread is really stuck in its link call; before that
        // it could still end normally and the case would not be tested.
        ASSERT_TRUE(changed.wait_for(hold, std::chrono::seconds(10), [&] { return blocked; }));
    }
    // False says that the thread did not end in the time given. The document lets go of it all the
    // same and no longer has a thread.
    EXPECT_FALSE(document->DestroyComThread(2));
    EXPECT_FALSE(document->HasComThread());
    // The document is destroyed while the thread is still blocked, so the thread must be able to
    // finish later without it.
    document.reset();
    {
        std::lock_guard<std::mutex> hold(lock);
        release = true;
    }
    changed.notify_all();
    // The given-up thread ends its loop and deletes itself with its session.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // A real session cannot be created while another one exists, so this becoming true again shows
    // that the given-up thread has taken its session with it.
    while (!ProtocolSession::CanCreateRealSession() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(ProtocolSession::CanCreateRealSession());
}

TEST_F(InverterDocumentTest, ObjectTextsAndDescriptions)
{
    InverterDocument document;
    auto& objects = document.GetParameters();
    objects.CreateAndSetProperty(0x20005, "label", wxVariant("Speed"), SetMode::AssignOrAdd);
    objects.SetProperty(0x20005, "drevan_id", wxVariant("P5"), SetMode::AssignOrAdd);
    objects.SetProperty(0x20005, "unit", wxVariant("ipv4"), SetMode::AssignOrAdd);
    objects.CreateAndSetProperty(0x20006, "unit", wxVariant("IPV4"), SetMode::AssignOrAdd);
    // The lower-case unit "ipv4" is a marker that is kept from display, while GetUnit still
    // returns it. The comparison respects case, so "IPV4" is shown like an ordinary unit.
    EXPECT_EQ("", document.GetDisplayUnit(0x20005));
    EXPECT_EQ("ipv4", document.GetUnit(0x20005));
    EXPECT_EQ("IPV4", document.GetDisplayUnit(0x20006));
    EXPECT_EQ(0, document.GetPrecision(0x20005));
    // An object that does not exist yields the caller's default, here -5, and no error.
    EXPECT_EQ(-5, document.GetLong(0x99999, "prec", -5));

    EXPECT_EQ("Parameter P5 Speed:", document.DescribeObject(0x20005));
    EXPECT_EQ("Parameter 1000 ???:", document.DescribeObject(0x203E8));
    EXPECT_EQ("MMI data 3:", document.DescribeObject(0xE0003));
    EXPECT_EQ("#00070058", document.DescribeObject(0x70058));

    EXPECT_EQ("E211 Parameter P5 Speed: Communication thread error!", document.GetErrorText(0x20005, 4));
    // An unlisted code ends in E299 with the bare number. Unlike DescribeObject, the error text
    // leaves the parameter number of a missing object blank, hence the two spaces.
    EXPECT_EQ("E299 Parameter  ???: unknown error 45!", document.GetErrorText(0x20099, 45));
}

TEST_F(InverterDocumentTest, EnsureObjectCreatesParametersAndMMIOnly)
{
    InverterDocument document;
    // The arguments are number and kind, and the id is the kind in the upper half with the number
    // below: 7 and 2 give 0x20007, 4 and 14 give 0xE0004. A result of 0 means nothing was created,
    // as for kind 3 or the parameter number 2000.
    EXPECT_EQ(0u, document.EnsureObject(5, 3));
    EXPECT_EQ(0u, document.EnsureObject(2000, 2));
    EXPECT_EQ(0x20007u, document.EnsureObject(7, 2));
    EXPECT_TRUE(document.HasObject(0x20007));
    EXPECT_EQ(0x20007u, document.EnsureObject(7, 2)); // exists already
    EXPECT_EQ(0xE0004u, document.EnsureObject(4, 14));
    EXPECT_TRUE(document.EnsureParameterObject(7, false));
}

TEST_F(InverterDocumentTest, RequestsAreAnsweredOnceAndFormulaCyclesEnd)
{
    InverterDocument document;
    Listener listener;
    // Starts at -1 so that an answer that never came cannot be mistaken for a code of 0.
    int64_t codes[2] = {-1, -1};
    int count = 0;
    listener.Bind(wxEVT_COMMAND_ENTER,
                  [&](wxCommandEvent& e)
                  {
                      if (count < 2)
                          codes[count] = e.GetExtraLong();
                      ++count;
                      // Passes the event on, so that the handler bound in the listener's own
                      // constructor gets it as well.
                      e.Skip();
                  });
    document.AddRequestListener(&listener, 6153, 0x20005);
    document.AddRequestListener(&listener, 6154, 0x20005);
    document.AddRequestListener(&listener, 6155, 0x20006);
    // Answers both requests waiting for 0x20005, but not the one for 0x20006. The result 4205
    // reaches the listeners as code 4.
    document.AnswerRequestsWithResult(4205, 0x20005);
    // An answer removes the waiting requests, so this one finds nobody and the count stays at 2.
    document.AnswerRequests(0x20005, 0); // already answered
    Drain();
    EXPECT_EQ(2, count);
    EXPECT_EQ(4, codes[0]);
    EXPECT_EQ(4, codes[1]);
    document.AnswerRequests(0x20006, 1);
    Drain();
    EXPECT_EQ(3, count);

    // Two formulas naming each other, and one naming itself: the requests end.
    auto& objects = document.GetParameters();
    objects.CreateAndSetProperty(0x110001, "request_ids", wxVariant("0x110002|7|word"), SetMode::AssignOrAdd);
    objects.CreateAndSetProperty(0x110002, "request_ids", wxVariant("0x110001|0x110002"),
                                 SetMode::AssignOrAdd);
    EXPECT_FALSE(document.RequestValue(0x110001)); // not ready
    document.SetReady();
    // Now ready, the request follows the references from one formula to the other and back. That
    // the call returns is the point; the result is false because no thread can take a request.
    EXPECT_FALSE(document.RequestValue(0x110001));
    EXPECT_FALSE(document.RequestValue(0x20005)); // no thread
}

TEST_F(InverterDocumentTest, LanguageTextCheckListsReadableObjectsWithoutText)
{
    InverterDocument document;
    DrevanParameterObjectVector texts;
    texts.CreateAndSetProperty(0x20001, "label", wxVariant("Speed"), SetMode::AssignOrAdd);
    texts.CreateAndSetProperty(0xE0029, "label", wxVariant(""), SetMode::AssignOrAdd);
    // The empty label of 0xE0029 is not counted as missing, so the check passes without a box.
    EXPECT_EQ(wxID_OK, document.CheckLanguageTexts(texts, "Deutsch"));
    EXPECT_TRUE(messages.Messages().empty());

    texts.CreateAndSetProperty(0x20002, "label", wxVariant(""), SetMode::AssignOrAdd);
    texts.CreateAndSetProperty(0x20003, "label", wxVariant(""), SetMode::AssignOrAdd);
    texts.CreateAndSetProperty(0xE0004, "label", wxVariant(""), SetMode::AssignOrAdd);
    // The document's own object decides readability: level 4 is never checked.
    document.GetParameters().CreateAndSetProperty(0x20003, "pwl_rd", wxVariant(4L), SetMode::AssignOrAdd);
    // Level 10 would be high enough to read an object of level 4. That 0x20003 is left out even so
    // shows that the current access level plays no part.
    services.accessLevel = 10;
    messages.QueueAnswer(wxID_CANCEL);
    EXPECT_EQ(wxID_CANCEL, document.CheckLanguageTexts(texts, "Deutsch"));
    ASSERT_EQ(1u, messages.Messages().size());
    const qzx::MessageRequest& box = messages.Messages()[0];
    EXPECT_EQ("Text missing in language 'Deutsch'!", box.message);
    ASSERT_TRUE(box.details.has_value());
    // Three labels were left empty, but only 0x20002 and 0xE0004 are listed; 0x20003 is held back
    // by its read level.
    ASSERT_EQ(2u, box.details->size());
    EXPECT_EQ("E1501 Parameter 2 ???: Language text is missing!", (*box.details)[0]);
    EXPECT_EQ("E1501 MMI data 4: Language text is missing!", (*box.details)[1]);
}

TEST_F(InverterDocumentTest, ReadableLabelsLeaveOutHiddenObjectsAndTheRecordKinds)
{
    struct Entry
    {
        uint32_t id;
        const char* label;
        // No value means that the property is not set at all, which is a different case from an
        // explicit level 0; both are readable.
        std::optional<long> readLevel;
        bool listed;
    };
    // Levels 4 and 5 mark the limit: 4 is still listed, 5 is not. The entries of kinds 0xB, 0xF
    // and 0x13 carry no read level, so only their kind can keep them out.
    const Entry entries[] = {
        {0x20001, "Frequency", std::nullopt, true},
        {0x20002, "Service", 4, true},
        {0x20003, "Factory", 5, false},
        {0x60049, "Speed", 0, true},
        {0xB0003, "History entry", std::nullopt, false}, // error history
        {0xE0001, "Contrast", 2, true},
        {0xF0002, "Kind 15", std::nullopt, false},
        {0x130001, "Memory page", std::nullopt, false},
    };
    InverterDocument document;
    std::vector<wxString> expected;
    for (const Entry& entry : entries)
    {
        document.GetParameters().CreateAndSetProperty(int32_t(entry.id), "label", wxVariant(entry.label),
                                                      SetMode::AssignOrAdd);
        if (entry.readLevel)
            document.GetParameters().SetProperty(int32_t(entry.id), "pwl_rd", wxVariant(*entry.readLevel),
                                                 SetMode::AssignOrAdd);
        if (entry.listed)
            expected.push_back(entry.label);
    }
    // The expected labels were collected in table order, so the comparison also fixes the order of
    // the list and not just its content.
    const wxArrayString labels = document.BuildReadableLabelList();
    EXPECT_EQ(std::vector<wxString>(labels.begin(), labels.end()), expected);
}
