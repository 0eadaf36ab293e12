#pragma once
#include "app/core/startup/BatchJob.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class wxCmdLineParser;

// What the command line asks of a run.
struct CommandLineArguments
{
    bool batch = false;  // "-b"
    bool quiet = false;  // "-q"
    bool help = false;   // "-?"
    wxString language;   // "-l"
    wxString interface;  // "-i"
    wxArrayString files; // the positional arguments without "-d"
    BatchJob batchJob;
};

// The parse of one command line: the arguments when accepted, else the parser's message.
struct CommandLineParse
{
    bool accepted = false;
    CommandLineArguments arguments;
    wxString errorText; // the parser's message when refused
    wxString usage;     // the usage text of the table
};

// Reads a parsed command line (DescribeCommandLine's table): with "-d" every positional argument
// is a download file of the batch job, else a file to open.
CommandLineArguments ReadCommandLine(const wxCmdLineParser& parser);

// Parses a command line (the program's path first) with the program's table. Prints nothing: the
// parser's message and the usage of a refused line are returned in errorText.
CommandLineParse ParseCommandLine(const std::vector<wxString>& commandLine);
