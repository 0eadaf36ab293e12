/*
 * Checks that a console line reaches each subscribed listener once, as a queued event and not as a
 * direct call. The listeners count what arrives, and nothing arrives until the application's
 * pending events are processed.
 */
#include "common.wx/base/system/ConsoleOutput.h"
#include "common.wx/gui/windows/ConsoleListeners.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/event.h>

#include <fcntl.h>
#include <unistd.h>

namespace
{
class CountingListener : public wxEvtHandler
{
public:
    CountingListener() { Bind(wxEVT_COMMAND_ENTER, &CountingListener::OnLine, this); }
    int count = 0;
    int lastId = 0;
    size_t linesSeen = 0;

private:
    void OnLine(wxCommandEvent& event)
    {
        ++count;
        lastId = event.GetId();
        linesSeen = GetConsoleLines().size();
    }
};

// Points stderr at /dev/null for the length of one call, so the line does not clutter the test
// output. The saved duplicate is what allows the real stderr to be put back.
void WriteQuietly(const wxString& line)
{
    const int saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    close(null);
    WriteConsoleLine(line);
    dup2(saved, STDERR_FILENO);
    close(saved);
}
} // namespace

TEST(ConsoleListeners, EachLineIsPostedOncePerListener)
{
    CountingListener first, second;
    AddConsoleListener(&first);
    AddConsoleListener(&first); // a second subscription changes nothing
    AddConsoleListener(&second);
    WriteQuietly("one");
    EXPECT_EQ(first.count, 0); // posted, not sent
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.count, 1);
    EXPECT_EQ(first.lastId, 6001);
    EXPECT_EQ(GetConsoleLines().Last(), "one");

    RemoveConsoleListener(&first);
    WriteQuietly("two");
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.count, 2);
    // Both listeners are local variables, so they have to be unsubscribed before they go out of
    // scope.
    RemoveConsoleListener(&second);
}
