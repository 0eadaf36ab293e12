// A parameter file saved from the running simulator and opened again without a drive.
#include "app/document/InverterDocument.h"
#include "common.wx/gui/controls/ChoiceCtrl.h"
#include "common.wx/gui/docview/DocManager.h"
#include "frames/MainFrame.h"
#include "frames/SideBarPanel.h"
#include "items/ControlItem.h"
#include "items/schematic/SchematicMainPanel.h"
#include "items/values/ControlItemWithChoice.h"
#include "support/WxStringPrinter.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

namespace
{
constexpr uint32_t kCarrierFrequency = 0x2000F;
constexpr uint32_t kOutputFrequency = 0x60049;

class OfflineParameterFileTest : public MainFrameTestKit
{
protected:
    // The frame at the top left of the screen, where nothing covers it, and its picture saved.
    static void Shoot(MainFrame* frame, const wxString& name)
    {
        frame->Move(0, 0);
        for (int i = 0; i < 3; ++i)
            wxYield();
        ShowOnScreen(frame);
        SaveWindowShot(frame, name);
    }

    // The simulator, not shown, runs until its output frequency leaves zero; then it is saved as a
    // parameter file and closed, and the file is opened and shown (under Xvfb only the first window
    // a process shows reaches the screen reliably).
    MainFrame* SaveRunningSimulatorAndOpenTheFile()
    {
        MainFrame* simulator = OpenSimulator(false);
        if (!simulator)
            return nullptr;
        auto* document = dynamic_cast<InverterDocument*>(simulator->GetDocument());
        const bool running = WaitFor(
            [&]
            {
                if (auto* sideBar = dynamic_cast<SideBarPanel*>(simulator->GetSideBar()))
                    sideBar->RequestValues();
                return document->IsConnected() && document->GetDouble(kOutputFrequency, "value", 0.0) != 0.0;
            });
        if (!running)
            return nullptr;
        const wxString path = wxString(folder) + "/saved.inv";
        if (!document->SaveParameterFile(path))
            return nullptr;
        document->Modify(false);
        manager->CloseDocument(document, true);
        for (int i = 0; i < 3; ++i)
            wxYield();
        return Open(path);
    }
};

template <class Item>
Item* FindItem(const std::vector<ControlItem*>& items, uint32_t id)
{
    for (ControlItem* item : items)
        if (item->GetProperties().GetAsULong("paramobjid", 0) == id)
            return dynamic_cast<Item*>(item);
    return nullptr;
}
} // namespace

// The page of a file shows a parameter with a value table as the grid does: its number and the
// table's text.
TEST_F(OfflineParameterFileTest, ThePageShowsAChoiceParameterWithItsText)
{
    MainFrame* frame = SaveRunningSimulatorAndOpenTheFile();
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = dynamic_cast<InverterDocument*>(frame->GetDocument());
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->IsOnline());
    auto* page = dynamic_cast<SchematicMainPanel*>(frame->GetCentrePanel());
    ASSERT_NE(page, nullptr);
    Shoot(frame, "offline-file-opened.png");

    ASSERT_TRUE(document->HasProperty(kCarrierFrequency, "value_table"));
    auto* carrier = FindItem<ControlItemWithChoice>(page->GetItems(), kCarrierFrequency);
    ASSERT_NE(carrier, nullptr) << "the carrier frequency is no choice row";
    EXPECT_EQ(carrier->GetChoiceControl()->GetShownText(), "1: 8 kHz");

    // Both languages of the page: every value with a value table is a choice row.
    for (const char* name : {"schematics/standard.xml", "schematics/standard.de_DE.xml"})
    {
        auto* other = new SchematicMainPanel(wxFileName(name), document, frame, "panel");
        ASSERT_FALSE(other->GetItems().empty()) << name;
        for (ControlItem* item : other->GetItems())
        {
            const uint32_t id = item->GetProperties().GetAsULong("paramobjid", 0);
            if (id != 0 && document->HasProperty(id, "value_table"))
            {
                EXPECT_NE(dynamic_cast<ControlItemWithChoice*>(item), nullptr)
                    << name << wxString::Format(" 0x%X", id);
            }
        }
        other->Destroy();
        wxYield();
    }
}
