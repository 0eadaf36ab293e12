/*
 * Drives the menu helpers on a real frame with a File, View and Help menu and reads the result
 * back as one line of text. Layout turns a menu's items into such a line and Titles does it for
 * the bar, so order, separators and missing entries show in a single comparison. The steps within
 * a test build on each other: each call starts from the menu that the one before it left.
 */
#include "common.wx/gui/windows/MenuFunctions.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

namespace
{
// IdNew is in no menu at the start. The tool ids are kept apart from the menu ids, so that each
// command lives in one place only.
enum
{
    IdOpen = 100,
    IdClose,
    IdExit,
    IdNew,
    IdTool = 300,
    IdToolButton,
};

// The labels of a menu's items, "-" for a separator.
std::string Layout(const wxMenu* menu)
{
    std::string out;
    for (const wxMenuItem* item : menu->GetMenuItems())
    {
        if (!out.empty())
            out += ' ';
        out += item->IsSeparator() ? std::string("-") : item->GetItemLabelText().utf8_string();
    }
    return out;
}

// GetMenuLabelText drops the mnemonic mark, so "&File" reads as "File".
std::string Titles(const wxMenuBar* bar)
{
    std::string out;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        out += (i ? " " : "") + bar->GetMenuLabelText(i).utf8_string();
    return out;
}

// The frame owns the bar and the bar its menus, so destroying the frame frees them all; the
// pointers here only observe.
class MenuFunctionsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "menus");
        bar = new wxMenuBar;
        file = new wxMenu;
        file->Append(IdOpen, "Open", "Open a file");
        file->Append(IdClose, "Close");
        file->AppendSeparator();
        file->Append(IdExit, "Exit");
        bar->Append(file, "&File");
        bar->Append(new wxMenu, "&View");
        bar->Append(new wxMenu, "&Help");
        frame->SetMenuBar(bar);
    }
    void TearDown() override { frame->Destroy(); }

    wxFrame* frame = nullptr;
    wxMenuBar* bar = nullptr;
    wxMenu* file = nullptr;
};
} // namespace

TEST_F(MenuFunctionsTest, ShowMenuItemInsertsAfterTheReference)
{
    // The item goes behind Close with a separator of its own in front, and the old separator now
    // follows it: Open 0, Close 1, separator 2, New 3.
    wxMenuItem* item = ShowMenuItem(bar, true, IdNew, IdClose, "New", "Create", true, wxITEM_CHECK);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetId(), IdNew);
    EXPECT_EQ(item->GetHelp(), "Create");
    EXPECT_EQ(item->GetKind(), wxITEM_CHECK);
    EXPECT_EQ(Layout(file), "Open Close - New - Exit");
    EXPECT_EQ(FindMenuItemPosition(file, IdNew), 3);

    // An item that is already there is returned as it is; the other reference does not move it.
    EXPECT_EQ(ShowMenuItem(bar, true, IdNew, IdOpen, "New", "", false), item) << "already shown";
    EXPECT_EQ(Layout(file), "Open Close - New - Exit");

    // Hiding removes the item alone. The separator added with it stays, which leaves two in a row.
    EXPECT_EQ(ShowMenuItem(bar, false, IdNew, IdClose, "", "", false), nullptr);
    EXPECT_EQ(bar->FindItem(IdNew), nullptr);
    EXPECT_EQ(Layout(file), "Open Close - - Exit");

    EXPECT_NE(ShowMenuItem(bar, true, IdNew, IdOpen, "New", "", false), nullptr);
    EXPECT_EQ(Layout(file), "Open New Close - - Exit");
    EXPECT_EQ(ShowMenuItem(bar, true, 999, 998, "Lost", "", true), nullptr) << "reference missing";
    EXPECT_EQ(ShowMenuItem(nullptr, true, IdNew, IdOpen, "New", "", false), nullptr);
    EXPECT_EQ(FindMenuItemPosition(file, 999), wxNOT_FOUND);
}

TEST_F(MenuFunctionsTest, ShowAndHideWholeMenus)
{
    // While it is shown the menu belongs to the bar; once hidden it belongs to the caller again.
    auto* tools = new wxMenu;
    EXPECT_EQ(ShowMenuAfter(frame, "Tools", true, tools, "File"), tools);
    EXPECT_EQ(Titles(bar), "File Tools View Help");
    EXPECT_EQ(ShowMenuAfter(frame, "Tools", true, tools, "View"), nullptr) << "already present";
    EXPECT_EQ(Titles(bar), "File Tools View Help");

    // Hiding finds the menu by its own title and hands back the pointer, so no menu needs to be
    // passed in.
    EXPECT_EQ(ShowMenuBefore(frame, "Tools", false, nullptr, ""), tools);
    EXPECT_EQ(Titles(bar), "File View Help");
    EXPECT_EQ(ShowMenuBefore(frame, "Tools", false, nullptr, ""), nullptr) << "not present";
    EXPECT_EQ(ShowMenuBefore(frame, "Tools", true, tools, "Help"), tools);
    EXPECT_EQ(Titles(bar), "File View Tools Help");
    EXPECT_EQ(ShowMenuAfter(frame, "Tools", false, nullptr, ""), tools);

    // None of these three calls attaches the menu, so it is still the test's to delete below.
    EXPECT_EQ(ShowMenuAfter(frame, "Tools", true, tools, "Nowhere"), nullptr);
    EXPECT_EQ(ShowMenuAfter(frame, "Tools", true, nullptr, "File"), nullptr);
    EXPECT_EQ(ShowMenuAfter(nullptr, "Tools", true, tools, "File"), nullptr);
    EXPECT_EQ(Titles(bar), "File View Help");
    delete tools;
}

TEST_F(MenuFunctionsTest, RedundantSeparatorsAreRemoved)
{
    // The menu starts as - - A - - B -. Two leading separators, one of the middle pair and the
    // trailing one go, which makes 4.
    wxMenu* view = bar->GetMenu(1);
    view->AppendSeparator();
    view->AppendSeparator();
    view->Append(wxID_ANY, "A");
    view->AppendSeparator();
    view->AppendSeparator();
    view->Append(wxID_ANY, "B");
    view->AppendSeparator();
    EXPECT_EQ(RemoveRedundantMenuSeparators(bar, "View"), 4);
    EXPECT_EQ(Layout(view), "A - B");
    EXPECT_EQ(RemoveRedundantSeparators(view), 0);

    wxMenu only;
    only.AppendSeparator();
    only.AppendSeparator();
    only.AppendSeparator();
    EXPECT_EQ(RemoveRedundantSeparators(&only), 3);
    EXPECT_EQ(only.GetMenuItemCount(), 0u);

    // A run between two items shrinks to one separator, so 2 of these 3 go.
    wxMenu runs;
    runs.Append(wxID_ANY, "A");
    for (int i = 0; i < 3; ++i)
        runs.AppendSeparator();
    runs.Append(wxID_ANY, "B");
    EXPECT_EQ(RemoveRedundantSeparators(&runs), 2);
    EXPECT_EQ(Layout(&runs), "A - B");

    EXPECT_EQ(RemoveRedundantMenuSeparators(bar, "Nowhere"), 0);
    EXPECT_EQ(RemoveRedundantMenuSeparators(nullptr, "View"), 0);
    EXPECT_EQ(RemoveRedundantSeparators(nullptr), 0);
    // There is no result to compare; the call only has to return.
    InsertMenuSeparator(nullptr, 0);
}

TEST_F(MenuFunctionsTest, EnableFrameCommandReachesMenuAndToolBar)
{
    wxToolBar* toolBar = frame->CreateToolBar();
    toolBar->AddTool(IdTool, "tool", wxBitmap(16, 16));
    // The button is a window inside the tool bar, so its state is read from the window and not
    // with GetToolEnabled.
    auto* button = new wxButton(toolBar, IdToolButton, "button");
    toolBar->AddControl(button);
    toolBar->Realize();

    EnableFrameCommand(frame, IdOpen, false);
    EXPECT_FALSE(bar->IsEnabled(IdOpen));
    EnableFrameCommand(frame, IdTool, false);
    EXPECT_FALSE(toolBar->GetToolEnabled(IdTool));
    EnableFrameCommand(frame, IdToolButton, false);
    EXPECT_FALSE(button->IsEnabled());

    EnableFrameCommand(frame, IdOpen, true);
    EnableFrameCommand(frame, IdTool, true);
    EnableFrameCommand(frame, IdToolButton, true);
    EXPECT_TRUE(bar->IsEnabled(IdOpen));
    EXPECT_TRUE(toolBar->GetToolEnabled(IdTool));
    EXPECT_TRUE(button->IsEnabled());

    // Open was enabled just above, so the last check would notice if the unknown id or the null
    // frame had disabled it.
    EnableFrameCommand(frame, 999, false);
    EnableFrameCommand(nullptr, IdOpen, false);
    EXPECT_TRUE(bar->IsEnabled(IdOpen));
}
