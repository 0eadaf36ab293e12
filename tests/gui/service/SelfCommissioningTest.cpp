/*
 * Walks the self-commissioning wizard through its pages with the drive played by the test: drive
 * state and standstill value are written straight into the document, and the start command goes to
 * a stub that only notes which window waits for the reply. Run opens the wizard and executes a
 * test's script inside the modal loop; the script clicks buttons, sets values or queues the reply,
 * then waits for the page that must follow. Values seen by the script are mostly copied out and
 * checked after the wizard has closed. One test puts the real start call back to see what becomes
 * of a reply that comes too late.
 */
#include "service/SelfCommissioning.h"

#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "device/commands/ComThreadFactory.h"
#include "device/commands/DrevanComThread.h"
#include "device/events/DrevanResultWxEvent.h"
#include "service/DocumentServiceCalls.h"
#include "service/SelfComPage.h"
#include "support/RecordingDeviceServices.h"
#include "support/ScriptedSession.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

using SelfCom::Page;

namespace
{
// A connected device document whose drive state and standstill value the test sets.
class DriveDocument : public InverterDocument
{
public:
    void Set(uint32_t nativeId, const wxVariant& value)
    {
        // Stored before the notice goes out, so a listener that reads the document from its
        // callback finds the new value.
        m_parameters.CreateAndSetProperty(static_cast<int32_t>(nativeId), "value", value,
                                          SetMode::AssignOrAdd);
        // Sent even when the value is unchanged, so setting the same state twice gives the wizard
        // two notices.
        NotifyListeners(nativeId);
    }
    // The cast selects wxVariant's long constructor; a uint32_t fits several of its constructors
    // equally well and would not compile.
    void SetState(uint32_t state) { Set(SelfCom::kDriveStateId, wxVariant(static_cast<long>(state))); }
    void SetStandstill(double value) { Set(SelfCom::kStandstillId, wxVariant(value)); }
    size_t ListenerCount() const { return m_valueListeners.size(); }
    // Zero also when there is no communication thread, so a zero alone doesn't show that a
    // detached window was dealt with.
    size_t DetachedWindowCount() const { return m_comThread ? m_comThread->GetDetachedWindowCount() : 0; }
};

class SelfCommissioningTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Must be in place before OpenDevice, so that the connection runs over the scripted drive
        // and not a real port.
        previousFactory = InstallComThreadFactory(
            [this](bool) -> DrevanComThread*
            { return new DrevanComThread(std::make_unique<testsupport::ScriptedSession>(drive)); });
        // Starts from the calls now installed, so only the start of the commissioning is replaced.
        DocumentServiceCalls calls = GetDocumentServiceCalls();
        calls.startSelfCommissioning = [this](InverterDocument&, wxEvtHandler* window)
        {
            // Accepts the start but sends no answer: the wizard stays on the activating page until
            // the test calls Reply.
            replyWindows.push_back(window);
            return true;
        };
        previousCalls = InstallDocumentServiceCalls(calls);
        document = std::make_unique<DriveDocument>();
        ASSERT_TRUE(document->OpenDevice("serial://COM7"));
        ASSERT_TRUE(WaitFor([this] { return document->IsConnected(); }));
        // Released (3) and motionless (0.0) is what the release and standstill pages ask for, so
        // by default a test can walk on to the start page. Tests of a refusal change one of the
        // two.
        document->SetState(3);
        document->SetStandstill(0.0);
    }
    void TearDown() override
    {
        // The document goes first, while the scripted factory and the stubbed calls it worked with
        // are still installed.
        document.reset();
        InstallDocumentServiceCalls(previousCalls);
        InstallComThreadFactory(previousFactory);
    }

    // Runs the wizard; the script runs inside its modal loop and must end it.
    bool Run(std::function<void(SelfCommissioning*)> script)
    {
        // The wizard lives only for this call, so a script must not keep its pointer. The result
        // is true after Finish on the done page, and false after Cancel or when the error page is
        // closed.
        SelfCommissioning wizard(nullptr, "Self Commissioning : test", document.get(), wxNullBitmap);
        // Registered before RunFromStart, because that call doesn't return until the dialog has
        // ended.
        ActOnShownDialog([&](wxDialog*) { script(&wizard); });
        return wizard.RunFromStart();
    }

    static bool On(SelfCommissioning* wizard, Page page)
    {
        return WaitFor([&] { return wizard->GetCurrentKind() == page; });
    }
    static void Next(SelfCommissioning* wizard)
    {
        // Clicks without looking whether the button is enabled; a test that has just changed the
        // state waits for NextEnabled first. On the done and error pages the same button closes
        // the wizard.
        ClickWindow(wxWindow::FindWindowById(wxID_FORWARD, wizard));
    }
    static bool NextEnabled(SelfCommissioning* wizard)
    {
        return wxWindow::FindWindowById(wxID_FORWARD, wizard)->IsEnabled();
    }
    static wxStaticText* HintOf(SelfCommissioning* wizard, Page page)
    {
        // The hint is told from the page's other texts by its leading space, as in " Please clear
        // faults! ". A page with an empty hint therefore gives nullptr.
        for (wxWindow* child : wizard->GetPageOf(page)->GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->GetLabel().StartsWith(" "))
                return text;
        return nullptr;
    }
    // Moves from the intro page to the page.
    static void Reach(SelfCommissioning* wizard, Page page)
    {
        // Works from the intro page only, one click for each step: kStandstill takes two clicks,
        // by way of kRelease. A failed assertion leaves just this helper, and the calling script
        // goes on.
        for (Page step : {Page::kRelease, Page::kStandstill, Page::kStart, Page::kProcessActivate})
        {
            Next(wizard);
            ASSERT_TRUE(On(wizard, step));
            if (step == page)
                return;
        }
    }
    // Lets the poll timer fire the count of times more.
    static void WaitForPolls(SelfCommissioning* wizard, int count)
    {
        int ticks = 0;
        const auto counter = [&ticks](wxTimerEvent& event)
        {
            ++ticks;
            // Handlers added with Bind run before those of the event table, so without Skip the
            // wizard's own poll would be swallowed while the ticks are counted.
            event.Skip();
        };
        wizard->Bind(wxEVT_TIMER, counter, SelfCommissioning::ID_POLL_TIMER);
        EXPECT_TRUE(WaitFor([&] { return ticks >= count; }));
        // The handler refers to the local ticks and must be gone before the return. Unbind finds a
        // functor by its address, so it needs the same counter object that was bound.
        wizard->Unbind(wxEVT_TIMER, counter, SelfCommissioning::ID_POLL_TIMER);
    }
    // From the intro page through an accepted start to a running measurement; the drive reports
    // its state 3 once more before it measures.
    void StartMeasurement(SelfCommissioning* wizard)
    {
        Reach(wizard, Page::kProcessActivate);
        Reply(0);
        ASSERT_TRUE(On(wizard, Page::kProcessActive));
        // A leftover 3 from before the measurement must not pass for its end; only after a 4 has
        // been seen does another value lead on to the reset page.
        document->SetState(3);
        wxYield();
        EXPECT_EQ(wizard->GetCurrentKind(), Page::kProcessActive);
        document->SetState(4);
        wxYield();
    }
    void Reply(int result)
    {
        // back() on an empty vector is undefined, so a reply without a start before it fails here.
        ASSERT_FALSE(replyWindows.empty());
        // QueueEvent takes ownership of the event and delivers it later from the event loop, so
        // callers wait for the next page. Result 0 means accepted; the refusal test sends 5.
        replyWindows.back()->QueueEvent(new DrevanStartSelfComReplyWxEvent(result));
    }

    // Shared with the session made by the factory, so a test can still set onTable after the
    // document has connected.
    std::shared_ptr<testsupport::ScriptedDrive> drive = testsupport::ScriptedSession::MakeDrive();
    ComThreadFactory previousFactory;
    DocumentServiceCalls previousCalls;
    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    std::unique_ptr<DriveDocument> document;
    // Not owned, and usable only while the wizard is open. One entry is added per start, so the
    // size tells how often the start was sent.
    std::vector<wxEvtHandler*> replyWindows;
};
} // namespace

TEST_F(SelfCommissioningTest, ReleasePageFollowsTheDriveState)
{
    struct Seen
    {
        bool next;
        wxString hint;
        wxColour colour;
    };
    std::vector<Seen> seen;
    EXPECT_FALSE(Run(
        [&](SelfCommissioning* wizard)
        {
            EXPECT_EQ(wxWindow::FindWindowById(wxID_FORWARD, wizard)->GetLabel(), "&Next");
            // Set while still on the intro page, so the release page opens on a drive that isn't
            // released.
            document->SetState(2);
            Reach(wizard, Page::kRelease);
            const auto record = [&]
            {
                wxStaticText* hint = HintOf(wizard, Page::kRelease);
                seen.push_back({NextEnabled(wizard), hint ? hint->GetLabel() : wxString(),
                                hint ? hint->GetBackgroundColour() : wxColour()});
            };
            record();
            for (uint32_t state : {3u, 5u, 7u})
            {
                document->SetState(state);
                // For 3 this waits until Next is enabled, for 5 until it is disabled. For 7 it is
                // disabled already and the wait can end at once, so the yield below gives pending
                // events their turn before the hint is read.
                WaitFor([&] { return NextEnabled(wizard) == (state == 3); });
                wxYield();
                record();
            }
            ClickWindow(wxWindow::FindWindowById(wxID_CANCEL, wizard));
        }));
    // The entries follow the states 2, 3, 5 and 7: the first from before the loop, the others from
    // its three rounds.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FALSE(seen[0].next);
    EXPECT_EQ(seen[0].hint, " Please assert the release input! ");
    EXPECT_EQ(seen[0].colour, wxColour(255, 215, 0));
    EXPECT_TRUE(seen[1].next);
    EXPECT_EQ(seen[1].hint, "");
    EXPECT_EQ(seen[2].hint, " Please clear faults! ");
    EXPECT_EQ(seen[2].colour, wxColour(255, 64, 64));
    EXPECT_EQ(seen[3].hint, " Self commissioning not possible for this state ");
    EXPECT_EQ(seen[3].colour, wxColour(255, 64, 64));
    EXPECT_FALSE(seen[3].next);
}

TEST_F(SelfCommissioningTest, JumpsBackWhenReleaseIsDroppedOrTheMotorMoves)
{
    bool backToRelease = false;
    bool nextDisabledThere = false;
    bool backToStandstill = false;
    Run(
        [&](SelfCommissioning* wizard)
        {
            Reach(wizard, Page::kStandstill);
            document->SetState(2);
            backToRelease = On(wizard, Page::kRelease);
            nextDisabledThere = !NextEnabled(wizard);
            document->SetState(3);
            WaitFor([&] { return NextEnabled(wizard); });
            Next(wizard);
            ASSERT_TRUE(On(wizard, Page::kStandstill));
            Next(wizard);
            ASSERT_TRUE(On(wizard, Page::kStart));
            // The drive is still released, so the wizard goes back one page to standstill and not
            // as far as the release page.
            document->SetStandstill(0.5);
            backToStandstill = On(wizard, Page::kStandstill);
            EXPECT_FALSE(NextEnabled(wizard));
            wizard->EndModal(wxID_CANCEL);
        });
    EXPECT_TRUE(backToRelease);
    EXPECT_TRUE(nextDisabledThere);
    EXPECT_TRUE(backToStandstill);
}

TEST_F(SelfCommissioningTest, MeasurementRunsToTheDonePage)
{
    bool cancelShown = true;
    wxString finishLabel;
    EXPECT_TRUE(Run(
        [&](SelfCommissioning* wizard)
        {
            // A first value other than 4 waits.
            StartMeasurement(wizard);
            EXPECT_FALSE(NextEnabled(wizard));
            EXPECT_EQ(replyWindows.size(), 1u);
            EXPECT_EQ(wizard->GetCurrentKind(), Page::kProcessActive);
            // The link lost during the measurement is not reported.
            document->Disconnect();
            // Two polls after the disconnect give the wizard the chance to react to it; the page
            // must still be the same.
            WaitForPolls(wizard, 2);
            EXPECT_EQ(wizard->GetCurrentKind(), Page::kProcessActive);
            document->SetState(2);
            ASSERT_TRUE(On(wizard, Page::kProcessReset));
            // The same value once more: the first notice ended the measurement, this one ends the
            // initialising.
            document->SetState(2);
            ASSERT_TRUE(On(wizard, Page::kDone));
            cancelShown = wxWindow::FindWindowById(wxID_CANCEL, wizard)->IsShown();
            finishLabel = wxWindow::FindWindowById(wxID_FORWARD, wizard)->GetLabel();
            Next(wizard);
        }));
    EXPECT_FALSE(cancelShown);
    EXPECT_EQ(finishLabel, "&Finish");
    // The wizard is destroyed by now, and each page must have taken its listener off the document.
    EXPECT_EQ(document->ListenerCount(), 0u);
}

TEST_F(SelfCommissioningTest, RefusedStartEndsOnTheErrorPageAndRunFails)
{
    wxString errorText;
    EXPECT_FALSE(Run(
        [&](SelfCommissioning* wizard)
        {
            Reach(wizard, Page::kProcessActivate);
            // Any page change comes from this reply alone; drive state and standstill value stay
            // good throughout.
            Reply(5);
            ASSERT_TRUE(On(wizard, Page::kError));
            errorText = wizard->GetErrorText();
            EXPECT_FALSE(wxWindow::FindWindowById(wxID_CANCEL, wizard)->IsShown());
            // With Cancel hidden, the forward button is the way out of the error page, and Run
            // still reports failure.
            EXPECT_TRUE(NextEnabled(wizard));
            Next(wizard);
        }));
    EXPECT_EQ(errorText, "ERROR:\nThe Inverter Self Commissioning cannot be activated.");
}

// Counterpart to the disconnect during the measurement, which is passed over: on the reset page
// the same loss leads to the error page.
TEST_F(SelfCommissioningTest, LinkLostWhileInitialisingShowsTheErrorPage)
{
    wxString errorText;
    EXPECT_FALSE(Run(
        [&](SelfCommissioning* wizard)
        {
            StartMeasurement(wizard);
            // Measurement over, the drive initialises (neither released nor not released): the
            // link goes before it is done, so the drive-state notice of the lost link is no end.
            document->SetState(1);
            ASSERT_TRUE(On(wizard, Page::kProcessReset));
            document->Disconnect();
            ASSERT_TRUE(On(wizard, Page::kError)) << "page " << int(wizard->GetCurrentKind());
            errorText = wizard->GetErrorText();
            Next(wizard);
        }));
    EXPECT_EQ(errorText, "ERROR:\nThe connection to the device is lost!");
}

TEST_F(SelfCommissioningTest, CancelWhileActivatingDropsTheLateReply)
{
    // The drive holds the start command until the wizard is gone.
    std::atomic<bool> held{false};
    // The flags are atomic because the hook runs on the communication thread while the test sets
    // and reads them on its own.
    std::atomic<bool> release{false};
    drive->onTable =
        [&](const testsupport::LinkCall& call) -> std::optional<testsupport::ScriptedDrive::Answer>
    {
        if (call.table == 121)
        {
            held = true;
            // Keeps the command unanswered, so the wizard can be cancelled and destroyed before
            // any reply exists.
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::nullopt;
    };
    DocumentServiceCalls calls = GetDocumentServiceCalls();
    // The real call in place of the fixture's stub, so the start travels through the document's
    // communication thread to the hook above.
    calls.startSelfCommissioning = [](InverterDocument& target, wxEvtHandler* window)
    { return target.StartSelfCommissioning(window); };
    // The returned stub calls can be dropped, since TearDown restores the set saved before SetUp.
    InstallDocumentServiceCalls(calls);

    EXPECT_FALSE(Run(
        [&](SelfCommissioning* wizard)
        {
            Reach(wizard, Page::kProcessActivate);
            ASSERT_TRUE(WaitFor([&] { return held.load(); }));
            ClickWindow(wxWindow::FindWindowById(wxID_CANCEL, wizard));
        }));
    // The pages are gone (each left the document); the reply of the held command must not reach
    // the one that sent it.
    EXPECT_GE(document->DetachedWindowCount(), 1u);
    // The checks before this are EXPECTs, so even after a failure the test gets here and the held
    // thread leaves its loop.
    release = true;
    EXPECT_TRUE(WaitFor([&] { return document->DetachedWindowCount() == 0; }));
    // Delivers whatever the late reply may have queued, so an event to a destroyed page would show
    // within this test.
    wxYield();
    EXPECT_TRUE(document->IsConnected());
}

TEST_F(SelfCommissioningTest, NoWayBackOnceTheStartIsSent)
{
    struct Seen
    {
        Page page;
        bool backEnabled;
    };
    std::vector<Seen> seen;
    // Starts as kNone, so a script that stops before the click on Back fails the check below.
    Page afterBackClick = Page::kNone;
    wxImage activating;
    Run(
        [&](SelfCommissioning* wizard)
        {
            wxWindow* back = wxWindow::FindWindowById(wxID_BACKWARD, wizard);
            const auto record = [&](Page page) { seen.push_back({page, back->IsEnabled()}); };
            Reach(wizard, Page::kStart);
            record(Page::kStart);
            Next(wizard);
            ASSERT_TRUE(On(wizard, Page::kProcessActivate));
            record(Page::kProcessActivate);
            // The drive has the start command and measures; the user tries to go back.
            ClickWindow(back);
            afterBackClick = wizard->GetCurrentKind();
            // Copied while the activating page is on screen; the file is written after the wizard
            // has closed.
            activating = CopyWindowPixels(wizard);
            Reply(0);
            ASSERT_TRUE(On(wizard, Page::kProcessActive));
            record(Page::kProcessActive);
            ClickWindow(back);
            EXPECT_EQ(wizard->GetCurrentKind(), Page::kProcessActive);
            // The 4 has to come first: without it the active page would take the 1 for a value
            // from before the measurement and wait.
            document->SetState(4);
            wxYield();
            document->SetState(1);
            ASSERT_TRUE(On(wizard, Page::kProcessReset));
            record(Page::kProcessReset);
            document->SetState(2);
            ASSERT_TRUE(On(wizard, Page::kDone));
            record(Page::kDone);
            Next(wizard);
        });
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_TRUE(seen[0].backEnabled);
    // Entry 0 is the start page, the last one with a way back; entries 1 to 4 are activating,
    // active, reset and done.
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_FALSE(seen[i].backEnabled) << "page " << int(seen[i].page);
    EXPECT_EQ(afterBackClick, Page::kProcessActivate);
    // One start only: the click on Back led to no second pass through the activating page.
    EXPECT_EQ(replyWindows.size(), 1u);
    EXPECT_TRUE(SaveShot(activating, "SelfCommissioningActivating.png"));
}
