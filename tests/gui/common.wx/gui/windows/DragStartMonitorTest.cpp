/*
 * Checks the monitor that turns raw mouse events on watched windows into queued press and
 * drag-start events. A press arms it and the third motion with the button held starts the drag,
 * after which a new press is needed. The fixture feeds made-up mouse events to the windows, and a
 * recorder collects what the monitor posts once the pending events are processed.
 */
#include "common.wx/gui/windows/DragStartMonitor.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <memory>
#include <utility>
#include <vector>

using qzx::DragStartMonitor;

namespace
{
// Receives the monitor's events; they arrive only when its pending events are processed.
class DragRecorder : public wxEvtHandler
{
public:
    DragRecorder()
    {
        Bind(qzxEVT_DRAG_PRESS, [this](wxCommandEvent& e) { events.emplace_back('P', e.GetId()); });
        Bind(qzxEVT_DRAG_START, [this](wxCommandEvent& e) { events.emplace_back('S', e.GetId()); });
    }
    // Delivers the queued events, returns their kinds in order of arrival and empties the record,
    // so each call reports only what is new: "PS" means a press followed by a drag start.
    std::string Take()
    {
        wxTheApp->ProcessPendingEvents();
        std::string kinds;
        for (const auto& [kind, id] : events)
            kinds += kind;
        events.clear();
        return kinds;
    }
    std::vector<std::pair<char, int>> events;
};

class DragStartMonitorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "drag");
        panel = new wxPanel(frame);
        other = new wxPanel(frame);
        monitor = std::make_unique<DragStartMonitor>(&recorder);
        monitor->AddWindow(panel);
    }
    // The monitor goes first, while the windows it watches still exist.
    void TearDown() override
    {
        monitor.reset();
        frame->Destroy();
    }

    // Hands the event straight to the window's handler, so no real pointer or visible frame is
    // needed. The held state is set separately from the event type, which lets a test send a
    // motion without the button.
    static void Send(wxWindow* window, wxEventType type, bool leftHeld = false)
    {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetLeftDown(leftHeld);
        window->GetEventHandler()->ProcessEvent(event);
    }
    void Press() { Send(panel, wxEVT_LEFT_DOWN, true); }
    void Drag(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            Send(panel, wxEVT_MOTION, true);
    }

    DragRecorder recorder;
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    wxPanel* other = nullptr;
    std::unique_ptr<DragStartMonitor> monitor;
};
} // namespace

TEST_F(DragStartMonitorTest, PressThenThreeMotionsStartsOneDrag)
{
    monitor->SetEventId(4711);
    Press();
    EXPECT_TRUE(recorder.events.empty()) << "drag events are queued, not sent";
    EXPECT_EQ(recorder.Take(), "P");
    Drag(2);
    EXPECT_EQ(recorder.Take(), "");
    // Two motions are one short of the three that start a drag, so the monitor is still waiting.
    EXPECT_TRUE(monitor->IsArmed());
    Send(panel, wxEVT_MOTION, true);
    // The third motion has only queued the event; the record stays empty until the next line
    // delivers it.
    ASSERT_EQ(recorder.events.size(), 0u);
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0], std::make_pair('S', 4711));
    recorder.events.clear();
    EXPECT_FALSE(monitor->IsArmed());
    Drag(3);
    EXPECT_EQ(recorder.Take(), "") << "nothing more until the next press";
    Press();
    Drag(3);
    EXPECT_EQ(recorder.Take(), "PS");
}

TEST_F(DragStartMonitorTest, SequencesThatDoNotStartADrag)
{
    // Press, two motions, release.
    Press();
    Drag(2);
    Send(panel, wxEVT_LEFT_UP);
    Drag(3);
    EXPECT_EQ(recorder.Take(), "P");

    // A second press while armed disarms and posts nothing; the third press arms again.
    Press();
    Press();
    EXPECT_FALSE(monitor->IsArmed());
    Drag(3);
    EXPECT_EQ(recorder.Take(), "P");

    // Motion without a held button, a double click and leaving the window all disarm.
    for (wxEventType release : {wxEVT_MOTION, wxEVT_LEFT_DCLICK, wxEVT_LEAVE_WINDOW})
    {
        Press();
        Drag(1);
        // The false matters for the motion event: with the button held it would count towards the
        // drag instead of ending it.
        Send(panel, release, false);
        EXPECT_FALSE(monitor->IsArmed());
        Drag(3);
        EXPECT_EQ(recorder.Take(), "P");
    }

    // The count starts again at every press.
    Press();
    Drag(2);
    Send(panel, wxEVT_LEFT_UP);
    // If the count carried over, the two earlier motions and the one below would make three and
    // start a drag.
    Press();
    Drag(1);
    EXPECT_EQ(recorder.Take(), "PP");
}

TEST_F(DragStartMonitorTest, DisabledOrWithoutTargetPostsNothing)
{
    monitor->Enable(false);
    Press();
    Drag(3);
    EXPECT_EQ(recorder.Take(), "");
    monitor->Enable(true);
    // The monitor is enabled again here, so the missing target alone has to keep it from posting
    // and from arming.
    monitor->SetTarget(nullptr);
    Press();
    Drag(3);
    EXPECT_EQ(recorder.Take(), "");
    EXPECT_FALSE(monitor->IsArmed());
}

TEST_F(DragStartMonitorTest, WatchesEachWindowOnceAndPassesEventsOn)
{
    // The window's own handler counts presses and skips them, so the event goes on to other
    // handlers. A count of 1 after one press shows that the monitor does not swallow it either.
    int ownPresses = 0;
    other->Bind(wxEVT_LEFT_DOWN,
                [&](wxMouseEvent& e)
                {
                    ++ownPresses;
                    e.Skip();
                });
    // Adding a window twice or adding null changes nothing: the list holds the fixture's panel and
    // this one, so 2.
    monitor->AddWindow(other);
    monitor->AddWindow(other);
    monitor->AddWindow(nullptr);
    EXPECT_EQ(monitor->GetWindows().size(), 2u);
    EXPECT_TRUE(monitor->IsWatched(other));

    // Watched once: a single press arms (a second connection would disarm again).
    Send(other, wxEVT_LEFT_DOWN, true);
    EXPECT_TRUE(monitor->IsArmed());
    EXPECT_EQ(ownPresses, 1);
    EXPECT_EQ(recorder.Take(), "P");

    monitor->RemoveAllWindows();
    EXPECT_TRUE(monitor->GetWindows().empty());
    Send(panel, wxEVT_LEFT_UP);
    Send(other, wxEVT_LEFT_DOWN, true);
    Send(panel, wxEVT_LEFT_DOWN, true);
    EXPECT_EQ(recorder.Take(), "");
    // The window's own handler still gets the press after the monitor has let go of it.
    EXPECT_EQ(ownPresses, 2);
}

TEST_F(DragStartMonitorTest, DestroyedWindowLeavesTheList)
{
    monitor->AddWindow(other);
    // Destroying a child window deletes it at once, without waiting for idle time, so the monitor
    // must have dropped it by the next line. Only the fixture's panel is left.
    other->Destroy();
    EXPECT_FALSE(monitor->IsWatched(other));
    EXPECT_EQ(monitor->GetWindows().size(), 1u);
    monitor->RemoveAllWindows();
}

TEST(DragStartMonitor, CreatedByName)
{
    // Creation by name goes through the wxWidgets class registry and returns a plain wxObject,
    // hence the cast. An object made this way has no target and the id -1 until both are set, and
    // the test has to delete it.
    wxObject* object = wxCreateDynamicObject("DragStartMonitor");
    ASSERT_NE(object, nullptr);
    auto* monitor = dynamic_cast<DragStartMonitor*>(object);
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->GetTarget(), nullptr);
    EXPECT_EQ(monitor->GetEventId(), -1);
    EXPECT_TRUE(monitor->IsEnabled());
    delete monitor;
}
