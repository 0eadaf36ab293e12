// Values typed through the Control window's value fields as a fast typist types them, each confirmed
// with Return or the keypad's Enter, on a desktop with a window manager: a confirming key moves the
// focus on, also onto a check box that switches on manual control, and the keys typed after it must
// neither tick that box nor acknowledge or continue the safety warning that ticking it opens.
#include "app/document/ControlWarning.h"
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"
#include "common.wx/gui/widgets/CheckBox.h"
#include "device/simulator/DrevanSimulator.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "frames/document/ControlFrame.h"
#include "items/values/ControlItemWithEdit.h"
#include "service/ControlWarningDialog.h"
#include "service/core/ControlWarningTexts.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"
#include "gui/PopupTestHelpers.h"
#include "gui/WindowManagerProcess.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/eventfilter.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kAnalogInput1 = 0xD0001;
constexpr uint32_t kAnalogInput2 = 0xD0002;

// Every tick and untick of a check box, named by its window: a manual-control box of the Control
// window, or the acknowledgement of a warning.
class TickLog : public wxEventFilter
{
public:
    TickLog() { wxEvtHandler::AddFilter(this); }
    ~TickLog() override { wxEvtHandler::RemoveFilter(this); }
    TickLog(const TickLog&) = delete;
    TickLog& operator=(const TickLog&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_CHECKBOX)
            return Event_Skip;
        auto* box = dynamic_cast<wxCheckBox*>(event.GetEventObject());
        wxWindow* top = box ? wxGetTopLevelParent(box) : nullptr;
        const bool ticked = static_cast<wxCommandEvent&>(event).IsChecked();
        if (top && dynamic_cast<ControlFrame*>(top))
            entries.push_back(std::string(ticked ? "ticked" : "unticked") + " a manual-control box");
        else if (top && top->GetLabel() == ControlWarningTexts::Title.GetText())
            entries.push_back(std::string(ticked ? "ticked" : "unticked") + " the acknowledgement");
        return Event_Skip;
    }

    std::vector<std::string> entries;
};

// The Return and keypad Enter keys that reached a window of the program.
class ConfirmingKeys : public wxEventFilter
{
public:
    ConfirmingKeys() { wxEvtHandler::AddFilter(this); }
    ~ConfirmingKeys() override { wxEvtHandler::RemoveFilter(this); }
    ConfirmingKeys(const ConfirmingKeys&) = delete;
    ConfirmingKeys& operator=(const ConfirmingKeys&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_CHAR_HOOK)
        {
            const int key = static_cast<wxKeyEvent&>(event).GetKeyCode();
            if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
                ++count;
        }
        return Event_Skip;
    }

    int count = 0;
};

std::string Joined(const std::vector<std::string>& entries)
{
    std::ostringstream out;
    for (const std::string& entry : entries)
        out << "[" << entry << "] ";
    return out.str();
}

struct Pace
{
    int milliseconds;
    // Typed into the first field, onto the check box the first Return moves to, and into the field
    // after it.
    const char* values[3];
};

const Pace kPaces[] = {
    {10, {"1.5", "2.5", "3.5"}},
    {0, {"4.5", "5.5", "6.5"}},
    {40, {"7.5", "8.5", "9.5"}},
};

class ManualControlKeysTest : public MainFrameTestKit
{
protected:
    void SetUp() override
    {
        desktop = std::make_unique<testsupport::WindowManagerProcess>();
        ASSERT_TRUE(desktop->Running()) << "openbox (scripts/setup.sh installs it) did not start";
        MainFrameTestKit::SetUp();
        // The program's warning, its answers counted.
        previousWarning = InstallControlWarning(
            [this](wxWindow* parent)
            {
                const int answer = ShowControlWarning(parent);
                answers.push_back(answer);
                return answer;
            });
    }
    void TearDown() override
    {
        MainFrameTestKit::TearDown();
        InstallControlWarning(previousWarning);
        DrevanSimulator::GetInstance().SetRemote(false);
        desktop.reset();
    }

    static ControlFrame* OpenControlWindow(MainFrame* frame)
    {
        wxCommandEvent open(wxEVT_MENU, MainFrameIds::ID_CONTROL);
        frame->GetEventHandler()->ProcessEvent(open);
        wxView* view = frame->GetDocument()->FindView("control");
        return view ? dynamic_cast<ControlFrame*>(view->GetFrame()) : nullptr;
    }

    static ControlItemWithEdit* Row(ControlFrame* window, uint32_t id)
    {
        for (ControlItem* item : window->GetItems())
            if (auto* row = dynamic_cast<ControlItemWithEdit*>(item); row && row->GetNativeID() == id)
                return row;
        return nullptr;
    }

    // The ids of the objects that a box of the window switches to manual control.
    static std::vector<uint32_t> OverrideIds(ControlFrame* window, InverterDocument* document)
    {
        std::vector<uint32_t> ids;
        for (ControlItem* item : window->GetItems())
            if (document->HasProperty(item->GetNativeID(), "manual override"))
                ids.push_back(item->GetNativeID());
        return ids;
    }

    std::unique_ptr<testsupport::WindowManagerProcess> desktop;
    qzx::MessageRecorder messages;
    ControlWarningFunction previousWarning;
    std::vector<int> answers;
};
} // namespace

TEST_F(ManualControlKeysTest, ValuesConfirmedWithReturnAndKeypadEnterSwitchNoManualControlOn)
{
    MainFrame* frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    InverterDocument* document = frame->GetDocument();
    ASSERT_TRUE(WaitFor([document] { return document->IsConnected(); }));
    ControlFrame* window = OpenControlWindow(frame);
    ASSERT_NE(window, nullptr);
    wxRect framed;
    ASSERT_TRUE(
        WaitFor([window, &framed] { return testsupport::WindowManagerProcess::Framed(window, framed); }));
    ControlItemWithEdit* first = Row(window, kAnalogInput1);
    ControlItemWithEdit* second = Row(window, kAnalogInput2);
    ASSERT_TRUE(first && second) << "the demo's Control window lacks an analog input";
    ASSERT_TRUE(second->GetOverrideCheckBox()) << "the second analog input has no manual-control box";
    const std::vector<uint32_t> overridden = OverrideIds(window, document);

    TickLog ticks;
    ConfirmingKeys confirming;
    int warnings = 0;
    int click = 0;
    for (const Pace& pace : kPaces)
    {
        SCOPED_TRACE(std::to_string(pace.milliseconds) + " ms between keys");
        ModalAnswers::Get().Reset();
        // A warning that comes is let show, and takes the keys the program hands it; one left open is
        // cancelled once the keys have had their turn.
        ActOnShownDialog(ModalAnswers::Titled(ControlWarningTexts::Title.GetText()),
                         [&warnings](wxDialog* dialog)
                         {
                             ++warnings;
                             if (!WaitFor([dialog] { return !dialog->IsModal(); }))
                                 dialog->EndModal(wxID_CANCEL);
                         });
        // Each click a little beside the one before, so that no two make a double-click (which
        // opens the field's popup).
        const wxRect field = WaitUntilInPlace(first->GetValueControl());
        ClickRealPoint(wxPoint(field.x + 10 + 20 * click++, field.y + field.height / 2));
        ASSERT_TRUE(WaitFor([first] { return HasRealFocus(first->GetValueControl()); }));
        std::vector<int> keys = KeysOf(pace.values[0], {WXK_RETURN});
        for (const int key : KeysOf(pace.values[1], {WXK_RETURN}))
            keys.push_back(key);
        for (const int key : KeysOf(pace.values[2], {WXK_NUMPAD_ENTER, WXK_RETURN}))
            keys.push_back(key);
        confirming.count = 0;
        PressRealKeysPaced(first->GetValueControl(), keys, pace.milliseconds);

        // The first Return moved onto the check box, which took the second value's keys and its Return
        // only to move on, to the second field.
        const double firstValue = std::stod(pace.values[0]);
        const double secondValue = std::stod(pace.values[2]);
        EXPECT_TRUE(WaitFor(
            [&]
            {
                return confirming.count == 4 && !FindShownWindow<qzx::PopupWindow>() &&
                       document->GetDouble(kAnalogInput1, "value", 0) == firstValue &&
                       document->GetDouble(kAnalogInput2, "value", 0) == secondValue;
            }))
            << confirming.count << " of the 4 confirming keys handled; analog input 1 holds "
            << document->GetDouble(kAnalogInput1, "value", 0) << ", analog input 2 "
            << document->GetDouble(kAnalogInput2, "value", 0);
        EXPECT_EQ(Joined(ticks.entries), "");
        EXPECT_EQ(warnings, 0);
        for (const uint32_t id : overridden)
            EXPECT_FALSE(document->GetBool(id, "manual override", false)) << "object " << std::hex << id;
        EXPECT_FALSE(second->GetOverrideCheckBox()->GetValue());
        EXPECT_FALSE(DrevanSimulator::GetInstance().IsRemote()) << "the drive is under manual control";
        if (HasFailure())
            break;
    }
    for (const int answer : answers)
        EXPECT_NE(answer, kControlWarningAccepted) << "a warning was continued";
    ModalAnswers::Get().Reset();
    messages.Take();
}
