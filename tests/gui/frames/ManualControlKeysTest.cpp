// The keys of the Control window on a desktop with a window manager. Values typed field by field as a
// fast typist types them, each confirmed with Return or the keypad's Enter: a confirming key moves the
// focus on to the next value field, past the check boxes that switch on manual control, so that each
// value reaches its own field and no key ticks a box or acknowledges the safety warning. The window
// activated again and again keeps its focus where it was.
#include "app/document/ControlWarning.h"
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"
#include "common.wx/gui/controls/ValueFieldInput.h"
#include "common.wx/gui/widgets/CheckBox.h"
#include "common.wx/gui/widgets/RefreshTimerCtrl.h"
#include "device/simulator/DrevanSimulator.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "frames/document/ControlFrame.h"
#include "items/ControlItem.h"
#include "items/values/ControlItemWithEdit.h"
#include "service/ControlWarningDialog.h"
#include "service/core/ControlWarningTexts.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"
#include "gui/PopupTestHelpers.h"
#include "gui/PressLog.h"
#include "gui/ToolkitLayout.h"
#include "gui/WindowManagerProcess.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/eventfilter.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kAnalogInput1 = 0xD0001;
constexpr uint32_t kAnalogInput2 = 0xD0002;
constexpr uint32_t kAnalogOutput1 = 0xD0015;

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
    // Typed into analog input 1, analog input 2 and analog output 1, the value fields in turn.
    const char* values[3];
};

const Pace kPaces[] = {
    {0, {"1.5", "2.5", "3.5"}},
    {10, {"4.5", "5.5", "6.5"}},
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

    // The simulator demo, connected, and its Control window once the window manager has framed it
    // and the toolkit has laid it out there.
    void OpenTheControlWindow()
    {
        frame = OpenSimulator();
        ASSERT_NE(frame, nullptr);
        document = frame->GetDocument();
        ASSERT_TRUE(WaitFor([this] { return document->IsConnected(); }));
        window = OpenControlWindow(frame);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitFor([this] { return testsupport::WindowManagerProcess::Framed(window, framed); }));
        WaitUntilLaidOut(window);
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
    MainFrame* frame = nullptr;
    InverterDocument* document = nullptr;
    ControlFrame* window = nullptr;
    wxRect framed;
};
} // namespace

TEST_F(ManualControlKeysTest, ValuesTypedFieldByFieldReachTheirFieldsAndSwitchNoManualControlOn)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheControlWindow());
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
        PressLog presses;
        ClickRealPoint(wxPoint(field.x + 10 + 20 * click++, field.y + field.height / 2));
        ASSERT_TRUE(WaitFor([first] { return HasRealFocus(first->GetValueControl()); }))
            << "the field clicked has no keyboard: " << presses.Pressed();
        std::vector<int> keys = KeysOf(pace.values[0], {WXK_RETURN});
        for (const int key : KeysOf(pace.values[1], {WXK_RETURN}))
            keys.push_back(key);
        for (const int key : KeysOf(pace.values[2], {WXK_NUMPAD_ENTER, WXK_RETURN}))
            keys.push_back(key);
        confirming.count = 0;
        PressRealKeysPaced(first->GetValueControl(), keys, pace.milliseconds);

        // Each value in its own field; the last Return moves on from the field after them.
        const auto holds = [&]
        {
            std::ostringstream values;
            for (const uint32_t id : {kAnalogInput1, kAnalogInput2, kAnalogOutput1})
                values << document->GetDouble(id, "value", 0) << " ";
            return values.str();
        };
        const std::string typed =
            std::string(pace.values[0]) + " " + pace.values[1] + " " + pace.values[2] + " ";
        EXPECT_TRUE(WaitFor(
            [&]
            { return confirming.count == 4 && !FindShownWindow<qzx::PopupWindow>() && holds() == typed; }))
            << confirming.count << " of the 4 confirming keys handled; analog input 1, analog input 2 and "
            << "analog output 1 hold " << holds();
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

namespace
{
// Every set value of the Control window: the value, manual override and start of each object of
// manual control and stimulation, as "id property=value".
std::vector<std::string> SetValues(InverterDocument* document)
{
    std::vector<std::string> values;
    const auto& objects = document->GetParameters();
    for (size_t i = 0; i < objects.GetCount(); ++i)
    {
        const auto id = static_cast<uint32_t>(objects.GetIdAt(i));
        if (id >> 16 != 0xD)
            continue;
        for (const char* property : {"value", "manual override", "spc is started"})
            if (document->HasProperty(id, property))
            {
                std::ostringstream entry;
                entry << std::hex << id << " " << property << "="
                      << document->GetVariant(id, property, wxVariant()).MakeString().utf8_string();
                values.push_back(entry.str());
            }
    }
    return values;
}

// The control as a message names it: its class and the object of its row.
std::string Named(wxWindow* control)
{
    if (!control)
        return "no control";
    std::ostringstream name;
    name << wxString(control->GetClassInfo()->GetClassName()).utf8_string() << " \""
         << control->GetLabel().utf8_string() << "\"";
    for (wxWindow* window = control; window; window = window->GetParent())
        if (auto* item = dynamic_cast<ControlItem*>(window))
        {
            name << " of object " << std::hex << item->GetNativeID();
            break;
        }
    return name.str();
}
} // namespace

// The Control window activated again and again from another window of the program, by clicks on
// their title bars: the control that had the keyboard focus has it again each time, and a Return
// then changes no set value.
TEST_F(ManualControlKeysTest, ActivationsKeepTheFocusAndAReturnThenChangesNoSetValue)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheControlWindow());
    // Side by side, so that each title bar can be clicked whichever window lies above.
    const wxRect area = wxGetClientDisplayRect();
    window->Move(area.x + area.width - framed.width, area.y);
    frame->SetSize(area.x, area.y, std::max(200, area.width - framed.width - 20), area.height / 2);
    wxRect mainFramed;
    wxPoint title;
    wxPoint mainTitle;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            return testsupport::WindowManagerProcess::Framed(window, framed) &&
                   testsupport::WindowManagerProcess::Framed(frame, mainFramed) &&
                   testsupport::WindowManagerProcess::TitleBarPoint(window, title) &&
                   testsupport::WindowManagerProcess::TitleBarPoint(frame, mainTitle) &&
                   framed.GetRight() == area.GetRight() && !mainFramed.Contains(title) &&
                   !framed.Contains(mainTitle);
        }))
        << "the windows lie at " << framed.x << "," << framed.y << " " << framed.width << "x" << framed.height
        << " and " << mainFramed.x << "," << mainFramed.y << " " << mainFramed.width << "x"
        << mainFramed.height << ", their title bars at " << title.x << "," << title.y << " and "
        << mainTitle.x << "," << mainTitle.y;

    TickLog ticks;
    ConfirmingKeys confirming;
    EventCounter activated(
        {wxEVT_ACTIVATE}, [this](wxEvent& event)
        { return event.GetEventObject() == window && static_cast<wxActivateEvent&>(event).GetActive(); });
    const auto activate = [](wxTopLevelWindow* top, const wxPoint& point)
    {
        WaitUntilLaidOut(top);
        ClickRealPoint(point);
        ASSERT_TRUE(WaitFor([top] { return top->IsActive(); })) << "the click did not activate the window";
    };
    ASSERT_NO_FATAL_FAILURE(activate(window, title));
    int activations = activated.count;
    const std::vector<std::string> before = SetValues(document);
    ASSERT_FALSE(before.empty());
    // First with the focus the window opened with, then from a value field clicked, and on from the
    // fields each Return goes to.
    ControlItemWithEdit* first = Row(window, kAnalogInput1);
    ASSERT_NE(first, nullptr);
    for (int round = 1; round <= 4; ++round)
    {
        SCOPED_TRACE("activation " + std::to_string(round));
        if (round == 2)
        {
            PressLog presses;
            ClickRealPoint(WaitUntilInPlace(first->GetValueControl()).GetLeftTop() + wxPoint(10, 10));
            ASSERT_TRUE(WaitFor([first] { return HasRealFocus(first->GetValueControl()); }))
                << "the field clicked has no keyboard: " << presses.Pressed();
        }
        wxWindow* focused = wxWindow::FindFocus();
        ASSERT_TRUE(focused && wxGetTopLevelParent(focused) == window) << Named(focused);
        ASSERT_NO_FATAL_FAILURE(activate(frame, mainTitle));
        ASSERT_NO_FATAL_FAILURE(activate(window, title));
        ++activations;
        EXPECT_TRUE(WaitFor([&] { return activated.count == activations && HasRealFocus(focused); }))
            << "the focus went from " << Named(focused) << " to " << Named(wxWindow::FindFocus());
        PressRealKey(window, WXK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return confirming.count == round; }));
        EXPECT_EQ(SetValues(document), before) << "after a Return on " << Named(focused);
        if (HasFailure())
            break;
    }
    EXPECT_EQ(Joined(ticks.entries), "");
    EXPECT_FALSE(DrevanSimulator::GetInstance().IsRemote()) << "the drive is under manual control";
    messages.Take();
}

// Return and the keypad's Enter on the check boxes of the main tool bar and of the Control window, their
// window active: the box keeps its state and no box reports a tick; the focus goes on to a value
// field, or stays where the window has none. (The oscilloscope's: OscilloscopeControlPanelTest.)
TEST_F(ManualControlKeysTest, ReturnAndKeypadEnterTickNoCheckBoxOfTheWindows)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheControlWindow());
    ControlItemWithEdit* second = Row(window, kAnalogInput2);
    ASSERT_TRUE(second && second->GetOverrideCheckBox());
    auto* refresh = dynamic_cast<qzx::RefreshTimerCtrl*>(frame->FindWindow(MainFrameIds::ID_REFRESH_TIMER));
    ASSERT_NE(refresh, nullptr);

    const struct
    {
        const char* name;
        wxCheckBox* box;
    } boxes[] = {
        {"the main tool bar's AutoWrite", frame->GetAutoWriteCheckBox()},
        {"the main tool bar's Refresh", refresh->GetCheckBox()},
        {"Set analog input 2's manual control", second->GetOverrideCheckBox()->GetInnerCheckBox()},
    };
    EventCounter ticks({wxEVT_CHECKBOX});
    ConfirmingKeys confirming;
    for (const auto& entry : boxes)
        for (const int key : {WXK_RETURN, WXK_NUMPAD_ENTER})
        {
            SCOPED_TRACE(std::string(entry.name) + (key == WXK_RETURN ? ", Return" : ", keypad Enter"));
            wxCheckBox* box = entry.box;
            ASSERT_TRUE(box && box->IsEnabled() && box->IsShownOnScreen());
            auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(box));
            ASSERT_NE(top, nullptr);
            top->Raise();
            ASSERT_TRUE(WaitFor([top] { return top->IsActive(); }));
            box->SetFocus();
            ASSERT_TRUE(WaitFor([box] { return HasRealFocus(box); }));
            const bool before = box->GetValue();
            const int handled = confirming.count;
            PressRealKey(box, key);
            ASSERT_TRUE(WaitFor([&] { return confirming.count == handled + 1; }));
            EXPECT_EQ(box->GetValue(), before);
            EXPECT_EQ(ticks.count, 0);
            wxWindow* focus = wxWindow::FindFocus();
            EXPECT_TRUE(focus == box || qzx::IsValueField(focus)) << "the focus went to " << Named(focus);
            if (HasFailure())
                return;
        }
    EXPECT_TRUE(answers.empty()) << "a Manual Control warning showed";
    messages.Take();
}
