/*
 * Drives the port selection dialog through its real modal loop, without a user. Each fixture test
 * fills a temporary port directory, registers a hook with ModalAnswers and then calls SelectPort,
 * which blocks until something ends the dialog. The hook runs before the dialog shows and starts a
 * timer, and that timer's callback inspects and closes the dialog from inside its loop. Hooks must
 * therefore be registered before SelectPort is called, and whatever they capture by reference must
 * outlive that call. Results gathered in callbacks are mostly compared after it returns.
 */
#include "common.wx/gui/dialogs/SelectComPortDialog.h"

#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/base/texts/MessageStyle.h"

#include "gui/ModalAnswers.h"
#include "support/DrivePeer.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using qzx::SelectComPortDialog;

namespace
{
// Copies the rows in display order, so a test can compare order as well as content, even after the
// dialog has gone.
std::vector<wxString> Entries(const wxListBox* list)
{
    std::vector<wxString> out;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        out.push_back(list->GetString(i));
    return out;
}

// Runs fn on the dialog every 5 ms on the dialog's own event loop until it returns true.
class Poller : public wxTimer
{
public:
    // The timer starts at once and repeats, but its callback can run only while an event loop is
    // dispatching, here the one inside ShowModal.
    Poller(std::function<bool()> fn) : m_fn(std::move(fn)) { Start(5); }
    void Notify() override
    {
        if (m_fn())
            Stop();
    }

private:
    std::function<bool()> m_fn;
};

// A temporary ZRP_COM_DIR in which ports 1 to 64 are plain files (never a port) unless a
// pseudo-terminal is linked in, so the machine's own serial ports do not show.
class SelectComPortDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        dir = testsupport::MakeTempDir("comdir");
        // The variable is process-wide, so it is set before any dialog exists and removed again in
        // TearDown to keep it from reaching other tests.
        setenv("ZRP_COM_DIR", dir.c_str(), 1);
        frame = new wxFrame(nullptr, wxID_ANY, "main");
    }
    void TearDown() override
    {
        // The poller goes first because its callback holds a raw dialog pointer. The peers go
        // before the directory they are linked into is removed.
        poller.reset();
        peers.clear();
        frame->Destroy();
        unsetenv("ZRP_COM_DIR");
        testsupport::RemoveTree(dir);
    }
    std::string Entry(int port) const { return dir + "/COM" + std::to_string(port); }
    // Ports are visited from 1 to 64 whatever the order of the argument, so {7, 2, 39} creates the
    // same directory as {2, 7, 39}. A number outside that range is silently ignored.
    void LinkPorts(const std::vector<int>& ports)
    {
        for (int port = 1; port <= 64; ++port)
        {
            const bool linked = std::find(ports.begin(), ports.end(), port) != ports.end();
            if (!linked)
            {
                // The temporary stream closes at the end of the statement, so the file is complete
                // before any probing.
                std::ofstream(Entry(port)) << "no port";
                continue;
            }
            peers.push_back(testsupport::DrivePeer::Serial(port, dir));
        }
    }

    // Lets the next port dialog show; once its probing is done, check runs and end is sent to it.
    void WhenProbed(std::function<void(SelectComPortDialog*)> check,
                    std::function<void(SelectComPortDialog*)> end)
    {
        // The callbacks are captured by value because this function returns before the dialog
        // appears. The test's own locals, which they may refer to, stay alive while SelectPort
        // blocks.
        ModalAnswers::Get().Expect(
            [this, check, end](wxDialog* dialog) -> int
            {
                auto* ports = dynamic_cast<SelectComPortDialog*>(dialog);
                if (!ports)
                    return wxID_CANCEL;
                firstPass(ports);
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                poller = std::make_unique<Poller>(
                    [ports, check, end, deadline]
                    {
                        const bool timedOut = std::chrono::steady_clock::now() > deadline;
                        // After ten seconds the wait is given up, yet check and end still run: the
                        // test then fails with a message instead of hanging in the modal loop.
                        if (ports->GetProbeIndex() < SelectComPortDialog::kProbeEnd && !timedOut)
                            return false;
                        EXPECT_FALSE(timedOut) << "probing never finished";
                        check(ports);
                        end(ports);
                        return true;
                    });
                // wxID_NONE lets the dialog show normally; another id would be taken as its answer
                // without showing it.
                return wxID_NONE;
            });
    }

    // ProcessEvent calls the handler synchronously and goes straight to the dialog, so the press
    // works even while the button itself is disabled.
    static void Press(wxWindow* dialog, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dialog);
        dialog->GetEventHandler()->ProcessEvent(click);
    }

    std::string dir;
    wxFrame* frame = nullptr;
    std::vector<std::unique_ptr<testsupport::DrivePeer>> peers;
    std::unique_ptr<Poller> poller;
    // Runs in the hook before the dialog shows.
    std::function<void(SelectComPortDialog*)> firstPass = [](SelectComPortDialog*) {};
};
} // namespace

// Digits are read up to the first other character, so "COM12x" gives 12, and the prefix may be in
// either case. Zero means no usable number, which includes 99999999999: it exceeds 32 bits and
// must not wrap to some real port.
TEST(SelectComPortDialog, PortNumberFromName)
{
    EXPECT_EQ(SelectComPortDialog::PortNumberFromName("COM5"), 5u);
    EXPECT_EQ(SelectComPortDialog::PortNumberFromName("COM12x"), 12u);
    EXPECT_EQ(SelectComPortDialog::PortNumberFromName("com39"), 39u);
    EXPECT_EQ(SelectComPortDialog::PortNumberFromName(""), 0u);
    EXPECT_EQ(SelectComPortDialog::PortNumberFromName("COM"), 0u);
    EXPECT_EQ(SelectComPortDialog::PortNumberFromName("COMx1"), 0u);
    EXPECT_EQ(SelectComPortDialog::PortNumberFromName("COM99999999999"), 0u);
}

TEST_F(SelectComPortDialogTest, CallersPortFirstThenAllInNumberOrder)
{
    LinkPorts({1, 2, 7});
    std::vector<wxString> atOnce;
    bool okAtOnce = false;
    firstPass = [&](SelectComPortDialog* dialog)
    {
        // Runs one idle pass by hand, to capture what the user would see first: the caller's port
        // alone, already selected.
        dialog->OnInternalIdle();
        atOnce = Entries(dialog->GetList());
        okAtOnce = dialog->GetOkButton()->IsEnabled() && dialog->GetList()->GetStringSelection() == "COM5";
        dialog->OnInternalIdle(); // later passes do nothing
    };
    std::vector<wxString> probed;
    wxString selected;
    WhenProbed(
        [&](SelectComPortDialog* dialog)
        {
            probed = Entries(dialog->GetList());
            selected = dialog->GetList()->GetStringSelection();
        },
        [](SelectComPortDialog* dialog) { Press(dialog, wxID_OK); });

    wxString port = "COM5";
    EXPECT_EQ(
        SelectComPortDialog::SelectPort(frame, "Connect to Device", "Select com port for device:", port),
        wxID_OK);
    EXPECT_EQ(atOnce, std::vector<wxString>{"COM5"});
    EXPECT_TRUE(okAtOnce);
    // COM5 is only a plain file here, yet it stays listed because the caller named it, and the
    // ports found are placed around it by number.
    EXPECT_EQ(probed, (std::vector<wxString>{"COM1", "COM2", "COM5", "COM7"}));
    EXPECT_EQ(selected, "COM5");
    EXPECT_EQ(port, "COM5");
}

TEST_F(SelectComPortDialogTest, EmptyNameSelectsNothingUntilTheUserPicks)
{
    LinkPorts({7, 2, 39});
    // Starts as true so that the later EXPECT_FALSE also fails if the check never ran.
    bool okEnabled = true;
    WhenProbed(
        [&](SelectComPortDialog* dialog)
        {
            // Order is numeric: sorting as text would put COM39 before COM7.
            EXPECT_EQ(Entries(dialog->GetList()), (std::vector<wxString>{"COM2", "COM7", "COM39"}));
            EXPECT_EQ(dialog->GetList()->GetSelection(), wxNOT_FOUND);
            okEnabled = dialog->GetOkButton()->IsEnabled();
            // The user picks COM7 and double-clicks it.
            dialog->GetList()->SetSelection(1);
            // Setting the selection from code sends no event in wx, so the one a real click would
            // cause is sent by hand, with row 1, which is COM7.
            wxCommandEvent select(wxEVT_LISTBOX, SelectComPortDialog::ID_LIST);
            select.SetInt(1);
            dialog->GetEventHandler()->ProcessEvent(select);
            EXPECT_TRUE(dialog->GetOkButton()->IsEnabled());
            EXPECT_EQ(dialog->GetResult(), "COM7");
        },
        [](SelectComPortDialog* dialog)
        {
            wxCommandEvent dclick(wxEVT_LISTBOX_DCLICK, SelectComPortDialog::ID_LIST);
            dialog->GetEventHandler()->ProcessEvent(dclick);
        });
    wxString port;
    EXPECT_EQ(SelectComPortDialog::SelectPort(frame, "t", "m", port), wxID_OK);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(port, "COM7");
}

TEST_F(SelectComPortDialogTest, AbsentCallersPortIsStillListedAndSelected)
{
    LinkPorts({3, 20});
    WhenProbed(
        [&](SelectComPortDialog* dialog)
        {
            EXPECT_EQ(Entries(dialog->GetList()), (std::vector<wxString>{"COM3", "COM12", "COM20"}));
            EXPECT_EQ(dialog->GetList()->GetStringSelection(), "COM12");
        },
        [](SelectComPortDialog* dialog) { Press(dialog, wxID_CANCEL); });
    wxString port = "COM12";
    EXPECT_EQ(SelectComPortDialog::SelectPort(frame, "t", "m", port), wxID_CANCEL);
    EXPECT_EQ(port, "") << "Cancel empties the name";
}

// OK alone does not prove that a port was chosen: the caller also has to look for an empty name.
TEST_F(SelectComPortDialogTest, OkWithoutSelectionGivesAnEmptyName)
{
    LinkPorts({4});
    WhenProbed([](SelectComPortDialog*) {}, [](SelectComPortDialog* dialog) { Press(dialog, wxID_OK); });
    wxString port;
    EXPECT_EQ(SelectComPortDialog::SelectPort(frame, "t", "m", port), wxID_OK);
    EXPECT_EQ(port, "");
}

TEST_F(SelectComPortDialogTest, NoPortShowsTheNoticeOnceAndCancels)
{
    LinkPorts({});
    qzx::MessageRecorder recorder;
    ModalAnswers::Get().Expect(
        [&](wxDialog* dialog) -> int
        {
            auto* ports = dynamic_cast<SelectComPortDialog*>(dialog);
            if (!ports)
                return wxID_CANCEL;
            // The dialog ends itself; this only stops one that never does.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            poller = std::make_unique<Poller>(
                [ports, deadline]
                {
                    if (std::chrono::steady_clock::now() < deadline)
                        return false;
                    // wxID_ABORT differs from the expected wxID_CANCEL, so a dialog that had to be
                    // stopped here fails the test.
                    ports->EndModal(wxID_ABORT);
                    return true;
                });
            return wxID_NONE;
        });
    wxString port = "";
    EXPECT_EQ(SelectComPortDialog::SelectPort(frame, "t", "m", port), wxID_CANCEL);
    // SelectPort has returned while this timer is still waiting for its deadline. It must stop
    // now, before a later event loop could let it use the old dialog pointer.
    poller.reset();
    EXPECT_EQ(port, "");
    const auto messages = recorder.Take();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, "No serial port available!");
    EXPECT_EQ(messages[0].caption, "Notification");
    EXPECT_EQ(messages[0].style, 0x10001u);
    EXPECT_NE(messages[0].parent, nullptr);
}

// A port dialog that finds no port ends itself. A dialog opened over it while it probes (a second
// Connect, a box) runs a loop of its own, and wx ends only the innermost loop: the port dialog ends
// once the dialog over it has closed, instead of ending under it and leaving its own loop running,
// hidden, with its caller waiting for ever.
TEST_F(SelectComPortDialogTest, NoPortEndsOnlyOnceTheDialogOverItHasClosed)
{
    LinkPorts({});
    qzx::MessageRecorder recorder;
    bool endedUnderIt = false;
    ModalAnswers::Get().Expect(
        [&](wxDialog* dialog) -> int
        {
            auto* ports = dynamic_cast<SelectComPortDialog*>(dialog);
            if (!ports)
                return wxID_CANCEL;
            // Deferred until the port dialog's own loop runs, since the hook is called before
            // that. The pointer is copied because it is local to the hook, which will have
            // returned by then.
            ports->CallAfter(
                [&, ports]
                {
                    wxDialog over(ports, wxID_ANY, "over the port dialog");
                    // The inner dialog passes through the same hook, so it needs an answer of its
                    // own that lets it show.
                    ModalAnswers::Get().Expect([](wxDialog*) { return wxID_NONE; });
                    // Open until the port dialog has probed every port.
                    poller = std::make_unique<Poller>(
                        [&over, ports]
                        {
                            if (ports->GetProbeIndex() < SelectComPortDialog::kProbeEnd)
                                return false;
                            over.EndModal(wxID_OK);
                            return true;
                        });
                    over.ShowModal();
                    // The callback refers to the inner dialog on this stack frame, so it is
                    // dropped before that dialog is destroyed.
                    poller.reset();
                    // A port dialog that ended under the other one would never leave its loop.
                    endedUnderIt = !ports->IsModal();
                    // With the inner loop finished, the active loop is the port dialog's. Leaving
                    // it by hand lets SelectPort return, so a failure is reported rather than
                    // blocking the run.
                    if (endedUnderIt)
                        wxEventLoopBase::GetActive()->Exit();
                });
            return wxID_NONE;
        });
    wxString port = "";
    SelectComPortDialog::SelectPort(frame, "t", "m", port);
    EXPECT_FALSE(endedUnderIt) << "the port dialog ended while the dialog over it ran";
    const auto messages = recorder.Take();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, "No serial port available!");
}
