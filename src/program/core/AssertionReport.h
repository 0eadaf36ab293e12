#pragma once
// A failed wx assertion in the program: one line on the error stream and, where the program has a
// log target of its own, a record in it at a level that opens no box; the program then goes on.
#include <wx/string.h>

// What every such line begins with.
extern const char kAssertionLinePrefix[];

// The line: the prefix, then "file(line): function(): "condition": message", all on one line.
wxString FormatAssertionLine(const wxString& file, int line, const wxString& function,
                             const wxString& condition, const wxString& message);
// Writes the line to standard error and to a log target set after InstallAssertionReport, and returns.
void ReportAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                     const wxString& message);
// Makes ReportAssertion the handler of every wx assertion of the process; the log target active now
// (wx's own, made on demand) is one that gets no record.
void InstallAssertionReport();
