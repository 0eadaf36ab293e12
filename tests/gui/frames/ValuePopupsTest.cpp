// A value is edited in its popup wherever the simulator demo shows value fields: in the modal dialogs
// (the cockpit's "Basic settings" and "Motor", the list of differing parameter values asked before a
// save) and in the plain windows (the Parameter window's grid, the Control window's items). Each field
// is opened as a user opens it (a double-click on an item, a typed key on a grid cell), given another
// value, and ended with Return, the keypad's Enter, Tab and the tick, which confirm, and with the cross
// and Escape, which cancel: the value arrives in the document or stays, and the dialog under the popup
// stays open. Keys and clicks are real ones through the X server, on a desktop with a window manager
// and on a screen without one.
#include "app/document/InverterDocument.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/controls/ChoiceCtrl.h"
#include "common.wx/gui/controls/ChoicePopupWindow.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/controls/TextWithUnitCtrl.h"
#include "common.wx/gui/windows/WindowFunctions.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "frames/document/ControlFrame.h"
#include "frames/document/ParameterFrame.h"
#include "items/ControlItem.h"
#include "items/schematic/ParameterDialog.h"
#include "items/schematic/SchematicDialog.h"
#include "items/schematic/SchematicMainPanel.h"
#include "items/values/ControlItemWithChoice.h"
#include "items/values/ControlItemWithEdit.h"
#include "params/DifferentParameterValuesDialog.h"
#include "params/ParameterGrid.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"
#include "gui/PopupTestHelpers.h"
#include "gui/PressLog.h"
#include "gui/ToolkitLayout.h"
#include "gui/WindowManagerProcess.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace MainFrameIds;

namespace
{
enum class Place
{
    kBasicSettings,
    kMotor,
    kDifferentValues,
    kParameterWindow,
    kControlWindow
};

enum class Kind
{
    kText,
    kNumber,
    kChoice
};

enum class Ending
{
    kReturn,
    kKeypadEnter,
    kTab,
    kTick,
    kCross,
    kEscape
};

struct End
{
    Ending ending;
    const char* name;
    bool confirms;
};

const End kEnds[] = {
    {Ending::kReturn, "Return", true},    {Ending::kKeypadEnter, "keypad Enter", true},
    {Ending::kTab, "Tab", true},          {Ending::kTick, "the tick", true},
    {Ending::kCross, "the cross", false}, {Ending::kEscape, "Escape", false},
};

// A string parameter, which the demo lacks, in the "Basic settings" group: the text kind of field.
constexpr uint32_t kDriveNameId = 0x200F0;

struct Field
{
    const char* name;
    Place place;
    uint32_t id;
    Kind kind;
    // The two values the field takes in turn, as typed; a choice's are the numbers of its first two
    // entries.
    const char* first;
    const char* second;
};

const Field kFields[] = {
    {"Basic settings, Stop mode", Place::kBasicSettings, 0x20006, Kind::kChoice, "0", "1"},
    {"Basic settings, Min frequency", Place::kBasicSettings, 0x20000, Kind::kNumber, "5", "7"},
    {"Basic settings, Drive name", Place::kBasicSettings, kDriveNameId, Kind::kText, "p1", "p2"},
    {"Motor, Rated voltage", Place::kMotor, 0x20144, Kind::kNumber, "230", "400"},
    {"Different values, Accel time", Place::kDifferentValues, 0x20003, Kind::kNumber, "5", "7"},
    {"Different values, Stop mode", Place::kDifferentValues, 0x20006, Kind::kChoice, "0", "1"},
    {"Different values, Drive name", Place::kDifferentValues, kDriveNameId, Kind::kText, "p1", "p2"},
    {"Parameter window, Accel time", Place::kParameterWindow, 0x20003, Kind::kNumber, "5", "7"},
    {"Parameter window, Stop mode", Place::kParameterWindow, 0x20006, Kind::kChoice, "0", "1"},
    {"Parameter window, Drive name", Place::kParameterWindow, kDriveNameId, Kind::kText, "p1", "p2"},
    {"Control window, Setpoint source", Place::kControlWindow, 0x20005, Kind::kChoice, "0", "1"},
    {"Control window, Set analog input 1", Place::kControlWindow, 0xD0001, Kind::kNumber, "2", "3"},
};

// Where the field is shown: the value control of an item, or a cell of a grid.
struct Shown
{
    wxWindow* control = nullptr;
    ParameterGrid* grid = nullptr;
};

Shown FindItem(const std::vector<ControlItem*>& items, uint32_t id)
{
    Shown shown;
    for (ControlItem* item : items)
        if (item->GetNativeID() == id)
        {
            if (auto* edit = dynamic_cast<ControlItemWithEdit*>(item))
                shown.control = edit->GetValueControl();
            if (auto* choice = dynamic_cast<ControlItemWithChoice*>(item))
                shown.control = choice->GetChoiceControl();
        }
    return shown;
}

Shown FindInDialog(wxDialog* dialog, uint32_t id)
{
    if (auto* parameters = dynamic_cast<ParameterDialog*>(dialog))
        return FindItem(parameters->GetItems(), id);
    if (auto* schematic = dynamic_cast<SchematicDialog*>(dialog))
        return FindItem(schematic->GetPanel()->GetItems(), id);
    Shown shown;
    if (auto* values = dynamic_cast<DifferentParameterValuesDialog*>(dialog))
        shown.grid = values->GetGrid();
    return shown;
}

void Menu(wxWindow* frame, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(command);
}

class ValuePopupsTest : public MainFrameTestKit, public testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        if (OnADesktop())
        {
            desktop = std::make_unique<testsupport::WindowManagerProcess>();
            ASSERT_TRUE(desktop->Running()) << "openbox (scripts/setup.sh installs it) did not start";
        }
        MainFrameTestKit::SetUp();
        UseParameterFrames();
    }

    void TearDown() override
    {
        MainFrameTestKit::TearDown();
        desktop.reset();
    }

    static bool OnADesktop() { return GetParam(); }

    void AddDriveName()
    {
        const auto set = [this](const wxString& name, const wxVariant& value)
        {
            document->GetParameters().CreateAndSetProperty(static_cast<int32_t>(kDriveNameId), name, value,
                                                           SetMode::AssignOrAdd);
        };
        set("label", wxVariant("Drive name"));
        set("value", wxVariant("p1"));
        set("filter_group", document->GetVariant(0x20000, "filter_group", wxVariant(0L)));
        set("group_index", wxVariant(4L));
        set("drevan_id", wxVariant("64.004"));
        set("is_string_editor", wxVariant(true));
        set("pwl_rd", wxVariant(1L));
        set("pwl_wr", wxVariant(2L));
    }

    wxString ValueOf(const Field& field) const
    {
        if (field.kind == Kind::kText)
            return document->GetString(field.id, "value", wxString());
        return wxString::Format("%g", document->GetDouble(field.id, "value", -1));
    }

    // The window, once it has the keyboard; on a screen without a window manager the keys go to the
    // window under the pointer, which the key presses see to.
    bool HasKeyboard(wxWindow* window) const { return !OnADesktop() || HasRealFocus(window); }

    // The open popup once it is on screen and has the keyboard, or its list has dropped and taken
    // it, and the toolkit has laid it out where it is drawn; none when none came.
    qzx::PopupWindow* WaitForPopup(const DropDownCounter& lists) const
    {
        qzx::PopupWindow* popup = nullptr;
        WaitFor(
            [&]
            {
                popup = FindShownWindow<qzx::PopupWindow>();
                return popup && IsOnScreenYet(popup) && (HasKeyboard(popup) || lists.count == 1);
            });
        if (popup)
            WaitUntilLaidOut(popup);
        return popup;
    }

    // Opens the field's popup as a user does and gives it the value; the popup, or none.
    qzx::PopupWindow* OpenWithValue(const Field& field, const Shown& shown, const wxString& value)
    {
        DropDownCounter lists;
        if (shown.grid)
        {
            // A typed key on the cell opens its popup with it.
            ParameterGrid* grid = shown.grid;
            grid->SetGridCursor(grid->FindRow(field.id), grid->FindColumn("value"));
            grid->MakeCellVisible(grid->FindRow(field.id), grid->FindColumn("value"));
            grid->SetFocus();
            WaitFor([&] { return HasKeyboard(grid); });
            PressRealKey(grid, value[0]);
            qzx::PopupWindow* popup = WaitForPopup(lists);
            if (popup && field.kind != Kind::kChoice)
                for (size_t i = 1; i < value.size(); ++i)
                    PressRealKey(popup, value[i]);
            return popup;
        }
        // A double-click on an item opens the popup with its text selected, or with its list dropped.
        // It lands a third of the field away from the last one: the toolkit would read presses close
        // to each other in place and time as a triple click.
        const wxRect rect = WaitUntilInPlace(shown.control);
        clickLeft = !clickLeft;
        PressLog presses;
        ClickRealPoint(wxPoint(rect.x + rect.width * (clickLeft ? 1 : 2) / 3, rect.y + rect.height / 2), 2);
        qzx::PopupWindow* popup = WaitForPopup(lists);
        if (!popup)
        {
            ADD_FAILURE() << "the double-click on " << WindowName(shown.control)
                          << " opened no popup: " << presses.Pressed();
            return nullptr;
        }
        if (field.kind != Kind::kChoice)
        {
            for (const wxUniChar c : value)
                PressRealKey(popup, c);
            return popup;
        }
        // The entry picked in the dropped list from its first one: the list dropped under the pointer
        // shows chosen the entry the pointer is over.
        auto* choice = dynamic_cast<qzx::ChoicePopupWindow*>(popup);
        if (!choice || !WaitFor([&] { return lists.count == 1; }))
            return popup;
        const int entry = value == field.first ? 0 : 1;
        PressRealKey(popup, WXK_HOME);
        for (int down = 0; down < entry; ++down)
            PressRealKey(popup, WXK_DOWN);
        PressRealKey(popup, WXK_RETURN);
        // The popup has the keyboard again once the list closed.
        WaitFor(
            [&]
            {
                return choice->GetList()->GetSelection() == entry && lists.closed == 1 &&
                       HasKeyboard(choice->GetList());
            });
        return popup;
    }

    static void EndPopup(qzx::PopupWindow* popup, Ending ending)
    {
        const auto click = [popup](int id)
        {
            const wxRect button = WaitUntilInPlace(popup->FindWindow(id));
            ClickRealPoint(button.GetPosition() + wxPoint(button.width / 2, button.height / 2));
        };
        switch (ending)
        {
        case Ending::kReturn:
            PressRealKey(popup, WXK_RETURN);
            break;
        case Ending::kKeypadEnter:
            PressRealKey(popup, WXK_NUMPAD_ENTER);
            break;
        case Ending::kTab:
            PressRealKey(popup, WXK_TAB);
            break;
        case Ending::kTick:
            click(qzx::PopupWindow::kOkButtonId);
            break;
        case Ending::kCross:
            click(qzx::PopupWindow::kCancelButtonId);
            break;
        case Ending::kEscape:
            PressRealKey(popup, WXK_ESCAPE);
            break;
        }
    }

    // The field edited and ended in each way; false at the first way that fails: the window's
    // further fields are left.
    bool EditWithEachEnd(const Field& field, const Shown& shown, wxDialog* dialog)
    {
        if (!shown.control && !shown.grid)
        {
            ADD_FAILURE() << field.name << ": not shown";
            return false;
        }
        for (const End& end : kEnds)
        {
            SCOPED_TRACE(std::string(field.name) + ", " + end.name);
            const wxString before = ValueOf(field);
            const wxString value = before == field.first ? field.second : field.first;
            qzx::PopupWindow* popup = OpenWithValue(field, shown, value);
            if (!popup)
            {
                ADD_FAILURE() << "no popup";
                return false;
            }
            // The ending may delete the popup: it is read through a weak reference after it.
            const wxWeakRef<qzx::PopupWindow> open(popup);
            PressLog presses;
            EndPopup(popup, end.ending);
            if (!WaitFor([] { return FindShownWindow<qzx::PopupWindow>() == nullptr; }))
            {
                ADD_FAILURE() << end.name << " left the popup open: " << presses.Pressed();
                if (auto* choice = dynamic_cast<qzx::ChoicePopupWindow*>(open.get()))
                    choice->GetList()->Dismiss();
                if (open)
                    open->Cancel();
                WaitFor([] { return FindShownWindow<qzx::PopupWindow>() == nullptr; });
                return false;
            }
            if (end.confirms)
                WaitFor([&] { return ValueOf(field) == value; });
            const wxString expected = end.confirms ? value : before;
            if (ValueOf(field) != expected)
            {
                ADD_FAILURE() << "the value is " << ValueOf(field).utf8_string() << " instead of "
                              << expected.utf8_string();
                return false;
            }
            if (dialog && !dialog->IsModal())
            {
                ADD_FAILURE() << end.name << " closed the dialog too";
                return false;
            }
        }
        return true;
    }

    // The fields of the modal dialog that open shows, edited inside its modal loop.
    void EditInDialog(Place place, const std::function<void()>& open)
    {
        bool acted = false;
        ActOnShownDialog(
            [&](wxDialog* dialog)
            {
                acted = true;
                for (const Field& field : kFields)
                    if (field.place == place &&
                        !EditWithEachEnd(field, FindInDialog(dialog, field.id), dialog))
                        break;
                if (dialog->IsModal())
                    dialog->EndModal(wxID_CANCEL);
            });
        open();
        EXPECT_TRUE(acted) << "no dialog";
    }

    // The fields of the window that the menu command opens.
    template <class Window>
    void EditInWindow(Place place, int command)
    {
        Menu(frame, command);
        Window* window = nullptr;
        for (wxWindow* opened : wxTopLevelWindows)
            if (auto* found = dynamic_cast<Window*>(opened))
                window = found;
        ASSERT_NE(window, nullptr);
        ShowOnScreen(window);
        for (const Field& field : kFields)
            if (field.place == place && !EditWithEachEnd(field, FindInWindow(window, field.id), nullptr))
                return;
    }

    static Shown FindInWindow(ControlFrame* window, uint32_t id) { return FindItem(window->GetItems(), id); }
    static Shown FindInWindow(ParameterFrame* window, uint32_t)
    {
        Shown shown;
        if (WaitFor([window] { return !window->IsActivationPending(); }))
            shown.grid = window->GetGrid();
        return shown;
    }

    std::unique_ptr<testsupport::WindowManagerProcess> desktop;
    qzx::MessageRecorder messages;
    MainFrame* frame = nullptr;
    InverterDocument* document = nullptr;
    bool clickLeft = false;
};
} // namespace

TEST_P(ValuePopupsTest, ReturnEnterTabAndTheTickConfirmTheCrossAndEscapeCancel)
{
    frame = OpenSimulator();
    ASSERT_NE(frame, nullptr);
    document = frame->GetDocument();
    ASSERT_TRUE(WaitFor([this] { return document->IsConnected(); }));
    ASSERT_FALSE(document->HasObject(kDriveNameId));
    AddDriveName();

    const auto command = [this](const wxString& text)
    {
        qzxCommandEvent event(text);
        frame->GetEventHandler()->ProcessEvent(event);
    };
    EditInDialog(Place::kBasicSettings, [&] { command("parameter(64)"); });
    EditInDialog(Place::kMotor, [&] { command("schematic(motor.xml)"); });
    EditInDialog(Place::kDifferentValues,
                 [this] {
                     DifferentParameterValuesDialog::Ask(frame, *document, {0x20003, 0x20006, kDriveNameId});
                 });
    EditInWindow<ParameterFrame>(Place::kParameterWindow, ID_PARAMETERS);
    EditInWindow<ControlFrame>(Place::kControlWindow, ID_CONTROL);
    EXPECT_TRUE(ModalAnswers::Get().TakeUnexpected().empty());
    EXPECT_TRUE(messages.Take().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, ValuePopupsTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info)
                         { return std::string(info.param ? "WithAWindowManager" : "WithoutOne"); });
