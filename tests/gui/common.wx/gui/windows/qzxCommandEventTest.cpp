/*
 * Checks that a command event keeps its text, type and id when built and when cloned, and that
 * queued events reach a handler bound through the event table macro, in the order they were
 * queued.
 */
#include "common.wx/gui/windows/qzxCommandEvent.h"

#include "support/WxStringPrinter.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <memory>

namespace
{
class CommandSink : public wxEvtHandler
{
public:
    void OnCommand(qzxCommandEvent& event) { commands.Add(event.GetCommand()); }
    wxArrayString commands;
    wxDECLARE_EVENT_TABLE();
};

wxBEGIN_EVENT_TABLE(CommandSink, wxEvtHandler)
    EVT_QZX_COMMAND(CommandSink::OnCommand)
wxEND_EVENT_TABLE()
} // namespace

TEST(qzxCommandEvent, CarriesItsCommandText)
{
    const qzxCommandEvent event("open(3,COM5)");
    EXPECT_EQ(event.GetEventType(), qzxEVT_COMMAND);
    EXPECT_NE(qzxEVT_COMMAND, wxEVT_COMMAND_BUTTON_CLICKED);
    EXPECT_EQ(event.GetId(), 0);
    EXPECT_EQ(event.GetString(), "open(3,COM5)");
    const CommandString command = event.GetCommandString();
    EXPECT_EQ(command.GetName(), "open");
    EXPECT_EQ(command.GetArgumentCount(), 2u);

    // Clone hands over a heap object, so the unique_ptr frees it. The cast gives null if the clone
    // is not a qzxCommandEvent.
    std::unique_ptr<wxEvent> clone(event.Clone());
    auto* copy = dynamic_cast<qzxCommandEvent*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetEventType(), qzxEVT_COMMAND);
    EXPECT_EQ(copy->GetId(), 0);
    EXPECT_EQ(copy->GetCommand(), "open(3,COM5)");
}

TEST(qzxCommandEvent, QueuedEventReachesTheTableEntry)
{
    CommandSink sink;
    // AddPendingEvent queues a clone, so a temporary will do; wxQueueEvent takes ownership of the
    // heap event.
    sink.AddPendingEvent(qzxCommandEvent("reset()"));
    wxQueueEvent(&sink, new qzxCommandEvent("set(a,,b)"));
    // Queuing runs no handler; the sink stays empty until the pending events are processed.
    EXPECT_TRUE(sink.commands.empty());
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(sink.commands.size(), 2u);
    EXPECT_EQ(sink.commands[0], "reset()");
    EXPECT_EQ(sink.commands[1], "set(a,,b)");
}
