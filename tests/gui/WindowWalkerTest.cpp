// The window walker's own reports: a failure while it walks says where the walk was and which
// control had the keyboard, a value field whose edit does not arrive fails its walk (and a value the
// failed edit changed is put back), and so does a dialog away from the window it belongs to; a dialog
// and the box it opens both end.
#include "DialogDriver.h"
#include "ValueFieldEditor.h"
#include "WindowWalker.h"
#include "common.wx/gui/controls/DoubleWithUnitCtrl.h"
#include "common.wx/gui/windows/WindowFunctions.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <glib.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The messages of the failures the action reports, which then fail no test.
std::vector<std::string> FailuresOf(const std::function<void()>& action)
{
    testing::TestPartResultArray results;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        action();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i)
        messages.push_back(results.GetTestPartResult(i).message());
    return messages;
}

// A window that hands the keyboard focus to the text field inside it, as a grid does to its cells.
class FocusPassingWindow : public wxWindow
{
public:
    explicit FocusPassingWindow(wxWindow* parent)
        : wxWindow(parent, wxID_ANY, wxPoint(10, 10), wxSize(200, 40))
    {
        SetName("outer");
        field = new wxTextCtrl(this, wxID_ANY, wxString(), wxPoint(5, 5), wxSize(150, 30), 0,
                               wxDefaultValidator, "field");
        Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { field->SetFocus(); });
    }

    wxTextCtrl* field = nullptr;
};

// A frame in the middle of the screen.
wxFrame* MiddleFrame()
{
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const wxSize size(600, 400);
    auto* frame = new wxFrame(
        nullptr, wxID_ANY, "harness",
        wxPoint(screen.x + (screen.width - size.x) / 2, screen.y + (screen.height - size.y) / 2), size);
    frame->Show();
    WaitFor([frame] { return frame->IsShownOnScreen(); });
    return frame;
}
} // namespace

// A critical of the toolkit, which reaches the test through the harness's log writer, carries the
// path the walk is in, once.
TEST(WindowWalker, AToolkitCriticalNamesWhereTheWalkWas)
{
    WindowWalker walker(1);
    const std::vector<std::string> failures = FailuresOf(
        [&]
        {
            walker.Walk(
                {"Harness entry",
                 [] { g_log_structured("Gtk", G_LOG_LEVEL_CRITICAL, "MESSAGE", "%s", "harness critical"); },
                 {}});
        });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Gtk-CRITICAL: harness critical"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("while walking Harness entry"), std::string::npos) << failures[0];
}

// The trace of a key names the control that had the focus, not the window the walker focused.
TEST(WindowWalker, AKeyTraceNamesTheControlWithTheFocus)
{
    wxFrame* frame = MiddleFrame();
    auto* outer = new FocusPassingWindow(frame);
    bool failed = false;
    outer->field->Bind(wxEVT_KEY_DOWN,
                       [&failed](wxKeyEvent& event)
                       {
                           if (!failed)
                               ADD_FAILURE() << "a key into the field";
                           failed = true;
                           event.Skip();
                       });
    WindowWalker walker(1);
    const std::vector<std::string> failures =
        FailuresOf([&] { walker.WalkControls(frame, "Harness frame"); });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Harness frame: wxTextCtrl 'field', key "), std::string::npos) << failures[0];
    EXPECT_EQ(failures[0].find("outer"), std::string::npos) << failures[0];
    frame->Destroy();
}

// A dialog opens over the middle of its window; one at the screen's corner fails its walk.
TEST(WindowWalker, ADialogAwayFromItsWindowFailsItsWalk)
{
    wxFrame* frame = MiddleFrame();
    const struct
    {
        const char* place;
        bool overTheWindow;
    } cases[] = {{"placed over its window", true}, {"at the screen's corner", false}};
    for (const auto& c : cases)
    {
        WindowWalker walker(1);
        const std::vector<std::string> failures = FailuresOf(
            [&]
            {
                walker.Walk({"Harness dialog",
                             [&]
                             {
                                 wxDialog dialog(frame, wxID_ANY, "placed", wxDefaultPosition,
                                                 wxSize(200, 120));
                                 if (c.overTheWindow)
                                     PositionDialogOverParent(&dialog);
                                 else
                                 {
                                     // Placed over its window, then moved on to the corner.
                                     PositionDialogOverParent(&dialog);
                                     dialog.Move(wxDisplay(0u).GetGeometry().GetTopLeft());
                                     KeepPlaceAtFirstShow(&dialog);
                                 }
                                 dialog.ShowModal();
                             },
                             {}});
            });
        int notOver = 0;
        for (const std::string& failure : failures)
            if (failure.find("not over the middle") != std::string::npos)
                ++notOver;
        EXPECT_EQ(notOver > 0, !c.overTheWindow) << c.place;
        EXPECT_EQ(static_cast<int>(failures.size()), notOver) << c.place << ": " << failures.front();
    }
    frame->Destroy();
}

// A dialog that opens a box of its own before its walk began: the box is walked and ended first,
// then the dialog, each from its own modal loop, and both end (a dialog ended from inside the box's
// loop would never return from ShowModal).
TEST(WindowWalker, ADialogWhoseBoxOpensFirstEndsAfterTheBox)
{
    wxFrame* frame = MiddleFrame();
    WindowWalker walker(1);
    int dialogEnd = wxID_NONE;
    int boxEnd = wxID_NONE;
    const std::vector<std::string> failures = FailuresOf(
        [&]
        {
            walker.Walk({"Harness transfer",
                         [&]
                         {
                             wxDialog dialog(frame, wxID_ANY, "transfer", wxDefaultPosition,
                                             wxSize(240, 140));
                             PositionDialogOverParent(&dialog);
                             // At once in the dialog's loop, before the dialog is on screen.
                             wxTimer opener;
                             opener.Bind(wxEVT_TIMER,
                                         [&dialog, &boxEnd](wxTimerEvent&)
                                         {
                                             wxDialog box(&dialog, wxID_ANY, "box", wxDefaultPosition,
                                                          wxSize(200, 100));
                                             PositionDialogOverParent(&box);
                                             boxEnd = box.ShowModal();
                                         });
                             opener.StartOnce(1);
                             dialogEnd = dialog.ShowModal();
                         },
                         {}});
        });
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(boxEnd, wxID_CANCEL);
    EXPECT_EQ(dialogEnd, wxID_CANCEL);
    // The box was walked first, at the level of the entry, not inside the dialog's walk.
    const std::vector<std::string>& reached = walker.Reached();
    const auto line = [&reached](const std::string& start)
    {
        return std::find_if(reached.begin(), reached.end(),
                            [&start](const std::string& text) { return text.rfind(start, 0) == 0; }) -
               reached.begin();
    };
    EXPECT_LT(line("  dialog wxDialog 'box'"), line("  dialog wxDialog 'transfer'"));
    frame->Destroy();
}

// Each value field is edited with real clicks and keys, and its value must arrive; a field that
// takes the edit but not the value fails the walk, named with its path.
TEST(WindowWalker, AValueThatDoesNotArriveFailsItsWalk)
{
    for (const bool arrives : {true, false})
    {
        SCOPED_TRACE(arrives ? "the value arrives" : "the value is lost");
        wxFrame* frame = MiddleFrame();
        PropertyMap properties;
        properties.SetLong("prec", 1);
        auto* field = new qzx::DoubleWithUnitCtrl(frame, wxID_ANY, "", "V", properties, wxSize(160, 30));
        field->SetValue(0.5);
        if (!arrives)
            // The confirmed value is taken before the field sees it.
            field->Bind(qzxEVT_POPUP_OK, [](PopupWindowOKEvent&) {});
        WindowWalker walker(1);
        const std::vector<std::string> failures =
            FailuresOf([&] { walker.WalkControls(frame, "Harness frame"); });
        if (arrives)
            EXPECT_TRUE(failures.empty()) << failures.front();
        else
        {
            ASSERT_FALSE(failures.empty());
            EXPECT_NE(failures[0].find("Harness frame: DoubleWithUnitCtrl 'qzxDoubleWithUnitCtrl': '0.6' "
                                       "confirmed, the field holds '0.5'"),
                      std::string::npos)
                << failures[0];
        }
        frame->Destroy();
        wxYield();
    }
}

// An edit that fails once it changed the value (the field takes another value than the one confirmed)
// puts the old value back, and still fails the walk.
TEST(WindowWalker, AFailedEditPutsBackTheValueItChanged)
{
    wxFrame* frame = MiddleFrame();
    PropertyMap properties;
    properties.SetLong("prec", 1);
    auto* field = new qzx::DoubleWithUnitCtrl(frame, wxID_ANY, "", "V", properties, wxSize(160, 30));
    field->SetValue(0.5);
    bool first = true;
    field->Bind(qzxEVT_POPUP_OK,
                [field, &first](PopupWindowOKEvent& event)
                {
                    if (first)
                        field->SetValue(0.7);
                    else
                        event.Skip();
                    first = false;
                });
    std::vector<std::string> notes;
    ValueFieldEditor editor([&notes](const std::string& line) { notes.push_back(line); });
    const std::vector<std::string> failures =
        FailuresOf([&] { editor.Edit(field, "number", "harness", "Harness frame"); });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Harness frame: DoubleWithUnitCtrl 'qzxDoubleWithUnitCtrl': '0.6' confirmed, "
                               "the field holds '0.7'"),
              std::string::npos)
        << failures[0];
    EXPECT_DOUBLE_EQ(field->GetValue(), 0.5);
    ASSERT_FALSE(notes.empty());
    EXPECT_NE(notes.back().find("'0.6' failed, '0.5' put back"), std::string::npos) << notes.back();
    frame->Destroy();
}
