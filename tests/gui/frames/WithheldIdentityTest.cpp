// A drive that withholds a part of its identity (its fieldbus module, or its identity text in MMI
// record 31): the document connects to it, at the first connect and again after every lost link, as
// the rest of its identity tells it, and the window's status line says what the drive withholds. A
// module the drive tells again later brings the PROFINET Name back.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/widgets/StatusBar.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/DriveReplacementKit.h"
#include "gui/ModalAnswers.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

using testsupport::PeerAnswer;
using testsupport::PeerRequest;

namespace
{
// A part of the identity whose reads the drive refuses, and what the window then says.
struct WithheldPart
{
    const char* what;
    std::function<bool(const PeerRequest&)> isRead;
    const char* said;
};

const WithheldPart kParts[] = {
    {"fieldbus module",
     [](const PeerRequest& r) { return r.kind == PeerRequest::Kind::kTableRead && r.table == 193; },
     "The drive withholds its fieldbus module: the rest of its identity tells it from another drive."},
    {"identity text",
     [](const PeerRequest& r)
     {
         return r.kind == PeerRequest::Kind::kTableRead && r.table == 90 && r.payload.size() >= 2 &&
                r.payload[0] == 31 && r.payload[1] == 0;
     },
     "The drive withholds its identity text (MMI data 31): the rest of its identity tells it from another "
     "drive."},
};

void PrintTo(const WithheldPart& part, std::ostream* out)
{
    *out << part.what;
}

class WithheldIdentityTest : public DriveReplacementKit
{
protected:
    // The drive on the port refuses every read of the part while refusing is on.
    void RefuseReads(const WithheldPart& part, std::shared_ptr<std::atomic<bool>> refusing)
    {
        drive->WatchRequests(
            [isRead = part.isRead, refusing](const PeerRequest& request) -> std::optional<PeerAnswer>
            {
                if (!refusing->load() || !isRead(request))
                    return std::nullopt;
                return PeerAnswer::DriveError(1);
            });
    }

    // The drive ends and starts again, as the same drive; the document has seen the link go.
    bool RestartDrive(MainFrame* frame)
    {
        auto* lamp = dynamic_cast<qzx::StatusBar*>(frame->GetStatusBar());
        EndDrive();
        if (!lamp || !WaitFor([lamp] { return lamp->GetState() == qzx::StatusBar::kStateDisconnected; }))
            return false;
        StartDrive(held);
        return true;
    }

    // The document is connected to its drive again, which it knows to be the one it read.
    static bool ConnectedAgain(MainFrame* frame, InverterDocument* document)
    {
        auto* lamp = dynamic_cast<qzx::StatusBar*>(frame->GetStatusBar());
        return lamp && WaitFor(
                           [&]
                           {
                               return document->IsConnected() && !document->IsCheckingDrive() &&
                                      lamp->GetState() != qzx::StatusBar::kStateDisconnected;
                           });
    }

    qzx::MessageRecorder messages;
};
} // namespace

class WithheldPartTest : public WithheldIdentityTest, public testing::WithParamInterface<WithheldPart>
{
};

// The drive told the part at the first connect and refuses every read of it after each lost link:
// the document connects to it again, and its window says what the drive withholds; nothing takes it
// for another drive.
TEST_P(WithheldPartTest, ADriveThatAlwaysWithholdsAPartIsConnectedAgainAndTheWindowSaysSo)
{
    const WithheldPart& part = GetParam();
    StartDrive(first);
    MainFrame* frame = Connect("COM7");
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = ReadyDocument(frame);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), wxString());
    const std::vector<MainFrame*> frames = MainFrame::GetMainFrames();
    auto refusing = std::make_shared<std::atomic<bool>>(true);

    for (int lost = 1; lost <= 2; ++lost)
    {
        ASSERT_TRUE(RestartDrive(frame));
        RefuseReads(part, refusing);
        EXPECT_TRUE(ConnectedAgain(frame, document)) << "after lost link " << lost;
        EXPECT_FALSE(document->IsOfflineCopy());
        EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), part.said);
    }
    EXPECT_EQ(MainFrame::GetMainFrames(), frames);
    EXPECT_EQ(WritesIntoTheDrive(), std::vector<std::string>());
    EXPECT_TRUE(messages.Take().empty());
    document->MarkSaved();
}

INSTANTIATE_TEST_SUITE_P(Parts, WithheldPartTest, testing::ValuesIn(kParts),
                         [](const testing::TestParamInfo<WithheldPart>& info)
                         { return info.index == 0 ? "FieldbusModule" : "IdentityText"; });

// The drive withholds its PROFINET module at the first connect, from the document's read too: the
// window offers no PROFINET Name and says why. The connect after a lost link, which the drive
// answers, brings the PROFINET Name and takes the words back.
TEST_F(WithheldIdentityTest, AModuleToldAfterALostLinkBringsThePROFINETName)
{
    StartDrive(first);
    auto refusing = std::make_shared<std::atomic<bool>>(true);
    RefuseReads(kParts[0], refusing);
    MainFrame* frame = Connect("COM7");
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = ReadyDocument(frame);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(frame->GetMenuBar()->FindItem(MainFrameIds::ID_PROFINET_NAME), nullptr);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), kParts[0].said);

    refusing->store(false);
    ASSERT_TRUE(RestartDrive(frame));
    EXPECT_TRUE(ConnectedAgain(frame, document));
    EXPECT_TRUE(WaitFor([frame] { return frame->GetMenuBar()->FindItem(MainFrameIds::ID_PROFINET_NAME); }))
        << "no PROFINET Name";
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), wxString());
    EXPECT_FALSE(document->IsOfflineCopy());
    EXPECT_TRUE(messages.Take().empty());
    document->MarkSaved();
}
