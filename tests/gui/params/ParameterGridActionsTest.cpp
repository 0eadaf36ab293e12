// What the user does with the parameter grid beyond editing: sorting by label clicks, the
// clipboard, the CSV export, drags and drops of values and columns, the context menu and its
// side-bar commands; and the drag-and-drop data objects they use.
#include "params/ParameterGrid.h"

#include "app/docview/DrevanDocument.h"
#include "common.wx/base/params/ParameterObjectVectorXMLReader.h"
#include "common.wx/base/formats/XMLNode.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"
#include "params/DataObjectColumn.h"
#include "params/DataObjectValue.h"
#include "params/DataObjectZRPNativeID.h"
#include "params/core/DropPayload.h"
#include "support/FakeDefinitionAccess.h"
#include "support/RecordingDeviceServices.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include "gui/ClipboardText.h"
#include "gui/DialogDriver.h"
#include "gui/ToolkitLayout.h"
#include "gui/FileDialogAnswers.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/eventfilter.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr uint32_t kMode = 0x20001;
constexpr uint32_t kAddress = 0x20002;
constexpr uint32_t kCounter = 0x20003;
constexpr uint32_t kFrequency = 0x20004;
constexpr uint32_t kLocked = 0x20005;
constexpr uint32_t kOutOfRange = 0x20006;
constexpr uint32_t kExplicitSet = 0x20008;
constexpr uint32_t kDataSets = 0x2008A;
constexpr uint32_t kCompareMark = 0x20146;

using Bytes = std::vector<unsigned char>;

// Gives the bytes a data object would hand over in a drag. Feeding them to SetData of a second
// object plays the receiving side without a real drop.
Bytes Payload(const wxDataObjectSimple& data)
{
    Bytes bytes(data.GetDataSize());
    EXPECT_TRUE(data.GetDataHere(bytes.data()));
    return bytes;
}

// Menu events as they are processed, in order.
class MenuCommandLog : public wxEventFilter
{
public:
    // The filter sees the application's events from construction to destruction, so the log's
    // scope decides which commands it holds. It has to take itself off again, or wx would go on
    // calling a dead object.
    MenuCommandLog() { wxEvtHandler::AddFilter(this); }
    ~MenuCommandLog() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU)
            ids.push_back(event.GetId());
        // Event_Skip lets the event go on to its usual handlers: logging a command does not stop
        // it.
        return Event_Skip;
    }
    std::vector<int> ids;
};

class ParameterGridActionsTest : public testing::Test
{
protected:
    // A failed ASSERT in here skips the test body but not TearDown, which is why frame starts as
    // null and is checked there.
    void SetUp() override
    {
        services.accessLevel = 2;
        document = std::make_unique<DrevanDocument>();
        const wxString path = wxString(testsupport::TestDataDir()) + "/params/grid-document.xml";
        ASSERT_TRUE(
            qzx::ReadParameterObjectVectorXML(XMLNode::ParseFile(path, "doc"), document->GetParameters()));
        frame = new wxFrame(nullptr, wxID_ANY, "grid actions", wxPoint(40, 40), wxSize(1000, 420));
        panel = new wxPanel(frame);
        grid = new ParameterGrid(panel, "grid");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(grid, 1, wxEXPAND);
        panel->SetSizer(sizer);
        // Runs before any mode is set on the grid, so each test starts without stored widths or
        // sorting. The panel's own group goes too, because that is where SortCriteria is kept.
        if (wxConfigBase* config = wxConfigBase::Get())
        {
            for (const char* name : {"ParValue", "ParSelect", "ParAdmin", "MMIAdmin"})
            {
                config->DeleteGroup(wxString("/LastRun/Grid") + name);
                config->DeleteGroup(wxString("/LastRun/Wnd") + name);
            }
            config->DeleteGroup(WindowConfigPath(panel));
        }
        frame->Show();
        frame->Layout();
        WaitFor([this] { return frame->IsShownOnScreen(); });
    }

    void TearDown() override
    {
        // The hook is static and its lambdas hold references to locals of the test that set it, so
        // it must not outlive that test.
        ParameterGrid::SetDragDropHook({});
        if (frame)
            frame->Destroy();
        // Destroy only schedules the deletion of a frame. Events are run here so that the grid can
        // go before the document whose pointer it was given.
        wxYield();
        document.reset();
    }

    // The ASSERT leaves only this helper. The calling test runs on after a failed write, though it
    // is marked as failed.
    void Set(uint32_t id, const wxString& key, const wxVariant& value)
    {
        ASSERT_TRUE(document->GetParameters().SetProperty(int32_t(id), key, value, SetMode::AssignOrAdd));
    }
    // Callers set the grid's mode afterwards, so that its columns and menus follow the new
    // setting.
    void SetDataSets(bool on) { Set(kDataSets, "value", wxVariant(long(on ? 1 : 0))); }
    // Makes the compare values equal to the current ones. kAddress and kLocked are left out, and
    // an id without a second value passes on a null variant. Clearing the modified mark keeps
    // these preparations from looking like user edits.
    void SetCompareValues()
    {
        for (uint32_t id : {kMode, kCounter, kFrequency, kOutOfRange, kExplicitSet, kDataSets, kCompareMark})
        {
            Set(id, "compare_value", document->GetVariant(id, "value", wxVariant()));
            Set(id, "compare_value_2", document->GetVariant(id, "value_2", wxVariant()));
            document->GetParameters().ClearModified(int32_t(id));
        }
    }

    // Columns differ from mode to mode, so tests look positions up again after a mode change
    // instead of keeping the numbers.
    int Row(uint32_t id) const { return grid->FindRow(id); }
    int Col(const char* key) const { return grid->FindColumn(key); }

    // The centre of a cell in the cell window's client coordinates, and of a label in the
    // label window's.
    wxPoint CellPoint(int row, int col) const
    {
        // CellToRect counts from the grid's origin, while mouse positions count from the visible
        // corner. A cell at x 200 and 80 wide has its centre at 240; with 100 scrolled away the
        // result is 140.
        int x = 0, y = 0;
        const wxRect cell = grid->CellToRect(row, col);
        grid->CalcScrolledPosition(cell.x + cell.width / 2, cell.y + cell.height / 2, &x, &y);
        return wxPoint(x, y);
    }
    // Labels scroll sideways together with the cells, so the x of a cell in row 0 serves for the
    // label above it.
    int LabelX(int col) const { return CellPoint(0, col).x; }

    // Moves the real pointer, so the window must have its final layout before the point is turned
    // into screen coordinates. The yield between move and click lets the window handle the move
    // first.
    void ClickAt(wxWindow* window, const wxPoint& client, int button = wxMOUSE_BTN_LEFT)
    {
        WaitUntilLaidOut(window);
        wxUIActionSimulator sim;
        sim.MouseMove(window->ClientToScreen(client));
        wxYield();
        sim.MouseClick(button);
        wxYield();
    }
    void ClickLabel(int col)
    {
        ClickAt(grid->GetGridColLabelWindow(), wxPoint(LabelX(col), grid->GetColLabelSize() / 2));
        // Waits until no events are pending, so that the effects of the click can be checked next.
        WaitFor([] { return !wxTheApp->Pending(); });
    }

    int StoredSortCriteria()
    {
        // Stays -1 when nothing is stored, which the tests use as the sign that no criterion has
        // been saved.
        int value = -1;
        ReadWindowConfigInt(panel, "SortCriteria", value);
        return value;
    }

    // Declared ahead of the document, so these two are destroyed after it.
    testsupport::RecordingDeviceServices services;
    testsupport::FakeDefinitionAccess definitions;
    std::unique_ptr<DrevanDocument> document;
    // The windows belong to wx and are plain pointers here. A test whose frame is deleted along
    // the way must set this to null, or TearDown would destroy it a second time.
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    ParameterGrid* grid = nullptr;
};

// ---- data objects

TEST_F(ParameterGridActionsTest, DataObjectStaticsRestWhenNoDraggingObjectLives)
{
    {
        DataObjectValue dragged(1.5, "V");
        EXPECT_TRUE(DataObjectValue::IsUnitKnown());
        EXPECT_EQ(DataObjectValue::GetDraggedUnit(), "V");
        // A default-constructed object clears the static unit even while the dragged one lives, so
        // the dragged unit has to be checked before this line.
        DataObjectValue receiving;
        EXPECT_FALSE(DataObjectValue::IsUnitKnown());
        EXPECT_EQ(DataObjectValue::GetDraggedUnit(), "#noUnit#");
        EXPECT_TRUE(std::isnan(receiving.GetValue()));
        EXPECT_EQ(receiving.GetUnit(), "#noUnit#");
    }
    {
        // The static copy keeps all 150 characters, while the payload brings back 99. A length of
        // 207, one short of the full 208, is refused, and the object can still take the complete
        // data afterwards.
        const wxString longUnit(wxS('u'), 150);
        DataObjectValue dragged(2.0, longUnit);
        EXPECT_EQ(DataObjectValue::GetDraggedUnit(), longUnit); // recorded whole
        DataObjectValue received;
        const Bytes bytes = Payload(dragged);
        ASSERT_EQ(bytes.size(), 208u);
        EXPECT_FALSE(received.SetData(207, bytes.data()));
        ASSERT_TRUE(received.SetData(bytes.size(), bytes.data()));
        EXPECT_EQ(received.GetUnit(), wxString(wxS('u'), 99));
        EXPECT_EQ(received.GetValue(), 2.0);
    }
    // The end of the objects clears the static unit as well, so nothing is left over for a drag
    // that comes from another program.
    EXPECT_EQ(DataObjectValue::GetDraggedUnit(), "#noUnit#");
    EXPECT_FALSE(DataObjectValue::IsUnitKnown());

    {
        DataObjectZRPNativeID dragged(0x100004);
        EXPECT_EQ(DataObjectZRPNativeID::GetCurrentID(), 0x100004u);
        // The source window is recorded beside the object. The payload below holds nothing but the
        // column number, as four bytes with the lowest first: 3 becomes 3, 0, 0, 0.
        DataObjectColumn column(3, grid->GetHandle());
        EXPECT_EQ(GetColumnDragSource(), grid->GetHandle());
        {
            DataObjectColumn receiving;
            EXPECT_EQ(receiving.GetColumn(), 0);
            const Bytes bytes = Payload(column);
            EXPECT_EQ(bytes, (Bytes{3, 0, 0, 0}));
            EXPECT_FALSE(receiving.SetData(3, bytes.data()));
            ASSERT_TRUE(receiving.SetData(4, bytes.data()));
            EXPECT_EQ(receiving.GetColumn(), 3);
            DataObjectZRPNativeID id;
            // Three bytes are too few for an id as well; the length is checked before anything is
            // read.
            EXPECT_FALSE(id.SetData(3, bytes.data()));
        }
        // A receiving object's end leaves the drag's source alone.
        EXPECT_EQ(GetColumnDragSource(), grid->GetHandle());
    }
    EXPECT_EQ(DataObjectZRPNativeID::GetCurrentID(), 0u);
    EXPECT_EQ(GetColumnDragSource(), nullptr);
    EXPECT_EQ(wxDataFormat(DataObjectValue::kFormatName).GetId(), "application/vnd.qz-double-value");
}

// ---- sorting and settings

TEST_F(ParameterGridActionsTest, LabelClicksSortInParameterAdministrationAboveLevel3)
{
    services.accessLevel = 5;
    grid->SetModeParAdmin(-1, document.get());
    ASSERT_EQ(grid->GetSortCriteria(), 1); // nothing saved: by index
    EXPECT_EQ(grid->GetSortColumn(), Col("index"));
    // Kept as the reference for the way back: a click on the index label must restore exactly this
    // order.
    const std::vector<uint32_t> byIndex = grid->GetIds();

    ClickLabel(Col("drevan_id"));
    EXPECT_EQ(grid->GetSortCriteria(), 0);
    EXPECT_EQ(grid->GetSortColumn(), Col("drevan_id"));
    EXPECT_NE(grid->GetIds(), byIndex);
    // The last argument is the criterion. With 0 the document itself collects the ids in the order
    // the grid must now show.
    EXPECT_EQ(grid->GetIds(), document->CollectGroupParameterIds(-1, true, 0));
    EXPECT_EQ(grid->GetNumberRows(), int(byIndex.size()));
    // wxGrid selects a column when its label is clicked. Here the click is used up by the sorting
    // and must leave no selection.
    EXPECT_EQ(grid->GetSelectedCols().size(), 0u);
    EXPECT_EQ(grid->GetSelectedCells().size(), 0u);

    // The sort mark is drawn on the sort column's label.
    const auto drawLabel = [this](int col)
    {
        // The label is drawn at the column's own x, so the bitmap has to reach from 0 to the
        // column's right edge. With left 120 and a width of 80 it is 200 wide, and only the last
        // 80 pixels are cut out for the comparison.
        const int left = grid->CellToRect(0, col).x;
        wxBitmap bitmap(left + grid->GetColSize(col), grid->GetColLabelSize());
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        // DrawColLabel is protected: reach it through the label window's paint path.
        struct Drawer : ParameterGrid
        {
            // Naming the method through the derived class gives access to it, yet the pointer's
            // type belongs to the base class, so it can be called on the real grid. No Drawer is
            // ever created.
            static void Draw(ParameterGrid* g, wxDC& d, int c) { (g->*(&Drawer::DrawColLabel))(d, c); }
        };
        Drawer::Draw(grid, dc, col);
        // The bitmap must be released from the device context before its pixels are read.
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage().GetSubImage(
            wxRect(left, 0, grid->GetColSize(col), grid->GetColLabelSize()));
    };
    // Both labels are drawn now and again after the sorting has changed. Each pair shows the same
    // column with and without the mark, so the text cannot account for a difference.
    const wxImage numberSorted = drawLabel(Col("drevan_id"));
    const wxImage indexPlain = drawLabel(Col("index"));

    ClickLabel(Col("index"));
    EXPECT_EQ(grid->GetSortCriteria(), 1);
    EXPECT_EQ(grid->GetIds(), byIndex);
    const wxImage numberPlain = drawLabel(Col("drevan_id"));
    const wxImage indexSorted = drawLabel(Col("index"));
    const auto differ = [](const wxImage& a, const wxImage& b)
    {
        // Sizes are compared first, so memcmp runs over buffers of equal length, three bytes for
        // each pixel.
        return a.GetSize() != b.GetSize() ||
               memcmp(a.GetData(), b.GetData(), a.GetWidth() * a.GetHeight() * 3) != 0;
    };
    EXPECT_TRUE(differ(numberSorted, numberPlain));
    EXPECT_TRUE(differ(indexSorted, indexPlain));

    // A name label sorts nothing; the criteria are kept in the panel's group when the mode ends.
    ClickLabel(Col("drevan_id"));
    ClickLabel(Col("label"));
    EXPECT_EQ(grid->GetSortCriteria(), 0);
    EXPECT_EQ(StoredSortCriteria(), -1);
    grid->SetModeParValue(-1, document.get());
    EXPECT_EQ(StoredSortCriteria(), 0);
    wxString stored;
    EXPECT_FALSE(ReadWindowConfigString(grid, "SortCriteria", stored)); // not the grid's group
    // Coming back to the administration takes up the stored 0 and not the default 1.
    grid->SetModeParAdmin(-1, document.get());
    EXPECT_EQ(grid->GetSortCriteria(), 0);
    EXPECT_EQ(grid->GetSortColumn(), Col("drevan_id"));
}

TEST_F(ParameterGridActionsTest, LabelClicksDoNothingAtLevel3OrInParameterValues)
{
    for (int mode : {ModeParAdmin, ModeParValue})
    {
        services.accessLevel = 3;
        if (mode == ModeParAdmin)
            grid->SetModeParAdmin(-1, document.get());
        else
            grid->SetModeParValue(-1, document.get());
        // Taken after the mode is set, because each mode may list other ids. The clicks are then
        // compared with this state and not with a fixed list.
        const std::vector<uint32_t> before = grid->GetIds();
        const int criteria = grid->GetSortCriteria();
        ClickLabel(Col("drevan_id"));
        ClickLabel(Col("label"));
        EXPECT_EQ(grid->GetIds(), before);
        EXPECT_EQ(grid->GetSortCriteria(), criteria);
        // No label counts as sorted here, although GetSortCriteria still returns a criterion.
        EXPECT_EQ(grid->GetSortColumn(), -1);
        EXPECT_EQ(grid->GetSelectedCols().size(), 0u) << mode;
    }
    grid->SetModeParSelect(-1, document.get());
    // Leaving both modes has stored nothing, so a level that may not sort leaves no criterion
    // behind either.
    EXPECT_EQ(StoredSortCriteria(), -1);
}

TEST_F(ParameterGridActionsTest, AStoredSortOtherThanTheTwoKnownIsNotTaken)
{
    services.accessLevel = 5;
    const std::vector<uint32_t> byIndex = document->CollectGroupParameterIds(-1, true, 1);
    // The accepted values are 0 and 1. These four lie just outside on both sides, 2 and -1, and
    // far away, down to the smallest 32-bit integer.
    for (const char* stored : {"7", "-2147483648", "2", "-1"})
    {
        ASSERT_TRUE(WriteWindowConfigString(panel, "SortCriteria", stored));
        qzx::MessageRecorder recorder;
        for (const bool mmi : {false, true})
        {
            if (mmi)
                grid->SetModeMMIAdmin(-1, document.get());
            else
                grid->SetModeParAdmin(-1, document.get());
            EXPECT_EQ(grid->GetSortCriteria(), 1) << stored; // by index, as with nothing stored
            EXPECT_EQ(grid->GetSortColumn(), Col("index")) << stored;
            // The reference list holds parameter ids, so it is compared only in Parameter
            // administration.
            if (!mmi)
            {
                EXPECT_EQ(grid->GetIds(), byIndex) << stored;
            }
        }
        // The streamed text is evaluated only when the check fails, and then there is a message at
        // index 0.
        EXPECT_TRUE(recorder.Messages().empty()) << stored << ": " << recorder.Messages()[0].message;
        // Leaving the administration writes the criterion in use, so the refused text is replaced
        // by 1.
        grid->SetModeParValue(-1, document.get());
        EXPECT_EQ(StoredSortCriteria(), 1) << stored;
    }
}

TEST_F(ParameterGridActionsTest, ColumnWidthsComeBackPerModeName)
{
    services.accessLevel = 5;
    grid->SetModeParValue(-1, document.get());
    // 171 and 133 are set under two modes for the same column. As the numbers differ, a width kept
    // under the wrong mode's name would show.
    grid->SetColSize(Col("value"), 171);
    grid->SetModeParAdmin(-1, document.get());
    const int adminWidth = grid->GetColSize(Col("value"));
    EXPECT_NE(adminWidth, 171);
    grid->SetColSize(Col("value"), 133);
    grid->SetModeParValue(-1, document.get());
    EXPECT_EQ(grid->GetColSize(Col("value")), 171);
    grid->SetModeParAdmin(-1, document.get());
    EXPECT_EQ(grid->GetColSize(Col("value")), 133);
}

// ---- clipboard

TEST_F(ParameterGridActionsTest, CtrlCCopiesTheCursorCell)
{
    grid->SetModeParValue(-1, document.get());
    // Known text goes in first, so an old clipboard content cannot pass for the copy.
    WriteClipboardText("before");
    grid->SetGridCursor(Row(kFrequency), Col("value"));
    PressKey(grid->GetGridWindow(), 'c', wxMOD_CONTROL);
    // The cell is copied as it is displayed, with two decimals and its unit: 12.5 becomes "12.50
    // Hz". The wait is there because the text may not be on the clipboard at once.
    EXPECT_TRUE(WaitFor([] { return ReadClipboardText() == "12.50 Hz"; })) << ReadClipboardText();
    EXPECT_FALSE(grid->IsCellEditControlShown()); // consumed, not typed into an editor
}

// ---- export

class ParameterGridExportTest : public ParameterGridActionsTest
{
protected:
    // The base set-up comes first, because Set writes into the document it loads. The fixed list
    // of four ids keeps the exported rows independent of groups.
    void SetUp() override
    {
        ParameterGridActionsTest::SetUp();
        dir = testsupport::MakeTempDir("grid-export");
        Set(kMode, "value", wxVariant(1.0));
        grid->SetModeParValueList(document.get(), {kMode, kAddress, kCounter, kFrequency});
    }
    void TearDown() override
    {
        testsupport::RemoveTree(dir.utf8_string());
        ParameterGridActionsTest::TearDown();
    }

    // The command is sent to the frame. wx passes command events up to parents and never down to
    // children, so this works only because the grid listens at its top-level window. The file
    // dialog's answer must be prepared before the call.
    void Export()
    {
        wxCommandEvent command(wxEVT_MENU, ParameterGrid::ID_EXPORT_CSV);
        command.SetEventObject(frame);
        frame->ProcessWindowEvent(command);
    }

    // Binary mode keeps line ends as they are in the file. A file that cannot be opened gives no
    // bytes, the same as an empty one.
    static Bytes Read(const wxString& path)
    {
        Bytes bytes;
        wxFFile file(path, "rb");
        if (!file.IsOpened())
            return bytes;
        bytes.resize(file.Length());
        file.Read(bytes.data(), bytes.size());
        return bytes;
    }

    wxString dir;
};

TEST_F(ParameterGridExportTest, ExportsMatchTheGoldenFilesForTabAndComma)
{
    qzx::MessageRecorder recorder;
    const wxString golden = wxString(testsupport::TestDataDir()) + "/params/";
    SeenDialog seen;
    const wxString target = dir + "/grid-export-tab.csv";
    AnswerFileDialog(seen, target, wxID_OK);
    Export();
    EXPECT_EQ(seen.title, "Select export file name");
    EXPECT_TRUE(seen.style & wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(seen.fileName, "");
    EXPECT_EQ(seen.filterIndex, 0);
    EXPECT_EQ(seen.wildcard.BeforeFirst('|'), "Excel CSV (Tab separated) files (*.csv)");
    // Two unreadable files would compare as equal, so the golden file is first shown to have
    // content.
    ASSERT_FALSE(Read(golden + "grid-export-tab.csv").empty());
    EXPECT_EQ(Read(target), Read(golden + "grid-export-tab.csv"));
    wxString path;
    // What is stored is the folder of the chosen file, without its name.
    ReadWindowConfigString(grid, "ExportPath", path);
    EXPECT_EQ(path, dir);

    // The next dialog starts in the stored folder with the stored filter.
    WriteWindowConfigInt(grid, "ExportFilter", 1);
    // Cancelling is enough here: only what the dialog was opened with is looked at.
    AnswerFileDialog(seen, "", wxID_CANCEL);
    Export();
    EXPECT_EQ(seen.directory, dir);
    EXPECT_EQ(seen.filterIndex, 1);

    // The other filters separate by commas.
    ASSERT_TRUE(grid->ExportCsv(dir + "/comma.csv", ","));
    EXPECT_EQ(Read(dir + "/comma.csv"), Read(golden + "grid-export-comma.csv"));
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(ParameterGridExportTest, ATargetThatCannotBeWrittenShowsE1003)
{
    qzx::MessageRecorder recorder;
    const wxString folder = dir + "/gone";
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString target = folder + "/export.csv";
    SeenDialog seen;
    // The folder still exists while the dialog is up and is removed by this callback, so the
    // chosen path is valid at first and the failure comes from opening the file.
    AnswerFileDialog(seen, target, wxID_OK, 0, [folder] { testsupport::RemoveTree(folder.utf8_string()); });
    Export();
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].message, "E1003 Can not open '" + target + "'!");
    EXPECT_FALSE(wxFileName::FileExists(target));

    // Called directly, the export reports the failure by its return value, without a file dialog.
    EXPECT_FALSE(grid->ExportCsv(folder + "/again.csv", "\t"));
}

// The box of the failed export runs a loop, whose idle time deletes the grid's window when it was
// closed meanwhile: the file dialog, a child of the grid, is gone before, and nothing of the grid is
// touched after the box.
TEST_F(ParameterGridExportTest, WindowDeletedWhileTheFailureIsShownTakesNoDialogWithIt)
{
    const wxString folder = dir + "/gone";
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    // The weak reference turns null when the window is deleted, so it can be tested without
    // touching freed memory.
    const wxWeakRef<wxWindow> alive(frame);
    qzx::MessageRecorder recorder(DeleteWindowWhileShown(frame));
    SeenDialog seen;
    AnswerFileDialog(seen, folder + "/export.csv", wxID_OK, 0,
                     [folder] { testsupport::RemoveTree(folder.utf8_string()); });
    Export();
    EXPECT_EQ(recorder.Messages().size(), 1u);
    EXPECT_FALSE(alive) << "the window stayed";
    // The window is gone already, so TearDown must find nothing to destroy.
    frame = nullptr;
}

// ---- drops

TEST_F(ParameterGridActionsTest, ValueDropsFollowTheUnits)
{
    qzx::MessageRecorder recorder;
    grid->SetModeParValue(-1, document.get());
    Set(kFrequency, "unit", wxVariant("V"));
    // The unit was changed in the document behind the grid's back, so the row is brought up to
    // date before anything is dropped on it.
    grid->UpdateRow(kFrequency);
    const wxPoint voltCell = CellPoint(Row(kFrequency), Col("value"));
    const wxPoint ampereCell = CellPoint(Row(kOutOfRange), Col("value"));
    const wxPoint lockedCell = CellPoint(Row(kLocked), Col("value")); // "V", but read-only
    const wxPoint nameCell = CellPoint(Row(kFrequency), Col("label"));

    {
        // While this object lives, its unit is known during the drag, and a cell can be refused
        // before the drop. The hover checks have to come before the receiving object below, whose
        // constructor clears that unit.
        DataObjectValue dragged(7.5, "V");
        EXPECT_EQ(grid->OnValueDragOver(ampereCell.x, ampereCell.y, wxDragMove), wxDragNone);
        EXPECT_EQ(grid->OnValueDragOver(lockedCell.x, lockedCell.y, wxDragMove), wxDragNone);
        EXPECT_EQ(grid->OnValueDragOver(nameCell.x, nameCell.y, wxDragMove), wxDragNone);
        EXPECT_EQ(grid->OnValueDragOver(voltCell.x, voltCell.y, wxDragMove), wxDragCopy);
        // The data as a drop target receives it, decoded from the payload's bytes.
        DataObjectValue received;
        const Bytes bytes = Payload(dragged);
        ASSERT_TRUE(received.SetData(bytes.size(), bytes.data()));
        EXPECT_EQ(grid->DropValue(voltCell.x, voltCell.y, received), wxDragCopy);
    }
    EXPECT_DOUBLE_EQ(document->GetDouble(kFrequency, "value", 0), 7.5);
    EXPECT_TRUE(recorder.Messages().empty());

    // From another program no unit is known while dragging: the data's unit decides.
    const auto fromOutside = [](double value, const wxString& unit)
    {
        // The bytes are encoded directly and no dragging object is created, so the static unit
        // stays unknown, as in a drag from another program.
        Bytes bytes(DropPayload::kValueSize);
        DropPayload::EncodeValue(value, unit, bytes.data());
        auto received = std::make_unique<DataObjectValue>();
        EXPECT_TRUE(received->SetData(bytes.size(), bytes.data()));
        return received;
    };
    // Without a known unit the hover accepts the ampere cell; the drop then compares the data's
    // own unit "V", refuses it with E201 and leaves 150 in place.
    EXPECT_EQ(grid->OnValueDragOver(ampereCell.x, ampereCell.y, wxDragMove), wxDragCopy);
    EXPECT_EQ(grid->DropValue(ampereCell.x, ampereCell.y, *fromOutside(8, "V")), wxDragNone);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    // Take also empties the recorder, so the later check for one message counts only the write
    // that is out of range.
    EXPECT_TRUE(recorder.Take()[0].message.StartsWith("E201")) << recorder.Messages().size();
    EXPECT_DOUBLE_EQ(document->GetDouble(kOutOfRange, "value", 0), 150);
    EXPECT_EQ(grid->DropValue(voltCell.x, voltCell.y, *fromOutside(9, "V")), wxDragCopy);
    EXPECT_DOUBLE_EQ(document->GetDouble(kFrequency, "value", 0), 9);
    // A value table travels as its text.
    const wxString table = document->GetString(kMode, "value_table", "");
    const wxPoint modeCell = CellPoint(Row(kMode), Col("value"));
    EXPECT_EQ(grid->DropValue(modeCell.x, modeCell.y, *fromOutside(2, table)), wxDragCopy);
    EXPECT_DOUBLE_EQ(document->GetDouble(kMode, "value", 0), 2);
    // Out of range: written nowhere, the write's error shown.
    EXPECT_EQ(grid->DropValue(voltCell.x, voltCell.y, *fromOutside(1000, "V")), wxDragCopy);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_TRUE(recorder.Take()[0].message.StartsWith("E201"));
    EXPECT_DOUBLE_EQ(document->GetDouble(kFrequency, "value", 0), 9);
}

TEST_F(ParameterGridActionsTest, ColumnDropsGiveTheSixCopies)
{
    qzx::MessageRecorder recorder;
    // Data sets and compare values come before the mode, so that the columns for the second set
    // are there when the grid is built.
    SetDataSets(true);
    SetCompareValues();
    grid->SetModeParValue(-1, document.get());
    ASSERT_EQ(grid->GetNumberCols(), 6);
    const char* keys[] = {"value", "value_2", "compare_value", "compare_value_2", "drevan_id"};
    // Each entry names a source, a target and the menu command the drop must send. Of the 25
    // combinations tried, these six copy; the other 19 expect no command.
    const struct
    {
        const char* source;
        const char* target;
        int command;
    } pairs[] = {
        {"value", "value_2", 6024}, {"compare_value", "value_2", 6025}, {"compare_value_2", "value_2", 6026},
        {"value_2", "value", 6027}, {"compare_value", "value", 6028},   {"compare_value_2", "value", 6029},
    };
    for (const char* source : keys)
        for (const char* target : keys)
        {
            int expected = 0;
            for (const auto& p : pairs)
                if (wxString(p.source) == source && wxString(p.target) == target)
                    expected = p.command;
            // Has to live through the whole round, because it holds the source window that the
            // hover check asks for.
            DataObjectColumn dragged(Col(source), grid->GetHandle());
            const bool overValue = wxString(target) == "value" || wxString(target) == "value_2";
            // The hover looks only at the target here. No label drag is under way, so even "value"
            // over "value" is accepted, and it is the drop that turns it down.
            EXPECT_EQ(grid->OnColumnDragOver(LabelX(Col(target)), wxDragMove),
                      overValue ? wxDragCopy : wxDragNone)
                << source << " over " << target;
            DataObjectColumn received;
            const Bytes bytes = Payload(dragged);
            ASSERT_TRUE(received.SetData(bytes.size(), bytes.data()));
            // The log opens after the hover and covers the drop and the yield, so a command that
            // the drop leaves in the queue is counted in this round and not in the next.
            MenuCommandLog log;
            EXPECT_EQ(grid->DropColumn(LabelX(Col(target)), received), expected ? wxDragCopy : wxDragNone)
                << source << " on " << target;
            wxYield();
            EXPECT_EQ(log.ids, expected ? std::vector<int>{expected} : std::vector<int>{})
                << source << " on " << target;
        }
    // A column of another window is refused while dragging.
    DataObjectColumn foreign(Col("value"), frame->GetHandle());
    EXPECT_EQ(grid->OnColumnDragOver(LabelX(Col("value_2")), wxDragMove), wxDragNone);

    // 6029 reaches the copy bound on the top-level window.
    Set(kCounter, "compare_value_2", wxVariant(40.0));
    DataObjectColumn received;
    // The temporary object and its bytes last until the end of the statement, so the pointer stays
    // valid during SetData. The column's source window, null here, is not part of those bytes.
    received.SetData(4, Payload(DataObjectColumn(Col("compare_value_2"), nullptr)).data());
    grid->DropColumn(LabelX(Col("value")), received);
    // The drop sends a command and does not copy by itself, so the value may change only later. 40
    // is written to Compare 2 alone, which shows where the new value came from.
    WaitFor([this] { return document->GetDouble(kCounter, "value", 0) == 40; });
    EXPECT_DOUBLE_EQ(document->GetDouble(kCounter, "value", 0), 40);
}

// ---- drags through the grid's events, the drag loop replaced

TEST_F(ParameterGridActionsTest, CellDragsCarryTheIdTheRowTextAndTheValue)
{
    SetDataSets(true);
    grid->SetModeParValue(-1, document.get());
    struct Seen
    {
        uint32_t id = 0;
        uint32_t currentId = 0;
        wxString text;
        double value = 0;
        wxString unit;
        wxString draggedUnit;
        int flags = 0;
        bool hasId = false, hasValue = false;
    } seen;
    // The hook stands in for the system's drag loop and gets what would have been dragged. It
    // decodes each format from bytes into a fresh object, as a drop target would.
    ParameterGrid::SetDragDropHook(
        [&seen](ParameterGrid&, wxDataObject& data, int flags)
        {
            seen = Seen();
            seen.flags = flags;
            // The static id and unit are read first: the receiving value object created further
            // down clears the unit.
            seen.currentId = DataObjectZRPNativeID::GetCurrentID();
            seen.draggedUnit = DataObjectValue::GetDraggedUnit();
            const wxDataFormat idFormat(DataObjectZRPNativeID::kFormatName);
            const wxDataFormat valueFormat(DataObjectValue::kFormatName);
            if ((seen.hasId = data.IsSupported(idFormat)))
            {
                Bytes bytes(data.GetDataSize(idFormat));
                data.GetDataHere(idFormat, bytes.data());
                DataObjectZRPNativeID received;
                received.SetData(bytes.size(), bytes.data());
                seen.id = received.GetNativeID();
                wxTextDataObject text;
                Bytes textBytes(data.GetDataSize(wxDF_UNICODETEXT));
                data.GetDataHere(wxDF_UNICODETEXT, textBytes.data());
                text.SetData(wxDF_UNICODETEXT, textBytes.size(), textBytes.data());
                seen.text = text.GetText();
            }
            if ((seen.hasValue = data.IsSupported(valueFormat)))
            {
                Bytes bytes(data.GetDataSize(valueFormat));
                data.GetDataHere(valueFormat, bytes.data());
                DataObjectValue received;
                received.SetData(bytes.size(), bytes.data());
                seen.value = received.GetValue();
                seen.unit = received.GetUnit();
            }
            return wxDragCopy;
        });

    // Started on Value 2, the drag carries the id of the second data set, 0x100004 for the
    // parameter 0x20004, while the text describes the whole row with both values.
    grid->StartCellDrag(Row(kFrequency), Col("value_2"));
    EXPECT_EQ(seen.flags, wxDrag_CopyOnly);
    EXPECT_TRUE(seen.hasId);
    EXPECT_EQ(seen.id, 0x100004u); // the second data set's id
    EXPECT_EQ(seen.currentId, 0x100004u);
    EXPECT_EQ(seen.text, "2.01 Frequency = 12.50 Hz | 12.50 Hz \n");
    EXPECT_TRUE(seen.hasValue);
    EXPECT_EQ(seen.value, 12.5);
    EXPECT_EQ(seen.unit, "Hz");
    EXPECT_EQ(seen.draggedUnit, "Hz");
    // The dragged objects end with StartCellDrag, so their static traces are gone as soon as it
    // returns.
    EXPECT_EQ(DataObjectZRPNativeID::GetCurrentID(), 0u);
    EXPECT_FALSE(DataObjectValue::IsUnitKnown());

    grid->StartCellDrag(Row(kMode), Col("label")); // only to the side bar
    EXPECT_EQ(seen.id, kMode);
    EXPECT_FALSE(seen.hasValue);
    grid->StartCellDrag(Row(kMode), Col("value")); // a value table travels as its text
    EXPECT_EQ(seen.unit, "0:Off,1:On,2:Auto");

    // A value list offers nothing to the side bar; a file document neither.
    grid->SetModeParValueList(document.get(), {kFrequency});
    grid->StartCellDrag(0, Col("value"));
    EXPECT_FALSE(seen.hasId);
    EXPECT_TRUE(seen.hasValue);
    seen = Seen();
    grid->StartCellDrag(0, Col("label"));
    EXPECT_EQ(seen.flags, 0); // no drag at all
}

TEST_F(ParameterGridActionsTest, DraggingTheValue1LabelOntoValue2CopiesTheColumn)
{
    SetDataSets(true);
    grid->SetModeParValue(2, document.get());
    // Value 1 becomes 13 while Value 2 keeps its old value, so the copy can be told from what was
    // there before.
    Set(kFrequency, "value", wxVariant(13.0));
    // GetDragColumn gives -1 when nothing is dragged, so -2 shows that the hook never ran. The two
    // drag results start as errors for the same reason.
    int dragColumn = -2;
    wxDragResult overSelf = wxDragError, overOther = wxDragError;
    ParameterGrid::SetDragDropHook(
        [&](ParameterGrid& g, wxDataObject& data, int)
        {
            dragColumn = g.GetDragColumn();
            const wxDataFormat format(DataObjectColumn::kFormatName);
            Bytes bytes(data.GetDataSize(format));
            data.GetDataHere(format, bytes.data());
            DataObjectColumn received;
            received.SetData(bytes.size(), bytes.data());
            // During a real label drag the grid knows its own column and refuses it, while the
            // other value column accepts. The drop is carried out inside the hook, before the drag
            // ends.
            overSelf = g.OnColumnDragOver(LabelX(Col("value")), wxDragMove);
            overOther = g.OnColumnDragOver(LabelX(Col("value_2")), wxDragMove);
            return g.DropColumn(LabelX(Col("value_2")), received);
        });
    // Pressing the button on the label starts the drag. No further pointer movement is needed,
    // since the hook replaces the loop that would follow it.
    ClickLabel(Col("value"));
    EXPECT_EQ(dragColumn, Col("value"));
    EXPECT_EQ(overSelf, wxDragNone);
    EXPECT_EQ(overOther, wxDragCopy);
    EXPECT_EQ(grid->GetDragColumn(), -1);
    // The copy runs as a command and may come after the drag has ended, hence the wait.
    WaitFor([this] { return document->GetDouble(kFrequency, "value_2", 0) == 13; });
    EXPECT_DOUBLE_EQ(document->GetDouble(kFrequency, "value_2", 0), 13);
    EXPECT_EQ(grid->GetSelectedCols().size(), 0u);
}

// ---- context menu

wxString MenuText(wxMenu& menu)
{
    // One line for each item, made of id and label with the & of the shortcut kept, and "--" for a
    // separator. Order, grouping and wording can so be compared as one string.
    wxString text;
    for (wxMenuItem* item : menu.GetMenuItems())
    {
        if (!text.empty())
            text += "\n";
        text += item->IsSeparator() ? wxString("--")
                                    : wxString::Format("%d %s", item->GetId(), item->GetItemLabel());
    }
    return text;
}

TEST_F(ParameterGridActionsTest, ContextMenusPerColumnModeAndWriteAccess)
{
    SetDataSets(true);
    SetCompareValues();
    grid->SetModeParValue(-1, document.get());
    // Each call fills a new menu, so no items pile up. "none" stands for a refused menu, which
    // differs from an empty one.
    const auto menuOf = [this](uint32_t id, const char* key)
    {
        wxMenu menu;
        if (!grid->FillContextMenu(Row(id), Col(key), menu))
            return wxString("none");
        return MenuText(menu);
    };
    EXPECT_EQ(menuOf(kFrequency, "drevan_id"),
              "6003 &Add 'Value 1' to sidebar\n6004 Add 'Value 2' to &sidebar");
    EXPECT_EQ(menuOf(kFrequency, "value"), "6003 &Add 'Value 1' to sidebar\n--\n"
                                           "6022 Copy 'Value 1' to 'Value 2'\n--\n"
                                           "6024 Copy all &displayed 'Value 1' to 'Value 2'");
    EXPECT_EQ(menuOf(kFrequency, "value_2"), "6004 Add 'Value 2' to &sidebar\n--\n"
                                             "6023 Copy 'Value 2' to 'Value 1'\n--\n"
                                             "6027 Copy all &displayed 'Value 2' to 'Value 1'");
    EXPECT_EQ(menuOf(kFrequency, "compare_value"), "6030 Copy 'Compare 1' to 'Value 1'\n--\n"
                                                   "6028 Copy all &displayed 'Compare 1' to 'Value 1'");
    EXPECT_EQ(menuOf(kFrequency, "compare_value_2"), "6031 Copy 'Compare 2' to 'Value 2'\n--\n"
                                                     "6026 Copy all &displayed 'Compare 2' to 'Value 2'");
    // No write access: no one-row copies; no second data set: no side bar for Value 2.
    EXPECT_EQ(menuOf(kLocked, "value"), "6003 &Add 'Value 1' to sidebar\n--\n"
                                        "6024 Copy all &displayed 'Value 1' to 'Value 2'");
    EXPECT_EQ(menuOf(kAddress, "drevan_id"), "6003 &Add 'Value 1' to sidebar");
    // The menu starts directly with the copy of all rows: a separator stands only between groups
    // that have items.
    EXPECT_EQ(menuOf(kAddress, "compare_value"), "6028 Copy all &displayed 'Compare 1' to 'Value 1'");
    EXPECT_EQ(menuOf(kFrequency, "acceptance"), "none");

    wxMenu help;
    ASSERT_TRUE(grid->FillContextMenu(Row(kFrequency), Col("value"), help));
    EXPECT_EQ(help.FindItem(6003)->GetHelp(), "Append to sidebar");
    EXPECT_EQ(help.FindItem(6022)->GetHelp(), "Copy 'Value 1' to 'Value 2' for the selected parameter");
    EXPECT_EQ(help.FindItem(6024)->GetHelp(), "Copy 'Value 1' to 'Value 2' for all displayed parameters");

    // Without data sets: no copies of Value 1, no Compare 2 column.
    SetDataSets(false);
    // The mode is set again because the menus and columns follow the data set switch from there.
    grid->SetModeParValue(-1, document.get());
    EXPECT_EQ(menuOf(kFrequency, "value"), "6003 &Add 'Value 1' to sidebar");
    // Parameter administration copies between the data sets always; MMI administration has none.
    services.accessLevel = 5;
    grid->SetModeParAdmin(-1, document.get());
    EXPECT_EQ(menuOf(kFrequency, "value_2"), "6023 Copy 'Value 2' to 'Value 1'\n--\n"
                                             "6027 Copy all &displayed 'Value 2' to 'Value 1'");
    grid->SetModeParValueList(document.get(), {kFrequency});
    EXPECT_EQ(menuOf(kFrequency, "value"), "6022 Copy 'Value 1' to 'Value 2'\n--\n"
                                           "6024 Copy all &displayed 'Value 1' to 'Value 2'");
    grid->SetModeMMIAdmin(-1, document.get());
    wxMenu none;
    EXPECT_FALSE(grid->FillContextMenu(0, 0, none));
}

TEST_F(ParameterGridActionsTest, RightClickAndKeysAddToTheSideBar)
{
    SetDataSets(true);
    grid->SetModeParValue(-1, document.get());
    std::vector<wxString> commands;
    // Listens at the frame, where the grid's side-bar commands have to arrive.
    frame->Bind(qzxEVT_COMMAND,
                [&commands](qzxCommandEvent& event) { commands.push_back(event.GetCommand()); });

    // Down highlights the first item; Return chooses it.
    struct MenuTyper : wxEventFilter
    {
        MenuTyper() { wxEvtHandler::AddFilter(this); }
        ~MenuTyper() override { wxEvtHandler::RemoveFilter(this); }
        int FilterEvent(wxEvent& event) override
        {
            // Only the first opening is answered. A second menu would otherwise get keys meant for
            // this one.
            if (event.GetEventType() == wxEVT_MENU_OPEN && !typed)
            {
                typed = true;
                // The keys are put off until the handling of the open event is over. Sent at once,
                // they could arrive before the menu is ready for them.
                wxTheApp->CallAfter(
                    []
                    {
                        wxUIActionSimulator sim;
                        sim.Char(WXK_DOWN);
                        // Gives the highlight a chance to be handled before Return. With true, a
                        // call made while another yield is running returns quietly instead of
                        // raising an assertion.
                        wxTheApp->Yield(true);
                        sim.Char(WXK_RETURN);
                    });
            }
            return Event_Skip;
        }
        bool typed = false;
    };
    for (const char* key : {"value", "value_2"})
    {
        // A new typer for each round, because one answers a single menu only.
        MenuTyper typer;
        ClickAt(grid->GetGridWindow(), CellPoint(Row(kMode), Col(key)), wxMOUSE_BTN_RIGHT);
        // The counts add up over the rounds: one command after Value 1, two after Value 2.
        WaitFor([&] { return commands.size() == (wxString(key) == "value" ? 1u : 2u); });
        EXPECT_TRUE(typer.typed) << key;
    }
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0], wxString::Format("add2sidebar(%d)", int(kMode)));
    // Value 2 sends the id of the second data set, 0x100001, where Value 1 sent 0x20001. In the
    // command text they are decimal, 1048577 and 131073.
    EXPECT_EQ(commands[1], wxString::Format("add2sidebar(%d)", int(0x100001)));

    // 6004 only for parameters; nothing beyond the rows.
    grid->SetMenuCell(int(grid->GetIds().size()), 0);
    wxCommandEvent add(wxEVT_MENU, ParameterGrid::ID_ADD_VALUE1_TO_SIDEBAR);
    grid->ProcessWindowEvent(add);
    wxYield();
    EXPECT_EQ(commands.size(), 2u);
}

TEST_F(ParameterGridActionsTest, RightClickBelowTheRowsOpensTheParentsMenu)
{
    grid->SetModeParValue(1, document.get());
    int parentMenus = 0;
    panel->Bind(wxEVT_CONTEXT_MENU, [&parentMenus](wxContextMenuEvent&) { ++parentMenus; });
    const wxSize size = grid->GetGridWindow()->GetClientSize();
    // Makes sure that the click hits empty space: the last row ends more than 40 pixels above the
    // lower edge, and the click lies 10 above it.
    ASSERT_LT(grid->CellToRect(grid->GetNumberRows() - 1, 0).GetBottom() + 40, size.y);
    ClickAt(grid->GetGridWindow(), wxPoint(20, size.y - 10), wxMOUSE_BTN_RIGHT);
    WaitFor([&] { return parentMenus > 0; });
    // Exactly one: the event must reach the panel, and it must not come twice.
    EXPECT_EQ(parentMenus, 1);
}
} // namespace
