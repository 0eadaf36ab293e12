/*
 * Tests a parameter panel inside a bare frame: when it offers commissioning, what its header and
 * grid show, how it reacts when its group empties, and how it loads icons. Before each test the
 * fixture builds the frame and fills a document with three parameters of group 33. The tests then
 * create the panel through one helper and change the document or its port to provoke a reaction.
 * Teardown closes the frame while the document, a fixture member, still exists.
 */
#include "frames/ParameterMainPanel.h"

#include "common.wx/base/system/FileUtilities.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "params/ParameterGrid.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"
#include "gui/items/ItemTestDocument.h"
#include "support/RecordingDeviceServices.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/sizer.h>

namespace
{
constexpr uint32_t kFirstParameter = 0x20001;

class ParameterMainPanelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "parameters", FreshFramePosition(), wxSize(800, 500));
        // Gives ids 0x20001 to 0x20003 the values 0 to 2, all in group 33; the row counts expected
        // below rest on these three.
        for (uint32_t i = 0; i < 3; ++i)
        {
            document.Set(kFirstParameter + i, "value", static_cast<long>(i));
            document.Set(kFirstParameter + i, "label", wxString::Format("Parameter %u", i));
            document.Set(kFirstParameter + i, "filter_group", 33L);
        }
    }
    void TearDown() override { CloseTestWindow(frame); }

    ParameterMainPanel* Open(InverterDocument* doc, int group)
    {
        auto* panel = new ParameterMainPanel(frame, doc, group, "parameters");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel->GetPaneWindow(), 1, wxEXPAND);
        frame->SetSizer(sizer);
        panel->Show();
        return panel;
    }

    static bool HasCommissioning(ParameterMainPanel* panel)
    {
        // A missing id and a window that is no button both end as null, so both count as no
        // commissioning.
        return dynamic_cast<wxButton*>(panel->FindWindow(ParameterMainPanel::ID_COMMISSIONING)) != nullptr;
    }

    testsupport::RecordingDeviceServices services;
    ItemTestDocument document;
    wxFrame* frame = nullptr;
};
} // namespace

TEST_F(ParameterMainPanelTest, CommissioningOnlyForGroup33OfADrive)
{
    struct Case
    {
        const char* port;
        int group;
        bool button;
    };
    // The button needs both a port and group 33: dropping the port, or taking group 5, removes it.
    for (const Case& c : {Case{"Simulator", 33, true}, Case{"", 33, false}, Case{"Simulator", 5, false}})
    {
        document.SetPort(c.port);
        ParameterMainPanel* panel = Open(&document, c.group);
        EXPECT_EQ(c.button, HasCommissioning(panel)) << c.port << c.group;
        // Deletes the sizer holding this panel's window before the panel goes, so the next round
        // starts afresh.
        frame->SetSizer(nullptr);
        panel->Destroy();
    }
    document.SetPort("");
    ParameterMainPanel* panel = Open(nullptr, 33);
    EXPECT_FALSE(HasCommissioning(panel));
}

TEST_F(ParameterMainPanelTest, HeaderAndGridOfTheGroup)
{
    document.SetPort("Simulator");
    ParameterMainPanel* panel = Open(&document, 33);
    ShowOnScreen(frame);
    frame->Layout();
    EXPECT_EQ(document.GetGroupName(33), panel->GetTitleText()->GetLabel());
    ASSERT_NE(nullptr, panel->GetGrid());
    EXPECT_EQ(3, panel->GetGrid()->GetNumberRows());
    EXPECT_FALSE(panel->NeedsValues());
    EXPECT_EQ(2u, document.CountRegistrations(panel));
    ASSERT_TRUE(SaveShot(GrabWindow(frame), "ParameterMainPanel.png"));
    panel->SetDocument(nullptr);
    document.SetPort("");
}

TEST_F(ParameterMainPanelTest, AGroupThatWentShowsAllParameters)
{
    ParameterMainPanel* panel = Open(&document, 33);
    document.NotifyListeners(InverterDocument::kCompareValuesId);
    // Runs any deferred reaction first; otherwise the group could still be 33 merely because
    // nothing had been handled yet.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(33, panel->GetGroup());

    // Moving all three to group 4 leaves 33 empty; the panel falls back to -1, which still lists
    // three rows.
    for (uint32_t i = 0; i < 3; ++i)
        document.Set(kFirstParameter + i, "filter_group", 4L);
    document.NotifyListeners(InverterDocument::kCompareValuesId);
    ASSERT_TRUE(WaitFor([&] { return panel->GetGroup() == -1; }));
    EXPECT_EQ("All Parameters", panel->GetTitleText()->GetLabel());
    EXPECT_EQ(3, panel->GetGrid()->GetNumberRows());
}

TEST_F(ParameterMainPanelTest, IconsMissingSilentlyUnreadableWithE1102)
{
    ParameterMainPanel* panel = Open(&document, 33);
    qzx::MessageRecorder messages;
    EXPECT_FALSE(panel->LoadIcon("group_missing_in_test.png").IsOk());
    EXPECT_TRUE(messages.Messages().empty());

    // The inner block closes the file, so its text is on disk before the icon is loaded.
    const wxString path = GetResourceFilePath("group_unreadable_in_test.png");
    {
        wxFFile file(path, "wb");
        ASSERT_TRUE(file.IsOpened());
        file.Write(wxString("not a picture"));
    }
    EXPECT_FALSE(panel->LoadIcon("group_unreadable_in_test.png").IsOk());
    // Removed before the assertion that can end the test, so no file stays behind.
    wxRemoveFile(path);
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_TRUE(messages.Messages()[0].message.StartsWith("E1102 Tool 'group_unreadable_in_test.png' ("))
        << messages.Messages()[0].message;
    EXPECT_TRUE(messages.Messages()[0].message.EndsWith("invalid bitmap file '" + path + "'!"));
}
