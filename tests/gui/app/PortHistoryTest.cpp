/*
 * Checks that removing port entries from a wxFileHistory keeps the files in order, and empties a
 * history that holds only ports.
 */
#include "app/PortHistory.h"

#include "support/WxStringPrinter.h"

#include <wx/filehistory.h>

#include <gtest/gtest.h>

TEST(PortHistory, EveryPortEntryGoesAndTheFilesKeepTheirOrder)
{
    wxFileHistory history(9);
    // Added last first: the history lists the newest entry first.
    for (const char* entry : {"/data/c.inv", "serial://COM4", "serial://COM3", "/data/b.inv", "serial://com",
                              "/data/a.inv", "serial://Com1"})
        history.AddFileToHistory(entry);

    // From Com1, a, com, b, COM3, COM4, c there remain a, b, c: letter case and a missing port
    // number make no difference.
    RemovePortHistoryEntries(history);
    ASSERT_EQ(history.GetCount(), 3u);
    EXPECT_EQ(history.GetHistoryFile(0), "/data/a.inv");
    EXPECT_EQ(history.GetHistoryFile(1), "/data/b.inv");
    EXPECT_EQ(history.GetHistoryFile(2), "/data/c.inv");

    wxFileHistory ports(9);
    ports.AddFileToHistory("serial://COM1");
    ports.AddFileToHistory("serial://COM2");
    RemovePortHistoryEntries(ports);
    EXPECT_EQ(ports.GetCount(), 0u);
}
