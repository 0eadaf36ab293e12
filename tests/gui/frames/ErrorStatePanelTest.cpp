/*
 * Builds an error state panel in a bare frame over an in-memory document and checks what its lists
 * show. A test first writes history slots, counters or value definitions into the document, then
 * opens the panel, because the lists are filled from what the document holds at that point. Later
 * changes reach the lists through a document notice or a direct refresh call. The last test wraps
 * the panel in its hosting main panel and follows the document being passed on and taken away.
 */
#include "frames/ErrorStateMainPanel.h"
#include "frames/ErrorStatePanel.h"

#include "common.wx/base/texts/MessageRecorder.h"
#include "device/events/DrevanResultWxEvent.h"
#include "device/definitions/ParameterDefinitions.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"
#include "gui/items/ItemTestDocument.h"
#include "support/RecordingDeviceServices.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include <vector>

namespace
{
// The document and services are members, so they outlive the frame: TearDown closes it, with the
// panels in it, before the members are destroyed.
class ErrorStatePanelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "error state", FreshFramePosition(), wxSize(900, 600));
    }
    void TearDown() override { CloseTestWindow(frame); }

    // The frame owns the returned panel as its parent. A null document is allowed. A second call
    // needs the earlier panel destroyed first, since SetSizer replaces the layout.
    ErrorStatePanel* Open(InverterDocument* doc)
    {
        auto* panel = new ErrorStatePanel(frame, doc, "errors");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Layout();
        return panel;
    }

    // Writes one history entry: the error number under "value" and the time in seconds under
    // "time_stamp". Index 0 is object 0xB0000, index 3 is 0xB0003.
    void Slot(uint32_t index, uint32_t number, uint32_t stamp)
    {
        document.Set(0xB0000 + index, "value", static_cast<long>(number));
        document.Set(0xB0000 + index, "time_stamp", static_cast<long>(stamp));
    }

    // Reads one column from the top row down, so comparing the result checks both the row order
    // and the row count.
    static std::vector<wxString> Column(wxListCtrl* list, int column)
    {
        std::vector<wxString> texts;
        for (long row = 0; row < list->GetItemCount(); ++row)
            texts.push_back(list->GetItemText(row, column));
        return texts;
    }

    testsupport::RecordingDeviceServices services;
    ItemTestDocument document;
    wxFrame* frame = nullptr;
};
} // namespace

TEST_F(ErrorStatePanelTest, ChronologyNewestFirstWithEmptySlotsLeftOut)
{
    // An empty slot holds number 0xFFFFFFFF and stamp 0. Slots 4 to 19 stay that way and must
    // yield no rows.
    for (uint32_t i = 0; i < 20; ++i)
        Slot(i, 0xFFFFFFFF, 0);
    // Error number 0 with a stamp is a real entry, listed as "0"; only the stamp decides for slots
    // 0 and 3.
    Slot(0, 0, 59);
    Slot(1, 7, 7322);
    Slot(2, 9, 400000);
    Slot(3, 8, 0); // no stamp
    ErrorStatePanel* panel = Open(&document);
    wxListCtrl* list = panel->GetChronologyList();
    EXPECT_EQ("ErrorHistoryList", list->GetName());
    // The highest stamp comes first, and hours are not wrapped into days: 400000 s is 111 h
    // (399600 s) plus 400 s, so 111:06:40; 7322 s is 2:02:02.
    EXPECT_EQ((std::vector<wxString>{"111:06:40", "2:02:02", "0:00:59"}), Column(list, 1));
    EXPECT_EQ((std::vector<wxString>{"9", "7", "0"}), Column(list, 2));
    EXPECT_EQ(GetErrorText(9), list->GetItemText(0, 3));
    EXPECT_EQ(nullptr, panel->GetCounterList()); // the drive has no counter table
    EXPECT_EQ(1u, panel->GetNotebook()->GetPageCount());
}

TEST_F(ErrorStatePanelTest, EmptyHistoryIsOneNoErrorRow)
{
    document.Set(0x130001, "value", 0L);
    document.Set(0x130002, "value", 12L);
    // A counter that names error 12 but counts 0 gives no row, so the list falls back to its "No
    // error" row.
    document.Set(0x130002, "count", 0L);
    ErrorStatePanel* panel = Open(&document);
    EXPECT_EQ((std::vector<wxString>{"No error"}), Column(panel->GetChronologyList(), 2));
    ASSERT_NE(nullptr, panel->GetCounterList());
    EXPECT_EQ("ErrorCounterList", panel->GetCounterList()->GetName());
    EXPECT_EQ((std::vector<wxString>{"No error"}), Column(panel->GetCounterList(), 1));

    document.Set(0x130003, "value", 33L);
    document.Set(0x130003, "count", 4L);
    panel->RefreshCounters();
    // The first real counter replaces the "No error" row instead of joining it.
    EXPECT_EQ((std::vector<wxString>{"33"}), Column(panel->GetCounterList(), 1));
    EXPECT_EQ((std::vector<wxString>{"4"}), Column(panel->GetCounterList(), 3));
}

TEST_F(ErrorStatePanelTest, UnchangedRefreshKeepsTheSelection)
{
    Slot(0, 3, 100);
    Slot(1, 4, 200);
    ErrorStatePanel* panel = Open(&document);
    wxListCtrl* list = panel->GetChronologyList();
    // Row 1 is error 3, the older entry, as stamp 200 sorts above stamp 100.
    list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);

    // The document's notice of the history read refreshes.
    document.NotifyListeners(ErrorStatePanel::kHistoryReadId);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(wxLIST_STATE_SELECTED, list->GetItemState(1, wxLIST_STATE_SELECTED));

    Slot(2, 5, 300);
    document.NotifyListeners(ErrorStatePanel::kHistoryReadId);
    ASSERT_TRUE(WaitFor([&] { return list->GetItemCount() == 3; }));
    // Error 3 has moved from row 1 to row 2, and its selection is not carried along when the rows
    // change.
    EXPECT_EQ(0, list->GetItemState(2, wxLIST_STATE_SELECTED));
    EXPECT_EQ((std::vector<wxString>{"5", "4", "3"}), Column(list, 2));
}

TEST_F(ErrorStatePanelTest, HistoryColumnsOnlyForReadableActualValues)
{
    document.Set(0x6004E, "label", wxString("Setpoint frequency"));
    document.Set(0x6004E, "unit", wxString("Hz"));
    document.Set(0x6004E, "prec", 1L);
    document.Set(0x60049, "label", wxString("Frequency"));
    document.Set(0x60049, "pwl_rd", 5L); // above the user's level
    Slot(0, 3, 100);
    document.Set(0xB0000, "f_soll", 12.25);
    ErrorStatePanel* panel = Open(&document);
    // Values the document lacks count as readable; the one above the user's level has no column.
    ASSERT_EQ(8u, panel->GetHistoryColumns().size());
    for (const ErrorStatePanel::HistoryColumn& column : panel->GetHistoryColumns())
        EXPECT_NE("f_mech_filter", column.key);
    wxListCtrl* list = panel->GetChronologyList();
    // Four fixed columns precede the eight value columns, so index 4 is the first value column.
    EXPECT_EQ(12, list->GetColumnCount());
    wxListItem heading;
    heading.SetMask(wxLIST_MASK_TEXT);
    ASSERT_TRUE(list->GetColumn(4, heading));
    EXPECT_EQ("Setpoint frequency", heading.GetText());
    // 12.25 is exactly halfway at one decimal, and the text must start with 12.2. Checking start
    // and end separately leaves the spacing before the unit open.
    EXPECT_TRUE(list->GetItemText(0, 4).StartsWith("12.2")) << list->GetItemText(0, 4);
    EXPECT_TRUE(list->GetItemText(0, 4).EndsWith("Hz")) << list->GetItemText(0, 4);
}

TEST_F(ErrorStatePanelTest, ShowHistoryHidesTheNotebook)
{
    ErrorStatePanel* panel = Open(&document);
    ShowOnScreen(frame);
    EXPECT_TRUE(panel->GetNotebook()->IsShown());
    panel->ShowHistory(false);
    EXPECT_FALSE(panel->IsHistoryShown());
    EXPECT_FALSE(panel->GetNotebook()->IsShown());
    panel->ShowHistory(true);
    EXPECT_TRUE(panel->GetNotebook()->IsShown());
}

TEST_F(ErrorStatePanelTest, BelowUserLevelTheListsStayEmpty)
{
    // Set before the panel opens. The filled slot shows that the list is empty because of the
    // level, not for lack of data; there is not even a "No error" row.
    services.accessLevel = 1;
    Slot(0, 3, 100);
    ErrorStatePanel* panel = Open(&document);
    EXPECT_FALSE(panel->IsHistoryAllowed());
    EXPECT_EQ(0, panel->GetChronologyList()->GetItemCount());
    panel->ShowHistory(true);
    EXPECT_FALSE(panel->IsHistoryShown());
}

TEST_F(ErrorStatePanelTest, ColumnWidthsSurviveIntoANewPanel)
{
    document.Set(0x130001, "value", 0L);
    ErrorStatePanel* panel = Open(&document);
    panel->GetChronologyList()->SetColumnWidth(1, 133);
    panel->GetCounterList()->SetColumnWidth(3, 77);
    // Column 0 is the exception: its width of 50 is not kept, and the new panel has it at 1 again.
    panel->GetChronologyList()->SetColumnWidth(0, 50);
    frame->SetSizer(nullptr);
    // A child window is deleted at once here, so the widths must have been stored outside the
    // panel by the time this returns.
    panel->Destroy();

    ErrorStatePanel* again = Open(&document);
    EXPECT_EQ(133, again->GetChronologyList()->GetColumnWidth(1));
    EXPECT_EQ(77, again->GetCounterList()->GetColumnWidth(3));
    EXPECT_EQ(1, again->GetChronologyList()->GetColumnWidth(0));
    EXPECT_EQ(1, again->GetCounterList()->GetColumnWidth(0));
}

TEST_F(ErrorStatePanelTest, FailedAcknowledgeShowsE260)
{
    ErrorStatePanel* panel = Open(&document);
    qzx::MessageRecorder messages;
    // Reply code 0 means success and stays silent; the nonzero code 5 below raises exactly one
    // message, with the panel as parent.
    DrevanErrorAckReplyWxEvent ok(0);
    panel->GetEventHandler()->ProcessEvent(ok);
    EXPECT_TRUE(messages.Messages().empty());
    DrevanErrorAckReplyWxEvent failed(5);
    panel->GetEventHandler()->ProcessEvent(failed);
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_EQ("E260 Sending error acknowledge failed!", messages.Messages()[0].message);
    EXPECT_EQ(panel, messages.Messages()[0].parent);
}

TEST_F(ErrorStatePanelTest, WithoutDocumentNothingIsAskedOrRegistered)
{
    ErrorStatePanel* panel = Open(nullptr);
    panel->RequestValues();
    EXPECT_EQ(nullptr, panel->GetCounterList());
    EXPECT_TRUE(panel->GetHistoryColumns().empty());
    // Without a document the list has no rows at all, unlike an empty history, which shows "No
    // error".
    EXPECT_EQ(0, panel->GetChronologyList()->GetItemCount());
}

TEST_F(ErrorStatePanelTest, CentrePanelHostsThePanelAndPassesTheDocument)
{
    document.Set(0x130001, "value", 0L);
    Slot(0, 3, 100);
    Slot(1, 4, 3700);
    auto* panel = new ErrorStateMainPanel(frame, &document, "error");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel->GetPaneWindow(), 1, wxEXPAND);
    frame->SetSizer(sizer);
    panel->Show();
    ShowOnScreen(frame);
    frame->Layout();
    ASSERT_NE(nullptr, panel->GetErrorPanel());
    EXPECT_EQ(panel, panel->GetPaneWindow());
    EXPECT_EQ("panel", panel->GetErrorPanel()->GetName());
    EXPECT_EQ(1u, document.CountRegistrations(panel->GetErrorPanel()));
    ASSERT_TRUE(SaveShot(GrabWindow(frame), "ErrorStateMainPanel.png"));

    // Taking the document from the outer panel must also clear it in the inner one and end its
    // registration; the request that follows then runs without a document.
    panel->SetDocument(nullptr);
    EXPECT_EQ(nullptr, panel->GetErrorPanel()->GetDocument());
    EXPECT_EQ(0u, document.CountRegistrations(panel->GetErrorPanel()));
    panel->RequestValues();
}
