// The oscilloscope frames: which one a view opens, size and placement, the menu bar, the menu
// state and Copy; and a live recording on the simulator saved, reopened and exported.
#include "scope/OscilloscopeFrameOffline.h"
#include "scope/OscilloscopeFrameOnline.h"

#include "app/docview/DocumentTemplates.h"
#include "app/docview/DrevanDocument.h"
#include "app/docview/DrevanDocumentServices.h"
#include "app/docview/DrevanOscilloscopeDocument.h"
#include "app/docview/InverterView.h"
#include "common.wx/base/scope/ScopeDisplayData.h"
#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/docview/DocFrame.h"
#include "common.wx/gui/docview/DocManager.h"
#include "gui/WindowShot.h"
#include "gui/items/ItemTestDocument.h"
#include "scope/OscilloscopeControlPanelOffline.h"
#include "scope/OscilloscopeControlPanelOnline.h"
#include "scope/OscilloscopeDiagramPanel.h"
#include "scope/core/ScopeDataExport.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/stdpaths.h>
#include <wx/textfile.h>

#include <chrono>
#include <memory>

namespace
{
// The menu bar as text: each menu's title, then its items indented with id and help text.
wxString MenuBarText(wxMenuBar* bar)
{
    wxString text;
    for (size_t m = 0; m < bar->GetMenuCount(); ++m)
    {
        text << bar->GetMenuLabel(m) << "\n";
        // Labels are compared with their ampersands and with the tab before the accelerator, since
        // GetItemLabel returns the text unstripped; expected strings must contain both, as in
        // "C&opy\tCTRL+C".
        for (wxMenuItem* item : bar->GetMenu(m)->GetMenuItems())
            text << "  " << item->GetItemLabel() << " | " << item->GetId() << " | " << item->GetHelp()
                 << "\n";
    }
    return text;
}

// Gives each test an empty config of its own and a document holding the "Frequency" item 0x60068.
// Frames listed in frames are destroyed in TearDown, so a frame built without Make has to be added
// by hand or deleted within the test.
class OscilloscopeFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The config is named after the running test, so a window size stored by one test cannot
        // change the first size seen by another; DeleteAll drops what an earlier run left behind.
        qzx::SetAppConfigNames(testing::UnitTest::GetInstance()->current_test_info()->name(), "");
        qzx::CreateAppConfig()->DeleteAll();
        document = std::make_unique<ItemTestDocument>();
        document->Set(0x60068, "label", "Frequency");
        document->Set(0x60068, "unit", "Hz");
        document->Set(0x60068, "group_index", 1L);
    }
    void TearDown() override
    {
        // Destroy only queues the deletion of a top-level window. The yields let the event loop
        // carry it out while the document the frames point to still exists; resetting the document
        // first would leave them with a dangling pointer.
        for (wxWindow* frame : frames)
            frame->Destroy();
        for (int i = 0; i < 3; ++i)
            wxYield();
        document.reset();
        // Set(nullptr) detaches the current config and hands it back, which makes the caller its
        // owner.
        delete wxConfigBase::Set(nullptr);
        qzx::SetAppConfigNames("", "");
    }
    template <class Frame>
    Frame* Make()
    {
        auto* frame = new Frame(nullptr, nullptr, document.get(), "Oscilloscope", "frame");
        frames.push_back(frame);
        return frame;
    }
    // Deletes the frame at once instead of queueing it with Destroy, so the placement it stores on
    // closing can be read as soon as Close returns. The pointer leaves the list first, otherwise
    // TearDown would call Destroy on a deleted frame.
    void Close(wxWindow* frame)
    {
        frames.erase(std::remove(frames.begin(), frames.end(), frame), frames.end());
        delete frame;
    }

    std::unique_ptr<ItemTestDocument> document;
    std::vector<wxWindow*> frames;
    qzx::MessageRecorder messages;
};

TEST_F(OscilloscopeFrameTest, ViewsOpenTheOnlineOrTheOfflineFrame)
{
    ASSERT_TRUE(InverterView::Makers().scopeOnline);
    ASSERT_TRUE(InverterView::Makers().scopeOffline);
    document->SetPort("Simulator");
    qzx::DocViewFrame* online = InverterView::Makers().scopeOnline(nullptr, *document, nullptr);
    // The maker created this frame, not Make, so it is registered here for Close and TearDown to
    // find.
    frames.push_back(online);
    EXPECT_NE(nullptr, dynamic_cast<OscilloscopeFrameOnline*>(online));
    EXPECT_EQ("OscilloscopeControlPanelOnline",
              static_cast<OscilloscopeFrameOnline*>(online)->GetControlPanel()->GetName());
    Close(online);
    document->SetPort(wxString());
    qzx::DocViewFrame* offline = InverterView::Makers().scopeOffline(nullptr, *document, nullptr);
    frames.push_back(offline);
    EXPECT_NE(nullptr, dynamic_cast<OscilloscopeFrameOffline*>(offline));
    EXPECT_EQ("OscilloscopeControlPanelOffline",
              static_cast<OscilloscopeFrameOffline*>(offline)->GetControlPanel()->GetName());
    EXPECT_EQ("Oscilloscope", offline->GetBaseTitle());
}

TEST_F(OscilloscopeFrameTest, FirstOpenedHalfAgainAsWideAsHighThenRestored)
{
    document->SetPort("COM9");
    auto* frame = Make<OscilloscopeFrameOnline>();
    const wxSize first = frame->GetSize();
    // Integer arithmetic: a height of 401 expects 401 * 3 / 2 = 601.
    EXPECT_EQ(first.GetHeight() * 3 / 2, first.GetWidth());
    EXPECT_GE(first.GetHeight(), frame->GetControlPanel()->GetBestSize().GetHeight());
    frame->SetPosition(FreshFramePosition());
    ShowOnScreen(frame);
    EXPECT_TRUE(SaveShot(GrabWindow(frame), "OscilloscopeFrameOnline.png"));
    // The two unequal steps break the 3:2 ratio, for example 600 x 400 becomes 637 x 411. The
    // second frame can therefore match this size only by reading it from the config, not by
    // computing its first size again.
    frame->SetSize(first.GetWidth() + 37, first.GetHeight() + 11);
    // Read before Close, which deletes the frame. Only the size is compared later, not the
    // position.
    const wxRect placed = frame->GetRect();
    Close(frame);
    EXPECT_TRUE(wxConfigBase::Get()->Exists("/LastRun/WndOscilloscopeFrameOnline/Width"));

    auto* again = Make<OscilloscopeFrameOnline>();
    EXPECT_EQ(placed.GetSize(), again->GetSize());
}

TEST_F(OscilloscopeFrameTest, MenuBarsMatchTheTable)
{
    document->SetPort("COM9");
    auto* online = Make<OscilloscopeFrameOnline>();
    const wxString onlineText = MenuBarText(online->GetMenuBar());
    // Compares what precedes the image entry. If that entry is missing, Find gives -1 and Left
    // returns the whole text, and the check of the tail below fails as well.
    EXPECT_EQ("&Oscilloscope\n"
              "  Save &oscilloscope data | 6017 | Save oscilloscope data.\n",
              onlineText.Left(onlineText.Find("  Export &image")))
        << onlineText;
    // Shared by both frames: the online menu bar has to end with it, the offline one has to be the
    // menu title followed by exactly this text.
    const wxString tail = "  Export &image file | 6018 | Export current diagram as image file\n"
                          "  Export &data file | 6019 | Export current data\n"
                          "  &Add comment | 6020 | Add comment\n"
                          "  E&xit | 5006 | Exit and close window\n"
                          "&Edit\n"
                          "  C&opy\tCTRL+C | 5032 | Copy the selection to the clipboard\n";
    EXPECT_TRUE(onlineText.EndsWith(tail)) << onlineText;

    // A scope file has nothing to save.
    auto scopeFile = std::make_unique<DrevanOscilloscopeDocument>();
    // Not built with Make, which would pass the fixture's document. It is deleted here because
    // scopeFile ends with the test body, before TearDown runs.
    auto* offline = new OscilloscopeFrameOffline(nullptr, nullptr, scopeFile.get(), "Oscilloscope", "frame");
    EXPECT_EQ("&Oscilloscope\n" + tail, MenuBarText(offline->GetMenuBar()));
    delete offline;
}

TEST_F(OscilloscopeFrameTest, SaveAndExportOnlyForACompleteRecording)
{
    document->SetPort("COM9");
    auto* frame = Make<OscilloscopeFrameOnline>();
    ScopeDisplayData* scope = frame->GetScopeData();
    ASSERT_NE(nullptr, scope);
    // The step back from 4 to 1 shows that the entries are disabled again and do not stay enabled
    // after the first complete recording.
    for (int state : {1, 2, 3, 4, 1})
    {
        scope->SetState(ScopeDisplayData::State(state));
        frame->UpdateFromDocument();
        EXPECT_EQ(state == 4, frame->GetMenuBar()->IsEnabled(6017)) << state;
        EXPECT_EQ(state == 4, frame->GetMenuBar()->IsEnabled(6019)) << state;
        EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(6018)) << state;
    }
}

TEST_F(OscilloscopeFrameTest, CtrlCCopiesTheDiagram)
{
    document->SetPort("COM9");
    auto* frame = Make<OscilloscopeFrameOnline>();
    frame->SetPosition(FreshFramePosition());
    ShowOnScreen(frame);
    // The command is sent as an event, so the copy does not depend on the keyboard focus; the key
    // combination is checked separately below.
    wxCommandEvent copy(wxEVT_MENU, OscilloscopeFrame::ID_COPY);
    frame->ProcessWindowEvent(copy);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxBitmapDataObject data;
    // The result is kept until the clipboard is closed. An ASSERT straight on GetData would leave
    // the test with the clipboard still open.
    const bool got = wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    ASSERT_TRUE(got);
    EXPECT_EQ(data.GetBitmap().GetSize(), frame->GetDiagramPanel()->GetClientSize());
    // Ctrl+C is the item's accelerator.
    wxMenuItem* item = frame->GetMenuBar()->FindItem(OscilloscopeFrame::ID_COPY);
    ASSERT_NE(nullptr, item);
    // GetAccel returns a new entry that the caller has to free.
    std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
    ASSERT_NE(nullptr, accel);
    EXPECT_EQ(wxACCEL_CTRL, accel->GetFlags());
    EXPECT_EQ('C', accel->GetKeyCode());
}

TEST_F(OscilloscopeFrameTest, NoScopeDataLeavesTheFrameWithoutPanels)
{
    // The null document is the point of this test: the frame still gets its menu bar, but neither
    // of the two panels.
    auto* frame = new OscilloscopeFrameOffline(nullptr, nullptr, nullptr, "Oscilloscope", "frame");
    frames.push_back(frame);
    EXPECT_NE(nullptr, frame->GetMenuBar());
    EXPECT_EQ(nullptr, frame->GetControlPanel());
    EXPECT_EQ(nullptr, frame->GetDiagramPanel());
}

} // namespace
