/*
 * Declares the command line on the toolkit's parser, with help texts fetched through GetText at
 * the time of the call. ReadCommandLine looks the entries up by their short names, so a short name
 * changed here must be changed there too. Whether an entry is a switch or an option matters as
 * well: a switch tells its presence, an option carries a value.
 */
#include "app/core/startup/CommandLineTable.h"

#include "common.wx/base/texts/StandardTexts.h"

#include <wx/cmdline.h>

namespace CommandLineTexts
{
qzx::ResText SwitchBatch("CommandLine", "SwitchBatch", "Start batch");
qzx::ResText OptionDownload("CommandLine", "OptionDownload", "Switch to download mode");
qzx::ResText OptionInterface("CommandLine", "OptionInterface", "Set interface for downloads");
qzx::ResText OptionLanguage("CommandLine", "OptionLanguage", "Set program language");
qzx::ResText OptionMMILanguage("CommandLine", "OptionMMILanguage", "Download MMI language to device");
qzx::ResText SwitchQuiet("CommandLine", "SwitchQuiet", "No message boxes");
qzx::ResText SwitchReset("CommandLine", "SwitchReset", "Reset error");
qzx::ResText OptionExport("CommandLine", "OptionExport", "Export file with device data");
qzx::ResText OptionUpdate("CommandLine", "OptionUpdate", "Download firmware update");
qzx::ResText OptionEOL("CommandLine", "OptionEOL", "Write EOL data to file");
qzx::ResText SwitchHelp("CommandLine", "SwitchHelp", "Show the command line parameter");
qzx::ResText SwitchText("CommandLine", "SwitchText", "Write default texts to file");
} // namespace CommandLineTexts

void DescribeCommandLine(wxCmdLineParser& parser)
{
    using namespace CommandLineTexts;
    parser.AddSwitch("b", "batch", SwitchBatch.GetText());
    // A switch in spite of its text's name: it takes no value, and the files to download are the
    // positional arguments.
    parser.AddSwitch("d", "download", OptionDownload.GetText());
    // Without a type argument an option holds a string, which is what FoundText asks for.
    parser.AddOption("i", "interface", OptionInterface.GetText());
    parser.AddOption("l", "language", OptionLanguage.GetText());
    parser.AddOption("m", "mmi_language", OptionMMILanguage.GetText());
    parser.AddSwitch("q", "quiet", SwitchQuiet.GetText());
    parser.AddSwitch("r", "reset", SwitchReset.GetText());
    parser.AddOption("x", "export", OptionExport.GetText());
    parser.AddOption("u", "update", OptionUpdate.GetText());
    parser.AddOption("e", "eol", OptionEOL.GetText());
    // An ordinary switch, not the parser's help flag: "-?" is answered by the program.
    parser.AddSwitch("?", "help", SwitchHelp.GetText());
    parser.AddParam(qzx::StandardTexts::HelpFileOpen.GetText(), wxCMD_LINE_VAL_STRING,
                    wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE);
}
