#pragma once

class wxFileHistory;

// Removes every "serial://" entry from the file history: ports opened from the command line are
// not files to offer again.
void RemovePortHistoryEntries(wxFileHistory& history);
