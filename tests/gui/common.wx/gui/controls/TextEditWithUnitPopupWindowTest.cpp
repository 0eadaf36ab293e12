#include "common.wx/gui/controls/TextEditWithUnitPopupWindow.h"

#include "gui/DialogDriver.h"
#include "gui/ToolkitLayout.h"
#include "gui/WindowShot.h"
#include "common.wx/gui/validators/TextValidatorDouble.h"
#include "common.wx/gui/validators/TextValidatorString.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <vector>

using namespace qzx;

namespace
{
// The popup's owner: records every result event and whether the popup was still shown then.
class RecordingOwner : public wxPanel
{
public:
    struct Result
    {
        bool ok;
        int code;
        wxString value;
        bool popupShown;
    };

    explicit RecordingOwner(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxPoint(40, 30), wxSize(120, 24))
    {
        SetBackgroundColour(*wxWHITE);
        Bind(qzxEVT_POPUP_OK,
             [this](PopupWindowOKEvent& event) {
                 results.push_back({true, event.GetCode(), event.GetValue().MakeString(), PopupShown(event)});
             });
        Bind(qzxEVT_POPUP_CANCEL,
             [this](PopupWindowCancelEvent& event) {
                 results.push_back({false, 0, wxString(), PopupShown(event)});
             });
        Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { ++contextMenus; });
    }

    std::vector<Result> results;
    int contextMenus = 0;

private:
    bool PopupShown(const wxCommandEvent& event) const
    {
        const auto* popup = dynamic_cast<const wxWindow*>(event.GetEventObject());
        return popup && popup->GetId() == event.GetId() && popup->IsShown();
    }
};

class TextEditPopupTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(50, 50), wxSize(400, 300));
        m_owner = new RecordingOwner(new wxPanel(m_frame));
        m_frame->Show();
        WaitFor([this] { return m_frame->IsShownOnScreen(); });
        WaitUntilLaidOut(m_owner);
    }

    void TearDown() override
    {
        m_frame->Destroy();
        wxYield();
    }

    TextEditWithUnitPopupWindow* Open(const wxValidator& validator, const wxString& value = "12",
                                      const wxString& help = wxString(), bool withHelp = false)
    {
        PropertyMap map;
        map.SetString("value", value);
        map.SetString("unit", " kg ");
        map.SetBool("selectall", true);
        if (withHelp)
            map.SetString("helptext", help);
        TextEditWithUnitPopupWindow* popup =
            ShowTextEditWithUnitPopup(map, m_owner, m_owner->ClientToScreen(wxPoint(0, 0)),
                                      m_owner->GetClientSize(), validator, "qzxTextEditWithUnitPopupWindow");
        m_popup = popup;
        // A popup that loses the focus cancels and closes itself: the waits hold it by the weak
        // reference only. Keys go to it once the toolkit has laid it out where it is drawn.
        WaitFor(
            [this] {
                return !m_popup ||
                       (m_popup->IsShownOnScreen() && wxWindow::FindFocus() == m_popup->GetTextField());
            });
        if (m_popup)
            WaitUntilLaidOut(m_popup->GetTextField());
        return popup;
    }

    wxPoint FieldScreenPosition() const { return m_popup->GetTextField()->GetScreenPosition(); }
    wxPoint Target() const { return m_owner->ClientToScreen(wxPoint(0, 0)) + wxPoint(1, 1); }

    wxFrame* m_frame = nullptr;
    RecordingOwner* m_owner = nullptr;
    wxWeakRef<TextEditWithUnitPopupWindow> m_popup;
};
} // namespace

TEST_F(TextEditPopupTest, ReturnConfirmsOnceBeforeTheCloseAndLaterDeactivationAddsNothing)
{
    TextEditWithUnitPopupWindow* popup = Open(wxDefaultValidator);
    ASSERT_EQ(wxWindow::FindFocus(), popup->GetTextField());
    EXPECT_EQ(FieldScreenPosition(), Target());
    PressKey(popup->GetTextField(), WXK_RETURN);
    WaitFor([this] { return !m_popup; });
    ASSERT_EQ(m_owner->results.size(), 1u);
    EXPECT_TRUE(m_owner->results[0].ok);
    EXPECT_EQ(m_owner->results[0].code, 2);
    EXPECT_EQ(m_owner->results[0].value, "12");
    EXPECT_TRUE(m_owner->results[0].popupShown);
    EXPECT_FALSE(m_popup) << "the popup closes itself";
}

// A popup ended is closed and deleted, never only hidden: it leaves no window behind in its owner's
// window, which would keep the window from laying out its own child. A deactivation that reaches it
// while it waits for deletion adds nothing.
TEST_F(TextEditPopupTest, EndedPopupIsDeletedAndIgnoresALaterDeactivation)
{
    TextEditWithUnitPopupWindow* popup = Open(wxDefaultValidator);
    ASSERT_TRUE(popup);
    wxWindow* window = popup->GetParent();
    // As Return ends it; nothing runs in between that could delete it.
    popup->Confirm(wxVariant(wxString("12")), 2);
    ASSERT_TRUE(m_popup);
    EXPECT_FALSE(popup->IsShown());
    wxActivateEvent deactivate(wxEVT_ACTIVATE, false, popup->GetId());
    deactivate.SetEventObject(popup);
    popup->GetEventHandler()->ProcessEvent(deactivate);
    // What the deactivation leaves for later has run too.
    EXPECT_TRUE(WaitFor([this] { return !m_popup; })) << "the ended popup stays";
    wxYield();
    for (wxWindow* child : window->GetChildren())
        EXPECT_EQ(dynamic_cast<PopupWindow*>(child), nullptr) << "a popup stays in its window";
    ASSERT_EQ(m_owner->results.size(), 1u);
    EXPECT_TRUE(m_owner->results[0].ok);
    EXPECT_EQ(m_owner->results[0].code, 2);
}

// A deactivation leaves its cancel for later, for when no activation has followed. A popup hidden
// and shown again before then is another showing, which the earlier showing's cancel leaves open. A
// popup destroyed before then is not touched by it: the toolkit drops the calls left for a window
// with the window.
TEST_F(TextEditPopupTest, LaterCancelOfADeactivationConcernsItsOwnLivingShowingOnly)
{
    const auto deactivate = [](wxWindow* popup)
    {
        wxActivateEvent deactivated(wxEVT_ACTIVATE, false, popup->GetId());
        deactivated.SetEventObject(popup);
        popup->GetEventHandler()->ProcessEvent(deactivated);
    };
    TextEditWithUnitPopupWindow* popup = Open(wxDefaultValidator);
    ASSERT_TRUE(popup);
    deactivate(popup);
    popup->Hide();
    popup->Show();
    // The calls left for later, without the toolkit's events that would come between.
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(m_owner->results.empty());
    EXPECT_TRUE(popup->IsShown());

    deactivate(popup);
    delete popup;
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(m_owner->results.empty());
}

TEST_F(TextEditPopupTest, TabAndShiftTabConfirmAndAreConsumed)
{
    for (const auto& [modifiers, code] : {std::pair{wxMOD_NONE, 3}, std::pair{wxMOD_SHIFT, 4}})
    {
        m_owner->results.clear();
        TextEditWithUnitPopupWindow* popup = Open(wxDefaultValidator, "ab");
        popup->GetTextField()->SetInsertionPointEnd();
        PressKey(popup->GetTextField(), WXK_TAB, modifiers);
        WaitFor([this] { return !m_popup; });
        ASSERT_EQ(m_owner->results.size(), 1u) << code;
        EXPECT_EQ(m_owner->results[0].code, code);
        EXPECT_EQ(m_owner->results[0].value, "ab");
    }
}

TEST_F(TextEditPopupTest, EscapeAltF4AndCtrlF4Cancel)
{
    for (const auto& [key, modifiers] :
         {std::pair{int(WXK_ESCAPE), wxMOD_NONE}, std::pair{int(WXK_F4), wxMOD_ALT},
          std::pair{int(WXK_F4), wxMOD_CONTROL}})
    {
        m_owner->results.clear();
        TextEditWithUnitPopupWindow* popup = Open(wxDefaultValidator);
        PressKey(popup->GetTextField(), key, modifiers);
        WaitFor([this] { return !m_popup; });
        ASSERT_EQ(m_owner->results.size(), 1u) << key << " " << modifiers;
        EXPECT_FALSE(m_owner->results[0].ok);
        EXPECT_TRUE(m_owner->results[0].popupShown);
    }
}

TEST_F(TextEditPopupTest, ValueBelowMinimumShowsErrorRowWhileFieldStaysOverOwner)
{
    TextEditWithUnitPopupWindow* popup = Open(TextValidatorDouble(10, 100), "12", "Speed", true);
    ASSERT_TRUE(m_popup) << "the popup closed before it had the focus";
    const int height = popup->GetSize().GetHeight();
    popup->GetTextField()->ChangeValue("5");
    PressKey(popup->GetTextField(), WXK_RETURN);
    WaitFor([this] { return !m_popup || m_popup->IsErrorShown(); });
    ASSERT_TRUE(m_popup) << "the popup closed instead of showing the error";
    EXPECT_TRUE(m_owner->results.empty());
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->GetErrorText(), "Value too small!");
    EXPECT_GT(popup->GetSize().GetHeight(), height);
    EXPECT_EQ(FieldScreenPosition(), Target());
    EXPECT_TRUE(SaveWindowShot(popup, "text-edit-popup-error.png"));
    ASSERT_TRUE(m_popup) << "the popup closed while it was grabbed";

    popup->GetTextField()->SetValue("50");
    EXPECT_FALSE(popup->IsErrorShown());
    EXPECT_EQ(popup->GetSize().GetHeight(), height);
    EXPECT_EQ(FieldScreenPosition(), Target());
    popup->Cancel();
}

TEST_F(TextEditPopupTest, NinthCharacterAtMaximumLengthEightErrsAtOnce)
{
    TextEditWithUnitPopupWindow* popup = Open(TextValidatorString(8), "12345678");
    wxYield();
    popup->GetTextField()->SetInsertionPointEnd();
    EXPECT_FALSE(popup->IsErrorShown());
    PressKey(nullptr, '9');
    WaitFor([popup] { return popup->IsErrorShown(); });
    EXPECT_EQ(popup->GetTextField()->GetValue(), "123456789");
    EXPECT_EQ(popup->GetErrorText(), "Text too long!");
    PressKey(nullptr, WXK_BACK);
    WaitFor([popup] { return !popup->IsErrorShown(); });
    EXPECT_FALSE(popup->IsErrorShown());
    popup->Cancel();
    EXPECT_EQ(m_owner->results.size(), 1u);
}

TEST_F(TextEditPopupTest, FollowsTheMovedOwner)
{
    Open(wxDefaultValidator);
    // GTK sends no move event for child windows: the test sends the one a layout would.
    m_owner->Move(wxPoint(120, 90));
    wxMoveEvent moved(m_owner->GetPosition(), m_owner->GetId());
    moved.SetEventObject(m_owner);
    m_owner->GetEventHandler()->ProcessEvent(moved);
    WaitFor([this] { return FieldScreenPosition() == Target(); });
    EXPECT_EQ(FieldScreenPosition(), Target());
    EXPECT_EQ(Target(), wxPoint(50 + 120 + 1, 50 + 90 + 1));

    // Moving the owner's window moves the popup too.
    m_frame->Move(wxPoint(200, 150));
    WaitFor([this] { return FieldScreenPosition() == Target() && Target().x > 300; });
    EXPECT_EQ(FieldScreenPosition(), Target());
    m_popup->Cancel();
}

TEST_F(TextEditPopupTest, InjectedKeysAndStrayCharactersAndContextMenus)
{
    TextEditWithUnitPopupWindow* popup = Open(wxDefaultValidator, "12");
    wxKeyEvent seven(wxEVT_CHAR);
    seven.m_keyCode = '7';
    seven.m_uniChar = '7';
    popup->InjectKey(seven);
    EXPECT_EQ(popup->GetTextField()->GetValue(), "7");
    wxKeyEvent f2(wxEVT_KEY_DOWN);
    f2.m_keyCode = WXK_F2;
    popup->InjectKey(f2);
    long from = 0;
    long to = 0;
    popup->GetTextField()->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 1);

    wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, popup->GetId());
    menu.SetEventObject(popup);
    popup->GetEventHandler()->ProcessEvent(menu);
    EXPECT_EQ(m_owner->contextMenus, 0);

    wxKeyEvent stray(wxEVT_CHAR);
    stray.m_keyCode = 'x';
    stray.m_uniChar = 'x';
    stray.SetEventObject(popup);
    popup->GetEventHandler()->ProcessEvent(stray);
    ASSERT_EQ(m_owner->results.size(), 1u);
    EXPECT_FALSE(m_owner->results[0].ok);
}

TEST_F(TextEditPopupTest, SelectAllOrCursorAtEnd)
{
    TextEditWithUnitPopupWindow* popup = Open(wxDefaultValidator, "123");
    wxYield();
    long from = 0;
    long to = 0;
    popup->GetTextField()->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 3);
    popup->Cancel();
    WaitFor([this] { return !m_popup; });

    PropertyMap map;
    map.SetString("value", "123");
    popup = ShowTextEditWithUnitPopup(map, m_owner, wxDefaultPosition, m_owner->GetClientSize(),
                                      wxDefaultValidator, "qzxTextEditWithUnitPopupWindow");
    WaitFor([popup] { return wxWindow::FindFocus() == popup->GetTextField(); });
    wxYield();
    popup->GetTextField()->GetSelection(&from, &to);
    EXPECT_EQ(from, to);
    EXPECT_EQ(popup->GetTextField()->GetInsertionPoint(), 3);
    popup->Cancel();
}

namespace
{
// The caret steady, so that pictures of the popup do not change with it.
class SteadyCaret
{
public:
    SteadyCaret()
    {
        g_object_get(gtk_settings_get_default(), "gtk-cursor-blink", &m_blink, nullptr);
        g_object_set(gtk_settings_get_default(), "gtk-cursor-blink", FALSE, nullptr);
    }
    ~SteadyCaret() { g_object_set(gtk_settings_get_default(), "gtk-cursor-blink", m_blink, nullptr); }
    SteadyCaret(const SteadyCaret&) = delete;
    SteadyCaret& operator=(const SteadyCaret&) = delete;

private:
    gboolean m_blink = TRUE;
};

int DifferingPixels(const wxImage& one, const wxImage& other)
{
    if (!one.IsOk() || !other.IsOk() || one.GetSize() != other.GetSize())
        return -1;
    int differing = 0;
    for (int y = 0; y < one.GetHeight(); ++y)
        for (int x = 0; x < one.GetWidth(); ++x)
            differing += PixelAt(one, x, y) != PixelAt(other, x, y);
    return differing;
}
} // namespace

// What the user sees of the popup: the caret where the next key goes, the unit beside the field,
// and nothing of the window beneath.
TEST_F(TextEditPopupTest, TheCaretAndTheUnitShowAndNothingBeneathShowsThrough)
{
    const SteadyCaret steady;
    TextEditWithUnitPopupWindow* popup =
        Open(wxDefaultValidator, "123", "65.001 Accel time\nMin value = 0.1 s\nMax value = 3 600 s", true);
    ASSERT_NE(popup, nullptr);
    // The toolkit draws the caret in its caret colour, which the field inherits from its parents.
    wxTextCtrl* field = popup->GetTextField();
    GtkStyleContext* style = gtk_widget_get_style_context(field->GetHandle());
    GdkRGBA* caret = nullptr;
    gtk_style_context_get(style, gtk_style_context_get_state(style), "caret-color", &caret, nullptr);
    ASSERT_NE(caret, nullptr);
    const wxColour caretColour(static_cast<unsigned char>(caret->red * 255 + 0.5),
                               static_cast<unsigned char>(caret->green * 255 + 0.5),
                               static_cast<unsigned char>(caret->blue * 255 + 0.5));
    gdk_rgba_free(caret);
    EXPECT_NE(Css(caretColour), Css(field->GetBackgroundColour())) << "the caret does not show on the field";

    // The unit's rectangle in a picture of the popup: the toolkit draws the unit, a label, without a
    // paint event of its own.
    wxWindow* unit = popup->FindWindow(TextEditWithUnitPopupWindow::ID_UNIT);
    ASSERT_NE(unit, nullptr);
    WaitUntilLaidOut(unit);
    const wxImage overWhite = GrabWindow(popup);
    wxRect unitRect = unit->GetScreenRect();
    unitRect.Offset(-popup->GetScreenPosition());
    ASSERT_TRUE(!unitRect.IsEmpty() && wxRect(overWhite.GetSize()).Contains(unitRect))
        << "the unit lies at " << unitRect.x << "," << unitRect.y << " " << unitRect.width << "x"
        << unitRect.height << " outside the popup's picture";
    const wxImage unitShot = overWhite.GetSubImage(unitRect);
    const wxColour background = PixelAt(unitShot, 0, 0);
    int written = 0;
    for (int y = 0; y < unitShot.GetHeight(); ++y)
        for (int x = 0; x < unitShot.GetWidth(); ++x)
            written += PixelAt(unitShot, x, y) != background;
    EXPECT_GT(written, 0) << "the unit box is blank";

    // The window beneath in another colour: the popup looks the same.
    wxWindow* beneath = m_owner->GetParent();
    beneath->SetBackgroundColour(wxColour(0, 0, 255));
    beneath->Refresh();
    m_owner->SetBackgroundColour(wxColour(0, 0, 255));
    m_owner->Refresh();
    EXPECT_EQ(DifferingPixels(overWhite, GrabWindow(popup)), 0)
        << "the window beneath shows through the popup";
    popup->Cancel();
}
