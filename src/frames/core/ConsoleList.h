#pragma once
// How the Batch Log list follows the console history.
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>

namespace ConsoleList
{
// True when a list of itemCount items, whose first and last texts are given, is an unchanged
// prefix of the history that the history outgrew: at least two items, fewer than the history's
// lines, and both ends equal to the history's lines at their places. Otherwise the list is rebuilt.
bool CanAppend(size_t itemCount, const wxString& firstItem, const wxString& lastItem,
               const wxArrayString& lines);
// Lines that begin with the error prefix are shown red; an empty prefix marks none.
bool IsErrorLine(const wxString& line, const wxString& errorPrefix);
} // namespace ConsoleList
