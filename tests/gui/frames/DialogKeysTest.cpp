// Every dialog the program opens from the main frame of the simulator demo, on a desktop with a
// window manager: it lies over the window that opened it, Return presses its default button and
// Escape cancels it. The keys are real key presses into the shown dialog.
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/dialogs/DialogMessagePresenter.h"
#include "common.wx/gui/dialogs/SelectComPortDialog.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"
#include "frames/MainFrame.h"
#include "frames/core/MainFrameIds.h"
#include "service/AccessLevelDialog.h"
#include "service/ControlWarningDialog.h"
#include "service/ProfinetNameDialog.h"

#include "gui/DialogDriver.h"
#include "gui/MainFrameTestKit.h"
#include "gui/ModalAnswers.h"
#include "gui/PopupTestHelpers.h"
#include "gui/ToolkitLayout.h"
#include "gui/WindowShot.h"
#include "gui/WindowManagerProcess.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

#include <functional>
#include <string>

using namespace MainFrameIds;

namespace
{
using Desktop = testsupport::WindowManagerProcess;

struct DialogKeys
{
    const char* name;
    // Opens the dialog as the program does; returns once it is closed.
    std::function<void(MainFrame* frame)> open;
    // The button Return presses (wxID_NONE: the dialog has none) and the id the dialog then ends with
    // (wxID_NONE: it stays open); what the user does first so that the button can be pressed.
    int defaultButton;
    int returnEnds;
    std::function<void(wxDialog* dialog)> prepare;
    // The id Escape ends the dialog with.
    int escapeEnds;
};

void Command(MainFrame* frame, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(command);
}

std::function<void(MainFrame*)> Menu(int id)
{
    return [id](MainFrame* frame) { Command(frame, id); };
}

std::function<void(MainFrame*)> ControlCommand(const wxString& text)
{
    return [text](MainFrame* frame)
    {
        qzxCommandEvent command(text);
        frame->GetEventHandler()->ProcessEvent(command);
    };
}

// The first toggle button inside the widget, its internal children included.
GtkWidget* FindToggleButton(GtkWidget* widget)
{
    if (GTK_IS_TOGGLE_BUTTON(widget))
        return widget;
    GtkWidget* found = nullptr;
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer result)
            {
                auto* button = static_cast<GtkWidget**>(result);
                if (!*button)
                    *button = FindToggleButton(child);
            },
            &found);
    return found;
}

// The focus on the button of the dialog's first list, where an entry picked with the mouse leaves it.
void FocusListButton(wxDialog* dialog)
{
    wxWindow* list = nullptr;
    for (wxWindow* child : dialog->GetChildren())
        if (!list && dynamic_cast<wxComboBox*>(child))
            list = child;
    ASSERT_NE(nullptr, list);
    GtkWidget* button = FindToggleButton(list->GetHandle());
    ASSERT_NE(nullptr, button);
    gtk_widget_grab_focus(button);
    EXPECT_TRUE(gtk_widget_has_focus(button));
}

const DialogKeys kDialogs[] = {
    {"AccessLevel", Menu(ID_ACCESS_LEVEL), wxID_OK, wxID_OK, {}, wxID_CANCEL},
    {"AccessLevelPickedWithTheMouse", Menu(ID_ACCESS_LEVEL), wxID_OK, wxID_OK, FocusListButton, wxID_CANCEL},
    {"About", Menu(ID_ABOUT), wxID_CANCEL, wxID_CANCEL, {}, wxID_CANCEL},
    {"ProfinetName", Menu(ID_PROFINET_NAME), ProfinetNameDialog::ID_WRITE, wxID_NONE,
     [](wxDialog* dialog)
     {
         auto* name = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(ProfinetNameDialog::ID_NAME));
         ASSERT_NE(name, nullptr);
         name->SetValue("drive-1");
         name->SetFocus();
         // The demo's firmware takes no name: Write is offered as on a drive that takes one.
         dialog->FindWindow(ProfinetNameDialog::ID_WRITE)->Enable();
     },
     wxID_CANCEL},
    {"Amortisation", Menu(ID_AMORTISATION), wxID_OK, wxID_OK, {}, wxID_CANCEL},
    {"AmortisationPickedWithTheMouse", Menu(ID_AMORTISATION), wxID_OK, wxID_OK, FocusListButton, wxID_CANCEL},
    {"ControlWarning", [](MainFrame* frame) { ShowControlWarning(frame); }, wxID_FORWARD, wxID_FORWARD,
     [](wxDialog* dialog)
     {
         auto* check = dynamic_cast<wxCheckBox*>(dialog->FindWindow("check"));
         ASSERT_NE(check, nullptr);
         check->SetValue(true);
         wxCommandEvent ticked(wxEVT_CHECKBOX, check->GetId());
         ticked.SetEventObject(check);
         ticked.SetInt(1);
         check->GetEventHandler()->ProcessEvent(ticked);
     },
     wxID_CANCEL},
    {"Port", Menu(ID_CONNECT), wxID_OK, wxID_OK,
     [](wxDialog* dialog)
     {
         auto* ports = dynamic_cast<qzx::SelectComPortDialog*>(dialog);
         ASSERT_NE(ports, nullptr);
         ChoosePort(ports, "COM99");
     },
     wxID_CANCEL},
    {"Language", Menu(ID_LANGUAGE), wxID_OK, wxID_OK, {}, wxID_CANCEL},
    {"LanguageTextDownload", Menu(ID_LANGUAGE_TEXT_DOWNLOAD), wxID_OK, wxID_OK, {}, wxID_CANCEL},
    {"BasicSettings", ControlCommand("parameter(64)"), wxID_NONE, wxID_NONE, {}, wxID_CANCEL},
    {"MotorSchematic", ControlCommand("schematic(motor.xml)"), wxID_NONE, wxID_NONE, {}, wxID_CANCEL},
    {"MessageBox",
     [](MainFrame* frame)
     {
         // The program's boxes: the question before the factory settings.
         qzx::MessagePresenter* previous = qzx::DialogMessagePresenter::Install();
         Command(frame, ID_FACTORY_SETTINGS);
         qzx::MessagePresenter::Set(previous);
     },
     wxID_OK,
     wxID_OK,
     {},
     wxID_ABORT},
    {"Commissioning", Menu(ID_COMMISSIONING), wxID_FORWARD, wxID_NONE, {}, wxID_CANCEL},
    // A transfer shows its progress until its run ends: the only button, Abort, ends it.
    {"ReadTransfer", Menu(ID_READ), wxID_ABORT, wxID_CANCEL, {}, wxID_CANCEL},
};

class DialogKeysTest : public MainFrameTestKit, public testing::WithParamInterface<DialogKeys>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.Running()) << "openbox (scripts/setup.sh installs it) did not start";
        MainFrameTestKit::SetUp();
        services.accessLevel = 5;
        previousLevels = AccessLevelDialog::InstallLevelAccess(
            {[this] { return services.accessLevel; }, [this](int level) { services.accessLevel = level; }});
    }
    void TearDown() override
    {
        AccessLevelDialog::InstallLevelAccess(previousLevels);
        MainFrameTestKit::TearDown();
    }

    // The main frame of the simulator demo after the user changed the access level: the frame is
    // built again, and the dialogs of the new one are placed as those of the first.
    MainFrame* OpenAfterALevelChange()
    {
        MainFrame* frame = OpenSimulator();
        if (!frame)
            return nullptr;
        ActOnShownDialog(
            [](wxDialog* dialog)
            {
                auto* levels = dynamic_cast<wxComboBox*>(dialog->FindWindow(AccessLevelDialog::ID_LEVELS));
                ASSERT_NE(levels, nullptr);
                levels->SetSelection(2);
                wxRect shown;
                ASSERT_TRUE(WaitFor([&] { return Desktop::Framed(dialog, shown); }));
                ClickWindow(dialog->FindWindow(wxID_OK));
                EXPECT_TRUE(WaitFor([dialog] { return !dialog->IsModal(); }));
            });
        Command(frame, ID_ACCESS_LEVEL);
        MainFrame* rebuilt = nullptr;
        WaitFor(
            [&]
            {
                for (MainFrame* shown : MainFrame::GetMainFrames())
                    if (shown != frame && shown->IsShownOnScreen() && shown->GetDocument())
                        rebuilt = shown;
                wxRect rect;
                return rebuilt && Desktop::Framed(rebuilt, rect);
            });
        return services.accessLevel == 4 ? rebuilt : nullptr;
    }

    // The window once the window manager has framed it and it stays as framed.
    static bool FramedSteadily(wxTopLevelWindow* window, wxRect& rect)
    {
        wxRect last;
        int steady = 0;
        return WaitFor(
            [&]
            {
                const bool framed = Desktop::Framed(window, rect);
                steady = framed && rect == last ? steady + 1 : 0;
                last = rect;
                return steady >= 10;
            });
    }

    // The Actual Values window opened and closed with its close box, as a user does between two
    // dialogs: the window manager lets go of it before the program deletes it.
    static void OpenAndCloseAWindow(MainFrame* frame)
    {
        wxTopLevelWindow* opened = Desktop::FramedAfter([frame] { Command(frame, ID_ACTUAL_VALUES); });
        ASSERT_NE(opened, nullptr);
        Desktop::CloseOnceLetGo(opened);
        ASSERT_TRUE(WaitFor([&] { return !wxTopLevelWindows.Find(opened); }));
    }

    // Runs the dialog with the key: it lies over the main frame, the key does what the row says.
    void PressInDialog(MainFrame* frame, int key)
    {
        const DialogKeys& row = GetParam();
        OpenAndCloseAWindow(frame);
        bool acted = false;
        ActOnShownDialog(
            [&](wxDialog* dialog)
            {
                acted = true;
                wxRect parent;
                wxRect shown;
                ASSERT_TRUE(FramedSteadily(frame, parent));
                ASSERT_TRUE(FramedSteadily(dialog, shown));
                // Over its parent: well inside it, not at a corner of the screen.
                const wxPoint centre(shown.x + shown.width / 2, shown.y + shown.height / 2);
                wxRect middle = parent;
                middle.Deflate(parent.width / 5, parent.height / 5);
                EXPECT_TRUE(middle.Contains(centre))
                    << "dialog at " << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height
                    << ", its parent at " << parent.x << "," << parent.y << " " << parent.width << "x"
                    << parent.height;

                if (key == WXK_ESCAPE)
                    SaveShot(CopyWindowPixels(dialog), wxString("dialog-") + row.name);
                // The title bar shows the whole title beside the icon and the window buttons.
                EXPECT_GE(shown.width, dialog->GetTextExtent(dialog->GetTitle()).x + 100)
                    << "title '" << dialog->GetTitle().utf8_string() << "' cut";

                int pressed = wxID_NONE;
                dialog->Bind(wxEVT_BUTTON,
                             [&pressed](wxCommandEvent& event)
                             {
                                 pressed = event.GetId();
                                 event.Skip();
                             });
                if (key == WXK_RETURN && row.prepare)
                    row.prepare(dialog);
                // The key's release in the dialog: the key has been handled there.
                EventCounter released({wxEVT_KEY_UP},
                                      [dialog](wxEvent& event)
                                      {
                                          auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
                                          return window && wxGetTopLevelParent(window) == dialog;
                                      });
                WaitUntilLaidOut(dialog);
                PressKey(nullptr, key);
                if (key == WXK_ESCAPE)
                {
                    EXPECT_TRUE(WaitFor([dialog] { return !dialog->IsModal(); })) << "Escape left it open";
                    EXPECT_EQ(row.escapeEnds, dialog->GetReturnCode());
                    return;
                }
                if (row.returnEnds != wxID_NONE)
                {
                    EXPECT_TRUE(WaitFor([dialog] { return !dialog->IsModal(); })) << "Return left it open";
                    EXPECT_EQ(row.returnEnds, dialog->GetReturnCode());
                }
                else if (row.defaultButton == wxID_NONE)
                {
                    EXPECT_TRUE(WaitFor([&] { return released.count > 0; }))
                        << "Return did not reach the dialog";
                    EXPECT_TRUE(dialog->IsModal()) << "Return ended a dialog without a default button";
                    EXPECT_EQ(wxID_NONE, pressed);
                }
                else
                    EXPECT_TRUE(WaitFor([&] { return pressed == row.defaultButton; }))
                        << "Return pressed " << pressed;
                if (dialog->IsModal())
                    dialog->EndModal(wxID_CANCEL);
            });
        row.open(frame);
        EXPECT_TRUE(acted) << "no dialog";
        // Boxes the dialog's buttons opened are answered by the recorder.
        messages.Take();
        ModalAnswers::Get().Reset();
    }

    Desktop desktop;
    qzx::MessageRecorder messages;
    AccessLevelDialog::LevelAccess previousLevels;
};
} // namespace

TEST_P(DialogKeysTest, LiesOverItsParentReturnPressesItsDefaultAndEscapeCancels)
{
    MainFrame* frame = OpenAfterALevelChange();
    ASSERT_NE(frame, nullptr);
    {
        SCOPED_TRACE("Escape");
        PressInDialog(frame, WXK_ESCAPE);
    }
    {
        SCOPED_TRACE("Return");
        PressInDialog(frame, WXK_RETURN);
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogKeysTest, testing::ValuesIn(kDialogs),
                         [](const testing::TestParamInfo<DialogKeys>& info)
                         { return std::string(info.param.name); });
