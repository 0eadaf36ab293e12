/*
 * Checks how ParseCommandLine turns the program's arguments into CommandLineArguments, whose
 * batchJob part holds the work of a batch run. Each test hands a list of arguments to the Parse
 * helper and looks at the accepted flag, the filled fields, the error text or the usage text. The
 * cases cover short and long options, the download switch that redirects the file arguments,
 * refused lines and the ways a value can be attached to its option.
 */
#include "app/core/startup/CommandLineArguments.h"

#include "app/core/startup/CommandLineTable.h"
#include "support/WxStringPrinter.h"

#include <wx/cmdline.h>

#include <gtest/gtest.h>

namespace
{
// Puts a program path in front, as argv[0] would be, so that the tests list just the arguments
// that follow it.
CommandLineParse Parse(std::vector<wxString> arguments)
{
    arguments.insert(arguments.begin(), "/opt/drevan/DREVANpc");
    return ParseCommandLine(arguments);
}

// Builds the array type of the file lists from literals, so that a whole list is compared at once,
// order included.
wxArrayString Texts(std::initializer_list<const char*> texts)
{
    wxArrayString result;
    for (const char* text : texts)
        result.Add(text);
    return result;
}
} // namespace

TEST(CommandLine, EveryOptionGoesToItsField)
{
    const CommandLineParse parse = Parse({"-b", "-q", "-r", "-l", "de_DE", "-i", "COM3", "-m", "fr", "-x",
                                          "::out.csv", "-u", "1.2;fw.bin", "-e", "eol.txt", "a.inv", "COM4"});
    ASSERT_TRUE(parse.accepted) << parse.errorText;
    const CommandLineArguments& a = parse.arguments;
    EXPECT_TRUE(a.batch);
    EXPECT_TRUE(a.quiet);
    EXPECT_FALSE(a.help);
    EXPECT_EQ(a.language, "de_DE");
    EXPECT_EQ(a.interface, "COM3");
    // A port name without -i stays among the files here; the parser does not move it to the
    // interface field.
    EXPECT_EQ(a.files, Texts({"a.inv", "COM4"}));
    EXPECT_TRUE(a.batchJob.reset);
    EXPECT_EQ(a.batchJob.mmiLanguage, "fr");
    EXPECT_EQ(a.batchJob.exportSpec, "::out.csv");
    EXPECT_EQ(a.batchJob.update, "1.2;fw.bin");
    EXPECT_EQ(a.batchJob.eolFile, "eol.txt");
    // Without the download switch the plain arguments go to files and this list stays empty.
    EXPECT_TRUE(a.batchJob.downloadFiles.empty());

    // The same fields again through the long names, where the value follows an equals sign.
    const CommandLineParse longForm =
        Parse({"--batch", "--quiet", "--reset", "--language=de_DE", "--interface=Simulator",
               "--mmi_language=fr", "--export=:#:out.csv", "--update=fw.bin", "--eol=eol.txt"});
    ASSERT_TRUE(longForm.accepted) << longForm.errorText;
    const CommandLineArguments& l = longForm.arguments;
    EXPECT_TRUE(l.batch && l.quiet && l.batchJob.reset);
    EXPECT_EQ(l.language, "de_DE");
    EXPECT_EQ(l.interface, "Simulator");
    EXPECT_EQ(l.batchJob.mmiLanguage, "fr");
    EXPECT_EQ(l.batchJob.exportSpec, ":#:out.csv");
    EXPECT_EQ(l.batchJob.update, "fw.bin");
    EXPECT_EQ(l.batchJob.eolFile, "eol.txt");
}

TEST(CommandLine, NothingGivenLeavesEverythingEmpty)
{
    const CommandLineParse parse = Parse({});
    ASSERT_TRUE(parse.accepted);
    const CommandLineArguments& a = parse.arguments;
    EXPECT_FALSE(a.batch || a.quiet || a.help);
    EXPECT_TRUE(a.language.empty() && a.interface.empty() && a.files.empty());
    EXPECT_TRUE(a.batchJob.IsEmpty());
}

TEST(CommandLine, EmptyArgumentsAreLeftOut)
{
    // Empty arguments are dropped wherever they stand: before an option, between two arguments and
    // at the end. None of them becomes a file name.
    const CommandLineParse parse = Parse({"", "--batch", "", "a.inv", ""});
    ASSERT_TRUE(parse.accepted);
    EXPECT_TRUE(parse.arguments.batch);
    EXPECT_EQ(parse.arguments.files, Texts({"a.inv"}));
}

TEST(CommandLine, LongOptionWithoutAPlainNameIsRefused)
{
    // The three bad names are an empty one before the equals sign, one with a letter outside
    // ASCII, and one with a space. Each must refuse the whole line, although the --batch before it
    // is valid.
    for (const wxString& argument :
         {wxString("--=x"), wxString::FromUTF8("--\xc3\xa9uage=de"), wxString("--a b")})
    {
        const CommandLineParse parse = Parse({"--batch", argument});
        EXPECT_FALSE(parse.accepted) << argument;
        EXPECT_FALSE(parse.errorText.empty()) << argument;
    }
}

TEST(CommandLine, DownloadSwitchMakesEveryFileADownloadFile)
{
    // The switch works wherever it stands: in the second and third line files come before it, and
    // they are still download files afterwards.
    for (const std::vector<wxString>& line :
         {std::vector<wxString>{"-d", "a.invdownload", "COM3", "b.inv"},
          std::vector<wxString>{"a.invdownload", "COM3", "-d", "b.inv"},
          std::vector<wxString>{"a.invdownload", "--download", "COM3", "b.inv"}})
    {
        const CommandLineParse parse = Parse(line);
        ASSERT_TRUE(parse.accepted);
        EXPECT_TRUE(parse.arguments.files.empty());
        // The extension plays no part: the port name and the .inv file move along with the rest,
        // in the order given.
        EXPECT_EQ(parse.arguments.batchJob.downloadFiles, Texts({"a.invdownload", "COM3", "b.inv"}));
        EXPECT_FALSE(parse.arguments.batchJob.IsEmpty());
    }
}

TEST(CommandLine, BatchSwitchAloneIsAnEmptyJob)
{
    // IsEmpty looks at the work to do, so a line can ask for batch mode and still carry an empty
    // job.
    const CommandLineParse parse = Parse({"-b", "-q", "-i", "COM3"});
    ASSERT_TRUE(parse.accepted);
    EXPECT_TRUE(parse.arguments.batch);
    EXPECT_TRUE(parse.arguments.batchJob.IsEmpty()) << "switch b, q and option i are not part of the job";
}

TEST(CommandLine, EachBatchOptionMakesTheJobNonEmpty)
{
    // One line for each option that adds work. The download switch needs a file after it here,
    // since the file is what lands in the job.
    for (const std::vector<wxString>& line :
         {std::vector<wxString>{"-r"}, std::vector<wxString>{"-m", "de"}, std::vector<wxString>{"-x", "f"},
          std::vector<wxString>{"-u", "f"}, std::vector<wxString>{"-e", "f"},
          std::vector<wxString>{"-d", "f"}})
    {
        const CommandLineParse parse = Parse(line);
        ASSERT_TRUE(parse.accepted) << line[0];
        EXPECT_FALSE(parse.arguments.batchJob.IsEmpty()) << line[0];
    }
}

TEST(CommandLine, QuestionMarkAndHelpAskForTheUsage)
{
    for (const char* argument : {"-?", "--help"})
    {
        // The option after the help switch is valid, so the line is still accepted and help is
        // only a flag for the caller.
        const CommandLineParse parse = Parse({argument, "-l", "de"});
        ASSERT_TRUE(parse.accepted) << argument << ": " << parse.errorText;
        EXPECT_TRUE(parse.arguments.help) << argument;
        EXPECT_TRUE(parse.errorText.empty()) << "the parser prints nothing itself";
    }
    // The usage text is filled for an accepted line without arguments too, so the caller can print
    // it at any time.
    for (const char* option : {"--batch", "--download", "--interface", "--language", "--mmi_language",
                               "--quiet", "--reset", "--export", "--update", "--eol", "--help"})
        EXPECT_NE(Parse({}).usage.Find(option), wxNOT_FOUND) << option;
}

TEST(CommandLine, RefusedLinesKeepTheParsersMessage)
{
    // Unknown options are --bogus, -z and also -h, as the short help switch is the question mark.
    // The -e and --eol lines are refused because their value is missing.
    for (const std::vector<wxString>& line :
         {std::vector<wxString>{"--bogus"}, std::vector<wxString>{"-e"}, std::vector<wxString>{"-h"},
          std::vector<wxString>{"--eol"}, std::vector<wxString>{"-z", "a.inv"}})
    {
        const CommandLineParse parse = Parse(line);
        EXPECT_FALSE(parse.accepted) << line[0];
        EXPECT_NE(parse.errorText.Find("Usage"), wxNOT_FOUND) << line[0] << ": " << parse.errorText;
    }
}

TEST(CommandLine, GluedValuesAndSlashArguments)
{
    // A value may follow the short option directly. One colon after the letter is taken as a
    // separator, so -x::f yields ":f", not "::f".
    const CommandLineParse glued = Parse({"-iCOM3", "-x::f"});
    ASSERT_TRUE(glued.accepted);
    EXPECT_EQ(glued.arguments.interface, "COM3");
    EXPECT_EQ(glued.arguments.batchJob.exportSpec, ":f") << "the parser takes one ':' as the separator";

    // An equals sign is a separator as well and is removed. An export value that starts with a
    // colon keeps it when given as an argument of its own.
    const CommandLineParse separated = Parse({"-i=COM3", "-x", "::f"});
    ASSERT_TRUE(separated.accepted);
    EXPECT_EQ(separated.arguments.interface, "COM3");
    EXPECT_EQ(separated.arguments.batchJob.exportSpec, "::f");

    // A slash does not start an option, so the argument is kept whole as a file and paths that
    // begin with a slash stay usable.
    const CommandLineParse slash = Parse({"/i=COM3"});
    ASSERT_TRUE(slash.accepted);
    EXPECT_EQ(slash.arguments.files, Texts({"/i=COM3"}));
    EXPECT_TRUE(slash.arguments.interface.empty());
}

TEST(CommandLine, HelpTextsAreTheResourceTexts)
{
    // The text object is shared by the whole test program, so the loaded text is taken away again
    // before the check; with an empty loaded text the default shows.
    CommandLineTexts::SwitchQuiet.SetLoadedText("Keine Meldungsfenster");
    // The usage is built during the parse, so this copy keeps the German text after the reset
    // below.
    const wxString usage = Parse({}).usage;
    CommandLineTexts::SwitchQuiet.SetLoadedText(wxString());
    EXPECT_NE(usage.Find("Keine Meldungsfenster"), wxNOT_FOUND) << usage;
}
