// The parameter grid over a document read from a parameter-list fixture: columns per mode and
// access level, cell texts and looks, editing through the popup editors, notifications and the
// copy commands.
#include "params/ParameterGrid.h"

#include "app/document/InverterDocument.h"
#include "app/ValueColours.h"
#include "app/ValueFonts.h"
#include "common.wx/base/formats/XMLNode.h"
#include "common.wx/base/params/ParameterObjectVectorXMLReader.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/controls/ChoicePopupWindow.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"
#include "device/records/ParameterRecord.h"
#include "support/FakeDefinitionAccess.h"
#include "support/FakeDrive.h"
#include "support/RecordingDeviceServices.h"
#include "support/TestEnvironment.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/PopupTestHelpers.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The ids of the fixture's parameters. The low 16 bits are the record's index on the drive, so
// kFrequency, 0x20004, is record 4, and its Index cell reads "4".
constexpr uint32_t kMode = 0x20001;
constexpr uint32_t kAddress = 0x20002;
constexpr uint32_t kCounter = 0x20003;
constexpr uint32_t kFrequency = 0x20004;
constexpr uint32_t kLocked = 0x20005;
constexpr uint32_t kOutOfRange = 0x20006;
// Never among the rows of the value mode, even with all groups selected; it appears when the
// administration mode shows group 9.
constexpr uint32_t kHidden = 0x20007;
constexpr uint32_t kExplicitSet = 0x20008;
// Its value, 1 or 0, decides whether the value mode has columns for the second data set; see
// SetDataSets.
constexpr uint32_t kDataSets = 0x2008A;
// Once this parameter loses its compare_value, the copy commands for compare values are disabled,
// even though other parameters still have theirs.
constexpr uint32_t kCompareMark = 0x20146;

// Builds a real grid in a shown frame over a document read from the fixture file. SetUp leaves the
// grid without mode and document: each test first sets the access level and the properties it
// needs and then sets a mode, because the columns and cell looks follow from the state at that
// moment.
class ParameterGridTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The starting level; a test that needs another one assigns it before setting the grid's
        // mode.
        services.accessLevel = 2;
        // Saved column widths of earlier grids would replace the built ones.
        if (wxConfigBase* config = wxConfigBase::Get())
            for (const char* name : {"ParValue", "ParSelect", "ParAdmin", "MMIAdmin"})
                config->DeleteGroup(wxString("/LastRun/Grid") + name);
        document = std::make_unique<InverterDocument>();
        const wxString path = wxString(testsupport::TestDataDir()) + "/params/grid-document.xml";
        ASSERT_TRUE(
            qzx::ReadParameterObjectVectorXML(XMLNode::ParseFile(path, "doc"), document->GetParameters()));
        frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(40, 40), wxSize(900, 420));
        // The frame is the grid's parent and deletes it, so neither of the two is held by a smart
        // pointer.
        grid = new ParameterGrid(frame, "grid");
        frame->Show();
        // Focus, typed keys and popups need a window that is really on the screen, and showing it
        // may take some turns of the event loop.
        WaitFor([this] { return frame->IsShownOnScreen(); });
    }

    void TearDown() override
    {
        // Destroying a top-level window only schedules its deletion. The yield lets the event loop
        // run before the document goes, since the grid was given a plain pointer to that document.
        frame->Destroy();
        wxYield();
        document.reset();
    }

    void SetDataSets(bool on) { Set(kDataSets, "value", wxVariant(long(on ? 1 : 0))); }

    void Set(uint32_t id, const wxString& key, const wxVariant& value)
    {
        // A failed assertion in a helper leaves only the helper: the test is marked as failed but
        // runs on. The grid is brought up to date separately, by setting the mode, UpdateRow or
        // NotifyListeners.
        ASSERT_TRUE(document->GetParameters().SetProperty(int32_t(id), key, value, SetMode::AssignOrAdd));
    }

    // Compare values as the compare commands leave them: every parameter but the Mode one.
    void SetCompareValues()
    {
        // Neither kMode nor kAddress is in the list, so the compare cells of both stay empty;
        // CellTextsAndLooks relies on this for the colour of a missing compare value.
        for (uint32_t id :
             {kCounter, kFrequency, kLocked, kOutOfRange, kExplicitSet, kDataSets, kCompareMark})
        {
            Set(id, "compare_value", document->GetVariant(id, "value", wxVariant()));
            Set(id, "compare_value_2", document->GetVariant(id, "value_2", wxVariant()));
        }
        // The counter's own value is 42, so 41 gives one row in which the compare value differs
        // from the value.
        Set(kCounter, "compare_value", wxVariant(41.0));
        Set(kCounter, "compare_value_2", wxVariant(41.0));
        // The writes above must not count as changes by the user: the cell test expects the normal
        // font in these rows, not the one for modified values.
        for (uint32_t id :
             {kCounter, kFrequency, kLocked, kOutOfRange, kExplicitSet, kDataSets, kCompareMark})
            document->GetParameters().ClearModified(int32_t(id));
    }

    // "Label" or "Label*" for an editable column.
    std::vector<wxString> Labels() const
    {
        // The star comes from the column's own flag. A single cell can still be read-only in a
        // starred column, as the value of kLocked is at access level 3.
        std::vector<wxString> labels;
        for (int col = 0; col < grid->GetNumberCols(); ++col)
            labels.push_back(grid->GetColLabelValue(col) + (grid->GetColumns()[col].editable ? "*" : ""));
        return labels;
    }

    void SendCommand(int id)
    {
        // The event is handled before the call returns, so a test can check the result on the next
        // line. As a command event it also travels up to the parents, which is how a command the
        // grid does not handle itself reaches the frame.
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(grid);
        grid->ProcessWindowEvent(command);
    }

    // An id without a row gives a negative result, so a test that is not sure of the row checks it
    // before using it as a cell position.
    int Row(uint32_t id) const { return grid->FindRow(id); }
    int Col(const char* key) const { return grid->FindColumn(key); }
    wxString Text(uint32_t id, const char* key) const { return grid->GetCellValue(Row(id), Col(key)); }
    wxColour Background(uint32_t id, const char* key) const
    {
        return grid->GetCellBackgroundColour(Row(id), Col(key));
    }

    // Members are destroyed in reverse order, so the services and definitions declared here
    // outlive the document declared after them.
    testsupport::RecordingDeviceServices services;
    testsupport::FakeDefinitionAccess definitions; // no definition properties beside the fixture's
    std::unique_ptr<InverterDocument> document;
    wxFrame* frame = nullptr;
    // Must point to a live grid, or to one that goes with the frame, when a test ends its use of
    // the helpers; a test that destroys the grid puts a new one here.
    ParameterGrid* grid = nullptr;
};

using LabelList = std::vector<wxString>;

// One grid runs through all the cases in turn, so the test also covers the change from each mode's
// columns to the next one's. The expected labels carry a star where the column is editable.
TEST_F(ParameterGridTest, ColumnsByModeAccessLevelDataSetsAndCompareValues)
{
    const struct
    {
        int mode;
        int level;
        bool dataSets;
        bool compare;
        LabelList expected;
    } cases[] = {
        {ModeParValue, 2, false, false, {"Number", "Name", "Value 1*", "Acceptance"}},
        {ModeParValue, 2, false, true, {"Number", "Name", "Value 1*", "Compare 1"}},
        {ModeParValue, 2, true, true, {"Number", "Name", "Value 1*", "Value 2*", "Compare 1", "Compare 2"}},
        {ModeParSelect, 2, true, true, {"Number", "Name", "Value 1*", "Value 2*", "Acceptance"}},
        {ModeParValueList, 2, false, false, {"Number", "Name", "Value 1*", "Value 2*"}},
        {ModeParAdmin,
         3,
         false,
         false,
         {"Number", "Name", "Read Level*", "Write Level*", "Acceptance", "Min Value", "Max Value", "Value 1*",
          "Value 2*"}},
        {ModeParAdmin,
         4,
         false,
         false,
         {"Index", "Number", "Name", "Controller", "Group", "Group Index", "Read Level*", "Write Level*",
          "Acceptance", "German Name", "English Name", "Unit", "Min Value", "Max Value", "Value 1*",
          "Value 2*"}},
        {ModeParAdmin,
         5,
         true,
         false,
         {"Index", "Number", "Name", "Controller*", "Group*", "Group Index*", "Read Level*", "Write Level*",
          "Acceptance*", "German Name*", "English Name*", "Unit*", "Min Value*", "Max Value*", "Value 1*",
          "Value 2*"}},
        {ModeMMIAdmin, 3, false, false, {"Index", "Name", "Group", "Read Level*"}},
        {ModeMMIAdmin,
         5,
         false,
         false,
         {"Index", "Name", "Controller*", "Group*", "Group Index*", "Read Level*", "Write Level*",
          "Acceptance*", "German Name*", "English Name*", "Unit*", "Min Value*", "Max Value*", "Default*",
          "Value 1*"}},
    };
    for (const auto& c : cases)
    {
        // Set before the mode, because the columns are chosen when the mode is set.
        services.accessLevel = c.level;
        SetDataSets(c.dataSets);
        // Takes back what an earlier case with compare values left behind, so that a case without
        // them does not inherit the compare state.
        document->GetParameters().RemoveProperty(kCompareMark, "compare_value");
        if (c.compare)
            SetCompareValues();
        switch (c.mode)
        {
        case ModeParValue:
            grid->SetModeParValue(-1, document.get());
            break;
        case ModeParSelect:
            grid->SetModeParSelect(-1, document.get());
            break;
        case ModeParValueList:
            // The list holds an id the document lacks; the columns are the same as for a list of
            // known ids. Both value columns are expected here although the data sets are switched
            // off.
            grid->SetModeParValueList(document.get(), {kFrequency, kMode, 0x2FFFF});
            break;
        case ModeParAdmin:
            grid->SetModeParAdmin(-1, document.get());
            break;
        case ModeMMIAdmin:
            grid->SetModeMMIAdmin(-1, document.get());
            break;
        }
        EXPECT_EQ(Labels(), c.expected) << c.mode << " level " << c.level;
        // The list mode shares the window name of the value mode, so it is the one case that does
        // not take its name from the catalogue.
        EXPECT_EQ(grid->GetName(),
                  c.mode == ModeParValueList ? "ParValue" : ParameterGridCatalogue::GetWindowName(c.mode));
        // A width of 0 hides wxGrid's own row labels; the parameter number is an ordinary column
        // instead.
        EXPECT_EQ(grid->GetRowLabelSize(), 0);
    }
}

TEST_F(ParameterGridTest, RowsFollowTheModesSelection)
{
    // Group -1 selects all groups. The expected ids leave out kHidden, which this mode does not
    // show.
    grid->SetModeParValue(-1, document.get());
    EXPECT_EQ(grid->GetIds(), (std::vector<uint32_t>{kMode, kAddress, kCounter, kFrequency, kLocked,
                                                     kOutOfRange, kExplicitSet, kDataSets, kCompareMark}));
    EXPECT_EQ(grid->GetNumberRows(), 9);
    // Changes the group alone; mode and document stay as they were set before.
    grid->SetGroup(2);
    EXPECT_EQ(grid->GetIds(), (std::vector<uint32_t>{kFrequency, kLocked, kOutOfRange, kExplicitSet}));
    EXPECT_EQ(grid->GetNumberRows(), 4);
    grid->SetModeParAdmin(9, document.get()); // the hidden group only for administration
    EXPECT_EQ(grid->GetIds(), (std::vector<uint32_t>{kHidden, kDataSets, kCompareMark}));
    // A listed id the document lacks gets no row.
    grid->SetModeParValueList(document.get(), {kFrequency, 0x2FFFF, kMode});
    // The rows keep the order of the given list, not that of the ids: kFrequency comes first
    // although its id is the larger one, and kMode lands in row 1 with no gap for the missing id.
    EXPECT_EQ(grid->GetIds(), (std::vector<uint32_t>{kFrequency, kMode}));
    EXPECT_EQ(grid->FindRow(kMode), 1);
    grid->SetModeMMIAdmin(-1, document.get());
    // This mode shows a different range of ids from the same document; none of the 0x2xxxx
    // parameters appear.
    EXPECT_EQ(grid->GetIds(), (std::vector<uint32_t>{0xE0001}));
    EXPECT_EQ(grid->GetCellValue(0, 1), "Display contrast");
    // Administration modes without a document: named, but no columns and no rows.
    grid->SetModeParAdmin(-1, nullptr);
    // The grid had a column set and a row from the mode before, so this also checks that they are
    // removed.
    EXPECT_EQ(grid->GetNumberCols(), 0);
    EXPECT_EQ(grid->GetNumberRows(), 0);
    EXPECT_EQ(grid->GetName(), "ParAdmin");
}

// The access levels of a record: a level with a name shows its number and name; level 0, which has
// no name, shows its number alone.
TEST_F(ParameterGridTest, AccessLevelCellsShowTheLevelsName)
{
    constexpr uint32_t kContrast = 0xE0001;
    const struct
    {
        int applicationLevel;
        long level;
        const char* expected;
    } cases[] = {{5, 0, "0"}, {5, 2, "2: User"}, {5, 5, "5: Developer"}, {3, 3, "3: OEM"}, {3, 0, "0"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("level " + std::to_string(c.level) + " at " + std::to_string(c.applicationLevel));
        services.accessLevel = c.applicationLevel;
        // Both levels get the same value, so one expected text serves for the read and the write
        // column.
        Set(kContrast, "pwl_rd", wxVariant(c.level));
        Set(kContrast, "pwl_wr", wxVariant(c.level));
        grid->SetModeMMIAdmin(-1, document.get());
        EXPECT_EQ(Text(kContrast, "pwl_rd"), wxString(c.expected));
        // In this mode the write level has a column at application level 5 but not at level 3,
        // where FindColumn would have nothing to find.
        if (c.applicationLevel == 5)
        {
            EXPECT_EQ(Text(kContrast, "pwl_wr"), wxString(c.expected));
        }
    }
    // Taken after the loop, so the picture shows the last case: level 0 at application level 3.
    SaveWindowShot(frame, "parameter-grid-mmi-levels.png");
}

TEST_F(ParameterGridTest, CellTextsAndLooks)
{
    // Level 3 is the lowest at which invalid values get their own colour; the second part of the
    // test goes to 2 and expects the colour to be gone.
    services.accessLevel = 3;
    SetCompareValues();
    grid->SetModeParValue(-1, document.get());
    SaveWindowShot(frame, "parameter-grid.png");

    // Each entry gives a cell's text, background and read-only state. They also show which look
    // wins: kMode's first value differs from the second, but being invalid it takes the invalid
    // colour, while the second value takes the difference colour.
    const struct
    {
        uint32_t id;
        const char* key;
        const char* text;
        wxColour background;
        bool readOnly;
    } cells[] = {
        // Number missing from the value table; the data sets differ, but the value is invalid.
        {kMode, "value", "5: ", GetInvalidValueColour(), false},
        {kMode, "value_2", "1: On", GetDataSet2DiffColour(), false},
        {kMode, "compare_value", "", GetCompareMissingColour(), true},
        {kAddress, "value", "192.168.0.1", GetEditableColour(), false},
        {kAddress, "value_2", "", GetReadOnlyColour(), true},
        {kAddress, "compare_value", "", GetCompareMissingColour(), true}, // not the address 0.0.0.0
        {kAddress, "compare_value_2", "", GetReadOnlyColour(), true},
        {kCounter, "value", "42", GetEditableColour(), false},
        {kCounter, "compare_value", "41", GetCompareDiffColour(), true},
        {kFrequency, "value", "12.50 Hz", GetEditableColour(), false},
        {kFrequency, "compare_value", "12.50 Hz", GetReadOnlyColour(), true},
        {kFrequency, "drevan_id", "2.01", GetReadOnlyColour(), true},
        {kFrequency, "label", "Frequency", GetReadOnlyColour(), true},
        {kLocked, "value", "1.0 V", GetReadOnlyColour(), true}, // write level 5: no difference colour
        {kOutOfRange, "value", "150.0 A", GetInvalidValueColour(), false},
        {kOutOfRange, "compare_value", "150.0 A", GetInvalidValueColour(), true},
        {kExplicitSet, "value", "3", GetDataSet1DiffColour(), false},
        {kExplicitSet, "value_2", "4", GetDataSet2DiffColour(), false},
    };
    for (const auto& c : cells)
    {
        // A missing row or column would turn the checks below into accesses with a negative index,
        // so the test stops here instead.
        ASSERT_GE(Row(c.id), 0) << c.id;
        ASSERT_GE(Col(c.key), 0) << c.key;
        EXPECT_EQ(Text(c.id, c.key), c.text) << c.id << " " << c.key;
        EXPECT_EQ(Background(c.id, c.key), c.background) << c.id << " " << c.key;
        EXPECT_EQ(grid->IsReadOnly(Row(c.id), Col(c.key)), c.readOnly) << c.id << " " << c.key;
        // Nothing has been changed yet, so the normal font is expected even in cells with a
        // special background.
        EXPECT_EQ(grid->GetCellFont(Row(c.id), Col(c.key)), GetNormalFont()) << c.id << " " << c.key;
    }

    // Below level 3 no invalid-value colour.
    services.accessLevel = 2;
    // The level takes effect when the mode is set again, not by the assignment alone.
    grid->SetModeParValue(-1, document.get());
    EXPECT_EQ(Background(kOutOfRange, "value"), GetEditableColour());

    // Changed values: the offline font in a file document, red in a device document.
    document->GetParameters().SetProperty(kFrequency, "value", wxVariant(20.0), SetMode::AssignOrAdd);
    // The mark is set by hand here; an edit through the grid gets it on its own, as
    // TypedDigitsSetTheDocumentsValue checks.
    document->GetParameters().MarkPropertyModified(kFrequency, "value");
    grid->UpdateRow(kFrequency);
    EXPECT_EQ(Text(kFrequency, "value"), "20.00 Hz");
    EXPECT_EQ(grid->GetCellFont(Row(kFrequency), Col("value")), GetModifiedOfflineFont());
    EXPECT_EQ(grid->GetCellTextColour(Row(kFrequency), Col("value")), GetModifiedOfflineColour());
    // The mark belongs to one property, so the second value in the same row keeps the normal font.
    EXPECT_EQ(grid->GetCellFont(Row(kFrequency), Col("value_2")), GetNormalFont());
    // A port name is enough to make this a device document; no connection is opened. The same
    // modified value then takes the online look once its row is drawn anew.
    document->SetPort("Simulator");
    grid->UpdateRow(kFrequency);
    EXPECT_EQ(grid->GetCellFont(Row(kFrequency), Col("value")), GetModifiedOnlineFont());
    EXPECT_EQ(grid->GetCellTextColour(Row(kFrequency), Col("value")), GetModifiedOnlineColour());
    document->SetPort("");
}

TEST_F(ParameterGridTest, AdministrationCellsShowTablesAndUnits)
{
    services.accessLevel = 5;
    // Unit 1 and group 2 together name group 34, since each controller covers 32 groups: 1 x 32 +
    // 2 = 34.
    Set(kFrequency, "ucsel", wxVariant(1L));
    Set(kFrequency, "group", wxVariant(2L));
    Set(kFrequency, "pwl_rd", wxVariant(3L));
    grid->SetModeParAdmin(-1, document.get());
    // The refresh and the wait for pending events let the grid paint its new columns before the
    // picture is taken.
    grid->Refresh();
    WaitFor([] { return !wxTheApp->Pending(); });
    wxYield();
    SaveWindowShot(frame, "parameter-grid-admin.png");
    EXPECT_EQ(Text(kFrequency, "ucsel"), "1: Pwr");
    EXPECT_EQ(Text(kFrequency, "pwl_rd"), "3: OEM");
    EXPECT_EQ(Text(kFrequency, "pwl_wr"), "2: User");
    EXPECT_EQ(Text(kFrequency, "status"), "1: Ready");
    EXPECT_EQ(Text(kFrequency, "limit_hi"), "100.00 Hz");
    EXPECT_EQ(Text(kFrequency, "index"), "4");
    EXPECT_EQ(Text(kFrequency, "group"), "2: group 34"); // controller 1: groups 32 to 63, unnamed
    // The width is measured from a run of wide letters in the grid's font, so the expectation
    // holds whatever font size the platform uses.
    EXPECT_EQ(grid->GetColSize(Col("label")), grid->GetTextExtent("MMMMMMMMMMMMMMMMM").x);
    int horizontal = 0, vertical = 0;
    grid->GetCellAlignment(Row(kFrequency), Col("index"), &horizontal, &vertical);
    EXPECT_EQ(horizontal, wxALIGN_RIGHT);
    EXPECT_EQ(vertical, wxALIGN_CENTRE);
    // GetCellProperties collects what an editor needs for one cell: for a number the unit and
    // limits, for the address a flag for text input and no unit.
    PropertyMap properties;
    ASSERT_TRUE(grid->GetCellProperties(Row(kFrequency), Col("value"), properties));
    EXPECT_EQ(properties.GetAsString("unit"), "Hz");
    EXPECT_DOUBLE_EQ(properties.GetAsDouble("limit_hi", 0), 100);
    EXPECT_DOUBLE_EQ(properties.GetAsDouble("epsilon_rel", 0), 1.1920928955078125e-07);
    PropertyMap address;
    ASSERT_TRUE(grid->GetCellProperties(Row(kAddress), Col("value"), address));
    EXPECT_TRUE(address.GetBool("is_string_editor"));
    EXPECT_FALSE(address.Has("unit"));
    PropertyMap secondSet;
    // False means that the parameter lacks this property, not that the map is empty: the value
    // table template is filled in all the same.
    EXPECT_FALSE(grid->GetCellProperties(Row(kAddress), Col("value_2"), secondSet));
    EXPECT_EQ(secondSet.GetAsString("value_table_generate_template"), "#: $");
}

// Adds real key input to the grid fixture. An edit starts in the grid, goes on in a popup window
// with its own text field and ends asynchronously, so the helpers wait at each of these borders
// before the next key or check.
class ParameterGridEditTest : public ParameterGridTest
{
protected:
    // Waits for the focus as well as the window, because later keys are sent to whatever has the
    // focus. The result is null if no popup came, so callers check it.
    qzx::TextEditWithUnitPopupWindow* WaitForTextPopup()
    {
        WaitFor(
            []
            {
                auto* popup = FindShownWindow<qzx::TextEditWithUnitPopupWindow>();
                return popup && wxWindow::FindFocus() == popup->GetTextField();
            });
        return FindShownWindow<qzx::TextEditWithUnitPopupWindow>();
    }

    // The grid ends the edit and the popup disappears in separate steps. Both must be over, and
    // queued events handled, before a test reads cells or starts another edit.
    void WaitForEditEnd()
    {
        EXPECT_TRUE(WaitFor([this] { return !grid->IsCellEditControlEnabled(); })) << "edit end";
        EXPECT_TRUE(WaitFor([] { return !FindShownWindow<qzx::TextEditWithUnitPopupWindow>(); }))
            << "popup gone";
        wxYield();
    }

    // The first character opens the editor on the cell, the rest goes to the popup's field.
    void TypeIntoCell(uint32_t id, const char* key, const wxString& typed)
    {
        // The text must not be empty, as its first character is the key that opens the editor.
        grid->SetGridCursor(Row(id), Col(key));
        // The grid itself takes the focus (it wants all keys).
        PressKey(grid, int(typed[0].GetValue()));
        qzx::TextEditWithUnitPopupWindow* popup = WaitForTextPopup();
        ASSERT_TRUE(popup) << typed;
        // Exactly the first character has to be in the field: the key that opened the editor must
        // be neither lost nor entered twice.
        ASSERT_EQ(popup->GetTextField()->GetValue(), typed.Left(1));
        // Starts at 1 because the character at 0 has already arrived. For "42" the grid gets the 4
        // and the popup the 2.
        for (size_t i = 1; i < typed.size(); ++i)
            PressKey(nullptr, int(typed[i].GetValue()));
        EXPECT_EQ(popup->GetTextField()->GetValue(), typed);
        PressKey(nullptr, WXK_RETURN);
        WaitForEditEnd();
    }
};

TEST_F(ParameterGridEditTest, TypedDigitsSetTheDocumentsValue)
{
    qzx::MessageRecorder recorder;
    grid->SetModeParValue(-1, document.get());
    TypeIntoCell(kFrequency, "value", "42");
    // The document takes the bare number; the two decimals and the unit in the cell are added when
    // its text is formed.
    EXPECT_DOUBLE_EQ(document->GetDouble(kFrequency, "value", 0), 42);
    EXPECT_TRUE(document->GetParameters().IsPropertyModified(kFrequency, "value"));
    // The cell follows the document with some delay. The result of the wait is not used, because
    // the check after it reports the text actually found.
    WaitFor([this] { return Text(kFrequency, "value") == "42.00 Hz"; });
    EXPECT_EQ(Text(kFrequency, "value"), "42.00 Hz");
    EXPECT_EQ(grid->GetCellFont(Row(kFrequency), Col("value")), GetModifiedOfflineFont());
    EXPECT_TRUE(recorder.Messages().empty());
}

// A scroll that comes right after an edit, before the call queued to destroy the hidden editor has
// run (a quick Tab into a column off screen): a scroll moves every child of the cell window, which
// GTK refuses for a hidden one with a Gtk-CRITICAL.
TEST_F(ParameterGridEditTest, AScrollRightAfterAnEditMovesNoHiddenControl)
{
    grid->SetModeParValue(-1, document.get());
    // The window is made too small for the columns and rows, as otherwise there would be nothing
    // to scroll.
    frame->SetClientSize(wxSize(220, 120));
    ASSERT_TRUE(WaitFor([this] { return frame->GetClientSize() == wxSize(220, 120); }));
    grid->SetGridCursor(Row(kFrequency), Col("value"));
    grid->EnableCellEditControl(true);
    ASSERT_NE(WaitForTextPopup(), nullptr);
    // From here until the scroll nothing may run the event loop, as that would carry out the
    // queued destruction and take away the hidden editor the test is about.
    grid->DisableCellEditControl();
    int hidden = 0;
    for (wxWindow* child : grid->GetGridWindow()->GetChildren())
        hidden += child->IsShown() ? 0 : 1;
    // Guards the setup: without a hidden child in the cell window the scroll below would prove
    // nothing.
    ASSERT_GT(hidden, 0) << "no hidden editor right after the edit";
    int x = 0;
    int y = 0;
    grid->GetViewStart(&x, &y);
    // The target is counted from the present view position in scroll units, because opening the
    // editor may already have scrolled the cell into view.
    grid->Scroll(x + 5, y + 2);
    grid->GetViewStart(&x, &y);
    EXPECT_GT(x + y, 0) << "the grid did not scroll";
    // Only now may the event loop run and remove the hidden editor.
    WaitForEditEnd();
}

TEST_F(ParameterGridEditTest, ValueEditOnAConnectedDriveChangesItsRecord)
{
    // The fake drive stands at serial port 7, the port that OpenDevice is given below as COM7.
    std::unique_ptr<testsupport::FakeDrive> drive = testsupport::FakeDrive::Serial(7);
    ParameterRecord record;
    record.Clear();
    // The record carries just the low half of the id: 0x20004 becomes 4.
    record.SetIndex(static_cast<uint16_t>(kFrequency & 0xFFFF));
    // Starts at 50 so that the 42 typed later is clearly a change on the drive.
    record.SetFloat(ParameterRecord::kValue, 50.0f);
    drive->SetParameter(record);
    qzx::MessageRecorder recorder;
    ASSERT_TRUE(document->OpenDevice("serial://COM7"));
    // The connection is set up while events are handled, so the document is not connected yet when
    // OpenDevice returns.
    ASSERT_TRUE(WaitFor([this] { return document->GetState() == InverterDocument::kStateConnected; }));
    document->SetReady();
    grid->SetModeParValue(-1, document.get());
    TypeIntoCell(kFrequency, "value", "42");
    // Setting the document's value and writing it to the drive are separate steps; the wait ends
    // when the fake drive's own record holds 42.
    EXPECT_TRUE(WaitFor(
        [&]
        {
            return drive->Parameter(static_cast<uint16_t>(kFrequency & 0xFFFF))
                       .GetFloat(ParameterRecord::kValue) == 42.0f;
        }))
        << drive->Parameter(static_cast<uint16_t>(kFrequency & 0xFFFF)).GetFloat(ParameterRecord::kValue);
    // Unlike in a file document, the modified mark does not stay: it goes once the value has been
    // written.
    EXPECT_TRUE(
        WaitFor([this] { return !document->GetParameters().IsPropertyModified(kFrequency, "value"); }));
    EXPECT_TRUE(recorder.Messages().empty());
    // The grid lets go of the document before the connection is closed, so it takes no part in the
    // changes that closing brings.
    grid->SetModeParValue(-1, nullptr);
    document->CloseDevice();
}

TEST_F(ParameterGridEditTest, BadAddressShowsE201OnAYellowCellThenTheOldAddress)
{
    wxColour whileShown;
    wxString message;
    // The handler runs while the box counts as shown, which is the only moment at which the
    // highlighted cell can be observed.
    qzx::MessageRecorder recorder(
        [&](const qzx::MessageRequest& request)
        {
            whileShown = Background(kAddress, "value");
            message = request.message;
            return wxID_CLOSE;
        });
    grid->SetModeParValue(-1, document.get());
    TypeIntoCell(kAddress, "value", "192.168.300.1");
    // The box comes after the edit has ended, not during the Return key, so the test has to wait
    // for it.
    WaitFor([&] { return !message.empty(); });
    EXPECT_TRUE(message.StartsWith("E201")) << message;
    EXPECT_EQ(whileShown, GetEditHighlightColour());
    EXPECT_EQ(Background(kAddress, "value"), GetEditableColour());
    EXPECT_EQ(Text(kAddress, "value"), "192.168.0.1");
    // The address is stored as one number, first part highest: 192 x 16777216 + 168 x 65536 + 0 x
    // 256 + 1 = 3232235521, the address before the edit.
    EXPECT_DOUBLE_EQ(document->GetDouble(kAddress, "value", 0), 3232235521.0);

    TypeIntoCell(kAddress, "value", "10.0.0.2");
    // 10 x 16777216 + 2 = 167772162. After a refusal the same cell can be edited again, and the
    // count below shows that no second box came.
    EXPECT_DOUBLE_EQ(document->GetDouble(kAddress, "value", 0), 167772162.0);
    EXPECT_EQ(recorder.Messages().size(), 1u);
}

TEST_F(ParameterGridEditTest, MinValueEditInAdministrationWritesNoDevice)
{
    qzx::MessageRecorder recorder;
    services.accessLevel = 5;
    document->SetPort("Simulator"); // a device document without a link: a device write would fail
    grid->SetModeParAdmin(-1, document.get());
    TypeIntoCell(kFrequency, "limit_lo", "5");
    EXPECT_DOUBLE_EQ(document->GetDouble(kFrequency, "limit_lo", 0), 5);
    // Gives a message that was queued by the edit the chance to arrive before the list is checked.
    wxYield();
    EXPECT_TRUE(recorder.Messages().empty());
    document->SetPort("");
}

TEST_F(ParameterGridEditTest, NotificationDuringAnEditReachesTheRowAfterwards)
{
    grid->SetModeParValue(-1, document.get());
    EXPECT_EQ(Text(kCounter, "value"), "42");
    grid->SetGridCursor(Row(kFrequency), Col("value"));
    // F2 opens the editor without typing into it, so the edit can be cancelled with nothing
    // entered.
    PressKey(grid, WXK_F2);
    qzx::TextEditWithUnitPopupWindow* popup = WaitForTextPopup();
    ASSERT_TRUE(popup);
    SaveWindowShot(popup, "parameter-grid-editor.png");
    EXPECT_TRUE(grid->IsEditing());
    Set(kCounter, "value", wxVariant(43.0));
    // The counter's row is not the one being edited, yet its text stays at 42 while the editor is
    // open; the grid keeps the notification and updates the row after the edit.
    document->NotifyListeners(kCounter);
    wxYield();
    EXPECT_EQ(Text(kCounter, "value"), "42");
    // Escape ends the edit without a new value, so the update that follows can come only from the
    // kept notification.
    PressKey(popup->GetTextField(), WXK_ESCAPE);
    WaitForEditEnd();
    EXPECT_FALSE(grid->IsEditing());
    WaitFor([this] { return Text(kCounter, "value") == "43"; });
    EXPECT_EQ(Text(kCounter, "value"), "43");
}

// The box of a refused value (a bad address) comes once the grid has the receipt, and its loop's idle
// time deletes a window closed meanwhile: the grid that showed the box touches nothing of itself
// afterwards.
TEST_F(ParameterGridEditTest, ReceiptBoxWhoseLoopDeletesTheGridsWindowTouchesNothingOfIt)
{
    // A window of its own, because the handler deletes it during the test; the fixture's frame has
    // to remain for TearDown.
    auto* window = new wxFrame(nullptr, wxID_ANY, "window", wxPoint(60, 60), wxSize(600, 300));
    auto* own = new ParameterGrid(window, "grid");
    window->Show();
    own->SetModeParValue(-1, document.get());
    // Becomes null when the grid is destroyed, so the test can ask about the grid without touching
    // it.
    const wxWeakRef<wxWindow> alive(own);
    qzx::MessageRecorder boxes(DeleteWindowWhileShown(window));
    // True means that the value was passed on, not that it was accepted. The refusal arrives later
    // as a receipt, and the box is shown from there.
    ASSERT_TRUE(
        own->ApplyCellValue(own->FindRow(kAddress), own->FindColumn("value"), wxVariant("192.168.300.1")));
    EXPECT_TRUE(WaitFor([&] { return !boxes.Messages().empty(); }));
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_TRUE(boxes.Messages()[0].message.StartsWith("E201")) << boxes.Messages()[0].message;
    EXPECT_FALSE(alive) << "the window stayed";
    // The refused address left the document at 192.168.0.1.
    EXPECT_DOUBLE_EQ(document->GetDouble(kAddress, "value", 0), 3232235521.0);
}

// The grid goes while a value cell is edited in its popup, a number or a choice (whose editor is not
// its column's): after another row was drawn anew, which drops the grid's looks of its cells, or after
// the document was let go, as a closing window does first. The edit ends with the grid and writes
// nothing; the grid's destruction uses no row, editor or cell control that is gone already.
TEST_F(ParameterGridEditTest, GridDestroyedDuringAnEditEndsItAndWritesNothing)
{
    // Number and choice use different editors, and each is tried with the document still attached
    // and with it let go first.
    const struct
    {
        const char* name;
        uint32_t id;
        bool detached;
    } cases[] = {{"number, row drawn anew", kFrequency, false},
                 {"choice, row drawn anew", kMode, false},
                 {"number, document let go", kFrequency, true},
                 {"choice, document let go", kMode, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Taken anew in each round and compared as text, so the same check fits a number and a
        // choice.
        const wxString before = document->GetVariant(c.id, "value", wxVariant()).MakeString();
        grid->SetModeParValue(-1, document.get());
        grid->SetGridCursor(Row(c.id), Col("value"));
        PressKey(grid, WXK_F2);
        // Looks for the general popup type, as the choice does not open the text popup that
        // WaitForTextPopup expects.
        ASSERT_TRUE(WaitFor([] { return FindShownWindow<qzx::PopupWindow>() != nullptr; }));
        ASSERT_TRUE(grid->IsCellEditControlEnabled());
        // Draws a row other than the edited one, which drops the grid's cell looks while the
        // editor is still in use.
        grid->UpdateRow(kCounter);
        if (c.detached)
            grid->SetDocument(nullptr);
        grid->Destroy();
        EXPECT_TRUE(WaitFor([] { return FindShownWindow<qzx::PopupWindow>() == nullptr; }));
        EXPECT_EQ(document->GetVariant(c.id, "value", wxVariant()).MakeString(), before);
        EXPECT_FALSE(document->GetParameters().IsPropertyModified(int32_t(c.id), "value"));
        // The next round and the fixture's helpers need a live grid. The size event makes the
        // frame fit its only child to the client area again, which a child added later would not
        // get by itself.
        grid = new ParameterGrid(frame, "grid");
        frame->SendSizeEvent();
    }
}

TEST_F(ParameterGridTest, CopyAllSkipsRowsWithoutSecondSetAndReportsRefusalsOnce)
{
    qzx::MessageRecorder recorder;
    SetDataSets(true);
    grid->SetModeParValue(2, document.get()); // Frequency, Locked, Out of range, Explicit set
    // Differs from the second value, so the copy of this row can be seen.
    Set(kFrequency, "value", wxVariant(13.0));
    SendCommand(ParameterGrid::ID_COPY_ALL_VALUE1_TO_VALUE2);
    EXPECT_DOUBLE_EQ(document->GetDouble(kFrequency, "value_2", 0), 13);
    EXPECT_DOUBLE_EQ(document->GetDouble(kLocked, "value_2", 0), 2); // read-only: skipped silently
    EXPECT_DOUBLE_EQ(document->GetDouble(kOutOfRange, "value_2", 0), 150);
    // Take also empties the recorder. The copy goes on past refused rows and shows one box at the
    // end, with one detail line for each refusal.
    const std::vector<qzx::MessageRequest> messages = recorder.Take();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, "Errors occurred when copying values:");
    ASSERT_TRUE(messages[0].details.has_value());
    const wxArrayString& details = *messages[0].details;
    // Four rows are selected: one is copied, the read-only one is skipped without a line, and the
    // two others are refused.
    ASSERT_EQ(details.size(), 2u);
    EXPECT_TRUE(details[0].StartsWith("E201")) << details[0]; // out of range
    EXPECT_TRUE(details[1].StartsWith("E200")) << details[1]; // a "no_data_set" property

    // The address has no second data set: its row is skipped in the all-rows copy.
    grid->SetModeParValue(1, document.get());
    SendCommand(ParameterGrid::ID_COPY_ALL_VALUE1_TO_VALUE2);
    // Skipping must not create the missing property either.
    EXPECT_FALSE(document->HasProperty(kAddress, "value_2"));
}

TEST_F(ParameterGridTest, OneRowCopiesAndFrameLevelCommands)
{
    qzx::MessageRecorder recorder;
    SetDataSets(true);
    SetCompareValues();
    grid->SetModeParValue(-1, document.get());
    // Stands in for opening the context menu on a cell: the one-row commands work on the row set
    // here.
    grid->SetMenuCell(Row(kCounter), Col("value"));
    SendCommand(ParameterGrid::ID_COPY_COMPARE1_TO_VALUE1);
    EXPECT_DOUBLE_EQ(document->GetDouble(kCounter, "value", 0), 41);
    grid->SetMenuCell(Row(kMode), Col("value"));
    SendCommand(ParameterGrid::ID_COPY_COMPARE1_TO_VALUE1);
    // A copy of a single row reports its refusal directly, without the collecting message of the
    // all-rows copy.
    ASSERT_EQ(recorder.Messages().size(), 1u); // no compare value: E201 at once
    EXPECT_TRUE(recorder.Take()[0].message.StartsWith("E201"));

    // 6029 is not the grid's own: sent to the grid it runs at the top-level window.
    Set(kCounter, "compare_value_2", wxVariant(40.0));
    SendCommand(ParameterGrid::ID_COPY_ALL_COMPARE2_TO_VALUE1);
    // The counter was at 41 after the one-row copy, so 40 shows that the second compare value was
    // used.
    EXPECT_DOUBLE_EQ(document->GetDouble(kCounter, "value", 0), 40);
    EXPECT_DOUBLE_EQ(document->GetDouble(kFrequency, "value", 0), 12.5);

    // Asks for a command's state the way a menu does, with an update event sent to the frame. It
    // counts as enabled only if a handler answered and said yes, so an event nobody handled gives
    // false.
    const auto enabled = [this](int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        return event.GetSetEnabled() && event.GetEnabled();
    };
    EXPECT_TRUE(enabled(ParameterGrid::ID_DATA_SETS));
    EXPECT_TRUE(enabled(ParameterGrid::ID_COPY_ALL_COMPARE1_TO_VALUE1));
    EXPECT_TRUE(enabled(ParameterGrid::ID_COPY_ALL_COMPARE2_TO_VALUE2));
    SetDataSets(false);
    EXPECT_FALSE(enabled(ParameterGrid::ID_DATA_SETS));
    // The target decides what is needed: copying to the first value needs compare values alone,
    // copying to the second needs the data sets switched on as well.
    EXPECT_TRUE(enabled(ParameterGrid::ID_COPY_ALL_COMPARE1_TO_VALUE1));
    EXPECT_FALSE(enabled(ParameterGrid::ID_COPY_ALL_COMPARE2_TO_VALUE2));
    document->GetParameters().RemoveProperty(kCompareMark, "compare_value");
    EXPECT_FALSE(enabled(ParameterGrid::ID_COPY_ALL_COMPARE1_TO_VALUE1));
    grid->SetModeParAdmin(-1, document.get());
    // In administration mode the command is enabled although the data sets are still off, unlike
    // in the value mode above.
    EXPECT_TRUE(enabled(ParameterGrid::ID_DATA_SETS));
}

TEST_F(ParameterGridTest, RequestAnswerShowsTheDocumentsErrorText)
{
    qzx::MessageRecorder recorder;
    grid->SetModeParValue(-1, document.get());
    // Code 0 reports success and must show nothing; 2 is an error. One box after both answers
    // shows that only the second one was reported.
    for (long code : {0L, 2L})
    {
        wxCommandEvent answer(wxEVT_COMMAND_ENTER, ParameterGrid::ID_REQUEST_ANSWER);
        // The answer carries the parameter's id as its integer and the error code as its extra
        // long, and the grid needs both to get the text from the document.
        answer.SetInt(int(kFrequency));
        answer.SetExtraLong(code);
        grid->ProcessWindowEvent(answer);
    }
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].message, document->GetErrorText(kFrequency, 2));
}
} // namespace

namespace
{
TEST_F(ParameterGridTest, OptionUnitSwitchReselectsAndGroupDefinitionsRebuildTheTables)
{
    grid->SetModeParValue(-1, document.get());
    ASSERT_EQ(grid->GetNumberRows(), 9);
    // Adding the parameter does not give it a row; the notification below makes the grid select
    // its rows again, going from 9 to 10.
    document->GetParameters().CreateAndSetProperty(0x20009, "filter_group", wxVariant(3L),
                                                   SetMode::AssignOrAdd);
    document->NotifyListeners(ParameterGrid::kOptionUnitSwitchId);
    WaitFor([this] { return grid->GetNumberRows() == 10; });
    EXPECT_EQ(grid->GetNumberRows(), 10);
    EXPECT_EQ(grid->FindRow(0x20009), 7); // key 3 x 1000 - 1, without group index

    // In another group the switch is an ordinary notification.
    grid->SetGroup(2);
    document->GetParameters().CreateAndSetProperty(0x2000A, "filter_group", wxVariant(2L),
                                                   SetMode::AssignOrAdd);
    document->NotifyListeners(ParameterGrid::kOptionUnitSwitchId);
    wxYield();
    // The new parameter belongs to the group shown, yet no row is added, which proves that the
    // rows were not selected again.
    EXPECT_EQ(grid->GetNumberRows(), 4);

    services.accessLevel = 5;
    Set(kFrequency, "ucsel", wxVariant(1L));
    Set(kFrequency, "group", wxVariant(2L));
    grid->SetModeParAdmin(-1, document.get());
    EXPECT_EQ(Text(kFrequency, "group"), "2: group 34");
    // Names are stored by the number across all controllers, 34, while the cell shows the number
    // within controller 1, which is 2.
    document->GetParameters().SetGroupName(34, "Option unit");
    document->NotifyListeners(ParameterGrid::kGroupDefinitionsId);
    wxYield();
    // The notification renews the tables behind the cells; the row's text is then formed anew from
    // them.
    grid->UpdateRow(kFrequency);
    EXPECT_EQ(Text(kFrequency, "group"), "2: Option unit");
}
} // namespace

TEST_F(ParameterGridTest, GridCreatedByClassNameWorksAsTheConstructedOne)
{
    // wxWidgets looks up the class by its name and default-constructs it, so there is no window
    // until Create is called. The cast gives null if the name is unknown or belongs to another
    // class.
    auto* named = dynamic_cast<ParameterGrid*>(wxCreateDynamicObject("ParameterGrid"));
    ASSERT_NE(named, nullptr);
    grid->Destroy();
    // From here the frame owns the new grid as soon as Create has made it a child, and the
    // fixture's helpers work on it too.
    grid = named;
    ASSERT_TRUE(named->Create(frame, "named"));
    frame->SendSizeEvent();
    named->SetModeParValue(-1, document.get());
    EXPECT_EQ(named->GetIds(), (std::vector<uint32_t>{kMode, kAddress, kCounter, kFrequency, kLocked,
                                                      kOutOfRange, kExplicitSet, kDataSets, kCompareMark}));
    EXPECT_EQ(named->GetNumberRows(), 9);
    // Column header and cell area are separate windows inside wxGrid, so each needs its own drop
    // target.
    EXPECT_NE(named->GetGridColLabelWindow()->GetDropTarget(), nullptr);
    EXPECT_NE(named->GetGridWindow()->GetDropTarget(), nullptr);
    // A changed value shows in its row.
    const int row = named->FindRow(kFrequency);
    ASSERT_GE(row, 0);
    // A result of 0 means the value was accepted. No UpdateRow follows, so the new text can reach
    // the cell only if the grid created in two steps listens to the document.
    ASSERT_EQ(document->SetValue(kFrequency, "value", wxVariant(42.0), false, nullptr, 0), 0);
    EXPECT_TRUE(WaitFor([&] { return named->GetCellValue(row, named->FindColumn("value")) == "42.00 Hz"; }))
        << named->GetCellValue(row, named->FindColumn("value"));
}
