// Every shipped schematic page on every shipped drive description: the simulator demo (03.86) and
// drives that answer as the shipped files describe firmware 03.86 and 03.88. Each page loads
// without a box and every item binds.
#include "app/docview/DrevanDocument.h"
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "gui/DialogDriver.h"
#include "gui/ModalAnswers.h"
#include "gui/WindowShot.h"
#include "gui/frames/PaneTestDocuments.h"
#include "items/ControlItem.h"
#include "items/schematic/SchematicMainPanel.h"
#include "params/ReadParametersDialog.h"
#include "support/FakeDrive.h"
#include "support/RecordingDeviceServices.h"
#include "support/ShippedDescription.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include <cstdint>

namespace
{
// Opens each schematic page found beside the program against one document after another and
// expects neither an item error nor a recorded message. ExpectQuietPages does the work for one
// document: it empties the recorder after each page, so that a message is charged to the page just
// loaded. The test calls it first with the simulator's document, then with a document connected to
// a fake drive, once per firmware version. Such a document has to pass from connected to ready
// through a full parameter read before its pages are opened.
class ShippedPagesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "pages", FreshFramePosition(), wxSize(1000, 700));
        frame->Show();
        WaitFor([this] { return frame->IsShownOnScreen(); });
    }
    void TearDown() override
    {
        // The frame is closed before the check, so that a dialog raised by the closing still
        // counts as unexpected.
        CloseTestWindow(frame);
        EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
        ModalAnswers::Get().Reset();
    }

    // Loads every page of the shipped folder with the document.
    void ExpectQuietPages(InverterDocument* document, const wxString& description)
    {
        wxArrayString pages;
        // wxDIR_FILES without wxDIR_DIRS keeps the search in this folder and out of its
        // subfolders.
        wxDir::GetAllFiles(wxString::FromUTF8(testsupport::RunningProgramFolder()) + "/schematics", &pages,
                           "*.xml", wxDIR_FILES);
        // Without a lower bound a missing or empty folder would leave the loop nothing to check
        // and the test would pass.
        ASSERT_GE(pages.size(), 4u);
        for (const wxString& page : pages)
        {
            auto* panel = new SchematicMainPanel(wxFileName(page), document, frame, "panel");
            wxYield();
            for (ControlItem* item : panel->GetItems())
                EXPECT_TRUE(item->IsOk()) << page << " on " << description << ": " << item->GetErrorText();
            const std::vector<qzx::MessageRequest> shown = messages.Take();
            // The streamed text is evaluated only when the expectation fails, so front() is not
            // called on an empty vector.
            EXPECT_TRUE(shown.empty()) << page << " on " << description << ": " << shown.front().message;
            // The panel goes before the next page is made and before the caller closes the
            // document it was loaded with.
            panel->Destroy();
            wxYield();
        }
    }

    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    wxFrame* frame = nullptr;
};
} // namespace

TEST_F(ShippedPagesTest, EveryPageLoadsQuietlyOnEveryShippedDescription)
{
    {
        SimulatorDocument simulator;
        ASSERT_NE(simulator.Get(), nullptr);
        ExpectQuietPages(simulator.Get(), "the simulator demo");
    }
    for (const uint16_t version : {uint16_t(0x0386), uint16_t(0x0388)})
    {
        const wxString description = wxString::Format("a drive of firmware %04X", version);
        auto drive = testsupport::FakeDrive::Serial(7);
        drive->SetVersionWord(version);
        // Version and description are in place before OpenDevice, which starts talking to the
        // drive.
        testsupport::ServeDescription(*drive, testsupport::RunningProgramFolder(), version);
        // Declared after the drive, so it is destroyed first, also when an ASSERT leaves the loop
        // early.
        DrevanDocument document;
        ASSERT_TRUE(document.OpenDevice("serial://COM7"));
        ASSERT_TRUE(WaitFor([&] { return document.GetState() == InverterDocument::kStateConnected; }));
        // The full read as Connect runs it.
        ModalAnswers::Get().Expect([](wxDialog*) { return int(wxID_NONE); });
        ASSERT_EQ(ReadParametersDialog::ReadAll(frame, &document), wxID_OK) << description;
        ASSERT_TRUE(WaitFor([&] { return document.GetState() == InverterDocument::kStateReady; }));
        EXPECT_TRUE(document.HasActualValues()) << description;
        // Taking the messages here also keeps those of connecting and reading from being blamed on
        // the first page.
        EXPECT_TRUE(messages.Take().empty()) << description;
        ExpectQuietPages(&document, description);
        document.CloseDevice();
    }
}
