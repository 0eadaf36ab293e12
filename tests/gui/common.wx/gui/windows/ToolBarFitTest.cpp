#include "common.wx/gui/windows/ToolBarFit.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/toolbar.h>

#include <string>

namespace
{
// A frame with a labelled tool bar as long as the main window's: ten tools, a check box, a
// check tool.
wxToolBar* FillToolBar(wxFrame* frame)
{
    wxToolBar* toolBar = frame->CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT);
    const wxBitmap picture(24, 24);
    int id = 100;
    for (const char* label : {"Open", "Save", "Connect", "Write", "Read", "Parameter", "Actual Values",
                              "Error", "Control", "Oscilloscope"})
        toolBar->AddTool(id++, label, picture);
    toolBar->AddSeparator();
    toolBar->AddControl(new wxCheckBox(toolBar, wxID_ANY, "AutoWrite "));
    toolBar->AddSeparator();
    toolBar->AddTool(id, "Disconnect", picture, wxNullBitmap, wxITEM_CHECK);
    toolBar->Realize();
    return toolBar;
}

bool Labelled(wxToolBar* toolBar)
{
    return toolBar->HasFlag(wxTB_TEXT);
}

wxSize Needed(wxToolBar* toolBar)
{
    toolBar->InvalidateBestSize();
    return toolBar->GetBestSize();
}

// The tool bar shows its labels (or not) and has the height that needs.
bool SettledAs(wxToolBar* toolBar, bool labelled)
{
    return WaitFor([&]
                   { return Labelled(toolBar) == labelled && toolBar->GetSize().y == Needed(toolBar).y; });
}
} // namespace

TEST(ToolBarFit, LabelsOnlyWhileTheToolsFitAndNothingOverflows)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "tool bar", FreshFramePosition(), wxSize(1600, 300));
    wxToolBar* toolBar = FillToolBar(frame);
    FitToolBarToWidth(toolBar);
    ShowOnScreen(frame);
    const auto settledAt = [&](int width)
    {
        frame->SetSize(wxSize(width, 300));
        return WaitFor([&] { return toolBar->GetSize().x == frame->GetClientSize().x; });
    };

    // Wide: the labels fit.
    ASSERT_TRUE(settledAt(1600));
    ASSERT_TRUE(SettledAs(toolBar, true));
    const int labelledHeight = toolBar->GetSize().y;
    EXPECT_LE(Needed(toolBar).x, toolBar->GetSize().x);

    // Narrow: pictures only, all of them on the bar, and a lower bar.
    ASSERT_TRUE(settledAt(800));
    ASSERT_TRUE(SettledAs(toolBar, false));
    EXPECT_LE(Needed(toolBar).x, toolBar->GetSize().x);
    EXPECT_LT(toolBar->GetSize().y, labelledHeight);

    // Wide again: the labels come back at their full height.
    ASSERT_TRUE(settledAt(1600));
    ASSERT_TRUE(SettledAs(toolBar, true));
    EXPECT_EQ(toolBar->GetSize().y, labelledHeight);
    CloseTestWindow(frame);
}

// A choice beside the tools gives up what the tools without labels still lack, down to three times
// its height, and gets its width back when the bar widens again.
TEST(ToolBarFit, ANarrowableChoiceGivesUpWhatThePicturesStillLack)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "tool bar", FreshFramePosition(), wxSize(1600, 300));
    wxToolBar* toolBar = frame->CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT);
    const wxBitmap picture(24, 24);
    for (int id : {100, 101, 102, 103})
        toolBar->AddTool(id, "Export", picture);
    const wxString groups[] = {"All Parameters", "Setpoints and ramps"};
    auto* choice = new wxComboBox(toolBar, wxID_ANY, groups[0], wxDefaultPosition, wxDefaultSize, 2, groups,
                                  wxCB_READONLY);
    choice->SetSize(choice->GetBestSize());
    toolBar->AddControl(choice);
    toolBar->AddSeparator();
    auto* box = new wxCheckBox(toolBar, wxID_ANY, "AutoWrite ");
    toolBar->AddControl(box);
    toolBar->Realize();
    const int wanted = choice->GetSize().x;
    const int least = 3 * choice->GetSize().y;
    FitToolBarToWidth(toolBar, choice);
    ShowOnScreen(frame);
    // Wide: labels and the whole choice. Narrower: the pictures only, the choice still whole.
    ASSERT_TRUE(SettledAs(toolBar, true));
    EXPECT_EQ(choice->GetSize().x, wanted);
    frame->SetSize(wxSize(600, 300));
    ASSERT_TRUE(SettledAs(toolBar, false));
    ASSERT_TRUE(WaitFor([&] { return choice->GetSize().x == wanted; }));
    const int picturesOnly = Needed(toolBar).x;

    const struct
    {
        int lacking;  // what the bar without labels lacks at the frame's width
        int expected; // the choice's width
    } cases[] = {{-20, wanted}, {30, wanted - 30}, {wanted, least}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("lacking " + std::to_string(c.lacking));
        frame->SetClientSize(wxSize(picturesOnly - c.lacking, frame->GetClientSize().y));
        // Where the choice can give up enough, the check box beside it shows whole.
        const bool whole = c.expected > least;
        EXPECT_TRUE(WaitFor(
            [&]
            {
                const int width = frame->GetClientSize().x;
                return toolBar->GetSize().x == width && choice->GetSize().x == c.expected &&
                       (!whole || box->GetRect().GetRight() < width);
            }))
            << "choice " << choice->GetSize().x << ", box ending at " << box->GetRect().GetRight();
    }
    // Wide again: labels and the whole choice.
    frame->SetSize(wxSize(1600, 300));
    EXPECT_TRUE(SettledAs(toolBar, true));
    EXPECT_TRUE(WaitFor([&] { return choice->GetSize().x == wanted; }));
    CloseTestWindow(frame);
}
