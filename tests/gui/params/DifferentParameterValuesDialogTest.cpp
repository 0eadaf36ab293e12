// The list of parameters whose data sets differ: order of the ids, the two answers, the kept
// placement and both value columns in sight.
#include "params/DifferentParameterValuesDialog.h"

#include "app/document/DifferentDataSetsQuestion.h"
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "params/ParameterGrid.h"
#include "common.wx/gui/windows/WindowConfig.h"
#include "support/RecordingDeviceServices.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/ModalAnswers.h"
#include "gui/WindowShot.h"
#include "gui/params/ParameterFrameTestSupport.h"

#include <gtest/gtest.h>
#include <wx/button.h>

#include <memory>
#include <vector>

namespace
{
constexpr uint32_t kA = 0x20003;
constexpr uint32_t kB = 0x20004;
constexpr uint32_t kC = 0x20001;

class DifferentParameterValuesDialogTest : public testing::Test
{
protected:
    // Placements are forgotten before and after each test, so none starts at a place or size that
    // another one saved. The document is loaded without a port.
    void SetUp() override
    {
        paramtest::ForgetWindowSettings();
        document = paramtest::LoadGridDocument(false);
    }
    void TearDown() override { paramtest::ForgetWindowSettings(); }

    testsupport::RecordingDeviceServices services;
    qzx::MessageRecorder messages;
    std::unique_ptr<InverterDocument> document;
    // In numbers 0x20001, 0x20003, 0x20004. An id's place here is also the row it must get: kA is
    // at place 1, so FindRow(kA) has to give 1.
    const std::vector<uint32_t> ids = {kC, kA, kB};
};

TEST_F(DifferentParameterValuesDialogTest, ListsTheIdsInTheGivenOrder)
{
    DifferentParameterValuesDialog dialog(document.get(), ids, nullptr, "frame");
    EXPECT_EQ(ids, dialog.GetGrid()->GetIds());
    EXPECT_EQ("Different parameter values", dialog.GetTitle());
    // Named "frame", it keeps its placement under its own class name, apart from other dialogs.
    EXPECT_EQ("/LastRun/WndDifferentParameterValuesDialog", WindowConfigPath(&dialog));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(row, dialog.GetGrid()->FindRow(ids[size_t(row)]));
}

TEST_F(DifferentParameterValuesDialogTest, SaveContinuesAndTheCloseBoxCancels)
{
    wxRect moved;
    // The action is handed over before Ask, because Ask returns only once the dialog has been
    // answered.
    ActOnShownDialog(
        [&moved](wxDialog* dialog)
        {
            EXPECT_TRUE(SaveShot(GrabWindow(dialog), "different-parameter-values"));
            // The shift keeps the comparison at the end from passing on the default placement
            // alone.
            dialog->Move(dialog->GetPosition() + wxPoint(37, 23));
            WaitFor([] { return true; });
            // Read after the move and before the click, while the dialog is still up.
            moved = dialog->GetRect();
            ClickWindow(dialog->FindWindow(wxID_OK));
        });
    EXPECT_EQ(wxID_OK, DifferentParameterValuesDialog::Ask(nullptr, *document, ids));

    wxRect restored;
    ActOnShownDialog(
        [&restored](wxDialog* dialog)
        {
            restored = dialog->GetRect();
            // Closing without a button counts as cancel. This second dialog is only read, never
            // moved, so its rectangle is what the first one left behind.
            dialog->Close();
        });
    EXPECT_EQ(wxID_CANCEL, DifferentParameterValuesDialog::Ask(nullptr, *document, ids));
    EXPECT_EQ(moved.GetPosition(), restored.GetPosition());
    EXPECT_EQ(moved.GetSize(), restored.GetSize());
}

// At the size it opens with, the dialog shows every column of its grid, Value 2 beside Value 1,
// without scrolling.
TEST_F(DifferentParameterValuesDialogTest, OpensWithBothValueColumnsInSight)
{
    int columnsRight = 0;
    int room = 0;
    ActOnShownDialog(
        [&](wxDialog* dialog)
        {
            ParameterGrid* grid = static_cast<DifferentParameterValuesDialog*>(dialog)->GetGrid();
            // The grid is measured only once it is on screen.
            WaitFor([&] { return grid->GetGridWindow()->IsShownOnScreen(); });
            const int last = grid->GetNumberCols() - 1;
            int scrolled = 0;
            // The unscrolled position of the window's left edge is the scroll offset. CellToRect
            // counts from the start of the grid, so the offset is taken off: a right edge at 420
            // with 30 scrolled away lies at 390 in the window.
            grid->CalcUnscrolledPosition(0, 0, &scrolled, nullptr);
            columnsRight = grid->CellToRect(0, last).GetRight() - scrolled;
            room = grid->GetGridWindow()->GetClientSize().x;
            EXPECT_EQ(grid->GetColLabelValue(last), "Value 2");
            EXPECT_GE(dialog->GetSize().x, 400);
            EXPECT_TRUE(SaveShot(GrabWindow(dialog), "different-parameter-values-opened"));
            dialog->Close();
        });
    EXPECT_EQ(wxID_CANCEL, DifferentParameterValuesDialog::Ask(nullptr, *document, ids));
    EXPECT_LE(columnsRight, room);
}

TEST_F(DifferentParameterValuesDialogTest, InstalledAsTheSaveQuestion)
{
    // The runner stays installed beyond the test, so the previous one is kept and put back at the
    // end.
    const DifferentDataSetsRunner previous =
        InstallDifferentDataSetsRunner(&DifferentParameterValuesDialog::Ask);
    std::vector<uint32_t> listed;
    ModalAnswers::Get().Expect(
        [&listed](wxDialog* dialog)
        {
            // Any other dialog leaves the list empty, and the comparison with the ids then fails.
            if (auto* different = dynamic_cast<DifferentParameterValuesDialog*>(dialog))
                listed = different->GetGrid()->GetIds();
            return int(wxID_OK);
        });
    EXPECT_EQ(wxID_OK, AskDifferentDataSets(nullptr, *document, ids));
    EXPECT_EQ(ids, listed);
    InstallDifferentDataSetsRunner(previous);
}
} // namespace
