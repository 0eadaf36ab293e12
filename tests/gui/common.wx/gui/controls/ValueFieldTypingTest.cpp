// A fast typist's keys in the value fields of a window, on a desktop with a window manager: a number
// field, a choice picked by digits and a choice picked by letters, each after the field before it,
// in the window's order. Each edit's keys go to the X server in one burst, before the program has
// handled any of them. The edit starts as a user starts it: the edit of the field before ended with
// Return, the keypad's Enter or Tab typed into its popup in the same burst, which moves the keyboard
// on; an arrow key on the field before; the first edit after the window opened. The value typed
// arrives in the field it was typed for, and the field before keeps its own.
#include "common.wx/gui/controls/ChoiceCtrl.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/controls/PopupWindow.h"
#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"

#include "gui/DialogDriver.h"
#include "gui/EditStarts.h"
#include "gui/PopupTestHelpers.h"
#include "gui/WindowManagerProcess.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>
// After the others: Xlib defines short macro names.
#include <X11/Xlib.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using namespace qzx;

namespace
{
enum class Kind
{
    kNumber,
    kChoiceDigits,
    kChoiceLetters
};

// What is typed into a field and the value it stands for; the first text is typed by the edit before.
struct Typing
{
    const char* name;
    Kind kind;
    const char* first;
    double firstValue;
    const char* second;
    double secondValue;
};

// A lost or misplaced key changes each second text's value (6 alone is 6, 1 is "1: Digital input 1",
// F is "3: Fixed frequency").
const Typing kTypings[] = {
    {"Number", Kind::kNumber, "7", 7, "60", 60},
    {"ChoiceByDigits", Kind::kChoiceDigits, "1", 1, "14", 14},
    {"ChoiceByLetters", Kind::kChoiceLetters, "M", 5, "Fie", 4},
};

void PrintTo(const Typing& typing, std::ostream* out)
{
    *out << typing.name;
}

// A window with a field of each kind, in the order of kTypings after a number field that starts the
// row, and a button after them.
class FieldWindow
{
public:
    FieldWindow()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "fields", wxPoint(90, 90), wxSize(360, 260));
        auto* panel = new wxPanel(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* first = new DoubleWithUnitCtrl(panel, 101, "", "s", PropertyMap());
        first->SetValue(1);
        fields.push_back(first);
        for (const Typing& typing : kTypings)
        {
            PropertyMap map;
            switch (typing.kind)
            {
            case Kind::kNumber:
            {
                auto* number = new DoubleWithUnitCtrl(panel, 102, "", "s", map);
                number->SetValue(1);
                fields.push_back(number);
                break;
            }
            case Kind::kChoiceDigits:
                map.SetString("value_table", "0:Keypad,1:Digital input 1,2:Digital input 2,3:Digital input 3,"
                                             "4:Digital input 4,5:Digital input 5,6:Fieldbus,14:PC control");
                fields.push_back(new ChoiceCtrl(panel, map, 103));
                break;
            case Kind::kChoiceLetters:
                map.SetString("value_table", "0:Keypad,1:Analog input 1,2:Analog input 2,3:Fixed frequency,"
                                             "4:Fieldbus,5:Motor potentiometer");
                fields.push_back(new ChoiceCtrl(panel, map, 104));
                break;
            }
        }
        for (wxWindow* field : fields)
            sizer->Add(field, 0, wxALL, 4);
        sizer->Add(new wxButton(panel, wxID_ANY, "after"), 0, wxALL, 4);
        panel->SetSizer(sizer);
        frame->Show();
        frame->Layout();
        // The fields laid out at their size: a popup opens at its field's size.
        WaitFor(
            [this]
            {
                for (wxWindow* field : fields)
                    if (field->GetClientSize().y <= 0)
                        return false;
                return frame->IsShownOnScreen() && frame->IsActive();
            });
    }

    ~FieldWindow()
    {
        frame->Destroy();
        wxYield();
    }

    FieldWindow(const FieldWindow&) = delete;
    FieldWindow& operator=(const FieldWindow&) = delete;

    static double ValueOf(wxWindow* field)
    {
        if (auto* number = dynamic_cast<DoubleWithUnitCtrl*>(field))
            return number->GetValue();
        if (auto* choice = dynamic_cast<ChoiceCtrl*>(field))
            return choice->GetValue();
        return -1;
    }

    // The field of the kind and the one before it; kTypings lists the kinds in their order.
    wxWindow* FieldOf(Kind kind) const { return fields[size_t(kind) + 1]; }
    wxWindow* Before(Kind kind) const { return fields[size_t(kind)]; }
    // What the edit before types into its field, by that field's kind.
    static const Typing& TypingBefore(Kind kind)
    {
        return kTypings[kind == Kind::kNumber ? 0 : size_t(kind) - 1];
    }

    wxFrame* frame = nullptr;
    std::vector<wxWindow*> fields;
};

// The open popup once the window manager has given it the keyboard; none when none came.
PopupWindow* PopupWithTheKeyboard()
{
    PopupWindow* popup = nullptr;
    WaitFor(
        [&popup]
        {
            popup = FindShownWindow<PopupWindow>();
            return popup && HasRealFocus(popup);
        });
    return popup;
}

// Gives the field the keyboard and waits until it has it.
bool Focus(wxWindow* field)
{
    field->SetFocus();
    return WaitFor([field] { return HasRealFocus(field); });
}

// A window manager on the display, as on a user's desktop.
class OnADesktopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_desktop = std::make_unique<testsupport::WindowManagerProcess>();
        ASSERT_TRUE(m_desktop->Running()) << "openbox (scripts/setup.sh installs it) did not start";
    }

    void TearDown() override { m_desktop.reset(); }

    std::unique_ptr<testsupport::WindowManagerProcess> m_desktop;
};

class ValueFieldTypingTest : public OnADesktopTest,
                             public testing::WithParamInterface<std::tuple<Typing, EditStart>>
{
};

class ValueFieldKeyboardTest : public OnADesktopTest
{
};

// Holds the X server for this program alone while it lives: the window manager does nothing meanwhile.
class ServerGrab
{
public:
    ServerGrab() { XGrabServer(Display()); }
    ~ServerGrab() { Release(); }
    ServerGrab(const ServerGrab&) = delete;
    ServerGrab& operator=(const ServerGrab&) = delete;

    void Release()
    {
        if (!m_held)
            return;
        m_held = false;
        XUngrabServer(Display());
        XSync(Display(), False);
    }

private:
    static ::Display* Display() { return static_cast<::Display*>(wxGetX11Display()); }

    bool m_held = true;
};

// A shown menu of the toolkit's own (a text field's cut, copy and paste).
GtkWidget* FindShownToolkitMenu()
{
    GtkWidget* menu = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* node = windows; node; node = node->next)
    {
        GtkWidget* child = GTK_IS_BIN(node->data) ? gtk_bin_get_child(GTK_BIN(node->data)) : nullptr;
        if (child && GTK_IS_MENU(child) && gtk_widget_get_mapped(GTK_WIDGET(node->data)))
            menu = child;
    }
    g_list_free(windows);
    return menu;
}
} // namespace

TEST_P(ValueFieldTypingTest, ABurstReachesTheFieldItWasTypedFor)
{
    const Typing& typing = std::get<0>(GetParam());
    const EditStart& start = std::get<1>(GetParam());
    FieldWindow window;
    wxWindow* field = window.FieldOf(typing.kind);
    wxWindow* before = window.Before(typing.kind);
    const Typing& beforeTyping = FieldWindow::TypingBefore(typing.kind);
    const double beforeValue = FieldWindow::ValueOf(before);
    std::vector<int> burst;
    switch (start.kind)
    {
    case EditStartKind::kAfterReturn:
    case EditStartKind::kAfterKeypadEnter:
    case EditStartKind::kAfterTab:
        ASSERT_TRUE(Focus(before));
        // The edit before takes its text, and the keyboard; its end comes with this edit's keys.
        PressRealBurst(before, KeysOf(beforeTyping.first));
        ASSERT_TRUE(PopupWithTheKeyboard()) << "the edit before got no popup with the keyboard";
        burst.push_back(start.endKey);
        break;
    case EditStartKind::kAfterArrowKeys:
        ASSERT_TRUE(Focus(before));
        burst.push_back(WXK_DOWN);
        break;
    case EditStartKind::kFirstAfterOpening:
        ASSERT_TRUE(Focus(field));
        break;
    }
    const std::vector<int> keys = KeysOf(typing.second, {WXK_RETURN});
    burst.insert(burst.end(), keys.begin(), keys.end());
    PressRealBurst(field, burst);
    WaitFor([&]
            { return !FindShownWindow<PopupWindow>() && FieldWindow::ValueOf(field) == typing.secondValue; });
    EXPECT_EQ(FieldWindow::ValueOf(field), typing.secondValue) << "typed " << typing.second;
    const bool edited = start.endKey != 0;
    EXPECT_EQ(FieldWindow::ValueOf(before), edited ? beforeTyping.firstValue : beforeValue)
        << "the field before";
}

INSTANTIATE_TEST_SUITE_P(Fields, ValueFieldTypingTest,
                         testing::Combine(testing::ValuesIn(kTypings), testing::ValuesIn(kEditStarts)),
                         [](const testing::TestParamInfo<std::tuple<Typing, EditStart>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The keys typed right after Return ended an edit, before the window manager would have moved the
// keyboard on: the popup gives it back to its window as it closes, so that the keys reach the next
// field instead of the window manager's frame of the closed popup. The server is held meanwhile, so
// that the window manager does nothing of its own.
TEST_F(ValueFieldKeyboardTest, KeysTypedRightAfterAnEditClosedReachTheNextField)
{
    FieldWindow window;
    wxWindow* before = window.fields[0];
    wxWindow* field = window.fields[1];
    ASSERT_TRUE(Focus(before));
    PressRealBurst(before, KeysOf("7"));
    const wxWeakRef<PopupWindow> popup(PopupWithTheKeyboard());
    ASSERT_TRUE(popup);
    {
        ServerGrab grab;
        PressRealBurst(before, {WXK_RETURN});
        ASSERT_TRUE(WaitFor([&popup] { return !popup || !popup->IsShown(); }));
        PressRealBurst(field, KeysOf("60", {WXK_RETURN}));
        grab.Release();
        WaitFor([&] { return !FindShownWindow<PopupWindow>() && FieldWindow::ValueOf(field) == 60; });
    }
    EXPECT_EQ(FieldWindow::ValueOf(before), 7);
    EXPECT_EQ(FieldWindow::ValueOf(field), 60);
}

// A right-click into the popup's text field shows the field's own menu (cut, copy, paste) and leaves
// the popup open; the menu closed, the edit goes on and confirms what is typed.
TEST_F(ValueFieldKeyboardTest, ARightClickInThePopupShowsTheFieldsOwnMenu)
{
    int cancelled = 0;
    FieldWindow window;
    auto* field = dynamic_cast<DoubleWithUnitCtrl*>(window.fields[1]);
    ASSERT_TRUE(field);
    field->GetParent()->Bind(qzxEVT_TEXTWITHUNIT_CANCELLED, [&cancelled](wxCommandEvent&) { ++cancelled; });
    ASSERT_TRUE(Focus(field));
    PressRealBurst(field, KeysOf("3"));
    const wxWeakRef<PopupWindow> popup(PopupWithTheKeyboard());
    ASSERT_TRUE(popup);
    auto* edit = dynamic_cast<TextEditWithUnitPopupWindow*>(popup.get());
    ASSERT_TRUE(edit);
    const wxRect text = WaitUntilInPlace(edit->GetTextField());
    ClickRealPoint(text.GetPosition() + wxPoint(text.width / 2, text.height / 2), 1, 3);
    EXPECT_TRUE(WaitFor([] { return FindShownToolkitMenu() != nullptr; })) << "no menu";
    PressRealKey(edit, WXK_ESCAPE);
    EXPECT_TRUE(WaitFor([&popup] { return !FindShownToolkitMenu() && popup && HasRealFocus(popup); }));
    ASSERT_TRUE(popup && popup->IsShown()) << "the menu closed the popup";
    EXPECT_EQ(cancelled, 0);
    PressRealBurst(edit, KeysOf("8", {WXK_RETURN}));
    WaitFor([&] { return !popup && field->GetValue() == 38; });
    EXPECT_EQ(field->GetValue(), 38);
    EXPECT_EQ(cancelled, 0);
}
