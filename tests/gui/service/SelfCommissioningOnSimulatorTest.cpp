// The self-commissioning wizard on the simulated drive of the shipped demo: the user takes manual
// control in the Control window and releases the drive with the setpoint at 0, then walks the
// wizard from its menu command past the standstill page to the running measurement.
#include "app/document/ControlWarning.h"
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/widgets/CheckBox.h"
#include "device/simulator/DrevanSimulator.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "frames/document/ControlFrame.h"
#include "items/control/ControlItemPCOnOff.h"
#include "service/ControlWarningDialog.h"
#include "service/SelfComPage.h"
#include "service/SelfCommissioning.h"
#include "service/core/ControlWarningTexts.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <vector>

using SelfCom::Page;

namespace
{
constexpr uint32_t kEnableId = 0xD005E;

class SelfCommissioningOnSimulatorTest : public MainFrameTestKit
{
protected:
    void SetUp() override
    {
        MainFrameTestKit::SetUp();
        m_previousWarning =
            InstallControlWarning([](wxWindow* parent) { return ShowControlWarning(parent); });
    }
    void TearDown() override
    {
        MainFrameTestKit::TearDown();
        InstallControlWarning(m_previousWarning);
        DrevanSimulator::GetInstance().SetRemote(false);
    }

    // The Control window's run command item, opened by its menu command.
    static ControlItemPCOnOff* OpenRunCommand(MainFrame* frame)
    {
        wxCommandEvent open(wxEVT_MENU, MainFrameIds::ID_CONTROL);
        frame->GetEventHandler()->ProcessEvent(open);
        wxView* view = frame->GetDocument()->FindView("control");
        auto* control = view ? dynamic_cast<ControlFrame*>(view->GetFrame()) : nullptr;
        if (!control)
            return nullptr;
        for (ControlItem* item : control->GetItems())
            if (auto* onOff = dynamic_cast<ControlItemPCOnOff*>(item);
                onOff && item->GetNativeID() == kEnableId)
                return onOff;
        return nullptr;
    }

    qzx::MessageRecorder messages;

private:
    ControlWarningFunction m_previousWarning;
};

// A click as a user gives it: the pointer comes onto the button from elsewhere. GTK ignores a click
// on a button that became sensitive again while the pointer rested on it.
void Press(wxWindow* button)
{
    wxUIActionSimulator pointer;
    pointer.MouseMove(wxGetTopLevelParent(button)->GetScreenPosition() + wxPoint(10, 10));
    wxYield();
    ClickWindow(button);
}

// The texts the page shows, one a line.
wxString TextsOf(SelfCommissioning* wizard, Page page)
{
    wxString texts;
    for (wxWindow* child : wizard->GetPageOf(page)->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            texts << text->GetLabel() << "\n";
    return texts;
}
} // namespace

TEST_F(SelfCommissioningOnSimulatorTest, ReleasedDemoDriveStandsStillForTheWizard)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = frame->GetDocument();
    ASSERT_TRUE(WaitFor([document] { return document->IsConnected(); }));

    // Manual control, confirmed in its warning, and the run command with the setpoint left at 0.
    ControlItemPCOnOff* run = OpenRunCommand(frame);
    ASSERT_NE(run, nullptr);
    ShowOnScreen(wxGetTopLevelParent(run));
    ModalAnswers::Get().ExpectAnswer(ModalAnswers::Titled(ControlWarningTexts::Title.GetText()),
                                     kControlWarningAccepted);
    ClickWindow(run->GetOverrideCheckBox()->GetInnerCheckBox());
    ASSERT_TRUE(WaitFor([] { return DrevanSimulator::GetInstance().IsRemote(); }));
    ClickWindow(run->GetStartButton());
    ASSERT_TRUE(WaitFor([] { return DrevanSimulator::GetInstance().IsEnabled(); }));

    const auto state = [&] { return document->GetULong(SelfCom::kDriveStateId, "value", 0); };
    const auto standstill = [&] { return document->GetDouble(SelfCom::kStandstillId, "value", -1.0); };
    std::vector<Page> reached;
    wxString standstillTexts;
    int pollsOnStart = 0;
    bool stayedOnStart = false;
    ActOnShownDialog(
        [&](wxDialog* dialog)
        {
            auto* wizard = dynamic_cast<SelfCommissioning*>(dialog);
            ASSERT_NE(wizard, nullptr);
            wizard->Bind(wxEVT_WIZARD_PAGE_CHANGED,
                         [&](wxWizardEvent& event)
                         {
                             event.Skip();
                             reached.push_back(wizard->GetCurrentKind());
                         });
            wxWindow* next = wxWindow::FindWindowById(wxID_FORWARD, wizard);
            const auto on = [&](Page page)
            { return WaitFor([&] { return wizard->GetCurrentKind() == page; }); };
            for (Page page : {Page::kRelease, Page::kStandstill, Page::kStart})
            {
                ASSERT_TRUE(WaitFor([&] { return next->IsEnabled(); }))
                    << "on page " << int(wizard->GetCurrentKind()) << ", drive state " << state()
                    << ", standstill " << standstill();
                if (wizard->GetCurrentKind() == Page::kStandstill)
                {
                    standstillTexts = TextsOf(wizard, Page::kStandstill);
                    SaveWindowShot(wizard, "SelfCommissioningSimulatorStandstill.png");
                }
                Press(next);
                ASSERT_TRUE(on(page));
            }
            // The wizard polls the drive every half second: the page stays while the drive stands released.
            wizard->Bind(
                wxEVT_TIMER,
                [&](wxTimerEvent& event)
                {
                    event.Skip();
                    ++pollsOnStart;
                },
                SelfCommissioning::ID_POLL_TIMER);
            EXPECT_TRUE(WaitFor([&] { return pollsOnStart >= 6; }));
            stayedOnStart = wizard->GetCurrentKind() == Page::kStart;
            ASSERT_TRUE(WaitFor([&] { return next->IsEnabled(); }));
            Press(next);
            ASSERT_TRUE(on(Page::kProcessActive));
            ClickWindow(wxWindow::FindWindowById(wxID_CANCEL, wizard));
        });
    wxCommandEvent command(wxEVT_MENU, MainFrameIds::ID_COMMISSIONING);
    frame->GetEventHandler()->ProcessEvent(command);

    const std::vector<Page> walk{Page::kRelease, Page::kStandstill, Page::kStart, Page::kProcessActivate,
                                 Page::kProcessActive};
    EXPECT_EQ(reached, walk);
    EXPECT_TRUE(standstillTexts.Contains("\nPlease make sure that the motor doesn't rotate.\n"))
        << standstillTexts;
    EXPECT_FALSE(standstillTexts.Contains("switch off")) << standstillTexts;
    EXPECT_TRUE(stayedOnStart);
    EXPECT_EQ(state(), 3u);
    EXPECT_EQ(standstill(), 0.0);
    EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
}
