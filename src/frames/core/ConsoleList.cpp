/*
 * Judges the console list by its two ends, without comparing the lines between, and recognises
 * error lines by their prefix.
 */
#include "frames/core/ConsoleList.h"

namespace ConsoleList
{
bool CanAppend(size_t itemCount, const wxString& firstItem, const wxString& lastItem,
               const wxArrayString& lines)
{
    // The size tests come first and keep both indexes within lines.
    return itemCount >= 2 && itemCount < lines.size() && firstItem == lines[0] &&
           lastItem == lines[itemCount - 1];
}

bool IsErrorLine(const wxString& line, const wxString& errorPrefix)
{
    return !errorPrefix.empty() && line.StartsWith(errorPrefix);
}
} // namespace ConsoleList
