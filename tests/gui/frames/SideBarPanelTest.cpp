// The side bar in a plain window with an AUI manager: the saved list, the move commands over
// placeholders, drag and drop through its drop target, the refusals while a log runs, the error
// item's double click, renaming, and the value log of the simulated drive.
#include "frames/SideBarPanel.h"

#include "common.wx/base/system/AppConfig.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/widgets/TaskBar.h"
#include "common.wx/gui/windows/DragStartMonitor.h"
#include "common.wx/gui/windows/PopupMenu.h"
#include "device/records/NativeID.h"
#include "frames/TaskBarPanel.h"
#include "items/ControlItem.h"
#include "items/decoration/ControlItemSpacer.h"
#include "params/DataObjectZRPNativeID.h"
#include "support/FileBytes.h"
#include "support/MessageTexts.h"
#include "support/RecordingDeviceServices.h"
#include "support/ScopedThreadLocale.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"
#include "gui/frames/PaneTestDocuments.h"
#include "gui/frames/PaneTestFrame.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/dcclient.h>
#include <wx/regex.h>
#include <wx/tokenzr.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kA = 0x60049;       // listed
constexpr uint32_t kB = 0x6004A;       // listed
constexpr uint32_t kC = 0x20001;       // listed parameter
constexpr uint32_t kMissing = 0x30005; // the document lacks it: a placeholder
// The saved order matters, since the tests compare whole vectors. The first two entries are not in
// the test document, so a first run also covers placeholders between real items.
const std::vector<uint32_t> kDefaults = {0x30005, 0x30001, 0x60049, 0x6004A, 0x6004B};

// A value item standing in for the default kinds: its label and value on a white field.
class TestValueItem : public ControlItem
{
public:
    // The style and the paint handler belong together: OnPaint fills the whole client area itself,
    // so the system need not erase the background first.
    TestValueItem(const PropertyMap& properties, InverterDocument* document, wxWindow* parent)
        : ControlItem(properties, document, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                      "ControlItem")
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &TestValueItem::OnPaint, this);
    }

protected:
    // A fixed size makes the item heights independent of the font and of the length of the value
    // text, so the pointer positions in the drag tests stay inside the intended item.
    wxSize DoGetBestSize() const override { return wxSize(190, 30); }

private:
    void OnPaint(wxPaintEvent&)
    {
        // A paint handler has to create a wxPaintDC even if it draws little. On Windows this
        // validates the damaged region, and without it paint events would keep coming.
        wxPaintDC dc(this);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxGREY_PEN);
        dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
        // The id is the text of last resort, in five hex digits: 0x60049 shows as "#60049".
        // Without a document it is all the field shows.
        const uint32_t id = m_properties.GetAsULong("valueid", 0);
        wxString text = wxString::Format("#%05X", id);
        if (m_document)
            text = m_document->GetString(id, "label", text) + " " +
                   m_document->GetVariant(id, "value", wxVariant(wxString())).MakeString();
        dc.DrawText(text, 6, 7);
    }
};

// The error list standing in for its own kind: a red-framed field.
class TestErrorItem : public ControlItem
{
public:
    TestErrorItem(const PropertyMap& properties, InverterDocument* document, wxWindow* parent)
        : ControlItem(properties, document, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                      "ControlItem")
    {
        SetBackgroundColour(wxColour(255, 235, 235));
    }

protected:
    // Twice the height of a value item, which makes the two kinds easy to tell apart in the saved
    // screenshots.
    wxSize DoGetBestSize() const override { return wxSize(190, 60); }
};

// Replaces the side bar's own item factory while a test runs. Null means that no item can be made
// for the id, and the side bar then shows a placeholder in its place.
ControlItem* MakeTestItem(uint32_t id, InverterDocument* document, wxWindow* parent, const PropertyMap& given)
{
    PropertyMap properties = given;
    // ValueIds reads "valueid" back, so the id has to be stored here for the order checks to work.
    properties.SetULong("valueid", id);
    properties.SetULong("paramobjid", id);
    // This comes before the document check because the error item's id is no object of the
    // document. In the other order the item would depend on that lookup.
    if (id == SideBarPanel::kErrorItemId)
        return new TestErrorItem(properties, document, parent);
    if (!document || !document->HasObject(NormaliseNativeID(id)))
        return nullptr;
    return new TestValueItem(properties, document, parent);
}

// Returns the ids from top to bottom, placeholders included, which lets one comparison check both
// content and order. An item without the property counts as 0.
std::vector<uint32_t> ValueIds(const SideBarPanel& sideBar)
{
    std::vector<uint32_t> ids;
    for (const ControlItem* item : sideBar.GetItems())
        ids.push_back(item->GetProperties().GetAsULong("valueid", 0));
    return ids;
}

// The lines of a UTF-16LE log file with byte-order mark and CR LF line ends.
std::vector<wxString> LogLines(const std::string& bytes)
{
    std::vector<wxString> lines;
    // Text without the byte-order mark counts as no lines at all. Polling a log that has not been
    // written yet therefore yields 0 lines and no failure.
    if (bytes.size() < 2 || bytes.compare(0, 2, "\xFF\xFE") != 0)
        return lines;
    wxString text;
    // Starts behind the mark and takes the low byte first: 41 00 becomes "A". The condition i + 1
    // < size drops an odd last byte, as a read in the middle of a write may give. The unsigned
    // casts keep bytes from 0x80 up from turning negative.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text +=
            wxUniChar(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    // The escape character '\0' turns escaping off in wxSplit, so a backslash in a label stays as
    // it is. The empty piece after the last line end is skipped.
    for (const wxString& line : wxSplit(text, '\n', '\0'))
        if (!line.empty())
        {
            // BeforeLast returns an empty string if there is no CR, so the expectation reports the
            // raw line before that happens.
            EXPECT_TRUE(line.EndsWith("\r")) << line;
            lines.push_back(line.BeforeLast('\r'));
        }
    return lines;
}

// Lets posted events and the layout run.
void Settle()
{
    // One yield handles what is pending now, but a handler may post more events, hence the rounds.
    // This does not wait for other threads or timers; tests that depend on those use WaitFor.
    for (int i = 0; i < 5; ++i)
        wxYield();
}

// Counts separators outside quotes, plus one. With a comma as separator, "a,b",c has 2 fields, and
// an empty line has 1.
size_t FieldCount(const wxString& line, wxChar separator)
{
    // Quoted fields may hold the separator.
    size_t count = 1;
    bool quoted = false;
    for (wxUniChar c : line)
    {
        // A doubled quote inside a quoted field toggles twice and so leaves the state as it was.
        if (c == '"')
            quoted = !quoted;
        else if (c == separator && !quoted)
            ++count;
    }
    return count;
}

// Each test gets its own configuration, folder and frame. Side bars are made by the tests
// themselves, because several of them first write a saved list that the side bar has to find.
class SideBarPanelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The names must be set before the configuration is created. Using the test's name keeps
        // the saved lists of different tests apart.
        qzx::SetAppConfigNames(testing::UnitTest::GetInstance()->current_test_info()->name(), "");
        // Clears what an earlier run of the same test may have left. Otherwise a saved count would
        // hide the first-run defaults.
        qzx::CreateAppConfig()->DeleteAll();
        folder = testsupport::MakeTempDir("sidebar");
        // Keeps the former maker so that TearDown can put it back. The maker is static and would
        // otherwise leak into other tests.
        previousMaker = SideBarPanel::SetItemMaker(&MakeTestItem);
        services.accessLevel = 3;
        FillParameterFile(document);
        frame = new PaneTestFrame("side bar");
    }
    // The order matters: the panes go first, while their documents still exist, then the
    // simulator, then the frame. The static hooks and the configuration are reset last, when no
    // pane uses them any more.
    void TearDown() override
    {
        frame->DestroyPanes();
        simulator.reset();
        CloseTestWindow(frame);
        // The hook of a drag test may capture that test's local variables by reference, so it must
        // not outlive the test.
        ControlItem::SetDragDropHook({});
        SideBarPanel::SetItemMaker(previousMaker);
        // Set returns the configuration that was installed, and the caller then owns it. Deleting
        // it here ends its life before the names are reset.
        delete wxConfigBase::Set(nullptr);
        qzx::SetAppConfigNames("", "");
        testsupport::RemoveTree(folder);
    }

    // The frame is the parent and owns the side bar. A test that does not call DestroySideBar
    // leaves it to TearDown.
    SideBarPanel* MakeSideBar(InverterDocument* doc)
    {
        auto* sideBar = new SideBarPanel(frame, doc, wxSize(220, 400), "pane");
        frame->Dock(sideBar, wxRIGHT, "SideBar");
        ShowOnScreen(frame);
        return sideBar;
    }
    // A side bar that starts empty, then shows the ids in this order.
    SideBarPanel* MakeSideBarWith(InverterDocument* doc, const std::vector<uint32_t>& ids)
    {
        // A count of 0 is a valid saved list with no entries, whereas no count at all brings the
        // defaults. It has to be written before the side bar is made.
        wxConfigBase::Get()->Write("/LastRun/WndSideBar/NumberOfParameterControls", 0L);
        SideBarPanel* sideBar = MakeSideBar(doc);
        // AddControl also returns true for an id the document lacks, which is how the tests get
        // placeholders into the list.
        for (uint32_t id : ids)
            EXPECT_TRUE(sideBar->AddControl(id)) << id;
        Settle();
        return sideBar;
    }
    // Leaves the saved list in the configuration, where tests read it right afterwards or let a
    // second side bar load it.
    void DestroySideBar(SideBarPanel* sideBar)
    {
        // The AUI manager keeps a pointer to each pane, so the window has to leave the manager
        // before it is destroyed.
        frame->Manager().DetachPane(sideBar);
        sideBar->DetachDocument();
        sideBar->Destroy();
    }
    wxString Path(const wxString& name) const { return wxString::FromUTF8(folder) + "/" + name; }
    // The client point in the middle of the item.
    static wxPoint Middle(const ControlItem* item)
    {
        // GetRect is relative to the parent, so the result can be passed on as a position in the
        // side bar. An item at y 30 with a height of 30 gives y 45.
        const wxRect rect = item->GetRect();
        return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
    }

    // Declared before the documents, so it exists when they are made and is destroyed after them.
    testsupport::RecordingDeviceServices services;
    // Collects the messages shown to the user. Tests check it for the expected refusals, or check
    // that it is empty where an action must stay silent.
    qzx::MessageRecorder messages;
    ItemTestDocument document;
    PaneTestFrame* frame = nullptr;
    std::unique_ptr<SimulatorDocument> simulator; // made by the tests that need it
    std::string folder;
    SideBarPanel::ItemMaker previousMaker;
};
} // namespace

TEST_F(SideBarPanelTest, FirstRunShowsTheDefaultsAndTheSavedOrderSurvives)
{
    SideBarPanel* sideBar = MakeSideBar(&document);
    EXPECT_EQ("SideBar", sideBar->GetName());
    EXPECT_EQ(kDefaults, ValueIds(*sideBar));
    // The two ids the document lacks are placeholders.
    EXPECT_FALSE(sideBar->GetItems()[0]->IsListed());
    EXPECT_TRUE(sideBar->GetItems()[2]->IsListed());
    sideBar->AddControl(kC);
    // The five defaults fill the indexes 0 to 4, so the new item sits at 5. Top brings it to 0 and
    // shifts the others down by one.
    sideBar->ApplyItemCommand(SideBarPanel::kTopId, 5);
    DestroySideBar(sideBar);

    wxConfigBase* config = wxConfigBase::Get();
    // Placeholders are saved as well: five defaults, two of them placeholders, and the added item
    // make 6.
    EXPECT_EQ(6, config->ReadLong("/LastRun/WndSideBar/NumberOfParameterControls", -1));
    EXPECT_EQ(long(kC), config->ReadLong("/LastRun/WndSideBar/ParameterId 0", -1));
    sideBar = MakeSideBar(&document);
    EXPECT_EQ((std::vector<uint32_t>{kC, 0x30005, 0x30001, 0x60049, 0x6004A, 0x6004B}), ValueIds(*sideBar));
    DestroySideBar(sideBar);

    // An explicit 0 must not bring the defaults back: a user who emptied the side bar finds it
    // empty again.
    config->Write("/LastRun/WndSideBar/NumberOfParameterControls", 0L);
    sideBar = MakeSideBar(&document);
    EXPECT_TRUE(sideBar->GetItems().empty());
    // Another name without a saved list starts empty too.
    sideBar->SetName("Commissioning");
    EXPECT_TRUE(sideBar->GetItems().empty());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(SideBarPanelTest, DamagedCountIsBoundedAndUnreadableEntriesAreSkipped)
{
    wxConfigBase* config = wxConfigBase::Get();
    // If the count were believed, the load would look up two billion entries. The expected result
    // shows that reading stops after index 999.
    config->Write("/LastRun/WndSideBar/NumberOfParameterControls", 2000000000L);
    config->Write("/LastRun/WndSideBar/ParameterId 1", long(kB));
    config->Write("/LastRun/WndSideBar/ParameterId 999", long(kA));
    // The first index beyond the bound. The id is valid, so only the bound can keep it out of the
    // list.
    config->Write("/LastRun/WndSideBar/ParameterId 1000", long(kC));
    SideBarPanel* sideBar = MakeSideBar(&document);
    // Order follows the index in the configuration, 1 before 999. The missing entries between them
    // leave no placeholders.
    EXPECT_EQ((std::vector<uint32_t>{kB, kA}), ValueIds(*sideBar));
}

// A negative count is no list: the defaults show, and the count saved is theirs. A save of a shorter
// list leaves no id beyond its count, which a larger count would bring back.
TEST_F(SideBarPanelTest, NegativeCountTakesTheDefaultsAndASaveKeepsOnlyItsCountOfIds)
{
    wxConfigBase* config = wxConfigBase::Get();
    config->Write("/LastRun/WndSideBar/NumberOfParameterControls", -1L);
    // A stray id beyond the five defaults. The first save has to remove it, or the larger count
    // written further down would revive it.
    config->Write("/LastRun/WndSideBar/ParameterId 7", long(kC));
    SideBarPanel* sideBar = MakeSideBar(&document);
    EXPECT_EQ(kDefaults, ValueIds(*sideBar));
    DestroySideBar(sideBar);
    EXPECT_EQ(long(kDefaults.size()), config->ReadLong("/LastRun/WndSideBar/NumberOfParameterControls", -1));

    sideBar = MakeSideBarWith(&document, {kA, kB});
    DestroySideBar(sideBar);
    EXPECT_EQ(2, config->ReadLong("/LastRun/WndSideBar/NumberOfParameterControls", -1));
    // Index 2 is the first one past the new count, 4 held the last of the five defaults, and 7 was
    // planted by hand above.
    for (const int index : {2, 4, 7})
        EXPECT_FALSE(config->HasEntry(wxString::Format("/LastRun/WndSideBar/ParameterId %d", index)))
            << index;
    // A count of 8 reaches up to index 7, so each id left behind would show up as an additional
    // item.
    config->Write("/LastRun/WndSideBar/NumberOfParameterControls", 8L);
    sideBar = MakeSideBar(&document);
    EXPECT_EQ((std::vector<uint32_t>{kA, kB}), ValueIds(*sideBar));
}

// Both refusals return false without a message, unlike the refusal while a log runs, which reports
// E300.
TEST_F(SideBarPanelTest, AddingTheShownIdOrZeroDoesNothingSilently)
{
    SideBarPanel* sideBar = MakeSideBarWith(&document, {kA});
    EXPECT_FALSE(sideBar->AddControl(kA));
    EXPECT_FALSE(sideBar->AddControl(0));
    EXPECT_EQ(std::vector<uint32_t>{kA}, ValueIds(*sideBar));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(SideBarPanelTest, MovesSkipPlaceholdersAndTheMenuOffersOnlyListedNeighbours)
{
    SideBarPanel* sideBar = MakeSideBarWith(&document, {kA, kMissing, kB});
    // Up looks for the nearest listed item above. From index 2 it passes the placeholder at 1 and
    // finds kA at 0, so kB goes to 0 and the other two move down.
    sideBar->ApplyItemCommand(SideBarPanel::kUpId, 2);
    EXPECT_EQ((std::vector<uint32_t>{kB, kA, kMissing}), ValueIds(*sideBar));
    // The moved item has the focus, so a further command from the keyboard would meet the same
    // item.
    EXPECT_EQ(sideBar->GetItems()[0], wxWindow::FindFocus());
    // MoveItem works on plain indexes and does not skip placeholders. Moving 0 to 2 restores the
    // starting order that the next step needs.
    sideBar->MoveItem(0, 2);
    ASSERT_EQ((std::vector<uint32_t>{kA, kMissing, kB}), ValueIds(*sideBar));
    // The mirror case: the next listed item below kA is kB at 2, so kA takes index 2 and the
    // placeholder comes first.
    sideBar->ApplyItemCommand(SideBarPanel::kDownId, 0);
    EXPECT_EQ((std::vector<uint32_t>{kMissing, kB, kA}), ValueIds(*sideBar));

    // The first listed item below a placeholder: neither Up nor Top.
    std::unique_ptr<qzx::PopupMenu> menu = sideBar->CreateContextMenu(1);
    EXPECT_FALSE(menu->IsEnabled(SideBarPanel::kUpId));
    EXPECT_FALSE(menu->IsEnabled(SideBarPanel::kTopId));
    EXPECT_TRUE(menu->IsEnabled(SideBarPanel::kDownId));
    EXPECT_TRUE(menu->IsEnabled(SideBarPanel::kBottomId));
    EXPECT_TRUE(menu->IsEnabled(SideBarPanel::kRemoveId));
    EXPECT_EQ("Move to &Top", menu->GetLabel(SideBarPanel::kTopId));
    // Index 2 is the last item, so there is nothing below it to move past.
    menu = sideBar->CreateContextMenu(2);
    EXPECT_FALSE(menu->IsEnabled(SideBarPanel::kDownId));
    EXPECT_FALSE(menu->IsEnabled(SideBarPanel::kBottomId));

    // The commands also work on a placeholder: here it is the item at index 0 that goes to the
    // end.
    sideBar->ApplyItemCommand(SideBarPanel::kBottomId, 0);
    EXPECT_EQ((std::vector<uint32_t>{kB, kA, kMissing}), ValueIds(*sideBar));
    sideBar->ApplyItemCommand(SideBarPanel::kRemoveId, 0);
    EXPECT_EQ((std::vector<uint32_t>{kA, kMissing}), ValueIds(*sideBar));
    sideBar->ApplyItemCommand(SideBarPanel::kRemoveId, 1);
    sideBar->ApplyItemCommand(SideBarPanel::kUpId, 0); // one item: nothing to move
    EXPECT_EQ(std::vector<uint32_t>{kA}, ValueIds(*sideBar));
    sideBar->ApplyItemCommand(SideBarPanel::kRemoveId, 0); // the only item can be removed too
    EXPECT_TRUE(sideBar->GetItems().empty());
}

TEST_F(SideBarPanelTest, RemovingTheLastListedItemDisablesTheLogButton)
{
    // The port has to be set before the side bar is made, since the test expects the button right
    // after that.
    document.SetPort("serial://COM3"); // on line, level 3: the log button exists
    SideBarPanel* sideBar = MakeSideBarWith(&document, {kMissing});
    ASSERT_NE(nullptr, sideBar->GetLogButton());
    // A placeholder is not logged, so a list of placeholders alone gives the log nothing to write.
    EXPECT_FALSE(sideBar->GetLogButton()->IsEnabled());
    sideBar->AddControl(kA);
    EXPECT_TRUE(sideBar->GetLogButton()->IsEnabled());
    EXPECT_EQ("Start log", sideBar->GetLogButton()->GetLabel());
    // Index 1 is kA. The placeholder at 0 remains, so the button must follow the number of listed
    // items and not the length of the list.
    sideBar->ApplyItemCommand(SideBarPanel::kRemoveId, 1);
    EXPECT_FALSE(sideBar->GetLogButton()->IsEnabled());
    DestroySideBar(sideBar);
    document.SetPort(wxString());
}

TEST_F(SideBarPanelTest, ForeignDropShowsAPlaceholderAtThePointerAndInsertsThere)
{
    SideBarPanel* sideBar = MakeSideBarWith(&document, {kA, kB, kC});
    wxDropTarget* target = sideBar->GetDropTarget();
    ASSERT_NE(nullptr, target);
    const wxPoint overB = Middle(sideBar->GetItems()[1]);
    {
        // Nothing passes this object to the target. It merely exists for as long as the simulated
        // drag lasts, which is why it sits in a block of its own.
        DataObjectZRPNativeID dragged(0x20002);
        EXPECT_EQ(wxDragCopy, target->OnEnter(overB.x, overB.y, wxDragCopy));
        // The pointer is over kB at index 1, so the placeholder takes that index and kB moves down
        // to 2.
        ASSERT_EQ(1, sideBar->GetDropIndex());
        // An origin of -1 marks a drag that did not start in this side bar; an own item would give
        // its old index here.
        EXPECT_EQ(-1, sideBar->GetDragOrigin());
        EXPECT_NE(nullptr, dynamic_cast<ControlItemSpacer*>(sideBar->GetItems()[1]));
        EXPECT_EQ(4u, sideBar->GetItems().size());
        EXPECT_TRUE(SaveShot(GrabWindow(frame), "SideBarPanel-drop-placeholder"));
        EXPECT_TRUE(target->OnDrop(overB.x, overB.y));
        // What the target's OnData hands on once it has the data.
        EXPECT_EQ(wxDragCopy, sideBar->DropId(0x20002, overB.x, overB.y, wxDragCopy));
    }
    // The new item replaces the placeholder at index 1, and the list again holds one entry per id.
    EXPECT_EQ((std::vector<uint32_t>{kA, 0x20002, kB, kC}), ValueIds(*sideBar));
    EXPECT_EQ(-1, sideBar->GetDropIndex());

    // Below the last item the placeholder goes to the end; leaving removes it.
    {
        DataObjectZRPNativeID dragged(0x20003);
        const wxRect last = sideBar->GetItems().back()->GetRect();
        // With four items the end is index 4. The point lies 20 pixels below the last item, so no
        // item is hit.
        target->OnDragOver(10, last.GetBottom() + 20, wxDragCopy);
        EXPECT_EQ(4, sideBar->GetDropIndex());
        target->OnLeave();
    }
    EXPECT_EQ((std::vector<uint32_t>{kA, 0x20002, kB, kC}), ValueIds(*sideBar));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(SideBarPanelTest, DropOfAnIdTheDocumentLacksIsRefusedWithE302)
{
    SideBarPanel* sideBar = MakeSideBarWith(&document, {kA, kB});
    wxDropTarget* target = sideBar->GetDropTarget();
    const wxPoint overA = Middle(sideBar->GetItems()[0]);
    DataObjectZRPNativeID dragged(0x20999);
    target->OnEnter(overA.x, overA.y, wxDragCopy);
    // The placeholder already shows while the pointer hovers; the id is refused only at the drop,
    // which then has to take the placeholder away again.
    EXPECT_EQ(3u, sideBar->GetItems().size());
    // A drop is stricter than AddControl, which accepts an id the document lacks and shows a
    // placeholder for it.
    EXPECT_EQ(wxDragNone, sideBar->DropId(0x20999, overA.x, overA.y, wxDragCopy));
    EXPECT_EQ((std::vector<uint32_t>{kA, kB}), ValueIds(*sideBar));
    EXPECT_EQ(std::vector<wxString>{"E302 Can't insert this item into this sidebar!"},
              testsupport::MessageTexts(messages));
}

TEST_F(SideBarPanelTest, OwnItemMovesLiveAndReturnsWhenThePointerLeaves)
{
    SideBarPanel* sideBar = MakeSideBarWith(&document, {kA, kB, kC});
    wxDropTarget* target = sideBar->GetDropTarget();
    ControlItem* moved = sideBar->GetItems()[2];
    // Taken before the drag, while the item is still in its normal place and state.
    const int markerHeight = moved->GetSize().y;
    std::vector<std::vector<uint32_t>> seen;
    // Stands in for the blocking drag loop of the system: it runs inside the drag start and plays
    // the pointer's way through the drop target. Its captures are references to locals of this
    // test.
    ControlItem::SetDragDropHook(
        [&](ControlItem&, wxDataObject&, int flags) -> wxDragResult
        {
            EXPECT_EQ(wxDrag_DefaultMove, flags);
            // Over the top of A, then out of the window.
            const wxRect a = sideBar->GetItems()[0]->GetRect();
            target->OnEnter(a.x + 5, a.y + markerHeight / 2, wxDragMove);
            seen.push_back(ValueIds(*sideBar));
            // The origin stays at 2 while the drop index follows the pointer to 0. The side bar
            // needs both to put the item back.
            EXPECT_EQ(2, sideBar->GetDragOrigin());
            EXPECT_EQ(0, sideBar->GetDropIndex());
            // Leaving undoes the live move, which the second entry of seen shows.
            target->OnLeave();
            seen.push_back(ValueIds(*sideBar));
            return wxDragMove; // another window took it
        });
    // Sent straight to the item's handler, which starts the drag without real mouse movement.
    wxCommandEvent start(qzxEVT_DRAG_START);
    moved->GetEventHandler()->ProcessEvent(start);
    Settle();
    // Also proves that the hook ran at all; without it the index accesses below would read past
    // the end.
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ((std::vector<uint32_t>{kC, kA, kB}), seen[0]);
    EXPECT_EQ((std::vector<uint32_t>{kA, kB, kC}), seen[1]);
    EXPECT_EQ((std::vector<uint32_t>{kA, kB, kC}), ValueIds(*sideBar));
    EXPECT_EQ(-1, sideBar->GetDragOrigin());
}

TEST_F(SideBarPanelTest, OwnItemDroppedInsideStaysWhereItWasMoved)
{
    SideBarPanel* sideBar = MakeSideBarWith(&document, {kA, kB, kC});
    wxDropTarget* target = sideBar->GetDropTarget();
    const wxPoint overA = Middle(sideBar->GetItems()[0]);
    {
        DataObjectZRPNativeID dragged(kC);
        // Just inside the top edge of kA, so the dragged kC takes index 0 before the drop.
        target->OnEnter(overA.x, sideBar->GetItems()[0]->GetRect().y + 2, wxDragMove);
        // An id that is already in the list is moved and not added again, so three items remain.
        // The result is wxDragMove, where a foreign id gave wxDragCopy.
        EXPECT_EQ(wxDragMove, sideBar->DropId(kC, overA.x, overA.y, wxDragMove));
    }
    EXPECT_EQ((std::vector<uint32_t>{kC, kA, kB}), ValueIds(*sideBar));
}

TEST_F(SideBarPanelTest, ItemDraggedOntoNothingIsRemovedButNotWhileLogging)
{
    SideBarPanel* sideBar = MakeSideBarWith(&document, {kA, kB});
    // wxDragNone means that no window took the item. The side bar treats this as a request to
    // remove it, in contrast to wxDragMove in the test above.
    ControlItem::SetDragDropHook([](ControlItem&, wxDataObject&, int) { return wxDragNone; });
    wxCommandEvent start(qzxEVT_DRAG_START);
    sideBar->GetItems()[0]->GetEventHandler()->ProcessEvent(start);
    // Runs the event loop while it waits, so the check holds even if the removal comes only after
    // the drag event has returned.
    EXPECT_TRUE(WaitFor([&] { return sideBar->GetItems().size() == 1; }));
    EXPECT_EQ(std::vector<uint32_t>{kB}, ValueIds(*sideBar));

    ASSERT_TRUE(sideBar->StartLogFile(Path("log.csv"), 0));
    // The same gesture as before, now with a running log: the columns of the file are fixed, so
    // the item has to stay. Settle gives a late removal the time to show up.
    sideBar->GetItems()[0]->GetEventHandler()->ProcessEvent(start);
    Settle();
    EXPECT_EQ(std::vector<uint32_t>{kB}, ValueIds(*sideBar));
    sideBar->StopLog();
}

TEST_F(SideBarPanelTest, RunningLogRefusesAdditionsWithE300AndTheMenuWithE301)
{
    SideBarPanel* sideBar = MakeSideBarWith(&document, {kA});
    ASSERT_TRUE(sideBar->StartLogFile(Path("log.csv"), 1));
    EXPECT_TRUE(sideBar->IsLogging());
    EXPECT_EQ(nullptr, sideBar->GetDropTarget()); // no drops while logging
    EXPECT_FALSE(sideBar->AddControl(kB));
    // A context menu event carries screen coordinates, so the client point is converted first.
    wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, sideBar->GetId(),
                            sideBar->ClientToScreen(Middle(sideBar->GetItems()[0])));
    sideBar->GetEventHandler()->ProcessEvent(menu);
    // The order of the messages is part of the check: first the refused addition, then the refused
    // menu.
    EXPECT_EQ((std::vector<wxString>{"E300 Control can't be added because log is running!",
                                     "E301 Control can't be changed because log is running!"}),
              testsupport::MessageTexts(messages));
    EXPECT_EQ(std::vector<uint32_t>{kA}, ValueIds(*sideBar));
    sideBar->StopLog();
    EXPECT_NE(nullptr, sideBar->GetDropTarget());
    EXPECT_TRUE(sideBar->AddControl(kB));
}

TEST_F(SideBarPanelTest, DoubleClickOnTheErrorItemPostsTheErrorWindowCommand)
{
    document.SetPort("serial://COM3");
    SideBarPanel* sideBar = MakeSideBarWith(&document, {kA});
    ControlItem* errorItem = sideBar->GetErrorItem();
    ASSERT_NE(nullptr, errorItem);
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    // The event goes to the side bar and not to the item, so the side bar has to find the item
    // from the position.
    click.SetPosition(Middle(errorItem));
    click.SetEventObject(sideBar);
    sideBar->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(frame->commands.empty()); // posted, not sent
    EXPECT_TRUE(WaitFor([this] { return !frame->commands.empty(); }));
    EXPECT_EQ(std::vector<wxString>{"errorwindow()"}, frame->commands);

    // A double click elsewhere sends nothing.
    frame->commands.clear();
    click.SetPosition(Middle(sideBar->GetItems()[0]));
    sideBar->GetEventHandler()->ProcessEvent(click);
    // A command would arrive only through the event loop, so an immediate check would pass even if
    // one had been posted.
    Settle();
    EXPECT_TRUE(frame->commands.empty());
    DestroySideBar(sideBar);
    document.SetPort(wxString());
}

TEST_F(SideBarPanelTest, BothPanesDockBesideTheCentre)
{
    document.SetPort("serial://COM3");
    // The second pane on the other side shows that both can share one manager and one document.
    auto* taskBar = new TaskBarPanel(frame, &document, "panel");
    frame->Dock(taskBar, wxLEFT, "TaskBar");
    SideBarPanel* sideBar = MakeSideBarWith(&document, {kA, kB, kC});
    taskBar->GetTaskBar()->ExpandGroup(taskBar->GetParameterGroup());
    Settle();
    EXPECT_TRUE(SaveShot(GrabWindow(frame), "SideBarPanel-and-TaskBarPanel"));
    EXPECT_TRUE(sideBar->IsShown());
    EXPECT_EQ("Use context menu of items\nor drag and drop\nto add, sort or remove.",
              sideBar->GetToolTipText());
    // The same order as in DestroySideBar: leave the manager, let go of the document, then destroy
    // the window.
    frame->Manager().DetachPane(taskBar);
    taskBar->DetachDocument();
    taskBar->Destroy();
    DestroySideBar(sideBar);
    document.SetPort(wxString());
}

TEST_F(SideBarPanelTest, RenameKeepsTheListOfTheOldNameAndEndsARunningLog)
{
    simulator = std::make_unique<SimulatorDocument>();
    ASSERT_NE(nullptr, simulator->Get());
    // Notices write to the log only while the drive is connected, so starting earlier would make
    // the line count below depend on timing.
    ASSERT_TRUE(WaitFor([this] { return simulator->Get()->IsConnected(); })); // the link thread connects
    SideBarPanel* sideBar = MakeSideBar(simulator->Get());
    ASSERT_TRUE(sideBar->AddControl(kC));
    // The defaults plus kC; the return to the old name has to bring back exactly this list.
    const std::vector<uint32_t> before = ValueIds(*sideBar);
    ASSERT_TRUE(sideBar->StartLogFile(Path("rename.csv"), 0));
    simulator->Get()->NotifyListeners(0x10002);
    // The line for this notice has to be written before the rename ends the log.
    Settle();

    sideBar->SetName("Commissioning");
    EXPECT_FALSE(sideBar->IsLogging());
    EXPECT_TRUE(sideBar->GetItems().empty());
    // Notices after the log ended write nothing.
    simulator->Get()->NotifyListeners(0x10002);
    Settle();
    const std::vector<wxString> lines =
        LogLines(testsupport::ReadFileBytes(Path("rename.csv").utf8_string()));
    // The header and one line of values. A third line would mean that the notice after the rename
    // still reached the file.
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(FieldCount(lines[0], '\t'), FieldCount(lines[1], '\t'));
    EXPECT_GE(FieldCount(lines[0], '\t'), 2u); // at least the parameter besides the stamp

    // Gives the second name a list of its own, so that the two switches below show that neither
    // name overwrites the other's list.
    sideBar->AddControl(kA);
    sideBar->SetName("SideBar");
    EXPECT_EQ(before, ValueIds(*sideBar));
    sideBar->SetName("Commissioning");
    EXPECT_EQ(std::vector<uint32_t>{kA}, ValueIds(*sideBar));
    DestroySideBar(sideBar);
}

TEST_F(SideBarPanelTest, LogOfTheSimulatedDriveUnderAGermanLocale)
{
    simulator = std::make_unique<SimulatorDocument>();
    InverterDocument* drive = simulator->Get();
    ASSERT_NE(nullptr, drive);
    constexpr uint32_t kAbsent = 0x3F00F; // a placeholder: not logged
    ASSERT_FALSE(drive->HasObject(kAbsent));
    // The absent id comes last. The three fields expected below, the stamp, kC and kA, show that
    // it gets no column.
    SideBarPanel* sideBar = MakeSideBarWith(drive, {kC, kA, kAbsent});
    const wxString unitC = drive->GetDisplayUnit(kC);
    const wxString unitA = drive->GetDisplayUnit(kA);
    // The expected header always puts the unit of kA in brackets, so an empty unit would make the
    // comparison wrong. The unit of kC may be empty.
    ASSERT_FALSE(unitA.empty());
    // The GUI thread formats under the user's locale from here on.
    testsupport::ScopedThreadLocale german("de_DE.UTF-8");
    // Without this locale on the machine the decimal comma in the stamp could not be checked, so
    // the test stops here.
    ASSERT_TRUE(german.IsOk());

    // Type 0 separates the fields with tabs, type 1 with commas. Only with commas can the German
    // decimal comma clash with the separator.
    for (int type : {0, 1})
    {
        SCOPED_TRACE(type);
        const wxString path = Path(wxString::Format("log%d.csv", type));
        const wxChar separator = type == 0 ? '\t' : ',';
        ASSERT_TRUE(sideBar->StartLogFile(path, type));
        EXPECT_EQ("Stop log", sideBar->GetLogButton()->GetLabel());
        // The refresh tick: the items' reads and then the refresh notice.
        const auto lineCount = [&]
        { return LogLines(testsupport::ReadFileBytes(path.utf8_string())).size(); };
        sideBar->RequestValues();
        // Values that arrive by themselves may already have written a line. If none comes in time,
        // a notice is sent by hand, so the header and one line exist either way.
        if (!WaitFor([&] { return lineCount() >= 2; }))
            drive->NotifyListeners(0x10002);
        // One more notice for the third line, which gives the loop below at least two lines of
        // values to check.
        drive->NotifyListeners(0x10002);
        ASSERT_TRUE(WaitFor([&] { return lineCount() >= 3; }));
        sideBar->StopLog();
        EXPECT_EQ("Start log", sideBar->GetLogButton()->GetLabel());

        const std::string bytes = testsupport::ReadFileBytes(path.utf8_string());
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ("\xFF\xFE", bytes.substr(0, 2));
        const std::vector<wxString> lines = LogLines(bytes);
        // The parameter kC carries the number of its data set in the header, the actual value kA
        // does not.
        const wxString headerC = drive->GetString(kC, "label", "") + " (Value 1)" +
                                 (unitC.empty() ? wxString() : " [" + unitC + "]");
        const wxString headerA = drive->GetString(kA, "label", "") + " [" + unitA + "]";
        EXPECT_EQ(wxString("Timestamp") + separator + headerC + separator + headerA, lines[0]);
        // Two digits each for day, month, hour, minute and second, a year of four, and three
        // digits of milliseconds after a comma, as the German locale writes them.
        const wxRegEx stamp("^[0-9]{2}\\.[0-9]{2}\\.[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2},[0-9]{3}$");
        for (size_t i = 1; i < lines.size(); ++i)
        {
            EXPECT_EQ(3u, FieldCount(lines[i], separator)) << lines[i];
            // With commas the stamp's decimal comma makes the writer quote it.
            const wxString first = lines[i].StartsWith("\"") ? lines[i].Mid(1).BeforeFirst('"')
                                                             : lines[i].BeforeFirst(separator);
            EXPECT_TRUE(stamp.Matches(first)) << lines[i];
        }
    }

    // Not connected: the notices write nothing.
    ASSERT_TRUE(sideBar->StartLogFile(Path("offline.csv"), 0));
    drive->Disconnect();
    // The link ends on another thread, so the notice must wait until the document reports the
    // change.
    ASSERT_TRUE(WaitFor([&] { return !drive->IsConnected(); }));
    drive->NotifyListeners(0x10002);
    Settle();
    sideBar->StopLog();
    // The one line is the header, which is written even if no values follow.
    EXPECT_EQ(1u, LogLines(testsupport::ReadFileBytes(Path("offline.csv").utf8_string())).size());
    DestroySideBar(sideBar);
}

TEST_F(SideBarPanelTest, DataSetNoticeRebuildsParameterItemsInPlaceButNotWhileLogging)
{
    // Set before the side bar is made. It gives the list one parameter that a change of the data
    // set does not concern.
    document.Set(0x20002, "no_data_set", wxVariant(true));
    SideBarPanel* sideBar = MakeSideBarWith(&document, {kC, kA, 0x20002});
    // Keeps the pointers and not the ids, because a rebuilt item has the same id and differs only
    // as an object.
    const std::vector<ControlItem*> before = sideBar->GetItems();

    ASSERT_TRUE(sideBar->StartLogFile(Path("log.csv"), 0));
    document.NotifyListeners(0x10009);
    Settle();
    // The rebuild is put off while the log runs: the same objects are still in place after the
    // events have been handled.
    EXPECT_EQ(before, sideBar->GetItems());

    sideBar->StopLog(); // ends with the rebuild
    const std::vector<ControlItem*> after = sideBar->GetItems();
    EXPECT_EQ((std::vector<uint32_t>{kC, kA, 0x20002}), ValueIds(*sideBar));
    EXPECT_NE(before[0], after[0]); // a parameter with data sets
    EXPECT_EQ(before[1], after[1]); // an actual value
    EXPECT_EQ(before[2], after[2]); // a parameter without data sets

    // Without a log the notice itself leads to the rebuild. Again only the parameter with data
    // sets is replaced, and kA remains the same object.
    document.NotifyListeners(0x10009);
    EXPECT_TRUE(WaitFor([&] { return sideBar->GetItems()[0] != after[0]; }));
    EXPECT_EQ(after[1], sideBar->GetItems()[1]);
}
