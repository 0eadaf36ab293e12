// The window walker's own reports: a failure while it walks says where the walk was and which
// control had the keyboard.
#include "DialogDriver.h"
#include "WindowWalker.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <glib.h>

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
