#include "common.wx/gui/windows/ToolBarFit.h"

#include "gui/DialogDriver.h"
#include "gui/WindowShot.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/toolbar.h>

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
