#pragma once
#include "common.wx/base/texts/ResText.h"

class wxCmdLineParser;

// The program's command line: switches, options and the file parameter, with their help texts
// (context "CommandLine").
namespace CommandLineTexts
{
extern qzx::ResText SwitchBatch;
extern qzx::ResText OptionDownload;
extern qzx::ResText OptionInterface;
extern qzx::ResText OptionLanguage;
extern qzx::ResText OptionMMILanguage;
extern qzx::ResText SwitchQuiet;
extern qzx::ResText SwitchReset;
extern qzx::ResText OptionExport;
extern qzx::ResText OptionUpdate;
extern qzx::ResText OptionEOL;
extern qzx::ResText SwitchHelp;
// Listed for translators; no entry of the table uses it.
extern qzx::ResText SwitchText;
} // namespace CommandLineTexts

// Declares every switch, option and the file parameter on the parser, in the shown order.
void DescribeCommandLine(wxCmdLineParser& parser);
