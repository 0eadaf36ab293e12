// What the device document queues to its window: the read-all command after a connect, and the
// connect command for another drive on its port.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"
#include "device/commands/ComThreadFactory.h"
#include "device/commands/DrevanComThread.h"
#include "support/RecordingDeviceServices.h"
#include "support/ScriptedSession.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/frame.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
class PlainView : public wxView
{
public:
    void OnDraw(wxDC*) override {}
};

class InverterDocumentWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        previous = InstallComThreadFactory(
            [this](bool) -> DrevanComThread*
            { return new DrevanComThread(std::make_unique<testsupport::ScriptedSession>(drive)); });
        frame = new wxFrame(nullptr, wxID_ANY, "document", FreshFramePosition(), wxSize(300, 120));
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { menuIds.push_back(e.GetId()); });
        frame->Bind(qzxEVT_COMMAND, [this](qzxCommandEvent& e) { commands.push_back(e.GetCommand()); });
        document = std::make_unique<InverterDocument>();
        view = new PlainView;
        view->SetDocument(document.get());
        view->SetFrame(frame);
    }
    void TearDown() override
    {
        // A view removed from its document makes the library delete a document left without
        // views, so the document goes first and the view forgets it.
        document.reset();
        view->SetDocument(nullptr);
        delete view;
        frame->Destroy();
        wxYield();
        InstallComThreadFactory(previous);
    }

    std::shared_ptr<testsupport::ScriptedDrive> drive = testsupport::ScriptedSession::MakeDrive();
    ComThreadFactory previous;
    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    wxFrame* frame = nullptr;
    PlainView* view = nullptr;
    std::unique_ptr<InverterDocument> document;
    std::vector<int> menuIds;
    std::vector<wxString> commands;
};
} // namespace

TEST_F(InverterDocumentWindowTest, ConnectQueuesReadAllToTheWindow)
{
    EXPECT_EQ(frame, document->GetDocumentWindow());
    ASSERT_TRUE(document->OpenDevice("serial://COM7"));
    ASSERT_TRUE(WaitFor([this] { return document->GetState() != InverterDocument::kStateConnecting; }));
    EXPECT_EQ(InverterDocument::kStateConnected, document->GetState());
    ASSERT_TRUE(WaitFor([this] { return !menuIds.empty(); }));
    EXPECT_EQ(std::vector<int>{InverterDocument::ID_READ_ALL_PARAMETERS}, menuIds);
}

TEST_F(InverterDocumentWindowTest, AnotherDriveQueuesDeviceConnect)
{
    document->GetParameters().CreateAndSetProperty(0x50006, "value", wxVariant("OLD40 A-1"),
                                                   SetMode::AssignOrAdd);
    document->GetParameters().SetProperty(0x50006, "label", wxVariant("Device"), SetMode::AssignOrAdd);
    // The document is bound to a drive of another serial than the one on the port.
    DriveIdentity old;
    std::memcpy(old.identification.Data() + 11, "OLD40A-1", 8);
    ASSERT_TRUE(document->GetDriveBinding()->Check(old));
    ASSERT_TRUE(document->OpenDevice("serial://COM7"));
    ASSERT_TRUE(WaitFor([this] { return !commands.empty(); }));
    EXPECT_EQ(std::vector<wxString>{"deviceconnect(COM7)"}, commands);
    EXPECT_TRUE(document->GetPort().empty());
    EXPECT_TRUE(document->IsOfflineCopy());
    EXPECT_FALSE(document->HasComThread());
    EXPECT_EQ("Device OLD40 A-1 (firmware 00.00, device type index 0)", document->GetFilename());
    EXPECT_TRUE(menuIds.empty());
    // It reaches no port again.
    EXPECT_FALSE(document->Connect());
    EXPECT_FALSE(document->HasComThread());
}
