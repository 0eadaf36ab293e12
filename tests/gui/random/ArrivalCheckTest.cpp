// The random run's check of what arrives, fed by hand: a value typed into a grid cell that the
// document stored in the cell's own parameter passes; one stored in the parameter a row down (a
// cursor that moved before the value was confirmed) fails, naming both cells.
#include "random/ArrivalCheck.h"

#include "app/document/InverterDocument.h"
#include "common.wx/base/params/ParameterObjectVectorXMLReader.h"
#include "common.wx/base/formats/XMLNode.h"
#include "params/ParameterGrid.h"
#include "support/FakeDefinitionAccess.h"
#include "support/RecordingDeviceServices.h"
#include "support/TestEnvironment.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Consecutive numeric rows of the fixture's grid.
constexpr uint32_t kCounter = 0x20003;
constexpr uint32_t kFrequency = 0x20004;

std::string Joined(const std::vector<std::string>& faults)
{
    std::string text;
    for (const std::string& fault : faults)
        text += "[" + fault + "] ";
    return text;
}

class ArrivalCheckTest : public testing::Test
{
protected:
    void SetUp() override
    {
        services.accessLevel = 2;
        if (wxConfigBase* config = wxConfigBase::Get())
            config->DeleteGroup("/LastRun/GridParValue");
        document = std::make_unique<InverterDocument>();
        const wxString path = wxString(testsupport::TestDataDir()) + "/params/grid-document.xml";
        ASSERT_TRUE(
            qzx::ReadParameterObjectVectorXML(XMLNode::ParseFile(path, "doc"), document->GetParameters()));
        frame = new wxFrame(nullptr, wxID_ANY, "grid", FreshFramePosition(), wxSize(900, 420));
        grid = new ParameterGrid(frame, "grid");
        ShowOnScreen(frame);
        grid->SetModeParValue(-1, document.get());
        ASSERT_EQ(grid->FindRow(kFrequency), grid->FindRow(kCounter) + 1);
    }
    void TearDown() override
    {
        CloseTestWindow(frame);
        document.reset();
    }

    // The document stores the value and its grid shows it.
    void Store(uint32_t id, double value)
    {
        ASSERT_EQ(document->SetValue(id, "value", wxVariant(value), false, nullptr, 0), 0);
        const int row = grid->FindRow(id);
        const int col = grid->FindColumn("value");
        ASSERT_TRUE(
            WaitFor([&] { return grid->GetCellValue(row, col).StartsWith(wxString::FromCDouble(value)); }))
            << grid->GetCellValue(row, col);
    }

    testsupport::RecordingDeviceServices services;
    testsupport::FakeDefinitionAccess definitions;
    std::unique_ptr<InverterDocument> document;
    wxFrame* frame = nullptr;
    ParameterGrid* grid = nullptr;
};
} // namespace

TEST_F(ArrivalCheckTest, AValueStoredARowDownFailsAndOneInItsOwnRowPasses)
{
    struct Case
    {
        const char* name;
        uint32_t storedIn;
        const char* faults;
    };
    const Case cases[] = {
        {"in its own row", kCounter, ""},
        {"one row down", kFrequency,
         "[cell 3 (parameter 3) was given 17, its parameter held nothing] [17 arrived in cell 4 (parameter "
         "4)] "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ArrivalCheck check(grid, grid->FindColumn("value"), ArrivalCheck::Kind::kNumber, "the grid");
        ASSERT_TRUE(check.IsValid());
        const int row = grid->FindRow(kCounter);
        ASSERT_TRUE(check.IsFresh(row, "17"));
        check.Add(row, "17", "Return");
        Store(c.storedIn, 17);
        EXPECT_EQ(Joined(check.Faults()), c.faults);
        // The next case types into a row that holds another value again.
        Store(c.storedIn, 42);
    }
}
