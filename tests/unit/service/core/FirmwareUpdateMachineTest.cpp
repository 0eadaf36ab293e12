/*
 * Takes the firmware update state machine through whole runs and compares the exact sequence of
 * steps it asks for. A simulated drive takes the returned steps, logs them and queues the replies
 * a real one would give; feeding those back yields the next steps until the queue is empty. The
 * link state is shared: the drive sets it and the machine reads it through a callback. Tests of
 * single transitions bypass the queue and call the machine's inputs directly, which lets them
 * deliver late or out-of-turn replies.
 */
#include "service/core/FirmwareUpdateMachine.h"

#include "support/SrecSamples.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

using Kind = FirmwareUpdateStep::Kind;
using Link = FirmwareUpdateMachine::LinkState;

namespace
{
// Records hold 16 bytes and lie back to back, so record i is at base + 16 * i.
SrecFile GoodFile(size_t records, uint32_t base = 0x1000)
{
    SrecFile file;
    const std::string text = testsupport::SrecFileText(3, records, 16, base);
    EXPECT_TRUE(file.Parse(text.data(), text.size()));
    return file;
}

// Runs the machine against a drive that answers every step at once, and keeps a line per step.
struct UpdateRun
{
    // Answered by the machine's callback. Take changes it before queuing the reply, so the machine
    // sees the new state when that reply arrives.
    Link link = Link::kOffline;
    bool bootLoader = false;         // the drive runs its boot loader
    int failRecord = -1;             // this record's write fails ...
    ResultCode recordResult = 9;     // ... with this result
    bool linkLostOnFailure = false;  // ... and a link-state connect-info follows
    ResultCode closingResult = 0;    // the reply of the closing command
    ResultCode disconnectResult = 0; // the reply of the disconnect
    int abortBeforeConnectInfo = -1; // Abort pressed before this connect-info (0-based)

    // The callback holds this object's address; in a copied or moved UpdateRun the machine would
    // still read the link of the first object.
    FirmwareUpdateMachine machine{[this] { return link; }};
    std::vector<std::string> log;
    std::vector<int> progress;
    // Replies on their way, oldest first. Queuing them instead of calling the machine from Take
    // means that a step list is taken to its end before the next reply arrives.
    std::deque<std::function<FirmwareUpdateSteps()>> inputs;
    int connectInfos = 0;

    void ConnectInfo(ResultCode result)
    {
        inputs.push_back(
            [this, result]
            {
                // The count moves on with failed connects and link-state events too. OnAbort comes
                // before OnConnectInfo, so the machine already knows of the request when it
                // handles the result.
                if (connectInfos++ == abortBeforeConnectInfo)
                    Apply(machine.OnAbort());
                return machine.OnConnectInfo(result);
            });
    }

    void Apply(const FirmwareUpdateSteps& steps)
    {
        for (const FirmwareUpdateStep& step : steps)
            Take(step);
    }

    void Take(const FirmwareUpdateStep& step)
    {
        switch (step.kind)
        {
        case Kind::kConnect:
            log.push_back("connect " + std::to_string(step.value));
            // A connect succeeds when rate and running firmware match: both sides true is the boot
            // loader at its own rate, both false is normal firmware at the other one.
            if ((step.value == FirmwareUpdateMachine::kBootLoaderBaud) == bootLoader)
            {
                link = bootLoader ? Link::kBootLoader : Link::kNormalFirmware;
                ConnectInfo(0);
            }
            else
            {
                ConnectInfo(7);
            }
            break;
        case Kind::kCommand:
        {
            log.push_back("command " + std::to_string(step.value));
            ResultCode result = 0;
            if (step.value == FirmwareUpdateMachine::kCommandBootLoader)
            {
                bootLoader = true;
                link = Link::kOffline;
            }
            // The machine has entered its next state before its steps are taken, so the state
            // tells the closing command from the one that opens programming.
            if (machine.GetState() == FirmwareUpdateMachine::kClosingCommand)
                result = closingResult;
            inputs.push_back([this, result] { return machine.OnCommandReply(result); });
            break;
        }
        case Kind::kWriteRecord:
        {
            log.push_back("write " + std::to_string(step.value));
            const uint32_t address = machine.GetRecord(step.value).address;
            const ResultCode result = step.value == failRecord ? recordResult : 0;
            inputs.push_back([this, result, address] { return machine.OnRecordReply(result, address); });
            // The record reply is queued already, so the machine hears of the failed write first
            // and of the link second, but its callback answers offline for both.
            if (result != 0 && linkLostOnFailure)
            {
                link = Link::kOffline;
                ConnectInfo(3);
            }
            break;
        }
        case Kind::kDisconnect:
            log.push_back("disconnect");
            link = Link::kOffline;
            inputs.push_back([this] { return machine.OnDisconnectInfo(disconnectResult); });
            break;
        case Kind::kWait:
            log.push_back("wait " + std::to_string(step.value));
            // No time passes: the timer input just queues up behind replies already waiting.
            inputs.push_back([this] { return machine.OnTimer(); });
            break;
        case Kind::kDeviceError:
            log.push_back("device-error " + step.text.utf8_string() + " " + std::to_string(step.value));
            break;
        case Kind::kConnectError:
            log.push_back("connect-error " + std::to_string(step.value));
            break;
        case Kind::kReportError:
            log.push_back("error " + step.text.utf8_string());
            break;
        case Kind::kMessage:
            // Other messages leave no line, so their wording does not matter to the expected logs.
            if (step.text == "Aborting")
                log.push_back("aborting");
            break;
        case Kind::kProgress:
            progress.push_back(step.value);
            break;
        case Kind::kFinish:
            log.push_back("finish " + std::to_string(step.value));
            break;
        default:
            break;
        }
    }

    // Started on a drive in its boot loader: two failed connects at 38400, one at 115200 that
    // succeeds; the steps of that last one.
    FirmwareUpdateSteps ReachStartProgramming(SrecFile file)
    {
        // The step lists of the first calls are discarded, so log and inputs stay empty, and link
        // has to be set by hand because Take does not run.
        link = Link::kBootLoader;
        machine.Start(std::move(file));
        machine.OnConnectInfo(7);
        machine.OnConnectInfo(7);
        return machine.OnConnectInfo(0);
    }

    std::vector<std::string> Go(SrecFile file)
    {
        Apply(machine.Start(std::move(file)));
        // The limit turns a machine that never stops asking for steps into a failed comparison
        // instead of an endless loop.
        for (int guard = 0; !inputs.empty() && guard < 10000; ++guard)
        {
            // Copied because pop_front destroys the queued function before it is called.
            const auto input = inputs.front();
            inputs.pop_front();
            Apply(input());
        }
        return log;
    }
};

using Lines = std::vector<std::string>;
} // namespace

TEST(FirmwareUpdateMachine, NormalPathRestartsWritesAndCloses)
{
    UpdateRun run;
    // Command 128 restarts the drive into its boot loader, which answers at 115200; command 4
    // opens programming and command 0 closes it. 5100 is the value of wxID_OK.
    EXPECT_EQ(run.Go(GoodFile(3)),
              (Lines{"connect 38400", "command 128", "wait 1500", "connect 115200", "command 4", "write 0",
                     "write 1", "write 2", "command 0", "disconnect", "wait 1500", "finish 5100"}));
    EXPECT_TRUE(run.machine.IsFinished());
    EXPECT_EQ(run.machine.GetExitCode(), wxID_OK);
}

TEST(FirmwareUpdateMachine, DriveInItsBootLoaderGetsNoRestart)
{
    UpdateRun run;
    run.bootLoader = true;
    // Both connects at 38400 fail with 7, since this drive answers at 115200 from the start;
    // command 128 and its wait are left out.
    EXPECT_EQ(run.Go(GoodFile(2)),
              (Lines{"connect 38400", "connect 38400", "connect 115200", "command 4", "write 0", "write 1",
                     "command 0", "disconnect", "wait 1500", "finish 5100"}));
}

TEST(FirmwareUpdateMachine, RecordFailureNamesTheAddressAndLeavesTheBootLoader)
{
    UpdateRun run;
    run.failRecord = 1;
    const Lines log = run.Go(GoodFile(3, 0x0000ABBD)); // record 1 at 0xABCD
    // Record 2 is not tried. The shutdown sends command 128 where a good run sends 0, and 5101 is
    // the value of wxID_CANCEL.
    EXPECT_EQ(log, (Lines{"connect 38400", "command 128", "wait 1500", "connect 115200", "command 4",
                          "write 0", "write 1", "device-error Programming at #0000ABCD failed. 9",
                          "command 128", "disconnect", "wait 1500", "finish 5101"}));
}

TEST(FirmwareUpdateMachine, RecordFailureThenLinkStateEventIsReportedOnce)
{
    UpdateRun run;
    run.failRecord = 0;
    run.recordResult = 7;
    run.linkLostOnFailure = true;
    const Lines log = run.Go(GoodFile(3));
    // With the link offline there is no command and no disconnect, just a short wait. The
    // connect-info with result 3 arrives between the error and the timer and adds no line.
    EXPECT_EQ(log,
              (Lines{"connect 38400", "command 128", "wait 1500", "connect 115200", "command 4", "write 0",
                     "device-error Programming at #00001000 failed. 7", "wait 100", "finish 5101"}));
}

TEST(FirmwareUpdateMachine, FailedClosingCommandIsNoSuccess)
{
    UpdateRun run;
    run.closingResult = 7;
    const Lines log = run.Go(GoodFile(1));
    // The message has no address, as no record write failed. Disconnect and wait still take place.
    EXPECT_EQ(log, (Lines{"connect 38400", "command 128", "wait 1500", "connect 115200", "command 4",
                          "write 0", "command 0", "device-error Programming failed. 7", "disconnect",
                          "wait 1500", "finish 5101"}));
    EXPECT_EQ(run.machine.GetExitCode(), wxID_CANCEL);
}

TEST(FirmwareUpdateMachine, FailuresWhileShuttingDownAfterAFailureAreNotReportedAgain)
{
    UpdateRun run;
    run.failRecord = 0;
    run.closingResult = 7;
    run.disconnectResult = 7;
    const Lines log = run.Go(GoodFile(2));
    // The 9 of the record is the one result reported; the 7s set above neither add a line nor cut
    // the shutdown short.
    EXPECT_EQ(log, (Lines{"connect 38400", "command 128", "wait 1500", "connect 115200", "command 4",
                          "write 0", "device-error Programming at #00001000 failed. 9", "command 128",
                          "disconnect", "wait 1500", "finish 5101"}));
}

TEST(FirmwareUpdateMachine, FailedDisconnectAfterSuccessIsNoSuccess)
{
    UpdateRun run;
    run.disconnectResult = 7;
    const Lines log = run.Go(GoodFile(1));
    // The record is written and programming closed, yet the failed disconnect is reported and
    // decides the exit code.
    EXPECT_EQ(log, (Lines{"connect 38400", "command 128", "wait 1500", "connect 115200", "command 4",
                          "write 0", "command 0", "disconnect", "device-error Programming failed. 7",
                          "wait 1500", "finish 5101"}));
}

TEST(FirmwareUpdateMachine, AbortIsActedOnAtTheNextConnectInfo)
{
    for (int before : {0, 1}) // while connecting; while waiting after the restart
    {
        SCOPED_TRACE(before);
        UpdateRun run;
        run.abortBeforeConnectInfo = before;
        const Lines log = run.Go(GoodFile(2));
        // At connect-info 0 the drive still runs its normal firmware and a disconnect is enough.
        // At connect-info 1 it has been restarted, so command 128 goes out first. Both connects
        // succeed, and the abort still wins.
        const Lines expected =
            before == 0 ? Lines{"connect 38400", "aborting", "disconnect", "wait 1500", "finish 5101"}
                        : Lines{"connect 38400", "command 128", "wait 1500", "connect 115200", "aborting",
                                "command 128",   "disconnect",  "wait 1500", "finish 5101"};
        EXPECT_EQ(log, expected);
    }
}

TEST(FirmwareUpdateMachine, TellsHowARunEndedAndWhetherTheDriveWaitsInItsBootLoader)
{
    struct Case
    {
        const char* what;
        int abortBeforeConnectInfo;
        int failRecord;
        bool startsInBootLoader;
        bool aborted;
        bool leftInBootLoader;
    };
    // -1 switches an event off. A failed record does not count as an abort, and it leaves the
    // drive in its boot loader whether or not the run found it there.
    const Case cases[] = {
        {"success", -1, -1, false, false, false},
        {"abort while connecting", 0, -1, false, true, false},
        {"abort after the restart", 1, -1, false, true, true},
        {"record failure", -1, 1, false, false, true},
        {"record failure, found in the boot loader", -1, 0, true, false, true},
        {"success from the boot loader", -1, -1, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UpdateRun run;
        run.abortBeforeConnectInfo = c.abortBeforeConnectInfo;
        run.failRecord = c.failRecord;
        run.bootLoader = c.startsInBootLoader;
        run.Go(GoodFile(3));
        EXPECT_TRUE(run.machine.IsFinished());
        EXPECT_EQ(run.machine.WasAborted(), c.aborted);
        EXPECT_EQ(run.machine.LeftInBootLoader(), c.leftInBootLoader);
    }
}

TEST(FirmwareUpdateMachine, AbortIsNotOfferedOnceProgrammingStarts)
{
    UpdateRun run;
    const FirmwareUpdateSteps steps = run.ReachStartProgramming(GoodFile(2));
    EXPECT_EQ(run.machine.GetState(), FirmwareUpdateMachine::kStartProgramming);
    bool disabled = false;
    for (const FirmwareUpdateStep& step : steps)
        disabled = disabled || step.kind == Kind::kDisableAbort;
    EXPECT_TRUE(disabled);
    // An abort at this point gives no steps and leaves no request behind that a later input could
    // act on.
    EXPECT_TRUE(run.machine.OnAbort().empty());
    EXPECT_FALSE(run.machine.IsAbortRequested());
}

TEST(FirmwareUpdateMachine, ConnectFailuresEndWithTheConnectError)
{
    UpdateRun run;
    run.machine.Start(GoodFile(1));
    // Each rate gets two tries. Start has made the first at 38400, so these failures lead to the
    // second one there and then to two at 115200.
    EXPECT_EQ(run.machine.OnConnectInfo(7).back().value, FirmwareUpdateMachine::kNormalBaud);
    EXPECT_EQ(run.machine.OnConnectInfo(7).back().value, FirmwareUpdateMachine::kBootLoaderBaud);
    EXPECT_EQ(run.machine.OnConnectInfo(7).back().value, FirmwareUpdateMachine::kBootLoaderBaud);
    // The fourth failure is final and its own result, 2, is reported. link is still offline here,
    // hence the wait of 100 without a disconnect.
    run.Apply(run.machine.OnConnectInfo(2));
    EXPECT_EQ(run.log, (Lines{"connect-error 2", "wait 100"}));
    // A late result is neither reported again nor a second shutdown.
    EXPECT_TRUE(run.machine.OnConnectInfo(3).empty());
    EXPECT_TRUE(run.machine.OnConnectInfo(0).empty());
    EXPECT_TRUE(run.machine.OnRecordReply(0, 0).empty());
    run.Apply(run.machine.OnTimer());
    EXPECT_EQ(run.log.back(), "finish 5101");
}

TEST(FirmwareUpdateMachine, LateSuccessNeverTurnsFailureIntoSuccess)
{
    UpdateRun run;
    run.ReachStartProgramming(GoodFile(1));
    run.machine.OnCommandReply(0); // programming opened, record 0 in flight
    run.link = Link::kOffline;
    // The failure starts the shutdown. Its steps are discarded like those before, so the log below
    // holds just what the timer brings.
    run.machine.OnRecordReply(3, 0x1000);
    EXPECT_TRUE(run.machine.OnRecordReply(0, 0x1000).empty());
    EXPECT_TRUE(run.machine.OnCommandReply(0).empty());
    run.Apply(run.machine.OnTimer());
    EXPECT_EQ(run.log, (Lines{"finish 5101"}));
}

TEST(FirmwareUpdateMachine, ErrorReportInProgressSilencesFurtherReports)
{
    UpdateRun run;
    run.machine.Start(GoodFile(1));
    run.machine.OnConnectInfo(0); // command 128 in flight
    run.link = Link::kNormalFirmware;
    // Static functions, so the mark belongs to no single machine. It is granted once until
    // EndErrorReport gives it back; without that call it would still be held when later tests run.
    ASSERT_TRUE(FirmwareUpdateMachine::BeginErrorReport());
    EXPECT_FALSE(FirmwareUpdateMachine::BeginErrorReport());
    // The failed command leaves no error line while the mark is held, but the shutdown goes on
    // with the disconnect.
    run.Apply(run.machine.OnCommandReply(7));
    FirmwareUpdateMachine::EndErrorReport();
    EXPECT_EQ(run.log, (Lines{"disconnect"}));
}

TEST(FirmwareUpdateMachine, ProgressReachesHundredOnlyAtTheLastLine)
{
    // The totals are none, the right one, one too large and one too small. 0 and 8 both end at
    // 100, while 20 ends at 8 of 20 lines, which is 40.
    for (unsigned total : {0u, 8u, 20u, 4u})
    {
        SCOPED_TRACE(total);
        UpdateRun run;
        run.machine.SetTotalLines(total);
        run.Go(GoodFile(5)); // 8 lines: S0, five records, S5, S7
        ASSERT_FALSE(run.progress.empty());
        for (size_t i = 1; i < run.progress.size(); ++i)
            EXPECT_LT(run.progress[i - 1], run.progress[i]);
        for (size_t i = 0; i + 1 < run.progress.size(); ++i)
            EXPECT_LE(run.progress[i], total == 4u ? 100 : 99);
        EXPECT_EQ(run.progress.back(), total == 20u ? 40 : 100);
        // With 4 lines announced for a file of 8, the first value may already be 100; as values
        // have to rise, nothing could follow it.
        if (total != 4u)
        {
            EXPECT_LT(run.progress.front(), 100);
        }
    }
}

TEST(FirmwareUpdateMachine, FileRefusedAtStartSendsNothing)
{
    SrecFile bad;
    const std::string text = "S1 bad\n";
    bad.Parse(text.data(), text.size());
    UpdateRun run;
    // Start gives both steps at once and queues no reply, so Go ends without a connect.
    EXPECT_EQ(run.Go(std::move(bad)), (Lines{"error Syntax error in file.", "finish 5101"}));

    SrecFile missing;
    missing.Read("/nonexistent/drevan/fw.srec");
    UpdateRun other;
    EXPECT_EQ(other.Go(std::move(missing)),
              (Lines{"error E1003 Can not open '/nonexistent/drevan/fw.srec'!", "finish 5101"}));

    UpdateRun noThread;
    // Take drops kNoThreadError, so the step list itself is checked here and not the log.
    const FirmwareUpdateSteps steps = noThread.machine.StartWithoutThread();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, Kind::kNoThreadError);
    EXPECT_EQ(steps[1].kind, Kind::kFinish);
    EXPECT_EQ(steps[1].value, wxID_CANCEL);
}
