#pragma once
// A failed wx assertion in the program: one line on the error stream and a record in the wx log
// at a level that opens no box; the program then goes on.
#include <wx/string.h>

// What every such line begins with.
extern const char kAssertionLinePrefix[];

// The line: the prefix, then "file(line): function(): "condition": message", all on one line.
wxString FormatAssertionLine(const wxString& file, int line, const wxString& function,
                             const wxString& condition, const wxString& message);
// Writes the line to standard error and to the wx log, and returns.
void ReportAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                     const wxString& message);
// Makes ReportAssertion the handler of every wx assertion of the process.
void InstallAssertionReport();
