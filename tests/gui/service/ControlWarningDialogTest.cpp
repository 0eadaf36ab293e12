#include "service/ControlWarningDialog.h"

#include "common.wx/base/texts/ShowMessage.h"
#include "common.wx/gui/dialogs/DialogMessagePresenter.h"
#include "service/core/ControlWarningTexts.h"

#include "gui/ClipboardText.h"
#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include <vector>

namespace
{
// The dialog's copy command, as its context menu gives it; the clipboard's text afterwards.
wxString CopyByCommand(wxDialog* dialog)
{
    wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
    dialog->ProcessWindowEvent(copy);
    return ReadClipboardText();
}

wxCheckBox* CheckOf(wxDialog* dialog)
{
    return dynamic_cast<wxCheckBox*>(dialog->FindWindow("check"));
}

// The acknowledgement, each of its ticks (true) and unticks recorded.
wxCheckBox* RecordTicks(wxDialog* dialog, std::vector<bool>& ticks)
{
    wxCheckBox* check = CheckOf(dialog);
    if (check)
        check->Bind(wxEVT_CHECKBOX,
                    [&ticks](wxCommandEvent& event)
                    {
                        ticks.push_back(event.IsChecked());
                        event.Skip();
                    });
    return check;
}

// Restores the screen type the toolkit reported before the test.
class ScreenTypeGuard
{
public:
    ScreenTypeGuard() : m_previous(wxSystemSettings::GetScreenType()) {}
    ~ScreenTypeGuard() { wxSystemSettings::SetScreenType(m_previous); }

private:
    wxSystemScreenType m_previous;
};
} // namespace

TEST(ControlWarningDialog, ContinueFollowsTheTickAndEndsWithForward)
{
    std::vector<bool> enabled;
    wxString title;
    ActOnShownDialog(
        [&](wxDialog* dialog)
        {
            title = dialog->GetTitle();
            wxWindow* forward = dialog->FindWindow(wxID_FORWARD);
            wxCheckBox* check = CheckOf(dialog);
            ASSERT_TRUE(forward && check);
            enabled.push_back(forward->IsEnabled());
            for (int i = 0; i < 3; ++i)
            {
                const bool before = check->IsChecked();
                ClickWindow(check);
                WaitFor([&] { return check->IsChecked() != before; });
                enabled.push_back(forward->IsEnabled());
            }
            SaveShot(GrabWindow(dialog), "ControlWarningDialog.png");
            ClickWindow(forward);
        });
    EXPECT_EQ(ShowControlWarning(nullptr), wxID_FORWARD);
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(title, "Manual Control");
}

// Only Space or a click acknowledges the warning: Return and the keypad's Enter on the box leave it
// as it is; once it is ticked, Return presses Continue.
TEST(ControlWarningDialog, ReturnAndKeypadEnterNeverTickTheAcknowledgement)
{
    std::vector<bool> ticks;
    ActOnShownDialog(
        [&ticks](wxDialog* dialog)
        {
            wxCheckBox* check = RecordTicks(dialog, ticks);
            ASSERT_NE(check, nullptr);
            check->SetFocus();
            ASSERT_TRUE(WaitFor([check] { return wxWindow::FindFocus() == check; }));
            PressRealKey(check, WXK_RETURN);
            PressRealKey(check, WXK_NUMPAD_ENTER);
            // Space comes after them: once it has ticked the box, they have been handled.
            PressRealKey(check, ' ');
            ASSERT_TRUE(WaitFor([check] { return check->IsChecked(); }));
            PressRealKey(check, WXK_RETURN);
        });
    EXPECT_EQ(ShowControlWarning(nullptr), wxID_FORWARD);
    EXPECT_EQ(ticks, std::vector<bool>{true});
}

// A typist's keys that the X server took before the warning showed (typed for another window while
// the warning opened) do not reach it: each would tick the acknowledgement or press Continue. A key
// typed after it showed does.
TEST(ControlWarningDialog, KeysTypedBeforeItShowedAreDropped)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "typing", FreshFramePosition(), wxSize(300, 120));
    auto* field = new wxTextCtrl(frame, wxID_ANY);
    ShowOnScreen(frame);
    field->SetFocus();
    ASSERT_TRUE(WaitFor([field] { return wxWindow::FindFocus() == field; }));
    // Returns once the server has taken every key, before the program has handled any.
    PressRealBurst(field, {' ', WXK_RETURN, WXK_NUMPAD_ENTER, ' ', WXK_RETURN});
    std::vector<bool> ticks;
    ActOnShownDialog(
        [&ticks](wxDialog* dialog)
        {
            wxCheckBox* check = RecordTicks(dialog, ticks);
            ASSERT_NE(check, nullptr);
            // After the keys before it, in turn.
            PressRealKey(check, WXK_ESCAPE);
        });
    EXPECT_EQ(ShowControlWarning(frame), wxID_CANCEL);
    EXPECT_EQ(ticks, std::vector<bool>());
    CloseTestWindow(frame);
}

namespace
{
// At the warning's show, before the program has handled any event of the X server: once the server
// shows the warning, a Space for its acknowledgement, as a user types it on seeing the warning while
// a loaded program is late to hear that it showed.
class SpaceAtTheShow : public wxEventFilter
{
public:
    SpaceAtTheShow() { wxEvtHandler::AddFilter(this); }
    ~SpaceAtTheShow() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        auto* dialog = dynamic_cast<wxDialog*>(event.GetEventObject());
        if (event.GetEventType() != wxEVT_SHOW || !dialog || typed ||
            !static_cast<wxShowEvent&>(event).IsShown())
            return Event_Skip;
        typed = true;
        if (wxCheckBox* check = RecordTicks(dialog, ticks))
            check->SetFocus();
        shown = PressRealBurstOnceShown(dialog, {' '});
        return Event_Skip;
    }

    bool typed = false;
    bool shown = false;
    std::vector<bool> ticks;
};
} // namespace

// A key typed once the warning showed reaches it, however late the program hears that it showed:
// the warning reads the server's clock before it is shown, not when it handles its showing.
TEST(ControlWarningDialog, KeysTypedAfterItShowedReachItWhenTheProgramIsLate)
{
    SpaceAtTheShow space;
    ActOnShownDialog(
        [](wxDialog* dialog)
        {
            // After the Space, in turn.
            PressRealKey(dialog->FindWindow(wxID_CANCEL), WXK_ESCAPE);
        });
    EXPECT_EQ(ShowControlWarning(nullptr), wxID_CANCEL);
    EXPECT_TRUE(space.typed);
    EXPECT_TRUE(space.shown) << "the server did not show the warning";
    EXPECT_EQ(space.ticks, std::vector<bool>{true});
}

TEST(ControlWarningDialog, CancelAndTheCloseBoxGiveCancel)
{
    ActOnShownDialog([](wxDialog* dialog) { ClickWindow(dialog->FindWindow(wxID_CANCEL)); });
    EXPECT_EQ(ShowControlWarning(nullptr), wxID_CANCEL);

    ActOnShownDialog(
        [](wxDialog* dialog)
        {
            ClickWindow(CheckOf(dialog));
            dialog->Close();
        });
    EXPECT_EQ(ShowControlWarning(nullptr), wxID_CANCEL);
}

TEST(ControlWarningDialog, CtrlCOnAButtonCopiesTheMessage)
{
    struct Case
    {
        const char* name;
        int modifiers;
        bool copies;
    };
    const Case cases[] = {
        {"ctrl+c", wxMOD_CONTROL, true},
        {"ctrl+shift+c", wxMOD_CONTROL | wxMOD_SHIFT, false},
        {"ctrl+alt+c", wxMOD_CONTROL | wxMOD_ALT, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteClipboardText("before");
        wxString copied;
        ActOnShownDialog(
            [&](wxDialog* dialog)
            {
                PressKey(dialog->FindWindow(wxID_CANCEL), 'C', c.modifiers);
                copied = ReadClipboardText();
                ClickWindow(dialog->FindWindow(wxID_CANCEL));
            });
        EXPECT_EQ(ShowControlWarning(nullptr), wxID_CANCEL);
        EXPECT_EQ(copied, c.copies ? ControlWarningTexts::Message.GetText() : wxString("before"));
    }

    // The copy command of the context menu.
    WriteClipboardText("before");
    wxString copied;
    ActOnShownDialog(
        [&](wxDialog* dialog)
        {
            copied = CopyByCommand(dialog);
            dialog->EndModal(wxID_CANCEL);
        });
    ShowControlWarning(nullptr);
    EXPECT_EQ(copied, ControlWarningTexts::Message.GetText());
}

TEST(ControlWarningDialog, SmallScreenPutsTheIconAboveTheText)
{
    ScreenTypeGuard guard;
    for (const bool small : {false, true})
    {
        SCOPED_TRACE(small ? "small" : "desktop");
        wxSystemSettings::SetScreenType(small ? wxSYS_SCREEN_PDA : wxSYS_SCREEN_DESKTOP);
        wxRect icon;
        wxRect check;
        ActOnShownDialog(
            [&](wxDialog* dialog)
            {
                icon = dialog->FindWindow("staticBitmap")->GetRect();
                check = CheckOf(dialog)->GetRect();
                if (small)
                    SaveShot(GrabWindow(dialog), "ControlWarningDialogSmall.png");
                dialog->EndModal(wxID_CANCEL);
            });
        ShowControlWarning(nullptr);
        ASSERT_FALSE(icon.IsEmpty());
        if (small)
            EXPECT_LE(icon.GetBottom(), check.y - 20);
        else
            EXPECT_LT(icon.GetRight(), check.x);
    }
}

// The message box copies through the same helper: its context-menu command.
TEST(ControlWarningDialog, MessageBoxCopiesThroughTheSharedHelper)
{
    qzx::MessagePresenter* previous = qzx::DialogMessagePresenter::Install();
    WriteClipboardText("before");
    wxString copied;
    ActOnShownDialog(
        [&](wxDialog* dialog)
        {
            copied = CopyByCommand(dialog);
            ClickWindow(dialog->FindWindow(wxID_OK));
        });
    ShowMessageDialog(nullptr, "Shared copy", "c", MSG_OK);
    qzx::MessagePresenter::Set(previous);
    EXPECT_EQ(copied, "Shared copy");
}
