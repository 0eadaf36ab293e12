/*
 * Tests the clickable, picture and tool items by sending them mouse, key and timer events by hand
 * and watching what reaches the frame. The items are built by the factory without a document. A
 * clickable's command arrives at the frame as a qzxEVT_COMMAND, or in the launch recorder when it
 * is an http address; a click on a tool arrives as a menu event with the tool's id. Commands and
 * menu events are posted, so a test calls Settle before it looks at the lists. Hover counts change
 * at once and are checked straight after the event.
 */
#include "items/decoration/ControlItemClickable.h"
#include "items/decoration/ControlItemImage.h"
#include "items/decoration/ControlItemTool.h"

#include "app/ToolData.h"
#include "app/core/ToolTable.h"
#include "common.wx/base/texts/MessageRecorder.h"
#include "common.wx/gui/widgets/TipWindow.h"
#include "common.wx/gui/windows/qzxCommandEvent.h"
#include "items/ControlItemFactory.h"

#include "gui/DialogDriver.h"
#include "gui/LaunchRecorder.h"
#include "gui/WindowShot.h"
#include "gui/items/ItemTestDocument.h"
#include "gui/items/schematic/SchematicFolder.h"
#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/statusbr.h>

#include <utility>
#include <vector>

namespace
{
// All values are strings, numbers included, and the items parse them themselves.
PropertyMap Map(std::initializer_list<std::pair<const char*, wxString>> entries)
{
    PropertyMap map;
    for (const auto& [key, value] : entries)
        map.SetString(key, value);
    return map;
}

// The handlers have run when this returns. Mouse events do not climb to the parent window, so a
// tool's picture and label have to be addressed separately from the tool.
void Send(wxWindow* window, wxEventType type)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// Lets posted events run.
void Settle()
{
    // Several rounds, so that events posted by the handlers of the first round run too.
    for (int i = 0; i < 3; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

class ClickableAndToolItemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "clickables", FreshFramePosition(), wxSize(400, 300));
        frame->CreateStatusBar();
        panel = new wxPanel(frame, wxID_ANY);
        // Both kinds of event climb from the item through the panel, so binding at the frame
        // catches them as the main window would.
        frame->Bind(qzxEVT_COMMAND, [this](qzxCommandEvent& e) { commands.push_back(e.GetCommand()); });
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { menuIds.push_back(e.GetId()); });
        frame->Show();
        WaitFor([this] { return frame->IsShownOnScreen(); });
    }
    void TearDown() override { CloseTestWindow(frame); }

    // Returns the item even when it is not OK, so that its error text can be read. The panel owns
    // it, and it goes with the frame in TearDown.
    ControlItem* Create(const wxString& kind, const PropertyMap& map)
    {
        return CreateControlItem(kind, map, nullptr, panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                 "ControlItem");
    }

    qzx::MessageRecorder messages;
    LaunchRecorder launches;
    SchematicFolder folder;
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    std::vector<wxString> commands;
    std::vector<int> menuIds;
};
} // namespace

TEST_F(ClickableAndToolItemTest, EnterAndReleasePostOneCommand)
{
    auto* rect = static_cast<ControlItemClickable*>(
        Create("Rect", Map({{"command", "parameter(3)"}, {"width", "40"}, {"height", "30"}})));
    ASSERT_TRUE(rect->IsOk());
    EXPECT_FALSE(rect->NeedsValues());
    EXPECT_EQ(wxSize(40, 30), rect->GetSize());
    EXPECT_TRUE(rect->HasFlag(wxWANTS_CHARS));
    Send(rect, wxEVT_ENTER_WINDOW);
    EXPECT_EQ(1, rect->GetHoverCount());
    // The hand cursor is set on the parent panel, not on the item, and is taken back when the
    // pointer leaves.
    EXPECT_TRUE(panel->GetCursor().IsOk());
    // A release counts as a click while the pointer is inside, even without a press before it.
    Send(rect, wxEVT_LEFT_UP);
    Settle();
    EXPECT_EQ(std::vector<wxString>{"parameter(3)"}, commands);
    EXPECT_TRUE(launches.urls.empty());
    Send(rect, wxEVT_LEAVE_WINDOW);
    EXPECT_EQ(0, rect->GetHoverCount());
    EXPECT_FALSE(panel->GetCursor().IsOk());
}

TEST_F(ClickableAndToolItemTest, PressLeaveReleasePostsNothing)
{
    auto* rect = static_cast<ControlItemClickable*>(Create("Rect", Map({{"command", "errorpanel()"}})));
    Send(rect, wxEVT_ENTER_WINDOW);
    Send(rect, wxEVT_LEFT_DOWN);
    // Leaving ends the click: the later release finds the pointer outside and posts nothing, as
    // when a user drags off a button to cancel.
    Send(rect, wxEVT_LEAVE_WINDOW);
    Send(rect, wxEVT_LEFT_UP);
    Settle();
    EXPECT_TRUE(commands.empty());
}

TEST_F(ClickableAndToolItemTest, EmptyCommandIsInert)
{
    // Without a command the item does not react to the pointer at all: no hover count, no cursor,
    // and neither a release nor a direct Execute posts anything.
    auto* rect = static_cast<ControlItemClickable*>(Create("Rect", Map({{"width", "40"}, {"height", "30"}})));
    Send(rect, wxEVT_ENTER_WINDOW);
    EXPECT_EQ(0, rect->GetHoverCount());
    EXPECT_FALSE(panel->GetCursor().IsOk());
    Send(rect, wxEVT_LEFT_UP);
    rect->Execute();
    Settle();
    EXPECT_TRUE(commands.empty());
}

TEST_F(ClickableAndToolItemTest, OnlyHttpGoesToTheBrowser)
{
    auto* web =
        static_cast<ControlItemClickable*>(Create("Rect", Map({{"command", "http://example.org/x"}})));
    web->Execute();
    auto* other =
        static_cast<ControlItemClickable*>(Create("Rect", Map({{"command", "HTTP://example.org"}})));
    other->Execute();
    auto* https =
        static_cast<ControlItemClickable*>(Create("Rect", Map({{"command", "https://example.org"}})));
    https->Execute();
    Settle();
    EXPECT_EQ(std::vector<wxString>{"http://example.org/x"}, launches.urls);
    EXPECT_EQ((std::vector<wxString>{"HTTP://example.org", "https://example.org"}), commands);
}

TEST_F(ClickableAndToolItemTest, ReturnRunsTheCommand)
{
    auto* rect = static_cast<ControlItemClickable*>(Create("Rect", Map({{"command", "scopepanel()"}})));
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = WXK_RETURN;
    rect->GetEventHandler()->ProcessEvent(key);
    key.m_keyCode = WXK_NUMPAD_ENTER;
    rect->GetEventHandler()->ProcessEvent(key);
    Settle();
    EXPECT_EQ((std::vector<wxString>{"scopepanel()", "scopepanel()"}), commands);
}

TEST_F(ClickableAndToolItemTest, PictureItems)
{
    // Both files match the name "pic" given without an extension. Half of 200 by 100 is 100 by 50,
    // so the result shows that the png was chosen; the jpg would give 5 by 5.
    folder.Picture("pic.png", 200, 100);
    folder.Picture("pic.jpg", 10, 10);
    auto* image = static_cast<ControlItemImage*>(
        Create("Image", Map({{"src", "pic"}, {"basepath", folder.Path("plan.xml")}, {"rescale", "0.5"}})));
    ASSERT_TRUE(image->IsOk()) << image->GetErrorText();
    EXPECT_EQ(100, image->GetProperties().GetAsLong("width", 0));
    EXPECT_EQ(50, image->GetProperties().GetAsLong("height", 0));
    EXPECT_EQ(wxSize(100, 50), image->GetSize());
    EXPECT_EQ(wxSize(100, 50), image->GetShownImage().GetSize());
    // Resizing the item scales the shown picture again to the new size.
    image->SetSize(40, 20);
    EXPECT_EQ(wxSize(40, 20), image->GetShownImage().GetSize());

    ControlItem* missing = Create("Image", Map({{"src", "none.png"}, {"basepath", folder.Path("plan.xml")}}));
    EXPECT_EQ("E1003 Can not open '" + folder.Path("none.png") + "'!", missing->GetErrorText());
    // This file exists but cannot be decoded, which gives E1004, while the absent one above gives
    // E1003.
    folder.Write("broken.png", "not a picture");
    ControlItem* broken =
        Create("Image", Map({{"src", "broken.png"}, {"basepath", folder.Path("plan.xml")}}));
    EXPECT_EQ("E1004 Invalid bitmap file '" + folder.Path("broken.png") + "'!", broken->GetErrorText());
    // Zero, negative factors and factors above 10 are refused with an error, not clamped into the
    // range.
    for (const char* rescale : {"0", "-1", "11", "10.5"})
        EXPECT_EQ(wxString("E1006 Control 'Image' has invalid value for attribute 'rescale': '") + rescale +
                      "'!",
                  Create("Image",
                         Map({{"src", "pic"}, {"basepath", folder.Path("plan.xml")}, {"rescale", rescale}}))
                      ->GetErrorText());
}

TEST_F(ClickableAndToolItemTest, ToolOfTheTable)
{
    // Tool names are matched with their case: "Connect" is refused while "connect" works below.
    EXPECT_EQ("E1005 Invalid tool 'Connect'!", Create("Tool", Map({{"tool", "Connect"}}))->GetErrorText());
    EXPECT_EQ("E1005 Invalid tool ''!", Create("Tool", Map({}))->GetErrorText());
    auto* tool = static_cast<ControlItemTool*>(Create("Tool", Map({{"tool", "connect"}, {"width", "120"}})));
    ASSERT_TRUE(tool->IsOk()) << tool->GetErrorText();
    EXPECT_FALSE(tool->NeedsValues());
    EXPECT_EQ(ToolData("connect").GetId(), tool->GetCommandId());
    // The width comes from the property, while the height follows from the tool's own content.
    EXPECT_EQ(120, tool->GetSize().x);
    EXPECT_GT(tool->GetSize().y, 24);
    // The layout only moves it.
    const wxSize size = tool->GetSize();
    tool->Layout(2.0, 0, 0);
    EXPECT_EQ(size, tool->GetSize());
}

TEST_F(ClickableAndToolItemTest, ToolHoverTipAndClick)
{
    auto* tool = static_cast<ControlItemTool*>(Create("Tool", Map({{"tool", "open"}})));
    ASSERT_TRUE(tool->IsOk()) << tool->GetErrorText();
    wxWindow* label = tool->FindWindow("staticText");
    ASSERT_NE(nullptr, label);
    Send(tool, wxEVT_ENTER_WINDOW);
    EXPECT_EQ(1, tool->GetHoverCount());
    EXPECT_TRUE(tool->GetTipTimer().IsRunning());
    EXPECT_TRUE(tool->IsStatusPushed());
    EXPECT_EQ(ToolData("open").GetLongHelp(), frame->GetStatusBar()->GetStatusText(0));
    // The label's enter and leave count like the item's own.
    Send(label, wxEVT_ENTER_WINDOW);
    Send(tool, wxEVT_LEAVE_WINDOW);
    EXPECT_EQ(1, tool->GetHoverCount());
    EXPECT_TRUE(tool->IsStatusPushed());

    // Delivers the timer event by hand, so the test need not wait for the tip's delay.
    wxTimerEvent tick(tool->GetTipTimer());
    tool->GetEventHandler()->ProcessEvent(tick);
    ASSERT_NE(nullptr, tool->GetTip());
    EXPECT_EQ(ToolData("open").GetShortHelp(), tool->GetTip()->GetLines()[0]);

    // A release on the label counts as a click on the tool. It closes the tip at once, while the
    // menu event is posted and needs Settle.
    Send(label, wxEVT_LEFT_UP);
    EXPECT_EQ(nullptr, tool->GetTip());
    Settle();
    EXPECT_EQ(std::vector<int>{ToolData("open").GetId()}, menuIds);

    Send(label, wxEVT_LEAVE_WINDOW);
    EXPECT_EQ(0, tool->GetHoverCount());
    // The count drops to 0 at once, but the status text is taken back a little later, hence the
    // wait.
    WaitFor([tool] { return !tool->IsStatusPushed(); });
    EXPECT_FALSE(tool->IsStatusPushed());
    EXPECT_FALSE(tool->GetTipTimer().IsRunning());
    EXPECT_EQ("", frame->GetStatusBar()->GetStatusText(0));
}

// GTK sends the item's leave before the enter of its picture or label, and the other way round:
// the shown tip and the status text stay until the pointer leaves the whole item.
TEST_F(ClickableAndToolItemTest, ToolTipStaysWhileThePointerMovesOverItsPartsInGtkOrder)
{
    auto* tool = static_cast<ControlItemTool*>(Create("Tool", Map({{"tool", "open"}})));
    ASSERT_TRUE(tool->IsOk()) << tool->GetErrorText();
    wxWindow* picture = tool->FindWindow("staticBitmap");
    wxWindow* label = tool->FindWindow("staticText");
    ASSERT_NE(nullptr, picture);
    ASSERT_NE(nullptr, label);
    Send(tool, wxEVT_ENTER_WINDOW);
    wxTimerEvent tick(tool->GetTipTimer());
    tool->GetEventHandler()->ProcessEvent(tick);
    qzx::TipWindow* tip = tool->GetTip();
    ASSERT_NE(nullptr, tip);

    // In each move the leave comes first, so the count falls to 0 for a moment before the enter
    // brings it back to 1. The tip must not be closed at that 0.
    const std::pair<wxWindow*, wxWindow*> moves[] = {{tool, picture}, {picture, tool}, {tool, label}};
    for (const auto& [from, to] : moves)
    {
        Send(from, wxEVT_LEAVE_WINDOW);
        Send(to, wxEVT_ENTER_WINDOW);
        Settle();
        // Comparing the pointers shows that it is still the same tip window, not one closed and
        // opened again.
        EXPECT_EQ(tip, tool->GetTip()) << to->GetName();
        EXPECT_TRUE(tool->IsStatusPushed()) << to->GetName();
        EXPECT_EQ(1, tool->GetHoverCount()) << to->GetName();
    }

    Send(label, wxEVT_LEAVE_WINDOW);
    WaitFor([tool] { return tool->GetTip() == nullptr && !tool->IsStatusPushed(); });
    EXPECT_EQ(nullptr, tool->GetTip());
    EXPECT_FALSE(tool->IsStatusPushed());
    EXPECT_EQ("", frame->GetStatusBar()->GetStatusText(0));
}

TEST_F(ClickableAndToolItemTest, ToolLeftBeforeTheTipOrPressedAndLeftShowsAndPostsNothing)
{
    auto* tool = static_cast<ControlItemTool*>(Create("Tool", Map({{"tool", "help"}})));
    ASSERT_TRUE(tool->IsOk());
    Send(tool, wxEVT_ENTER_WINDOW);
    Send(tool, wxEVT_LEFT_DOWN);
    Send(tool, wxEVT_LEAVE_WINDOW);
    // The timer is stopped shortly after the leave, not during it. Once it has stopped, no tip can
    // appear.
    WaitFor([tool] { return !tool->GetTipTimer().IsRunning(); });
    EXPECT_FALSE(tool->GetTipTimer().IsRunning());
    Send(tool, wxEVT_LEFT_UP);
    Settle();
    EXPECT_EQ(nullptr, tool->GetTip());
    EXPECT_TRUE(menuIds.empty());
}

TEST_F(ClickableAndToolItemTest, ToolWithAnInvalidPictureIsE1102)
{
    wxFileName::Mkdir(folder.Path("resources"));
    folder.Write("resources/connect.png", "not a picture");
    ToolTable::SetImageFolder(folder.Path(""));
    ControlItem* tool = Create("Tool", Map({{"tool", "connect"}}));
    // The image folder is shared by the whole program, so it is put back before the first check,
    // where no failed assertion can skip it.
    ToolTable::SetImageFolder(wxString());
    EXPECT_FALSE(tool->IsOk());
    EXPECT_EQ("E1102 Tool 'connect' ('" + ToolData("connect").GetLabel() + "') invalid bitmap file '" +
                  folder.Path("resources/connect.png") + "'!",
              tool->GetErrorText());
    // The tool table reported the picture itself first.
    ASSERT_EQ(1u, messages.Messages().size());
    EXPECT_TRUE(messages.Messages()[0].message.StartsWith("E1102")) << messages.Messages()[0].message;
}
