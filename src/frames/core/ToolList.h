#pragma once
// The developer tool list: "tools.csv" in the developer folder, a header line, then one tool per
// line as name, type ("wait" or "nowait") and command.
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <functional>

// The first three fields of a tool line; missing fields stay empty.
struct ToolLine
{
    wxString name;
    wxString type;
    wxString command;
};

enum class ToolListRead
{
    kRead,
    kMissing,
    kUnreadable
};

// Splits like every CSV line of the program (separator detected, double quotes).
ToolLine SplitToolLine(const wxString& line);
// A name, the type "wait" or "nowait" (case-sensitive) and a command.
bool IsValidToolLine(const wxString& line);
// The valid tool lines of the file's text lines, unchanged and in order; the first line is the
// header and never read, empty lines are skipped, every other invalid line is handed to invalid
// with its number in the file (the header is line 1).
wxArrayString SelectToolLines(const wxArrayString& lines,
                              const std::function<void(size_t lineNumber, const ToolLine& tool)>& invalid);
// Reads the file's lines, its encoding detected from its start.
ToolListRead ReadToolListLines(const wxString& path, wxArrayString& lines);
