/*
 * Deletes entries while walking the history: a removal moves the next entry to index i, so i
 * advances only past an entry that stays.
 */
#include "app/PortHistory.h"

#include "app/core/startup/PortArgument.h"

#include <wx/filehistory.h>

void RemovePortHistoryEntries(wxFileHistory& history)
{
    size_t i = 0;
    while (i < history.GetCount())
    {
        if (IsPortHistoryEntry(history.GetHistoryFile(i)))
            history.RemoveFileFromHistory(i);
        else
            ++i;
    }
}
